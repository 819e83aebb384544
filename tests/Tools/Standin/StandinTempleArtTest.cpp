// The statistics temple's stand-in art reads as what it stands for: the art table gives each button its
// looks and a mask of one of its cels, the back button lies over the hall's exit, the hall shows a dark
// tablet for the statistics and the exit's name, and the page buttons carry their labels.
#include "StandinSet.h"
#include "Support/StandinPixels.h"
#include "StandinTempleArt.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<Standin::ArtRow> ProjectArtTable() {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  EXPECT_TRUE(Support::ReadProjectArtTable(aRows, anError)) << anError;
  return aRows;
}

// Pixels of the cel of a picture drawn at the small art set whose colour passes theTest.
int CountInCel(const Standin::ArtRow& theRow, int theCel, bool (*theTest)(uint32_t)) {
  const int aWidth = theRow.mWidth / 2;
  const int aHeight = theRow.mHeight / 2;
  Fayn::MemoryImage aPicture;
  Standin::DrawPicture(aPicture, aWidth, aHeight, theRow, 0xFF808080);
  const int aCelWidth = aWidth / theRow.mCols;
  int aCount = 0;
  for (int y = 0; y < aHeight; ++y)
    for (int x = theCel * aCelWidth; x < (theCel + 1) * aCelWidth; ++x)
      aCount += theTest(aPicture.GetBits()[y * aWidth + x]);
  return aCount;
}

TEST(StandinTempleArtTest, ButtonsHaveTheirLooksAndMasksOfOneCelAndTheBackButtonLiesOverTheExit) {
  const std::vector<Standin::ArtRow> aTable = ProjectArtTable();
  struct Case {
    const char* mButton;
    const char* mMask;
    const char* mLabel;
  };
  const Case kCases[] = {
      {"IMAGE_UI_TIKITEMPLE_ADVENTURE_BTN", "IMAGE_UI_TIKITEMPLE_ADVENTURE_MASK", "ADVENTURE"},
      {"IMAGE_UI_TIKITEMPLE_HEROICFROG_BTN", "IMAGE_UI_TIKITEMPLE_HARD_MASK", "HEROIC FROG"},
      {"IMAGE_UI_TIKITEMPLE_CHALLENGE_BTN", "IMAGE_UI_TIKITEMPLE_CHALLENGE_MASK", "CHALLENGE"},
      {"IMAGE_UI_TIKITEMPLE_IRONFROG_BTN", "IMAGE_UI_TIKITEMPLE_IRONFROG_MASK", "IRON FROG"},
      {"IMAGE_UI_TIKITEMPLE_MORESTATS_BTN", "IMAGE_UI_TIKITEMPLE_STATS_MASK", "MORE STATS"},
      {"IMAGE_UI_TIKITEMPLE_BACK", "IMAGE_UI_TIKITEMPLE_BACK_MASK", "BACK"},
  };
  int aRight = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mButton);
    const Standin::ArtRow aButton = Standin::FindArt(aTable, c.mButton);
    const Standin::ArtRow aMask = Standin::FindArt(aTable, c.mMask);
    const bool isBack = std::string(c.mButton) == "IMAGE_UI_TIKITEMPLE_BACK";
    EXPECT_EQ(aButton.mRecipe, isBack ? "temple-exit" : "temple-button");
    EXPECT_EQ(aButton.mLabel, c.mLabel);
    // Rest, lit and pressed; the back button only lit and pressed.
    EXPECT_EQ(aButton.mCols, isBack ? 2 : 3);
    EXPECT_EQ(aButton.mRows, 1);
    EXPECT_EQ(aMask.mRecipe, "mask");
    EXPECT_EQ(aMask.mWidth, aButton.mWidth / aButton.mCols);
    EXPECT_EQ(aMask.mHeight, aButton.mHeight);
    ASSERT_TRUE(aButton.mHasOffset);
    if (isBack) {
      EXPECT_EQ(aButton.mXOffset, Standin::kTempleExitX);
      EXPECT_EQ(aButton.mYOffset, Standin::kTempleExitY);
      EXPECT_EQ(aMask.mWidth, Standin::kTempleExitWidth);
      EXPECT_EQ(aMask.mHeight, Standin::kTempleExitHeight);
    } else {
      // Side by side on the lintel, inside the 800-wide screen (160 to 1760 in the hall).
      EXPECT_GE(aButton.mXOffset, std::max(160, aRight));
      aRight = aButton.mXOffset + aMask.mWidth;
      EXPECT_LE(aRight, 1760);
    }
  }
  EXPECT_EQ(Standin::FindArt(aTable, "IMAGE_UI_TIKITEMPLE_BKGRND").mRecipe, "temple-hall");
}

TEST(StandinTempleArtTest, PageButtonsCarryTheirLabelsAndLightUp) {
  const std::vector<Standin::ArtRow> aTable = ProjectArtTable();
  auto IsDarkLetter = [](uint32_t p) { return p == 0xFF2A1C10u; };
  auto IsBrightLetter = [](uint32_t p) { return p == 0xFFFFF8A0u; };
  for (const char* anId : {"IMAGE_UI_TIKITEMPLE_ADVENTURE_BTN", "IMAGE_UI_TIKITEMPLE_HEROICFROG_BTN",
                           "IMAGE_UI_TIKITEMPLE_MORESTATS_BTN"}) {
    SCOPED_TRACE(anId);
    Standin::ArtRow aRow = Standin::FindArt(aTable, anId);
    EXPECT_GT(CountInCel(aRow, 0, IsDarkLetter), 100) << "carved letters at rest";
    EXPECT_GT(CountInCel(aRow, 1, IsBrightLetter), 100) << "bright letters when lit";
    aRow.mLabel.clear();
    EXPECT_EQ(CountInCel(aRow, 0, IsDarkLetter), 0);
  }
  // Lit and pressed, the exit glows with its name.
  const Standin::ArtRow anExit = Standin::FindArt(aTable, "IMAGE_UI_TIKITEMPLE_BACK");
  EXPECT_GT(CountInCel(anExit, 0, [](uint32_t p) { return p == 0xFFFFFFE0u; }), 100);
  EXPECT_GT(CountInCel(anExit, 1, [](uint32_t p) { return p == 0xFFFFE070u; }), 100);
}

TEST(StandinTempleArtTest, TheHallHasADarkTabletForTheTextsAndTheExitsName) {
  const Standin::ArtRow aHall = Standin::FindArt(ProjectArtTable(), "IMAGE_UI_TIKITEMPLE_BKGRND");
  ASSERT_EQ(aHall.mWidth, 1920);
  ASSERT_EQ(aHall.mHeight, 1200);
  Fayn::MemoryImage aPicture;
  Standin::DrawPicture(aPicture, 960, 600, aHall, 0xFF808080);
  const uint32_t* aBits = aPicture.GetBits();
  // A point of the 800 x 600 screen: the hall is drawn 80 pixels to its left.
  auto At = [&](int x, int y) { return aBits[y * 960 + x + 80]; };
  auto Brightness = [](uint32_t p) { return int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF); };
  // Where the statistics are written the tablet is dark, under a gold rim.
  for (const auto& [x, y] : {std::pair{250, 210}, std::pair{400, 300}, std::pair{600, 420}})
    EXPECT_LT(Brightness(At(x, y)), 200) << x << ", " << y;
  EXPECT_EQ(At(400, 138), 0xFFC89A40u);
  // Opaque everywhere, the wall lighter than the tablet.
  for (int i = 0; i < 960 * 600; ++i) ASSERT_EQ(aBits[i] >> 24, 0xFFu) << i;
  EXPECT_GT(Brightness(At(10, 470)), 200);
  // The exit at (320, 505), 160 x 70, carries its name in pale letters over the dark doorway.
  int aLetters = 0;
  for (int y = 505; y < 575; ++y)
    for (int x = 320; x < 480; ++x) aLetters += At(x, y) == 0xFFD8CCB0u;
  EXPECT_GT(aLetters, 100);
}

}  // namespace
