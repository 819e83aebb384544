// PNG files through libpng. libpng reports errors by longjmp, so the decoding function holds nothing with a
// destructor and keeps what it must free in volatile locals.
#include "ImageLib/ImageReaders.h"
#include "ImageLib/PNGQuietHandlers.h"

#include "PakLib/PakInterface.h"

#include <png.h>

#include <new>

namespace ImageLib {

namespace {

void png_pak_read_data(png_structp thePng, png_bytep theData, png_size_t theLength) {
  PFILE* aFile = static_cast<PFILE*>(png_get_io_ptr(thePng));
  if (theLength > 0 && size_t(p_fread(theData, 1, int(theLength), aFile)) != theLength)
    png_error(thePng, "Read Error");
}

Image* DecodePNG(PFILE* theFile) {
  png_structp aPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNGQuietError, PNGQuietWarning);
  if (aPng == nullptr) return nullptr;
  png_infop anInfo = png_create_info_struct(aPng);
  if (anInfo == nullptr) {
    png_destroy_read_struct(&aPng, nullptr, nullptr);
    return nullptr;
  }
  uint32_t* volatile aBits = nullptr;
  Image* volatile anImage = nullptr;
  if (setjmp(png_jmpbuf(aPng))) {
    png_destroy_read_struct(&aPng, &anInfo, nullptr);
    delete[] aBits;
    delete anImage;
    return nullptr;
  }
  png_set_read_fn(aPng, theFile, png_pak_read_data);
  // libpng refuses larger sides while it reads the header; the pixel budget is checked just below.
  png_set_user_limits(aPng, kMaxSide, kMaxSide);
  // Text, colour profiles and the like are never used here: skipped unread, they cost no memory.
  static const png_byte kUnused[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt\0eXIf";
  png_set_keep_unknown_chunks(aPng, PNG_HANDLE_CHUNK_NEVER, kUnused, int(sizeof(kUnused) / 5));
  // Every chunk's CRC already covers the compressed bytes: zlib's second checksum over the inflated ones is
  // left out.
  png_set_option(aPng, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(aPng, anInfo);
  png_uint_32 aWidth = 0;
  png_uint_32 aHeight = 0;
  int aDepth = 0;
  int aColorType = 0;
  png_get_IHDR(aPng, anInfo, &aWidth, &aHeight, &aDepth, &aColorType, nullptr, nullptr, nullptr);
  if (!IsDecodableSize(aWidth, aHeight)) png_error(aPng, "size");
  png_set_expand(aPng);
  png_set_strip_16(aPng);
  png_set_filler(aPng, 0xFF, PNG_FILLER_AFTER);
  png_set_palette_to_rgb(aPng);
  png_set_gray_to_rgb(aPng);
  png_set_bgr(aPng);
  const int aPasses = png_set_interlace_handling(aPng);
  png_read_update_info(aPng, anInfo);
  if (png_get_rowbytes(aPng, anInfo) != size_t(aWidth) * 4) png_error(aPng, "row size");

  // Not cleared: the passes together write every pixel, and a file that ends early is refused whole.
  aBits = AllocatePixels(size_t(aWidth) * aHeight);
  if (aBits == nullptr) png_error(aPng, "memory");
  anImage = new (std::nothrow) Image;
  if (anImage == nullptr) png_error(aPng, "memory");
  for (int aPass = 0; aPass < aPasses; ++aPass) {
    for (png_uint_32 y = 0; y < aHeight; ++y) {
      png_bytep aRow = reinterpret_cast<png_bytep>(aBits + size_t(y) * aWidth);
      png_read_rows(aPng, &aRow, nullptr, 1);
    }
  }
  png_read_end(aPng, nullptr);
  png_destroy_read_struct(&aPng, &anInfo, nullptr);

  Image* aResult = anImage;
  aResult->mWidth = int32_t(aWidth);
  aResult->mHeight = int32_t(aHeight);
  aResult->mBits = aBits;
  return aResult;
}

}  // namespace

Image* GetPNGImage(const std::string& theFileName) {
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return nullptr;
  Image* anImage = DecodePNG(aFile);
  p_fclose(aFile);
  return anImage;
}

}  // namespace ImageLib
