// What a curve keeps for its balls' powers.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"

namespace {

using CurveMgrTest = PlayfieldTest;

TEST_F(CurveMgrTest, CountsPowerBallsPerColourIgnoringColoursOffTheTable) {
  Fayn::CurveMgr aCurve(mBoard, 0);
  EXPECT_EQ(aCurve.mBoard, mBoard);
  EXPECT_EQ(aCurve.mApp, mGame);
  // Two calls with true and one with false leave a count of 1: this is a count of balls, and a
  // plain flag would already be cleared.
  aCurve.SetColorHasPowerup(2, true);
  aCurve.SetColorHasPowerup(2, true);
  aCurve.SetColorHasPowerup(2, false);
  aCurve.SetColorHasPowerup(3, false);  // never below 0
  // The table has the six colours 0 to 5, so these values lie just below it, just above it and far
  // outside.
  for (int aColor : {-1, 6, 255}) aCurve.SetColorHasPowerup(aColor, true);
  const int32_t kExpected[6] = {0, 0, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(aCurve.mColorPowerCount[i], kExpected[i]) << i;
}

TEST_F(CurveMgrTest, ExpiredPowerCountsAsTriggeredAtBoardTime) {
  Fayn::CurveMgr aCurve(mBoard, 1);
  mBoard->mStateCount = 420;
  aCurve.PowerupExpired(Fayn::PowerType_Laser);
  EXPECT_EQ(aCurve.mPowerLastTriggerTime[Fayn::PowerType_Laser], 420);
  aCurve.PowerupExpired(Fayn::PowerType_None);  // off the table: ignored
  // A curve without a board has no state count to record, so the call must leave the time at 0 and
  // not reach through the null pointer.
  Fayn::CurveMgr aDefinition(nullptr, 0);
  aDefinition.PowerupExpired(Fayn::PowerType_Bomb);
  EXPECT_EQ(aDefinition.mPowerLastTriggerTime[Fayn::PowerType_Bomb], 0);
}

}  // namespace

namespace {

using CurveSetUpTest = ChainScenarioTest;

TEST_F(CurveSetUpTest, CopyGivesThePlayingCurveItsOwnTuningAndPoints) {
  // The definition has no board and is number 2, while the copy below is built as number 0, so the
  // expected 2 can only come from Copy.
  Fayn::CurveMgr aDef(nullptr, 2);
  aDef.SetPath("spiral");
  // Fifty points, which both curves' lengths are checked against.
  SetCurvePoints(*aDef.mWayPointMgr, CurveRun(0, 100, 1, 0, 50));
  aDef.mCurveDesc->mBaseAcceleration = 0.25f;
  aDef.mCurveLoaded = true;
  aDef.mDangerPoint = 30;
  aDef.mBallList.push_back(new Fayn::Ball());  // a definition never holds balls; the copy must not share one
  Fayn::Level& aLevel = PlayLevel();

  Fayn::CurveMgr aCopy(nullptr, 0);
  aCopy.Copy(&aDef, &aLevel, mBoard);
  EXPECT_EQ(aCopy.mBoard, mBoard);
  EXPECT_EQ(aCopy.mLevel, &aLevel);
  EXPECT_EQ(aCopy.mCurveNum, 2);
  EXPECT_EQ(aCopy.mDangerPoint, 30);
  EXPECT_TRUE(aCopy.mCurveLoaded);
  EXPECT_EQ(aCopy.GetPath(), "spiral");
  EXPECT_TRUE(aCopy.mBallList.empty());
  // Different pointers alone do not prove independence, so the copy's tuning and points are
  // changed below and the definition is checked for its old values.
  ASSERT_NE(aCopy.mCurveDesc, aDef.mCurveDesc);
  ASSERT_NE(aCopy.mWayPointMgr, aDef.mWayPointMgr);
  EXPECT_EQ(aCopy.GetCurveLength(), 50);
  aCopy.mCurveDesc->mAcceleration = 9;
  aCopy.mWayPointMgr->mWayPoints.clear();
  EXPECT_EQ(aDef.mCurveDesc->mAcceleration, 0);
  EXPECT_EQ(aDef.GetCurveLength(), 50);

  // Another curve's tuning, keeping the own file name.
  Fayn::CurveMgr aOther(nullptr, 1);
  aOther.SetPath("other");
  aOther.mCurveDesc->mNumColors = 6;
  // Unlike Copy, this brings over the tuning without the path, so the copy still answers "spiral"
  // after taking the colour count of "other".
  aCopy.CopyCurveDataFrom(&aOther);
  EXPECT_EQ(aCopy.mCurveDesc->mNumColors, 6);
  EXPECT_EQ(aCopy.GetPath(), "spiral");
}

// A straight curve of theCount points along x at y = 300, in a file.
TestSupport::CurveFile StraightCurveFile(int theCount, int theHoleAngle) {
  TestSupport::CurveFile aFile;
  aFile.mTuning.mHoleAngle = theHoleAngle;
  for (int i = 0; i < theCount; ++i) {
    Fayn::PathPoint p;
    p.mX = 20.0f + float(i);
    p.mY = 300.0f;
    // The priority changes halfway so that the warning lights can be checked for taking it from
    // their own way point.
    p.mPriority = i < 500 ? 1 : 2;
    aFile.mPoints.push_back(p);
  }
  return aFile;
}

TEST_F(CurveSetUpTest, LoadingPlacesHoleDangerPointAndWarningLights) {
  struct Case {
    int mHoleAngle;
    float mPotPct;
    int mDangerDistance;
    // A negative value means that the expected rotation is worked out in the loop from the curve's
    // last point.
    float mHoleRotation;  // after the hole's snapping
    int mDangerPoint;
    int mFirstLight;
    int mNumLights;
  };
  // 1000 points: the lights start at potpct of the danger point and stop 50 before the end (949).
  const Case kCases[] = {
      {90, 0.5f, 600, 1.570795f, 400, 200, 15},
      {-1, 1.0f, 600, -1, 400, 400, 11},  // the last point's own angle
      {0, 1.0f, 0, 0, 999, 999, 0},       // no danger zone: the danger point is the end point
      {45, 0.5f, 1500, 45.0f * 3.14159f / 180.0f, -500, 0, 19},  // a danger zone longer than the curve
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mHoleAngle);
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    // The level id is the folder and the path is the file name, so the two together must match the
    // file written below.
    aLevel.mId = "jungle9";
    aLevel.mPotPct = c.mPotPct;
    Fayn::CurveMgr& aCurve = NewCurve();
    // Set on the curve before loading, since the expected danger points depend on this value still
    // being there when LoadCurve works them out.
    aCurve.mCurveDesc->mDangerDistance = c.mDangerDistance;
    WriteDataFile("levels/jungle9/straight.dat", StraightCurveFile(1000, c.mHoleAngle).Bytes());
    aCurve.SetPath("straight");
    // Any value but 1 would do: the check after the load expects the scale to be set back.
    aCurve.mSpeedScale = 3;
    ASSERT_TRUE(aCurve.LoadCurve(Fayn::MirrorType_None));
    EXPECT_TRUE(mGame->mMessageBoxes.empty());
    EXPECT_EQ(aCurve.GetCurveLength(), 1000);
    EXPECT_EQ(aCurve.mSpeedScale, 1.0f);

    Fayn::HoleInfo* aHole = aLevel.mHoleMgr->GetHole(0);
    ASSERT_NE(aHole, nullptr);
    // The last point is at x = 20 + 999 = 1019, and the hole's position is 48 less on both axes.
    EXPECT_EQ(aHole->mX, 1019 - 48);
    EXPECT_EQ(aHole->mY, 300 - 48);
    EXPECT_EQ(aHole->mCurveNum, 0);
    float aRotation = c.mHoleRotation;
    if (aRotation < 0) {
      int x = 0, y = 0;
      aRotation = aCurve.mWayPointMgr->GetRotationForPoint(999);
      // The rotation goes in by reference and comes back snapped, the same way the hole's own was.
      // The position is not needed here.
      Fayn::SetupHole(x, y, aRotation);
    }
    EXPECT_FLOAT_EQ(aHole->mRotation, aRotation);

    EXPECT_EQ(aCurve.mDangerPoint, c.mDangerPoint);
    ASSERT_EQ(int(aCurve.mWarningLights.size()), c.mNumLights);
    for (int i = 0; i < c.mNumLights; ++i) {
      const Fayn::WarningLight& aLight = aCurve.mWarningLights[size_t(i)];
      const int aPoint = c.mFirstLight + 50 * i;
      EXPECT_EQ(aLight.mWayPoint, float(aPoint));
      EXPECT_EQ(aLight.mX, 20.0f + float(aPoint));
      EXPECT_EQ(aLight.mY, 300.0f);
      EXPECT_EQ(aLight.mPriority, aPoint < 500 ? 1 : 2);
      EXPECT_EQ(aLight.mRotation, aCurve.mWayPointMgr->GetRotationForPoint(aPoint));
    }
  }
}

TEST_F(CurveSetUpTest, ResetClearsTheRunAndSendsTheLightsDark) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 100));
  // A second curve is needed because the trail pitch after a reset depends on the curve's number:
  // 0 for the first, -20 for this one.
  Fayn::CurveMgr& aSecond = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 100));
  aCurve.mCurveDesc->mBaseAcceleration = 0.5f;
  aCurve.mCruisingSpeed = aCurve.mReachedRolloutPoint = aCurve.mHurryReady = true;
  aCurve.mPathHilite = aCurve.mRollInAfterClear = aCurve.mReserved = true;
  aCurve.mNumBallsCreated = aCurve.mLastPowerUpTime = aCurve.mPathHilitePoint = aCurve.mPendingBonusBalls = 7;
  aCurve.mExtraSpeed = 2;
  aCurve.mBossBombCountdown = 4;
  aCurve.mPathHilitePitch = -9;
  aCurve.mSkullPathAlpha = aCurve.mSkullPathAlphaDelta = 12;
  aCurve.mPowerSpawnCount[3] = aCurve.mPowerTriggerCount[13] = aCurve.mColorPowerCount[5] = 2;
  // The three lights cover a lit one, one that is already below zero and one at zero that was
  // about to brighten.
  aCurve.mWarningLights.assign(3, Fayn::WarningLight(0, 0));
  aCurve.mWarningLights[0].mLitStep = 10;
  aCurve.mWarningLights[1].mLitStep = -10;
  aCurve.mWarningLights[2].mFadeDir = 1;

  aCurve.Reset();
  aSecond.mPathHilitePitch = 5;
  aSecond.Reset();
  // A reset starts the acceleration from the base value again.
  EXPECT_EQ(aCurve.mCurveDesc->mAcceleration, 0.5f);
  EXPECT_FALSE(aCurve.mCruisingSpeed || aCurve.mReachedRolloutPoint || aCurve.mHurryReady ||
               aCurve.mPathHilite || aCurve.mRollInAfterClear || aCurve.mReserved);
  EXPECT_EQ(
      aCurve.mNumBallsCreated + aCurve.mLastPowerUpTime + aCurve.mPathHilitePoint + aCurve.mPendingBonusBalls,
      0);
  EXPECT_EQ(aCurve.mExtraSpeed, -1.0f);
  EXPECT_EQ(aCurve.mBossBombCountdown, -1);
  EXPECT_EQ(aCurve.mPathHilitePitch, 0);
  EXPECT_EQ(aSecond.mPathHilitePitch, -20);  // curve 1 starts its trail sound lower
  EXPECT_EQ(aCurve.mSkullPathAlpha + aCurve.mSkullPathAlphaDelta, 0);
  EXPECT_EQ(aCurve.mPowerSpawnCount[3] + aCurve.mPowerTriggerCount[13] + aCurve.mColorPowerCount[5], 0);
  // The step of 10 turns into -10, the -10 stays as it is and the 0 stays 0, while the fade
  // direction becomes -1 for all three.
  const float kSteps[] = {-10, -10, 0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(aCurve.mWarningLights[i].mFadeDir, -1);
    EXPECT_EQ(aCurve.mWarningLights[i].mLitStep, kSteps[i]);
  }
}

// Balls of the colours at the points (unevenly spaced), linked into the curve's chain from the rear.
std::vector<Fayn::Ball*> LinkBallsAt(Fayn::CurveMgr& theCurve,
                                     const std::vector<std::pair<int, float>>& theBalls) {
  std::vector<Fayn::Ball*> aBalls;
  for (const auto& [aColor, aPoint] : theBalls) {
    auto* aBall = new Fayn::Ball();
    aBall->SetColorType(aColor);
    theCurve.mWayPointMgr->SetWayPoint(aBall, aPoint, false);
    // Each ball goes to the end of the list, so theBalls must be given from the rear forwards.
    aBall->InsertInList(&theCurve.mBallList, theCurve.mBallList.end(), &theCurve);
    aBalls.push_back(aBall);
  }
  // Runs in a second pass so that each ball already has its neighbours linked when its collision
  // state is worked out.
  for (Fayn::Ball* aBall : aBalls) aBall->UpdateCollisionInfo(0);
  return aBalls;
}

TEST_F(CurveSetUpTest, QueriesOnAnEmptyAndAFilledChain) {
  Fayn::Level& aLevel = PlayLevel();
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(CurveRun(0, 50, 1, 0, 400));
  // The outputs start at 1 so that the value written for an empty chain can be told from outputs
  // left alone.
  float x = 1, y = 1;
  aCurve.GetNearestBallXY(&x, &y);
  EXPECT_EQ(x, -2147483648.0f);
  EXPECT_EQ(y, -2147483648.0f);
  aCurve.GetFarthestBallXY(&x, &y);
  EXPECT_EQ(x, -2147483648.0f);
  EXPECT_EQ(aCurve.GetNearestBallPercent(), 0);
  EXPECT_EQ(aCurve.GetFarthestBallPercent(true), 0);
  EXPECT_TRUE(aCurve.IsWinning() && aCurve.CanRestart() && aCurve.AtRest() && aCurve.IsStationary());
  aCurve.mCurveDesc->mNumBalls = 0;
  aCurve.mTotalBalls = 40;
  // The total of 40 is set but must be ignored while the tuning's ball count is 0.
  EXPECT_EQ(aCurve.GetTotalBalls(), 0);  // a curve without end has no total
  aCurve.mCurveDesc->mNumBalls = 50;
  EXPECT_EQ(aCurve.GetTotalBalls(), 40);
  aCurve.mDangerPoint = 150;
  // The distance is the curve's 400 points less the danger point at 150.
  EXPECT_EQ(aCurve.GetDangerDistance(), 250);

  // Points: out of range leaves the outputs alone; GetPoint clamps.
  EXPECT_FALSE(aCurve.GetXYFromWaypoint(400, &x, &y));
  EXPECT_FALSE(aCurve.GetXYFromWaypoint(-1, &x, &y));
  ASSERT_TRUE(aCurve.GetXYFromWaypoint(399, &x, &y));
  EXPECT_EQ(x, 399.0f);
  int px = 0, py = 0, aPriority = -1;
  // Index 1000 is past the end and is clamped to the last point, 399, where GetXYFromWaypoint
  // refuses such an index.
  aCurve.GetPoint(1000, &px, &py, &aPriority);
  EXPECT_EQ(px, 399);
  EXPECT_EQ(py, 50);
  EXPECT_EQ(aPriority, 0);
  aCurve.mWayPointMgr->mWayPoints[10].mInTunnel = true;
  bool inTunnel = false;
  // Stride 2 tries 1, 4, 7, 10, ...: the first within the squared distance wins.
  EXPECT_EQ(aCurve.GetWaypointFromXY(11, 50, &inTunnel, 2, 4), 10);
  EXPECT_TRUE(inTunnel);
  // Point 10 is two units away, a squared distance of exactly 4, and is not accepted, so the
  // search goes on to 13. The limit itself is therefore excluded.
  EXPECT_EQ(aCurve.GetWaypointFromXY(12, 50, nullptr, 2, 4), 13);
  EXPECT_EQ(aCurve.GetWaypointFromXY(12, 90, nullptr, 2, 4), -1);

  // A run at the rear (touching balls at 100, 133) and a ball apart at 300.
  const std::vector<Fayn::Ball*> aBalls = LinkBallsAt(aCurve, {{0, 100}, {1, 133}, {2, 300}});
  EXPECT_FALSE(aCurve.IsWinning());
  // The rear ball at 100 of 400 points gives 25. The front ball at 300 gives 75, but with false
  // only the run joined to the rear counts: 133 of 400 is 33.25, cut to 33.
  EXPECT_EQ(aCurve.GetNearestBallPercent(), 25);
  EXPECT_EQ(aCurve.GetFarthestBallPercent(true), 75);
  EXPECT_EQ(aCurve.GetFarthestBallPercent(false), 33);
  EXPECT_EQ(aLevel.GetFarthestBallPercent(nullptr, false), 33);
  aCurve.GetFarthestBallXY(&x, &y);
  EXPECT_EQ(x, 300.0f);
  EXPECT_EQ(aCurve.GetBallFromWaypoint(133), aBalls[1]);
  // Point 200 lies in the gap between the balls at 133 and 300, so no ball is found there.
  EXPECT_EQ(aCurve.GetBallFromWaypoint(200), nullptr);
  EXPECT_TRUE(aCurve.HasBall(aBalls[2]));

  // Compacting marks the ball before the gap, or with after the ball beyond it.
  aBalls[0]->SetSuckCount(5, true);
  aCurve.CompactCurve(false);
  EXPECT_TRUE(aBalls[1]->GetSuckPending() && aBalls[1]->GetSuckFromCompacting());
  EXPECT_EQ(aBalls[1]->GetSuckCount(), 1);
  EXPECT_FALSE(aBalls[1]->GetSuckBack());
  EXPECT_EQ(aBalls[0]->GetSuckCount(), 0);
  EXPECT_FALSE(aBalls[2]->GetSuckPending());
  // The second call moves the mark: the ball beyond the gap now has the count and is pulled
  // backwards, and the mark on the ball before the gap is gone.
  aCurve.CompactCurve(true);
  EXPECT_EQ(aBalls[2]->GetSuckCount(), 1);
  EXPECT_TRUE(aBalls[2]->GetSuckBack());
  EXPECT_EQ(aBalls[1]->GetSuckCount(), 0);
  EXPECT_FALSE(aCurve.IsStationary());
  EXPECT_FALSE(aCurve.AtRest());

  // Removing: refused for an exploding ball and one not in the chain.
  aBalls[1]->mIsExploding = true;
  EXPECT_FALSE(aCurve.CanCompact());
  EXPECT_FALSE(aCurve.RemoveBall(aBalls[1]));
  Fayn::Ball aStranger;
  EXPECT_FALSE(aCurve.RemoveBall(&aStranger));
  // The rear ball is taken out, so the next one becomes the rearmost and must lose its link
  // backwards. The removed ball is not used again after this.
  EXPECT_TRUE(aCurve.RemoveBall(aBalls[0]));
  EXPECT_EQ(aCurve.mBallList.size(), 2u);
  EXPECT_EQ(aBalls[1]->GetPrevBall(), nullptr);

  // The pending queries.
  for (int aColor : {3, 4, 5}) {
    aCurve.mPendingBalls.push_back(new Fayn::Ball());
    aCurve.mPendingBalls.back()->SetColorType(aColor);
  }
  // The second argument limits the search to the front of the list: among the first two colours, 3
  // and 4, there is a 4 but no 5.
  EXPECT_TRUE(aCurve.HasPendingBallOfType(4, 2));
  EXPECT_FALSE(aCurve.HasPendingBallOfType(5, 2));
  // The draw is random, so it is repeated and only its range is checked: the first two pending
  // balls allow 3 or 4, never 5.
  for (int i = 0; i < 20; ++i) EXPECT_LE(aCurve.GetRandomPendingBallColor(2), 4);
  EXPECT_EQ(aCurve.GetRandomPendingBallColor(1), 3);
  // Asking for 100 with three balls pending must stay within the list.
  EXPECT_EQ(aCurve.GetRandomPendingBallColor(100) >= 3, true);
}

TEST_F(CurveSetUpTest, DeletingBallsForgetsTheGuideBall) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(CurveRun(0, 50, 1, 0, 400));
  const std::vector<Fayn::Ball*> aBalls = LinkBallsAt(aCurve, {{0, 100}, {1, 133}});
  aCurve.mPendingBalls.push_back(new Fayn::Ball());
  // The board keeps a plain pointer to a ball of this chain, which would dangle once the balls are
  // deleted.
  mBoard->mGuideBall = aBalls[1];
  aCurve.DeleteBalls();
  EXPECT_EQ(mBoard->GetGuideBall(), nullptr);
  EXPECT_TRUE(aCurve.mBallList.empty() && aCurve.mPendingBalls.empty());
}

}  // namespace

namespace {

using CurveStartTest = ChainScenarioTest;

TEST_F(CurveStartTest, StartingFeedsTheFirstBallsAndDrawsTheBombCountdown) {
  struct Case {
    int mNumBalls;
    int mBombMin, mBombMax;  // 0: no boss
    int mCountdownBefore;
    bool mKeepCountdown;
    bool mLoop;
    bool mDieAtEnd;
    int mPending;
    bool mStopped;
    int mCountdownLow, mCountdownHigh;
  };
  // A start feeds at most ten balls. Counts of 5 and 10 are fed in full and stop the feeding, 30
  // stops at ten with more to come, and 0 means no end, so ten are fed and feeding stays on.
  const Case kCases[] = {
      {5, 0, 0, -1, false, false, true, 5, true, -1, -1},
      {0, 0, 0, -1, false, false, true, 10, false, -1, -1},
      {30, 0, 0, -1, false, false, false, 10, false, -1, -1},
      {9, 3, 8, -1, false, false, true, 9, true, 3, 8},
      {1, 3, 8, 2, true, false, true, 1, true, 2, 2},    // a running countdown is kept on a restart
      {10, 3, 8, 0, true, true, true, 10, true, 3, 8},   // one at 0 is drawn again
      {10, 0, 8, 5, false, true, true, 10, true, 5, 5},  // a boss without bombs leaves it alone
  };
  for (const Case& c : kCases) {
    // The three numbers together give each case its own label, such as 499 for the first and 2999
    // for the third.
    SCOPED_TRACE(c.mNumBalls * 100 + c.mBombMin * 10 + c.mCountdownBefore);
    NewBoard();
    // The last spawn and trigger times are expected 1000 ticks before the start, which is 250 -
    // 1000 = -750.
    mBoard->mStateCount = 250;
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mLoopAtEnd = c.mLoop;
    if (c.mBombMin != 0 || c.mBombMax != 0) {
      aLevel.mBoss = aLevel.mPrimaryBoss = new Support::TestBoss();
      aLevel.mBoss->mBombFreqMin = c.mBombMin;
      aLevel.mBoss->mBombFreqMax = c.mBombMax;
    }
    Fayn::CurveTuning aTuning = PlainTuning();
    aTuning.mNumBalls = c.mNumBalls;
    aTuning.mDieAtEnd = c.mDieAtEnd;
    Fayn::CurveMgr& aCurve = AddCurve(aTuning, ScreenPath(1000));
    // A ball left from an earlier run, which the start has to clear out of the chain.
    aCurve.mBallList.push_back(new Fayn::Ball());
    aCurve.mBossBombCountdown = c.mCountdownBefore;
    aCurve.mHoldTimer = aCurve.mSlowTimer = aCurve.mReverseTimer = aCurve.mPushFrontPoint = 5;
    aCurve.mInDanger = aCurve.mMovingBackwards = true;
    aCurve.mLastWarningTick = 9;
    // Set to the opposite of the curve's own value, so in the cases without a loop the check
    // passes only if StartLevel writes the flag.
    Fayn::gDieAtEnd = !c.mDieAtEnd;

    aCurve.StartLevel(c.mKeepCountdown);
    EXPECT_TRUE(aCurve.mBallList.empty());
    EXPECT_EQ(int(aCurve.mPendingBalls.size()), c.mPending);
    EXPECT_EQ(aCurve.mTotalBalls, c.mPending);
    EXPECT_EQ(aCurve.mNumBallsCreated, c.mPending);
    EXPECT_EQ(aCurve.mStopAddingBalls, c.mStopped);
    // The countdown is a random draw, so it is checked against a range; where it must not be
    // drawn, both ends are the same number.
    EXPECT_GE(aCurve.mBossBombCountdown, c.mCountdownLow);
    EXPECT_LE(aCurve.mBossBombCountdown, c.mCountdownHigh);
    // A level that loops at the end overrides the curve's own wish to die there.
    EXPECT_EQ(Fayn::gDieAtEnd, c.mDieAtEnd && !c.mLoop);
    EXPECT_EQ(aCurve.mHoldTimer + aCurve.mSlowTimer + aCurve.mReverseTimer + aCurve.mPushFrontPoint, 0);
    EXPECT_FALSE(aCurve.mInDanger || aCurve.mMovingBackwards);
    EXPECT_EQ(aCurve.mLastWarningTick, 0u);
    EXPECT_EQ(aCurve.mPowerLastSpawnTime[0], -750);
    EXPECT_EQ(aCurve.mPowerLastTriggerTime[13], -750);
    EXPECT_FALSE(aCurve.mCruisingSpeed);  // rolling in
    EXPECT_GT(aCurve.mCurSpeed, 0.5f);
  }
}

}  // namespace
