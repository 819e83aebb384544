// The end credits' stand-in pictures read as what they stand for: a bamboo frame clear inside whose middle
// thirds repeat without a seam, photo paper round a dark place that leaves room for the mirrored frame's
// shift, and photos of a green frog under a chain of coloured balls, each in its own place.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using Support::Alpha;
using Support::Blue;
using Support::DrawRecipe;
using Support::Green;
using Support::Red;

TEST(StandinCreditsArtTest, TheFrameIsBambooRoundAClearMiddle) {
  for (const int aSide : {240, 120}) {
    SCOPED_TRACE(aSide);
    const std::vector<uint32_t> aBits = DrawRecipe("credits-frame", "", aSide, aSide);
    auto At = [&](int x, int y) { return aBits[size_t(y) * size_t(aSide) + size_t(x)]; };
    EXPECT_EQ(At(aSide / 2, aSide / 2), 0u);
    EXPECT_EQ(At(aSide / 4, aSide / 4), 0u);
    // A yellow pole along each edge, between its nodes.
    for (const uint32_t p :
         {At(aSide / 20, aSide / 2 + aSide / 12), At(aSide / 2 + aSide / 12, aSide - 1 - aSide / 20)}) {
      EXPECT_EQ(Alpha(p), 255);
      EXPECT_GT(Red(p), Blue(p) + 80);
      EXPECT_GT(Green(p), Blue(p) + 80);
    }
    // The box repeats the middle third: its first and last columns must meet without a seam.
    const int aThird = aSide / 3;
    for (int y = 0; y < aSide; ++y) EXPECT_EQ(At(aThird, y), At(2 * aThird, y)) << y;
  }
}

TEST(StandinCreditsArtTest, ThePhotoPaperHoldsADarkPlaceFurtherFromItsLeftEdge) {
  constexpr int w = 508, h = 440;
  const std::vector<uint32_t> aBits = DrawRecipe("polaroid", "", w, h);
  auto IsDark = [&](int x, int y) { return Red(aBits[size_t(y) * w + size_t(x)]) < 0x40; };
  EXPECT_TRUE(IsDark(60, 36));
  EXPECT_TRUE(IsDark(459, 335));
  EXPECT_FALSE(IsDark(59, 100));
  EXPECT_FALSE(IsDark(460, 100));
  EXPECT_FALSE(IsDark(100, 35));
  EXPECT_FALSE(IsDark(200, 400));
  EXPECT_GT(Red(aBits[400 * w + 200]), 0xE0);
}

TEST(StandinCreditsArtTest, PhotosShowAFrogUnderAChainInTheirOwnPlaces) {
  constexpr int w = 400, h = 300;
  std::set<std::vector<uint32_t>> aPlaces;
  for (const char* aLabel : {"1", "2", "3", "4", "5"}) {
    SCOPED_TRACE(aLabel);
    const std::vector<uint32_t> aBits = DrawRecipe("credits-photo", aLabel, w, h);
    auto At = [&](int x, int y) { return aBits[size_t(y) * w + size_t(x)]; };
    const uint32_t aFrog = At(w / 2, h * 72 / 100);
    EXPECT_GT(Green(aFrog), Red(aFrog) + 60);
    EXPECT_GT(Green(aFrog), Blue(aFrog) + 60);
    // The chain: several ball colours along the row of its first ball.
    std::set<uint32_t> aBalls;
    for (int x = 0; x < w; ++x) aBalls.insert(At(x, h * 40 / 100 - h / 20));
    EXPECT_GE(aBalls.size(), 4u);
    aPlaces.insert(aBits);
  }
  EXPECT_EQ(aPlaces.size(), 5u);
}

}  // namespace
