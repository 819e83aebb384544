// The volatile copy of the normal surface blit: the source's own 32-bit ARGB pixels (a source whose pixels
// change too often to keep derived data) blended straight into the surface, pixel by pixel. With software
// drawing optimised, 5-6-5 and 5-5-5 blend packed by a 5-bit alpha and X8R8G8B8 in channel pairs; otherwise
// every layout blends channel by channel under its masks.
#pragma once

#include "FaynAppFramework/Blitters/DDI_BlitSource.h"
#include "FaynAppFramework/Blitters/DDI_ChannelMath.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"

#include <cstdint>
#include <type_traits>

namespace Fayn::DDI {

// Channel by channel, in the order that keeps a 16-bit mask's product within 32 bits: the source channel,
// its alpha and the mask multiplied whole.
template <typename Layout>
uint32_t VolatileMask16(const Layout& theLayout, uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  auto aChannel = [d, a](uint32_t m, uint32_t p) {
    return ((((m & d) * (256 - a)) + ((p * a * m) >> 8) + (m >> 1)) >> 8) & m;
  };
  return aChannel(theLayout.Red().mMask, (s >> 16) & 0xFF) +
         aChannel(theLayout.Green().mMask, (s >> 8) & 0xFF) + aChannel(theLayout.Blue().mMask, s & 0xFF);
}

// Channel by channel for 32-bit masks: the source channel scaled by alpha before it meets the mask.
template <typename Layout>
uint32_t VolatileMask32(const Layout& theLayout, uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  auto aChannel = [d, a](uint32_t m, uint32_t p) {
    return ((((m & d) * (256 - a)) + (((p * a) >> 8) * m) + (m >> 1)) >> 8) & m;
  };
  return aChannel(theLayout.Red().mMask, (s >> 16) & 0xFF) +
         aChannel(theLayout.Green().mMask, (s >> 8) & 0xFF) + aChannel(theLayout.Blue().mMask, s & 0xFF);
}

// The packed blend: the source reduced to the layout's packed form, the destination moved towards it by
// 5-bit alpha thirty-seconds (so an opaque pixel weighs 31/32).
template <typename Layout>
uint32_t VolatilePacked(uint32_t d, uint32_t s) {
  const uint32_t a5 = s >> 27;
  uint32_t aPacked;
  if constexpr (std::is_same_v<Layout, R5G6B5>)
    aPacked = ((s & 0xFC00) << 11) + ((s >> 8) & 0xF800) + ((s >> 3) & 0x1F);
  else
    aPacked = ((s & 0xF800) << 10) + ((s >> 9) & 0x7C00) + ((s >> 3) & 0x1F);
  const uint32_t aDest = Spread<Layout>(d);
  return Fold((aDest + ((a5 * (aPacked - aDest)) >> 5)) & kPacking<Layout>);
}

// Red with blue, then green, each moved towards the source by alpha / 256; the top byte becomes 0.
inline uint32_t VolatilePairs(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  uint32_t rb = d & 0x00FF00FF;
  rb = (((a * ((s & 0x00FF00FF) - rb)) >> 8) + rb) & 0x00FF00FF;
  uint32_t g = d & 0xFF00;
  g = (((a * ((s & 0xFF00) - g)) >> 8) + g) & 0xFF00;
  return rb | g;
}

template <typename Layout, bool isOptimized>
uint32_t VolatileBlend(const Layout& theLayout, uint32_t d, uint32_t s) {
  if constexpr (isOptimized && kPacking<Layout> != 0)
    return VolatilePacked<Layout>(d, s);
  else if constexpr (isOptimized && std::is_same_v<Layout, X8R8G8B8>)
    return VolatilePairs(d, s);
  else if constexpr (kIs16Bit<Layout>)
    return VolatileMask16(theLayout, d, s);
  else
    return VolatileMask32(theLayout, d, s);
}

template <typename Layout, bool isOptimized, typename RowsOf>
void VolatileRows(const LockedSurface& theSurface, const Layout& theLayout, const BlitArea& theArea,
                  const RowsOf& theRowsOf) {
  using Pixel = typename Layout::Pixel;
  for (int32_t y = 0; y < theArea.mHeight; ++y) {
    Pixel* d = FirstPixel<Pixel, 1>(theSurface, theArea, y);
    const auto s = theRowsOf(y);
    for (int32_t i = 0; i < theArea.mWidth; ++i)
      d[i] = Pixel(VolatileBlend<Layout, isOptimized>(theLayout, d[i], s[i]));
  }
}

// The volatile copy of theArea from theSource's pixels theBits (or its colour table when palettised).
template <typename Layout>
void VolatileCopy(const LockedSurface& theSurface, const Layout& theLayout, const MemoryImage& theSource,
                  const BlitArea& theArea, const uint32_t* theBits, bool isOptimized) {
  const uint32_t* aValues = theSource.mColorTable != nullptr ? theSource.mColorTable : theBits;
  WithSourceRows(theSource, aValues, theArea, [&](const auto& theRowsOf) {
    if (isOptimized)
      VolatileRows<Layout, true>(theSurface, theLayout, theArea, theRowsOf);
    else
      VolatileRows<Layout, false>(theSurface, theLayout, theArea, theRowsOf);
  });
}

}  // namespace Fayn::DDI
