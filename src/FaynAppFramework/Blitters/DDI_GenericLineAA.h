// The anti-aliased surface line: one pixel per step along the major axis and its neighbour on the minor
// axis, a 16-bit fraction of the minor position splitting 255 units of coverage between the two. One loop
// per blend (32-bit, packed 5-5-5 and 5-6-5, any other 16-bit masks), each with its own copy for an opaque
// colour, whose coverage is the weight itself.
#pragma once

#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Fayn::DDI {

// Red and blue weighted together, green alone; the top byte is cleared.
struct Blend32 {
  uint32_t mRedBlue;
  uint32_t mGreen;
  explicit Blend32(uint32_t theColor) : mRedBlue(theColor & 0x00FF00FF), mGreen(theColor & 0xFF00) {}
  uint32_t operator()(uint32_t theDest, uint32_t theWeight) const {
    const uint32_t anInverse = 256 - theWeight;
    return (((mRedBlue * theWeight + (theDest & 0x00FF00FF) * anInverse) >> 8) & 0x00FF00FF) |
           (((mGreen * theWeight + (theDest & 0xFF00) * anInverse) >> 8) & 0xFF00);
  }
};

// Green moved into the upper half-word so that the three channels are weighted in one multiplication, with
// 5-bit weights; thePacking is the channels' mask once spread.
template <uint32_t thePacking>
struct PackedBlend16 {
  uint32_t mSpreadColor;
  static uint32_t Spread(uint32_t v) { return ((v << 16) | v) & thePacking; }
  static uint32_t Fold(uint32_t t) { return (t >> 16) | t; }
  explicit PackedBlend16(uint32_t theColor) : mSpreadColor(Spread(theColor)) {}
  uint32_t operator()(uint32_t theDest, uint32_t theWeight) const {
    const uint32_t aSource = ((mSpreadColor * (theWeight >> 3)) >> 5) & thePacking;
    const uint32_t aDest = ((Spread(theDest) * ((256 - theWeight) >> 3)) >> 5) & thePacking;
    return (Fold(aSource) + Fold(aDest)) & 0xFFFF;
  }
};

using PackedBlend555 = PackedBlend16<0x03E07C1F>;
using PackedBlend565 = PackedBlend16<0x07E0F81F>;

// Any other 16-bit layout: each mask weighted alone.
struct MaskBlend16 {
  uint32_t mColor;
  uint32_t mMasks[3];
  MaskBlend16(uint32_t theColor, const LockedSurface& theSurface)
      : mColor(theColor), mMasks{theSurface.mRed.mMask, theSurface.mGreen.mMask, theSurface.mBlue.mMask} {}
  uint32_t operator()(uint32_t theDest, uint32_t theWeight) const {
    uint32_t aResult = 0;
    for (uint32_t m : mMasks)
      aResult |= (((mColor & m) * theWeight + (theDest & m) * (256 - theWeight)) >> 8) & m;
    return aResult;
  }
};

// A double to unsigned 32 bits by truncation, held in 0 to 4294967295 (not a number gives 0).
inline uint32_t ToFixed(double theValue) {
  if (!(theValue > 0.0)) return 0;
  if (theValue >= 4294967295.0) return 0xFFFFFFFFu;
  return uint32_t(theValue);
}

// The line from (theStartX, theStartY) to (theEndX, theEndY) in the packed colour, blended by theBlend.
// The ends are moved onto the surface first; a step whose main pixel would leave the surface ends the
// stepping, and a neighbour off the surface is skipped, so nothing is written outside it.
template <typename Pixel, bool isOpaque, typename Blend>
void DrawLineAA(const LockedSurface& theSurface, const Blend& theBlend, uint32_t theAlpha, double theStartX,
                double theStartY, double theEndX, double theEndY) {
  double sx = ClampCoordinate(theStartX, theSurface.mWidth),
         sy = ClampCoordinate(theStartY, theSurface.mHeight);
  double ex = ClampCoordinate(theEndX, theSurface.mWidth), ey = ClampCoordinate(theEndY, theSurface.mHeight);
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
  auto aPlot = [&](Pixel* thePixel, uint32_t theCoverage) {
    const uint32_t aWeight = isOpaque ? theCoverage : ((theAlpha + 1) * theCoverage) >> 8;
    if (aWeight != 0) *thePixel = Pixel(theBlend(uint32_t(*thePixel), aWeight));
  };
  auto aCoverage = [](uint32_t theError) { return 255 - ((theError >> 8) & 0xFF); };

  // The start's fraction within its pixel, in single precision as the error term has always been made.
  const float aFractionX = float(std::fabs(sx - double(x0)));
  const float aFractionY = float(std::fabs(sy - double(y0)));
  uint32_t anError = 65536u - ToFixed(double(65536.0f * ((1.0f - aFractionX) * (1.0f - aFractionY))));
  const bool isXMajor = dx >= dy;
  const int32_t aCount = isXMajor ? dx : dy;
  const uint32_t aStep = ToFixed(65536.0 * (isXMajor ? fdy / fdx : fdx / fdy));
  const int64_t aRow = theSurface.mRowPixels;

  Pixel* aPixel = theSurface.Row<Pixel>(y0) + x0;
  aPlot(aPixel, aCoverage(anError));
  int32_t x = x0, y = y0;
  for (int32_t i = 1; i < aCount; ++i) {
    anError += aStep;
    if (isXMajor) {
      if (anError > 65535) {
        anError &= 0xFFFF;
        if (++y >= theSurface.mHeight) break;
        aPixel += aRow;
      }
      aPixel += aDir;
      const uint32_t aCover = aCoverage(anError);
      aPlot(aPixel, aCover);
      if (y < theSurface.mHeight - 1) aPlot(aPixel + aRow, 255 - aCover);
    } else {
      if (anError > 65535) {
        anError &= 0xFFFF;
        x += aDir;
        if (x < 0 || x >= theSurface.mWidth) break;
        aPixel += aDir;
      }
      aPixel += aRow;
      const uint32_t aCover = aCoverage(anError);
      aPlot(aPixel, aCover);
      const int32_t aSide = x + aDir;
      if (aSide >= 0 && aSide < theSurface.mWidth) aPlot(aPixel + aDir, 255 - aCover);
    }
  }
  aPlot(theSurface.Row<Pixel>(y1) + x1, aCoverage(anError));
}

}  // namespace Fayn::DDI
