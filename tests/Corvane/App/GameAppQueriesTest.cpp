// The game application's queries for the current player and level set, the hold on the board while the
// window is in the background, the developer key it declines, the level files' reload and the hooks.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Map/VimuTip.h"

#include "FaynAppFramework/Widgets/KeyCodes.h"

namespace {

// Checks how the game's answers follow the player, the board and the chosen level set, by setting
// members directly and then calling the game. The tests start with a board attached as mBoard, and
// those that need the answer without one call RemoveBoard part way through. Steps within a test
// build on the state left by earlier steps, so their order matters. The pause switch
// gPauseOnLostFocus is global, and the test that turns it off turns it on again.
class GameAppQueriesTest : public PlayfieldTest {
 protected:
  // What the four player queries answer, in the order HasSaveGame, HSScreenUnlocked, IronFrogUnlocked,
  // ChallengeModeUnlocked.
  std::vector<bool> Unlocks() {
    return {mGame->HasSaveGame(), mGame->HSScreenUnlocked(), mGame->IronFrogUnlocked(),
            mGame->ChallengeModeUnlocked()};
  }
};

TEST_F(GameAppQueriesTest, WhatThePlayerHasOpened) {
  EXPECT_EQ(Unlocks(), std::vector<bool>(4, false)) << "no player";
  UsePlayers({L"Ann"});
  Fayn::UserProfile& aProfile = *mGame->mProfile;
  struct UnlockCase {
    const char* mName;
    std::function<void()> mChange;
    std::vector<bool> mExpected;
  };
  // The changes add up, because no row is undone before the next. The third row still has
  // mBossWins[0] from the second, and the last row still has the save file on disk. HasSaveGame
  // nevertheless drops back to false there, since only the board's mHardMode changed, while the
  // other three answers stay true.
  const UnlockCase kCases[] = {
      {"a new player", [] {}, {false, false, false, false}},
      {"first boss beaten", [&] { aProfile.mAdvVars.mBossWins[0] = 1; }, {false, true, false, false}},
      {"adventure finished", [&] { aProfile.mAdvVars.mBossWins[5] = 1; }, {false, true, true, false}},
      {"first challenge open", [&] { aProfile.mChallengeStates[0] = 1; }, {false, true, true, true}},
      {"a saved adventure",
       [&] {
         std::filesystem::create_directories(
             std::filesystem::path(aProfile.GetSaveGameName(false)).parent_path());
         TestSupport::WriteFile(aProfile.GetSaveGameName(false), "save");
       },
       {true, true, true, true}},
      {"heroic mode has no save", [&] { mBoard->mHardMode = true; }, {false, true, true, true}},
  };
  for (const UnlockCase& c : kCases) {
    c.mChange();
    EXPECT_EQ(Unlocks(), c.mExpected) << c.mName;
  }
}

TEST_F(GameAppQueriesTest, HardModeFollowsTheBoardWhileThereIsOne) {
  mGame->mHardLevelMgr = new Fayn::LevelMgr();
  EXPECT_EQ(mGame->GetLevelMgr(), mGame->mLevelMgr);
  mGame->mHardModeSelected = true;
  // The level set follows the player's selection even while a normal board is up, whereas
  // IsHardMode asks the board first. The two can therefore disagree, as they do here.
  EXPECT_EQ(mGame->GetLevelMgr(), mGame->mHardLevelMgr);
  EXPECT_FALSE(mGame->IsHardMode()) << "the board was built for the normal adventure";
  mBoard->mHardMode = true;
  mGame->mHardModeSelected = false;
  EXPECT_TRUE(mGame->IsHardMode());
  // With the heroic board gone the selection decides again: it is false at this point, so the
  // answer drops to false at once, and setting it brings back true.
  RemoveBoard();
  EXPECT_FALSE(mGame->IsHardMode());
  mGame->mHardModeSelected = true;
  EXPECT_TRUE(mGame->IsHardMode());
}

TEST_F(GameAppQueriesTest, ABrokenHeroicFileStopsTheReloadBeforeTheNormalOne) {
  LoadFixtureLevels();
  Fayn::LevelMgr& aNormal = *mGame->mLevelMgr;
  aNormal.mFileName = "levels/levels.xml";
  const size_t aLevels = aNormal.mLevels.size();
  ASSERT_GT(aLevels, 0u);
  mGame->mHardLevelMgr = new Fayn::LevelMgr();
  // Both managers read the same file, so after a good reload the heroic one must hold exactly as
  // many levels as the normal one.
  mGame->mHardLevelMgr->mFileName = "levels/levels.xml";
  EXPECT_TRUE(mGame->ReloadAllLevelMgrs());
  EXPECT_EQ(mGame->mHardLevelMgr->mLevels.size(), aLevels);
  EXPECT_TRUE(mGame->mPopups.empty());

  WriteDataFile("levels/broken.xml", "<Config><Level id='x'");
  mGame->mHardLevelMgr->mFileName = "levels/broken.xml";
  // The first level's address and the count are taken before the failing reload. Comparing both
  // afterwards shows whether the normal set was rebuilt, which the count alone could not, as the
  // file is unchanged.
  const Fayn::Level* aFirst = aNormal.mLevels.front();
  EXPECT_FALSE(mGame->ReloadAllLevelMgrs());
  ASSERT_EQ(mGame->mPopups.size(), 2u);
  EXPECT_EQ(mGame->mPopups[0], mGame->mHardLevelMgr->GetErrorText());
  EXPECT_FALSE(mGame->mPopups[0].empty());
  EXPECT_EQ(mGame->mPopups[1], "Your boss DDS parameters were all reset. You should quit and restart.");
  EXPECT_EQ(aNormal.mLevels.front(), aFirst) << "the normal file is not read again";
  EXPECT_EQ(aNormal.mLevels.size(), aLevels);
}

TEST_F(GameAppQueriesTest, TheBoardIsHeldWhileTheFocusIsAwayAndRedrawnAfter) {
  mGame->LostFocus();
  EXPECT_EQ(mBoard->mPauseCount, 1);
  mGame->LostFocus();  // told twice: still one pause to release
  EXPECT_EQ(mBoard->mPauseCount, 1);
  mGame->GotFocus();
  EXPECT_EQ(mBoard->mPauseCount, 0);
  EXPECT_EQ(mBoard->mFocusRegainedDelay, 50);

  // A pause the board refused (a tip holds it) is not released: the dialog's pause stays.
  mBoard->Pause(true, true);
  // The tip goes in after the dialog's pause, since a tip makes the board refuse a pause. The
  // count is 1 from the dialog; if GotFocus released a pause that LostFocus never got, it would
  // fall to 0.
  mBoard->mTips.push_back(new Fayn::VimuTip(L"tip", 10, 10, Fayn::TRect<int>(0, 0, 10, 10), 1));
  mGame->LostFocus();
  mGame->GotFocus();
  EXPECT_EQ(mBoard->mPauseCount, 1);
  EXPECT_EQ(mBoard->mDialogPauseCount, 1);

  Fayn::gPauseOnLostFocus = false;
  // Cleared so that a 50 left by an earlier return of the focus can't be taken for one set while
  // the switch is off.
  mBoard->mFocusRegainedDelay = 0;
  mGame->LostFocus();
  mGame->GotFocus();
  Fayn::gPauseOnLostFocus = true;
  EXPECT_EQ(mBoard->mPauseCount, 1);
  EXPECT_EQ(mBoard->mFocusRegainedDelay, 0);
  RemoveBoard();
  mGame->LostFocus();  // no board: nothing
  mGame->GotFocus();
}

TEST_F(GameAppQueriesTest, ShiftF8IsDeclinedOnlyWithTheHighResolutionArt) {
  struct KeyCase {
    bool mHighRes;
    int mKey;
    bool mShift;
    bool mHandled;
  };
  // The first row alone meets all three conditions: high-resolution art, key 0x77 and shift. The
  // next three each drop one of them and are handled again.
  const KeyCase kCases[] = {
      {true, 0x77, true, false}, {true, 0x77, false, true}, {false, 0x77, true, true},
      {true, 0x76, true, true},  {false, 'A', false, true},
  };
  for (const KeyCase& c : kCases) {
    Fayn::SetGameUsesHighResArt(c.mHighRes);
    // DebugKeyDown gets only the key code, so the shift state has to be set in the widget manager
    // beforehand.
    mGame->mWidgetManager->mKeyDown[Fayn::KEYCODE_SHIFT] = c.mShift;
    EXPECT_EQ(mGame->DebugKeyDown(c.mKey), c.mHandled) << c.mKey << " shift " << c.mShift;
  }
  mGame->mWidgetManager->mKeyDown[Fayn::KEYCODE_SHIFT] = false;
}

TEST_F(GameAppQueriesTest, TheHooksKeepNothing) {
  // A 3 is written and 0 is read back, so callers can't use SetStat to store anything.
  mGame->SetStat("levels", 3);
  EXPECT_EQ(mGame->GetStat("levels"), 0);
  mGame->ResetAchievements();
  mGame->RehupAchievements();
  mGame->ShutdownHook();
  EXPECT_TRUE(mGame->ShadersSupported());
  mGame->IncFramesPlayed();
  EXPECT_EQ(mGame->mFramesPlayed, 1);
  mGame->HandleCmdLineParam("-betasite", "qa");  // the framework's own option
  EXPECT_EQ(mGame->mBetaSite, "qa");
  EXPECT_EQ(mGame->GetBoard(), mBoard);
}

}  // namespace
