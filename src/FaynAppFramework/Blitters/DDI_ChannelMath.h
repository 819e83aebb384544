// The per-channel arithmetic the surface routines share: a colour placed under a layout's masks, a
// destination pixel weighted per channel, and the saturating add of the additive routines. All of it is
// unsigned 32-bit arithmetic that wraps, as the surface formats expect.
#pragma once

#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace Fayn::DDI {

// What is added before a channel's product is shifted down: nothing, half the mask (rounds to nearest) or
// the whole mask (rounds up).
enum class Rounding { kNone, kHalfMask, kWholeMask };

constexpr uint32_t RoundingTerm(uint32_t theMask, Rounding theRounding) {
  return theRounding == Rounding::kNone ? 0u : theRounding == Rounding::kHalfMask ? theMask >> 1 : theMask;
}

// ((v × M + rounding) >> 8) & M: a channel value 0-255 placed under its mask.
constexpr uint32_t Place(uint32_t theValue, uint32_t theMask, Rounding theRounding) {
  return ((theValue * theMask + RoundingTerm(theMask, theRounding)) >> 8) & theMask;
}

template <typename Layout>
uint32_t PackColor(const Layout& theLayout, uint32_t r, uint32_t g, uint32_t b, Rounding theRounding) {
  return Place(r, theLayout.Red().mMask, theRounding) | Place(g, theLayout.Green().mMask, theRounding) |
         Place(b, theLayout.Blue().mMask, theRounding);
}

// Each channel of theDest weighted by theWeight / 256; the bits outside the masks are cleared.
template <typename Layout>
uint32_t Weigh(const Layout& theLayout, uint32_t theDest, uint32_t theWeight, Rounding theRounding) {
  auto aChannel = [&](uint32_t m) {
    return (((theDest & m) * theWeight + RoundingTerm(m, theRounding)) >> 8) & m;
  };
  return aChannel(theLayout.Red().mMask) + aChannel(theLayout.Green().mMask) +
         aChannel(theLayout.Blue().mMask);
}

// The additive routines' amount for one channel: the colour scaled by its alpha, cut to the channel's width.
inline uint32_t AdditiveAmount(uint32_t theValue, uint32_t theAlpha, const Channel& theChannel) {
  const uint32_t anAmount = (theValue * theAlpha) / 255;
  return theChannel.mWidth >= 8 ? anAmount << (theChannel.mWidth - 8) : anAmount >> (8 - theChannel.mWidth);
}

// The channel of theDest plus theAmount, held at the channel's maximum.
inline uint32_t AddSaturated(const Channel& theChannel, uint32_t theDest, uint32_t theAmount) {
  const uint64_t aSum = uint64_t((theDest & theChannel.mMask) >> theChannel.mShift) + theAmount;
  const uint64_t aMax = (uint64_t(1) << theChannel.mWidth) - 1;
  return uint32_t(std::min(aSum, aMax) << theChannel.mShift) & theChannel.mMask;
}

// Adds the three amounts to theDest, each channel saturating.
template <typename Layout>
uint32_t AddColor(const Layout& theLayout, uint32_t theDest, const uint32_t (&theAmounts)[3]) {
  return AddSaturated(theLayout.Red(), theDest, theAmounts[0]) |
         AddSaturated(theLayout.Green(), theDest, theAmounts[1]) |
         AddSaturated(theLayout.Blue(), theDest, theAmounts[2]);
}

template <typename Layout>
void AdditiveAmounts(const Layout& theLayout, const Rgba& theColor, uint32_t (&theAmounts)[3]) {
  theAmounts[0] = AdditiveAmount(theColor.r, theColor.a, theLayout.Red());
  theAmounts[1] = AdditiveAmount(theColor.g, theColor.a, theLayout.Green());
  theAmounts[2] = AdditiveAmount(theColor.b, theColor.a, theLayout.Blue());
}

// The packed form of a 5-6-5 or 5-5-5 pixel: green moved to the top half, red and blue left in the bottom,
// with room above each channel, so that one multiplication by a weight of at most 32 blends all three.
// Layouts without one have a packing of 0.
template <typename Layout>
constexpr uint32_t kPacking = std::is_same_v<Layout, R5G6B5>     ? 0x07E0F81Fu
                              : std::is_same_v<Layout, X1R5G5B5> ? 0x03E07C1Fu
                                                                 : 0u;

template <typename Layout>
constexpr uint32_t Spread(uint32_t theValue) {
  return ((theValue << 16) | theValue) & kPacking<Layout>;
}

// Back from the packed form; the caller keeps the low 16 bits.
constexpr uint32_t Fold(uint32_t theValue) { return (theValue >> 16) | theValue; }

}  // namespace Fayn::DDI
