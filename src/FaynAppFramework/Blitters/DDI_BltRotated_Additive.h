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
  // The additive blit's tint (each component scaled by the colour's alpha) and saturation tables.
  AddTinted<Layout> mAdd;

  RotatedAdd(const Layout& theLayout, const Rgba& theColor) : mAdd(theLayout, TintOf(theColor)) {}

  uint32_t Blend(uint32_t d, const Sums& s) const {
    const Channel &r = mAdd.mLayout.Red(), &g = mAdd.mLayout.Green(), &b = mAdd.mLayout.Blue();
    const Tint& t = mAdd.mTint;
    const uint32_t aRed = mAdd.mRed[((d & r.mMask) >> r.mShift) + (((s.r >> (32 - r.mWidth)) * t.mRed) >> 8)];
    const uint32_t aGreen =
        mAdd.mGreen[((d & g.mMask) >> g.mShift) + ((s.g * t.mGreen) >> (24 - g.mWidth + 8))];
    const uint32_t aBlue = mAdd.mBlue[((d & b.mMask) >> b.mShift) + ((s.b * t.mBlue) >> (16 - b.mWidth + 8))];
    return (aRed << r.mShift) | (aGreen << g.mShift) | (aBlue << b.mShift);
  }
};

}  // namespace Fayn::DDI
