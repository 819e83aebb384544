#include "FaynAppFramework/Images/FillRows.h"
#include "FaynAppFramework/Images/PixelMath.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Row = std::vector<uint32_t>;
using namespace Fayn::PixelMath;

// The row loop the fill had before its vector forms: a pass over the row's alphas, then a loop without
// lookups when every pixel was opaque, else the weight table for each pixel.
void OldFillRow(uint32_t* d, int n, uint32_t f) {
  const uint32_t a = A(f);
  uint32_t anAllAlpha = 0xFFu;
  for (int i = 0; i < n; ++i) anAllAlpha &= A(d[i]);
  Weights anOpaque;
  if (anAllAlpha == 0xFFu && BlendWeights(0xFF000000u, a, anOpaque)) {
    const uint32_t aHigh = anOpaque.na << 24, aRB = anOpaque.w * RB(f), aG = anOpaque.w * G(f),
                   iw = anOpaque.iw;
    for (int i = 0; i < n; ++i) {
      const uint32_t dd = d[i];
      d[i] = aHigh | (((RB(dd) * iw + aRB) >> 8) & 0x00FF00FFu) | (((G(dd) * iw + aG) >> 8) & 0x0000FF00u);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const uint32_t dd = d[i];
    Weights aW;
    if (!BlendWeights(dd, a, aW)) continue;
    d[i] = (aW.na << 24) | (((RB(dd) * aW.iw + aW.w * RB(f)) >> 8) & 0x00FF00FFu) |
           (((G(dd) * aW.iw + aW.w * G(f)) >> 8) & 0x0000FF00u);
  }
}

// Every form gives the old loop's bytes for every length (whole vectors and tails), for rows that are all
// opaque, mostly opaque with a few other pixels, and of any alphas, and for fill alphas from 0 to 254.
TEST(FillRows, EveryFormMatchesTheOldRowLoop) {
  std::mt19937 aRandom(11);
  const struct {
    const char* name;
    bool (*form)(uint32_t*, int, uint32_t);
  } kForms[] = {
      {"plain", [](uint32_t* d, int n, uint32_t f) { return Fayn::FillRows::Plain(d, n, f), true; }},
      {"sse2", &Fayn::FillRows::Sse2},
      {"avx2", &Fayn::FillRows::Avx2},
      {"best", [](uint32_t* d, int n, uint32_t f) { return Fayn::FillRows::Best(d, n, f), true; }}};
  for (uint32_t aFillAlpha = 0; aFillAlpha < 255;
       aFillAlpha += (aFillAlpha < 3 || aFillAlpha > 250) ? 1 : 7) {
    for (int aKind = 0; aKind < 3; ++aKind) {
      for (int aCount = 0; aCount <= 37; ++aCount) {
        const uint32_t f = (aFillAlpha << 24) | (aRandom() & 0xFFFFFFu);
        Row aDst(static_cast<size_t>(aCount));
        for (uint32_t& p : aDst) {
          p = aRandom();
          if (aKind == 0 || (aKind == 1 && aRandom() % 8 != 0)) p |= 0xFF000000u;
          if (aKind == 2 && aRandom() % 4 == 0) p &= 0x00FFFFFFu;
        }
        Row aWant = aDst;
        OldFillRow(aWant.data(), aCount, f);
        for (const auto& aForm : kForms) {
          Row aGot = aDst;
          if (!aForm.form(aGot.data(), aCount, f)) continue;  // not in this build or processor
          EXPECT_EQ(aGot, aWant) << aForm.name << " count " << aCount << " kind " << aKind << " alpha "
                                 << aFillAlpha;
        }
      }
    }
  }
}

}  // namespace
