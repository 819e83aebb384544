// libpng's default error and warning handlers print; here a damaged or unwritable image is an ordinary
// answer, so the reader and the writer take these silent ones.
#pragma once

#include <png.h>

namespace ImageLib {

inline void PNGQuietError(png_structp thePng, png_const_charp) { png_longjmp(thePng, 1); }
inline void PNGQuietWarning(png_structp, png_const_charp) {}

}  // namespace ImageLib
