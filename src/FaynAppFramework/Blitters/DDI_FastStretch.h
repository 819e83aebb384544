// The stretched surface blit's nearest-sample loops: each destination pixel of the clipped rectangle takes
// the source's native value (colour premultiplied by alpha in the destination's format) at its 16.16
// position, plain or mirrored left to right. The walk and the normal draw mode's blends are here; the
// additive ones are beside it. Columns and rows whose position falls outside the source image are left
// alone, so no caller's rectangle makes the loops read outside it.
#pragma once

#include "FaynAppFramework/Blitters/DDI_AlphaBlt.h"
#include "FaynAppFramework/Blitters/DDI_ChannelMath.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDI_RowKernels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Fayn::DDI {

// One axis of a stretch: destination step i reads source position mStart + i × mStep (16.16, the step
// truncated once from double); only steps mFirst to mLast read inside the source.
struct StretchAxis {
  int64_t mStart = 0;
  int64_t mStep = 0;
  int64_t mFirst = 0;
  int64_t mLast = -1;

  bool IsEmpty() const { return mLast < mFirst; }
  int64_t Position(int64_t i) const { return mStart + i * mStep; }
};

inline StretchAxis MakeStretchAxis(double theSrcPos, double theSrcLength, int32_t theDestLength,
                                   int32_t theSrcSize) {
  // Far beyond any image, so that no conversion overflows.
  constexpr double kLimit = double(int64_t(1) << 46);
  StretchAxis anAxis;
  if (theDestLength <= 0 || theSrcSize <= 0) return anAxis;
  anAxis.mStep = int64_t(std::clamp(theSrcLength * 65536.0 / theDestLength, -kLimit, kLimit));
  anAxis.mStart = int64_t(std::clamp(65536.0 * theSrcPos, -kLimit, kLimit));
  anAxis.mLast = theDestLength - 1;
  const int64_t anEnd = int64_t(theSrcSize) << 16;
  if (anAxis.mStart >= anEnd || anAxis.mStep < 0) return anAxis.mLast = -1, anAxis;
  if (anAxis.mStart < 0) {
    if (anAxis.mStep == 0) return anAxis.mLast = -1, anAxis;
    anAxis.mFirst = (-anAxis.mStart + anAxis.mStep - 1) / anAxis.mStep;
  }
  if (anAxis.mStep > 0) anAxis.mLast = std::min(anAxis.mLast, (anEnd - 1 - anAxis.mStart) / anAxis.mStep);
  return anAxis;
}

// No tint: a value without alpha is skipped; any other goes over the destination weighted by 256 − n.
template <typename Layout>
struct StretchOver {
  Layout mLayout;
  bool Skips(uint32_t n) const { return (n >> 24) == 0; }
  uint32_t Blend(uint32_t d, uint32_t n) const {
    return Weigh(mLayout, d, 256 - (n >> 24), Rounding::kNone) + n;
  }
};

// A tint: the alpha scaled by the tint's, the channels by its components; a value whose scaled alpha is 0
// is skipped.
template <typename Layout>
struct StretchTinted {
  AlphaTinted<Layout> mTinted;
  bool Skips(uint32_t n) const { return ((n >> 24) * mTinted.mTint.mAlpha) / 255 == 0; }
  uint32_t Blend(uint32_t d, uint32_t n) const { return mTinted.Blend(d, n); }
};

// Walks the rows and columns of theDest (inside the surface) that read inside the source; theRowOf(y)
// gives the source row y's values by column. theStep is 1, or −1 for a mirrored stretch, which writes
// column i of the walk at theDest's right end minus i.
template <int theStep, typename Pixel, typename RowOf, typename Rule>
void StretchRows(const LockedSurface& theSurface, const TRect<int>& theDest, const StretchAxis& theXs,
                 const StretchAxis& theYs, const RowOf& theRowOf, const Rule& theRule) {
  for (int64_t j = theYs.mFirst; j <= theYs.mLast; ++j) {
    Pixel* aRow = theSurface.Row<Pixel>(int32_t(theDest.mY + j));
    Pixel* d = theStep > 0 ? aRow + theDest.mX + theXs.mFirst
                           : aRow + theDest.mX + theDest.mWidth - 1 - theXs.mFirst;
    const auto aValues = theRowOf(int32_t(theYs.Position(j) >> 16));
    int64_t aPosition = theXs.Position(theXs.mFirst);
    for (int64_t i = theXs.mFirst; i <= theXs.mLast; ++i, d += theStep, aPosition += theXs.mStep) {
      const uint32_t n = aValues[int32_t(aPosition >> 16)];
      if (!theRule.Skips(n)) *d = Pixel(theRule.Blend(*d, n));
    }
  }
}

// The untinted normal stretch of an X8R8G8B8 surface, row by row: each row's values gathered through the
// source columns the walk reads (the same for every row, worked out once) in the order of the destination
// pixels, then laid over the destination in one wide pass that gives the same pixels as the walk.
template <typename RowOf>
void StretchOverRows32(const LockedSurface& theSurface, const TRect<int>& theDest, const StretchAxis& theXs,
                       const StretchAxis& theYs, const RowOf& theRowOf, bool isMirrored) {
  const int64_t aCount = theXs.mLast - theXs.mFirst + 1;
  std::vector<int32_t> aColumns(static_cast<size_t>(aCount));
  for (int64_t k = 0; k < aCount; ++k)
    aColumns[size_t(k)] = int32_t(theXs.Position(isMirrored ? theXs.mLast - k : theXs.mFirst + k) >> 16);
  const int64_t aLeft =
      isMirrored ? theDest.mX + theDest.mWidth - 1 - theXs.mLast : theDest.mX + theXs.mFirst;
  std::vector<uint32_t> aValues(static_cast<size_t>(aCount));
  for (int64_t j = theYs.mFirst; j <= theYs.mLast; ++j) {
    const auto aRow = theRowOf(int32_t(theYs.Position(j) >> 16));
    for (int64_t k = 0; k < aCount; ++k) aValues[size_t(k)] = aRow[aColumns[size_t(k)]];
    OverRow32(theSurface.Row<uint32_t>(int32_t(theDest.mY + j)) + aLeft, aValues.data(), int32_t(aCount));
  }
}

}  // namespace Fayn::DDI
