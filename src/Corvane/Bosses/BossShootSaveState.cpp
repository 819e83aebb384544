// The shooting boss's share of a saved game, after the base's, and that of its shots. Loading goes into a
// boss just copied from its definition and started; the settings not saved keep the definition's values.
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossSyncChecks.h"

#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

namespace Fayn {

namespace {

// Volley sizes make that many shots at once: a saved value beyond the list's size is no saved game.
void SyncVolleySize(DataSync& theSync, int32_t& theCount) {
  theSync.SyncLong(theCount);
  // Only loading is checked, and both ends are allowed: 0 and 100 pass, 101 throws.
  if (theSync.GetReader() != nullptr && (theCount < 0 || theCount > BossShoot::kMaxVolleyShots))
    throw DataReaderException("Bad saved volley size");
}

}  // namespace

void BossBullet::SyncState(DataSync& theSync) {
  const char* const kBadShot = "Bad saved boss shot";
  // The same calls save and load, so their order is the saved format. Adding, dropping or moving
  // one shifts every value read after it, in this shot and in whatever follows it.
  SyncBossFloats(theSync, {&mVX, &mVY, &mX, &mY, &mAmplitude, &mFrequency}, kBadShot);
  theSync.SyncBool(mSine);
  SyncBossCount(theSync, mUpdateCount, kBadShot);
  SyncBossInts(theSync, {&mFireDelay, &mUserInt1, &mUserInt2}, kBadShot);
  SyncBossFloat(theSync, mUserFloat, kBadShot);
  theSync.SyncBool(mHoming);
  SyncBossFloat(theSync, mTargetVX, kBadShot);
  theSync.SyncBool(mCanHitPlayer);
  SyncBossFloats(theSync, {&mTargetVY, &mSpeed}, kBadShot);
  SyncBossInt(theSync, mOffscreenDelay, kBadShot);
  theSync.SyncBool(mVolcano);
  SyncBossFloats(theSync, {&mScale, &mAlpha}, kBadShot);
  SyncBossInts(theSync, {&mShotType, &mUserInt3, &mBouncesLeft}, kBadShot);
  theSync.SyncLong(mId);
}

void BossShoot::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  // The base's values come first in the stream and must be read first.
  Boss::SyncState(theSync);
  theSync.SyncBool(mFreezeShieldRespawn);
  theSync.SyncLong(mLastWarpIndex);
  SyncBossFloats(theSync, {&mMoveVelocity, &mMoveSpeed, &mMaxSineXInc, &mMinSineXInc, &mMaxSineYInc,
                           &mMinSineYInc, &mMinAmp, &mMaxAmp, &mMinFreq, &mMaxFreq, &mHomingSpeed});
  SyncBossInts(theSync, {&mSlowShot, &mBombDelay, &mWarpTimer, &mEnrageTimer});
  // Each new shot takes the next id.
  SyncBossCount(theSync, gLastBulletId);
  theSync.SyncBool(mFreezeMovement);
  SyncBossInt(theSync, mAttackDelayTimer);
  SyncInRange(theSync, mTeleportState, -1, 1, "Bad saved teleport");
  theSync.SyncFloat(mTeleportFade);
  // Written as a negated range test so that a NaN is rejected too: comparisons with NaN are false,
  // so testing for "below 0 or above 1" would let it through.
  if (isReading && !(mTeleportFade >= 0 && mTeleportFade <= 1))
    throw DataReaderException("Bad saved teleport");
  SyncBossInts(theSync, {&mTeleportTimer, &mVolcanoOffscreenDelay, &mMoveMode});
  SyncBossFloat(theSync, mAccel);
  SyncBossInts(theSync, {&mMoveDelay, &mMoveDelayTimer});
  SyncBossFloat(theSync, mPendingDestX);
  SyncBossInts(theSync, {&mBallShieldDamage, &mShieldHP});
  theSync.SyncBool(mUseShield);
  SyncBossFloat(theSync, mShieldRotSpeed);
  SyncBossInt(theSync, mShieldPauseTime);
  SyncBossFloat(theSync, mShieldAngle);
  // The number of quadrants is fixed, so no count is stored; changing kNumQuadrants would change
  // the format.
  for (ShieldQuadrant& aQuadrant : mShieldQuadrants)
    SyncBossInts(theSync, {&aQuadrant.mRespawnTimer, &aQuadrant.mHP});
  SyncBossInt(theSync, mShieldPauseTimer);
  SyncBossFloat(theSync, mShieldTargetAngle);
  SyncBossInt(theSync, mShieldRespawnTime);
  if (isReading) {
    // The boss was copied from its definition and already holds that definition's points; without
    // clearing, the saved ones would be added after them.
    mWarpPoints.clear();
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) {
      int32_t x = 0;
      int32_t y = 0;
      SyncBossInts(theSync, {&x, &y});
      mWarpPoints.emplace_back(x, y);
    }
    // The index was read near the start, but it can be checked only now that the count is known.
    // With 4 points, -1 to 3 are accepted, -1 meaning no warp yet.
    if (mLastWarpIndex < -1 || mLastWarpIndex >= aCount) throw DataReaderException("Bad saved warp index");
  } else {
    WriteSavedCount(theSync, mWarpPoints.size());
    for (const auto& [x, y] : mWarpPoints) {
      // The cast keeps the bits of a negative coordinate. The order, x then y, matches the reading
      // loop above.
      theSync.GetWriter()->WriteLong(uint32_t(x));
      theSync.GetWriter()->WriteLong(uint32_t(y));
    }
  }
  // The patrol range is saved, like the warp points, because BerserkActivated can replace both
  // during play.
  SyncBossInts(theSync, {&mStartX, &mEndX, &mStartY, &mEndY, &mColorHelp, &mShotType, &mMinSineShotTime,
                         &mMaxSineShotTime});
  SyncVolleySize(theSync, mMaxBullets);
  SyncVolleySize(theSync, mRetaliation);
  // Update raises these four speeds while the boss is impatient, so the definition's values would
  // lose that gain.
  SyncBossFloats(theSync, {&mMinBullet, &mMaxBullet, &mRetalSpeedMin, &mRetalSpeedMax});
  SyncBossInts(theSync,
               {&mVampColorChangeMin, &mVampColorChangeMax, &mFrogStun, &mShotDelay, &mVampHealthInc});
  // Here y comes before x; exchanging them would swap the two in games already saved.
  SyncBossFloats(theSync, {&mDestY, &mDestX});
  SyncBossInts(theSync,
               {&mHoverTimer, &mFireTimer, &mHoverOffsetX, &mHoverOffsetY, &mMinHover, &mMaxHover, &mMinFire,
                &mMaxFire, &mVampColorTimer, &mVampColor, &mEnrageDamage, &mRetalEnrageDamage});
  // Written twice; the second read is the one kept.
  SyncVolleySize(theSync, mMaxBullets);
  SyncVolleySize(theSync, mRetaliation);
  if (isReading) {
    mBullets.clear();
    const int aCount = ReadSavedCount(theSync);
    // Each shot is added with its defaults and then filled in place. Its id comes from the saved
    // game, not from NextBulletId.
    for (int i = 0; i < aCount; ++i) mBullets.emplace_back().SyncState(theSync);
  } else {
    WriteSavedCount(theSync, mBullets.size());
    for (BossBullet& aShot : mBullets) aShot.SyncState(theSync);
  }
}

}  // namespace Fayn
