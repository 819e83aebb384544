// A run of the board played by the scripted bot, recorded into a demo file on the headless application
// and replayed on a fresh board: every update reaches the same game state, score, shots and chains.
#include "Support/BoardBot.h"
#include "Support/PlayfieldFixture.h"

#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Chains/Ball.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What one update left behind.
struct UpdateRecord {
  int mUpdate = 0;
  int mGameState = 0;
  int mScore = 0;
  int mShotsFired = 0;
  int mInFlight = 0;
  std::vector<std::vector<uint32_t>> mChains;  // each curve's ball ids, rearmost first
  std::vector<float> mRearPoints;              // each curve's rearmost way point (-1: no balls)
  bool operator==(const UpdateRecord&) const = default;
};

void PrintTo(const UpdateRecord& r, std::ostream* theStream) {
  *theStream << "update " << r.mUpdate << " state " << r.mGameState << " score " << r.mScore << " shots "
             << r.mShotsFired << " in flight " << r.mInFlight;
}

class BoardReplayTest : public PlayfieldTest {
 protected:
  static constexpr int kUpdates = 1500;

  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
  }

  // A fresh board on the fixture's two-curve level, with the board's globals, ball ids and random numbers
  // started over.
  void StartRun() {
    if (mBoard != nullptr && mBoard->mParent != nullptr) mGame->mWidgetManager->RemoveWidget(mBoard);
    Fayn::gBoardGlobals.Reset();
    Fayn::Ball::ResetIdGen();
    NewInitedBoard();
    // Seeded after the board's start: loading the fixture's levels (the first run only) draws numbers.
    Fayn::SRand(kSeed);
    StartBoardLevel("pair");
    AttachBoard();
  }

  UpdateRecord Record() const {
    UpdateRecord r;
    r.mUpdate = mGame->mUpdateCount;
    r.mGameState = mBoard->mGameState;
    r.mScore = mBoard->mScore;
    r.mShotsFired = mBoard->mLevelStats.mNumShotsFired;
    r.mInFlight = int(mBoard->mBullets.size());
    for (int i = 0; i < mBoard->mLevel->mNumCurves; ++i) {
      const Fayn::CurveMgr& aCurve = *mBoard->mLevel->mCurveMgr[i];
      r.mChains.emplace_back();
      for (const Fayn::Ball* aBall : aCurve.mBallList) r.mChains.back().push_back(aBall->GetId());
      r.mRearPoints.push_back(aCurve.mBallList.empty() ? -1 : aCurve.mBallList.front()->GetWayPoint());
    }
    return r;
  }

  TestSupport::ScopedTempFolder mDemoFolder{"boardreplay"};
};

TEST_F(BoardReplayTest, ARecordedRunReplaysToTheSameStateScoreAndShotsAtTheSameUpdates) {
  const std::string aDemo = (mDemoFolder.Path() / "run.dmo").string();
  StartRun();
  StartDemoRecording(aDemo);
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { DemoClickAt(x, y, n); });
  std::vector<UpdateRecord> aRecorded;
  for (int i = 0; i < kUpdates && mBoard->mGameState == 1; ++i) {
    aBot.Act();
    ASSERT_TRUE(DemoUpdate());
    aRecorded.push_back(Record());
  }
  ASSERT_TRUE(EndDemoRecording());
  ASSERT_GT(aBot.Clicks(), 10);
  // The run did play: shots flew, cleared balls and scored.
  EXPECT_GT(aRecorded.back().mShotsFired, 5);
  EXPECT_GT(mBoard->mLevelStats.mNumBallsCleared, 0);
  EXPECT_GT(aRecorded.back().mScore, 0);
  int aFlying = 0;
  for (const UpdateRecord& r : aRecorded) aFlying += r.mInFlight > 0 ? 1 : 0;
  EXPECT_GT(aFlying, 20);

  // A fresh board replays the demo: live clicks are ignored, and the demo holds at its last update.
  StartRun();
  ASSERT_EQ(StartDemoPlayback(aDemo), "");
  std::vector<UpdateRecord> aReplayed;
  while (aReplayed.size() < aRecorded.size() + 10) {
    if (aReplayed.size() == 100) DemoClickAt(10, 10);
    if (!DemoUpdate()) break;
    aReplayed.push_back(Record());
  }
  EndDemoPlayback();
  ASSERT_EQ(aReplayed.size(), aRecorded.size());
  for (size_t i = 0; i < aRecorded.size(); ++i)
    ASSERT_EQ(aReplayed[i], aRecorded[i]) << "at update " << i + 1;
}

// "Main Menu" ends the game once the board has been drawn twice without the dialog; frames come at the
// machine's pace, so the replay must end the game at the recorded update however many it draws.
TEST_F(BoardReplayTest, TheDeferredEndOfAGameReplaysAtItsRecordedUpdateWhateverTheFramesDrawn) {
  const std::string aDemo = (mDemoFolder.Path() / "end.dmo").string();
  Fayn::MemoryImage aTarget;
  aTarget.Create(800, 600);
  Fayn::Graphics g(&aTarget);
  mGame->mMenuDefaults = [](bool) {};  // the menu that follows is not this test's
  // Runs until the board is handed over, drawing it every theDrawEvery updates (0: never); answers the
  // update it went at, or -1.
  const auto aRunToTheEnd = [&](int theDrawEvery) {
    for (int i = 1; i <= 60; ++i) {
      if (i == 5) mGame->DoDeferredEndGame();
      if (!DemoUpdate()) return -1;
      if (mGame->mBoard == nullptr) return mGame->mUpdateCount;
      if (theDrawEvery > 0 && i % theDrawEvery == 0) mBoard->Draw(&g);
    }
    return -1;
  };

  StartRun();
  StartDemoRecording(aDemo);
  const int anEnd = aRunToTheEnd(7);
  ASSERT_TRUE(EndDemoRecording());
  ASSERT_GT(anEnd, 14);  // two frames at updates 7 and 14
  mGame->ProcessSafeDeleteList();
  mBoard = nullptr;

  for (const int aDrawEvery : {0, 1}) {
    SCOPED_TRACE(aDrawEvery);
    StartRun();
    ASSERT_EQ(StartDemoPlayback(aDemo), "");
    EXPECT_EQ(aRunToTheEnd(aDrawEvery), anEnd);
    // Every recorded command was taken: the demo holds at its end.
    EXPECT_FALSE(DemoUpdate());
    EXPECT_TRUE(mGame->IsDemoStreamUsedUp());
    EndDemoPlayback();
    mGame->ProcessSafeDeleteList();
    mBoard = nullptr;
  }
}

}  // namespace
