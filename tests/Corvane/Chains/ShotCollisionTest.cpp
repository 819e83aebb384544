// Shots meeting a chain on a straight curve along x at y = 100: the side a shot goes in, balls passed
// over, cannon balls, gaps flown through and their bonus, the merge into a new chain ball, and the ray
// query.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

class ShotCollisionTest : public ChainScenarioTest {
 protected:
  Fayn::CurveMgr& StraightCurve(int theTunnel = 0) {
    std::vector<Fayn::PathPoint> aPoints = CurveRun(0, 100, 1, 0, 800);
    for (int i = 0; i < theTunnel; ++i) aPoints[size_t(i)].mInTunnel = true;
    return AddCurveOnPoints(aPoints);
  }
  static Fayn::Ball* At(Fayn::CurveMgr& theCurve, int theIndex) {
    return *std::next(theCurve.mBallList.begin(), theIndex);
  }
};

TEST_F(ShotCollisionTest, SideRuleAheadGoesInFrontAndOnTheLineBehind) {
  struct Case {
    float mDX, mDY;
    bool mInFront;
  };
  const Case kCases[] = {{12, 0, true},   {-12, 0, false}, {0, 20, false},
                         {0, -20, false}, {8, 25, true},   {-8, -25, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mDX << ", " << c.mDY);
    NewBoard();
    Fayn::CurveMgr& aCurve = StraightCurve();
    PlaceChain(aCurve, 200, 3, 100);
    auto aShot = NewShot(300 + c.mDX, 100 + c.mDY);
    ASSERT_TRUE(aCurve.CheckCollision(aShot.get()));
    Fayn::Bullet* aTaken = aShot.release();
    EXPECT_EQ(aTaken->GetHitBall(), At(aCurve, 1));
    EXPECT_EQ(aTaken->GetHitInFront(), c.mInFront);
    EXPECT_EQ(aCurve.mMergingBullets.back(), aTaken);
    EXPECT_FLOAT_EQ(aTaken->mMergeSpeed, aCurve.mCurveDesc->mMergeSpeed);
  }
}

TEST_F(ShotCollisionTest, BallsBesideAReceivingBallAndTunnelSidesArePassedOver) {
  Fayn::CurveMgr& aCurve = StraightCurve(240);
  PlaceChain(aCurve, 250, 3, 34);   // touching: 250, 284, 318
  auto aFirst = NewShot(240, 100);  // behind the rear ball, whose back lies in the tunnel
  EXPECT_FALSE(aCurve.CheckCollision(aFirst.get()));
  // A shot in front of the front ball lands; then the middle ball, touching it, takes nothing.
  auto aSecond = NewShot(330, 100);
  ASSERT_TRUE(aCurve.CheckCollision(aSecond.get()));
  Fayn::Bullet* aTaken = aSecond.release();
  EXPECT_EQ(aTaken->GetHitBall(), At(aCurve, 2));
  auto aThird = NewShot(284, 85);
  EXPECT_FALSE(aCurve.CheckCollision(aThird.get()));
  EXPECT_EQ(At(aCurve, 1)->GetBullet(), nullptr);
  EXPECT_EQ(aCurve.mMergingBullets.size(), 1u);
}

TEST_F(ShotCollisionTest, CannonBallDestroysEveryBallItTouchesAndFliesOn) {
  Fayn::CurveMgr& aCurve = StraightCurve();
  PlaceChain(aCurve, 250, 3, 10);  // three balls within reach of one point
  auto aShot = NewShot(260, 100);
  aShot->SetIsCannon(true);
  EXPECT_FALSE(aCurve.CheckCollision(aShot.get()));
  EXPECT_EQ(mBoard->mScore, 30);
  EXPECT_TRUE(aCurve.mMergingBullets.empty());
}

TEST_F(ShotCollisionTest, AFlyingShotTouchingAMergingShotSpeedsItsMergeUp) {
  Fayn::CurveMgr& aCurve = StraightCurve();
  PlaceChain(aCurve, 200, 2, 150);
  auto aShot = NewShot(210, 100);
  ASSERT_TRUE(aCurve.CheckCollision(aShot.get()));
  Fayn::Bullet* aMerging = aShot.release();
  const float aStep = aMerging->mMergeSpeed;
  auto aPasser = NewShot(aMerging->GetX(), aMerging->GetY() + 20);
  EXPECT_FALSE(aCurve.CheckCollision(aPasser.get()));  // the chain ball beside it is taken
  // One extra update and one extra merge step.
  EXPECT_FLOAT_EQ(aMerging->GetHitPercent(), 2 * aStep);
}

TEST_F(ShotCollisionTest, GapShotsAreRecordedOnceAndNotInAnAllExplodingFront) {
  Fayn::CurveMgr& aCurve = StraightCurve();
  PlaceChain(aCurve, 200, 3, 100);  // gaps 200-300 and 300-400
  auto aShot = NewShot(250, 100);
  EXPECT_TRUE(aCurve.CheckGapShot(aShot.get()));
  ASSERT_EQ(aShot->GetNumGaps(), 1);
  EXPECT_EQ(aShot->mGapInfo.front().mDist, 100);
  EXPECT_EQ(aShot->mGapInfo.front().mBallId, int(At(aCurve, 1)->GetId()));
  const int aPoint = aShot->GetCurCurvePoint(0);
  EXPECT_GT(aPoint, 0);
  // Still over the same point; then over another point of the same gap.
  aShot->SetPos(251, 100);
  EXPECT_FALSE(aCurve.CheckGapShot(aShot.get()));
  EXPECT_EQ(aShot->GetCurCurvePoint(0), aPoint);
  aShot->SetPos(270, 100);
  EXPECT_FALSE(aCurve.CheckGapShot(aShot.get()));
  EXPECT_EQ(aShot->GetNumGaps(), 1);
  // Off the curve: nothing, and the point is forgotten.
  aShot->SetPos(270, 300);
  EXPECT_FALSE(aCurve.CheckGapShot(aShot.get()));
  EXPECT_EQ(aShot->GetCurCurvePoint(0), 0);

  // The front ball alone explodes: the gap behind it is no gap.
  At(aCurve, 2)->mIsExploding = true;
  aShot->SetPos(350, 100);
  EXPECT_FALSE(aCurve.CheckGapShot(aShot.get()));
  EXPECT_EQ(aShot->GetNumGaps(), 1);
  // Behind the last ball or beyond the front there is no gap either.
  auto aBehind = NewShot(100, 100);
  EXPECT_FALSE(aCurve.CheckGapShot(aBehind.get()));
  EXPECT_EQ(aBehind->GetNumGaps(), 0);
}

TEST_F(ShotCollisionTest, AShotRadiusOfZeroStillWalksTheCurve) {
  Fayn::CurveMgr& aCurve = StraightCurve();
  PlaceChain(aCurve, 200, 2, 100);
  auto aShot = NewShot(250, 100);
  aShot->mRadius = 0.5f;  // truncates to 0: nothing lies strictly within it, but the walk ends
  EXPECT_FALSE(aCurve.CheckGapShot(aShot.get()));
}

TEST_F(ShotCollisionTest, AMergedShotBecomesAChainBallInItsSlot) {
  Fayn::CurveMgr& aCurve = StraightCurve();
  PlaceChain(aCurve, 200, 2, 34, {0, 1});  // touching: 200, 234
  const int aTotal = aCurve.mTotalBalls;
  auto aShot = NewShot(210, 100, 2);
  ASSERT_TRUE(aCurve.CheckCollision(aShot.get()));
  Fayn::Bullet* aTaken = aShot.release();
  EXPECT_TRUE(aTaken->GetHitInFront());
  const int aSteps = MergeAll(aCurve);
  EXPECT_NEAR(aSteps, 40, 1);  // 0.025 a step, summed in floats
  ASSERT_EQ(aCurve.mBallList.size(), 3u);
  EXPECT_EQ(At(aCurve, 1)->GetColorType(), 2);
  EXPECT_EQ(At(aCurve, 0)->GetBullet(), nullptr);
  EXPECT_EQ(aCurve.mTotalBalls, aTotal + 1);
  // In order along the curve, the front ball pushed a ball's width ahead of the new one.
  EXPECT_LT(At(aCurve, 0)->GetWayPoint(), At(aCurve, 1)->GetWayPoint());
  EXPECT_GE(At(aCurve, 2)->GetWayPoint() - At(aCurve, 1)->GetWayPoint(), 34.0f - 1);
  // A colour of its own beside it: no pull-back, no gap bonus, the run of clears is broken.
  EXPECT_FALSE(At(aCurve, 1)->GetSuckPending());
}

TEST_F(ShotCollisionTest, GapBonusTable) {
  struct Case {
    std::vector<int> mGaps;
    bool mEndless;
    int mBonus;
  };
  const Case kCases[] = {{{64}, false, 500},   {{64}, true, 250},   {{164}, false, 330},
                         {{164}, true, 160},   {{264}, false, 160}, {{264}, true, 80},
                         {{364}, false, 10},   {{1000}, true, 10},  {{60, 90}, false, 1000},
                         {{60, 90}, true, 500}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mGaps.front() << " x" << c.mGaps.size()
                                    << (c.mEndless ? " endless" : ""));
    NewBoard();
    mBoard->mEndless = c.mEndless;
    Fayn::CurveMgr& aCurve = StraightCurve();
    // The new ball lands between two balls; the one ahead, of its colour and apart, is pulled back, so
    // the bonus stays.
    PlaceChain(aCurve, 200, 2, 150, {0, 1});
    auto aShot = NewShot(210, 100, 1);
    for (size_t i = 0; i < c.mGaps.size(); ++i) aShot->AddGapInfo(1, c.mGaps[i], 9000 + int(i));
    ASSERT_TRUE(aCurve.CheckCollision(aShot.get()));
    aShot.release();
    MergeAll(aCurve);
    Fayn::Ball* aNew = At(aCurve, 1);
    EXPECT_TRUE(aNew->GetSuckPending());
    EXPECT_EQ(At(aCurve, 2)->GetSuckCount(), 1);
    EXPECT_EQ(aNew->GetGapBonus(), c.mBonus);
    EXPECT_EQ(aNew->GetNumGaps(), int(c.mGaps.size()));
  }
}

TEST_F(ShotCollisionTest, TheGapAShotLandsInPaysNothing) {
  Fayn::CurveMgr& aCurve = StraightCurve();
  PlaceChain(aCurve, 200, 2, 150, {0, 1});
  auto aShot = NewShot(210, 100, 1);
  aShot->AddGapInfo(0, 150, int(At(aCurve, 1)->GetId()));  // the gap just ahead of the hit ball
  ASSERT_TRUE(aCurve.CheckCollision(aShot.get()));
  EXPECT_EQ(aShot->GetNumGaps(), 0);
  aShot.release();
  MergeAll(aCurve);
  EXPECT_EQ(At(aCurve, 1)->GetGapBonus(), 0);
}

TEST_F(ShotCollisionTest, RayPicksTheNearestBallOutsideTunnels) {
  Fayn::CurveMgr& aCurve = StraightCurve(150);
  PlaceChain(aCurve, 100, 4, 100);  // 100 (tunnel), 200, 300, 400
  const Fayn::FaynVector3 anOrigin(0, 100, 0);
  const Fayn::FaynVector3 aRight(1, 0, 0);
  float t = 1e9f;
  EXPECT_EQ(aCurve.CheckBallIntersection(anOrigin, aRight, t, false), At(aCurve, 1));
  EXPECT_NEAR(t, 200 - 2 * 16, 0.01f);
  At(aCurve, 1)->mIsExploding = true;
  t = 1e9f;
  EXPECT_EQ(aCurve.CheckBallIntersection(anOrigin, aRight, t, true), At(aCurve, 2));
  float aShort = 50;
  EXPECT_EQ(aCurve.CheckBallIntersection(anOrigin, aRight, aShort, false), nullptr);
  EXPECT_EQ(aShort, 50);
}

}  // namespace
