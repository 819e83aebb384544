// The pixel loops of the surface fills: the normal fill (one stored value when opaque, a blend otherwise),
// the additive fill and the coverage fill of spans. One loop per layout; the colour terms are computed once
// per call, and every pixel is touched once.
#pragma once

#include "FaynAppFramework/Blitters/DDI_ChannelMath.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace Fayn::DDI {

// Every pixel of the box becomes theChange(its old value).
template <typename Layout, typename Change>
void ForEachPixel(const LockedSurface& theSurface, const PixelBox& theBox, Change&& theChange) {
  using Pixel = typename Layout::Pixel;
  for (int32_t y = theBox.mTop; y < theBox.mBottom; ++y) {
    Pixel* aRow = theSurface.Row<Pixel>(y);
    for (int32_t x = theBox.mLeft; x < theBox.mRight; ++x) aRow[x] = Pixel(theChange(uint32_t(aRow[x])));
  }
}

// The translucent X8R8G8B8 fill with red and blue weighted in one multiplication: blue's product stays
// below 2^16 and the weighting adds no rounding term, so no carry reaches red.
inline void BlendPairs(const LockedSurface& theSurface, const PixelBox& theBox, uint32_t theSource,
                       uint32_t theWeight) {
  for (int32_t y = theBox.mTop; y < theBox.mBottom; ++y) {
    uint32_t* aRow = theSurface.Row<uint32_t>(y);
    for (int32_t x = theBox.mLeft; x < theBox.mRight; ++x) {
      const uint32_t d = aRow[x];
      aRow[x] = theSource + ((((d & 0x00FF00FF) * theWeight) >> 8) & 0x00FF00FF) +
                ((((d & 0xFF00) * theWeight) >> 8) & 0xFF00);
    }
  }
}

// Opaque: one value stored everywhere. Translucent: the colour premultiplied once, the destination weighted
// by 256 - alpha. 16-bit surfaces round up where 32-bit ones truncate.
template <typename Layout>
void NormalFill(const LockedSurface& theSurface, const Layout& theLayout, const PixelBox& theBox,
                const Rgba& theColor) {
  using Pixel = typename Layout::Pixel;
  constexpr Rounding kRounding = kIs16Bit<Layout> ? Rounding::kWholeMask : Rounding::kNone;
  if (theColor.a == 255) {
    const Pixel aValue = Pixel(PackColor(theLayout, theColor.r, theColor.g, theColor.b, kRounding));
    for (int32_t y = theBox.mTop; y < theBox.mBottom; ++y) {
      Pixel* aRow = theSurface.Row<Pixel>(y);
      std::fill(aRow + theBox.mLeft, aRow + theBox.mRight, aValue);
    }
    return;
  }
  constexpr uint32_t kBias = kIs16Bit<Layout> ? 128 : 127;
  auto aPremultiply = [&](uint32_t v) { return (v * theColor.a + kBias) >> 8; };
  const uint32_t aSource = PackColor(theLayout, aPremultiply(theColor.r), aPremultiply(theColor.g),
                                     aPremultiply(theColor.b), Rounding::kWholeMask);
  const uint32_t aWeight = 256 - theColor.a;
  if constexpr (std::is_same_v<Layout, X8R8G8B8>) {
    BlendPairs(theSurface, theBox, aSource, aWeight);
  } else {
    ForEachPixel<Layout>(theSurface, theBox,
                         [&](uint32_t d) { return aSource + Weigh(theLayout, d, aWeight, kRounding); });
  }
}

template <typename Layout>
void AdditiveFill(const LockedSurface& theSurface, const Layout& theLayout, const PixelBox& theBox,
                  const Rgba& theColor) {
  uint32_t anAmounts[3];
  AdditiveAmounts(theLayout, theColor, anAmounts);
  ForEachPixel<Layout>(theSurface, theBox, [&](uint32_t d) { return AddColor(theLayout, d, anAmounts); });
}

// The coverage mask of the coverage fill: a byte per pixel over the rectangle it covers. Pixels outside it
// have coverage 0.
struct CoverageMask {
  const unsigned char* mBytes = nullptr;
  int32_t mLeft = 0;
  int32_t mTop = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;

  // The mask's row for the surface row theY, or null when the row lies outside the mask.
  const unsigned char* RowAt(int32_t theY) const {
    const int64_t aRow = int64_t(theY) - mTop;
    if (mBytes == nullptr || mWidth <= 0 || aRow < 0 || aRow >= mHeight) return nullptr;
    return mBytes + aRow * mWidth;
  }
};

// Each pixel of each span is mixed with the colour by its coverage byte k: weight ((k + 1) × alpha) >> 8,
// so full coverage at alpha 255 weighs the colour 255 of 256. Every pixel of a span is written, also at
// weight 0 (which clears the bits outside the masks).
template <typename Layout>
void CoverageFill(const LockedSurface& theSurface, const Layout& theLayout,
                  const RenderDevice::Span* theSpans, int theCount, const Rgba& theColor,
                  const CoverageMask& theMask) {
  using Pixel = typename Layout::Pixel;
  const uint32_t aColor = PackColor(theLayout, theColor.r, theColor.g, theColor.b, Rounding::kNone);
  const uint32_t aMasks[3] = {theLayout.Red().mMask, theLayout.Green().mMask, theLayout.Blue().mMask};
  auto aMix = [&](Pixel& thePixel, uint32_t theCoverage) {
    const uint32_t aWeight = ((theCoverage + 1) * theColor.a) >> 8;
    const uint32_t d = thePixel;
    uint32_t aResult = 0;
    for (uint32_t m : aMasks) aResult += (((d & m) * (256 - aWeight) + (aColor & m) * aWeight) >> 8) & m;
    thePixel = Pixel(aResult);
  };
  for (int i = 0; i < theCount; ++i) {
    const RenderDevice::Span& aSpan = theSpans[i];
    if (aSpan.mY < 0 || aSpan.mY >= theSurface.mHeight) continue;
    const int32_t aLeft = std::max(aSpan.mX, 0);
    const int32_t aRight = int32_t(std::min<int64_t>(int64_t(aSpan.mX) + aSpan.mWidth, theSurface.mWidth));
    Pixel* aRow = theSurface.Row<Pixel>(aSpan.mY);
    const unsigned char* aMaskRow = theMask.RowAt(aSpan.mY);
    // The span's part over the mask reads it; the parts beside it have coverage 0.
    int32_t aMaskLeft = aRight, aMaskRight = aRight;
    if (aMaskRow != nullptr) {
      aMaskLeft = int32_t(std::clamp<int64_t>(theMask.mLeft, aLeft, aRight));
      aMaskRight = int32_t(std::clamp<int64_t>(int64_t(theMask.mLeft) + theMask.mWidth, aMaskLeft, aRight));
    }
    for (int32_t x = aLeft; x < aMaskLeft; ++x) aMix(aRow[x], 0);
    for (int32_t x = aMaskLeft; x < aMaskRight; ++x) aMix(aRow[x], aMaskRow[int64_t(x) - theMask.mLeft]);
    for (int32_t x = aMaskRight; x < aRight; ++x) aMix(aRow[x], 0);
  }
}

}  // namespace Fayn::DDI
