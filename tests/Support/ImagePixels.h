// Memory images made from and read back as plain pixel lists, for the image tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FaynAppFramework/Images/MemoryImage.h"

namespace TestSupport {

// A w x h image of thePixels (ARGB, row by row), committed.
inline std::unique_ptr<Fayn::MemoryImage> MakeImage(int w, int h, const std::vector<uint32_t>& thePixels) {
  auto anImage = std::make_unique<Fayn::MemoryImage>(nullptr);
  anImage->SetBits(thePixels.data(), w, h, true);
  return anImage;
}

// Every pixel of theImage, row by row.
inline std::vector<uint32_t> BitsOf(Fayn::MemoryImage& theImage) {
  const uint32_t* aBits = theImage.GetBits();
  return std::vector<uint32_t>(aBits, aBits + theImage.PixelCount());
}

}  // namespace TestSupport
