// PNG through libpng, encoded into memory. libpng reports errors by longjmp: the encoding function holds
// nothing with a destructor.
#include "ImageLib/EncodedFile.h"
#include "ImageLib/PNGQuietHandlers.h"
#include "ImageLib/ImageWriters.h"

#include <png.h>

namespace ImageLib {

namespace {

// A failed append must not return to libpng as if written: png_error jumps back to the setjmp in
// EncodePNG.
void WriteToMemory(png_structp thePng, png_bytep theData, png_size_t theLength) {
  if (!AppendBytes(static_cast<EncodedFile*>(png_get_io_ptr(thePng)), theData, theLength))
    png_error(thePng, "Write Error");
}

// Passed because libpng, given no flush function, falls back to one that treats the io pointer as
// a FILE, and here it is an EncodedFile.
void FlushNothing(png_structp) {}

bool EncodePNG(const Image* theImage, int theDpi, PNGPacking thePacking, EncodedFile* theOut) {
  png_structp aPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGQuietError, PNGQuietWarning);
  if (aPng == nullptr) return false;
  png_infop anInfo = png_create_info_struct(aPng);
  if (anInfo == nullptr) {
    png_destroy_write_struct(&aPng, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(aPng))) {
    png_destroy_write_struct(&aPng, &anInfo);
    return false;
  }
  png_set_write_fn(aPng, theOut, WriteToMemory, FlushNothing);
  // No row filter and the lowest compressing level trade a larger file for less work; otherwise
  // libpng's defaults stand.
  if (thePacking == PNGPacking::kQuickToRead) {
    png_set_filter(aPng, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(aPng, 1);
  }
  png_color_8 aBits;
  aBits.red = aBits.green = aBits.blue = aBits.alpha = 8;
  aBits.gray = 0;
  png_set_sBIT(aPng, anInfo, &aBits);
  // On a little-endian machine a pixel word lies in memory as blue, green, red, alpha, so libpng
  // swaps red and blue while writing.
  png_set_bgr(aPng);
  png_set_IHDR(aPng, anInfo, png_uint_32(theImage->mWidth), png_uint_32(theImage->mHeight), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (theDpi > 0) {
    // PNG stores whole pixels per metre: 96 dpi gives 3779.5, cut to 3779. It is set before
    // png_write_info, which writes the chunk.
    const png_uint_32 aPerMetre = png_uint_32(float(theDpi) * 39.37008f);
    png_set_pHYs(aPng, anInfo, aPerMetre, aPerMetre, PNG_RESOLUTION_METER);
  }
  png_write_info(aPng, anInfo);
  for (int y = 0; y < theImage->mHeight; ++y) {
    // Rows go to libpng straight from the image, with no copy made here.
    png_bytep aRow = reinterpret_cast<png_bytep>(theImage->mBits + size_t(y) * size_t(theImage->mWidth));
    png_write_rows(aPng, &aRow, 1);
  }
  png_write_end(aPng, anInfo);
  png_destroy_write_struct(&aPng, &anInfo);
  return true;
}

}  // namespace

bool WritePNGImage(const std::string& thePath, const Image* theImage, int theDpi, PNGPacking thePacking) {
  if (theImage == nullptr || theImage->mBits == nullptr || theImage->mWidth <= 0 || theImage->mHeight <= 0)
    return false;
  EncodedFile anOut;
  // A failed encode may leave part of a PNG in anOut; it is freed and thePath is not touched.
  if (!EncodePNG(theImage, theDpi, thePacking, &anOut)) {
    FreeEncoded(&anOut);
    return false;
  }
  return ReplaceFileWith(thePath, &anOut);
}

}  // namespace ImageLib
