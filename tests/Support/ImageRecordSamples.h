// Images whose data-cache records the tests and the record reader's fuzz seeds are made from.
#pragma once

#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace TestSupport {

// A committed 64 x 32 image in two cels, each an opaque or a translucent disc on a clear ground: big
// enough for both triangle representations (images below 32 pixels a side get none). Palettised on asking.
inline std::unique_ptr<Fayn::MemoryImage> DiscRecordImage(bool palettised = false) {
  auto anImage = std::make_unique<Fayn::MemoryImage>(nullptr);
  anImage->mColumns = 2;
  constexpr int kWidth = 64, kHeight = 32;
  std::vector<uint32_t> aPixels(kWidth * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int dx = x % 32 - 16, dy = y - 16;
      if (dx * dx + dy * dy < 144) aPixels[y * kWidth + x] = x < 32 ? 0xFFC02020u : 0x80204080u;
    }
  anImage->SetBits(aPixels.data(), kWidth, kHeight, true);
  if (palettised) anImage->Palletize();
  return anImage;
}

// A committed 2 x 1 image, one opaque and one translucent pixel, without triangle representations.
inline std::unique_ptr<Fayn::MemoryImage> TwoPixelRecordImage(bool palettised = false) {
  auto anImage = std::make_unique<Fayn::MemoryImage>(nullptr);
  const uint32_t aPixels[2] = {0xFF112233u, 0x80445566u};
  anImage->SetBits(aPixels, 2, 1, true);
  if (palettised) anImage->Palletize();
  return anImage;
}

}  // namespace TestSupport
