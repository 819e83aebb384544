// Balls placed on a curve: interpolation, ends with and without wrap, jumps, quick turns, the search for
// room beside another ball, and a ball's tunnel and drawing layer.
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Support/PlayfieldFixture.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Fayn::Ball;
using Fayn::WayPointMgr;

using TestSupport::kHalfPi;

class WayPointPlacingTest : public PlayfieldTest {
 protected:
  // A straight curve along x from (100, 200), one unit a point.
  void Straight(int theCount) { SetCurvePoints(mCurve, CurveRun(100, 200, 1, 0, theCount)); }

  WayPointMgr mCurve;
};

TEST_F(WayPointPlacingTest, SetWayPointInterpolatesAndHandlesTheEnds) {
  Straight(20);
  for (int i : {5, 6}) mCurve.mWayPoints[size_t(i)].mInTunnel = true;
  const struct {
    float mWayPoint;
    bool mWrap;
    float mX;
    bool mInTunnel;
  } kCases[] = {
      {10.5f, false, 110.5f, false}, {0.0f, false, 100.0f, false},   {-1.5f, false, 99.5f, false},
      {19.5f, false, 119.0f, false}, {25.25f, false, 119.0f, false}, {25.25f, true, 105.25f, true},
      {39.0f, true, 119.0f, false},  {5.9f, false, 105.9f, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mWayPoint << (c.mWrap ? " wrap" : ""));
    Ball aBall;
    mCurve.SetWayPoint(&aBall, c.mWayPoint, c.mWrap);
    EXPECT_NEAR(aBall.GetX(), c.mX, 1e-4f);
    EXPECT_EQ(aBall.GetY(), 200.0f);
    EXPECT_EQ(aBall.GetWayPoint(), c.mWayPoint);  // kept as given, never clamped
    EXPECT_EQ(aBall.mInTunnel, c.mInTunnel);
    // From (0, 0) every placement is a quick turn: the rotation is taken at once.
    EXPECT_NEAR(aBall.GetRotation(), kHalfPi, 1e-4f);
  }

  // No interpolation across a jump.
  mCurve.mWayPoints[11].mY = 300;
  Ball aBall;
  mCurve.SetWayPoint(&aBall, 10.5f, false);
  EXPECT_EQ(aBall.GetX(), 110.0f);
  EXPECT_EQ(aBall.GetY(), 200.0f);

  // Nothing on an empty curve.
  WayPointMgr anEmpty;
  anEmpty.SetWayPoint(&aBall, 3, true);
  anEmpty.SetWayPointInt(&aBall, 3, true);
  EXPECT_EQ(aBall.GetWayPoint(), 10.5f);
}

TEST_F(WayPointPlacingTest, SmallStepsTurnGradually) {
  // Right, then down from point 29 on.
  std::vector<Fayn::PathPoint> aPoints = CurveRun(100, 100, 1, 0, 30);
  for (const Fayn::PathPoint& p : CurveRun(129, 101, 0, 1, 30)) aPoints.push_back(p);
  SetCurvePoints(mCurve, aPoints);
  Ball aBall;
  mCurve.SetWayPoint(&aBall, 28, false);
  const float aRotation = aBall.GetRotation();
  EXPECT_NEAR(aRotation, kHalfPi - 0.45f * kHalfPi, 1e-4f);
  mCurve.SetWayPoint(&aBall, 29, false);
  EXPECT_EQ(aBall.GetRotation(), aRotation);
  EXPECT_FLOAT_EQ(aBall.mDestRotation, kHalfPi - 0.5f * kHalfPi);
  EXPECT_FLOAT_EQ(aBall.mRotationStep, -0.10471967f);
}

TEST_F(WayPointPlacingTest, SetWayPointIntKeepsTheIndexGiven) {
  Straight(20);
  mCurve.mWayPoints[5].mInTunnel = true;
  const struct {
    int mWayPoint;
    bool mWrap;
    float mX;
    bool mInTunnel;
  } kCases[] = {
      {-3, false, 100, false}, {7, false, 107, false}, {25, false, 119, false}, {25, true, 105, true}};
  for (const auto& c : kCases) {
    Ball aBall;
    mCurve.SetWayPointInt(&aBall, c.mWayPoint, c.mWrap);
    EXPECT_EQ(aBall.GetX(), c.mX) << c.mWayPoint;
    EXPECT_EQ(aBall.GetWayPoint(), float(c.mWayPoint));
    EXPECT_EQ(aBall.mInTunnel, c.mInTunnel);
    // Without the quick-turn flag the ball starts turning towards the point's rotation.
    EXPECT_FLOAT_EQ(aBall.mDestRotation, kHalfPi);
  }
}

TEST_F(WayPointPlacingTest, FindFreeWayPointStepsUntilTheBallsPart) {
  Straight(200);
  const struct {
    float mFixed;
    float mMoving;
    bool mForward;
    int mPad;
    float mExpected;
  } kCases[] = {
      // Radius 17 each: free once the centres are 34 apart (strictly less collides).
      {50, 50, true, 0, 84},
      {50, 50, false, 0, 16},
      {50, 50, true, 2, 88},
      // A moving ball already ahead starts from itself.
      {50, 120, true, 0, 120},
      {50, 60, true, 0, 84},
      // Off the start: the search stops at -1, the ball on point 0.
      {10, 10, false, 0, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mFixed << " " << c.mMoving << " " << c.mForward << " " << c.mPad);
    Ball aFixed;
    Ball aMoving;
    mCurve.SetWayPoint(&aFixed, c.mFixed, false);
    mCurve.SetWayPoint(&aMoving, c.mMoving, false);
    mCurve.FindFreeWayPoint(&aFixed, &aMoving, c.mForward, false, c.mPad);
    EXPECT_EQ(aMoving.GetWayPoint(), c.mExpected);
    EXPECT_EQ(aMoving.GetX(), 100.0f + std::max(0.0f, c.mExpected));
  }
}

// With wrap, a curve shorter than two balls has no free point: the search gives up after one lap.
TEST_F(WayPointPlacingTest, FindFreeWayPointWithWrapEnds) {
  Straight(30);
  Ball aFixed;
  Ball aMoving;
  mCurve.SetWayPoint(&aFixed, 10, true);
  mCurve.SetWayPoint(&aMoving, 10, true);
  mCurve.FindFreeWayPoint(&aFixed, &aMoving, true, true, 0);
  EXPECT_EQ(aMoving.GetWayPoint(), 39.0f);
  EXPECT_EQ(aMoving.GetX(), 109.0f);
  // Backwards the search stops at the start.
  mCurve.SetWayPoint(&aMoving, 10, true);
  mCurve.FindFreeWayPoint(&aFixed, &aMoving, false, true, 0);
  EXPECT_EQ(aMoving.GetWayPoint(), 0.0f);

  // On a longer curve wrapping finds room past the end, back at the start.
  Straight(60);
  mCurve.SetWayPoint(&aFixed, 50, true);
  mCurve.SetWayPoint(&aMoving, 50, true);
  mCurve.FindFreeWayPoint(&aFixed, &aMoving, true, true, 0);
  EXPECT_EQ(aMoving.GetWayPoint(), 60.0f);
  EXPECT_EQ(aMoving.GetX(), 100.0f);
}

TEST_F(WayPointPlacingTest, ABallsTunnelAndLayerLookBothWays) {
  Straight(100);
  for (int i = 0; i < 20; ++i) mCurve.mWayPoints[size_t(i)].mInTunnel = true;
  for (int i = 40; i < 50; ++i) mCurve.mWayPoints[size_t(i)].mPriority = 3;
  mCurve.mWayPoints[0].mPriority = 2;
  const struct {
    float mWayPoint;
    bool mFrontInTunnel;
    bool mBackInTunnel;
    int mPriority;
  } kCases[] = {{30.5f, false, true, 3},
                {70, false, false, 0},
                {-20, true, true, 0},
                {2.9f, true, true, 0},
                {90, false, false, 0},
                {1e12f, false, false, 0},
                // The tunnel test truncates the index first (16 - 17 is off the start, in a tunnel); the
                // layer truncates after (-0.5 is point 0).
                {16.5f, false, true, 2}};
  for (const auto& c : kCases) {
    Ball aBall;
    aBall.SetWayPoint(c.mWayPoint, false);
    EXPECT_EQ(mCurve.InTunnel(&aBall, true), c.mFrontInTunnel) << c.mWayPoint;
    EXPECT_EQ(mCurve.InTunnel(&aBall, false), c.mBackInTunnel) << c.mWayPoint;
    EXPECT_EQ(mCurve.GetPriority(&aBall), c.mPriority) << c.mWayPoint;
  }
}

}  // namespace
