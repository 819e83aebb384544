// Saving pictures as PNG, JPEG, TGA and BMP files. The path is a host path used as given (backslashes count
// as slashes; the folder must exist). Each writer encodes into memory and then replaces the file atomically,
// so a failure leaves the old file as it was; the result is true only when the whole file was written.
#pragma once

#include "ImageLib/Image.h"

#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace ImageLib {

// How a PNG's picture data is packed. kSmallest lets libpng pick each row's filter and deflates at zlib's
// default level. kQuickToRead leaves the rows unfiltered and deflates at the fastest level: pictures of
// flat colours barely grow, and they read back three to four times faster (no row to unfilter, fewer
// codes to inflate).
enum class PNGPacking { kSmallest, kQuickToRead };

// 8-bit RGBA. A dpi above 0 adds a physical-size chunk; 0 or below writes none.
bool WritePNGImage(const std::string& thePath, const Image* theImage, int theDpi = 0,
                   PNGPacking thePacking = PNGPacking::kSmallest);
// Quality 0..100 (clamped) picks and blends the program's own quantisation rows; alpha is dropped.
bool WriteJPEGImage(const std::string& thePath, const Image* theImage, int theQuality);
// 32-bit uncompressed, first row at the top. The header holds 16-bit sizes: wider or taller pictures give
// false.
bool WriteTGAImage(const std::string& thePath, const Image* theImage);
// 32-bit uncompressed, rows from the bottom.
bool WriteBMPImage(const std::string& thePath, const Image* theImage);

// The program's quantisation rows: 12 rows of 64 values in natural order, row 0 the coarsest.
extern const int kJpegLuminanceRows[12][64];
extern const int kJpegChrominanceRows[12][64];

// Fills quantisation table theIndex (0..3) of a compressor still in its start state from the rows, blended
// by quality; a bad state or index ends through the compressor's error exit.
void SetJpegTable(j_compress_ptr theInfo, int theIndex, const int (*theRows)[64], int theQuality);

}  // namespace ImageLib
