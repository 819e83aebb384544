// A curve's part of a saved game. Saved games are hostile input: counts are bounded by the bytes that
// remain before anything is allocated, floats must be finite, and a section that fails leaves the curve
// without balls rather than with half-read ones linked into its chain.
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Chains/SavedCounts.h"
#include "Corvane/LevelRuntime/Level.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Fayn {

namespace {

// Fewer bytes than any saved ball, warning light, sparkle or blot can take.
constexpr uint32_t kMinBallBytes = 100;
constexpr uint32_t kWarningLightBytes = 3 * 4 + 2 * 4;
constexpr uint32_t kSparkleBytes = 5 * 4;
constexpr uint32_t kInkBlotBytes = 6 * 4 + 2 * 4;
// Sparkle counts were kept to 16 bits.
constexpr int32_t kMaxSparkles = 65535;

void Fail(const char* theWhat) { throw DataReaderException(std::string("Curve: bad ") + theWhat); }

void CheckRemaining(DataSync& theSync, int64_t theCount, uint32_t theBytes, const char* theWhat) {
  if (!SavedCountFits(theSync, theCount, theBytes)) Fail(theWhat);
}

// A loaded value is taken only once it passed, so a refused section leaves no bad value behind.
void SyncCheckedFloat(DataSync& theSync, float& theValue, const char* theWhat, bool positive = false) {
  float aValue = theValue;
  theSync.SyncFloat(aValue);
  if (theSync.GetReader() == nullptr) return;
  if (!SavedFloatFits(aValue) || (positive && !(aValue > 0))) Fail(theWhat);
  theValue = aValue;
}

// A 16-bit count followed by that many balls; each loaded ball is handed to theAdd as soon as it is whole.
template <typename AddFunc>
void SyncBalls(DataSync& theSync, BallList& theList, const char* theWhat, AddFunc theAdd) {
  uint16_t aCount = static_cast<uint16_t>(theList.size());
  theSync.SyncShort(aCount);
  if (theSync.GetReader() == nullptr) {
    for (Ball* aBall : theList) aBall->SyncState(theSync);
    return;
  }
  CheckRemaining(theSync, aCount, kMinBallBytes, theWhat);
  for (int i = 0; i < aCount; ++i) {
    auto aBall = std::make_unique<Ball>();
    aBall->SyncState(theSync);
    theAdd(aBall.release());
  }
}

}  // namespace

void CurveMgr::SyncState(DataSync& theSync) {
  const bool isLoading = theSync.GetReader() != nullptr;
  if (!isLoading) {
    SyncFields(theSync);
    return;
  }
  try {
    SyncFields(theSync);
  } catch (...) {
    DeleteBalls();
    mPathSparkles.clear();
    mInkBlots.clear();
    Reset();
    throw;
  }
}

void CurveMgr::SyncFields(DataSync& theSync) {
  const bool isLoading = theSync.GetReader() != nullptr;
  theSync.RegisterPointer(this);
  theSync.SyncLong(mBossBombCountdown);
  theSync.SyncBool(mRollInAfterClear);
  SyncCheckedFloat(theSync, mSkullPathAlpha, "skull path alpha");
  SyncCheckedFloat(theSync, mSkullPathAlphaDelta, "skull path alpha step");
  theSync.SyncBool(mPathHilite);
  theSync.SyncLong(mPathHilitePoint);

  // The hole's opening is kept only while the level is being lost; otherwise the chain sets it again.
  HoleMgr* aHoles = mLevel != nullptr ? mLevel->mHoleMgr : nullptr;
  bool hasHole = !isLoading && mBoard != nullptr && mBoard->GetGameState() == 2;
  theSync.SyncBool(hasHole);
  if (hasHole) {
    const HoleInfo* aHole = aHoles != nullptr && !isLoading ? aHoles->GetHole(mCurveNum) : nullptr;
    float aPctOpen = aHole != nullptr ? aHole->GetPctOpen() : 0.0f;
    SyncCheckedFloat(theSync, aPctOpen, "hole opening");
    if (isLoading && aHoles != nullptr) aHoles->SetPctOpen(mCurveNum, aPctOpen);
  }

  if (isLoading) DeleteBalls();
  // The shots' and balls' links to each other are pointers fixed up at the end of the stream; CheckLinks
  // then checks them.
  uint16_t aNumMerging = static_cast<uint16_t>(mMergingBullets.size());
  theSync.SyncShort(aNumMerging);
  if (isLoading) {
    CheckRemaining(theSync, aNumMerging, kMinBallBytes, "merging shot count");
    for (int i = 0; i < aNumMerging; ++i) {
      auto aBullet = std::make_unique<Bullet>();
      aBullet->SyncState(theSync);
      mMergingBullets.push_back(aBullet.release());
    }
  } else {
    for (Bullet* aBullet : mMergingBullets) aBullet->SyncState(theSync);
  }
  SyncBalls(theSync, mPendingBalls, "pending ball count", [this](Ball* b) { AddPendingBall(b); });
  SyncBalls(theSync, mBallList, "ball count",
            [this](Ball* b) { b->InsertInList(&mBallList, mBallList.end(), this); });

  // Loading reads exactly the saved number of lights, whatever the curve file gives now: the first go
  // into the curve's lights, the rest are read and dropped.
  int32_t aNumLights = static_cast<int32_t>(mWarningLights.size());
  theSync.SyncLong(aNumLights);
  if (isLoading) CheckRemaining(theSync, aNumLights, kWarningLightBytes, "warning light count");

  int32_t aNumSparkles = static_cast<int32_t>(mPathSparkles.size());
  theSync.SyncLong(aNumSparkles);
  if (isLoading) {
    if (aNumSparkles > kMaxSparkles) Fail("sparkle count");
    CheckRemaining(theSync, aNumSparkles, kSparkleBytes, "sparkle count");
    mPathSparkles.clear();
    mPathSparkles.resize(size_t(aNumSparkles));
  }
  for (PathSparkle& aSparkle : mPathSparkles) {
    theSync.SyncLong(aSparkle.mCel);
    theSync.SyncLong(aSparkle.mX);
    theSync.SyncLong(aSparkle.mY);
    theSync.SyncLong(aSparkle.mUpdateCount);
    theSync.SyncLong(aSparkle.mPriority);
  }

  int32_t aNumBlots = static_cast<int32_t>(mInkBlots.size());
  theSync.SyncLong(aNumBlots);
  if (isLoading) {
    CheckRemaining(theSync, aNumBlots, kInkBlotBytes, "ink blot count");
    mInkBlots.clear();
    mInkBlots.resize(size_t(aNumBlots));
  }
  for (InkBlot& aBlot : mInkBlots) {
    SyncCheckedFloat(theSync, aBlot.mX, "ink blot");
    SyncCheckedFloat(theSync, aBlot.mY, "ink blot");
    SyncCheckedFloat(theSync, aBlot.mSize, "ink blot");
    SyncCheckedFloat(theSync, aBlot.mAlpha, "ink blot");
    SyncCheckedFloat(theSync, aBlot.mFadeSpeed, "ink blot");
    SyncCheckedFloat(theSync, aBlot.mRotation, "ink blot");
    theSync.SyncLong(aBlot.mDelay);
    theSync.SyncLong(aBlot.mHoldTime);
  }

  theSync.SyncBool(mReserved);
  theSync.SyncBool(mHurryReady);
  theSync.SyncBool(mReachedRolloutPoint);

  for (int32_t i = 0; i < aNumLights; ++i) {
    if (size_t(i) < mWarningLights.size()) {
      mWarningLights[size_t(i)].SyncState(theSync);
    } else {
      WarningLight aDropped(0, 0);
      aDropped.SyncState(theSync);
    }
  }

  for (int i = 0; i < kNumPowerTypes; ++i) {
    theSync.SyncLong(mPowerLastSpawnTime[i]);
    theSync.SyncLong(mPowerSpawnCount[i]);
    theSync.SyncLong(mPowerTriggerCount[i]);
  }
  for (int32_t& aCount : mColorPowerCount) theSync.SyncLong(aCount);

  theSync.SyncLong(mHoldTimer);
  theSync.SyncLong(mSlowTimer);
  theSync.SyncLong(mReverseTimer);
  theSync.SyncLong(mTotalBalls);
  SyncCheckedFloat(theSync, mCurSpeed, "speed");
  theSync.SyncSShort(mPushFrontPoint);
  theSync.SyncBool(mMovingBackwards);
  theSync.SyncBool(mAnyExploding);
  theSync.SyncLong(mLastWarningStateCount);
  theSync.SyncBool(mPowerActivatedInSet);
  theSync.SyncLong(mLastWarningTick);
  theSync.SyncLong(mLastExplodedPoint);
  theSync.SyncBool(mStopAddingBalls);
  theSync.SyncBool(mInDanger);
  theSync.SyncBool(mCruisingSpeed);
  // Kept twice in the section; both copies are written and read.
  theSync.SyncBool(mPowerActivatedInSet);
  theSync.SyncLong(mNumBallsCreated);
  // A scale of 0 or less stalls the forward pull-back, which then never ends; this program writes 1.0.
  SyncCheckedFloat(theSync, mSpeedScale, "speed scale", true);
  SyncCheckedFloat(theSync, mExtraSpeed, "extra speed");
}

}  // namespace Fayn

namespace Fayn {

void CurveMgr::CheckLinks() {
  // Only pointer values are compared until an object is known to be one of this curve's.
  bool isGood = true;
  for (const Bullet* aBullet : mMergingBullets) {
    const Ball* aHit = aBullet->mHitBall;
    // A merging shot always has its hit ball, a ball of this chain that links back to it.
    isGood = isGood && HasBall(aHit) && aHit->mBullet == aBullet;
  }
  for (const Ball* aBall : mBallList) {
    const Bullet* aBullet = aBall->mBullet;
    if (aBullet == nullptr) continue;
    isGood = isGood &&
             std::find(mMergingBullets.begin(), mMergingBullets.end(), aBullet) != mMergingBullets.end() &&
             aBullet->mHitBall == aBall;
  }
  for (const Ball* aBall : mPendingBalls) isGood = isGood && aBall->mBullet == nullptr;
  if (isGood) return;
  DeleteBalls();
  Fail("link between a shot and a ball");
}

}  // namespace Fayn
