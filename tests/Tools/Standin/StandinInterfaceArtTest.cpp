// The interface's stand-in pictures read as what they stand for: labelled planks and buttons, the dialog
// button's three looks, check boxes whose checked look differs in the middle, the slider's groove and
// knob, cursors whose point is the middle, gold score digits, the gold ball turning, and the title's
// letters; the art table gives the interface's pieces these recipes at their sizes.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Support::Alpha;
using Support::Blue;
using Support::Green;
using Support::Red;
bool IsWhitish(uint32_t p) { return Alpha(p) == 255 && Red(p) > 240 && Green(p) > 230 && Blue(p) > 150; }
bool IsGold(uint32_t p) { return Alpha(p) == 255 && Red(p) > 200 && Green(p) > 140 && Blue(p) < 170; }

struct Picture {
  int mWidth = 0;
  int mHeight = 0;
  std::vector<uint32_t> mBits;
  uint32_t At(int x, int y) const { return mBits[size_t(y) * size_t(mWidth) + size_t(x)]; }
  // How many pixels of the rectangle pass theTest.
  template <typename Test>
  int Count(int x0, int y0, int x1, int y1, Test theTest) const {
    int aCount = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) aCount += theTest(At(x, y)) ? 1 : 0;
    return aCount;
  }
};

Picture Draw(const std::string& theRecipe, const std::string& theLabel, int w, int h, int theRows = 1,
             int theCols = 1, uint32_t theColour = 0xFF808080) {
  Standin::ArtRow aRow;
  aRow.mRecipe = theRecipe;
  aRow.mLabel = theLabel;
  aRow.mRows = theRows;
  aRow.mCols = theCols;
  Fayn::MemoryImage anImage;
  Standin::DrawPicture(anImage, w, h, aRow, theColour);
  return {w, h, std::vector<uint32_t>(anImage.GetBits(), anImage.GetBits() + w * h)};
}

TEST(StandinInterfaceArtTest, ButtonsAndPlanksCarryTheirLabelsInsideTheirFrames) {
  struct Case {
    const char* mRecipe;
    const char* mLabel;
    int mWidth, mHeight, mCols;
  };
  // The menu's plank at both art sizes, the statistics screen's continue plank in its three looks, the
  // challenge results' three-look button.
  const Case kCases[] = {{"button", "OPTIONS", 540, 80, 3},         {"button", "OPTIONS", 270, 40, 3},
                         {"plank", "CONTINUE", 300, 90, 1},         {"plank-lit", "CONTINUE", 150, 45, 1},
                         {"plank-pressed", "CONTINUE", 300, 90, 1}, {"plank", "REPLAY", 720, 100, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.mRecipe) + " " + std::to_string(c.mWidth));
    const Picture aLabelled = Draw(c.mRecipe, c.mLabel, c.mWidth, c.mHeight, 1, c.mCols);
    const Picture aBlank = Draw(c.mRecipe, "", c.mWidth, c.mHeight, 1, c.mCols);
    const int aCel = c.mWidth / c.mCols;
    for (int i = 0; i < c.mCols; ++i) {
      // The letters stand in the cel's middle, well inside its rounded frame; the frame's corner is clear.
      const int aLetters = aLabelled.Count(i * aCel + aCel / 8, c.mHeight / 4, (i + 1) * aCel - aCel / 8,
                                           c.mHeight * 3 / 4, IsWhitish);
      EXPECT_GT(aLetters, c.mHeight / 2) << "cel " << i;
      EXPECT_EQ(aBlank.Count(i * aCel, 0, (i + 1) * aCel, c.mHeight, IsWhitish), 0) << "cel " << i;
      EXPECT_EQ(Alpha(aLabelled.At(i * aCel, 0)), 0) << "cel " << i;
      EXPECT_EQ(Alpha(aLabelled.At(i * aCel + aCel / 2, c.mHeight / 2 - c.mHeight / 3)), 255) << "cel " << i;
    }
  }
  // Smaller labels on a button of the same size are no smaller than the fit allows: OPTIONS stands at
  // least half as tall as QUIT.
  auto Height = [](const Picture& p) {
    int aTop = p.mHeight;
    int aBottom = -1;
    for (int y = 0; y < p.mHeight; ++y)
      for (int x = 0; x < p.mWidth / 3; ++x)
        if (IsWhitish(p.At(x, y))) {
          aTop = std::min(aTop, y);
          aBottom = std::max(aBottom, y);
        }
    return aBottom - aTop;
  };
  EXPECT_GE(2 * Height(Draw("button", "OPTIONS", 270, 40, 1, 3)),
            Height(Draw("button", "QUIT", 270, 40, 1, 3)));
}

TEST(StandinInterfaceArtTest, TheDialogButtonsLooksDifferAndStretchAsNinePieces) {
  const Picture aButton = Draw("dialog-button", "", 192, 64, 1, 3);
  // At rest, lit and pressed differ in the middle of the cel, which the nine-piece stretch repeats.
  const uint32_t aRest = aButton.At(32, 40);
  const uint32_t aLit = aButton.At(96, 40);
  const uint32_t aPressed = aButton.At(160, 40);
  EXPECT_GT(Red(aLit), Red(aRest));
  EXPECT_LT(Red(aPressed), Red(aRest));
  // The corners lie inside the third of the cel that the stretch keeps whole: the edge's middle is
  // rim, the corner's outer pixel is clear.
  EXPECT_EQ(Alpha(aButton.At(0, 0)), 0);
  EXPECT_EQ(Alpha(aButton.At(0, 32)), 255);
  EXPECT_EQ(aButton.At(0, 32), aButton.At(0, 30)) << "the edge is the same all along the middle third";
  // The dialog's body: opaque inside, clear outside its rounded corner.
  const Picture aBox = Draw("dialog-box", "", 192, 192);
  EXPECT_EQ(Alpha(aBox.At(0, 0)), 0);
  EXPECT_EQ(Alpha(aBox.At(96, 96)), 255);
}

TEST(StandinInterfaceArtTest, CheckBoxesShowTheirStateInTheMiddleAndLightUnderThePointer) {
  for (const int aSize : {40, 20}) {
    SCOPED_TRACE(aSize);
    const Picture anOff = Draw("check", "", aSize, aSize);
    const Picture anOn = Draw("checked", "", aSize, aSize);
    const Picture aLitOn = Draw("checked", "LIT", aSize, aSize);
    auto IsTick = [](uint32_t p) { return Alpha(p) == 255 && Green(p) > Red(p) + 60 && Green(p) > 120; };
    const int m = aSize / 2;
    const int r = aSize / 5;
    EXPECT_EQ(anOff.Count(m - r, m - r, m + r, m + r, IsTick), 0);
    EXPECT_GT(anOn.Count(m - r, m - r, m + r, m + r, IsTick), r * r / 2);
    // The rim is gold, paler when lit; the middle is the same tick.
    EXPECT_TRUE(IsGold(anOn.At(m, aSize / 20))) << std::hex << anOn.At(m, aSize / 20);
    EXPECT_GT(Blue(aLitOn.At(m, aSize / 20)), Blue(anOn.At(m, aSize / 20)));
    EXPECT_EQ(aLitOn.At(m, m), anOn.At(m, m));
  }
}

TEST(StandinInterfaceArtTest, TheSliderHasAGrooveInThreePiecesAndAGoldKnob) {
  const Picture aTrack = Draw("slider-track", "", 192, 24);
  // Rounded ends clear at the corners; the middle piece is the same across, so it repeats seamlessly.
  EXPECT_EQ(Alpha(aTrack.At(0, 0)), 0);
  EXPECT_EQ(Alpha(aTrack.At(191, 0)), 0);
  for (int y = 0; y < 24; ++y) EXPECT_EQ(aTrack.At(64, y), aTrack.At(127, y)) << y;
  // The groove is dark inside a gold rim.
  EXPECT_LT(Red(aTrack.At(96, 8)) + Green(aTrack.At(96, 8)), 120);
  EXPECT_TRUE(IsGold(aTrack.At(96, 2))) << std::hex << aTrack.At(96, 2);

  const Picture aThumb = Draw("slider-thumb", "", 40, 48);
  EXPECT_EQ(Alpha(aThumb.At(0, 24)), 0) << "a knob narrower than its picture";
  EXPECT_TRUE(IsGold(aThumb.At(16, 14))) << std::hex << aThumb.At(16, 14);
  EXPECT_GT(aThumb.Count(0, 0, 40, 48, IsGold), 40 * 48 / 4);
}

TEST(StandinInterfaceArtTest, CursorsPointAtTheirMiddle) {
  // The arrow's tip and the hand's fingertip are at the middle (the pointer's place), the arrow lying
  // below and right of it; the beam and the aiming ring are about the middle.
  const Picture anArrow = Draw("cursor-arrow", "", 48, 48);
  EXPECT_NE(Alpha(anArrow.At(24, 25)), 0);
  EXPECT_EQ(anArrow.Count(0, 0, 22, 48, [](uint32_t p) { return Alpha(p) != 0; }), 0);
  EXPECT_EQ(anArrow.Count(0, 0, 48, 22, [](uint32_t p) { return Alpha(p) != 0; }), 0);
  EXPECT_GT(anArrow.Count(24, 24, 48, 48, [](uint32_t p) { return p == 0xFFFFFFFFu; }), 40);
  const Picture aHand = Draw("cursor-hand", "", 48, 48);
  EXPECT_NE(Alpha(aHand.At(24, 25)), 0);
  EXPECT_EQ(aHand.Count(0, 0, 48, 22, [](uint32_t p) { return Alpha(p) != 0; }), 0);
  const Picture aBeam = Draw("cursor-text", "", 48, 48);
  EXPECT_EQ(Alpha(aBeam.At(24, 24)), 255);
  EXPECT_EQ(Alpha(aBeam.At(10, 24)), 0);
  // The ball cursor takes its ball's colour: the art's colour for a named ball.
  const Picture aRed = Draw("cursor-aim", "", 48, 48, 1, 1, 0xFFE02020);
  EXPECT_EQ(aRed.At(24, 24), 0xFFE02020u);
  EXPECT_EQ(Alpha(aRed.At(1, 1)), 0);
  Standin::ArtRow anAim;
  anAim.mRecipe = "cursor-aim";
  EXPECT_EQ(Standin::PictureColour(anAim, "IMAGE_CURSOR_RED", 1), 0xFFE02020u);
}

TEST(StandinInterfaceArtTest, TheTipArrowPointsRightAlongItsMiddle) {
  // The tips turn the arrow from pointing right: a shaft on the left, a head that narrows to a point at
  // the right edge, nothing in the corners.
  const Picture anArrow = Draw("tip-arrow", "", 120, 60);
  auto aWidthAt = [&anArrow](int x) {
    return anArrow.Count(x, 0, x + 1, 60, [](uint32_t p) { return Alpha(p) != 0; });
  };
  EXPECT_GT(aWidthAt(10), 10);
  EXPECT_LT(aWidthAt(10), 30) << "the shaft is narrower than the head";
  EXPECT_GT(aWidthAt(70), 45) << "the head's base";
  EXPECT_LT(aWidthAt(115), 10) << "the point";
  EXPECT_GT(aWidthAt(115), 0);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{118, 1}, std::pair{1, 58}, std::pair{118, 58}})
    EXPECT_EQ(Alpha(anArrow.At(x, y)), 0) << x << "," << y;
  EXPECT_TRUE(IsGold(anArrow.At(60, 32)));
}

TEST(StandinInterfaceArtTest, TheHeadsUpBarShowsTheScoreInGoldAndTheGoldBallTurns) {
  // The roller's strip: blank, then 1 to 9, then 0; the 8 covers more than the 1, and each is gold.
  const Picture aStrip = Draw("digits", "", 32, 44 * 11, 11, 1);
  auto Covered = [&](int theCel) {
    return aStrip.Count(0, theCel * 44, 32, theCel * 44 + 44, [](uint32_t p) { return p != 0; });
  };
  EXPECT_EQ(Covered(0), 0) << "cel 0 is blank";
  EXPECT_GT(2 * Covered(8), 3 * Covered(1));
  for (int aCel = 1; aCel < 11; ++aCel)
    EXPECT_GT(aStrip.Count(0, aCel * 44, 32, aCel * 44 + 44, IsGold), 40) << "cel " << aCel;
  EXPECT_EQ(Alpha(aStrip.At(0, 8 * 44 + 1)), 0) << "the roller's window shows round the digit";

  // The bar over the roller leaves a window where the roller's frame lies (256 x 60 at 182, 16), and is
  // wood elsewhere; at half size the same.
  for (const int aScale : {1, 2}) {
    const Picture aBar = Draw("menu-bar", "", 1920 / aScale, 80 / aScale);
    EXPECT_EQ(Alpha(aBar.At(310 / aScale, 46 / aScale)), 0) << aScale;
    EXPECT_GT(Alpha(aBar.At(1000 / aScale, 30 / aScale)), 200) << aScale;
    EXPECT_GT(Alpha(aBar.At(150 / aScale, 46 / aScale)), 200) << aScale;
  }

  const Picture aBall = Draw("gold-ball", "", 576, 64, 1, 9);
  EXPECT_TRUE(IsGold(aBall.At(20, 40))) << std::hex << aBall.At(20, 40);
  int aDiffering = 0;
  for (int i = 0; i + 1 < 9; ++i) {
    std::vector<uint32_t> aCel;
    std::vector<uint32_t> aNext;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        aCel.push_back(aBall.At(i * 64 + x, y));
        aNext.push_back(aBall.At(i * 64 + 64 + x, y));
      }
    aDiffering += aCel != aNext;
  }
  EXPECT_EQ(aDiffering, 8) << "every cel turns the glint on";
}

TEST(StandinInterfaceArtTest, TheTitleCarriesTheGamesNameOverAChainOfBalls) {
  // The name's letters are gold; the label draws them (a title without one has none).
  for (const auto& [w, h] : {std::pair{600, 300}, std::pair{460, 600}}) {
    SCOPED_TRACE(w);
    const Picture aTitle = Draw("title", "PELLACORD", w, h);
    const Picture aPlain = Draw("title", "", w, h);
    auto IsLetter = [](uint32_t p) {
      return Alpha(p) == 255 && Red(p) > 220 && Green(p) > 160 && Blue(p) < 160;
    };
    const int aLetters = aTitle.Count(0, 0, w, h, IsLetter);
    EXPECT_GT(aLetters, w * h / 100);
    EXPECT_LT(aPlain.Count(0, 0, w, h, IsLetter), aLetters / 10);
    // The chain of six balls below the name shows the red ball.
    EXPECT_GT(aTitle.Count(0, h / 2, w, h,
                           [](uint32_t p) { return Red(p) > 180 && Green(p) < 80 && Blue(p) < 80; }),
              10);
  }
}

TEST(StandinInterfaceArtTest, TheArtTableGivesTheInterfaceItsRecipes) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Support::ReadProjectArtTable(aRows, anError)) << anError;
  struct Case {
    const char* mId;
    const char* mRecipe;
    int mWidth, mHeight, mRows, mCols;
    const char* mLabel;
  };
  const Case kCases[] = {
      {"IMAGE_GUI_DIALOG_BUTTON", "dialog-button", 192, 64, 1, 3, ""},
      {"IMAGE_GUI_DIALOG_BOX", "dialog-box", 192, 192, 1, 1, ""},
      {"IMAGE_GUI_CHECK_BUTTON_OFF", "check", 40, 40, 1, 1, ""},
      {"IMAGE_GUI_CHECK_BUTTON_ON_ROLLOVER", "checked", 40, 40, 1, 1, "LIT"},
      {"IMAGE_GUI_SLIDER_TRACK", "slider-track", 192, 24, 1, 1, ""},
      {"IMAGE_GUI_SLIDER_THUMB", "slider-thumb", 40, 48, 1, 1, ""},
      {"IMAGE_CURSOR_POINTER", "cursor-arrow", 48, 48, 1, 1, ""},
      {"IMAGE_CURSOR_GREEN", "cursor-aim", 48, 48, 1, 1, ""},
      {"IMAGE_GUI_NUMBERS", "digits", 32, 484, 11, 1, ""},
      {"IMAGE_GUI_GOLD_BALL", "gold-ball", 576, 64, 1, 9, ""},
      {"IMAGE_GUI_FRED_B", "bar-post", 64, 64, 1, 1, ""},
      {"IMAGE_GUI_MENU_BAR", "menu-bar", 1920, 80, 1, 1, ""},
      {"IMAGE_UI_ADVENTURE_STATS_BACKGROUND", "stats-board", 1920, 1200, 1, 1, ""},
      {"IMAGE_UI_ADVENTURE_STATS_CONTINUE_OVER", "plank-lit", 300, 90, 1, 1, "CONTINUE"},
      {"IMAGE_UI_CHALLENGE_STATS_SCREEN_MENU_BUTTON", "plank", 720, 100, 1, 3, "MAIN MENU"},
      {"IMAGE_LS_LOGO3", "title", 920, 1200, 1, 1, "PELLACORD"},
      {"IMAGE_GUI_ARROW", "tip-arrow", 120, 60, 1, 1, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mId);
    const Standin::ArtRow aRow = Standin::FindArt(aRows, c.mId);
    EXPECT_EQ(aRow.mRecipe, c.mRecipe);
    EXPECT_EQ(aRow.mWidth, c.mWidth);
    EXPECT_EQ(aRow.mHeight, c.mHeight);
    EXPECT_EQ(aRow.mRows, c.mRows);
    EXPECT_EQ(aRow.mCols, c.mCols);
    EXPECT_EQ(aRow.mLabel, c.mLabel);
  }
}

}  // namespace
