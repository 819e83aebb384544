// The rotated surface blit's loops: the walk shared with the memory image's rotated blit, four source
// pixels fetched per column (from the source's pixels or through its colour table) and blended once into
// the destination. Every column of a row's span is written, whatever its weights. The normal draw mode's
// blends are here; the additive one is beside it.
#pragma once

#include "FaynAppFramework/Blitters/DDI_ChannelMath.h"
#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Images/RotatedWalk.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Fayn::DDI {

// The source pixels at (u, v), one to the right, one below and one below right.
struct Quad {
  uint32_t c00;
  uint32_t c10;
  uint32_t c01;
  uint32_t c11;
};

struct DirectQuads {
  const uint32_t* mBase;
  size_t mStride;
  Quad operator()(size_t theAt) const {
    const uint32_t* p = mBase + theAt;
    return {p[0], p[1], p[mStride], p[mStride + 1]};
  }
};

struct PalettedQuads {
  const uint8_t* mBase;
  const uint32_t* mTable;
  size_t mStride;
  Quad operator()(size_t theAt) const {
    const uint8_t* p = mBase + theAt;
    return {mTable[p[0]], mTable[p[1]], mTable[p[mStride]], mTable[p[mStride + 1]]};
  }
};

// A sample's channels, each summed in place over the four pixels times their weights (so red is in bits
// 16 to 31, green 8 to 23, blue 0 to 15), and the total weight. The weights add up to at most 254, so no
// sum overflows.
struct Sums {
  uint32_t r;
  uint32_t g;
  uint32_t b;
  uint32_t a;
};

inline Sums SumChannels(const Quad& q, const RotatedWalk::Weights& w) {
  auto aSum = [&](uint32_t m) {
    return (q.c00 & m) * w.a00 + (q.c10 & m) * w.a10 + (q.c01 & m) * w.a01 + (q.c11 & m) * w.a11;
  };
  return {aSum(0xFF0000), aSum(0xFF00), aSum(0xFF), w.Total()};
}

// The sample as one premultiplied RGB value.
inline uint32_t PackSums(const Sums& s) { return (((s.r + s.b) & 0xFF00FF00) | (s.g & 0x00FF0000)) >> 8; }

// The weights as they come: the untinted and additive blends.
struct PlainWeights {
  void Weigh(RotatedWalk::Weights&) const {}
};

// 5-6-5 and 5-5-5 without a tint, all three channels blended packed by one 5-bit weight.
template <typename Layout>
struct RotatedPackedOver : PlainWeights {
  uint32_t Blend(uint32_t d, const Sums& s) const {
    const uint32_t k = (256 - s.a) >> 3, c = PackSums(s);
    uint32_t aPacked;
    if constexpr (std::is_same_v<Layout, R5G6B5>)
      aPacked = ((c & 0xFC00) << 11) + ((c >> 8) & 0xF800) + ((c >> 3) & 0x1F);
    else
      aPacked = ((c & 0xF800) << 10) + ((c >> 9) & 0x7C00) + ((c >> 3) & 0x1F);
    return Fold((((Spread<Layout>(d) * k) >> 5) & kPacking<Layout>)+aPacked);
  }
};

// X8R8G8B8 without a tint: red with blue, then green. The top byte becomes 0.
struct RotatedPairOver : PlainWeights {
  uint32_t Blend(uint32_t d, const Sums& s) const {
    const uint32_t k = 256 - s.a;
    return (((((d & 0x00FF00FF) * k) + ((s.r + s.b) & 0xFF00FF00)) >> 8) & 0x00FF00FF) |
           (((((d & 0xFF00) * k) + (s.g & 0x00FF0000)) >> 8) & 0xFF00);
  }
};

// Any layout without a tint, channel by channel under its masks; the bits outside them become 0.
template <typename Layout>
struct RotatedMaskOver : PlainWeights {
  Layout mLayout;
  uint32_t Blend(uint32_t d, const Sums& s) const {
    const uint32_t k = 256 - s.a;
    const Channel &r = mLayout.Red(), &g = mLayout.Green(), &b = mLayout.Blue();
    return ((((d & b.mMask) * k) >> 8 & b.mMask) + ((s.b >> (16 - b.mWidth)) << b.mShift)) |
           ((((d & g.mMask) * k) >> 8 & g.mMask) + ((s.g >> (24 - g.mWidth)) << g.mShift)) |
           ((((d & r.mMask) * k) >> 8 & r.mMask) + ((s.r >> (32 - r.mWidth)) << r.mShift));
  }
};

// A tint: the weights scaled by its alpha, each channel sum by its component (plus one, so that 255 keeps
// the value whole).
template <typename Layout>
struct RotatedMaskTinted {
  Layout mLayout;
  Rgba mColor;
  void Weigh(RotatedWalk::Weights& w) const { w.Scale(mColor.a); }
  uint32_t Blend(uint32_t d, const Sums& s) const {
    const uint32_t k = 256 - s.a;
    const Channel &r = mLayout.Red(), &g = mLayout.Green(), &b = mLayout.Blue();
    return ((((d & b.mMask) * k) >> 8 & b.mMask) +
            ((((s.b >> 8) * (mColor.b + 1)) >> (16 - b.mWidth)) << b.mShift)) |
           ((((d & g.mMask) * k) >> 8 & g.mMask) +
            ((((s.g >> 8) * (mColor.g + 1)) >> (24 - g.mWidth)) << g.mShift)) |
           ((((d & r.mMask) * k) >> 8 & r.mMask) +
            ((((s.r >> 8) * (mColor.r + 1)) >> (32 - r.mWidth)) << r.mShift));
  }
};

// Whether the channel blends can place a sum under each mask: every channel 1 to 8 bits wide.
template <typename Layout>
bool RotatedChannelsFit(const Layout& theLayout) {
  for (const Channel* c : {&theLayout.Red(), &theLayout.Green(), &theLayout.Blue()})
    if (c->mWidth < 1 || c->mWidth > 8) return false;
  return true;
}

// One span: theCount columns from d on, the first sampled at (u, v).
template <typename Pixel, typename Quads, typename Rule>
void RotatedSpan(Pixel* d, const Quads& theQuads, size_t theStride, int32_t u, int32_t v, int32_t du,
                 int32_t dv, int64_t theCount, const Rule& theRule) {
  for (int64_t n = 0; n < theCount; ++n, ++d, u += du, v += dv) {
    const Quad q = theQuads(size_t(v >> 16) * theStride + size_t(u >> 16));
    RotatedWalk::Weights w = RotatedWalk::WeighSamples(u, v, q.c00, q.c10, q.c01, q.c11);
    theRule.Weigh(w);
    *d = Pixel(theRule.Blend(*d, SumChannels(q, w)));
  }
}

}  // namespace Fayn::DDI
