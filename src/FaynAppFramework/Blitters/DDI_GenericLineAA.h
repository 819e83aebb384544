// The anti-aliased surface line: the memory image's walk (LineAAWalk) with one blend per surface layout
// (32-bit, packed 5-5-5 and 5-6-5, any other 16-bit masks), each with its own copy for an opaque colour,
// whose coverage is the weight itself.
#pragma once

#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Images/LineAAWalk.h"

#include <cstdint>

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

// The line from (theStartX, theStartY) to (theEndX, theEndY) in the packed colour, blended by theBlend.
// The ends are moved onto the surface first; a step whose main pixel would leave the surface ends the
// stepping, and a neighbour off the surface is skipped, so nothing is written outside it.
template <typename Pixel, bool isOpaque, typename Blend>
void DrawLineAA(const LockedSurface& theSurface, const Blend& theBlend, uint32_t theAlpha, double theStartX,
                double theStartY, double theEndX, double theEndY) {
  const int32_t w = theSurface.mWidth, h = theSurface.mHeight;
  // The plot reads its surface and blend from copies of its own, which the pixel writes cannot touch.
  Pixel* const aBits = theSurface.Row<Pixel>(0);
  const int64_t aRow = theSurface.mRowPixels;
  const Blend aBlend = theBlend;
  const uint32_t anAlpha = theAlpha + 1;
  LineAAWalk::Walk(ClampCoordinate(theStartX, w), ClampCoordinate(theStartY, h), ClampCoordinate(theEndX, w),
                   ClampCoordinate(theEndY, h), w, h, true, [=](int32_t x, int32_t y, uint32_t theCoverage) {
                     const uint32_t aWeight = isOpaque ? theCoverage : (anAlpha * theCoverage) >> 8;
                     if (aWeight == 0) return;
                     Pixel* aPixel = aBits + int64_t(y) * aRow + x;
                     *aPixel = Pixel(aBlend(uint32_t(*aPixel), aWeight));
                   });
}

}  // namespace Fayn::DDI
