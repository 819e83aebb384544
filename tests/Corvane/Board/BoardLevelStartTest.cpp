// Level start, restart and advance on a small adventure of two zones: the board's own level copy, the
// lives of checkpoint levels, the song cycle, the checkpoint restarts and the profile records.
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The fixture's small adventure of two zones (LoadAdventureLevels).
const std::vector<std::string> kLevelIds = {"jungle1", "jungle2", "jungle3",    "jungle4",  "jungle5",
                                            "jungle6", "jungle7", "jungleboss", "village1", "village2"};

// Drives the board through its public start and restart calls, then reads board, level and profile
// fields directly. Start hands in no level of its own and passes the board's result back, so a
// test can check a refused start as well as a good one. LevelId gives an empty string when the
// board holds no level, so a comparison fails cleanly instead of dereferencing null.
class BoardLevelStartTest : public AdventureBoardTest {
 protected:
  bool Start(const std::string& theId) { return mBoard->StartLevel(theId, false, false, false, nullptr); }
  std::string LevelId() { return mBoard->mLevel != nullptr ? mBoard->mLevel->mId : std::string(); }
};

// Identity is checked by address: the level, the background and the tunnel must be the same
// objects after the second start, since equal contents would also pass if they had been rebuilt.
TEST_F(BoardLevelStartTest, SameLevelIsReinitialisedAndKeepsItsBackgroundAndTunnels) {
  StartAt("jungle2");
  Fayn::Level* aLevel = mBoard->mLevel;
  ASSERT_EQ(mBoard->mTunnels[2].size(), 1u);
  const Fayn::Tunnel* aTunnel = &mBoard->mTunnels[2].front();
  EXPECT_EQ(aTunnel->mX, 10);
  EXPECT_EQ(aTunnel->mY, 20);
  // An empty image serves as a marker here. The board takes over the raw pointer, so the test does
  // not delete it, and after the change of level the pointer is compared but not dereferenced.
  auto* aBackground = new Fayn::MemoryImage();
  mBoard->mLevelBkg = aBackground;

  // The id differs in case from the running level's, yet it must count as the same level and take
  // the path that keeps the copy.
  ASSERT_TRUE(Start("JUNGLE2"));
  EXPECT_EQ(mBoard->mLevel, aLevel);
  EXPECT_EQ(mBoard->mLevelBkg, aBackground);
  ASSERT_EQ(mBoard->mTunnels[2].size(), 1u);
  EXPECT_EQ(&mBoard->mTunnels[2].front(), aTunnel);
  EXPECT_EQ(mBoard->mLevel->mBoard, mBoard);

  // Another level lets the background and the tunnels go.
  ASSERT_TRUE(Start("jungle3"));
  EXPECT_NE(mBoard->mLevelBkg, aBackground);
  EXPECT_TRUE(mBoard->mTunnels[2].empty());
}

// A level filled in through the out-pointer and parked in mNextLevel becomes the running level
// itself, not a second copy. mNextLevel must then be null, so that one pointer owns the level.
TEST_F(BoardLevelStartTest, PreloadedLevelIsTakenOver) {
  StartAt("jungle1");
  Fayn::Level* aNext = nullptr;
  ASSERT_TRUE(mGame->mLevelMgr->GetLevelById("jungle2", &aNext, mBoard));
  mBoard->mNextLevel = aNext;
  ASSERT_TRUE(Start("jungle2"));
  EXPECT_EQ(mBoard->mLevel, aNext);
  EXPECT_EQ(mBoard->mNextLevel, nullptr);
  // The transition set the preloaded level's tunnels up already.
  EXPECT_TRUE(mBoard->mTunnels[2].empty());
}

TEST_F(BoardLevelStartTest, UnknownIdLeavesTheBoardOnItsLevel) {
  StartAt("jungle3");
  Fayn::Level* aLevel = mBoard->mLevel;
  const int aLevelNum = mBoard->mLevelNum;
  EXPECT_FALSE(Start("nosuch"));
  // The running level handed in is the board's: it is not deleted.
  EXPECT_FALSE(mBoard->StartLevel("nosuch", false, false, false, mBoard->mLevel));
  // Level numbers count from 1 in a list of ten, so 99 lies past the end and 0 just before the
  // start. Both must be refused without touching the level or its number.
  EXPECT_FALSE(mBoard->StartLevel(99, false, false, false));
  EXPECT_FALSE(mBoard->StartLevel(0, false, false, false));
  EXPECT_EQ(mBoard->mLevel, aLevel);
  EXPECT_EQ(LevelId(), "jungle3");
  EXPECT_EQ(mBoard->mLevelNum, aLevelNum);
  // The level still plays.
  for (int i = 0; i < 10; ++i) mBoard->mLevel->UpdatePlaying();
}

TEST_F(BoardLevelStartTest, CheckpointLevelsTopUpLives) {
  struct Case {
    const char* mId;
    bool mChallenge;
    int mLives;
    int mExpected;
  };
  // The top-up raises lives to 3 but does not lower them: jungle6 turns 2 into 3 and leaves 5
  // alone. The boss level gets none, although it counts as a checkpoint level elsewhere, and
  // neither does village1 in challenge mode.
  const Case kCases[] = {
      {"village1", false, 1, 3},   {"jungle6", false, 2, 3}, {"jungle6", false, 3, 3},
      {"jungle6", false, 5, 5},    {"jungle1", false, 1, 1}, {"jungle2", false, 2, 2},
      {"jungleboss", false, 1, 1}, {"village1", true, 1, 1},
  };
  for (const Case& c : kCases) {
    mBoard->mGauntletMode = c.mChallenge;
    mBoard->mAdventureMode = !c.mChallenge;
    mBoard->mNumLives = c.mLives;
    ASSERT_TRUE(mBoard->StartLevel(c.mId, false, true, false, nullptr)) << c.mId;
    EXPECT_EQ(mBoard->mNumLives, c.mExpected) << c.mId << " with " << c.mLives;
    // The recorded count is the one from before the top-up: village1 entered with 1 life plays
    // with 3 but records 1.
    EXPECT_EQ(mBoard->mLivesAtLevelStart, c.mLives) << c.mId;
  }
}

TEST_F(BoardLevelStartTest, BarTargetAndProfileRecordsFollowTheMode) {
  mBoard->mScore = 500;
  StartAt("jungle3");
  ASSERT_NE(Fayn::gDDS, nullptr);
  // The target is relative to the score held when the level starts, which is why the score is set
  // to 500 before StartAt.
  EXPECT_EQ(mBoard->mBarTargetScore, 500 + Fayn::gDDS->GetVimuScore(0));
  EXPECT_EQ(Vars().mLevel, 3);
  EXPECT_EQ(Vars().mZone, 1);
  EXPECT_FALSE(Vars().mZoneFlags[0]);
  EXPECT_EQ(mBoard->mLevelNum, 3);

  mBoard->mAdventureMode = false;
  mBoard->mGauntletMode = true;
  ASSERT_TRUE(Start("village2"));
  // Outside adventure mode the target is the largest int, which puts it out of reach of normal
  // scoring.
  EXPECT_EQ(mBoard->mBarTargetScore, INT_MAX);
  // Plays of challenge level 12 (zone 2, level 2) are its entry in the challenge order, from 3 on.
  EXPECT_EQ(mGame->mProfile->mChallengeTempleStats.mStats[3 + 11], 1);
}

TEST_F(BoardLevelStartTest, SongsCycleAndTheBossPlaysItsOwn) {
  StartAt("jungle5");
  // Set after StartAt, so the sequence begins from a known value whatever the start left there.
  // Songs 0 to 5 take turns: 4 leads to 5, then wraps to 0. The boss takes 6, and village1 goes on
  // with 1, as if the boss had not used up a turn.
  Fayn::gTuneNum = 4;
  std::vector<int> aTunes;
  std::vector<std::string> anIds;
  for (int i = 0; i < 4; ++i) {
    mBoard->ContinueToNextLevel(-1, true);
    aTunes.push_back(Fayn::gTuneNum);
    anIds.push_back(LevelId());
  }
  EXPECT_EQ(anIds, (std::vector<std::string>{"jungle6", "jungle7", "jungleboss", "village1"}));
  EXPECT_EQ(aTunes, (std::vector<int>{5, 0, 6, 1}));
  EXPECT_EQ(Fayn::kLevelSongs[6], 127);
  EXPECT_EQ(Fayn::kLevelSongs[1], 24);
}

// Checkpoints are indexed by zone from 0, and their scores by place in the zone: 0 for its first
// level, 1 for level 6, 2 for the boss. The score is filed under the level being entered, so
// leaving jungle5 with 111 fills the level-6 entry.
TEST_F(BoardLevelStartTest, CheckpointScoresAreStoredOnArrival) {
  StartAt("jungle5");
  mBoard->mScore = 111;
  mBoard->ContinueToNextLevel(-1, true);
  EXPECT_EQ(Vars().mCheckpoints[0].mScores[1], 111);
  StartAt("jungle7");
  mBoard->mScore = 222;
  mBoard->ContinueToNextLevel(-1, true);
  EXPECT_EQ(Vars().mCheckpoints[0].mScores[2], 222);
  // The board already stands on the boss level after the previous advance, so this one crosses
  // into the second zone and fills that zone's first entry.
  mBoard->mScore = 333;
  mBoard->ContinueToNextLevel(-1, true);
  EXPECT_EQ(Vars().mCheckpoints[1].mScores[0], 333);
  // The boss level's checkpoint score is its zone's level-6 entry.
  StartAt("jungleboss");
  EXPECT_EQ(mBoard->GetCheckpointScore(), 111);
}

TEST_F(BoardLevelStartTest, ContinueTakesThePendingIdAndRepeatsTheLastLevel) {
  StartAt("jungle1");
  // The pending id wins over list order, which would have led from jungle1 to jungle2.
  mBoard->mPendingLevelId = "village2";
  mBoard->ContinueToNextLevel(-1, true);
  EXPECT_EQ(LevelId(), "village2");

  // Cleared so that the next advance is decided by the list alone. village2 is the tenth and last
  // level, so with nothing after it the advance starts it again.
  mBoard->mPendingLevelId.clear();
  StartAt("village2");
  mBoard->ContinueToNextLevel(-1, true);
  EXPECT_EQ(LevelId(), "village2");
  EXPECT_EQ(mBoard->mLevelNum, int(kLevelIds.size()));

  // An index picks that level.
  mBoard->ContinueToNextLevel(4, true);
  EXPECT_EQ(LevelId(), "jungle4");
  EXPECT_EQ(mBoard->mLevelNum, 4);
}

TEST_F(BoardLevelStartTest, ContinueAddsTheLevelStatisticsUnlessAlreadyAdded) {
  StartAt("jungle1");
  mBoard->mStateCount = 500;
  mBoard->mPlayStartCount = 120;
  mBoard->mLevelStats.mNumBallsCleared = 7;
  // False means the level's statistics still have to be added to the game's. Time played is the
  // state count less the count at which play began, 500 - 120 = 380, so it must be worked out
  // before the advance resets the state count to 0.
  mBoard->ContinueToNextLevel(-1, false);
  EXPECT_EQ(mBoard->mGameStats.mTimePlayed, 380);
  EXPECT_EQ(mBoard->mGameStats.mNumBallsCleared, 7);
  EXPECT_EQ(mBoard->mStateCount, 0);
  EXPECT_EQ(mBoard->mGameState, 1);
}

// A checkpoint restart goes back to the nearest checkpoint at or before the level: jungle3 and
// jungle5 fall back to jungle1, jungle7 to jungle6. The stored score replaces the current 99, and
// the difficulty step goes up by one while the loss count is cleared.
TEST_F(BoardLevelStartTest, RestartFromCheckpointStartsItsLevelWithItsScore) {
  struct Case {
    const char* mFrom;
    const char* mTo;
    int mScore;
  };
  Vars().mCheckpoints[0].mScores[0] = 1234;
  Vars().mCheckpoints[0].mScores[1] = 5678;
  const Case kCases[] = {
      {"jungle3", "jungle1", 1234}, {"jungle5", "jungle1", 1234}, {"jungle7", "jungle6", 5678}};
  for (const Case& c : kCases) {
    StartAt(c.mFrom);
    mBoard->mNumLives = 0;
    mBoard->mScore = 99;
    Vars().mDifficultyTierStep = 2;
    Vars().mLevelLosses = 4;
    EXPECT_TRUE(mBoard->RestartLevel(true, nullptr)) << c.mFrom;
    EXPECT_EQ(LevelId(), c.mTo);
    // GetLevelIndex counts from 0 and mLevelNum from 1, hence the added 1.
    EXPECT_EQ(mBoard->mLevelNum, mGame->mLevelMgr->GetLevelIndex(c.mTo) + 1);
    EXPECT_EQ(mBoard->mScore, c.mScore);
    EXPECT_EQ(mBoard->mLevelBeginScore, c.mScore);
    // Points left to the next multiple of 1000: a score of 1234 leaves 766, and 5678 leaves 322.
    EXPECT_EQ(mBoard->mPointsToNextLife, 1000 - c.mScore % 1000);
    EXPECT_EQ(mBoard->mNumLives, 3);
    EXPECT_EQ(Vars().mDifficultyTierStep, 3);
    EXPECT_EQ(Vars().mDifficultyTier, 3);
    EXPECT_EQ(Vars().mLevelLosses, 0);
    EXPECT_TRUE(mBoard->mCheckpointShown);
    EXPECT_FALSE(mBoard->mRestarting);
    EXPECT_EQ(mBoard->mGameState, 1);
  }
  // The last case left the board on jungle6, which is its own checkpoint. The result is the
  // manager's entry, not the board's running copy.
  EXPECT_EQ(mBoard->GetCheckpointLevel(), mGame->mLevelMgr->GetLevelById("jungle6"));
}

TEST_F(BoardLevelStartTest, GameOverEarlyInTheFirstZoneStartsAgainAtJungle1) {
  StartAt("jungle4");
  mBoard->mNumLives = 0;
  mBoard->mScore = 4321;
  Vars().mScore = 4321;
  // With no lives left the restart wipes both the board's score and the profile's, unlike a
  // checkpoint restart, which brings a stored score back. The level handed in is the board's own.
  EXPECT_TRUE(mBoard->RestartLevel(false, mBoard->mLevel));
  EXPECT_EQ(LevelId(), "jungle1");
  EXPECT_EQ(mBoard->mLevelNum, 1);
  EXPECT_EQ(mBoard->mNumLives, 3);
  EXPECT_EQ(mBoard->mScore, 0);
  EXPECT_EQ(Vars().mScore, 0);
  EXPECT_EQ(mBoard->mPointsToNextLife, 1000);

  // A lost life with lives left replays the same copy.
  StartAt("jungle2");
  Fayn::Level* aLevel = mBoard->mLevel;
  mBoard->mNumLives = 2;
  mBoard->mScore = 300;
  EXPECT_TRUE(mBoard->RestartLevel(false, mBoard->mLevel));
  EXPECT_EQ(mBoard->mLevel, aLevel);
  EXPECT_EQ(mBoard->mScore, 300);
  // Still one tunnel: replaying the same copy must not add its tunnels a second time.
  EXPECT_EQ(mBoard->mTunnels[2].size(), 1u);
}

TEST_F(BoardLevelStartTest, RestartOntoAMissingLevelKeepsTheRunningOne) {
  // The fixture level file has no "jungle1": the game-over restart cannot start it.
  LoadFixtureLevels();
  ASSERT_TRUE(Start("timed"));
  Fayn::Level* aLevel = mBoard->mLevel;
  mBoard->mNumLives = 0;
  // A failed restart must also clear mRestarting, and the level must survive it, which the updates
  // below exercise by running it.
  EXPECT_FALSE(mBoard->RestartLevel(false, mBoard->mLevel));
  EXPECT_EQ(mBoard->mLevel, aLevel);
  EXPECT_EQ(LevelId(), "timed");
  EXPECT_FALSE(mBoard->mRestarting);
  for (int i = 0; i < 10; ++i) mBoard->mLevel->UpdatePlaying();
}

TEST_F(BoardLevelStartTest, MendedEdges) {
  // A checkpoint outside the list keeps the running level: the boss number points far past it.
  StartAt("jungleboss");
  // The restart still reports success here, although the checkpoint lookup gives null and the
  // board stays on the boss level.
  EXPECT_TRUE(mBoard->RestartLevel(true, nullptr));
  EXPECT_EQ(LevelId(), "jungleboss");
  EXPECT_EQ(mBoard->GetCheckpointLevel(), nullptr);

  // An extra-life step of 0 gives no life by points.
  mGame->mLevelMgr->mPointsForExtraLife = 0;
  // The step is what the score is divided by to find the points left, and a remainder by zero is
  // undefined in C++, so the count has to stay 0 on both restart paths.
  StartAt("jungle3");
  EXPECT_TRUE(mBoard->RestartLevel(true, nullptr));
  EXPECT_EQ(mBoard->mPointsToNextLife, 0);
  EXPECT_TRUE(mBoard->RestartFromZone(2));
  EXPECT_EQ(mBoard->mPointsToNextLife, 0);
  EXPECT_EQ(LevelId(), "village1");
  EXPECT_EQ(mBoard->mLevelNum, 9);

  // An iron-frog level numbered as a boss writes no challenge state outside the record.
  mBoard->mAdventureMode = false;
  // The flag is set on the manager's level before the start, and the assertion on IronFrogMode
  // confirms that it reached the board's level.
  mGame->mLevelMgr->GetLevelById("jungleboss")->mIronFrog = true;
  const std::vector<int32_t> aBefore(std::begin(mGame->mProfile->mChallengeStates),
                                     std::end(mGame->mProfile->mChallengeStates));
  ASSERT_TRUE(Start("jungleboss"));
  ASSERT_TRUE(mBoard->IronFrogMode());
  EXPECT_EQ(std::vector<int32_t>(std::begin(mGame->mProfile->mChallengeStates),
                                 std::end(mGame->mProfile->mChallengeStates)),
            aBefore);
  // A numbered iron-frog level opens its challenge state.
  mGame->mLevelMgr->GetLevelById("jungle3")->mIronFrog = true;
  ASSERT_TRUE(Start("jungle3"));
  // jungle3 is level 3, so its entry sits at index 2.
  EXPECT_EQ(mGame->mProfile->mChallengeStates[2], 2);
  EXPECT_EQ(mGame->mProfile->mBestIronFrogLevel, INT_MAX);
}

TEST_F(BoardLevelStartTest, CheckpointQueries) {
  struct Case {
    const char* mId;
    bool mCheckpoint;
    bool mPostcard;
  };
  // Three of these levels are checkpoints, but jungle6 alone also asks for the postcard.
  const Case kCases[] = {{"jungle1", false, false}, {"jungle2", false, false}, {"jungle6", true, true},
                         {"jungle7", false, false}, {"village1", true, false}, {"jungleboss", true, false}};
  for (const Case& c : kCases) {
    ASSERT_TRUE(Start(c.mId));
    EXPECT_EQ(mBoard->IsCheckpointLevel(), c.mCheckpoint) << c.mId;
    EXPECT_EQ(mBoard->ShouldShowCheckpointPostcard(), c.mPostcard) << c.mId;
  }
  EXPECT_FALSE(mBoard->IsAboutToDoCheckpointEffect());

  StartAt("jungle7");
  Vars().mCheckpoints[0].mScores[1] = 800;
  Vars().mZone = 1;
  // From jungle7 the effect points the profile back at level 6 and its stored score of 800. The
  // pending mCheckpoint object goes with the query turning true, which was false before the call.
  mBoard->DoCheckpointEffect(true);
  ASSERT_NE(mBoard->mCheckpoint, nullptr);
  EXPECT_TRUE(mBoard->IsAboutToDoCheckpointEffect());
  EXPECT_EQ(Vars().mScore, 800);
  EXPECT_EQ(Vars().mLevel, 6);
}

}  // namespace
