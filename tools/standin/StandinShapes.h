// Small shape and colour helpers the stand-in art shares: positions in thousandths of a picture, so that
// both art sizes show the same shapes, and colours scaled channel by channel.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Standin {

// The middle of pixel x (or y) of a side of w (or h) pixels, in thousandths of the side.
inline int Fx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
inline int Fy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

// Whether (fx, fy) lies in the ellipse about (cx, cy) with radii rx, ry, all in thousandths.
inline bool InEllipse(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

// The colour with red, green and blue times theFactor, rounded and held to 0-255; alpha as it was.
inline uint32_t Scaled(uint32_t theColour, double theFactor) {
  uint32_t aResult = theColour & 0xFF000000u;
  for (int aShift = 0; aShift < 24; aShift += 8)
    aResult |= uint32_t(std::clamp(int(double(theColour >> aShift & 0xFF) * theFactor + 0.5), 0, 255))
               << aShift;
  return aResult;
}

}  // namespace Standin
