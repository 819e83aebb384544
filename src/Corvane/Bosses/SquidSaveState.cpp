// The squid's share of a saved game, after the shooting boss's: the breach, the arms, the clouds and ink
// blobs, the quadrants' flash and burst, and the glob each thrown shot carries. Loading treats the record
// as hostile: the arm state is held to its three values and every float must be one the drawing can turn
// into pixels. Animations, sweat, blinks and compositions start afresh.
#include "Corvane/Bosses/BossSquid.h"

#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/Resources/ResourceTable.h"

#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"

namespace Fayn {

namespace {

const char* const kBadInk = "Bad saved squid ink";

}  // namespace

void InkParticle::SyncState(DataSync& theSync) {
  bool isGlob = IsGlob();
  theSync.SyncBool(isGlob);
  if (theSync.GetReader() != nullptr) mImage = isGlob ? IMAGE_BOSS_SQUID_GLOBULE1 : IMAGE_BOSS_SQUID_GLOBULE2;
  for (float* aValue : {&mScaleX, &mScaleY, &mX, &mY, &mAngle, &mSpeed, &mVX, &mVY, &mGravity, &mAlpha,
                        &mAlphaDec, &mScaleRate})
    SyncBossFloat(theSync, *aValue, kBadInk);
  SyncBossInt(theSync, mScaleDir, kBadInk);
  SyncBossCount(theSync, mUpdateCount, kBadInk);
}

void InkCloud::SyncState(DataSync& theSync) {
  theSync.SyncBool(mFadingIn);
  SyncBossAlpha(theSync, mAlpha, kBadInk);
  SyncBossFloats(theSync, {&mScale, &mX, &mY}, kBadInk);
}

void BossSquid::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  // The shots are replaced: their globs would be lost with them.
  if (isReading) FreeGlobs();
  BossShoot::SyncState(theSync);
  if (isReading)
    for (BossBullet& aShot : mBullets) aShot.mUserPtr = nullptr;
  theSync.SyncBool(mShieldBreached);
  SyncInRange(theSync, mArmState, kArmsIdle, kBreachPause, "Bad saved squid arm state");
  if (isReading) {
    mInkClouds.clear();
    const int aClouds = ReadSavedCount(theSync);
    for (int i = 0; i < aClouds; ++i) mInkClouds.emplace_back().SyncState(theSync);
    mInkParticles.clear();
    const int aBlobs = ReadSavedCount(theSync);
    for (int i = 0; i < aBlobs; ++i)
      mInkParticles.emplace_back(std::make_unique<InkParticle>())->SyncState(theSync);
  } else {
    WriteSavedCount(theSync, mInkClouds.size());
    for (InkCloud& aCloud : mInkClouds) aCloud.SyncState(theSync);
    WriteSavedCount(theSync, mInkParticles.size());
    for (auto& aBlob : mInkParticles) aBlob->SyncState(theSync);
  }
  for (int q = 0; q < kNumQuadrants; ++q) {
    // A squid not started has no records: its flags are read and dropped.
    ShieldQuadrantData* aData = QuadData(q);
    bool isHit = aData != nullptr && aData->mHit;
    bool isExploding = aData != nullptr && aData->mExploding;
    theSync.SyncBool(isHit);
    theSync.SyncBool(isExploding);
    if (isReading && aData != nullptr) {
      aData->mHit = isHit;
      aData->mExploding = isExploding;
    }
  }
  for (BossBullet& aShot : mBullets) {
    if (!isReading) {
      InkParticle* aGlob = GlobOf(aShot);
      theSync.GetWriter()->WriteBool(aGlob != nullptr);
      if (aGlob != nullptr) aGlob->SyncState(theSync);
      continue;
    }
    if (!theSync.GetReader()->ReadBool()) continue;
    auto aGlob = std::make_unique<InkParticle>();
    aGlob->SyncState(theSync);
    aShot.mUserPtr = aGlob.release();
  }
}

}  // namespace Fayn
