// What the memory image's and the surface's anti-aliased lines share: one pixel per step along the major
// axis and its neighbour on the minor axis, a 16.16 accumulator of the minor position splitting 255 units
// of coverage between the two. The float and double steps of the error terms are kept exactly, so both
// draw the same pixels with the same coverage.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

namespace Fayn::LineAAWalk {

// A double to unsigned 32 bits by truncation, held in 0 to 4294967295 (not a number gives 0).
inline uint32_t ToFixed(double theValue) {
  if (!(theValue > 0.0)) return 0;
  if (theValue >= 4294967295.0) return 0xFFFFFFFFu;
  return uint32_t(theValue);
}

// Whether (x, y) lies inside theWidth x theHeight: one unsigned compare an axis.
inline bool IsInside(int32_t x, int32_t y, int32_t theWidth, int32_t theHeight) {
  return uint32_t(x) < uint32_t(theWidth) && uint32_t(y) < uint32_t(theHeight);
}

// The main pixel's share of 255 for the accumulator's fraction; its neighbour takes the rest.
inline uint32_t Coverage(uint32_t theError) { return 255 - ((theError >> 8) & 0xFF); }

// The steps after the first pixel, one loop per major axis so that the axis is not asked again at every
// pixel.
template <bool isXMajor, typename Plot>
inline uint32_t WalkSteps(int32_t x, int32_t y, int32_t aDir, int32_t aCount, uint32_t anError,
                          uint32_t aStep, int32_t theWidth, int32_t theHeight, bool endsOutside,
                          Plot& thePlot) {
  for (int32_t i = 1; i < aCount; ++i) {
    anError += aStep;
    const bool isCarry = anError > 65535;
    anError &= 0xFFFF;
    if constexpr (isXMajor) {
      y += isCarry ? 1 : 0;
      x += aDir;
    } else {
      x += isCarry ? aDir : 0;
      ++y;
    }
    const bool isMainInside = IsInside(x, y, theWidth, theHeight);
    if (!isMainInside && endsOutside) break;
    const uint32_t aCover = Coverage(anError);
    if (isMainInside) thePlot(x, y, aCover);
    const int32_t aSideX = isXMajor ? x : x + aDir, aSideY = isXMajor ? y + 1 : y;
    if (IsInside(aSideX, aSideY, theWidth, theHeight)) thePlot(aSideX, aSideY, 255 - aCover);
  }
  return anError;
}

// Walks the line from (theStartX, theStartY) to (theEndX, theEndY), calling thePlot(x, y, coverage) for
// every pixel that lies inside theWidth x theHeight, the end last. With endsOutside a step whose main pixel
// lies outside ends the walk (the end pixel still follows).
template <typename Plot>
void Walk(double theStartX, double theStartY, double theEndX, double theEndY, int32_t theWidth,
          int32_t theHeight, bool endsOutside, Plot&& thePlot) {
  double sx = theStartX, sy = theStartY, ex = theEndX, ey = theEndY;
  int32_t x0 = int32_t(sx), y0 = int32_t(sy), x1 = int32_t(ex), y1 = int32_t(ey);
  // The line runs downward.
  if (y0 > y1) {
    std::swap(sx, ex);
    std::swap(sy, ey);
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  int32_t dx = x1 - x0;
  const int32_t dy = y1 - y0;
  double fdx = ex - sx;
  const double fdy = ey - sy;
  int32_t aDir = 1;
  if (dx < 0) {
    dx = -dx;
    fdx = -fdx;
    aDir = -1;
  }

  // The start's fraction within its pixel, in single precision as the error term has always been made.
  const float aFractionX = float(std::fabs(sx - double(x0)));
  const float aFractionY = float(std::fabs(sy - double(y0)));
  uint32_t anError = 65536u - ToFixed(double(65536.0f * ((1.0f - aFractionX) * (1.0f - aFractionY))));
  const bool isXMajor = dx >= dy;
  const int32_t aCount = isXMajor ? dx : dy;
  const uint32_t aStep = ToFixed(65536.0 * (isXMajor ? fdy / fdx : fdx / fdy));

  if (IsInside(x0, y0, theWidth, theHeight)) thePlot(x0, y0, Coverage(anError));
  anError =
      isXMajor
          ? WalkSteps<true>(x0, y0, aDir, aCount, anError, aStep, theWidth, theHeight, endsOutside, thePlot)
          : WalkSteps<false>(x0, y0, aDir, aCount, anError, aStep, theWidth, theHeight, endsOutside, thePlot);
  if (IsInside(x1, y1, theWidth, theHeight)) thePlot(x1, y1, Coverage(anError));
}

}  // namespace Fayn::LineAAWalk
