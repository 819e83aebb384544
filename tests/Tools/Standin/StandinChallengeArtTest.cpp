// The challenge selector's stand-in art, drawn from the real art table as the data set draws it: each cup
// is a gold trophy with its own zone colour, the crowns tell won from aced, the padlock breaks open.
#include "StandinChallengeArt.h"
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

class StandinChallengeArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string anError;
    ASSERT_TRUE(Support::ReadProjectArtTable(mRows, anError)) << anError;
  }
  // The pixels of cel theCel of the id's picture at the small art set, as the data set draws it.
  std::vector<uint32_t> Cel(const std::string& theId, int theCel = 0) {
    const Standin::ArtRow anArt = Standin::FindArt(mRows, theId);
    EXPECT_TRUE(Standin::IsChallengeRecipe(anArt.mRecipe)) << theId << " drawn by " << anArt.mRecipe;
    Fayn::MemoryImage anImage;
    Standin::DrawPicture(anImage, anArt.mWidth / 2, anArt.mHeight / 2, anArt, 0xFF808080u);
    const int w = anImage.mWidth / anArt.mCols;
    std::vector<uint32_t> aPixels;
    for (int y = 0; y < anImage.mHeight; ++y)
      for (int x = theCel * w; x < (theCel + 1) * w; ++x)
        aPixels.push_back(anImage.GetBits()[y * anImage.mWidth + x]);
    return aPixels;
  }
  static int Count(const std::vector<uint32_t>& thePixels, uint32_t theColour) {
    int n = 0;
    for (uint32_t p : thePixels) n += p == theColour;
    return n;
  }
  static int Opaque(const std::vector<uint32_t>& thePixels) {
    int n = 0;
    for (uint32_t p : thePixels) n += p >> 24 == 0xFF;
    return n;
  }
  static bool IsGoldish(uint32_t p) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return p >> 24 == 0xFF && r > b + 80 && g > b + 40;
  }

  std::vector<Standin::ArtRow> mRows;
};

TEST_F(StandinChallengeArtTest, EachCupIsAGoldTrophyInItsZonesColour) {
  std::set<uint32_t> aBadges;
  for (const char* aSeries : {"IMAGE_UI_MAIN_MENU_CS_TROPHY_ZONE", "IMAGE_UI_MAIN_MENU_CUPICON_ZONE"}) {
    for (int aZone = 1; aZone <= 7; ++aZone) {
      const std::string anId = aSeries + std::to_string(aZone);
      SCOPED_TRACE(anId);
      const std::vector<uint32_t> aPixels = Cel(anId);
      int aGold = 0;
      for (uint32_t p : aPixels) aGold += IsGoldish(p);
      EXPECT_GT(aGold * 4, Opaque(aPixels)) << "a trophy is mostly gold";
      // The badge in the bowl's middle, a fifth of the way down: the zone's own colour.
      const Standin::ArtRow anArt = Standin::FindArt(mRows, anId);
      const int w = anArt.mWidth / 2;
      const size_t aRow = size_t(anArt.mHeight / 2 * 3 / 10 * w);
      const uint32_t aBadge = aPixels[aRow + size_t(w / 2)];
      EXPECT_TRUE(IsGoldish(aPixels[aRow + size_t(w * 3 / 10)])) << "the bowl beside the badge";
      EXPECT_NE(aBadge, aPixels[aRow + size_t(w * 3 / 10)]);
      EXPECT_EQ(aBadge >> 24, 0xFFu);
      if (std::string(aSeries).find("TROPHY") != std::string::npos) aBadges.insert(aBadge);
    }
  }
  EXPECT_EQ(aBadges.size(), 7u) << "every zone has a colour of its own";
}

TEST_F(StandinChallengeArtTest, CrownsTellWonFromAcedAndTheLockBreaksOpen) {
  const std::vector<uint32_t> aCrown = Cel("IMAGE_UI_CS_CROWN_ICON");
  const std::vector<uint32_t> anAce = Cel("IMAGE_UI_CS_ACECROWN_ICON");
  EXPECT_GT(Count(aCrown, 0xFFD02020u), 0) << "red gems";
  EXPECT_EQ(Count(aCrown, 0xFF3060F0u), 0);
  EXPECT_GT(Count(anAce, 0xFF3060F0u), 0) << "blue gems";
  EXPECT_GT(Count(anAce, 0xFFFFFFFFu), 0) << "the ace's white star";

  // The shut lock has its keyhole and shackle; the last cel is split down the middle, the shackle gone.
  const Standin::ArtRow aLock = Standin::FindArt(mRows, "IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION");
  const int w = aLock.mWidth / 2 / aLock.mCols;
  const int h = aLock.mHeight / 2;
  const std::vector<uint32_t> aShut = Cel("IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION", 0);
  const std::vector<uint32_t> aBroken = Cel("IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION", aLock.mCols - 1);
  EXPECT_GT(Count(aShut, 0xFF101010u), 0) << "keyhole";
  EXPECT_GT(Count(aShut, 0xFFB0B4BCu), 0) << "shackle";
  const size_t aMiddle = size_t(h * 8 / 10 * w + w / 2);
  EXPECT_NE(aShut[aMiddle], 0u);
  EXPECT_EQ(aBroken[aMiddle], 0u) << "the body is split";
  EXPECT_LT(Count(aBroken, 0xFFB0B4BCu), Count(aShut, 0xFFB0B4BCu));
}

}  // namespace
