// Packed-pixel arithmetic shared by the software blits and fills. Everything is unsigned 32-bit with
// wrap-around: the carries between packed channels are part of the results other blitters match.
#pragma once

#include <cstdint>

namespace Fayn::PixelMath {

constexpr uint32_t A(uint32_t x) { return x >> 24; }
constexpr uint32_t RB(uint32_t x) { return x & 0x00FF00FFu; }
constexpr uint32_t G(uint32_t x) { return x & 0x0000FF00u; }
constexpr uint32_t R(uint32_t x) { return x & 0x00FF0000u; }
constexpr uint32_t B(uint32_t x) { return x & 0x000000FFu; }

// The new alpha and the two weights of a blend of weight a over d. False when the new alpha is 0 (a
// weightless blend over a clear pixel): the pixel then stays as it is.
struct Weights {
  uint32_t na, w, iw;
};

// The two divisions of a blend for every destination alpha and weight up to 255, computed once.
struct WeightTable {
  uint8_t mNewAlpha[256][256];
  uint8_t mWeight[256][256];
  WeightTable();
};
const WeightTable& GetWeightTable();

inline bool BlendWeights(uint32_t d, uint32_t a, Weights& theWeights) {
  const uint32_t ad = A(d);
  if (a <= 255u) {
    // Over an opaque pixel the new alpha stays 255 and the weight is a itself.
    if (ad == 255u) {
      theWeights = {255u, a, 256u - a};
      return true;
    }
    static const WeightTable& sTable = GetWeightTable();
    const uint32_t na = sTable.mNewAlpha[ad][a];
    if (na == 0) return false;
    const uint32_t w = sTable.mWeight[ad][a];
    theWeights = {na, w, 256u - w};
    return true;
  }
  // Out-of-range colour alphas wrap as the packed arithmetic does.
  const uint32_t na = ad + ((255u - ad) * a) / 255u;
  if (na == 0) return false;
  const uint32_t w = (a * 255u) / na;
  theWeights = {na, w, 256u - w};
  return true;
}

// BLEND(a, src) over d, with the green term given by the caller.
inline uint32_t Compose(const Weights& theWeights, uint32_t d, uint32_t theSrcRB, uint32_t theGreenTerm) {
  return (theWeights.na << 24) |
         ((((theWeights.iw * RB(d)) >> 8) + ((theWeights.w * theSrcRB) >> 8)) & 0x00FF00FFu) |
         ((((theWeights.iw * G(d)) >> 8) + theGreenTerm) & 0x0000FF00u);
}

inline uint32_t Blend(uint32_t d, uint32_t a, uint32_t src) {
  Weights aWeights;
  if (!BlendWeights(d, a, aWeights)) return d;
  return Compose(aWeights, d, RB(src), (aWeights.w * G(src)) >> 8);
}

// Byte-wise saturating sums: RB lanes (red and blue, 9 bits of room each) and the green lane.
inline uint32_t SaturateRB(uint32_t theSum) {
  const uint32_t aCarry = theSum & 0x01000100u;
  return (theSum | (aCarry - (aCarry >> 8))) & 0x00FF00FFu;
}
inline uint32_t SaturateG(uint32_t theSum) {
  const uint32_t aCarry = theSum & 0x00010000u;
  return (theSum | (aCarry - (aCarry >> 8))) & 0x0000FF00u;
}

}  // namespace Fayn::PixelMath
