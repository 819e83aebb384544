// The rotated surface blit's additive blend: the sample's channels, scaled by the colour (white
// included) and its alpha, added to the destination's, each sum held at the channel's maximum by a table
// lookup. The weights are not scaled by the colour's alpha: the colour's components already are.
#pragma once

#include "FaynAppFramework/Blitters/DDI_Additive.h"
#include "FaynAppFramework/Blitters/DDI_BltRotated.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"

#include <cstdint>

namespace Fayn::DDI {

template <typename Layout>
struct RotatedAdd : PlainWeights {
  Layout mLayout;
  uint32_t mRed;
  uint32_t mGreen;
  uint32_t mBlue;
  const uint8_t* mRedTable;
  const uint8_t* mGreenTable;
  const uint8_t* mBlueTable;

  RotatedAdd(const Layout& theLayout, const Rgba& theColor)
      : mLayout(theLayout),
        mRed(theColor.r * theColor.a / 255),
        mGreen(theColor.g * theColor.a / 255),
        mBlue(theColor.b * theColor.a / 255),
        mRedTable(SaturationTable(theLayout.Red())),
        mGreenTable(SaturationTable(theLayout.Green())),
        mBlueTable(SaturationTable(theLayout.Blue())) {}

  uint32_t Blend(uint32_t d, const Sums& s) const {
    const Channel &r = mLayout.Red(), &g = mLayout.Green(), &b = mLayout.Blue();
    const uint32_t aRed = mRedTable[((d & r.mMask) >> r.mShift) + (((s.r >> (32 - r.mWidth)) * mRed) >> 8)];
    const uint32_t aGreen =
        mGreenTable[((d & g.mMask) >> g.mShift) + ((s.g * mGreen) >> (24 - g.mWidth + 8))];
    const uint32_t aBlue = mBlueTable[((d & b.mMask) >> b.mShift) + ((s.b * mBlue) >> (16 - b.mWidth + 8))];
    return (aRed << r.mShift) | (aGreen << g.mShift) | (aBlue << b.mShift);
  }
};

}  // namespace Fayn::DDI
