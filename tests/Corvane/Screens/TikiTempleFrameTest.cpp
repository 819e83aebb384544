// The temple on the stand-in data set, as a player meets it: from the main menu its button opens the
// temple; each page button, clicked where the stand-in art shows it, brings its page, drawn on Mesa's
// software rasteriser at the 600 art set with the texts standing on the hall's tablet; the back button
// closes it and the menu is there again. Each page's picture is written as a PNG for review. Without a
// GL context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/StandinFrame.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Screens/MainMenu.h"
#include "Corvane/Screens/TikiTemple.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fayn::TikiTemple;

class TikiTempleFrameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    for (const char* aGroup : {"CommonGame", "MenuRelated", "Init"}) ASSERT_TRUE(mFrame.Load(aGroup));
    // Fonts of no group: the stand-in set loads them with its common group, and their globals are filled
    // here as the program's start-up fills them.
    ASSERT_TRUE(mFrame.UseFonts({Fayn::FONT_MM_44_ID, Fayn::FONT_MM_32_ID, Fayn::FONT_MM_26_ID,
                                 Fayn::FONT_CCBATTLECRY26_ID, Fayn::FONT_TEXT36_2_ID}));
    ASSERT_NE(Fayn::FONT_TEXT24, nullptr);
  }
  void TearDown() override {
    mGame->HideTikiTemple();
    delete mGame->mMainMenu;
    mGame->mMainMenu = nullptr;
    mGame->ProcessSafeDeleteList();
    mFrame.Stop();
    PlayfieldTest::TearDown();
  }
  static std::pair<int, int> CentreOf(const Fayn::Widget& theWidget) {
    return {theWidget.mX + theWidget.mWidth / 2, theWidget.mY + theWidget.mHeight / 2};
  }
  // The screen as the program draws a frame.
  const uint32_t* DrawFrame() {
    mGame->mWidgetManager->MarkAllDirty();
    EXPECT_TRUE(mFrame.DrawScreen(mFrame.Target()));
    return mFrame.Target().GetBits();
  }

  Support::StandinFrame mFrame;
};

TEST_F(TikiTempleFrameTest, FromTheMenuTheTempleShowsItsFivePagesAndReturns) {
  UsePlayers({L"Ada"});
  mGame->mProfile->mAdvTempleStats.mStats[0] = 14;
  mGame->mProfile->mIronFrogTempleStats.mStats[0] = 3;
  mGame->mProfile->mBallsFired = 4321;
  Fayn::MainMenu& aMenu = ShowMainMenu(false);
  UpdateScreens(10);
  Fayn::ButtonWidget* aTempleButton = aMenu.GetButton(Fayn::MainMenu::TEMPLE_BUTTON);
  ASSERT_NE(aTempleButton, nullptr);
  const auto [aMenuX, aMenuY] = CentreOf(*aTempleButton);
  ClickWidgetsAt(aMenuX, aMenuY);
  ASSERT_NE(mGame->mTikiTemple, nullptr) << "the menu's temple button at " << aMenuX << ", " << aMenuY;
  TikiTemple& aTemple = *mGame->mTikiTemple;
  // The opening's end is seen on its 51st update; the buttons wake on the next.
  UpdateScreens(52);

  struct Page {
    int mButton;
    const wchar_t* mHeader;
    const char* mFile;
  };
  const Page kPages[] = {{TikiTemple::HEROIC_PAGE, L"HEROIC FROG", "temple-heroic.png"},
                         {TikiTemple::CHALLENGE_PAGE, L"CHALLENGE", "temple-challenge.png"},
                         {TikiTemple::IRON_FROG_PAGE, L"IRON FROG", "temple-iron-frog.png"},
                         {TikiTemple::MORE_STATS_PAGE, L"MORE STATS", "temple-more-stats.png"},
                         {TikiTemple::ADVENTURE_PAGE, L"ADVENTURE", "temple-adventure.png"}};
  for (const Page& aPage : kPages) {
    SCOPED_TRACE(aPage.mFile);
    const auto [x, y] = CentreOf(*aTemple.mButtons[aPage.mButton]);
    ClickWidgetsAt(x, y);
    ASSERT_EQ(aTemple.mPage, aPage.mButton) << "the page button at " << x << ", " << y;
    UpdateScreens(26);
    ASSERT_FALSE(aTemple.mTexts.empty());
    const Fayn::TempleText& aHeader = aTemple.mTexts.front();
    EXPECT_EQ(aHeader.mText, aPage.mHeader);
    const uint32_t* aBits = DrawFrame();
    ASSERT_NE(aBits, nullptr);
    EXPECT_TRUE(Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, aPage.mFile, aBits, 800, 600));

    // The header in its pale yellow, the labels in lavender, all on the hall's dark tablet.
    auto Count = [&](int theLeft, int theTop, int theRight, int theBottom, auto theTest) {
      int aCount = 0;
      for (int py = theTop; py < theBottom; ++py)
        for (int px = theLeft; px < theRight; ++px) {
          const uint32_t p = aBits[size_t(py) * 800 + size_t(px)];
          aCount += theTest(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
        }
      return aCount;
    };
    const int aHeaderWidth = aTemple.mHeaderFont->StringWidth(aHeader.mText);
    EXPECT_GT(Count(aHeader.mX, aHeader.mY, aHeader.mX + aHeaderWidth, aHeader.mY + 30,
                    [](int r, int g, int b) { return r > 200 && g > 190 && b > 100 && b < 200; }),
              30)
        << "no header";
    EXPECT_GT(Count(150, 205, 420, 400,
                    [](int r, int g, int b) { return b > 200 && r > 120 && r < 200 && g < 190; }),
              100)
        << "no labels";
    // A lit page button, drawn over the hall: amber stone.
    const auto& aButton = *aTemple.mButtons[aPage.mButton];
    EXPECT_GT(Count(aButton.mX, aButton.mY, aButton.mX + aButton.mWidth, aButton.mY + aButton.mHeight,
                    [](int r, int g, int b) { return r > 150 && g > 90 && g < 140 && b < 80; }),
              200)
        << "the page's button is not lit";
  }

  const auto [aBackX, aBackY] = CentreOf(*aTemple.mButtons[TikiTemple::BACK_BUTTON]);
  ClickWidgetsAt(aBackX, aBackY);
  EXPECT_TRUE(aTemple.mFadeStarting) << "the back button at " << aBackX << ", " << aBackY;
  UpdateScreens(51);
  EXPECT_EQ(mGame->mTikiTemple, nullptr);
  mGame->ProcessSafeDeleteList();
  // The menu takes its buttons again.
  ClickWidgetsAt(aMenuX, aMenuY);
  EXPECT_NE(mGame->mTikiTemple, nullptr);
}

}  // namespace
