/*
 * Encodes PNG and JPEG fixtures by driving libpng and libjpeg step by step, leaving layout, depth
 * and components to the caller. Both writers open the file, describe the picture, feed the rows
 * and then finish, destroy the encoder and close, in the order the libraries demand. <jpeglib.h>
 * uses FILE, so <cstdio> has to come before it.
 */
#include "ImageFolderTest.h"

#include <png.h>

#include <cstdio>

#include <jpeglib.h>

void ImageFolderTest::WriteRawPng(const std::string& theName, int theWidth, int theHeight, int theColorType,
                                  int theDepth, bool interlaced,
                                  const std::vector<std::vector<uint8_t>>& theRows,
                                  const std::vector<uint32_t>& thePalette) {
  FILE* aFile = fopen(Path(theName).c_str(), "wb");
  ASSERT_NE(aFile, nullptr);
  png_structp aPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop anInfo = png_create_info_struct(aPng);
  png_init_io(aPng, aFile);
  png_set_IHDR(aPng, anInfo, theWidth, theHeight, theDepth, theColorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> aPalette;
  // Entries are 0xRRGGBB: 0x112233 becomes 0x11, 0x22, 0x33, the casts dropping the higher bits.
  for (uint32_t aColor : thePalette)
    aPalette.push_back(png_color{png_byte(aColor >> 16), png_byte(aColor >> 8), png_byte(aColor)});
  // The palette must be set before png_write_info, which writes it out.
  if (!aPalette.empty()) png_set_PLTE(aPng, anInfo, aPalette.data(), int(aPalette.size()));
  png_write_info(aPng, anInfo);
  std::vector<png_bytep> aRows;
  // The pointers refer to theRows itself, which needs theHeight rows.
  for (const std::vector<uint8_t>& aRow : theRows) aRows.push_back(const_cast<png_bytep>(aRow.data()));
  // Takes the whole picture at once and makes every Adam7 pass itself when interlaced.
  png_write_image(aPng, aRows.data());
  png_write_end(aPng, anInfo);
  png_destroy_write_struct(&aPng, &anInfo);
  fclose(aFile);
}

void ImageFolderTest::WriteRawJpeg(const std::string& theName, int theWidth, int theHeight, int theComponents,
                                   const std::vector<uint8_t>& theSamples) {
  FILE* aFile = fopen(Path(theName).c_str(), "wb");
  ASSERT_NE(aFile, nullptr);
  jpeg_compress_struct anInfo;
  jpeg_error_mgr anErrors;
  anInfo.err = jpeg_std_error(&anErrors);
  jpeg_create_compress(&anInfo);
  jpeg_stdio_dest(&anInfo, aFile);
  anInfo.image_width = theWidth;
  anInfo.image_height = theHeight;
  anInfo.input_components = theComponents;
  anInfo.in_color_space = theComponents == 1 ? JCS_GRAYSCALE : theComponents == 3 ? JCS_RGB : JCS_CMYK;
  // The defaults depend on in_color_space and would overwrite the quality, hence this order.
  jpeg_set_defaults(&anInfo);
  jpeg_set_quality(&anInfo, 100, TRUE);
  jpeg_start_compress(&anInfo, TRUE);
  while (anInfo.next_scanline < anInfo.image_height) {
    // next_scanline moves on with each row written; at width 3 with 3 components, row 2 starts at
    // sample 18.
    JSAMPROW aRow = const_cast<JSAMPROW>(theSamples.data() + anInfo.next_scanline * theWidth * theComponents);
    jpeg_write_scanlines(&anInfo, &aRow, 1);
  }
  jpeg_finish_compress(&anInfo);
  jpeg_destroy_compress(&anInfo);
  fclose(aFile);
}
