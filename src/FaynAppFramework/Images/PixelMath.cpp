/*
 * Fills the blend tables on first use, so that a weight up to 255 costs two lookups in
 * BlendWeights instead of two divisions.
 */
#include "FaynAppFramework/Images/PixelMath.h"

namespace Fayn::PixelMath {

WeightTable::WeightTable() {
  for (uint32_t ad = 0; ad < 256; ++ad)
    for (uint32_t a = 0; a < 256; ++a) {
      const uint32_t na = ad + ((255u - ad) * a) / 255u;
      mNewAlpha[ad][a] = uint8_t(na);
      mWeight[ad][a] = uint8_t(na == 0 ? 0 : (a * 255u) / na);
    }
}

const WeightTable& GetWeightTable() {
  static const WeightTable sTable;
  return sTable;
}

}  // namespace Fayn::PixelMath
