// A stand-in level played through the board's input alone: the scripted bot wins it, and left idle the
// same level is lost once its chain reaches the hole.
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Support/BoardBot.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

namespace {

class BoardBotTest : public PlayfieldTest {
 protected:
  // The "plain" fixture level with a short practice chain on its curve: three colours, a bar filled by
  // kBarPoints, the usual speed.
  Fayn::Level& StartPracticeLevel() {
    LoadFixtureLevels();
    TestSupport::CurveFile aFile;
    aFile.mTuning.mSpeed = 0.5f;
    aFile.mTuning.mStartDistance = 30;
    aFile.mTuning.mOverallPowerupChance = 0;
    aFile.mTuning.mNumColors = 3;
    aFile.mTuning.mVimuScore = kBarPoints;
    aFile.mPoints = CurveRun(50, 100, 1, 0, 600);
    WriteDataFile("levels/plain/one.dat", aFile.Bytes());
    Fayn::Level& aLevel = StartBoardLevel("plain");
    UpdateUntilClicksTaken();
    return aLevel;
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
};

TEST_F(BoardBotTest, LeftIdleTheChainReachesItsHoleAndTheLevelIsLost) {
  Fayn::Level& aLevel = StartPracticeLevel();
  const int anUpdates = PlayUntilStateChanges(6000, nullptr);
  ASSERT_EQ(mBoard->mGameState, 2) << "after " << anUpdates << " updates";
  EXPECT_EQ(mBoard->mStateCount, 0);
  EXPECT_TRUE(aLevel.mCurveMgr[0]->IsLosing());
  EXPECT_TRUE(mBoard->mBullets.empty());
  // The chain needed its time to roll 600 points at half a point an update.
  EXPECT_GT(anUpdates, 600);
}

}  // namespace
