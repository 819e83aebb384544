// A shot ball on its own: gap records, flight and merge progress, the once-only retarget, the ball it
// pushes, and its saved state with a hostile gap count and merge progress.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using BulletTest = ChainScenarioTest;
using Bytes = std::vector<uint8_t>;

TEST_F(BulletTest, GapRecordsAreKeyedByBallWhateverTheCurve) {
  Fayn::Bullet aShot;
  EXPECT_EQ(aShot.GetMinGapDist(), 0);
  EXPECT_TRUE(aShot.AddGapInfo(0, 90, 7));
  EXPECT_FALSE(aShot.AddGapInfo(2, 40, 7));  // same ball, other curve
  EXPECT_TRUE(aShot.AddGapInfo(1, 70, 8));
  EXPECT_EQ(aShot.GetNumGaps(), 2);
  EXPECT_EQ(aShot.GetMinGapDist(), 70);
  aShot.RemoveGapInfoForBall(8);
  EXPECT_EQ(aShot.GetNumGaps(), 1);
  EXPECT_EQ(aShot.GetMinGapDist(), 90);
  aShot.SetCurCurvePoint(3, 41);
  aShot.SetCurCurvePoint(4, 9);  // no fifth curve
  EXPECT_EQ(aShot.GetCurCurvePoint(3), 41);
  EXPECT_EQ(aShot.GetCurCurvePoint(4), 0);
  EXPECT_EQ(aShot.GetCurCurvePoint(-1), 0);
}

TEST_F(BulletTest, FlightAndMergeProgress) {
  Fayn::Ball aHit;
  aHit.SetPos(100, 100);
  Fayn::Bullet aShot;
  aShot.SetPos(10, 20);
  aShot.SetVelocity(2, -1);
  aShot.Update(1.5f);
  EXPECT_FLOAT_EQ(aShot.GetX(), 13);
  EXPECT_FLOAT_EQ(aShot.GetY(), 18.5f);

  aShot.SetPos(110, 100);
  aShot.SetHitBall(&aHit, true);
  EXPECT_EQ(aHit.GetBullet(), &aShot);
  aShot.SetDestPos(130, 100);
  aShot.SetMergeSpeed(0.25f);
  aShot.Update(7);  // the step plays no part in a merge
  EXPECT_FLOAT_EQ(aShot.GetHitPercent(), 0.25f);
  EXPECT_FLOAT_EQ(aShot.GetX(), 115);
  for (int i = 0; i < 5; ++i) aShot.Update(1);
  EXPECT_FLOAT_EQ(aShot.GetHitPercent(), 1);  // capped
  EXPECT_FLOAT_EQ(aShot.GetX(), 130);
  EXPECT_EQ(aShot.mShotUpdateCount, 7);

  // An exploding shot gets its progress but stays put.
  aShot.SetHitBall(&aHit, false);
  aShot.mIsExploding = true;
  aShot.MergeFully();
  EXPECT_FLOAT_EQ(aShot.GetHitPercent(), 1);
  EXPECT_FLOAT_EQ(aShot.GetX(), 130);
  // Near a jump of the curve the placement stands; the progress still rises.
  aShot.mIsExploding = false;
  aShot.SetHitBall(&aHit, false);
  aShot.mNearDiscontinuity = true;
  aShot.SetPos(50, 60);
  aShot.Update(1);
  EXPECT_FLOAT_EQ(aShot.GetHitPercent(), 0.25f);
  EXPECT_FLOAT_EQ(aShot.GetX(), 50);
  EXPECT_FLOAT_EQ(aShot.GetY(), 60);

  // A negative merge speed (only a hostile save has one) stops at the hit point.
  aShot.mNearDiscontinuity = false;
  aShot.SetMergeSpeed(-0.5f);
  aShot.Update(1);
  EXPECT_FLOAT_EQ(aShot.GetHitPercent(), 0);
}

TEST_F(BulletTest, DestructionUnlinksTheHitBall) {
  Fayn::Ball aHit;
  {
    Fayn::Bullet aShot;
    aShot.SetHitBall(&aHit, false);
    EXPECT_EQ(aHit.GetBullet(), &aShot);
  }
  EXPECT_EQ(aHit.GetBullet(), nullptr);
}

TEST_F(BulletTest, RetargetsToTheBallBehindAtMostOnceAndPushesTheTouchingBall) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(CurveRun(0, 100, 1, 0, 600));
  PlaceChain(aCurve, 100, 3, 40);  // at 100, 140, 180
  auto it = aCurve.mBallList.begin();
  Fayn::Ball* aRear = *it++;
  Fayn::Ball* aMiddle = *it++;
  Fayn::Ball* aFront = *it;

  auto aShot = NewShot(125, 100);  // touches the rear and middle balls
  aShot->SetHitBall(aMiddle, false);
  EXPECT_EQ(aShot->GetPushBall(), aMiddle);
  aShot->CheckSetHitBallToPrevBall();
  EXPECT_EQ(aShot->GetHitBall(), aRear);
  EXPECT_TRUE(aShot->GetHitInFront());
  EXPECT_EQ(aMiddle->GetBullet(), nullptr);
  EXPECT_EQ(aRear->GetBullet(), aShot.get());
  EXPECT_EQ(aShot->GetPushBall(), aMiddle);  // the one ahead of the rear ball

  // Once only, even when now touching another ball behind.
  aShot->mHitBall = aFront;
  aShot->SetPos(160, 100);
  aShot->CheckSetHitBallToPrevBall();
  EXPECT_EQ(aShot->GetHitBall(), aFront);
  aShot->mHitBall = nullptr;
  aRear->SetBullet(nullptr);

  // A push ball that does not touch is none, unless the curve jumps there.
  auto aFar = NewShot(300, 100);
  aFar->SetHitBall(aFront, true);
  EXPECT_EQ(aFar->GetPushBall(), nullptr);  // nothing ahead of the front ball
  aFar->SetHitBall(aFront, false);
  EXPECT_EQ(aFar->GetPushBall(), nullptr);
  aFar->mNearDiscontinuity = true;
  EXPECT_EQ(aFar->GetPushBall(), aFront);
  EXPECT_EQ(Fayn::Bullet().GetPushBall(), nullptr);
}

TEST_F(BulletTest, SavedStateRoundTripsAndRefusesAGapCountBeyondTheData) {
  Fayn::Ball aHit;
  Fayn::Bullet aShot;
  aShot.SetColorType(3);
  aShot.SetPos(40, 50);
  aShot.SetVelocity(1.5f, -2.5f);
  aShot.SetHitBall(&aHit, true);
  aShot.mRetargeted = true;
  aShot.SetDestPos(60, 70);
  aShot.mHitPercent = 0.5f;
  aShot.mMergeSpeed = 0.05f;
  aShot.mFireAngle = 1.25f;
  aShot.mShotUpdateCount = 12;
  aShot.mJustFired = aShot.mNearDiscontinuity = aShot.mFiredCannonCopy = true;
  for (int i = 0; i < 4; ++i) aShot.SetCurCurvePoint(i, 100 * (i + 1));
  aShot.AddGapInfo(2, 65, 9);
  aShot.AddGapInfo(1, 300, 70000);

  Fayn::DataSync aWrite;
  Fayn::DataWriter* aWriter = aWrite.StartWriteMemory();
  aHit.SyncState(aWrite);
  aShot.SyncState(aWrite);
  aWrite.SyncPointers();
  Bytes aBytes(aWriter->mMemoryHandle, aWriter->mMemoryHandle + aWriter->mMemoryLength);

  auto Load = [](const Bytes& theBytes, Fayn::Ball& theBall, Fayn::Bullet& theShot) {
    Fayn::DataSync aRead;
    aRead.StartReadMemory(theBytes.data(), static_cast<uint32_t>(theBytes.size()), false);
    theBall.SyncState(aRead);
    theShot.SyncState(aRead);
    aRead.SyncPointers();
  };
  Fayn::Ball aLoadedHit;
  Fayn::Bullet aLoaded;
  Load(aBytes, aLoadedHit, aLoaded);
  EXPECT_EQ(aLoaded.GetHitBall(), &aLoadedHit);
  EXPECT_EQ(aLoadedHit.GetBullet(), &aLoaded);
  EXPECT_TRUE(aLoaded.GetHitInFront() && aLoaded.mRetargeted && aLoaded.mJustFired &&
              aLoaded.mNearDiscontinuity && aLoaded.mFiredCannonCopy);
  EXPECT_FLOAT_EQ(aLoaded.mVelY, -2.5f);
  EXPECT_FLOAT_EQ(aLoaded.mHitDX, aShot.mHitDX);
  EXPECT_FLOAT_EQ(aLoaded.mDestY, 70);
  EXPECT_FLOAT_EQ(aLoaded.GetHitPercent(), 0.5f);
  EXPECT_FLOAT_EQ(aLoaded.mFireAngle, 1.25f);
  EXPECT_EQ(aLoaded.mShotUpdateCount, 12);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(aLoaded.GetCurCurvePoint(i), 100 * (i + 1));
  ASSERT_EQ(aLoaded.GetNumGaps(), 2);
  EXPECT_EQ(aLoaded.mGapInfo.front().mCurveNum, 2);
  EXPECT_EQ(aLoaded.mGapInfo.back().mBallId, 70000);
  EXPECT_EQ(aLoaded.GetMinGapDist(), 65);

  // The gap count is the long before the two 7-byte records and the pointer table's three longs (each
  // ball's shot, the shot's hit ball).
  const size_t kGapCount = aBytes.size() - 12 - 2 * 7 - 4;
  for (uint32_t aCount : {4u, 100001u, 0xFFFFFFFFu}) {
    Bytes b = aBytes;
    std::memcpy(&b[kGapCount], &aCount, 4);
    Fayn::Ball aBall;
    Fayn::Bullet aBad;
    EXPECT_THROW(Load(b, aBall, aBad), Fayn::DataReaderException) << aCount;
  }

  // Merge progress lies between the hit and the destination points.
  for (float aProgress : {-0.01f, 1.01f, -90000.0f}) {
    aShot.mHitPercent = aProgress;
    Fayn::DataSync aBadWrite;
    Fayn::DataWriter* aBadWriter = aBadWrite.StartWriteMemory();
    aHit.SyncState(aBadWrite);
    aShot.SyncState(aBadWrite);
    aBadWrite.SyncPointers();
    const Bytes b(aBadWriter->mMemoryHandle, aBadWriter->mMemoryHandle + aBadWriter->mMemoryLength);
    Fayn::Ball aBall;
    Fayn::Bullet aBad;
    EXPECT_THROW(Load(b, aBall, aBad), Fayn::DataReaderException) << aProgress;
  }
}

}  // namespace
