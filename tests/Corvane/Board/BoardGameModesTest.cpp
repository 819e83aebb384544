// The board's mode hand-overs: the end of a challenge level in the player's profile (targets, cups, the
// levels it opens), its results screen, the challenge help, the frog of a loaded boss death, the mode
// records, and the generic notice dialog that holds the board.
#include "Support/PlayfieldFixture.h"

#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/ChallengeHelp.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Map/VimuTip.h"

#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>

namespace {

// Fixture for the board's mode hand-overs: an 800 by 600 game with one profile, a helper that
// starts a challenge board at a chosen zone and number, and access to zone 1's states. Tests put
// values straight into the board, level or profile, call one board method and read back what it
// wrote.
class BoardGameModesTest : public PlayfieldTest {
 protected:
  // The base SetUp comes first because the lines after it write into mGame.
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Tester");
    // The banners and buttons of the results screen. Each is installed as one row of three cels, 4
    // by 4 pixels a cel, and the button rectangle checks depend on that.
    for (Fayn::ResourceId anId :
         {Fayn::IMAGE_UI_GAUNTLET_TRYAGAIN_ID, Fayn::IMAGE_UI_GAUNTLET_SUCCESS_ID,
          Fayn::IMAGE_UI_GAUNTLET_VICTORY_ID, Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_REPLAY_BUTTON_ID,
          Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_CONTINUE_BUTTON_ID,
          Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_MENU_BUTTON_ID})
      InstallImage(anId, 1, 3);
    InstallFont(Fayn::FONT_SHAGEXOTICA100_ID);
  }

  Fayn::UserProfile& Profile() { return *mGame->mProfile; }

  // A challenge board on a copy of the fixture level, placed at theNumber of theZone with the two targets.
  Fayn::Board& ChallengeBoard(int theZone, int theNumber, int thePointTarget = 45000,
                              int theAceTarget = 60000) {
    // The board is built as an ordinary challenge board, and mGauntletMode is then forced on so
    // that the end-of-level code takes the challenge path.
    Fayn::Board& b = NewInitedBoard(1);
    b.mGauntletMode = true;
    // Works on a copy, so the places, targets and iron-frog flag written by the tests stay out of
    // the fixture level that others load.
    Fayn::Level& aLevel = CopyFixtureLevel("plain");
    aLevel.StartLevel(b.mSoundscapeMgr, false, false);
    // Zone, number and targets are written after StartLevel, so starting runs on the fixture's own
    // values and the end of the level sees these. Both zone and number count from 1.
    aLevel.mZone = theZone;
    aLevel.mNumInZone = theNumber;
    aLevel.mChallengePoints = thePointTarget;
    aLevel.mAceChallengePoints = theAceTarget;
    return b;
  }

  // The profile's ten challenge states of zone 1.
  std::array<int32_t, 10> Zone1() const {
    // Zone 1 holds the first ten entries of the profile's state array, so the level numbered 3 is
    // entry 2.
    std::array<int32_t, 10> aStates{};
    std::copy_n(mGame->mProfile->mChallengeStates, 10, aStates.begin());
    return aStates;
  }
  // Overwrites the first ten entries alone; the other zones keep what the profile had.
  void SetZone1(const std::array<int32_t, 10>& theStates) {
    std::copy(theStates.begin(), theStates.end(), mGame->mProfile->mChallengeStates);
  }

  // High scores and the profile list are written under a per-user folder of the test's own.
  TestSupport::ScopedTempFolder mUserFolder{"modes-user"};
  // Must stay declared after mUserFolder: members are initialised in declaration order, and this
  // one reads the folder's path. Both exist before SetUp runs, so the profile manager is created
  // with the variable already set.
  TestSupport::ScopedEnv mUserEnv{"XDG_DATA_HOME", mUserFolder.Path().string().c_str()};
};

// Plays out the end of zone 1's third level from a table of states. The rows show the states at
// work: 2 is open and not yet beaten, 3 is target met, 4 is aced, and a 1 can be raised to 2 when
// a level is beaten for the first time, while a 0 stays.
TEST_F(BoardGameModesTest, TheEndOfAChallengeLevelRecordsTargetsCupsAndOpenedLevels) {
  struct Case {
    const char* mName;
    std::array<int32_t, 10> mBefore;  // zone 1; the level played is the third
    // The score before any survival bonus. The targets are the helper's defaults, 45000 to beat
    // and 60000 to ace, and a score equal to a target meets it.
    int mScore;
    int mMultiplier;
    bool mSurvived;
    bool mIronFrog;
    std::array<int32_t, 10> mAfter;
    bool mBeatenNotice;  // the first-success notices
    bool mAcedNotice;
    std::array<bool, 3> mCupNotices;  // won, aced, aced after it had been won
    // Indexes into the states, counted from 0, with -1 for an empty place: {3, 4} means the fourth
    // and fifth levels went from 1 to 2. At most two places exist, so in the first row the sixth
    // level stays at 1.
    std::array<int32_t, 2> mNewLevels;
    std::vector<std::string> mAchievements;
  };
  // clang-format off
  const std::vector<Case> aCases = {
      // name / before / score, multiplier, survived, iron frog / after / notices / cups / opened / achievements
      {"the survival bonus meets the target; the notice goes by the score before it",
       {2, 2, 2, 1, 1, 1, 0, 0, 0, 0}, 40000, 25, true, false,
       {2, 2, 3, 2, 2, 1, 0, 0, 0, 0}, false, false, {}, {3, 4}, {}},
      {"lost: no bonus, the target missed",
       {2, 2, 2, 1, 1, 1, 0, 0, 0, 0}, 40000, 25, false, false,
       {2, 2, 2, 1, 1, 1, 0, 0, 0, 0}, false, false, {}, {-1, -1}, {}},
      {"an aced level only meeting the target stays aced",
       {2, 2, 4, 1, 1, 1, 0, 0, 0, 0}, 50000, 1, false, false,
       {2, 2, 4, 1, 1, 1, 0, 0, 0, 0}, false, false, {}, {-1, -1}, {}},
      {"acing it at first both notices",
       {2, 1, 2, 0, 0, 0, 0, 0, 0, 0}, 60000, 1, false, false,
       {2, 2, 4, 0, 0, 0, 0, 0, 0, 0}, true, true, {}, {1, -1}, {}},
      {"a level beaten before opens nothing",
       {2, 2, 3, 1, 1, 1, 0, 0, 0, 0}, 60000, 1, false, false,
       {2, 2, 4, 1, 1, 1, 0, 0, 0, 0}, false, false, {}, {-1, -1}, {}},
      {"an iron-frog level opens nothing",
       {2, 2, 2, 1, 1, 1, 0, 0, 0, 0}, 45000, 1, false, true,
       {2, 2, 3, 1, 1, 1, 0, 0, 0, 0}, true, false, {}, {-1, -1}, {}},
      {"the last level beaten wins the cup",
       {3, 4, 2, 3, 3, 3, 3, 3, 3, 3}, 45000, 1, false, false,
       {3, 4, 3, 3, 3, 3, 3, 3, 3, 3}, true, false, {true, false, false}, {-1, -1}, {}},
      {"the last level aced aces the cup",
       {4, 4, 2, 4, 4, 4, 4, 4, 4, 4}, 60000, 1, false, false,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, true, true, {false, true, false}, {-1, -1}, {}},
      {"acing a won cup",
       {4, 4, 3, 4, 4, 4, 4, 4, 4, 4}, 60000, 1, false, false,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, false, false, {false, false, true}, {-1, -1}, {}},
      {"a survival bonus of 25000",
       {2, 2, 2, 0, 0, 0, 0, 0, 0, 0}, 100000, 25, true, false,
       {2, 2, 4, 0, 0, 0, 0, 0, 0, 0}, true, true, {}, {-1, -1}, {"survival_25k"}},
  };
  // clang-format on
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Board& b = ChallengeBoard(1, 3);
    b.mLevel->mIronFrog = c.mIronFrog;
    // The profile is replaced by value, so mGame->mProfile keeps pointing at the same object while
    // notices and opened levels from the previous row are cleared. The states must be set after
    // this, or they would be wiped.
    Profile() = Fayn::UserProfile();
    SetZone1(c.mBefore);
    mGame->mAchievements.clear();
    b.mScore = c.mScore;
    b.mScoreMultiplier = c.mMultiplier;

    // Surviving adds the multiplier as a percentage of the score: 25 on 40000 gives 10000, so
    // 50000 passes the 45000 target and stays below 60000. With 100000 the same 25 gives 25000,
    // which earns the achievement.
    b.EndGauntletMode(c.mSurvived);

    EXPECT_EQ(Zone1(), c.mAfter);
    // The notices are for a first success and compare the score without its bonus. The first row
    // therefore reaches state 3 with no notice, since 40000 is under 45000, and a level going from
    // 3 to 4 raises none either.
    EXPECT_EQ(Profile().mNoticeChallengeBeaten, c.mBeatenNotice);
    EXPECT_EQ(Profile().mNoticeChallengeAced, c.mAcedNotice);
    // A cup is won when all ten states are at least 3 and aced when all ten are 4. If they were
    // all at least 3 before the level ended, acing sets the third flag instead of the second.
    EXPECT_EQ((std::array<bool, 3>{Profile().mNoticeCupCompleted, Profile().mNoticeCupAced,
                                   Profile().mNoticeCupAcedAgain}),
              c.mCupNotices);
    EXPECT_EQ((std::array<int32_t, 2>{Profile().mNewChallengeLevels[0], Profile().mNewChallengeLevels[1]}),
              c.mNewLevels);
    EXPECT_EQ(mGame->mAchievements, c.mAchievements);
    EXPECT_TRUE(b.mGauntletEnded);
    // A survived level tallies its bonus first; a lost one shows its results at once.
    EXPECT_EQ(b.mGauntletEndDelay, c.mSurvived ? 350 : 0);
    // The first results button doubles as the sign that the results screen has been set up.
    EXPECT_EQ(b.mGauntletEndButton1 != nullptr, !c.mSurvived);
  }
}

// Follows one survived level from its end, through the ticking tally, to the results screen.
TEST_F(BoardGameModesTest, ASurvivedLevelTalliesItsBonusIntoTheScoreBeforeItsResults) {
  Fayn::Board& b = ChallengeBoard(1, 3);
  b.mScore = 40000;
  b.mRollerScore->SetTargetScore(40000);
  b.mScoreMultiplier = 25;
  b.mLevelStats.mTimePlayed = 1234;
  b.mLevel->mParTime = 900;
  b.EndGauntletMode(true);
  EXPECT_EQ(mGame->mSongs.back(), (std::pair<int, float>{138, 0.005f}));
  const Fayn::BetaStats& aStats = Profile().mChallengeStats;
  EXPECT_EQ(aStats.mLevelTime, 1234);
  EXPECT_EQ(aStats.mParTime, 900);
  // The record keeps the multiplier itself, 25, and not the 10000 points it is worth.
  EXPECT_EQ(aStats.mAceTimeBonus, 25);
  EXPECT_EQ(aStats.mEndValue, -1);
  // The best challenge score counts the bonus at once.
  EXPECT_EQ(Profile().mChallengeTempleStats.mStats[0], 50000);

  // Ended once: neither a second time-up nor a loss starts it again.
  b.EndGauntletMode(false);
  // A loss would have built the results buttons at once, so a null button shows that the second
  // call was ignored.
  EXPECT_EQ(b.mGauntletEndButton1, nullptr);

  // The loop is bounded so that a tally that never finishes fails at the ASSERT below instead of
  // hanging the run. The limit leaves ample room for the 350 of the end delay.
  for (int i = 0; i < 2000 && b.mGauntletEndButton1 == nullptr; ++i) b.Update();
  ASSERT_NE(b.mGauntletEndButton1, nullptr);
  // 40000 plus the 10000 bonus. The banner goes by this total: 40000 alone would have missed the
  // 45000 target.
  EXPECT_EQ(b.mScore, 50000);
  EXPECT_EQ(b.mFwooshImages[3].mImage, Fayn::GetImageById(Fayn::IMAGE_UI_GAUNTLET_SUCCESS_ID));
}

// Sets up the results screen directly, without EndGauntletMode, so the cup flag is exactly what
// the row says and is not worked out from the level states.
TEST_F(BoardGameModesTest, TheResultsScreenRanksTheScoreAndPicksItsBannerAndButtons) {
  struct Case {
    const char* mName;
    int mScore;
    bool mCupNews;
    Fayn::ResourceId mBanner;
    Fayn::ResourceId mLeaveButton;
  };
  // The scores rise from row to row, which makes each one the new best in the shared list; the
  // checks after the loop rely on that order.
  const std::vector<Case> aCases = {
      {"target missed", 44999, false, Fayn::IMAGE_UI_GAUNTLET_TRYAGAIN_ID,
       Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_MENU_BUTTON_ID},
      {"target met", 45000, false, Fayn::IMAGE_UI_GAUNTLET_SUCCESS_ID,
       Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_MENU_BUTTON_ID},
      {"aced with a cup", 60000, true, Fayn::IMAGE_UI_GAUNTLET_VICTORY_ID,
       Fayn::IMAGE_UI_CHALLENGE_STATS_SCREEN_CONTINUE_BUTTON_ID},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Board& b = ChallengeBoard(2, 4);
    // Assigned in each pass, because the profile is kept from one row to the next.
    Profile().mNoticeCupCompleted = c.mCupNews;
    b.mScore = c.mScore;
    b.SetupEndOfGauntletTransition(false);

    EXPECT_EQ(b.mFwooshImages[3].mImage, Fayn::GetImageById(c.mBanner));
    ASSERT_NE(b.mGauntletEndButton1, nullptr);
    ASSERT_NE(b.mGauntletEndButton2, nullptr);
    EXPECT_EQ(b.mGauntletEndButton1->mId, 10);
    EXPECT_EQ(b.mGauntletEndButton2->mId, 11);
    // The leave button depends on cup news: with it the player gets the continue button, without
    // it the menu button.
    EXPECT_EQ(b.mGauntletEndButton2->mButtonImage, Fayn::GetImageById(c.mLeaveButton));
    // Drawn by the screen itself, and shown once it has faded in.
    EXPECT_TRUE(b.mGauntletEndButton1->mBtnNoDraw);
    EXPECT_FALSE(b.mGauntletEndButton1->mVisible);
    // The pressed look is the third cel of the button's image: two cels of 4 pixels lie before it,
    // so it starts at x = 8.
    EXPECT_EQ(b.mGauntletEndButton1->mDownRect, Fayn::TRect<int>(8, 0, 4, 4));
    EXPECT_TRUE(b.mMenuButton->mDisabled);
    // The score as a picture: 10 pixels a character on the fake font, 20 more, font height + 5.
    const Fayn::Image* aScore = b.mFwooshImages[4].mImage;
    ASSERT_NE(aScore, nullptr);
    // For 60000 the text is "60,000", six characters with the comma, so the picture is 6 * 10 + 20
    // = 80 pixels wide.
    EXPECT_EQ(aScore->GetWidth(), int(Fayn::CommaSeperate(c.mScore).size()) * 10 + 20);
    EXPECT_EQ(aScore->GetHeight(), 25);
    EXPECT_FLOAT_EQ(b.mFwooshImages[4].mMaxScale, 1.8f);
    EXPECT_EQ(b.mFwooshImages[3].mHoldTime, 20);
  }
  // Each score went into zone 2's fourth level's list (key 14), the best first.
  Fayn::GauntletHSList aList;
  // The profile manager is made once in SetUp, so the list holds the scores of all three rows. Key
  // 14 fits ten keys a zone: (2 - 1) * 10 + 4.
  mGame->mProfileMgr->GetGauntletHighScores(14, &aList);
  ASSERT_FALSE(aList.empty());
  EXPECT_EQ(aList.front().mScore, 60000);
  EXPECT_EQ(mBoard->mGauntletHSRank, 0);
  EXPECT_TRUE(mBoard->mGauntletNewTopScore);
  // The lists were saved.
  bool isSaved = false;
  // Searches the whole tree, so the test depends on the file's name and not on the folders created
  // above it.
  for (const auto& anEntry : std::filesystem::recursive_directory_iterator(mUserFolder.Path()))
    isSaved = isSaved || anEntry.path().filename() == "hs.dat";
  EXPECT_TRUE(isSaved);
}

// Checks that a level whose zone or number has no entry in the state array leaves the profile's
// record alone. With ten levels a zone, zone 8's first level would be entry 70, just past seven
// zones, and zone 0's fifth would be entry -6.
TEST_F(BoardGameModesTest, ALevelOutsideTheChallengeRecordWritesNothing) {
  struct Case {
    const char* mName;
    int mZone;
    int mNumber;
  };
  const std::vector<Case> aCases = {
      {"a boss level's number", 1, INT_MAX},
      {"a zone past the seventh", 8, 1},
      {"zone 0", 0, 5},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Board& b = ChallengeBoard(c.mZone, c.mNumber);
    Profile() = Fayn::UserProfile();
    // With every state at 1, a stray write or a wrongly opened level would show up as a changed
    // value.
    for (int32_t& aState : Profile().mChallengeStates) aState = 1;
    const Fayn::UserProfile aBefore = Profile();
    // Above both targets, so the missing record comes from the level's place and not from a failed
    // target.
    b.mScore = 70000;
    b.EndGauntletMode(false);
    EXPECT_TRUE(std::equal(std::begin(aBefore.mChallengeStates), std::end(aBefore.mChallengeStates),
                           std::begin(Profile().mChallengeStates)));
    EXPECT_EQ(Profile().mNewChallengeLevels[0], -1);
    // Nor the flags stored after the record.
    EXPECT_EQ((std::array<bool, 4>{Profile().mAdvCompleted, Profile().mHeroicCompleted,
                                   Profile().mFirstAdventure, Profile().mShowChallengeHelp}),
              (std::array<bool, 4>{false, false, true, true}));
    // The results screen comes all the same; a key past the lists' range ranks nowhere.
    EXPECT_NE(b.mGauntletEndButton1, nullptr);
  }
  // Rank 0 is the top of a list, as the results test shows; 5 is what a score without a place
  // gets.
  EXPECT_EQ(mBoard->mGauntletHSRank, 5);
}

TEST_F(BoardGameModesTest, TheChallengeHelpShowsWhenAskedAndRemembersItsCheckbox) {
  Fayn::Board& b = ChallengeBoard(1, 1);
  Profile().mShowChallengeHelp = false;
  b.GauntletModeSetupComplete();
  EXPECT_EQ(b.mChallengeHelp, nullptr);

  Profile().mShowChallengeHelp = true;
  // Two pauses are stacked, one for each value of the second argument, so releasing just one would
  // leave the board paused. Opening the help has to release both.
  b.Pause(true, false);
  b.Pause(true, true);
  b.GauntletModeSetupComplete();
  ASSERT_NE(b.mChallengeHelp, nullptr);
  EXPECT_EQ(b.mChallengeHelp->mBoard, &b);
  EXPECT_FALSE(b.mChallengeHelp->mOkOnly);
  EXPECT_TRUE(b.HasWidget(b.mChallengeHelp));
  EXPECT_FALSE(b.IsPaused());

  // Unticked, it keeps showing; ticked, it stops.
  for (bool isTicked : {false, true}) {
    SCOPED_TRACE(isTicked);
    // The first pass uses the help opened above; the second must open a new one, because closing
    // cleared the pointer.
    if (b.mChallengeHelp == nullptr) b.ShowChallengeHelpScreen();
    Fayn::VimuCheckbox aBox(1, nullptr, L"Don't show again");
    aBox.mChecked = isTicked;
    // ChallengeHelpClosed reads the answer from this checkbox, so a local one with a preset tick
    // stands in for the player's click.
    b.mChallengeHelp->mDontShowCheckbox = &aBox;
    b.ChallengeHelpClosed();
    EXPECT_EQ(b.mChallengeHelp, nullptr);
    EXPECT_EQ(Profile().mShowChallengeHelp, !isTicked);
    // Run inside the loop body, so anything queued for deletion goes while aBox, which the help
    // points to, still exists.
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(BoardGameModesTest, TheHelpFromTheOptionsHasOnlyItsOkAndLeavesARefusedPauseAlone) {
  Fayn::Board& b = ChallengeBoard(1, 1);
  // An open dialog with id 2 is what makes the help count as opened from the options. Without one,
  // the test before this gets mOkOnly false.
  auto* anOptions = new Fayn::Dialog(nullptr, nullptr, 2, false, L"", L"", L"", 0);
  anOptions->Resize(0, 0, 100, 100);
  mGame->AddDialog(2, anOptions);
  b.ShowChallengeHelpScreen();
  ASSERT_NE(b.mChallengeHelp, nullptr);
  EXPECT_TRUE(b.mChallengeHelp->mOkOnly);
  b.ChallengeHelpClosed();
  mGame->KillDialog(2);
  mGame->ProcessSafeDeleteList();

  // During the map's own intro the board refuses to be released: the help still opens, no loop hangs.
  b.mPauseCount = 2;
  b.mDoingIntros = true;
  b.mMapScreen->mZooming = false;
  b.mMapScreen->mIntroZoomStarted = false;
  // Opening the help releases the board's pauses repeatedly. Here each release is refused, so a
  // loop that waited only for the count to reach 0 would never end.
  b.ShowChallengeHelpScreen();
  EXPECT_NE(b.mChallengeHelp, nullptr);
  EXPECT_EQ(b.mPauseCount, 2);
}

TEST_F(BoardGameModesTest, AnAdventureLoadedInABossDeathPutsTheFrogAtItsPlace) {
  // State 4 is the boss death and moves the frog to (396, 460); state 1 is the control, where the
  // gun must stay where the level put it.
  for (int aState : {4, 1}) {
    SCOPED_TRACE(aState);
    Fayn::Board& b = NewInitedBoard();
    StartBoardLevel("plain");
    // Taken after the level has started and before the call under test, so it is the level's own
    // frog position.
    const Fayn::TPoint<int> aBefore(b.mGun->GetCenterX(), b.mGun->GetCenterY());
    b.mGameState = aState;
    b.AdventureModeSetupComplete(false);
    const Fayn::TPoint<int> anAfter(b.mGun->GetCenterX(), b.mGun->GetCenterY());
    EXPECT_EQ(anAfter, aState == 4 ? Fayn::TPoint<int>(396, 460) : aBefore);
  }
}

TEST_F(BoardGameModesTest, TheMapOfTheIntrosOpensOnTheLevelsZone) {
  Fayn::Board& b = NewInitedBoard();
  Fayn::Level& aLevel = StartBoardLevel("grotto1");
  // A value other than zero, so that the reset to 0 checked below is visible.
  b.mBossDeathFade = 200;
  b.mLoadedAtCheckpoint = true;
  b.SetupMapScreen(true, true);
  EXPECT_TRUE(b.DoingIntros());
  EXPECT_TRUE(b.mMenuButton->mDisabled);
  EXPECT_EQ(b.mBossDeathFade, 0.0f);
  EXPECT_TRUE(b.mMapScreen->mUnlock);
  EXPECT_EQ(b.mMapScreen->mZone, aLevel.mZone);
  // The expected dots come from the map's own helper, so this checks that the level's zone and
  // number are passed on, not how many dots that makes.
  EXPECT_EQ(b.mMapScreen->mDotsLit, Fayn::MapScreen::DotsLitFor(aLevel.mZone, aLevel.mNumInZone));
}

// Shows which mode wins when several flags are set: the adventure is chosen before the level's
// iron-frog flag, and hard mode then selects the heroic records.
TEST_F(BoardGameModesTest, EachModeReportsToItsOwnRecords) {
  struct Case {
    const char* mName;
    bool mChallenge;
    bool mAdventure;
    bool mIronFrogLevel;
    bool mHeroic;
    // Pointers to members let a row name a field of the profile; the field is looked up in the
    // live profile when the row is checked.
    Fayn::BetaStats Fayn::UserProfile::*mStats;
    Fayn::AdvModeTempleStats Fayn::UserProfile::*mTemple;  // null: none
  };
  const std::vector<Case> aCases = {
      {"challenge", true, false, false, false, &Fayn::UserProfile::mChallengeStats, nullptr},
      {"iron frog", false, false, true, false, &Fayn::UserProfile::mIronFrogStats, nullptr},
      {"adventure", false, true, false, false, &Fayn::UserProfile::mAdvStats,
       &Fayn::UserProfile::mAdvTempleStats},
      {"heroic adventure", false, true, false, true, &Fayn::UserProfile::mHeroicStats,
       &Fayn::UserProfile::mHeroicTempleStats},
      {"an iron-frog level in the adventure", false, true, true, false, &Fayn::UserProfile::mAdvStats,
       &Fayn::UserProfile::mAdvTempleStats},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    Fayn::Board& b = NewInitedBoard();
    CopyFixtureLevel("plain").mIronFrog = c.mIronFrogLevel;
    b.mGauntletMode = c.mChallenge;
    b.mAdventureMode = c.mAdventure;
    b.mHardMode = c.mHeroic;  // built for the heroic adventure
    // Compares addresses, not contents: the board must hand out the profile's own record, so that
    // what is written through the pointer lands there.
    EXPECT_EQ(b.GetBetaStats(), &(Profile().*c.mStats));
    EXPECT_EQ(b.GetAdvModeTempleStats(), c.mTemple != nullptr ? (Profile().*c.mTemple).mStats : nullptr);
  }
  // Without a profile there is no record to point into, and both getters must return null rather
  // than an address worked out from a null profile.
  mGame->mProfile = nullptr;
  EXPECT_EQ(mBoard->GetBetaStats(), nullptr);
  EXPECT_EQ(mBoard->GetAdvModeTempleStats(), nullptr);
}

TEST_F(BoardGameModesTest, TheGenericNoticeHoldsTheBoardUntilItsOkClosesIt) {
  Fayn::Board& b = NewInitedBoard();
  AttachBoard();
  // The header passed in is dropped, as the empty mHeaderText below shows; the body keeps its line
  // break.
  Fayn::VimuDialog* aDialog = mGame->DoGenericDialog(L"unused", L"Two\nlines", false, {}, 30);
  ASSERT_NE(aDialog, nullptr);
  EXPECT_EQ(mGame->GetDialog(0), aDialog);
  EXPECT_TRUE(aDialog->IsModal());
  EXPECT_EQ(aDialog->mHeaderText, L"");
  EXPECT_EQ(aDialog->mLinesText, L"Two\nlines");
  EXPECT_EQ(aDialog->mButtonMode, Fayn::Dialog::BUTTONS_FOOTER);
  ASSERT_NE(aDialog->mFirstButton, nullptr);
  EXPECT_EQ(aDialog->mFirstButton->mLabel, L"OK");
  EXPECT_FALSE(aDialog->mDraggable);
  // Centred on the screen.
  EXPECT_EQ(aDialog->mX, (800 - aDialog->mWidth) / 2);
  EXPECT_EQ(aDialog->mY, (600 - aDialog->mHeight) / 2);
  EXPECT_TRUE(b.IsPaused());
  // The pause is counted as a dialog's pause, which is how it can be given back when the notice
  // closes.
  EXPECT_EQ(b.mDialogPauseCount, 1);

  // OK releases the board at once, while the dialog itself is still registered and shrinking.
  aDialog->ButtonDepress(Fayn::Dialog::ID_OK);
  EXPECT_FALSE(b.IsPaused());
  // Closing: it no longer takes the mouse, and is gone once it has shrunk away.
  EXPECT_NE(aDialog->mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE, 0);
  // Bounded at 40 frames, so a dialog that never finishes closing fails the next check instead of
  // hanging the test.
  for (int i = 0; i < 40 && mGame->GetDialog(0) != nullptr; ++i) mGame->mWidgetManager->UpdateFrame();
  EXPECT_EQ(mGame->GetDialog(0), nullptr);
  mGame->ProcessSafeDeleteList();

  // A board that refused the notice's pause (a tip holds it) keeps the pause it had when the OK comes.
  b.mTips.push_back(new Fayn::VimuTip(L"tip", 0, 0, Fayn::TRect<int>(0, 0, 10, 10), 1));
  b.mPauseCount = 1;
  aDialog = mGame->DoGenericDialog(L"", L"again");
  aDialog->ButtonDepress(Fayn::Dialog::ID_OK);
  // Had the OK released a pause the notice never obtained, the count would drop to 0 and the board
  // would run under the tip.
  EXPECT_EQ(b.mPauseCount, 1);
}

// Builds the framed dialog from fake ornaments of known size, so that each layout sum can be
// checked against plain numbers.
TEST_F(BoardGameModesTest, TheFramedDialogTakesItsSizesFromItsOrnaments) {
  // Switched on before the dialog is built, because the insets checked right after construction
  // are already the doubled ones.
  Fayn::SetGameUsesHighResArt(true);
  InstallImage(Fayn::IMAGE_GUI_D10_ID, 1, 10);           // 40 wide
  InstallImage(Fayn::IMAGE_GUI_D12_ID, 5, 25);           // 100 wide, 20 high
  InstallImage(Fayn::IMAGE_GUI_D02_ID, 1, 15);           // 60 wide
  InstallImage(Fayn::IMAGE_GUI_D13_ID, 3, 1);            // 12 high
  InstallImage(Fayn::IMAGE_GUI_DIALOG_BUTTON_ID, 2, 3);  // cels 4 high
  Fayn::VimuDialog aDialog(7, false, L"", L"body", L"", 0);
  EXPECT_EQ(aDialog.mMinWidth, 200);
  EXPECT_EQ(aDialog.mMinHeight, 32);
  EXPECT_TRUE(aDialog.mCenterOnResize);
  EXPECT_FALSE(aDialog.mDraggable);
  EXPECT_TRUE(aDialog.mLines.empty());
  EXPECT_EQ(aDialog.mPriority, 2);
  // The insets of the 800 by 600 layout, doubled with the high-resolution art.
  EXPECT_EQ(aDialog.mBoxInsets.mTop, 122);
  // With the doubling undone, the layout's values are 61 for the box's top and 10 for the text's
  // bottom.
  EXPECT_EQ(aDialog.mTextInsets.mBottom, 20);
  aDialog.mHeaderGap = 3;
  int aWidth = 100;
  int aHeight = 50;
  // The two arguments go in as the content's size and come back as the whole dialog's: 100 becomes
  // 228 and 50 becomes 479, where the 3 in the height is the header gap set above.
  aDialog.GetSize(&aWidth, &aHeight);
  EXPECT_EQ(aWidth, 100 + 32 + 36 + 28 + 28 + 4);
  EXPECT_EQ(aHeight, 50 + 122 + 100 + 100 + 20 + 3 + 4 + 80);
  // Dragged only when allowed.
  aDialog.mDragging = true;
  // The drag state is set by hand, as if the mouse had gone down at the dialog's corner, so that
  // mDraggable alone decides whether the drag moves it.
  aDialog.mDragAnchorX = aDialog.mDragAnchorY = 0;
  aDialog.MouseDrag(30, 30);
  EXPECT_EQ(aDialog.mX, 0);
  aDialog.mDraggable = true;
  aDialog.MouseDrag(30, 30);
  EXPECT_NE(aDialog.mX, 0);
}

}  // namespace
