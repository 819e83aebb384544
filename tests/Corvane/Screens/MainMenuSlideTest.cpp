/*
 * Drives the main menu between its three screens and checks where the view and the buttons end up.
 * A test notes the button positions while the menu is at rest on the main screen, then asks for a
 * screen either as a slide, stepped by widget updates, or placed at once. Since view and buttons
 * move in opposite directions, the expected button positions are the noted ones plus the distance
 * of the view from 960, the main screen's position.
 */
#include "Support/PlayfieldFixture.h"

#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using Fayn::MainMenu;

class MainMenuSlideTest : public PlayfieldTest {
 protected:
  // Every button's x by id.
  static std::map<int, int> ButtonXs(MainMenu& theMenu) {
    // Positions are keyed by button id, so two snapshots compare equal whatever order the menu
    // holds its buttons in.
    std::map<int, int> anXs;
    for (Fayn::ButtonWidget* aButton : theMenu.mButtons) anXs[aButton->mId] = aButton->mX;
    return anXs;
  }
  // The map is taken by value, so the caller's home positions stay unshifted for the next
  // comparison.
  static std::map<int, int> Shifted(std::map<int, int> theXs, int theDelta) {
    for (auto& [anId, anX] : theXs) anX += theDelta;
    return theXs;
  }
};

// A slide eases out over whole strip units and lands exactly on its screen, every button at its home for
// that screen, at either art size.
TEST_F(MainMenuSlideTest, SlidesLandExactlyOnEachScreenWithTheButtonsHome) {
  struct Case {
    const char* mName;
    int mFrom;     // the screen the slide starts from, placed at once
    int mPress;    // 0 main, 2 challenge, 3 iron frog: the slide asked for
    float mViewX;  // where it lands
  };
  const Case kCases[] = {
      {"main to challenge", MainMenu::MODE_MAIN, MainMenu::MODE_CHALLENGE, 1920},
      {"challenge to main", MainMenu::MODE_CHALLENGE, MainMenu::MODE_MAIN, 960},
      {"main to iron frog", MainMenu::MODE_MAIN, MainMenu::MODE_IRON_FROG, 0},
      {"iron frog to main", MainMenu::MODE_IRON_FROG, MainMenu::MODE_MAIN, 960},
  };
  for (bool isHighRes : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.mName) + (isHighRes ? ", high-resolution art" : ""));
      // The menu goes before the art size changes, so the next one is built entirely under the new
      // setting.
      delete mGame->mMainMenu;
      mGame->mMainMenu = nullptr;
      Fayn::SetGameUsesHighResArt(isHighRes);
      MainMenu& aMenu = ShowMainMenu();
      const int aScale = isHighRes ? 2 : 1;
      aMenu.Resize(0, 0, 800 * aScale, 600 * aScale);
      // Home is noted before any placement, so it always means the main screen, also for slides
      // that start elsewhere.
      const std::map<int, int> aHome = ButtonXs(aMenu);
      if (c.mFrom == MainMenu::MODE_CHALLENGE) aMenu.DoChallengeScreen(false);
      if (c.mFrom == MainMenu::MODE_IRON_FROG) aMenu.DoIronFrog(false);
      if (c.mPress == MainMenu::MODE_CHALLENGE) aMenu.DoChallengeScreen(true);
      if (c.mPress == MainMenu::MODE_IRON_FROG) aMenu.DoIronFrog(true);
      if (c.mPress == MainMenu::MODE_MAIN) aMenu.DoMainMenu(true);
      int n = 0;
      float aLastX = aMenu.mViewX;
      // Larger than any real step, so the first update passes the easing check.
      float aLastStep = 1e9f;
      // The cap ends the loop if the slide never arrives; the mode check below then fails.
      for (; n < 300 && aMenu.mMode == MainMenu::MODE_SLIDING; ++n) {
        UpdateWidgets();
        const float aStep = std::fabs(aMenu.mViewX - aLastX);
        EXPECT_EQ(aMenu.mViewX, std::trunc(aMenu.mViewX)) << "whole units only, update " << n;
        // Whole-unit rounding may make a step one unit longer than the last.
        EXPECT_LE(aStep, aLastStep + 1) << "easing out, update " << n;
        aLastStep = aStep;
        aLastX = aMenu.mViewX;
      }
      EXPECT_EQ(aMenu.mMode, c.mPress);
      EXPECT_EQ(aMenu.mViewX, c.mViewX);
      EXPECT_EQ(aMenu.mPrevMode, MainMenu::MODE_SLIDING) << "no slide under way";
      EXPECT_GT(n, 40);
      EXPECT_LT(n, 100);
      // Challenge gives 960 - 1920 = -960 pixels, doubled to -1920 with high-resolution art.
      EXPECT_EQ(ButtonXs(aMenu), Shifted(aHome, int(960 - c.mViewX) * aScale));
    }
  }
}

TEST_F(MainMenuSlideTest, PlacingAtOnceMovesTheViewAndTheButtonsWithoutASlide) {
  MainMenu& aMenu = ShowMainMenu();
  const std::map<int, int> aHome = ButtonXs(aMenu);
  aMenu.DoIronFrog(false);
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_IRON_FROG);
  EXPECT_EQ(aMenu.mViewX, 0);
  EXPECT_EQ(ButtonXs(aMenu), Shifted(aHome, 960));
  UpdateWidgets(5);
  EXPECT_EQ(aMenu.mViewX, 0) << "stays";

  delete mGame->mMainMenu;
  mGame->mMainMenu = nullptr;
  MainMenu& aSecond = ShowMainMenu();
  UpdateWidgets(7);
  aSecond.DoChallengeScreen(false);
  EXPECT_EQ(aSecond.mMode, MainMenu::MODE_CHALLENGE);
  EXPECT_EQ(aSecond.mViewX, 1920);
  // The seven updates run before the placement are what the menu records.
  EXPECT_EQ(aSecond.mPlacedUpdateCnt, 7);
  EXPECT_EQ(ButtonXs(aSecond), Shifted(aHome, -960));
}

}  // namespace
