// The error exit shared by the JPEG reader and writer: libjpeg's message routine runs, then control jumps
// back to the point the caller set before calling the library.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace ImageLib {

struct JpegErrorManager {
  jpeg_error_mgr mPub;  // first, so the library's pointer is also ours
  jmp_buf mJump;
};

void my_error_exit(j_common_ptr theInfo);

// Installs the standard manager with my_error_exit on the given record; returns what to store in err.
jpeg_error_mgr* InitJpegErrors(JpegErrorManager* theManager);

}  // namespace ImageLib
