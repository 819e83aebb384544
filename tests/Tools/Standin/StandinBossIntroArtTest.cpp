// The boss intro's stand-in pictures read as what they stand for: brown old photographs with the boss's
// name, gold words on clear, carved wooden tiki heads, a flame that flickers; and the art table gives them.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Support::Alpha;
using Support::Blue;
using Support::Green;
using Support::Red;

std::vector<uint32_t> DrawStrip(const char* theRecipe, const char* theLabel, int w, int h, int theCols = 1) {
  Standin::ArtRow aRow;
  aRow.mRecipe = theRecipe;
  aRow.mLabel = theLabel;
  aRow.mCols = theCols;
  Fayn::MemoryImage aPicture;
  Standin::DrawPicture(aPicture, w, h, aRow, 0xFF808080);
  return std::vector<uint32_t>(aPicture.GetBits(), aPicture.GetBits() + w * h);
}

TEST(StandinBossIntroArtTest, TheSepiaScenesAreBrownPhotographsOfTheirBossWithItsName) {
  constexpr int w = 480, h = 300;
  const std::vector<uint32_t> aTiger = DrawStrip("sepia-scene", "TIGER", w, h);
  for (size_t i = 0; i < aTiger.size(); i += 7) {
    const uint32_t p = aTiger[i];
    ASSERT_EQ(Alpha(p), 255) << i;
    // Sepia: never a colour but brown, from cream to near black.
    ASSERT_GE(Red(p), Green(p)) << i;
    ASSERT_GE(Green(p), Blue(p)) << i;
  }
  // The face darkens the middle against the pale sky beside it; the name lights the band below.
  EXPECT_LT(Red(aTiger[(h * 45 / 100) * w + w / 2 + 40]), Red(aTiger[(h / 5) * w + w / 10]));
  int aLetters = 0;
  for (int y = h * 74 / 100; y < h * 94 / 100; ++y)
    for (int x = 0; x < w; ++x) aLetters += Red(aTiger[y * w + x]) > 220;
  EXPECT_GT(aLetters, 300);
  EXPECT_NE(aTiger, DrawStrip("sepia-scene", "SQUID", w, h)) << "each boss its own name";
}

TEST(StandinBossIntroArtTest, TheBannerWordsAreGoldOnClearAndTheTikisWoodenHeads) {
  constexpr int w = 400, h = 120;
  const std::vector<uint32_t> aBoss = DrawStrip("boss-title", "BOSS", w, h);
  int aGold = 0;
  for (const uint32_t p : aBoss)
    if (Alpha(p) == 255) {
      EXPECT_GT(Red(p), 200);
      EXPECT_GT(Red(p), Blue(p) + 60);
      ++aGold;
    }
  EXPECT_GT(aGold, w * h / 10);
  EXPECT_EQ(Alpha(aBoss[0]), 0);
  EXPECT_NE(aBoss, DrawStrip("boss-title", "BATTLE", w, h));

  constexpr int tw = 70, th = 180;
  const std::vector<uint32_t> aTiki = DrawStrip("tiki-head", "3", tw, th);
  EXPECT_EQ(Alpha(aTiki[0]), 0) << "rounded top";
  const uint32_t aWood = aTiki[(th * 55 / 100) * tw + tw / 8 + 2];
  EXPECT_EQ(Alpha(aWood), 255);
  EXPECT_GT(Red(aWood), Blue(aWood) + 40) << "brown";
  EXPECT_NE(aTiki, DrawStrip("tiki-head", "4", tw, th)) << "the heads differ along the row";
}

TEST(StandinBossIntroArtTest, TheTorchFlameFlickersFromCelToCel) {
  constexpr int aCels = 8, cw = 40, h = 70;
  const std::vector<uint32_t> aStrip = DrawStrip("torch-flame", "", cw * aCels, h, aCels);
  const auto Cel = [&](int theCel) {
    std::vector<uint32_t> aBits;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < cw; ++x) aBits.push_back(aStrip[size_t(y * cw * aCels + theCel * cw + x)]);
    return aBits;
  };
  for (int c = 0; c < aCels; ++c) {
    SCOPED_TRACE(c);
    const std::vector<uint32_t> aCel = Cel(c);
    EXPECT_EQ(Alpha(aCel[0]), 0);
    EXPECT_EQ(Alpha(aCel[cw - 1]), 0);
    // A hot yellow core above the base, fire colours round it.
    const uint32_t aCore = aCel[(h * 75 / 100) * cw + cw / 2];
    EXPECT_EQ(Alpha(aCore), 255);
    EXPECT_GT(Green(aCore), 200);
    EXPECT_GT(Red(aCore), Blue(aCore));
    if (c > 0) {
      EXPECT_NE(aCel, Cel(c - 1));
    }
  }
}

TEST(StandinBossIntroArtTest, TheArtTableGivesTheIntrosPictures) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Support::ReadProjectArtTable(aRows, anError)) << anError;
  for (const char* anArt : {"TIGER", "DOCTOR", "SKELETON", "MOSQUITO", "SQUID"}) {
    const Standin::ArtRow aRow = Standin::FindArt(aRows, std::string("IMAGE_BOSS_") + anArt + "_INTRO_BG");
    EXPECT_EQ(aRow.mRecipe, "sepia-scene") << anArt;
    EXPECT_EQ(aRow.mLabel, anArt);
    EXPECT_EQ(aRow.mWidth, 1920) << "the wide screen, drawn from its left edge";
  }
  EXPECT_EQ(Standin::FindArt(aRows, "IMAGE_BOSS6_INTRO_BG").mRecipe, "sepia-scene");
  EXPECT_EQ(Standin::FindArt(aRows, "IMAGE_BOSS_INTRO_BOSS_TEXT").mLabel, "BOSS");
  EXPECT_EQ(Standin::FindArt(aRows, "IMAGE_BOSS_INTRO_BATTLE_TEXT").mLabel, "BATTLE");
  EXPECT_EQ(Standin::FindArt(aRows, "IMAGE_BOSS_TORCH").mCols, 8);
  // The tikis stand side by side across the wide screen, placed by their offsets.
  int aRight = 0;
  for (int i = 1; i <= 13; ++i) {
    const Standin::ArtRow aRow = Standin::FindArt(aRows, "IMAGE_BOSSES_DEATH_BG_TIKIS_" + std::to_string(i));
    SCOPED_TRACE(i);
    EXPECT_EQ(aRow.mRecipe, "tiki-head");
    ASSERT_TRUE(aRow.mHasOffset);
    EXPECT_GE(aRow.mXOffset, aRight);
    aRight = aRow.mXOffset + aRow.mWidth;
    EXPECT_EQ(aRow.mYOffset + aRow.mHeight, 1200) << "standing on the screen's bottom";
  }
  EXPECT_LE(aRight, 1920);
}

}  // namespace
