// A fresh resource folder per test (PELLACORD_DATA points at it), with helpers that write fixture files
// in forms the program's own writers never produce.
#pragma once

#include "ImageLib/Image.h"
#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"
#include "Support/ResourceFolderTest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ImageFolderTest : public ResourceFolderTest {
 protected:
  // A picture whose every pixel is given by a function of its position.
  template <typename F>
  static std::unique_ptr<ImageLib::Image> MakeImage(int theWidth, int theHeight, F thePixel) {
    std::unique_ptr<ImageLib::Image> anImage(new ImageLib::Image);
    anImage->mWidth = theWidth;
    anImage->mHeight = theHeight;
    anImage->mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x) anImage->mBits[y * theWidth + x] = thePixel(x, y);
    return anImage;
  }

  static std::vector<uint32_t> Pixels(const ImageLib::Image& theImage) {
    return std::vector<uint32_t>(theImage.mBits, theImage.mBits + size_t(theImage.mWidth) * theImage.mHeight);
  }

  // libpng straight: any colour type, depth and interlacing; rows are the raw bytes libpng expects.
  void WriteRawPng(const std::string& theName, int theWidth, int theHeight, int theColorType, int theDepth,
                   bool interlaced, const std::vector<std::vector<uint8_t>>& theRows,
                   const std::vector<uint32_t>& thePalette = {});
  // libjpeg straight, with any number of components (1 grey, 3 RGB, 4 CMYK); samples row by row.
  void WriteRawJpeg(const std::string& theName, int theWidth, int theHeight, int theComponents,
                    const std::vector<uint8_t>& theSamples);
};
