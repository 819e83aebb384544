// The board's developer commands, typed into the console as a developer does: registration, each
// command's effect and its error texts, and whether the console stays open afterwards.
#include "BorlLib/CommandConsole.h"
#include "BorlLib/ConsoleLine.h"
#include "BorlLib/DebugHelp.h"
#include "Corvane/Map/VimuTip.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using BorlLib::CommandConsole;
using Fayn::FaynString;

// Each test enters command lines through Run, which opens the console, passes the line on through
// the console's command file and reports whether the console is still open. The effect is then
// read from the board, the level, the profile, global switches or the console's last printed line.
// SetUp needs its order: the user folder is redirected before the console is made, and the console
// must be in place before the board registers its commands. Most commands are covered by one table
// whose rows share a board and profile, which the loop resets before each row.
class BoardConsoleTest : public AdventureBoardTest {
 protected:
  void SetUp() override {
    AdventureBoardTest::SetUp();
    // XDG_DATA_HOME is the base folder for per-user data, so files the console keeps there land in
    // the temporary folder and not in the developer's own.
    mUserEnv.Set("XDG_DATA_HOME", mUserFolder.Path().string());
    std::filesystem::create_directories(mUserFolder.Path() / "Tavrin/Pellacord");
    mConsoleFont = new Support::FakeFont(10, 20, 15);
    mGame->mCommandConsole = new CommandConsole(mConsoleFont);
    mGame->mWidgetManager->AddWidget(mGame->mCommandConsole);
    mBoard->RegisterConsoleCommands();
  }
  void TearDown() override {
    // The "nopause" command clears this process-wide switch, so it is set again for the tests that
    // follow.
    Fayn::gPauseOnLostFocus = true;
    AdventureBoardTest::TearDown();
  }

  CommandConsole& Console() { return *mGame->mCommandConsole; }
  // Opens the console, enters theLine as the edit line does on Return, and tells whether the console is
  // still open.
  bool Run(const std::string& theLine) {
    Console().Hide(false);
    // The file must be written before EditWidgetText is called, which is what makes the console
    // take the command.
    BorlLib::WriteConsoleFile(CommandConsole::CommandFilePath(), Fayn::StringToFaynString(theLine));
    Console().EditWidgetText(1, L"");
    return Console().IsOpen();
  }
  // The console must have printed at least one line, as back() on an empty container is undefined.
  // The reference is meant to be read at once, before the console prints again.
  const FaynString& LastLine() { return Console().mLines.back(); }
  // Zones count from 1 and have ten states each in one flat array, so zone 7 starts at index 60.
  int32_t* ChallengeStates(int theZone) { return mGame->mProfile->mChallengeStates + (theZone - 1) * 10; }

  TestSupport::ScopedTempFolder mUserFolder{"console"};
  TestSupport::ScopedEnv mUserEnv;
  Support::FakeFont* mConsoleFont = nullptr;
};

// The prefix of errors reported by the commands themselves. The console's own "unknown command"
// message does not carry it, so that row compares the whole line.
const FaynString kError = L"^FF00FF^ERROR: ^FFFFFF^";

TEST_F(BoardConsoleTest, RegistersThirtyCommandsInContextOneOnlyWithAConsole) {
  const BorlLib::ConsoleContext* aContext = Console().GetCurrentContext();
  ASSERT_NE(aContext, nullptr);
  EXPECT_EQ(aContext->mId, 1);
  EXPECT_EQ(aContext->mHandlers.size(), 30u);
  EXPECT_EQ(aContext->mHelpTexts.at(L"gameover"), L"     Instantly causes a game over");
  EXPECT_EQ(aContext->mHelpTexts.at(L"showsteamstats"), L"Displays all stats recoreded for this user.");
  EXPECT_EQ(aContext->mHelpTexts.at(L"nl"), FaynString(11, L' ') + L"Also jumps to the next level");

  // The board going takes its commands with it; a board made without a console registers none.
  NewInitedBoard();
  // Replacing the board leaves one context, not two.
  EXPECT_EQ(Console().mContexts.size(), 1u);
  delete mGame->mBoard;
  // Both pointers are cleared because the board has just been deleted; the fixture would otherwise
  // be left with dangling ones.
  mGame->mBoard = mBoard = nullptr;
  EXPECT_TRUE(Console().mContexts.empty());
  EXPECT_EQ(Console().mCurrentContextId, 0);
  // The widget manager holds a plain pointer to the console, so the console is taken out before it
  // is deleted.
  mGame->mWidgetManager->RemoveWidget(mGame->mCommandConsole);
  delete mGame->mCommandConsole;
  mGame->mCommandConsole = nullptr;
  NewInitedBoard();
  EXPECT_EQ(mGame->mCommandConsole, nullptr);
}

TEST_F(BoardConsoleTest, EachCommandActsAndClosesTheConsoleUnlessItKeepsItOpen) {
  struct Case {
    const char* mLine;
    bool mStaysOpen;
    std::function<void()> mCheck;
    // Optional: an empty function tests false, and the loop then skips it. It runs after the level
    // has started, mCheck after the command.
    std::function<void()> mSetUp = {};
  };
  // The text is captured by value because the returned check runs long after the parameter is
  // gone.
  auto anErrorIs = [this](const FaynString& theText) {
    return [this, theText] { EXPECT_EQ(LastLine(), kError + theText); };
  };
  // Surplus parameters are not treated alike: "score -5 9000" uses the first and raises it to 0,
  // while "lives 2 3" is refused with an error.
  const Case kCases[] = {
      {"gameover", false, [this] { EXPECT_EQ(mBoard->GetGameState(), 2); }},
      {"DANGER", false, [this] { EXPECT_TRUE(mBoard->mRushToDanger); }},
      {"score 5500", false,
       [this] {
         EXPECT_EQ(mBoard->mScore, 5500);
         // The next life comes at 6000 points, so 6000 - 5500 = 500 are left.
         EXPECT_EQ(mBoard->mPointsToNextLife, 500);  // 1000 points a life
       }},
      {"score -5 9000", false, [this] { EXPECT_EQ(mBoard->mScore, 0); }},
      {"score", false,
       anErrorIs(L"The command, \"score\", requires a single parameter indicating the score to set.")},
      // A level file that gives no lives for points: no countdown, no division by zero.
      {"score 700", false, [this] { EXPECT_EQ(mBoard->mPointsToNextLife, 123); },
       [this] {
         mGame->mLevelMgr->mPointsForExtraLife = 0;
         // An arbitrary marker: finding 123 again shows that the command left the countdown alone.
         mBoard->mPointsToNextLife = 123;
       }},
      {"lives 0", false,
       [this] {
         EXPECT_EQ(LastLine(), kError + L"You must enter a value of 1 or greater with the \"lives\" command");
         EXPECT_EQ(mBoard->mNumLives, 3);
       }},
      {"lives 2 3", false,
       anErrorIs(
           L"The command, \"lives\", requires a single parameter indicating the number of lives to set.")},
      {"lives 7", false, [this] { EXPECT_EQ(mBoard->mNumLives, 7); }},
      {"nopause", false, [] { EXPECT_FALSE(Fayn::gPauseOnLostFocus); }},
      {"hide", false, [] { EXPECT_TRUE(Fayn::gHideBalls); }},
      {"mcheat", false,
       [] {
         EXPECT_TRUE(Fayn::gMouseCheatMode);
         EXPECT_FALSE(Fayn::gUpdateBalls);
       }},
      {"accuracy", false,
       [this] {
         EXPECT_TRUE(mBoard->mAccuracyOn);
         EXPECT_EQ(mBoard->mAccuracyTimer, 20000);
       }},
      {"beatzone 0", false,
       [this] {
         // Zone 0 is taken as zone 1. One zone of ten levels is then beaten, which gives a highest
         // level of 10.
         EXPECT_EQ(Vars().mBossWins[0], 1);
         const int32_t kUnlocked[10] = {2, 2, 1, 1, 1, 1, 1, 1, 1, 1};
         EXPECT_TRUE(std::equal(kUnlocked, kUnlocked + 10, ChallengeStates(1)));
         EXPECT_EQ(Vars().mZonesBeaten, 1);
         EXPECT_EQ(Vars().mHighestLevel, 10);
       }},
      // Zone 7 has no boss counter; states already better stay.
      {"beatzone 9", false,
       [this] {
         // Zone 9 is taken as zone 7. The first state is raised to 2, while the 4 and 3 set
         // beforehand survive, although the command would give those places 2 and 1.
         const int32_t kUnlocked[10] = {2, 4, 3, 1, 1, 1, 1, 1, 1, 1};
         EXPECT_TRUE(std::equal(kUnlocked, kUnlocked + 10, ChallengeStates(7)));
         for (int32_t aWins : Vars().mBossWins) EXPECT_EQ(aWins, 0);
       },
       [this] {
         ChallengeStates(7)[1] = 4;
         ChallengeStates(7)[2] = 3;
       }},
      {"beatzone", false,
       anErrorIs(L"The command, \"beatzone\", requires a single parameter indicating the zone to beat.")},
      {"acecup", false, [this] { EXPECT_EQ(ChallengeStates(1)[0], 0); }},
      {"beatgame", false,
       [this] {
         EXPECT_TRUE(mGame->mProfile->mAdvCompleted);
         EXPECT_EQ(Vars().mZonesBeaten, 6);
         // Six zones of ten levels each; the seventh zone's challenges stay locked at 0, as
         // checked below.
         EXPECT_EQ(Vars().mHighestLevel, 60);
         EXPECT_EQ(Vars().mBossWins[5], 1);
         EXPECT_FALSE(Vars().mZoneFlags[2]);
         EXPECT_EQ(ChallengeStates(6)[0], 2);
         EXPECT_EQ(ChallengeStates(7)[0], 0);
         // The profile is saved once for the whole command, not once for each zone.
         EXPECT_EQ(mGame->mProfileSaves, 1);
       }},
      // Outside challenge mode "time" is no command of its own.
      {"time 5", false, [this] { EXPECT_EQ(mBoard->mLevel->mGauntletTime, 0); }},
      {"showsteam", false,
       [this] { EXPECT_EQ(LastLine(), L"Achievements and statistics are not available in this build."); }},
      {"ll", true,
       [this] {
         const auto& aLines = Console().mLines;
         EXPECT_NE(std::find(aLines.begin(), aLines.end(),
                             L"Current list of level IDs, followed by their display names:"),
                   aLines.end());
         EXPECT_EQ(LastLine(), L"village2         - Village Two");
       }},
      {"cl", true, anErrorIs(L"You need to specify the level to change to. Example: changelevel new1")},
      {"cl 0", true, anErrorIs(L"Unable to find the requested level: 0")},
      {"cl nowhere", true, anErrorIs(L"Unable to find the requested level: nowhere")},
      // The tip the level left showed goes with it.
      {"cl 5", false,
       [this] {
         EXPECT_EQ(mBoard->mLevel->mId, "jungle5");
         EXPECT_TRUE(mBoard->mTips.empty());
         EXPECT_FALSE(mBoard->mPlayHeld);
       },
       [this] {
         mBoard->mTips.push_back(new Fayn::VimuTip(L"tip", 10, 10, Fayn::TRect<int>(0, 0, 10, 10), 2));
         mBoard->mPlayHeld = true;
       }},
      {"CHANGELEVEL JUNGLE6", false, [this] { EXPECT_EQ(mBoard->mLevel->mId, "jungle6"); }},
      {"cl 12", false,
       [this] {
         // Level numbers run on across zones of ten: 12 is the second level of the second zone, so
         // one zone counts as beaten.
         EXPECT_EQ(mBoard->mLevel->mId, "village2");
         EXPECT_EQ(Vars().mZonesBeaten, 1);
         EXPECT_EQ(Vars().mHighestLevel, 12);
         EXPECT_EQ(Vars().mLevelLosses, 0);
         EXPECT_TRUE(Vars().mBossFlag);
       },
       [this] {
         // Both values are set to the opposite of what the check expects, so it can pass only if
         // the command changes them.
         Vars().mLevelLosses = 2;
         Vars().mBossFlag = false;
       }},
      {"nl", false, [this] { EXPECT_EQ(mBoard->mLevel->mId, "jungle4"); }},
      {"restart", false, [this] { EXPECT_EQ(mBoard->mLevel->mId, "jungle3"); }},
      {"soundres", false, anErrorIs(L"You need to specify an xml file to load, like soundres sound1.xml")},
      {"soundres ../secret.xml", false,
       anErrorIs(L"The sound manifest must be a file of the properties folder: ../secret.xml")},
      // A manifest that does not load is told in the console; the game goes on with its own sounds.
      {"soundres nosuch.xml", false,
       [this] {
         // Searching backwards from position 0 can match only at the start, so this is a "starts
         // with" test; the rest of the message is left open.
         EXPECT_EQ(LastLine().rfind(kError, 0), 0u) << Fayn::FaynStringToString(LastLine());
         EXPECT_TRUE(mGame->mPopups.empty());
         EXPECT_FALSE(mGame->mShutdown);
       }},
      {"frobnicate", true, [this] { EXPECT_EQ(LastLine(), L"Error: unknown command \"frobnicate\""); }},
      // The level file read again, the level started afresh from it.
      {"reload", false,
       [this] {
         EXPECT_TRUE(mGame->mPopups.empty()) << mGame->mPopups.front();
         EXPECT_EQ(mGame->mLevelMgr->mLevels.size(), 10u);
         EXPECT_EQ(mBoard->mLevel->mId, "jungle3");
         EXPECT_EQ(mBoard->mScore, 0);
         EXPECT_FALSE(Fayn::gCheatReload);
       },
       [this] {
         mGame->mLevelMgr->mFileName = "levels/levels.xml";
         // A score other than 0 is needed to show that the level really starts afresh.
         mBoard->mScore = 400;
       }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mLine);
    // Clears what earlier rows switched on, such as hidden balls or the mouse cheat, so that no
    // row depends on the ones before it.
    Fayn::gBoardGlobals.Reset();
    Fayn::gPauseOnLostFocus = true;
    mGame->mProfile->ClearAdventureModeDetails();
    Vars() = Fayn::AdvModeVars();
    mGame->mProfile->mAdvCompleted = false;
    // The "score 700" row sets this to 0, and the "score 5500" row counts on 1000.
    mGame->mLevelMgr->mPointsForExtraLife = 1000;
    mGame->mProfileSaves = 0;
    StartAt("jungle3");
    // This has to follow StartAt, since starting the level could overwrite the values a row
    // prepares.
    if (aCase.mSetUp) aCase.mSetUp();
    EXPECT_EQ(Run(aCase.mLine), aCase.mStaysOpen);
    aCase.mCheck();
  }
}

TEST_F(BoardConsoleTest, KillallAndReverseActOnEveryChain) {
  StartPracticeLevel("jungle3", 12, 5000);
  // The test waits for balls on the track, as an empty chain would make the later emptiness check
  // meaningless.
  ASSERT_GT(UpdateBoardUntil([this] { return !mBoard->mLevel->mCurveMgr[0]->mBallList.empty(); }, 2000), 0);
  mBoard->mScore = 100;
  // The order matters: "killall" empties the chain, so "reverse" has to be tried while there are
  // still balls to turn back.
  Run("reverse");
  EXPECT_GT(mBoard->mLevel->mCurveMgr[0]->mReverseTimer, 0);
  Run("killall");
  EXPECT_EQ(mBoard->mScore, mBoard->mBarTargetScore);
  EXPECT_TRUE(mBoard->mLevel->mCurveMgr[0]->mBallList.empty());
  EXPECT_TRUE(mBoard->mLevel->mCurveMgr[0]->mStopAddingBalls);
}

TEST_F(BoardConsoleTest, MouseCheatKeysRecolourAndDeleteTheBallUnderThePointer) {
  StartPracticeLevel("jungle3", 12, 5000);
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mLevel->mCurveMgr[0]->mBallList.size() >= 3; }, 2000),
            0);
  Fayn::CurveMgr& aCurve = *mBoard->mLevel->mCurveMgr[0];
  // The second ball of the chain; the wait above guarantees at least three.
  Fayn::Ball* aBall = *std::next(aCurve.mBallList.begin());
  const auto aPointAt = [this](const Fayn::Ball* theBall) {
    // Balls have board coordinates and the pointer has window coordinates, so the board's own
    // position is added.
    mGame->mWidgetManager->mLastMouseX = int(theBall->GetX()) + mBoard->mX;
    mGame->mWidgetManager->mLastMouseY = int(theBall->GetY()) + mBoard->mY;
  };
  aPointAt(aBall);
  // The next colour round, with 5 followed by 0. It always differs from the ball's own, so an
  // ignored key and an obeyed one can be told apart.
  const int aColour = (aBall->GetColorType() + 1) % 6;
  // Off, the keys are the board's own.
  mBoard->KeyChar(wchar_t(L'0' + aColour));
  EXPECT_NE(aBall->GetColorType(), aColour);

  Run("mcheat");
  mBoard->KeyChar(wchar_t(L'0' + aColour));
  EXPECT_EQ(aBall->GetColorType(), aColour);
  const size_t aCount = aCurve.mBallList.size();
  mBoard->KeyDown(Fayn::KEYCODE_DELETE);
  EXPECT_EQ(aCurve.mBallList.size(), aCount - 1);
}

TEST_F(BoardConsoleTest, ChallengeCommandsNeedChallengeMode) {
  NewInitedBoard(1);
  mBoard->mBarTargetScore = INT_MAX;
  mGame->mLevelMgr->mGauntletSessionLength = 6000;
  mBoard->RegisterConsoleCommands();
  GiveBoardLevel(2, 4);
  struct Case {
    const char* mLine;
    int32_t mElapsed;  // the level's challenge time after it
  };
  // The session is 6000 updates long at 100 a second, and the command sets the time left: 2.5
  // seconds are 250 updates, so 5750 have passed. Zero or less still leaves one update, hence
  // 5999, and 100 seconds exceed the session, so the elapsed time stops at 0.
  const Case kCases[] = {{"time 0", 5999}, {"time -3", 5999}, {"time 100", 0}, {"time 2.5", 5750}};
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mLine);
    EXPECT_FALSE(Run(aCase.mLine));
    EXPECT_EQ(mBoard->mLevel->mGauntletTime, aCase.mElapsed);
  }
  Run("time");
  EXPECT_EQ(LastLine(), kError + L"You need to specify the amount of time remaining in seconds.");

  ChallengeStates(2)[9] = 1;
  Run("acecup");
  // The first nine challenges become 4, but the tenth only rises from 1 to 2.
  const int32_t kAced[10] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 2};
  EXPECT_TRUE(std::equal(kAced, kAced + 10, ChallengeStates(2)));
  Run("beatcup");
  // "beatcup" lowers the 4 to 3, so it does overwrite a better state, unlike "beatzone".
  EXPECT_EQ(ChallengeStates(2)[0], 3);
  EXPECT_EQ(ChallengeStates(2)[9], 2);

  // The target is out of reach in a challenge: killall leaves the score alone.
  mBoard->mScore = 250;
  Run("killall");
  EXPECT_EQ(mBoard->mScore, 250);
}

TEST_F(BoardConsoleTest, AssertGoesToTheInstalledHandler) {
  // The handler is a plain function pointer, so its lambda cannot capture; a static counter can be
  // used without capturing. It is zeroed on entry in case the test is repeated in one process.
  static int sAsserts = 0;
  sAsserts = 0;
  BorlLib::AssertHandler anOld = BorlLib::GetMyAssertHandler();
  BorlLib::SetMyAssertHandler([](const char*, const char*, const char*, const char*, int) {
    ++sAsserts;
    return true;
  });
  EXPECT_FALSE(Run("assert"));
  // The previous handler is put back before the count is checked, so later asserts do not end up
  // in this test's lambda.
  BorlLib::SetMyAssertHandler(anOld);
  EXPECT_EQ(sAsserts, 1);
}

TEST_F(BoardConsoleTest, ClosingAfterACommandReleasesOnePause) {
  StartAt("jungle3");
  mBoard->Pause(true, false);
  // Two pauses are stacked, so the count of 1 after "hide" shows that closing releases exactly
  // one.
  mBoard->Pause(true, false);
  Run("hide");
  EXPECT_EQ(mBoard->mPauseCount, 1);
  Run("ll");
  // "ll" leaves the console open, so no pause is released, and reopening the console has not added
  // one either.
  EXPECT_EQ(mBoard->mPauseCount, 1);
}

}  // namespace
