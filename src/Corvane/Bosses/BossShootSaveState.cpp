// The shooting boss's share of a saved game, after the base's, and that of its shots. Loading goes into a
// boss just copied from its definition and started; the settings not saved keep the definition's values.
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossSyncChecks.h"

#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

#include <cmath>

namespace Fayn {

namespace {

// Volley sizes make that many shots at once: a saved value beyond the list's size is no saved game.
void SyncVolleySize(DataSync& theSync, int32_t& theCount) {
  theSync.SyncLong(theCount);
  if (theSync.GetReader() != nullptr && (theCount < 0 || theCount > BossShoot::kMaxVolleyShots))
    throw DataReaderException("Bad saved volley size");
}

}  // namespace

void BossBullet::SyncState(DataSync& theSync) {
  SyncFiniteFloat(theSync, mVX);
  SyncFiniteFloat(theSync, mVY);
  SyncFiniteFloat(theSync, mX);
  SyncFiniteFloat(theSync, mY);
  theSync.SyncFloat(mAmplitude);
  theSync.SyncFloat(mFrequency);
  theSync.SyncBool(mSine);
  theSync.SyncLong(mUpdateCount);
  theSync.SyncLong(mFireDelay);
  theSync.SyncLong(mUserInt1);
  theSync.SyncLong(mUserInt2);
  theSync.SyncFloat(mUserFloat);
  theSync.SyncBool(mHoming);
  theSync.SyncFloat(mTargetVX);
  theSync.SyncBool(mCanHitPlayer);
  theSync.SyncFloat(mTargetVY);
  theSync.SyncFloat(mSpeed);
  theSync.SyncLong(mOffscreenDelay);
  theSync.SyncBool(mVolcano);
  theSync.SyncFloat(mScale);
  theSync.SyncFloat(mAlpha);
  theSync.SyncLong(mShotType);
  theSync.SyncLong(mUserInt3);
  theSync.SyncLong(mBouncesLeft);
  theSync.SyncLong(mId);
}

void BossShoot::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  Boss::SyncState(theSync);
  theSync.SyncBool(mFreezeShieldRespawn);
  theSync.SyncLong(mLastWarpIndex);
  SyncFiniteFloat(theSync, mMoveVelocity);
  SyncFiniteFloat(theSync, mMoveSpeed);
  theSync.SyncFloat(mMaxSineXInc);
  theSync.SyncFloat(mMinSineXInc);
  theSync.SyncFloat(mMaxSineYInc);
  theSync.SyncFloat(mMinSineYInc);
  theSync.SyncFloat(mMinAmp);
  theSync.SyncFloat(mMaxAmp);
  theSync.SyncFloat(mMinFreq);
  theSync.SyncFloat(mMaxFreq);
  theSync.SyncFloat(mHomingSpeed);
  theSync.SyncLong(mSlowShot);
  theSync.SyncLong(mBombDelay);
  theSync.SyncLong(mWarpTimer);
  theSync.SyncLong(mEnrageTimer);
  theSync.SyncLong(gLastBulletId);
  theSync.SyncBool(mFreezeMovement);
  theSync.SyncLong(mAttackDelayTimer);
  theSync.SyncLong(mTeleportState);
  theSync.SyncFloat(mTeleportFade);
  if (isReading && (mTeleportState < -1 || mTeleportState > 1 || !(mTeleportFade >= 0 && mTeleportFade <= 1)))
    throw DataReaderException("Bad saved teleport");
  theSync.SyncLong(mTeleportTimer);
  theSync.SyncLong(mVolcanoOffscreenDelay);
  theSync.SyncLong(mMoveMode);
  SyncFiniteFloat(theSync, mAccel);
  theSync.SyncLong(mMoveDelay);
  theSync.SyncLong(mMoveDelayTimer);
  SyncFiniteFloat(theSync, mPendingDestX);
  theSync.SyncLong(mBallShieldDamage);
  theSync.SyncLong(mShieldHP);
  theSync.SyncBool(mUseShield);
  theSync.SyncFloat(mShieldRotSpeed);
  theSync.SyncLong(mShieldPauseTime);
  SyncFiniteFloat(theSync, mShieldAngle);
  for (ShieldQuadrant& aQuadrant : mShieldQuadrants) {
    theSync.SyncLong(aQuadrant.mRespawnTimer);
    theSync.SyncLong(aQuadrant.mHP);
  }
  theSync.SyncLong(mShieldPauseTimer);
  SyncFiniteFloat(theSync, mShieldTargetAngle);
  theSync.SyncLong(mShieldRespawnTime);
  if (isReading) {
    mWarpPoints.clear();
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) {
      const int32_t x = int32_t(theSync.GetReader()->ReadLong());
      const int32_t y = int32_t(theSync.GetReader()->ReadLong());
      mWarpPoints.emplace_back(x, y);
    }
    if (mLastWarpIndex < -1 || mLastWarpIndex >= aCount) throw DataReaderException("Bad saved warp index");
  } else {
    WriteSavedCount(theSync, mWarpPoints.size());
    for (const auto& [x, y] : mWarpPoints) {
      theSync.GetWriter()->WriteLong(uint32_t(x));
      theSync.GetWriter()->WriteLong(uint32_t(y));
    }
  }
  theSync.SyncLong(mStartX);
  theSync.SyncLong(mEndX);
  theSync.SyncLong(mStartY);
  theSync.SyncLong(mEndY);
  theSync.SyncLong(mColorHelp);
  theSync.SyncLong(mShotType);
  theSync.SyncLong(mMinSineShotTime);
  theSync.SyncLong(mMaxSineShotTime);
  SyncVolleySize(theSync, mMaxBullets);
  SyncVolleySize(theSync, mRetaliation);
  theSync.SyncFloat(mMinBullet);
  theSync.SyncFloat(mMaxBullet);
  theSync.SyncFloat(mRetalSpeedMin);
  theSync.SyncFloat(mRetalSpeedMax);
  theSync.SyncLong(mVampColorChangeMin);
  theSync.SyncLong(mVampColorChangeMax);
  theSync.SyncLong(mFrogStun);
  theSync.SyncLong(mShotDelay);
  theSync.SyncLong(mVampHealthInc);
  SyncFiniteFloat(theSync, mDestY);
  SyncFiniteFloat(theSync, mDestX);
  theSync.SyncLong(mHoverTimer);
  theSync.SyncLong(mFireTimer);
  theSync.SyncLong(mHoverOffsetX);
  theSync.SyncLong(mHoverOffsetY);
  theSync.SyncLong(mMinHover);
  theSync.SyncLong(mMaxHover);
  theSync.SyncLong(mMinFire);
  theSync.SyncLong(mMaxFire);
  theSync.SyncLong(mVampColorTimer);
  theSync.SyncLong(mVampColor);
  theSync.SyncLong(mEnrageDamage);
  theSync.SyncLong(mRetalEnrageDamage);
  // Written twice; the second read is the one kept.
  SyncVolleySize(theSync, mMaxBullets);
  SyncVolleySize(theSync, mRetaliation);
  if (isReading) {
    mBullets.clear();
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) mBullets.emplace_back().SyncState(theSync);
  } else {
    WriteSavedCount(theSync, mBullets.size());
    for (BossBullet& aShot : mBullets) aShot.SyncState(theSync);
  }
}

}  // namespace Fayn
