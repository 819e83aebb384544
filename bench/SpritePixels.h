// The sprite the software-blit benchmarks draw, and the premultiplied copy their pixman anchors read.
// Header-only, shared by the benchmark programs of this folder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace BenchSupport {

// A square sprite of side theSize, in straight alpha, with opaque, clear and soft runs in every row.
inline std::vector<uint32_t> SpritePixels(int theSize) {
  std::vector<uint32_t> aPixels(size_t(theSize) * size_t(theSize));
  for (int y = 0; y < theSize; ++y)
    for (int x = 0; x < theSize; ++x) {
      const int aBand = (x + y / 4) % 64;
      const uint32_t aColor = 0x00406080u + uint32_t(x * 0x010101 % 0x3F3F3F);
      const uint32_t anAlpha = aBand < 24 ? 255u : aBand < 40 ? 0u : uint32_t(32 + (aBand - 40) * 8);
      aPixels[size_t(y) * size_t(theSize) + size_t(x)] = (anAlpha << 24) | aColor;
    }
  return aPixels;
}

// Straight alpha to premultiplied, rounded, as pixman expects its a8r8g8b8 pixels.
inline uint32_t Premultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  auto aChannel = [a](uint32_t c) { return (c * a + 127u) / 255u; };
  return (a << 24) | (aChannel((p >> 16) & 0xFFu) << 16) | (aChannel((p >> 8) & 0xFFu) << 8) |
         aChannel(p & 0xFFu);
}

// theCount pixels on a 64-byte boundary, to be released with std::free.
inline uint32_t* AlignedPixels(size_t theCount) {
  return static_cast<uint32_t*>(std::aligned_alloc(64, (theCount * sizeof(uint32_t) + 63) / 64 * 64));
}

// A premultiplied copy of thePixels in an aligned block (std::free releases it), made once before any
// timing: pixman reads premultiplied pixels, our blits straight ones.
inline uint32_t* PremultipliedCopy(const std::vector<uint32_t>& thePixels) {
  uint32_t* aCopy = AlignedPixels(thePixels.size());
  std::transform(thePixels.begin(), thePixels.end(), aCopy, Premultiply);
  return aCopy;
}

}  // namespace BenchSupport
