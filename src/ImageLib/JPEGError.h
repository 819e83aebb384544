// The error manager shared by the JPEG reader and writer: libjpeg's messages are kept as text in the
// manager instead of going to standard error, and an error jumps back to the point the caller set before
// calling the library.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace ImageLib {

struct JpegErrorManager {
  jpeg_error_mgr mPub;  // first, so the library's pointer is also ours
  jmp_buf mJump;
  // The last warning or error, as text.
  char mMessage[JMSG_LENGTH_MAX];
  // Set by a warning that the compressed data ended before the picture did.
  bool mDataEnded;
};

void my_error_exit(j_common_ptr theInfo);

// Installs the standard manager with my_error_exit and quiet messages on the given record; returns what
// to store in err.
jpeg_error_mgr* InitJpegErrors(JpegErrorManager* theManager);

}  // namespace ImageLib
