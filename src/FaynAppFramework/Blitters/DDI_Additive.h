// The additive surface blits, normal and mirrored: the source's native values (colour premultiplied by
// alpha in the destination's format) added to the destination channel by channel, each sum held at the
// channel's maximum by a table lookup. Black runs of the source's run-length additive data, every fully
// transparent run among them, are skipped in one step. One loop per layout, colour kind and direction;
// untinted X8R8G8B8 rows take one wide pass that gives the same pixels.
#pragma once

#include "FaynAppFramework/Blitters/DDI_AlphaBlt.h"
#include "FaynAppFramework/Blitters/DDI_BlitSource.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDI_RowKernels.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace Fayn::DDI {

// For each channel width w up to 8, entry i of its table is min(i, 2^w − 1), for i up to twice that
// maximum: the largest sum of two channel values.
struct SaturationTables {
  static constexpr uint32_t kMaxWidth = 8;
  uint8_t mEntries[kMaxWidth + 1][2 * 255 + 1] = {};

  constexpr SaturationTables() {
    for (uint32_t w = 0; w <= kMaxWidth; ++w) {
      const uint32_t aMax = (1u << w) - 1;
      for (uint32_t i = 0; i <= 2 * aMax; ++i) mEntries[w][i] = uint8_t(std::min(i, aMax));
    }
  }
};

inline constexpr SaturationTables kSaturationTables{};

// The table of a channel of at most 8 bits (the native data exists only for such layouts). Every index
// the additive rules make from values under the channel's mask is at most twice its maximum, so no
// lookup leaves the table, whatever the layout.
inline const uint8_t* SaturationTable(const Channel& theChannel) {
  return kSaturationTables.mEntries[std::min(theChannel.mWidth, SaturationTables::kMaxWidth)];
}

// No tint: each channel of the source value added to the destination's.
template <typename Layout>
struct AddOver {
  static constexpr bool kHasRowKernel = std::is_same_v<Layout, X8R8G8B8>;
  Layout mLayout;
  const uint8_t* mRed;
  const uint8_t* mGreen;
  const uint8_t* mBlue;

  explicit AddOver(const Layout& theLayout)
      : mLayout(theLayout),
        mRed(SaturationTable(theLayout.Red())),
        mGreen(SaturationTable(theLayout.Green())),
        mBlue(SaturationTable(theLayout.Blue())) {}

  void BlendRow(uint32_t* theDest, const uint32_t* theSource, int32_t theCount) const {
    AddRow32(theDest, theSource, theCount);
  }
  uint32_t Blend(uint32_t d, uint32_t n) const {
    auto aChannel = [d, n](const Channel& c, const uint8_t* theTable) {
      return uint32_t(theTable[((c.mMask & d) + (c.mMask & n)) >> c.mShift]) << c.mShift;
    };
    return aChannel(mLayout.Red(), mRed) | aChannel(mLayout.Green(), mGreen) |
           aChannel(mLayout.Blue(), mBlue);
  }
};

// A tint: each source channel scaled by the tint's component (already scaled by its alpha) first.
template <typename Layout>
struct AddTinted {
  static constexpr bool kHasRowKernel = false;
  Layout mLayout;
  Tint mTint;
  const uint8_t* mRed;
  const uint8_t* mGreen;
  const uint8_t* mBlue;

  AddTinted(const Layout& theLayout, const Tint& theTint)
      : mLayout(theLayout),
        mTint(theTint),
        mRed(SaturationTable(theLayout.Red())),
        mGreen(SaturationTable(theLayout.Green())),
        mBlue(SaturationTable(theLayout.Blue())) {}

  uint32_t Blend(uint32_t d, uint32_t n) const {
    auto aChannel = [d, n](const Channel& c, uint32_t theTint, const uint8_t* theTable) {
      const uint32_t anIndex = ((c.mMask & d) >> c.mShift) + ((theTint * ((c.mMask & n) >> c.mShift)) >> 8);
      return uint32_t(theTable[anIndex]) << c.mShift;
    };
    return aChannel(mLayout.Red(), mTint.mRed, mRed) | aChannel(mLayout.Green(), mTint.mGreen, mGreen) |
           aChannel(mLayout.Blue(), mTint.mBlue, mBlue);
  }
};

// One row: a run whose first value has no colour is skipped whole, any other run added pixel by pixel. A
// rule's row kernel takes the whole row in one pass.
template <int theStep, typename Pixel, typename Values, typename Rule>
void AdditiveRow(Pixel* theDest, const Values& theValues, const uint8_t* theRuns, int32_t theWidth,
                 const Rule& theRule) {
  if constexpr (kUsesRowKernel<theStep, Values, Rule>) {
    theRule.BlendRow(theDest, theValues.mRow, theWidth);
  } else {
    int32_t i = 0;
    while (i < theWidth) {
      // Every run byte is at least 1; a 0 would stall the walk.
      const int32_t aRun = std::min<int32_t>(std::max<int32_t>(theRuns[i], 1), theWidth - i);
      if ((theValues[i] & 0x00FFFFFF) != 0) {
        Pixel* d = theDest + i * theStep;
        for (int32_t j = 0; j < aRun; ++j)
          d[j * theStep] = Pixel(theRule.Blend(d[j * theStep], theValues[i + j]));
      }
      i += aRun;
    }
  }
}

template <int theStep, typename Layout>
void AdditiveCopy(const LockedSurface& theSurface, const Layout& theLayout, const MemoryImage& theSource,
                  const BlitArea& theArea, const uint32_t* theNative, const uint8_t* theRuns,
                  const Rgba& theColor, bool isWhite) {
  using Pixel = typename Layout::Pixel;
  WithSourceRows(theSource, theNative, theArea, [&](const auto& theRowsOf) {
    auto aDraw = [&](const auto& theRule) {
      for (int32_t y = 0; y < theArea.mHeight; ++y)
        AdditiveRow<theStep>(FirstPixel<Pixel, theStep>(theSurface, theArea, y), theRowsOf(y),
                             RunRow(theSource, theRuns, theArea, y), theArea.mWidth, theRule);
    };
    if (isWhite)
      aDraw(AddOver<Layout>(theLayout));
    else
      aDraw(AddTinted<Layout>(theLayout, TintOf(theColor)));
  });
}

}  // namespace Fayn::DDI
