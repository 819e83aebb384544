// Small image files crafted as a hostile user would make them: headers that ask for pictures beyond the
// readers' budget, data that ends early, and their neighbours just inside the limits. Shared by the reader
// tests and the fuzz seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct jpeg_compress_struct;

namespace TestSupport {

struct CraftedImage {
  std::string mName;
  std::string mBytes;
  // The size a reader must return, or 0 by 0 when it must refuse the file.
  int mWidth = 0;
  int mHeight = 0;
};

std::vector<CraftedImage> CraftedPngs();
std::vector<CraftedImage> CraftedJpegs();
std::vector<CraftedImage> CraftedGifs();
std::vector<CraftedImage> CraftedTgas();
// A picture of theComponents channels (1 grey, 3 colour) through libjpeg's compressor: theSetUp changes its
// settings after the defaults, theSample(i, row) gives sample i of each row.
std::string CompressJpeg(int theWidth, int theHeight, int theComponents,
                         const std::function<void(jpeg_compress_struct&)>& theSetUp,
                         const std::function<uint8_t(size_t, unsigned)>& theSample);
// The JPEG 2000 encoder writes through a file: theScratch names one it may use.
std::vector<CraftedImage> CraftedJp2s(const std::string& theScratch);

}  // namespace TestSupport
