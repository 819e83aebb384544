// A game on the board from start to end, as the game application runs one: the board is built, set up and
// given its first level on a worker thread, played on the main thread, advanced to the next level and torn
// down.
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Support/PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class BoardGameTest : public PlayfieldTest {};

TEST_F(BoardGameTest, BuiltOnAWorkerPlaysAndAdvancesToTheNextLevel) {
  LoadFixtureLevels();
  WriteSoundscapes();
  RemoveBoard();

  Fayn::Board* aBoard = nullptr;
  bool isStarted = false;
  std::thread aWorker([&] {
    aBoard = new Fayn::Board(mGame, -1);
    aBoard->mAdventureMode = true;
    isStarted = aBoard->Init(false);
    aBoard->Resize(0, 0, mGame->mWidth, mGame->mHeight);
    isStarted = isStarted && aBoard->StartLevel(1, false, false, false);
  });
  aWorker.join();
  mGame->mBoard = mBoard = aBoard;
  ASSERT_TRUE(isStarted);
  ASSERT_NE(mBoard->mLevel, nullptr);
  EXPECT_EQ(mBoard->mLevel->mId, "plain");
  EXPECT_EQ(mBoard->mLevelNum, 1);

  Fayn::CurveMgr* aCurve = mBoard->mLevel->mCurveMgr[0];
  ASSERT_NE(aCurve, nullptr);
  int aMovedUpdates = 0;
  float aLastRear = -1;
  for (int i = 0; i < 1000; ++i) {
    mBoard->Update();
    ASSERT_EQ(mBoard->mGameState, 1) << "update " << i;
    if (!aCurve->mBallList.empty()) {
      const float aRear = aCurve->mBallList.front()->GetWayPoint();
      if (aRear != aLastRear) ++aMovedUpdates;
      aLastRear = aRear;
    }
  }
  EXPECT_GT(aMovedUpdates, 500);

  mBoard->ContinueToNextLevel(-1, true);
  ASSERT_NE(mBoard->mLevel, nullptr);
  EXPECT_EQ(mBoard->mLevel->mId, "timed");
  EXPECT_EQ(mBoard->mLevelNum, 2);
  EXPECT_EQ(mBoard->mGameState, 1);
  for (int i = 0; i < 100; ++i) mBoard->Update();
  EXPECT_EQ(mBoard->mGameState, 1);

  RemoveBoard();
}

}  // namespace
