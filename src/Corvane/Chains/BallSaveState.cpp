// A ball's part of a saved game. Saved games are hostile input: every value that later indexes a table,
// feeds a loop or is truncated is checked here, and a bad one throws DataReaderException.
#include "Corvane/Chains/Ball.h"

#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/Chains/SavedCounts.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>
#include <string>

namespace Fayn {

namespace {

constexpr int32_t kMaxCounter = kMaxSavedCounter;

void CheckFinite(float theValue, const char* theName) {
  if (!SavedFloatFits(theValue)) {
    throw DataReaderException(std::string("Ball: bad ") + theName);
  }
}

void CheckRange(int32_t theValue, int32_t theLow, int32_t theHigh, const char* theName) {
  if (theValue < theLow || theValue > theHigh) throw DataReaderException(std::string("Ball: bad ") + theName);
}

// A power type as 4 raw bytes; 0 to 14 on loading.
void SyncPowerType(DataSync& theSync, PowerType& theType, const char* theName) {
  int32_t aValue = theType;
  theSync.SyncBytes(&aValue, 4);
  if (theSync.GetReader() == nullptr) return;
  CheckRange(aValue, 0, PowerType_None, theName);
  theType = static_cast<PowerType>(aValue);
}

void SyncTrack(DataSync& theSync, std::vector<BorlLib::Component>& theTrack) {
  // The stream caps the count (DataSync::kMaxVectorCount) before anything is allocated.
  DataSync_SyncSTLVectorImplSimple(theSync, theTrack, DataSyncFunc_SyncClass<BorlLib::Component>(), true);
}

}  // namespace

void Ball::SyncState(DataSync& theSync) {
  const bool isLoading = theSync.GetReader() != nullptr;
  theSync.RegisterPointer(this);
  theSync.SyncLong(mId);
  theSync.SyncLong(mExpiredPowerTimer);
  SyncPowerType(theSync, mExpiredPowerType, "expired power");
  theSync.SyncByte(mColorType);
  if (isLoading) {
    // -1 (a ball that is not drawn) comes back as 255.
    if (mColorType == 255) mColorType = -1;
    CheckRange(mColorType, -1, 5, "colour");
  }
  theSync.SyncFloat(mWayPoint);
  theSync.SyncFloat(mRotation);
  theSync.SyncFloat(mDestRotation);
  theSync.SyncFloat(mRotationStep);
  theSync.SyncFloat(mX);
  theSync.SyncFloat(mY);
  theSync.SyncBool(mInTunnel);
  theSync.SyncLong(mMultOverlayAlpha);

  if (isLoading) {
    // The overlay the ball has goes back where it came from; a saved one is made anew and owned.
    CleanUpMultiplierOverlays();
    bool hasOverlay = false;
    theSync.SyncBool(hasOverlay);
    if (hasOverlay) {
      mMultOverlay = new PIEffect();
      mOwnsMultOverlay = true;
      DeserializePIEffect(mMultOverlay, theSync);
    }
  } else {
    bool hasOverlay = mMultOverlay != nullptr;
    theSync.SyncBool(hasOverlay);
    if (hasOverlay) SerializePIEffect(mMultOverlay, theSync);
  }

  theSync.SyncBool(mBlink);
  theSync.SyncFloat(mRadius);
  theSync.SyncLong(mPulseStage);
  theSync.SyncLong(mPulseTimer);
  theSync.SyncLong(mCannonState);
  theSync.SyncBool(mCollidesWithNext);
  theSync.SyncBool(mNeedCheckCollision);
  theSync.SyncBool(mSuckPending);
  theSync.SyncBool(mDrawWhileExploding);
  theSync.SyncBool(mSuckFromCompacting);
  theSync.SyncBool(mInLayerExplosion);
  theSync.SyncBool(mIsExploding);
  theSync.SyncLong(mExplosionTimer);
  theSync.SyncBool(mShouldRemove);
  theSync.SyncBool(mIsCannon);
  theSync.SyncLong(mUpdateCount);
  theSync.SyncLong(mPowerAnimCel);
  // Signed fields come back with their sign; the stored bytes are the same.
  theSync.SyncSShort(mSuckCount);
  theSync.SyncBool(mSuckBack);
  theSync.SyncSShort(mBackwardsCount);
  theSync.SyncFloat(mBackwardsSpeed);
  theSync.SyncByte(mComboCount);
  theSync.SyncLong(mComboScore);
  theSync.SyncSByte(mFrame);  // negative after a merge
  theSync.SyncSShort(mPowerCount);
  theSync.SyncSShort(mPowerFadeTimer);
  theSync.SyncBoolBit(mSpeedy);
  theSync.SyncShort(mGapBonus);
  theSync.SyncByte(mNumGaps);
  theSync.SyncLong(mElectricCel);
  theSync.SyncBool(mElectricExplosion);
  theSync.SyncLong(mElectricExplode.mStage);
  theSync.SyncLong(mElectricExplode.mCel2);
  theSync.SyncLong(mElectricExplode.mCel3);
  SyncTrack(theSync, mOverlayPulse);
  SyncTrack(theSync, mElectricOverlay);
  SyncTrack(theSync, mElectricExplode.mAlpha3);
  SyncTrack(theSync, mElectricExplode.mAlpha2);
  SyncTrack(theSync, mElectricExplode.mScale3);
  SyncPowerType(theSync, mPowerType, "power");
  SyncPowerType(theSync, mDestPowerType, "destination power");
  theSync.SyncPointer(&mBullet);

  if (!isLoading) return;
  CheckFinite(mWayPoint, "way point");
  CheckFinite(mRotation, "rotation");
  CheckFinite(mDestRotation, "destination rotation");
  CheckFinite(mRotationStep, "rotation step");
  CheckFinite(mX, "x");
  CheckFinite(mY, "y");
  CheckFinite(mBackwardsSpeed, "backwards speed");
  CheckFinite(mRadius, "radius");
  if (!(mRadius > 0)) throw DataReaderException("Ball: bad radius");
  CheckRange(mMultOverlayAlpha, 0, 255, "overlay alpha");
  CheckRange(mUpdateCount, 0, kMaxCounter, "update count");
  CheckRange(mExplosionTimer, 0, kMaxCounter, "explosion timer");
  CheckRange(mPulseTimer, 0, kMaxCounter, "pulse timer");
  CheckRange(mExpiredPowerTimer, 0, kMaxCounter, "expired power timer");
  CheckRange(mElectricExplode.mStage, 0, kMaxCounter, "explosion stage");
  CheckRange(mElectricCel, 0, kMaxCounter, "electric cel");
  CheckRange(mElectricExplode.mCel2, 0, kMaxCounter, "explosion cel");
  CheckRange(mElectricExplode.mCel3, 0, kMaxCounter, "explosion cel");
  CheckRange(mPowerAnimCel, -kMaxCounter, kMaxCounter, "power cel");
}

}  // namespace Fayn
