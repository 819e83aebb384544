// The level transition's stand-in pictures read as what they stand for: green stalks with darker nodes
// across them, a soft shadow, a grey puff that fades towards its rim; and the art table gives them.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Support::Alpha;
using Support::Blue;
using Support::DrawRecipe;
using Support::Green;
using Support::Red;

TEST(StandinTransitionArtTest, StalksAreGreenAndSegmentedByNodes) {
  constexpr int w = 100, h = 700;
  for (const char* aLabel : {"A", "B", "C", "D"}) {
    SCOPED_TRACE(aLabel);
    const std::vector<uint32_t> aBits = DrawRecipe("bamboo", aLabel, w, h);
    // Down the stalk's middle: green segments, broken by a few darker, less green node rings.
    int aNodes = 0;
    bool wasNode = false;
    for (int y = 0; y < h; ++y) {
      const uint32_t p = aBits[y * w + w / 2];
      ASSERT_EQ(Alpha(p), 255) << y;
      const bool isNode = Green(p) - Red(p) < 40;
      if (!isNode) {
        EXPECT_GT(Green(p), Red(p) + 40) << y;
      }
      aNodes += isNode && !wasNode;
      wasNode = isNode;
    }
    EXPECT_GE(aNodes, 4);
    EXPECT_LE(aNodes, 7);
    // Round: darker at the sides than near the highlight.
    EXPECT_LT(Green(aBits[40 * w + w - 4]), Green(aBits[40 * w + w / 3]));
  }
  // The labels shift the nodes, so neighbouring stalks differ.
  EXPECT_NE(DrawRecipe("bamboo", "A", w, h), DrawRecipe("bamboo", "C", w, h));
}

TEST(StandinTransitionArtTest, ThePuffIsGreyAndFadesToItsRimAndTheShadowIsSoft) {
  const std::vector<uint32_t> aPuff = DrawRecipe("puff", "", 64, 64);
  const uint32_t aCentre = aPuff[32 * 64 + 32];
  EXPECT_GT(Alpha(aCentre), 200);
  EXPECT_LT(std::abs(Red(aCentre) - Green(aCentre)) + std::abs(Blue(aCentre) - Green(aCentre)), 8);
  EXPECT_GT(Green(aCentre), 150);
  EXPECT_LT(Alpha(aPuff[32 * 64 + 58]), Alpha(aCentre) / 4);
  EXPECT_EQ(Alpha(aPuff[0]), 0);

  const std::vector<uint32_t> aShadow = DrawRecipe("bamboo-shadow", "", 232, 840);
  const uint32_t aMiddle = aShadow[420 * 232 + 116];
  EXPECT_EQ(aMiddle & 0xFFFFFF, 0u);
  EXPECT_GT(Alpha(aMiddle), 60);
  EXPECT_LT(Alpha(aMiddle), 160);
  EXPECT_EQ(Alpha(aShadow[0]), 0);
}

TEST(StandinTransitionArtTest, TheArtTableGivesTheStalksTheShadowAndThePuff) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Support::ReadProjectArtTable(aRows, anError)) << anError;
  struct Case {
    const char* mId;
    const char* mRecipe;
  };
  for (const Case& c : {Case{"IMAGE_BAMBOO_A", "bamboo"}, Case{"IMAGE_BAMBOO_D", "bamboo"},
                        Case{"IMAGE_BAMBOO_SHADOW", "bamboo-shadow"}, Case{"IMAGE_PARTICLE_FUZZ", "puff"}}) {
    SCOPED_TRACE(c.mId);
    const Standin::ArtRow aRow = Standin::FindArt(aRows, c.mId);
    EXPECT_EQ(aRow.mRecipe, c.mRecipe);
  }
  // Tall enough that the two halves cover the screen wherever the seam falls (rests 200 to 500 up).
  EXPECT_GE(Standin::FindArt(aRows, "IMAGE_BAMBOO_B").mHeight, 2 * (600 + 500) / 2);
}

}  // namespace
