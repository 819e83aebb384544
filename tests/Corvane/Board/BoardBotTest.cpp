// A stand-in level played through the board's input alone: the scripted bot wins it, and left idle the
// same level is lost once its chain reaches the hole.
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Board/GameStats.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Support/BoardBot.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

namespace {

class BoardBotTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    // An adventure player who has seen the first level's tips and the pad hint.
    mProfile.mSeenHints = 1 | 2 | 8;
    mGame->mProfile = &mProfile;
  }
  void TearDown() override {
    mGame->mProfile = nullptr;
    PlayfieldTest::TearDown();
  }

  // The first adventure level ("plain") with a short practice chain on its curve: kChainBalls balls of
  // three colours, a bar filled by kBarPoints, the usual speed.
  Fayn::Level& StartPracticeLevel() {
    LoadFixtureLevels();
    mBoard->mAdventureMode = true;
    return PlayfieldTest::StartPracticeLevel("plain", kChainBalls, kBarPoints);
  }

  // Updates until the game state leaves 1 or theMaxUpdates have passed, the bot (when given) taking its
  // turn before each update; the updates run.
  int PlayUntilStateChanges(int theMaxUpdates, TestSupport::BoardBot* theBot) {
    int n = 0;
    while (n < theMaxUpdates && mBoard->mGameState == 1) {
      if (theBot != nullptr) theBot->Act();
      UpdateBoard();
      ++n;
    }
    return n;
  }

  static constexpr int kBarPoints = 300;
  static constexpr int kChainBalls = 15;
  Fayn::UserProfile mProfile;
};

TEST_F(BoardBotTest, TheBotWinsTheLevelThroughClicksAlone) {
  Fayn::Level& aLevel = StartPracticeLevel();
  Fayn::CurveMgr& aCurve = *aLevel.mCurveMgr[0];
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
  const int anUpdates = PlayUntilStateChanges(4000, &aBot);
  ASSERT_EQ(mBoard->mGameState, 12) << "after " << anUpdates << " updates and " << aBot.Clicks() << " clicks";

  // Every ball fed onto the track was cleared (a full bar may stop the feed before the curve's own
  // count), and so was every shot that stayed on it: the others left the field or met a wall (discarded),
  // or merged beside a ball that exploded meanwhile (dropped).
  const Fayn::GameStats& aStats = mBoard->mLevelStats;
  EXPECT_LE(aCurve.mNumBallsCreated, kChainBalls);
  EXPECT_GT(aStats.mNumShotsFired, 0);
  EXPECT_GE(mProfile.mBallsDiscarded, aStats.mNumMissedShots);
  EXPECT_GE(aStats.mNumBallsCleared, aCurve.mNumBallsCreated);
  EXPECT_LE(aStats.mNumBallsCleared,
            aCurve.mNumBallsCreated + aStats.mNumShotsFired - mProfile.mBallsDiscarded);
  EXPECT_GE(mBoard->mScore, mBoard->mBarTargetScore);
  EXPECT_TRUE(aCurve.mBallList.empty() && aCurve.mPendingBalls.empty());

  // The win closed the level's time and kept it as the level's best; the frog is empty, no shot flies,
  // the level-complete sound played once and bursts line the emptied track one after the other.
  EXPECT_EQ(aStats.mTimePlayed, mBoard->mStateCount - mBoard->mPlayStartCount);
  EXPECT_EQ(mProfile.mAdvVars.mBestTimes[0], aStats.mTimePlayed);
  EXPECT_EQ(mProfile.mAdvVars.mHighestLevel, 1);
  EXPECT_EQ(mBoard->mGun->GetBullet(), nullptr);
  EXPECT_TRUE(mBoard->mBullets.empty());
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_LEVEL_COMPLETE), 1);
  ASSERT_FALSE(mBoard->mEndLevelExplosions.empty());
  int aDelay = 1;
  for (const Fayn::EndLevelExplosion* anExplosion : mBoard->mEndLevelExplosions) {
    EXPECT_EQ(anExplosion->mDelay, aDelay);
    EXPECT_EQ(anExplosion->mY, 100);
    aDelay += 5;
  }
}

TEST_F(BoardBotTest, LeftIdleTheChainReachesItsHoleAndTheLevelIsLost) {
  Fayn::Level& aLevel = StartPracticeLevel();
  const int anUpdates = PlayUntilStateChanges(6000, nullptr);
  ASSERT_EQ(mBoard->mGameState, 2) << "after " << anUpdates << " updates";
  EXPECT_EQ(mBoard->mStateCount, 0);
  EXPECT_TRUE(aLevel.mCurveMgr[0]->IsLosing());
  EXPECT_TRUE(mBoard->mBullets.empty());
  EXPECT_EQ(mProfile.mAdvVars.mLevelLosses, 1);
  // The chain needed its time to roll 600 points at half a point an update.
  EXPECT_GT(anUpdates, 600);
}

}  // namespace
