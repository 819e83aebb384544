// The tiger's share of a saved game, after the shooting boss's: the paws, the entrance and every skull with
// its particles. Loading treats the record as hostile: sides index image tables, owner indexes name shots
// and paws name shots by id, so each is checked before it is used.
#include "Corvane/Bosses/BossTiger.h"

#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/LevelRuntime/EffectState.h"

#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "PIL/System.h"

#include <array>
#include <memory>

namespace Fayn {

namespace {

constexpr int32_t kMaxSavedCount = 1000000;

const char* const kBadTiger = "Bad saved tiger value";

void SyncPaw(DataSync& theSync, BossFiringState& thePaw) {
  SyncInRange(theSync, thePaw.mStage, BossFiringState::kIdle, BossFiringState::kSettle,
              "Bad saved tiger count");
  for (float* aValue : {&thePaw.mRaise, &thePaw.mSkullX, &thePaw.mSkullY, &thePaw.mAngle, &thePaw.mTilt,
                        &thePaw.mSkullScale, &thePaw.mTargetAngle, &thePaw.mAngleStep, &thePaw.mSwipeAlpha})
    SyncBossFloat(theSync, *aValue, kBadTiger);
  SyncInRange(theSync, thePaw.mSwipeCel, -1, kMaxSavedCount, "Bad saved tiger count");
  SyncInRange(theSync, thePaw.mTimer, 0, kMaxSavedCount, "Bad saved tiger count");
  theSync.SyncLong(thePaw.mBulletId);
}

bool IsSkullSide(int32_t theSide) { return theSide == 1 || theSide == 2; }

}  // namespace

void BossTiger::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  // The shots are replaced: their skulls would be lost with them.
  if (isReading) FreeSkulls();
  BossShoot::SyncState(theSync);
  if (isReading) {
    for (BossBullet& aShot : mBullets) {
      aShot.mUserPtr = nullptr;
      // A held or thrown shot's side picks its images.
      if (aShot.mUserInt1 >= 1 && !IsSkullSide(aShot.mUserInt2))
        throw DataReaderException("Bad saved skull side");
    }
  }
  SyncInRange(theSync, mLeanDir, kLeftDir, kRightDir, "Bad saved tiger count");
  SyncPaw(theSync, mLeftPaw);
  SyncPaw(theSync, mRightPaw);
  SyncInRange(theSync, mIntroState, kNoIntro, kWaiting, "Bad saved tiger count");
  SyncBossFloats(theSync, {&mIntroVX, &mIntroVY, &mIntroLandY, &mIntroAccelY}, kBadTiger);
  SyncInRange(theSync, mIntroTimer, 0, kMaxSavedCount, "Bad saved tiger count");
  SyncInRange(theSync, mIntroLandings, 0, kMaxSavedCount, "Bad saved tiger count");
  if (!isReading) {
    size_t aShotSkulls = 0;
    for (const BossBullet& aShot : mBullets)
      if (aShot.mUserPtr != nullptr) ++aShotSkulls;
    WriteSavedCount(theSync, aShotSkulls);
    for (BossBullet& aShot : mBullets)
      if (aShot.mUserPtr != nullptr) SyncSkull(theSync, static_cast<Skull*>(aShot.mUserPtr));
    WriteSavedCount(theSync, mDeadSkulls.size());
    for (Skull* aSkull : mDeadSkulls) SyncSkull(theSync, aSkull);
    return;
  }
  // Each record attaches itself by its owner index, so both groups read alike.
  for (int aGroup = 0; aGroup < 2; ++aGroup) {
    const int aCount = ReadSavedCount(theSync);
    for (int i = 0; i < aCount; ++i) SyncSkull(theSync, nullptr);
  }
  // A paw between lifting and throwing serves a shot: one the save does not hold leaves it idle.
  for (BossFiringState* aPaw : {&mLeftPaw, &mRightPaw}) {
    if (aPaw->mStage < BossFiringState::kRaise || aPaw->mStage > BossFiringState::kSwing) continue;
    bool isThere = false;
    for (const BossBullet& aShot : mBullets) isThere = isThere || aShot.mId == aPaw->mBulletId;
    if (!isThere) *aPaw = BossFiringState();
  }
  if (mIntroState == kDaring) {
    mActiveTaunts.clear();
    AddTaunt(136, L"Puny frog! Your weakness is of legends!", 300);
    AddTaunt(137, L"What foolishness to think you can hurt me!", 300);
    AddTaunt(138, L"Let us test your mettle. SHOOT ME IF YOU DARE!", 500);
  }
}

void BossTiger::SyncSkull(DataSync& theSync, Skull* theSkull) {
  if (theSync.GetReader() == nullptr) {
    int32_t anOwner = -1;
    for (size_t i = 0; i < mBullets.size() && anOwner < 0; ++i)
      if (mBullets[i].mUserPtr == theSkull) anOwner = int32_t(i);
    theSync.SyncLong(anOwner);
    bool isLeft = theSkull->mIsLeft;
    theSync.SyncBool(isLeft);
    theSync.SyncLong(theSkull->mSide);
    theSync.SyncLong(theSkull->mFlameEmitterA);
    theSync.SyncLong(theSkull->mFlameEmitterB);
    theSync.SyncLong(theSkull->mGhostTypeId);
    theSync.SyncLong(theSkull->mGhostEmitter);
    theSync.SyncFloat(theSkull->mLastX);
    theSync.SyncFloat(theSkull->mLastY);
    theSync.SyncFloat(theSkull->mLastAngle);
    theSync.SyncFloat(theSkull->mAlpha);
    theSync.SyncBool(theSkull->mFlying);
    theSync.SyncBool(theSkull->mDying);
    theSync.SyncBool(theSkull->mHitFrog);
    for (int i = 0; i < Skull::kNumSystems; ++i) SerializeParticleSystem(*theSkull->Systems(i), theSync);
    return;
  }
  int32_t anOwner = -1;
  theSync.SyncLong(anOwner);
  bool isLeft = false;
  theSync.SyncBool(isLeft);
  auto aNew = std::make_unique<Skull>(isLeft);
  Skull& aSkull = *aNew;
  theSync.SyncLong(aSkull.mSide);
  if (!IsSkullSide(aSkull.mSide)) throw DataReaderException("Bad saved skull side");
  aSkull.mImage = gFiringImages[aSkull.mSide];
  theSync.SyncLong(aSkull.mFlameEmitterA);
  theSync.SyncLong(aSkull.mFlameEmitterB);
  theSync.SyncLong(aSkull.mGhostTypeId);
  theSync.SyncLong(aSkull.mGhostEmitter);
  SyncBossFloats(theSync, {&aSkull.mLastX, &aSkull.mLastY, &aSkull.mLastAngle, &aSkull.mAlpha}, kBadTiger);
  theSync.SyncBool(aSkull.mFlying);
  theSync.SyncBool(aSkull.mDying);
  theSync.SyncBool(aSkull.mHitFrog);
  // Attached before its systems are read: from here the tiger owns it. An index that names no loaded shot
  // still waiting for its skull, or a shot that has one already, makes a dead skull.
  const bool isOwned = anOwner >= 0 && size_t(anOwner) < mBullets.size() &&
                       mBullets[size_t(anOwner)].mUserPtr == nullptr &&
                       mBullets[size_t(anOwner)].mUserInt1 >= 1;
  if (isOwned) {
    mBullets[size_t(anOwner)].mUserPtr = aNew.release();
  } else {
    aSkull.mDying = true;
    mDeadSkulls.push_back(aNew.release());
  }
  // Read into temporaries: a failure leaves the skull with the systems it was built with.
  std::array<std::unique_ptr<PIL::System>, Skull::kNumSystems> aSystems;
  for (auto& aSystem : aSystems) aSystem.reset(DeserializeParticleSystem(theSync));
  for (int i = 0; i < Skull::kNumSystems; ++i) {
    PIL::System*& aSlot = *aSkull.Systems(i);
    delete aSlot;
    aSlot = aSystems[size_t(i)].release();
  }
  if (aSkull.mDying) aSkull.StopEmitting();
}

}  // namespace Fayn
