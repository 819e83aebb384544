// A shot's part of a saved game, after its ball part. Hostile input: the gap count is capped by the
// stream's cap and by the bytes that remain, and every float must be finite.
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/SavedCounts.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>
#include <string>

namespace Fayn {

namespace {

// A gap record: curve (byte), distance (short), ball id (long).
constexpr uint32_t kGapInfoBytes = 1 + 2 + 4;

void Fail(const char* theWhat) { throw DataReaderException(std::string("Bullet: bad ") + theWhat); }

void SyncCheckedFloat(DataSync& theSync, float& theValue, const char* theWhat) {
  theSync.SyncFloat(theValue);
  if (theSync.GetReader() != nullptr && !SavedFloatFits(theValue)) Fail(theWhat);
}

}  // namespace

void Bullet::SyncState(DataSync& theSync) {
  Ball::SyncState(theSync);
  const bool isLoading = theSync.GetReader() != nullptr;
  SyncCheckedFloat(theSync, mVelX, "velocity");
  SyncCheckedFloat(theSync, mVelY, "velocity");
  theSync.SyncBool(mHitInFront);
  theSync.SyncBool(mRetargeted);
  SyncCheckedFloat(theSync, mHitX, "hit position");
  SyncCheckedFloat(theSync, mHitY, "hit position");
  SyncCheckedFloat(theSync, mDestX, "destination");
  SyncCheckedFloat(theSync, mDestY, "destination");
  SyncCheckedFloat(theSync, mHitDX, "hit offset");
  SyncCheckedFloat(theSync, mHitDY, "hit offset");
  theSync.SyncLong(mShotUpdateCount);
  // The format carries these two twice; both copies are written and read.
  theSync.SyncBool(mHitInFront);
  theSync.SyncBool(mRetargeted);
  theSync.SyncBool(mJustFired);
  theSync.SyncBool(mNearDiscontinuity);
  SyncCheckedFloat(theSync, mHitPercent, "merge progress");
  // The shot slides between its hit and destination points; progress outside them would carry it off
  // the screen on the next update and into a state no save could hold.
  if (isLoading && !(mHitPercent >= 0 && mHitPercent <= 1)) Fail("merge progress");
  SyncCheckedFloat(theSync, mMergeSpeed, "merge speed");
  SyncCheckedFloat(theSync, mFireAngle, "fire angle");
  theSync.SyncBool(mFiredCannonCopy);
  for (int32_t& aPoint : mCurCurvePoint) theSync.SyncShort(aPoint);
  theSync.SyncPointer(&mHitBall);

  int32_t aCount = static_cast<int32_t>(mGapInfo.size());
  theSync.SyncLong(aCount);
  if (isLoading) {
    if (!SavedCountFits(theSync, aCount, kGapInfoBytes)) Fail("gap count");
    mGapInfo.clear();
    mGapInfo.resize(size_t(aCount));
  }
  for (GapInfo& aGap : mGapInfo) {
    theSync.SyncByte(aGap.mCurveNum);
    theSync.SyncShort(aGap.mDist);
    theSync.SyncLong(aGap.mBallId);
  }
}

}  // namespace Fayn
