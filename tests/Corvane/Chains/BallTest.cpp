// A ball's ids, links inside a chain, collision tests, turning and animation frame.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"

#include <memory>

namespace {

using Fayn::Ball;

class BallTest : public PlayfieldTest {
 protected:
  // Three balls in one list, the first two touching.
  void MakeChain() {
    for (auto& aBall : mBalls) {
      aBall = std::make_unique<Ball>();
      aBall->InsertInList(&mList, mList.end(), &mCurve);
    }
    mBalls[0]->SetCollidesWithNext(true);
  }
  Fayn::CurveMgr mCurve{nullptr, 0};
  Fayn::BallList mList;
  std::unique_ptr<Ball> mBalls[3];
};

TEST_F(BallTest, IdsCountFromOneAfterAReset) {
  Ball::ResetIdGen();
  Ball a, b;
  EXPECT_EQ(a.GetId(), 1u);
  EXPECT_EQ(b.GetId(), 2u);
  Ball::ResetIdGen();
  Ball c;
  EXPECT_EQ(c.GetId(), 1u);
  EXPECT_EQ(c.GetRadius(), 17);  // no 3D display here
  EXPECT_EQ(c.mPulseIconCel, -1);
  EXPECT_EQ(c.mMultFrame2, 7);
  EXPECT_EQ(c.mCannonState, -1);
  EXPECT_TRUE(c.GetSuckBack());
  EXPECT_EQ(c.GetPowerType(), Fayn::PowerType_None);
}

TEST_F(BallTest, NeighboursAlongTheList) {
  MakeChain();
  Ball* a = mBalls[0].get();
  Ball* b = mBalls[1].get();
  Ball* c = mBalls[2].get();
  EXPECT_EQ(a->GetNextBall(), b);
  EXPECT_EQ(a->GetNextBall(true), b);
  EXPECT_EQ(b->GetNextBall(), c);
  EXPECT_EQ(b->GetNextBall(true), nullptr);  // b does not touch c
  EXPECT_EQ(c->GetNextBall(), nullptr);
  EXPECT_EQ(a->GetPrevBall(), nullptr);
  EXPECT_EQ(b->GetPrevBall(true), a);
  EXPECT_EQ(c->GetPrevBall(), b);
  EXPECT_EQ(c->GetPrevBall(true), nullptr);
  EXPECT_TRUE(b->GetCollidesWithPrev());
  c->SetCollidesWithPrev(true);
  EXPECT_TRUE(b->GetCollidesWithNext());
  a->SetCollidesWithPrev(true);  // no previous ball: nothing happens
  EXPECT_FALSE(a->GetCollidesWithPrev());

  // Way points 0, 33.9 and 40: the first two lie closer than two default radii, the last two do not.
  a->SetWayPoint(0, false);
  b->SetWayPoint(33.9f, false);
  c->SetWayPoint(68, false);
  b->UpdateCollisionInfo(0);
  EXPECT_TRUE(a->GetCollidesWithNext());
  EXPECT_FALSE(b->GetCollidesWithNext());

  b->RemoveFromList();
  EXPECT_EQ(a->GetNextBall(), c);
  EXPECT_EQ(b->GetNextBall(), nullptr);
  EXPECT_EQ(b->GetPrevBall(), nullptr);
  b->RemoveFromList();  // in no list: nothing happens
  EXPECT_EQ(mList.size(), 2u);
}

TEST_F(BallTest, CollisionBoundaries) {
  Ball aBall;  // radius 17 at (100, 100), way point 10
  aBall.SetPos(100, 100);
  aBall.SetWayPoint(10, false);
  Ball anOther;
  struct Case {
    const char* mWhat;
    float mX, mY;  // the other ball's position, or the point
    float mWayPoint;
    int mPad;
    bool mAlongCurve, mPhysically, mNearPoint, mContains;
  };
  // Along the curve: |10 - trunc(w)| < 2 (17 + pad). Physically: distance² < (17 + 2 pad + 17)².
  // Near a point: distance² < (17 + pad)². Contains: trunc(dx)² + trunc(dy)² < 14².
  const Case kCases[] = {
      {"centre", 100, 100, 10, 0, true, true, true, true},
      {"13.9 right", 113.9f, 100, 43.9f, 0, true, true, true, true},
      {"14 right", 114, 100, 44, 0, false, true, true, false},
      {"14.9 left", 85.1f, 100, -24, 0, false, true, true, false},
      {"16.9 down", 100, 116.9f, 43, 0, true, true, true, false},
      {"17 down", 100, 117, 10, 0, true, true, false, false},
      {"33.9 right", 133.9f, 100, 10, 0, true, true, false, false},
      {"34 right", 134, 100, 10, 0, true, false, false, false},
      {"34 right, pad 1", 134, 100, 45, 1, true, true, false, false},
      {"pad -17", 100, 100, 10, -17, false, false, false, true},
  };
  for (const Case& aCase : kCases) {
    anOther.SetPos(aCase.mX, aCase.mY);
    anOther.SetWayPoint(aCase.mWayPoint, false);
    EXPECT_EQ(aBall.CollidesWith(&anOther, aCase.mPad), aCase.mAlongCurve) << aCase.mWhat;
    EXPECT_EQ(aBall.CollidesWithPhysically(&anOther, aCase.mPad), aCase.mPhysically) << aCase.mWhat;
    EXPECT_EQ(aBall.CollidesWithPhysically(aCase.mX, aCase.mY, aCase.mPad), aCase.mNearPoint) << aCase.mWhat;
    EXPECT_EQ(aBall.Contains(aCase.mX, aCase.mY), aCase.mContains) << aCase.mWhat;
  }
  // Hostile coordinates neither overflow nor crash.
  EXPECT_FALSE(aBall.Contains(3e38f, -3e38f));
  anOther.SetWayPoint(-3e38f, false);
  EXPECT_FALSE(aBall.CollidesWith(&anOther, 0));
}

TEST_F(BallTest, RayAgainstTwiceTheRadius) {
  Ball aBall;  // radius 17: a circle of radius 32
  float t = 99;
  EXPECT_TRUE(aBall.Intersects(Fayn::FaynVector3(-100, 0, 0), Fayn::FaynVector3(1, 0, 0), t));
  EXPECT_FLOAT_EQ(t, 68);
  EXPECT_TRUE(aBall.Intersects(Fayn::FaynVector3(0, 0, 0), Fayn::FaynVector3(0, 2, 0), t));
  EXPECT_FLOAT_EQ(t, -16);  // from inside: the crossing behind the origin
  t = 99;
  EXPECT_FALSE(aBall.Intersects(Fayn::FaynVector3(-100, 33, 0), Fayn::FaynVector3(1, 0, 0), t));
  EXPECT_EQ(t, 99);
}

TEST_F(BallTest, TurningTakesTheShortWay) {
  Ball aBall;
  aBall.SetRotation(3.0f, true);
  aBall.SetRotation(-3.0f);
  EXPECT_EQ(aBall.mDestRotation, -3.0f + 6.28318f);
  EXPECT_EQ(aBall.mRotationStep, 0.10471967f);
  aBall.UpdateRotation();
  EXPECT_EQ(aBall.GetRotation(), 3.0f + 0.10471967f);
  for (int i = 0; i < 5; ++i) aBall.UpdateRotation();
  EXPECT_EQ(aBall.GetRotation(), -3.0f + 6.28318f);
  EXPECT_EQ(aBall.mRotationStep, 0.0f);

  aBall.SetRotation(aBall.GetRotation() + 0.0005f);  // within 0.001: nothing
  EXPECT_EQ(aBall.mRotationStep, 0.0f);
  aBall.SetRotation(1.0f);
  EXPECT_EQ(aBall.mRotationStep, -0.10471967f);
  aBall.SetRotation(50.0f, true);
  EXPECT_EQ(aBall.GetRotation(), 50.0f);
}

TEST_F(BallTest, FrameFollowsTheWayPoint) {
  Ball aBall;  // the blue ball's strip has 50 rows
  Fayn::Image* aStrip = Fayn::GetImageById(Fayn::IMAGE_BLUE_BALL_ID);
  Fayn::Image* aRing = Fayn::GetImageById(Fayn::IMAGE_MULTIPLIER_BALL_BLUE_ID);  // 1 row, 10 columns
  struct Case {
    float mWayPoint;
    int mFrame, mDivisor;
    Fayn::Image* mImage;
    int mCel;
  };
  const Case kCases[] = {{7.5f, 3, 1, aStrip, 10}, {7.5f, 3, 2, aStrip, 6}, {98, 3, 1, aStrip, 1},
                         {25, 0, 1, aRing, 5},     {-7, 0, 1, aStrip, 7},   {7, -20, 1, aStrip, 13},
                         {5, 0, 0, aStrip, 5},     {5, 0, 1, nullptr, 0}};
  for (const Case& aCase : kCases) {
    aBall.SetWayPoint(aCase.mWayPoint, false);
    aBall.ForceFrame(aCase.mFrame);
    EXPECT_EQ(aBall.GetFrame(aCase.mImage, aCase.mDivisor), aCase.mCel)
        << aCase.mWayPoint << " " << aCase.mFrame;
  }
  aBall.SetWayPoint(12.7f, false);
  aBall.SetFrame(3);
  EXPECT_EQ(aBall.mFrame, 50 - 15);
  aBall.IncFrame(20);
  EXPECT_EQ(aBall.mFrame, 5);
  aBall.IncFrame(-7);
  EXPECT_EQ(aBall.mFrame, 48);
  for (int i = 0; i < 20; ++i) {
    aBall.RandomizeFrame();
    EXPECT_GE(aBall.mFrame, 0);
    EXPECT_LT(aBall.mFrame, 50);
  }
  aBall.SetColorType(-1);  // a ball that is not drawn has no strip: one frame
  aBall.RandomizeFrame();
  EXPECT_EQ(aBall.mFrame, 0);
}

}  // namespace
