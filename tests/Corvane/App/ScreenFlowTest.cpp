// The application's screen flow: ending a game, the returns to the menu's challenge selector and iron-frog
// screen, the temple and the credits coming and going, and the help's close.
#include "Support/PlayfieldFixture.h"

#include "Corvane/App/CreditsHackWidget.h"
#include "Corvane/App/MapScreenHackWidget.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Screens/CSButton.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/TikiTemple.h"

#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class ScreenFlowTest : public ScreenPlayfieldTest {
 protected:
  // The fixture's levels and a current player.
  void UseTester() {
    LoadSaveGameLevels();
    UsePlayers({L"Tester"});
  }
  // A running adventure on the fixture's levels, in the widget tree.
  void StartAdventure(bool isHeroic = false) {
    NewInitedBoard(-1);
    mBoard->mAdventureMode = true;
    mBoard->mHardMode = isHeroic;
    ASSERT_TRUE(mBoard->StartLevel(mGame->mLevelMgr->GetLevelIndex("jungle1") + 1, false, false, false));
    mGame->mProfile->MarkHintAsSeen(1);
    AttachBoard();
  }
  // The game has handed its board to the deferred deletion: the fixture lets go of it too.
  void ForgetEndedBoard() {
    mBoard = nullptr;
    mGame->ProcessSafeDeleteList();
  }
  // Updates until the temple's fade has ended (at most 60); the updates taken.
  int UpdatesUntilFadeEnds(Fayn::TikiTemple* theTemple) {
    int aCount = 0;
    while (aCount < 60 && mGame->mTikiTemple == theTemple &&
           theTemple->mFade.mRamp == Fayn::CurvedVal::RAMP_CURVEDATA) {
      UpdateWidgets();
      ++aCount;
    }
    return aCount;
  }
};

TEST_F(ScreenFlowTest, EndingTheGameWritesTheShutdownSaveAndLetsTheBoardGoAfterTheUpdate) {
  UseTester();
  StartAdventure();
  const std::string aSave = mGame->mProfile->GetSaveGameName(false);
  Fayn::Board* aBoard = mBoard;
  mGame->EndCurrentGame();
  EXPECT_EQ(mGame->mBoard, nullptr);
  ASSERT_TRUE(std::filesystem::exists(aSave));
  EXPECT_GT(std::filesystem::file_size(aSave), 0u);
  // Still valid until the shell deletes it, out of the tree and closing: a later shutdown save is a no-op.
  EXPECT_EQ(aBoard->mParent, nullptr);
  EXPECT_TRUE(aBoard->mShutdownSaveDone);
  std::filesystem::remove(aSave);
  aBoard->DoShutdownSaveGame();
  EXPECT_FALSE(std::filesystem::exists(aSave));
  ForgetEndedBoard();
}

TEST_F(ScreenFlowTest, WithoutABoardTheGameEndsDoNothingAndTheHelpCloseOnlyForgetsTheHelp) {
  RemoveBoard();
  Fayn::Widget aHelp;
  mGame->mHelpDialog = &aHelp;
  mGame->EndCurrentGame();
  mGame->DoDeferredEndGame();
  mGame->GenericHelpClosed();
  EXPECT_EQ(mGame->mHelpDialog, nullptr);
  EXPECT_EQ(mGame->mBoard, nullptr);
  EXPECT_EQ(mGame->mMainMenu, nullptr);
  EXPECT_EQ(mGame->GetDialogCount(), 0);
}

TEST_F(ScreenFlowTest, ADeferredEndWaitsTwoDrawsThenEndsTheGameAtTheBoardsUpdate) {
  UseTester();
  StartAdventure();
  mGame->DoDeferredEndGame();
  EXPECT_TRUE(mBoard->mDeferredEndGame);
  EXPECT_EQ(mBoard->mDeferredEndGameDraws, 2);
  mGame->mFirstMenuShow = true;
  InstallMenuImages();
  UpdateBoard(3);
  // No draw has happened: the board only waits.
  EXPECT_EQ(mGame->mBoard, mBoard);
  mBoard->mDeferredEndGameDraws = 0;
  mGame->mWidgetManager->UpdateFrame();
  EXPECT_EQ(mGame->mBoard, nullptr);
  EXPECT_NE(mGame->mMainMenu, nullptr);
  EXPECT_EQ(mGame->mScreens, (std::vector<std::string>{"deferred end", "end game"}));
  ForgetEndedBoard();
}

// Back from a game straight to the selector or the iron-frog screen: placed at once, without the slide; the
// heroic choice stays as it was and the player's notices reach the selector, which plays them out.
TEST_F(ScreenFlowTest, ReturningToTheSelectorOrIronFrogPlacesItAndKeepsTheChoices) {
  struct Case {
    const char* mName;
    void (Fayn::GameApp::*mShow)();
    int mMode;
    int mViewX;
  };
  UseFinishedPlayer(L"Champ");
  for (const Case& aCase :
       {Case{"challenge selector", &Fayn::GameApp::ShowChallengeSelector, Fayn::MainMenu::MODE_CHALLENGE,
             1920},
        Case{"iron frog", &Fayn::GameApp::ShowIronFrog, Fayn::MainMenu::MODE_IRON_FROG, 0}}) {
    SCOPED_TRACE(aCase.mName);
    RemoveBoard();
    std::vector<bool> aThreaded;
    mGame->mMenuDefaults = [this, &aThreaded](bool threaded) {
      aThreaded.push_back(threaded);
      ShowMainMenu();
    };
    mGame->mHardModeSelected = true;
    mGame->mProfile->mNoticeCupCompleted = true;
    mGame->mProfile->mNewChallengeLevels[0] = 4;
    (mGame->*aCase.mShow)();
    ASSERT_NE(mGame->mMainMenu, nullptr);
    EXPECT_EQ(aThreaded, std::vector<bool>{true});
    EXPECT_EQ(mGame->mMainMenu->mMode, aCase.mMode);
    EXPECT_EQ(mGame->mMainMenu->mViewX, aCase.mViewX);
    EXPECT_TRUE(mGame->mHardModeSelected);
    EXPECT_TRUE(mGame->mMainMenu->mTrophyDropping);
    EXPECT_EQ(mGame->mMainMenu->mChallengeButtons[4]->mLockAlpha, 255);
    mGame->HideMainMenu(false);
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(ScreenFlowTest, TheTempleFadesInAndTheBackButtonFadesItOutAndAway) {
  RemoveBoard();
  mGame->ShowTikiTemple();
  Fayn::TikiTemple* aTemple = mGame->mTikiTemple;
  ASSERT_NE(aTemple, nullptr);
  EXPECT_TRUE(mGame->GameApp::ShowingTikiTemple());
  EXPECT_EQ(aTemple->mManager, mGame->mWidgetManager);
  EXPECT_EQ(aTemple->GetRect(), Fayn::TRect<int>(0, 0, 800, 600));
  EXPECT_FALSE(aTemple->mClip);
  // While the opening fade runs the back button waits. Fifty steps of 0.02 stay a hair below the curve's
  // end, so a fade ends at its 51st update.
  UpdateWidgets();
  EXPECT_TRUE(aTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON]->mDisabled);
  EXPECT_FALSE(aTemple->mFadeStarting) << "presses wait only for the update after the start";
  EXPECT_EQ(UpdatesUntilFadeEnds(aTemple), 50);
  EXPECT_GT(aTemple->mFade.GetOutVal(), 0);
  UpdateWidgets();
  EXPECT_FALSE(aTemple->mButtons[Fayn::TikiTemple::BACK_BUTTON]->mDisabled);

  aTemple->ButtonDepress(Fayn::TikiTemple::BACK_BUTTON);
  EXPECT_EQ(UpdatesUntilFadeEnds(aTemple), 51);
  EXPECT_EQ(mGame->mTikiTemple, nullptr);
  EXPECT_FALSE(mGame->GameApp::ShowingTikiTemple());
  EXPECT_EQ(aTemple->mManager, nullptr);
  mGame->ProcessSafeDeleteList();
}

// The credits over a game: the adventure's variant unless the game is heroic; the menu button leaves them,
// ending the game and showing the menu when there is one.
TEST_F(ScreenFlowTest, TheCreditsComeOverTheGameAndTheirButtonLeavesThem) {
  struct Case {
    const char* mName;
    bool mBoard;
    bool mHeroic;
    bool mAdventureVariant;
  };
  UseTester();
  for (const Case& aCase : {Case{"adventure", true, false, true}, Case{"heroic", true, true, false},
                            Case{"no game", false, false, false}}) {
    SCOPED_TRACE(aCase.mName);
    if (aCase.mBoard) {
      StartAdventure(aCase.mHeroic);
    } else {
      RemoveBoard();
    }
    mGame->mFirstMenuShow = true;
    InstallMenuImages();
    Fayn::Image* aButtonImage = InstallImage(Fayn::IMAGE_CREDITS_MENU_BUTTON_ID, 1, 3);
    mGame->DoCredits();
    Fayn::Credits* aCredits = mGame->mCredits;
    Fayn::CreditsHackWidget* aHost = Fayn::gCreditsHackWidget;
    ASSERT_NE(aCredits, nullptr);
    ASSERT_NE(aHost, nullptr);
    EXPECT_EQ(aCredits->mIsAdventure, aCase.mAdventureVariant);
    EXPECT_EQ(aHost->mManager, mGame->mWidgetManager);
    EXPECT_EQ(aHost->GetRect(), Fayn::TRect<int>(0, 0, 800, 600));
    EXPECT_FALSE(aHost->mClip);
    // The button waits outside the left edge, handed to the credits, which slide it in.
    ASSERT_EQ(aCredits->mMenuButton, aHost->mMenuButton);
    EXPECT_EQ(aHost->mMenuButton->GetRect(),
              Fayn::TRect<int>(-80 - aButtonImage->GetCelWidth(), 600 - 57, aButtonImage->GetCelWidth(),
                               aButtonImage->GetCelHeight()));

    aHost->ButtonDepress(Fayn::CreditsHackWidget::kMenuButtonId);
    EXPECT_EQ(mGame->mCredits, nullptr);
    EXPECT_EQ(Fayn::gCreditsHackWidget, nullptr);
    EXPECT_EQ(aHost->mManager, nullptr);
    EXPECT_EQ(mGame->mBoard, nullptr);
    EXPECT_EQ(mGame->mMainMenu != nullptr, aCase.mBoard);
    if (aCase.mBoard) ForgetEndedBoard();
    mGame->HideMainMenu(false);
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(ScreenFlowTest, TheMapOpensOverTheMenuAtThePlayersZoneInItsHost) {
  UseTester();
  RemoveBoard();
  mGame->mProfile->GetAdvModeVars()->mZone = 3;
  mGame->mProfile->GetAdvModeVars()->mLevel = 4;
  mGame->ShowAdventureModeMapScreen();
  Fayn::MapScreen* aMap = mGame->mMapScreen;
  Fayn::MapScreenHackWidget* aHost = mGame->mMapScreenHackWidget;
  ASSERT_NE(aMap, nullptr);
  ASSERT_NE(aHost, nullptr);
  EXPECT_EQ(aMap->mParent, aHost);
  EXPECT_EQ(aHost->mManager, mGame->mWidgetManager);
  EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, aHost);
  EXPECT_EQ(aHost->GetRect(), Fayn::TRect<int>(0, 0, 800, 600));
  EXPECT_EQ(aMap->mZone, 3);
  ASSERT_NE(aMap->mContinueButton, nullptr);
  EXPECT_EQ(aMap->mContinueButton->mLevelText, L"Level 24");
  EXPECT_FALSE(aMap->mUnlock);
  mGame->HideAdventureModeMapScreen();
  EXPECT_EQ(mGame->mMapScreen, nullptr);
  EXPECT_EQ(mGame->mMapScreenHackWidget, nullptr);
  EXPECT_EQ(aHost->mManager, nullptr);
}

// A screen asked for again while it shows stays the one shown; nothing is left behind.
TEST_F(ScreenFlowTest, AskingAgainForAScreenThatShowsKeepsIt) {
  RemoveBoard();
  mGame->DoCredits();
  mGame->ShowTikiTemple();
  mGame->ShowAdventureModeMapScreen();
  const void* aShown[] = {mGame->mCredits, Fayn::gCreditsHackWidget, mGame->mTikiTemple};
  mGame->DoCredits();
  mGame->ShowTikiTemple();
  EXPECT_EQ(mGame->mCredits, aShown[0]);
  EXPECT_EQ(Fayn::gCreditsHackWidget, aShown[1]);
  EXPECT_EQ(mGame->mTikiTemple, aShown[2]);
  // The map is opened afresh; the first one and its host are gone from the tree.
  Fayn::MapScreenHackWidget* aFirstHost = mGame->mMapScreenHackWidget;
  mGame->ShowAdventureModeMapScreen();
  EXPECT_EQ(aFirstHost->mManager, nullptr);
  EXPECT_NE(mGame->mMapScreen, nullptr);
  mGame->ReturnFromCredits();
  mGame->HideTikiTemple();
  mGame->HideAdventureModeMapScreen();
}

}  // namespace
