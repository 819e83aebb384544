// The alpha copy of the normal and mirrored surface blits: a walk over the source's run-length alpha data
// that skips transparent runs in one step, copies opaque runs and lays the rest over the destination, using
// the source's native values (its colour premultiplied by alpha, already in the destination's format, the
// alpha in the top byte). One loop per layout, colour kind and direction; X8R8G8B8 rows take one wide pass
// that gives the same pixels.
#pragma once

#include "FaynAppFramework/Blitters/DDI_BlitSource.h"
#include "FaynAppFramework/Blitters/DDI_ChannelMath.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Blitters/DDI_RowKernels.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace Fayn::DDI {

// The tint of a blit: each component scaled by the colour's alpha, once per call.
struct Tint {
  uint32_t mRed;
  uint32_t mGreen;
  uint32_t mBlue;
  uint32_t mAlpha;

  bool IsGrey() const { return mRed == mGreen && mGreen == mBlue; }
};

inline Tint TintOf(const Rgba& theColor) {
  return {theColor.r * theColor.a / 255, theColor.g * theColor.a / 255, theColor.b * theColor.a / 255,
          theColor.a};
}

// No tint: an opaque value is the finished pixel; a translucent one goes over the destination weighted by
// 256 − n. X8R8G8B8 weighs red and blue in one multiplication and leaves n in the top byte; 5-6-5 and
// 5-5-5 weigh all three packed, by a 5-bit weight.
template <typename Layout>
struct AlphaOver {
  static constexpr bool kHasRowKernel = std::is_same_v<Layout, X8R8G8B8>;
  Layout mLayout;

  void BlendRow(uint32_t* theDest, const uint32_t* theSource, int32_t theCount) const {
    OverRow32(theDest, theSource, theCount);
  }
  bool OpaqueRuns() const { return true; }
  uint32_t Opaque(uint32_t n) const { return n; }
  uint32_t Blend(uint32_t d, uint32_t n) const {
    const uint32_t k = 256 - (n >> 24);
    if constexpr (kPacking<Layout> != 0) {
      return Fold(((Spread<Layout>(d) * (k >> 3)) >> 5) & kPacking<Layout>) + n;
    } else if constexpr (std::is_same_v<Layout, X8R8G8B8>) {
      return ((((d & 0x00FF00FF) * k) >> 8) & 0x00FF00FF) + ((((d & 0xFF00) * k) >> 8) & 0xFF00) + n;
    } else {
      return Weigh(mLayout, d, k, Rounding::kNone) + n;
    }
  }
};

// A tint of any colour, channel by channel under the layout's masks. Opaque runs are scaled by the tint
// only when the tint itself is opaque; the weight of a translucent pixel is its alpha times the tint's.
template <typename Layout>
struct AlphaTinted {
  static constexpr bool kHasRowKernel = std::is_same_v<Layout, X8R8G8B8>;
  Layout mLayout;
  Tint mTint;

  void BlendRow(uint32_t* theDest, const uint32_t* theSource, int32_t theCount) const {
    TintRow32(theDest, theSource, theCount, mTint.mRed, mTint.mGreen, mTint.mBlue, mTint.mAlpha);
  }

  bool OpaqueRuns() const { return mTint.mAlpha == 255; }
  uint32_t Opaque(uint32_t n) const {
    auto aChannel = [n](uint32_t m, uint32_t c) { return (((m & n) * c) >> 8) & m; };
    return aChannel(mLayout.Red().mMask, mTint.mRed) + aChannel(mLayout.Green().mMask, mTint.mGreen) +
           aChannel(mLayout.Blue().mMask, mTint.mBlue);
  }
  uint32_t Blend(uint32_t d, uint32_t n) const {
    const uint32_t k = 256 - ((n >> 24) * mTint.mAlpha) / 255;
    auto aChannel = [d, n, k](uint32_t m, uint32_t c) { return (((m & d) * k + (m & n) * c) >> 8) & m; };
    return aChannel(mLayout.Red().mMask, mTint.mRed) + aChannel(mLayout.Green().mMask, mTint.mGreen) +
           aChannel(mLayout.Blue().mMask, mTint.mBlue);
  }
};

// A grey tint on a layout with a packed or paired form: one weight for all channels, so the packed 16-bit
// form blends with a 5-bit weight and X8R8G8B8 weighs red and blue together.
template <typename Layout>
struct AlphaTintedGrey {
  static_assert(kPacking<Layout> != 0 || std::is_same_v<Layout, X8R8G8B8>);
  // On X8R8G8B8 the paired form gives what each channel alone would, so the tint's row kernel serves.
  static constexpr bool kHasRowKernel = std::is_same_v<Layout, X8R8G8B8>;
  Tint mTint;

  void BlendRow(uint32_t* theDest, const uint32_t* theSource, int32_t theCount) const {
    TintRow32(theDest, theSource, theCount, mTint.mRed, mTint.mGreen, mTint.mBlue, mTint.mAlpha);
  }

  bool OpaqueRuns() const { return mTint.mAlpha == 255; }
  uint32_t Opaque(uint32_t n) const {
    const uint32_t c = mTint.mRed;
    if constexpr (kPacking<Layout> != 0) {
      return Fold(((Spread<Layout>(n & 0xFFFF) * (c >> 3)) >> 5) & kPacking<Layout>);
    } else {
      return ((((n & 0x00FF00FF) * c) >> 8) & 0x00FF00FF) + ((((n & 0xFF00) * c) >> 8) & 0xFF00);
    }
  }
  uint32_t Blend(uint32_t d, uint32_t n) const {
    const uint32_t c = mTint.mRed;
    const uint32_t k = 256 - ((n >> 24) * mTint.mAlpha) / 255;
    if constexpr (kPacking<Layout> != 0) {
      const uint32_t t = (k >> 3) * Spread<Layout>(d) + (c >> 3) * Spread<Layout>(n & 0xFFFF);
      return Fold((t >> 5) & kPacking<Layout>);
    } else {
      return ((((d & 0x00FF00FF) * k + (n & 0x00FF00FF) * c) >> 8) & 0x00FF00FF) +
             ((((d & 0xFF00) * k + (n & 0xFF00) * c) >> 8) & 0xFF00);
    }
  }
};

// Whether a row goes to the rule's row kernel: one walked left to right straight from per-pixel values,
// with a rule that has one.
template <int theStep, typename Values, typename Rule>
constexpr bool kUsesRowKernel = theStep == 1 && std::is_same_v<Values, DirectValues>&& Rule::kHasRowKernel;

// One row: each run is classed by its first value's alpha (0 skipped, 255 opaque when the pixel rule has
// opaque runs, anything else blended pixel by pixel). A run never counts past the row's end; theStep is
// +1, or −1 for a mirrored row whose destination is walked from its right end. A rule's row kernel takes
// the whole row in one pass.
template <int theStep, typename Pixel, typename Values, typename Rule>
void AlphaRow(Pixel* theDest, const Values& theValues, const uint8_t* theRuns, int32_t theWidth,
              const Rule& theRule) {
  if constexpr (kUsesRowKernel<theStep, Values, Rule>) {
    theRule.BlendRow(theDest, theValues.mRow, theWidth);
    return;
  }
  int32_t i = 0;
  while (i < theWidth) {
    // Every run byte is at least 1; a 0 would stall the walk.
    const int32_t aRun = std::min<int32_t>(std::max<int32_t>(theRuns[i], 1), theWidth - i);
    const uint32_t anAlpha = theValues[i] >> 24;
    Pixel* d = theDest + i * theStep;
    if (anAlpha == 255 && theRule.OpaqueRuns()) {
      for (int32_t j = 0; j < aRun; ++j) d[j * theStep] = Pixel(theRule.Opaque(theValues[i + j]));
    } else if (anAlpha != 0) {
      for (int32_t j = 0; j < aRun; ++j)
        d[j * theStep] = Pixel(theRule.Blend(d[j * theStep], theValues[i + j]));
    }
    i += aRun;
  }
}

template <int theStep, typename Layout, typename RowsOf, typename Rule>
void AlphaRows(const LockedSurface& theSurface, const MemoryImage& theSource, const BlitArea& theArea,
               const RowsOf& theRowsOf, const uint8_t* theRuns, const Rule& theRule) {
  using Pixel = typename Layout::Pixel;
  for (int32_t y = 0; y < theArea.mHeight; ++y)
    AlphaRow<theStep>(FirstPixel<Pixel, theStep>(theSurface, theArea, y), theRowsOf(y),
                      RunRow(theSource, theRuns, theArea, y), theArea.mWidth, theRule);
}

// The alpha copy of theArea: the pixel rule chosen once by the colour (none, a grey tint where the layout
// has a packed or paired form, any other tint), the loop by the source's kind.
template <int theStep, typename Layout>
void AlphaCopy(const LockedSurface& theSurface, const Layout& theLayout, const MemoryImage& theSource,
               const BlitArea& theArea, const uint32_t* theNative, const uint8_t* theRuns,
               const Rgba& theColor, bool isWhite) {
  WithSourceRows(theSource, theNative, theArea, [&](const auto& theRowsOf) {
    auto aDraw = [&](const auto& theRule) {
      AlphaRows<theStep, Layout>(theSurface, theSource, theArea, theRowsOf, theRuns, theRule);
    };
    if (isWhite) return aDraw(AlphaOver<Layout>{theLayout});
    const Tint aTint = TintOf(theColor);
    if constexpr (kPacking<Layout> != 0 || std::is_same_v<Layout, X8R8G8B8>) {
      if (aTint.IsGrey()) return aDraw(AlphaTintedGrey<Layout>{aTint});
    }
    aDraw(AlphaTinted<Layout>{theLayout, aTint});
  });
}

}  // namespace Fayn::DDI
