// The stone head's share of a saved game, after the shooting boss's: the transformation, the eyes, the
// rocks and steam, every shot's eye shot with its three effects, and whether the volcano is placed and
// held. Loading treats the record as hostile: cels, sides and offsets are checked before they are used.
#include "Corvane/Bosses/BossStoneHead.h"

#include "AELib/Composition.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/Bosses/BossVolcano.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

namespace Fayn {

namespace {

constexpr int32_t kMaxStoneHeadCount = 1000000;
// Offsets and cels end up as pixel places and picture cels.
constexpr int32_t kMaxStoneHeadOffset = 100000;

const char* const kBadStoneHead = "Bad saved stone head value";

// An effect's saved state; a missing effect (its file did not load) still consumes its record.
void SyncStoneHeadEffect(PIEffect* theEffect, DataSync& theSync) {
  if (theSync.GetReader() == nullptr)
    SerializePIEffect(theEffect, theSync);
  else
    DeserializePIEffect(theEffect, theSync);
}

}  // namespace

void RockChunk::SyncState(DataSync& theSync) {
  SyncInRange(theSync, mCel, 0, kMaxStoneHeadOffset, kBadStoneHead);
  SyncBossFloats(theSync, {&mX, &mY, &mVX, &mVY}, kBadStoneHead);
  SyncBossAlpha(theSync, mAlpha, kBadStoneHead);
}

void Steam::SyncState(DataSync& theSync) {
  SyncBossAlpha(theSync, mAlpha, kBadStoneHead);
  SyncBossFloats(theSync, {&mAlphaDec, &mAngle, &mSpin, &mX, &mY, &mScale, &mVX, &mVY}, kBadStoneHead);
  theSync.SyncLong(mImageSel);
  if (theSync.GetReader() != nullptr)
    mImage = mImageSel == 1 ? IMAGE_BOSS_STONEHEAD_FOG2 : IMAGE_BOSS_STONEHEAD_FOG1;
}

void EyeAnim::SyncState(DataSync& theSync) {
  SyncBossCount(theSync, mUpdateCount, kBadStoneHead);
  theSync.SyncBool(mActive);
  SyncStoneHeadEffect(mEffect, theSync);
}

void EyeBullet::SyncState(DataSync& theSync) {
  SyncInRange(theSync, mOffsetX, -kMaxStoneHeadOffset, kMaxStoneHeadOffset, kBadStoneHead);
  SyncInRange(theSync, mOffsetY, -kMaxStoneHeadOffset, kMaxStoneHeadOffset, kBadStoneHead);
  SyncBossFloat(theSync, mAlpha, kBadStoneHead);
  theSync.SyncBool(mSparksRestart);
  SyncStoneHeadEffect(mExplosion, theSync);
  SyncStoneHeadEffect(mProjectile, theSync);
  SyncStoneHeadEffect(mSparks, theSync);
}

void BossStoneHead::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  // The shots are replaced: their eye shots would be lost with them.
  if (isReading) FreeEyeShots();
  BossShoot::SyncState(theSync);
  for (BossBullet& aShot : mBullets) {
    if (isReading) {
      aShot.mUserPtr = nullptr;
      if (aShot.mUserInt1 < -1 || aShot.mUserInt1 > 1) throw DataReaderException("Bad saved eye side");
    } else if (aShot.mUserPtr == nullptr) {
      // A retaliation shot not yet through the eye step: it is saved with a fresh eye shot, as it would
      // have been given one.
      aShot.mUserPtr = CreateBossBullet().mUserPtr;
    }
  }
  theSync.SyncBool(mTransforming);
  SyncBossFloat(theSync, mTextAlpha, kBadStoneHead);
  theSync.SyncBool(mTextVisible);
  int32_t aBreakCount = mBreakComp != nullptr ? mBreakComp->mUpdateCount : 0;
  SyncInRange(theSync, aBreakCount, 0, kMaxStoneHeadCount, kBadStoneHead);
  if (isReading && mBreakComp != nullptr) mBreakComp->mUpdateCount = aBreakCount;
  SyncBossFloat(theSync, mStretch, kBadStoneHead);
  SyncBossInt(theSync, mDeathTimer, kBadStoneHead);
  SyncBossFloat(theSync, mGlowAlpha, kBadStoneHead);
  theSync.SyncBool(mBlinking);
  theSync.SyncBool(mBlinkClosing);
  theSync.SyncBool(mFiring);
  SyncInRange(theSync, mEyeCel, 0, 2, kBadStoneHead);
  SyncInRange(theSync, mSteamTimer, 0, kMaxStoneHeadCount, kBadStoneHead);
  theSync.SyncBool(mLeftEyeBusy);
  theSync.SyncBool(mRightEyeBusy);
  mLeftEye.SyncState(theSync);
  mRightEye.SyncState(theSync);
  SyncRecordList(theSync, mRocks);
  SyncRecordList(theSync, mSteam);
  for (BossBullet& aShot : mBullets) {
    if (isReading) {
      auto* anEye = new EyeBullet();
      aShot.mUserPtr = anEye;
      anEye->TakeEffects();
    }
    EyeOf(aShot)->SyncState(theSync);
  }
  if (!isReading) {
    theSync.GetWriter()->WriteBool(mVolcanoBoss != nullptr);
    if (mVolcanoBoss != nullptr) {
      theSync.GetWriter()->WriteLong(uint32_t(mVolcanoBoss->GetX()));
      theSync.GetWriter()->WriteLong(uint32_t(mVolcanoBoss->GetY()));
    }
    return;
  }
  mVolcanoBoss = nullptr;
  if (!theSync.GetReader()->ReadBool()) return;
  const auto x = int32_t(theSync.GetReader()->ReadLong());
  const auto y = int32_t(theSync.GetReader()->ReadLong());
  // A held volcano that this level does not have cannot be resumed.
  BossVolcano* aVolcano = LevelVolcano();
  if (aVolcano == nullptr) throw DataReaderException("Saved volcano without one on the level");
  if (x < -kMaxStoneHeadOffset || x > kMaxStoneHeadOffset || y < -kMaxStoneHeadOffset ||
      y > kMaxStoneHeadOffset)
    throw DataReaderException(kBadStoneHead);
  mVolcanoBoss = aVolcano;
  mVolcanoBoss->mHeld = true;
  mVolcanoBoss->SetXY(float(x), float(y));
}

}  // namespace Fayn
