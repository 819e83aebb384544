/*
 * Checks what a press on a main menu button leads to, by calling the menu's press handlers
 * directly and, in the last test, by clicking the widgets where they stand. The fixture shows a
 * menu and runs it past its opening wait; a test then sets the player or the menu's state,
 * presses, and compares mScreens, the application's ordered record of the screens, dialogs and
 * questions asked for. Menu, player profile and that record are shared within a test, so tests
 * that go through several cases restore or clear them in between. Some results need more than the
 * press: the first adventure waits for updates, and the iron frog for a drawn frame followed by an
 * update.
 */
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"
#include "Support/UserFolderEnvironment.h"

#include "BorlLib/ExtraFaynButton.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Map/VimuUserSelDlg.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

SUPPORT_USER_FOLDER_ENVIRONMENT();

namespace {

using Fayn::MainMenu;

class MainMenuButtonsTest : public PlayfieldTest {
 protected:
  // Dialogs closed by the last updates are still waiting for their deletion.
  void TearDown() override {
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }
  // The menu after the ten updates in which it takes no presses.
  MainMenu& ReadyMenu() {
    // Tests of the wait itself call ShowMainMenu directly, because the ten updates here would use
    // it up. The record is cleared last, so a test sees only what its own presses asked for.
    MainMenu& aMenu = ShowMainMenu();
    UpdateWidgets(10);
    mGame->mScreens.clear();
    return aMenu;
  }
  // A player who has finished the adventure and seen every mode open.
  Fayn::UserProfile& Veteran() {
    Fayn::UserProfile& aProfile = UseFinishedPlayer(L"Vet");
    for (bool& aShown : aProfile.mSparkleShown) aShown = true;
    return aProfile;
  }
  // One frame of the menu on a recording device.
  static void DrawOnce(MainMenu& theMenu) {
    // The locals are destroyed in reverse order: the graphics goes before its target, and the
    // target before the device. Keep this order when adding to it.
    Support::Scoped3DDevice a3D;
    Support::RenderTargetImage aTarget;
    Fayn::Graphics g(&aTarget);
    theMenu.Draw(&g);
  }
  // Turns the record into one string, so a single comparison covers content, order and number:
  // {"map", "temple"} gives "map | temple". An empty record gives "", which the tables use for a
  // press that asked for nothing.
  static std::string Joined(const std::vector<std::string>& theLines) {
    std::string aText;
    for (const std::string& aLine : theLines) aText += (aText.empty() ? "" : " | ") + aLine;
    return aText;
  }
};

TEST_F(MainMenuButtonsTest, PressesWaitTenUpdatesAfterInitAndAfterBeingPlacedOnTheSelector) {
  Veteran();
  MainMenu& aMenu = ShowMainMenu();
  // The press comes before the update, so the loop tries it after 0 to 9 updates and is refused
  // each time. The press below the loop is the first one made after ten.
  for (int i = 0; i < 10; ++i) {
    aMenu.ButtonDepress(MainMenu::TEMPLE_BUTTON);
    UpdateWidgets();
  }
  EXPECT_TRUE(mGame->mScreens.empty()) << Joined(mGame->mScreens);
  aMenu.ButtonDepress(MainMenu::TEMPLE_BUTTON);
  EXPECT_EQ(Joined(mGame->mScreens), "temple");

  // Back from a challenge game, the menu is placed on the selector: its back button waits ten updates too.
  aMenu.DoChallengeScreen(false);
  for (int i = 0; i < 10; ++i) {
    aMenu.ButtonDepress(MainMenu::CHALLENGE_BACK_BUTTON);
    EXPECT_EQ(aMenu.mMode, MainMenu::MODE_CHALLENGE) << "update " << i;
    UpdateWidgets();
  }
  aMenu.ButtonDepress(MainMenu::CHALLENGE_BACK_BUTTON);
  // No update has run since the press, so the menu is still on its way and not yet in MODE_MAIN.
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_SLIDING);
}

TEST_F(MainMenuButtonsTest, EachButtonActsByThePlayerAndTheModesOpen) {
  // NONE has no profile at all. NEWCOMER and ROOKIE share the same reset records and differ only
  // in mFirstAdventure, which decides between the fade to the first adventure and the map.
  enum Player { NONE, NEWCOMER, ROOKIE, VETERAN };
  struct Case {
    const char* mName;
    Player mPlayer;
    int mButton;
    std::string mScreens;  // what the application was asked for, in order
    int mMode;             // the menu's mode afterwards
    bool mHeroic;          // the application's heroic flag afterwards
    bool mMuted;           // the next mouse-over is silent
  };
  const std::string kChallengeTip = "dialog: Unlock Challenge Mode by\ndefeating level 10 in Adventure Mode.";
  const std::string kHeroicLocked =
      "dialog: You must complete Adventure Mode\nbefore playing Heroic Frog Mode!";
  const std::string kIronFrogLocked = "dialog: Complete Adventure Mode\nto unlock the Vidu Redo Deridevu!";
  // The mode is read straight after the press, without an update in between. That is why the open
  // challenge and the open iron frog both show 1 here, and reach modes of their own only after the
  // slide.
  const Case kCases[] = {
      // Without a player the modes that read the player's records make one first.
      {"adventure, no player", NONE, MainMenu::ADVENTURE_BUTTON, "new user 3 welcome", 0, false, false},
      {"adventure, first time", NEWCOMER, MainMenu::ADVENTURE_BUTTON, "", 0, false, false},
      {"adventure, continued", ROOKIE, MainMenu::ADVENTURE_BUTTON, "map", 0, false, false},
      {"challenge, no player", NONE, MainMenu::CHALLENGE_BUTTON, kChallengeTip, 0, false, true},
      {"challenge, locked", ROOKIE, MainMenu::CHALLENGE_BUTTON, kChallengeTip, 0, false, true},
      {"challenge, open", VETERAN, MainMenu::CHALLENGE_BUTTON, "", 1, false, false},
      {"heroic, no player", NONE, MainMenu::HEROIC_BUTTON, "new user 3 welcome", 0, false, false},
      {"heroic, locked", ROOKIE, MainMenu::HEROIC_BUTTON, kHeroicLocked, 0, false, true},
      {"heroic, open", VETERAN, MainMenu::HEROIC_BUTTON, "map", 0, true, false},
      {"options", ROOKIE, MainMenu::OPTIONS_BUTTON, "options", 0, false, false},
      {"temple", ROOKIE, MainMenu::TEMPLE_BUTTON, "temple", 0, false, false},
      {"iron frog, no player", NONE, MainMenu::IRON_FROG_SIGN_BUTTON, kIronFrogLocked, 0, false, false},
      {"iron frog, locked", ROOKIE, MainMenu::IRON_FROG_SIGN_BUTTON, kIronFrogLocked, 0, false, false},
      {"iron frog, open", VETERAN, MainMenu::IRON_FROG_SIGN_BUTTON, "", 1, false, false},
  };
  // aPlayer refers to the live profile and aVeteran is a copy of it. The cases change the live
  // one, so each starts by copying the veteran back.
  Fayn::UserProfile& aPlayer = Veteran();
  const Fayn::UserProfile aVeteran = aPlayer;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    // Undoes what the case before may have left open. The delete list is processed last, after the
    // calls that close things, and the menu pointer is cleared before ReadyMenu shows a new menu.
    delete mGame->mMainMenu;
    mGame->mMainMenu = nullptr;
    mGame->KillDialog(2);
    mGame->HideAdventureModeMapScreen();
    mGame->HideTikiTemple();
    mGame->ProcessSafeDeleteList();
    aPlayer = aVeteran;
    // NONE is reset here too, but without effect on its rows, since the profile pointer is null
    // for them.
    if (c.mPlayer != VETERAN) {
      aPlayer.mAdvVars = Fayn::AdvModeVars();
      aPlayer.mChallengeStates[0] = 0;
    }
    aPlayer.mFirstAdventure = c.mPlayer == NEWCOMER;
    // Raised for all cases, so that the open challenge row can show at the end of the loop that
    // its press lowered them.
    aPlayer.mNoticeCupCompleted = aPlayer.mNoticeChallengeBeaten = aPlayer.mNewCupUnlocked = true;
    mGame->mProfile = c.mPlayer == NONE ? nullptr : &aPlayer;
    MainMenu& aMenu = ReadyMenu();
    // Starts raised, so the rows expecting false can tell a press that lowers the flag from one
    // that leaves it alone. It has to be set after ReadyMenu and before the press.
    mGame->mHardModeSelected = true;
    // Has to be in place before the press, because the results are read as soon as ButtonDepress
    // returns. The step hook is emptied afterwards so that it cannot act in the next case.
    CloseNoticesWithOk();
    aMenu.ButtonDepress(c.mButton);
    mGame->mOnAppStep = nullptr;
    std::string aScreens = Joined(mGame->mScreens);
    EXPECT_EQ(aScreens, c.mScreens);
    EXPECT_EQ(aMenu.mMode, c.mMode);
    EXPECT_EQ(mGame->mHardModeSelected, c.mHeroic);
    EXPECT_EQ(aMenu.mMuteNextHoverSound, c.mMuted);
    // A newcomer's adventure press only sets the fade to 1. Nothing is recorded yet, which is why
    // that row expects an empty list.
    EXPECT_EQ(aMenu.mFadeToBlack, c.mPlayer == NEWCOMER && c.mButton == MainMenu::ADVENTURE_BUTTON ? 1 : 0);
    if (c.mPlayer == VETERAN && c.mButton == MainMenu::CHALLENGE_BUTTON) {
      // Entering the selector clears what the last challenge game left to play out.
      EXPECT_FALSE(mGame->mProfile->mNoticeCupCompleted);
      EXPECT_FALSE(mGame->mProfile->mNoticeChallengeBeaten);
      EXPECT_FALSE(mGame->mProfile->mNewCupUnlocked);
    }
  }
}

TEST_F(MainMenuButtonsTest, TheFirstAdventureStartsOnceTheBlackFadeIsComplete) {
  UsePlayers({L"New"});
  MainMenu& aMenu = ReadyMenu();
  aMenu.ButtonDepress(MainMenu::ADVENTURE_BUTTON);
  aMenu.ButtonDepress(MainMenu::OPTIONS_BUTTON);
  // 1 + 3 a step: 254 is passed on the 85th update.
  UpdateWidgets(84);
  EXPECT_EQ(aMenu.mFadeToBlack, 253);
  EXPECT_TRUE(mGame->mScreens.empty()) << "no press acts during the fade: " << Joined(mGame->mScreens);
  // After 84 updates the fade is 1 + 3 * 84 = 253. The 85th step would give 256, and the value
  // stays at 255. The nineteen updates after that must not start the adventure a second time.
  UpdateWidgets(20);
  EXPECT_EQ(aMenu.mFadeToBlack, 255);
  EXPECT_EQ(Joined(mGame->mScreens), "first adventure");
}

TEST_F(MainMenuButtonsTest, QuitAsksAndOnlyYesShutsDown) {
  Veteran();
  MainMenu& aMenu = ReadyMenu();
  const std::string kQuestion =
      "question: Are you sure you wish to quit?\nThis will make the mighty Vimu angry!";
  // 1001 is the answer that keeps the application running, 1000 the one that shuts it down.
  mGame->mYesNoAnswers = {1001};
  aMenu.ButtonDepress(MainMenu::QUIT_BUTTON);
  EXPECT_EQ(Joined(mGame->mScreens), kQuestion);
  EXPECT_FALSE(mGame->mShutdown);
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_MAIN);
  EXPECT_TRUE(aMenu.mMuteNextHoverSound) << "the pointer comes back over a button without a sound";
  mGame->mYesNoAnswers = {1000};
  aMenu.ButtonDepress(MainMenu::QUIT_BUTTON);
  EXPECT_TRUE(mGame->mShutdown);
}

TEST_F(MainMenuButtonsTest, GatesHoldEveryPressBack) {
  struct Gate {
    const char* mName;
    std::function<void(MainMenu&)> mClose;
  };
  // The application and the menu are lent the addresses of these two locals. The loop sets both
  // pointers back to null, so neither outlives the test body.
  Fayn::MapScreen aMap;
  Fayn::TavrinAnim anIntro(0, nullptr);
  // Each entry closes one gate on a menu that is otherwise open. For the help dialog only a
  // pointer that is not null matters, so the menu itself serves.
  const Gate kGates[] = {
      {"black fade", [](MainMenu& m) { m.mFadeToBlack = 1; }},
      {"unlock animation", [&anIntro](MainMenu& m) { m.mIronFrogIntro = &anIntro; }},
      {"help open", [this](MainMenu&) { mGame->mHelpDialog = mGame->mMainMenu; }},
      {"iron frog starting", [](MainMenu& m) { m.mStartIronFrogState = 1; }},
      {"temple", [this](MainMenu&) { mGame->mTempleShowing = true; }},
      {"map", [this, &aMap](MainMenu&) { mGame->mMapScreen = &aMap; }},
      {"sliding", [](MainMenu& m) { m.mMode = MainMenu::MODE_SLIDING; }},
      {"crown", [](MainMenu& m) { m.mCrownState = 0; }},
      {"trophy", [](MainMenu& m) { m.mTrophyDropping = true; }},
      {"ace upgrade", [](MainMenu& m) { m.mAceUpgrade = true; }},
  };
  Veteran();
  MainMenu& aMenu = ReadyMenu();
  for (const Gate& aGate : kGates) {
    SCOPED_TRACE(aGate.mName);
    aGate.mClose(aMenu);
    for (int anId : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) aMenu.ButtonDepress(anId);
    EXPECT_TRUE(mGame->mScreens.empty()) << Joined(mGame->mScreens);
    EXPECT_EQ(aMenu.mUserSelDlg, nullptr);
    // The iron frog gate sets this state to 1 itself, so 1 must remain there. Under the other
    // gates it must stay 0, which shows that no press began a start.
    EXPECT_EQ(aMenu.mStartIronFrogState, std::string(aGate.mName) == "iron frog starting" ? 1 : 0);
    // Open again.
    aMenu.mFadeToBlack = 0;
    aMenu.mIronFrogIntro = nullptr;
    mGame->mHelpDialog = nullptr;
    aMenu.mStartIronFrogState = 0;
    mGame->mTempleShowing = false;
    mGame->mMapScreen = nullptr;
    aMenu.mMode = MainMenu::MODE_MAIN;
    // The idle value is -1; 0 already holds presses back.
    aMenu.mCrownState = -1;
    aMenu.mTrophyDropping = aMenu.mAceUpgrade = false;
  }
  // Without this press the empty records above would prove little: it shows that the same menu
  // does act once nothing holds it.
  aMenu.ButtonDepress(MainMenu::OPTIONS_BUTTON);
  EXPECT_EQ(Joined(mGame->mScreens), "options") << "open once the gates are";
}

TEST_F(MainMenuButtonsTest, IronFrogStartsOnlyAfterAFrameWithoutTheEnterButton) {
  Veteran();
  MainMenu& aMenu = ReadyMenu();
  Fayn::ButtonWidget* anEnter = aMenu.GetButton(MainMenu::IRON_FROG_ENTER_BUTTON);
  auto* anAnimated = dynamic_cast<BorlLib::ExtraFaynButton*>(anEnter);
  ASSERT_NE(anAnimated, nullptr);
  // The cel is chosen here so that the start frame checked at the end can be traced to this
  // button.
  anAnimated->mDownAnim.SetFrame(2);
  aMenu.ButtonPress(MainMenu::IRON_FROG_ENTER_BUTTON, 1);
  EXPECT_TRUE(mGame->mHideCursorUntilSnapshot) << "the loading snapshot is taken without the pointer";
  aMenu.ButtonDepress(MainMenu::IRON_FROG_ENTER_BUTTON);
  EXPECT_FALSE(anEnter->mVisible);
  // Updates alone do not start the game, however many run. A frame without the button has to be
  // drawn first.
  UpdateWidgets(5);
  EXPECT_TRUE(mGame->mScreens.empty()) << "nothing drawn yet: " << Joined(mGame->mScreens);
  // Taken after the five updates, so the comparison at the end covers only the drawn frame and the
  // three updates that follow it.
  const int anUpdates = aMenu.mUpdateCount;
  DrawOnce(aMenu);
  UpdateWidgets(3);
  EXPECT_EQ(Joined(mGame->mScreens), "iron frog") << "started once";
  EXPECT_EQ(mGame->mIronFrogLoadingStartFrame, 2) << "the loading animation goes on from the button's cel";
  EXPECT_EQ(aMenu.mUpdateCount, anUpdates) << "the menu stands still meanwhile";
}

TEST_F(MainMenuButtonsTest, PressSoundAndTheCursorFlagFollowTheButtonAndWhatCoversTheMenu) {
  Veteran();
  MainMenu& aMenu = ReadyMenu();
  mGame->mHideCursorUntilSnapshot = false;
  // Past the sound player's gap between two plays of one sound.
  const auto aPresses = [this] {
    // The count returned is the total since the start of the test, not the plays since the last
    // call. The expected values therefore run 1, 1, 2.
    for (int i = 0; i < 6; ++i) mGame->mSoundPlayer->Update();
    return mSounds->PlaysOf(Fayn::SOUND_BUTTON1_ID);
  };
  aMenu.ButtonPress(MainMenu::OPTIONS_BUTTON, 1);
  EXPECT_EQ(aPresses(), 1);
  EXPECT_FALSE(mGame->mHideCursorUntilSnapshot) << "only a level or the iron-frog start hides the pointer";
  mGame->mTempleShowing = true;
  aMenu.ButtonPress(MainMenu::OPTIONS_BUTTON, 1);
  aMenu.DialogButtonPress(MainMenu::kUserSelDialogId, Fayn::Dialog::ID_OK);
  EXPECT_EQ(aPresses(), 1) << "silent under the temple";
  mGame->mTempleShowing = false;
  aMenu.DialogButtonPress(MainMenu::kUserSelDialogId, Fayn::Dialog::ID_OK);
  EXPECT_EQ(aPresses(), 2);
}

// Every button of the menu, clicked where it shows on its screen, reaches what it starts.
TEST_F(MainMenuButtonsTest, EveryButtonReachesItsCalleeThroughClicks) {
  Veteran();
  MainMenu& aMenu = ReadyMenu();
  // Clicks the middle of the button: at x 100 with a width of 41 that is 100 + 20 = 120. A failed
  // ASSERT leaves only this lambda, and the test goes on with its next step.
  const auto aClick = [&](int theId) {
    Fayn::ButtonWidget* aButton = aMenu.GetButton(theId);
    ASSERT_NE(aButton, nullptr) << theId;
    ASSERT_GT(aButton->mWidth, 0) << theId;
    ClickWidgetsAt(aButton->mX + aButton->mWidth / 2, aButton->mY + aButton->mHeight / 2);
  };
  // The limit of 200 updates keeps a slide that never ends from hanging the test; the mode check
  // after the call fails instead.
  const auto aSlideDone = [&] {
    for (int i = 0; i < 200 && aMenu.mMode == MainMenu::MODE_SLIDING; ++i) UpdateWidgets();
  };
  // The quit click comes in the middle of the loop, so its question is answered with the value
  // that does not shut down.
  mGame->mYesNoAnswers = {1001};
  for (int anId : {MainMenu::ADVENTURE_BUTTON, MainMenu::HEROIC_BUTTON, MainMenu::OPTIONS_BUTTON,
                   MainMenu::QUIT_BUTTON, MainMenu::TEMPLE_BUTTON}) {
    aClick(anId);
    // Each dialog or screen the press opened is closed again.
    mGame->KillDialog(2);
    // The map and the temple hold presses back while they show, so the next click would do nothing
    // if they stayed.
    mGame->HideAdventureModeMapScreen();
    mGame->HideTikiTemple();
    mGame->ProcessSafeDeleteList();
  }
  EXPECT_EQ(Joined(mGame->mScreens),
            "map | map | options | question: Are you sure you wish to quit?\nThis will make the mighty Vimu "
            "angry! | temple");
  aClick(MainMenu::CHANGE_USER_BUTTON);
  ASSERT_NE(aMenu.mUserSelDlg, nullptr);
  aMenu.CloseUserSelDialog();
  UpdateWidgets(30);

  aClick(MainMenu::CHALLENGE_BUTTON);
  aSlideDone();
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_CHALLENGE);
  aClick(MainMenu::NEXT_CUP_BUTTON);
  EXPECT_EQ(Fayn::gLastZone, 2);
  aClick(MainMenu::PREV_CUP_BUTTON);
  EXPECT_EQ(Fayn::gLastZone, 1);
  aClick(MainMenu::CHALLENGE_BACK_BUTTON);
  aSlideDone();
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_MAIN);
  aClick(MainMenu::IRON_FROG_SIGN_BUTTON);
  aSlideDone();
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_IRON_FROG);
  aClick(MainMenu::IRON_FROG_BACK_BUTTON);
  aSlideDone();
  EXPECT_EQ(aMenu.mMode, MainMenu::MODE_MAIN);
  aClick(MainMenu::IRON_FROG_SIGN_BUTTON);
  aSlideDone();
  // Drops the entries of the earlier clicks, so the last comparison sees the enter button's
  // request alone.
  mGame->mScreens.clear();
  aClick(MainMenu::IRON_FROG_ENTER_BUTTON);
  DrawOnce(aMenu);
  UpdateWidgets();
  EXPECT_EQ(Joined(mGame->mScreens), "iron frog");
}

}  // namespace
