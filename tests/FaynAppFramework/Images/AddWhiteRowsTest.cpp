#include "FaynAppFramework/Images/AddWhiteRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Row = std::vector<uint32_t>;
using Form = bool (*)(const uint32_t*, uint32_t*, int, bool);

// The vector forms must give the plain form's bytes for every length (whole vectors and tails) and every
// pixel, saturating channels included; only the form this processor picks runs in the blit tests.
TEST(AddWhiteRows, VectorFormsMatchThePlainForm) {
  std::mt19937 aRandom(7);
  const struct {
    const char* name;
    Form form;
  } kForms[] = {{"sse2", &Fayn::AddWhiteRows::Sse2}, {"avx2", &Fayn::AddWhiteRows::Avx2}};
  for (const auto& aForm : kForms) {
    for (bool aScale : {false, true}) {
      for (int aCount = 0; aCount <= 37; ++aCount) {
        Row aSrc(static_cast<size_t>(aCount)), aDst(static_cast<size_t>(aCount));
        for (int i = 0; i < aCount; ++i) {
          // Every other pixel from the extremes, so full and empty channels and alphas meet.
          aSrc[size_t(i)] =
              i % 2 ? aRandom() : (aRandom() % 2 ? 0xFFFFFFFFu : 0x00000000u) ^ (aRandom() & 0x01FF01FFu);
          aDst[size_t(i)] = aRandom();
        }
        Row aWant = aDst, aGot = aDst;
        Fayn::AddWhiteRows::Plain(aSrc.data(), aWant.data(), aCount, aScale);
        if (!aForm.form(aSrc.data(), aGot.data(), aCount, aScale)) break;  // not in this build or processor
        EXPECT_EQ(aGot, aWant) << aForm.name << " count " << aCount << " scaled " << aScale;
      }
    }
  }
}

// Sources with clear alpha bytes (the premultiplied copies) take the form that does not mask the
// destination's alpha: the same bytes as the plain unscaled add.
TEST(AddWhiteRows, ClearAlphaSourcesAddAsThePlainForm) {
  std::mt19937 aRandom(11);
  for (int aCount = 0; aCount <= 37; ++aCount) {
    Row aSrc(static_cast<size_t>(aCount)), aDst(static_cast<size_t>(aCount));
    for (int i = 0; i < aCount; ++i) {
      aSrc[size_t(i)] = (i % 3 ? aRandom() : 0x00FFFFFFu) & 0x00FFFFFFu;
      aDst[size_t(i)] = i % 4 ? aRandom() : 0xFFFFFFFFu;
    }
    Row aWant = aDst, aGot = aDst;
    Fayn::AddWhiteRows::Plain(aSrc.data(), aWant.data(), aCount, false);
    Fayn::AddWhiteRows::BestClearAlpha(aSrc.data(), aGot.data(), aCount);
    EXPECT_EQ(aGot, aWant) << "count " << aCount;
  }
}

TEST(AddWhiteRows, ScaledAddAndSaturation) {
  // 0x80 alpha halves the source; white saturates; the destination's alpha stays.
  const Row aSrc = {0x80FF4020u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x80000000u};
  const Row aDst = {0x11000000u, 0x22808080u, 0x33102030u, 0x44FFFFFFu};
  Row aScaled = aDst, anUnscaled = aDst;
  Fayn::AddWhiteRows::Best(aSrc.data(), aScaled.data(), 4, true);
  Fayn::AddWhiteRows::Best(aSrc.data(), anUnscaled.data(), 4, false);
  EXPECT_EQ(aScaled, (Row{0x117F2010u, 0x22FFFFFFu, 0x33102030u, 0x44FFFFFFu}));
  EXPECT_EQ(anUnscaled, (Row{0x11FF4020u, 0x22FFFFFFu, 0x33FFFFFFu, 0x44FFFFFFu}));
}

}  // namespace
