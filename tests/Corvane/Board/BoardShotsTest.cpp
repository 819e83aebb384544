// The board's shots in flight and its end checks, on a bare level whose curve runs along y = 100 of an
// 800 by 600 board: a fresh shot's two passes, merging, the treasure, the edges of the field, and what
// decides a won, lost or continuing level; with the playing update's own small parts.
#include "Support/PlayfieldFixture.h"

#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/CursorBloom.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class BoardShotsTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    ResetBoard();
  }
  void TearDown() override {
    mBoard->mTreasurePoint = nullptr;
    mGame->mProfile = nullptr;
    ChainScenarioTest::TearDown();
  }

  // A fresh 800 by 600 board on a bare level with no curve yet.
  void ResetBoard() {
    NewBoard();
    mBoard->Resize(0, 0, 800, 600);
    PlayLevel();
  }
  Fayn::CurveMgr& StraightCurve() { return AddCurveOnPoints(CurveRun(0, 100, 1, 0, 800)); }

  // A shot the board owns from now on, flying with (vx, vy) a step; not just fired unless asked.
  Fayn::Bullet* AddShot(float x, float y, float vx = 0, float vy = 0, bool justFired = false,
                        int theColor = 2) {
    Fayn::Bullet* aShot = NewShot(x, y, theColor).release();
    aShot->SetVelocity(vx, vy);
    aShot->SetJustFired(justFired);
    mBoard->AddFiredBullet(aShot);
    return aShot;
  }
  bool Flying(const Fayn::Bullet* theShot) const {
    return std::find(mBoard->mBullets.begin(), mBoard->mBullets.end(), theShot) != mBoard->mBullets.end();
  }

  Fayn::UserProfile mProfile;
};

TEST_F(BoardShotsTest, AShotFiredThisUpdateIsTestedAtItsStartAndAfterOneStep) {
  struct Case {
    const char* mName;
    bool mJustFired;
    float mY;
    bool mGone;    // left the field
    int mCounted;  // passes that counted its colour
  };
  const Case kCases[] = {
      {"fresh shot inside", true, 300, false, 2},
      {"older shot inside", false, 300, false, 1},
      // Above the top edge and flying down: a fresh shot is tested where it left the frog and is gone at
      // once; an older one moves first and stays.
      {"fresh shot above the top", true, -1, true, 0},
      {"older shot above the top", false, -1, false, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ResetBoard();
    Fayn::Bullet* aShot = AddShot(400, c.mY, 3, 5, c.mJustFired);
    mBoard->UpdateBullets();
    EXPECT_EQ(mBoard->mBallColorMap[2], c.mCounted);
    EXPECT_EQ(mBoard->mLevelStats.mNumMissedShots, c.mGone ? 1 : 0);
    ASSERT_EQ(Flying(aShot), !c.mGone);
    if (c.mGone) continue;
    // One step, whichever pass it was made in, and the flag is spent.
    EXPECT_FLOAT_EQ(aShot->GetX(), 403);
    EXPECT_FLOAT_EQ(aShot->GetY(), c.mY + 5);
    EXPECT_FALSE(aShot->GetJustFired());
  }
}

TEST_F(BoardShotsTest, AShotThatMergesLeavesTheListAndBelongsToTheChain) {
  Fayn::CurveMgr& aCurve = StraightCurve();
  PlaceChain(aCurve, 200, 3, 100);
  Fayn::Bullet* aShot = AddShot(312, 100);
  Fayn::Bullet* aMiss = AddShot(600, 400);
  mBoard->UpdateBullets();
  EXPECT_FALSE(Flying(aShot));
  // The curve merges it (and frees it later): still alive, the sanitizer would notice otherwise.
  ASSERT_EQ(aCurve.mMergingBullets.size(), 1u);
  EXPECT_EQ(aCurve.mMergingBullets.front(), aShot);
  EXPECT_EQ(aShot->GetHitBall(), BallAt(aCurve, 1));
  EXPECT_TRUE(Flying(aMiss));
  EXPECT_EQ(mBoard->mBallColorMap[2], 1);
}

TEST_F(BoardShotsTest, TheTreasureStopsANormalShotAndACannonShotGoesOnToTheChain) {
  struct Case {
    bool mCannon;
    bool mStillFlying;
    bool mChainHit;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(c.mCannon ? "cannon" : "normal");
    ResetBoard();
    Fayn::CurveMgr& aCurve = StraightCurve();
    PlaceChain(aCurve, 250, 3, 10);  // balls at 250, 260 and 270
    Fayn::MemoryImage aFruit;
    aFruit.Create(40, 40);
    Fayn::TreasurePoint aSpot;
    aSpot.mX = 240;  // the fruit's centre lies on the middle ball
    aSpot.mY = 80;
    mBoard->mTreasurePoint = &aSpot;
    mBoard->mTreasureImage = &aFruit;
    Fayn::Bullet* aShot = AddShot(260, 100);
    aShot->SetIsCannon(c.mCannon);
    mBoard->UpdateBullets();
    EXPECT_TRUE(mBoard->mTreasureHit);
    EXPECT_EQ(mBoard->mLevelStats.mNumCoins, 1);
    EXPECT_EQ(Flying(aShot), c.mStillFlying);
    EXPECT_EQ(BallAt(aCurve, 1)->GetIsExploding(), c.mChainHit);
    EXPECT_TRUE(aCurve.mMergingBullets.empty());
    mBoard->mTreasurePoint = nullptr;
    mBoard->mTreasureImage = nullptr;
  }
}

TEST_F(BoardShotsTest, AShotLeavingByEachEdgeIsMissedAndOnlyANormalShotIsDiscarded) {
  const int r = Fayn::GetDefaultBallRadius();
  struct Case {
    const char* mName;
    float mX, mY;
    bool mGone;
  };
  const Case kCases[] = {
      {"left, past 80 outside", -81, 300, true},
      {"left, 80 outside", -80, 300, false},
      {"top, above", 400, -0.5f, true},
      {"top, on the edge", 400, 0, false},
      {"right, rim past 880", 881.0f + r, 300, true},
      {"right, rim on 880", 880.0f + r, 300, false},
      {"bottom, rim past 600", 400, 601.0f + r, true},
      {"bottom, rim on 600", 400, 600.0f + r, false},
  };
  mGame->mProfile = &mProfile;
  for (const bool isCannon : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.mName << (isCannon ? ", cannon" : ""));
      ResetBoard();
      mProfile.mBallsDiscarded = 0;
      mBoard->mNumClearsInARow = 4;
      Fayn::Bullet* aShot = AddShot(c.mX, c.mY);
      aShot->SetIsCannon(isCannon);
      mBoard->UpdateBullets();
      EXPECT_EQ(Flying(aShot), !c.mGone);
      EXPECT_EQ(mBoard->mLevelStats.mNumMissedShots, c.mGone ? 1 : 0);
      const bool isDiscarded = c.mGone && !isCannon;
      EXPECT_EQ(mProfile.mBallsDiscarded, isDiscarded ? 1 : 0);
      EXPECT_EQ(mBoard->mNumClearsInARow, isDiscarded ? 0 : 4);
    }
  }
}

TEST_F(BoardShotsTest, AWallTakesTheShotAndEndsTheRunOfClears) {
  mGame->mProfile = &mProfile;
  Fayn::Wall aWall;
  aWall.mX = 380;
  aWall.mY = 280;
  aWall.mWidth = 40;
  aWall.mHeight = 40;
  aWall.mStrength = -1;
  PlayLevel().mWalls.push_back(aWall);
  mBoard->mNumClearsInARow = 3;
  Fayn::Bullet* aShot = AddShot(400, 300);
  mBoard->UpdateBullets();
  EXPECT_FALSE(Flying(aShot));
  EXPECT_EQ(mProfile.mBallsDiscarded, 1);
  EXPECT_EQ(mBoard->mNumClearsInARow, 0);
  EXPECT_EQ(mBoard->mLevelStats.mNumMissedShots, 0);
}

TEST_F(BoardShotsTest, EndChecksDecideWonLostOrPlayOn) {
  InstallFont(Fayn::FONT_SHAG_55_ID);
  struct Case {
    const char* mName;
    int mCurves;    // straight curves of the level
    float mFront;   // the front ball's point on each curve; 0 no balls
    int mTimeLeft;  // the level's countdown, -1 none
    bool mShotFlying, mFrogFiring, mBarFull;
    int mState;
  };
  const Case kCases[] = {
      {"cleared, but a shot still flies", 1, 0, -1, true, false, false, 1},
      {"cleared, but the frog is firing", 1, 0, -1, false, true, false, 1},
      {"cleared level", 1, 0, -1, false, false, false, 12},
      {"balls left", 1, 400, -1, false, false, false, 1},
      {"chain at its hole", 1, 799, -1, false, false, false, 2},
      {"chain at its hole, shot flying", 1, 799, -1, true, false, false, 1},
      {"countdown ran out", 1, 400, 0, false, false, false, 2},
      {"countdown running", 1, 400, 1, false, false, false, 1},
      {"no curves, bar not full", 0, 0, -1, false, false, false, 1},
      {"no curves, bar full", 0, 0, -1, false, false, true, 12},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ResetBoard();
    for (int i = 0; i < c.mCurves; ++i) {
      Fayn::CurveMgr& aCurve = StraightCurve();
      if (c.mFront > 0) PlaceChain(aCurve, c.mFront - 60, 3, 30);
    }
    PlayLevel().mTimeLeft = c.mTimeLeft;
    Fayn::Gun& aFrog = NewGun(400, 300);
    if (c.mFrogFiring) {
      ASSERT_TRUE(aFrog.StartFire());
    }
    if (c.mShotFlying) AddShot(400, 500);
    mBoard->mBarTargetScore = c.mBarFull ? 0 : INT32_MAX;
    const int aSongs = int(mGame->mSongs.size());
    // The sound player's clock moves past the repeat gap of the last case's sound.
    for (int i = 0; i < 10; ++i) mGame->mSoundPlayer->Update();
    const int aCompleteSounds = mSounds->PlaysOf(Fayn::SOUND_LEVEL_COMPLETE);
    mBoard->CheckEndConditions();
    EXPECT_EQ(mBoard->mGameState, c.mState);
    EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_LEVEL_COMPLETE) - aCompleteSounds, c.mState == 12 ? 1 : 0);
    if (c.mState == 12) {
      // The banner, the song of the level's tune and an empty frog.
      EXPECT_NE(mBoard->mFwooshImages[2].mImage, nullptr);
      EXPECT_EQ(mBoard->mFwooshImages[2].mHoldTime, 150);
      ASSERT_EQ(int(mGame->mSongs.size()), aSongs + 1);
      EXPECT_EQ(mGame->mSongs.back(), (std::pair<int, float>{120, 0.0045f}));
      EXPECT_EQ(aFrog.GetBullet(), nullptr);
    }
    if (c.mState == 2) {
      for (int i = 0; i < c.mCurves; ++i) EXPECT_EQ(mBoard->mLevel->mCurveMgr[i]->mBallList.size(), 3u);
      EXPECT_TRUE(mBoard->mBullets.empty());
    }
  }
}

TEST_F(BoardShotsTest, OfTwoCurvesInDangerTheNearerOneLeadsTheFirstOnATie) {
  struct Case {
    const char* mName;
    float mFront0, mFront1;
    bool mDanger0, mDanger1;
    int mLeader;  // -1 none
  };
  const Case kCases[] = {
      {"tie", 700, 700, true, true, 0},
      {"second nearer", 690, 700, true, true, 1},
      {"first nearer", 700, 690, true, true, 0},
      {"only the second in danger", 700, 700, false, true, 1},
      {"none in danger", 700, 700, false, false, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ResetBoard();
    Fayn::CurveMgr& aFirst = StraightCurve();
    Fayn::CurveMgr& aSecond = StraightCurve();
    PlaceChain(aFirst, c.mFront0 - 60, 3, 30);
    PlaceChain(aSecond, c.mFront1 - 60, 3, 30);
    aFirst.mInDanger = c.mDanger0;
    aSecond.mInDanger = c.mDanger1;
    aFirst.mDangerPoint = 500;  // danger distances 300 and 400 tell the two apart
    aSecond.mDangerPoint = 400;
    Fayn::CurveMgr* aLeader = mBoard->GetNearestDangerCurve();
    EXPECT_EQ(aLeader, c.mLeader < 0 ? nullptr : mBoard->mLevel->mCurveMgr[c.mLeader]);
    NewGun(400, 300);
    mBoard->CheckEndConditions();
    EXPECT_EQ(mBoard->mGameState, 1);
  }
}

TEST_F(BoardShotsTest, AWonLevelLinesItsTracksWithBurstsWhoseDelaysRunOnAcrossCurves) {
  Fayn::CurveMgr& aFirst = StraightCurve();
  Fayn::CurveMgr& aSecond = AddCurveOnPoints(CurveRun(0, 300, 1, 0, 400));
  NewGun(400, 500);
  mBoard->CheckEndConditions();
  ASSERT_EQ(mBoard->mGameState, 12);
  std::vector<int> aDelays;
  std::vector<int> aYs;
  for (const Fayn::EndLevelExplosion* anExplosion : mBoard->mEndLevelExplosions) {
    aDelays.push_back(anExplosion->mDelay);
    aYs.push_back(anExplosion->mY);
  }
  // Each track from its roll-out point (moved on by what is left over of 60) to its end, a burst every 60.
  const auto aCount = [](const Fayn::CurveMgr& theCurve) {
    const int s = theCurve.GetStartPoint();
    const int L = theCurve.GetCurveLength();
    return (L - (s + (L - s) % 60)) / 60 + 1;
  };
  const int aFirstCount = aCount(aFirst);
  const int aSecondCount = aCount(aSecond);
  ASSERT_EQ(int(aDelays.size()), aFirstCount + aSecondCount);
  for (size_t i = 0; i < aDelays.size(); ++i) {
    EXPECT_EQ(aDelays[i], 1 + 5 * int(i));
    EXPECT_EQ(aYs[i], int(i) < aFirstCount ? 100 : 300);
  }
}

TEST_F(BoardShotsTest, GetCurveFindsTheCurveOfAChainOrPendingBall) {
  Fayn::CurveMgr& aFirst = StraightCurve();
  Fayn::CurveMgr& aSecond = StraightCurve();
  PlaceChain(aFirst, 200, 2, 40);
  PlaceChain(aSecond, 200, 2, 40);
  auto* aPending = new Fayn::Ball();
  aSecond.AddPendingBall(aPending);
  Fayn::Ball aLoose;
  EXPECT_EQ(mBoard->GetCurve(BallAt(aFirst, 1)), &aFirst);
  EXPECT_EQ(mBoard->GetCurve(BallAt(aSecond, 0)), &aSecond);
  EXPECT_EQ(mBoard->GetCurve(aPending), &aSecond);
  EXPECT_EQ(mBoard->GetCurve(&aLoose), nullptr);
  EXPECT_EQ(mBoard->GetCurve(nullptr), nullptr);
}

// The playing update's own small parts.
class BoardPlayingUpdateTest : public BoardShotsTest {
 protected:
  void PointerAt(int x, int y) {
    mGame->mWidgetManager->mLastMouseX = x;
    mGame->mWidgetManager->mLastMouseY = y;
  }
};

TEST_F(BoardPlayingUpdateTest, TheCursorBloomsInTwoRingsThatTakeTurns) {
  const Fayn::CursorBloom& a = mBoard->mCursorBloom[0];
  const Fayn::CursorBloom& b = mBoard->mCursorBloom[1];
  PointerAt(100, 50);
  mBoard->UpdatePlaying();
  EXPECT_FLOAT_EQ(a.mScale, 0.05f);
  EXPECT_EQ(a.mX, 100);
  EXPECT_EQ(a.mY, 50);
  EXPECT_EQ(b.mScale, 0);

  // The first ring grows where it started; the second waits until the first is past twice its size.
  PointerAt(300, 200);
  int aGrowth = 1;
  while (a.mScale <= 2.0f && aGrowth < 100) {
    EXPECT_EQ(b.mScale, 0);
    mBoard->UpdatePlaying();
    ++aGrowth;
  }
  EXPECT_EQ(aGrowth, 41);
  EXPECT_EQ(a.mX, 100);
  EXPECT_EQ(a.mAlpha, 253);
  EXPECT_EQ(b.mX, 300);
  EXPECT_EQ(b.mY, 200);
  EXPECT_FLOAT_EQ(b.mScale, 0.05f);

  // The first fades by 2 an update and starts over once gone; the second, now the larger, grows on.
  int aFade = 0;
  while (a.mScale != 0 && aFade < 200) {
    mBoard->UpdatePlaying();
    ++aFade;
  }
  EXPECT_EQ(aFade, 127);
  EXPECT_EQ(a.mAlpha, 255);
  EXPECT_EQ(a.mX, 0);
  EXPECT_GT(b.mScale, 2.0f);
  const float aScale = b.mScale;
  mBoard->UpdatePlaying();
  EXPECT_FLOAT_EQ(b.mScale, aScale + 0.05f);
  EXPECT_FLOAT_EQ(a.mScale, 0.05f);  // the second is past its size: the first starts again
  EXPECT_EQ(a.mX, 300);

  // Two rings of the same size stand still.
  mBoard->mCursorBloom[0].mScale = mBoard->mCursorBloom[1].mScale = 1.0f;
  mBoard->UpdatePlaying();
  EXPECT_FLOAT_EQ(a.mScale, 1.0f);
  EXPECT_FLOAT_EQ(b.mScale, 1.0f);
}

TEST_F(BoardPlayingUpdateTest, WhileThePathLightsUpTheFrogHopsBetweenPadsAtMostSixTimes) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mNumGunPoints = 3;
  const int kPadX[3] = {320, 200, 440};
  for (int i = 0; i < 3; ++i) {
    aLevel.mGunPointX[i] = kPadX[i];
    aLevel.mGunPointY[i] = 240;
  }
  StraightCurve().mPathHilite = true;
  Fayn::gUpdateBalls = false;  // the light trail stays on
  Fayn::Gun& aFrog = NewGun(320, 240);
  std::vector<int> aPads;
  for (int i = 0; i < 1000; ++i) {
    const int aHops = mBoard->mIntroHopCount;
    mBoard->UpdatePlaying();
    aFrog.Update();
    if (mBoard->mIntroHopCount != aHops) aPads.push_back(aLevel.mCurGunPoint);
  }
  EXPECT_EQ(aPads, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(aFrog.GetCenterX(), kPadX[0]);
}

TEST_F(BoardPlayingUpdateTest, TheFirstLevelQueuesItsTwoTipsOnceTheChainsCruise) {
  struct Case {
    const char* mName;
    int mSeenHints, mNumber;
    bool mChallenge, mCruising;
    bool mTips;
  };
  const Case kCases[] = {
      {"first level, tips unseen", 0, 1, false, true, true},
      {"chains still rolling in", 0, 1, false, false, false},
      {"tips seen", 1, 1, false, true, false},
      {"second level", 0, 2, false, true, false},
      {"challenge", 0, 1, true, true, false},
  };
  mGame->mProfile = &mProfile;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ResetBoard();
    Fayn::gUpdateBalls = false;
    mProfile.mSeenHints = c.mSeenHints;
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mZone = 1;
    aLevel.mNumInZone = c.mNumber;
    aLevel.mReachedCruisingSpeed = c.mCruising;
    mBoard->mGauntletMode = c.mChallenge;
    mBoard->UpdatePlaying();
    EXPECT_EQ(mBoard->mPlayHeld, c.mTips);
    ASSERT_EQ(mBoard->mTips.size(), c.mTips ? 2u : 0u);
    if (!c.mTips) continue;
    const Fayn::VimuTip& aShoot = *mBoard->mTips.front();
    const Fayn::VimuTip& aBar = *mBoard->mTips.back();
    EXPECT_EQ(aShoot.mHintId, 1);
    EXPECT_TRUE(aShoot.mPulse);
    EXPECT_FALSE(aShoot.mClickToClose);
    EXPECT_FALSE(aShoot.mPausesPlay);
    EXPECT_EQ(aBar.mHintId, 2);
    EXPECT_FALSE(aBar.mPausesPlay);
    // Queued once: the next update adds none.
    mBoard->UpdatePlaying();
    EXPECT_EQ(mBoard->mTips.size(), 2u);
  }
}

TEST_F(BoardPlayingUpdateTest, CountersOfOneUpdate) {
  mBoard->mHallucinateTimer = 5;
  mBoard->mMultTextTimer = 6;
  mBoard->mMultBlink = true;
  mBoard->mInDangerZone = true;
  mBoard->mNewColorHoldTimer[0] = 3;
  mBoard->mNewColorHoldTimer[1] = 0;
  mBoard->UpdatePlaying();
  EXPECT_EQ(mBoard->mHallucinateTimer, 4);
  EXPECT_EQ(mBoard->mMultTextTimer, 5);
  EXPECT_FALSE(mBoard->mMultBlink);  // toggled on a multiple of 5
  EXPECT_EQ(mBoard->mLevelStats.mDangerTime, 1);
  EXPECT_EQ(mBoard->mNewColorHoldTimer[0], 3);  // held back only in challenge mode
  mBoard->mGauntletMode = true;
  mBoard->mInDangerZone = false;
  mBoard->UpdatePlaying();
  EXPECT_FALSE(mBoard->mMultBlink);  // 4 is no multiple of 5
  EXPECT_EQ(mBoard->mNewColorHoldTimer[0], 2);
  EXPECT_EQ(mBoard->mNewColorHoldTimer[1], 0);
  EXPECT_EQ(mBoard->mLevelStats.mDangerTime, 1);
}

TEST_F(BoardPlayingUpdateTest, TheLevelNameBannersPopInOneAfterTheOther) {
  // The board owns its banners' images.
  for (int i = 0; i < 3; ++i) {
    auto* anImage = new Fayn::MemoryImage();
    anImage->Create(40, 10);
    mBoard->mFwooshImages[i].mImage = anImage;
    mBoard->mFwooshImages[i].mHoldTime = 50;
  }
  const BorlLib::FwooshImage& aNumber = mBoard->mFwooshImages[0];
  const BorlLib::FwooshImage& aName = mBoard->mFwooshImages[1];
  const BorlLib::FwooshImage& anEnd = mBoard->mFwooshImages[2];

  // Held play holds them; the level-end banner moves only once the level is won.
  mBoard->mPlayHeld = true;
  mBoard->UpdatePlayingFX();
  EXPECT_EQ(aNumber.mScale, 0);
  EXPECT_EQ(aName.mScale, 0);
  mBoard->mPlayHeld = false;

  // The name waits while the number grows and settles, and starts in the update the number holds.
  int n = 0;
  while (!aNumber.mHolding && n < 100) {
    EXPECT_EQ(aName.mScale, 0) << n;
    mBoard->UpdatePlayingFX();
    ++n;
  }
  ASSERT_TRUE(aNumber.mHolding);
  EXPECT_GT(aName.mScale, 0);
  EXPECT_EQ(anEnd.mScale, 0);

  mBoard->mGameState = 12;
  mBoard->UpdatePlayingFX();
  EXPECT_GT(anEnd.mScale, 0);
  EXPECT_EQ(anEnd.mX, 400);
  EXPECT_EQ(anEnd.mY, 300);
}

TEST_F(BoardPlayingUpdateTest, TheLaserBurnEmitsOnlyWhileTheFrogIsALaserFrog) {
  mBoard->mLaserBurnFX = new Fayn::PIEffect();  // the board owns it
  Fayn::Gun& aFrog = NewGun(400, 300);
  mBoard->UpdatePlayingFX();
  EXPECT_FALSE(mBoard->mLaserBurnFX->mEmitAfterTimeline);
  aFrog.DoLazerFrog(3, false);
  for (int i = 0; i < 50 && !aFrog.LaserMode(); ++i) aFrog.Update();  // the laser powers up
  ASSERT_TRUE(aFrog.LaserMode());
  mBoard->UpdatePlayingFX();
  EXPECT_TRUE(mBoard->mLaserBurnFX->mEmitAfterTimeline);
}

}  // namespace
