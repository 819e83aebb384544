// A libjpeg source manager over the file layer: 4096-byte reads, an error for an empty file and, for a
// file that ends early, a warning and an end-of-image marker so that the rows decoded so far are kept.
#pragma once

#include <cstdio>

#include <jpeglib.h>

struct PFILE;

namespace ImageLib {

void jpeg_pak_src(j_decompress_ptr theInfo, PFILE* theFile);

}  // namespace ImageLib
