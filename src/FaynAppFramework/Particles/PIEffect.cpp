/*
 * Builds, duplicates, rewinds and tears down particle effects, and supplies their layer lookup and
 * random helpers. Construction enters the effect in the application's live set and gives it a
 * definition, either new or shared by raising a reference count; destruction withdraws both.
 * Copying, clearing and destruction all go through ResetAnim, which hands the live particles and
 * free emitters back to their pools and restarts the clock. Runtime layers pair with the
 * definition's layers by index, so lookups stay within the shorter of the two lists.
 */
#include "FaynAppFramework/Particles/PIEffect.h"

#include "FaynAppFramework/Foundation/CritSect.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PakLib/PakInterface.h"
#include "System/NarrowString.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

// Effects are made and dropped on the loading and mode threads too; the application's set of live effects
// changes only under its lock. Tools and unit tests without an application register nowhere.
void RegisterEffect(PIEffect* theEffect) {
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return;
  AutoCrit aLock(anApp->mCritSect);
  anApp->mPIEffectSet.insert(theEffect);
}

void UnregisterEffect(PIEffect* theEffect) {
  FaynAppBase* anApp = gFaynAppBase;
  if (anApp == nullptr) return;
  AutoCrit aLock(anApp->mCritSect);
  anApp->mPIEffectSet.erase(theEffect);
}

}  // namespace

PIEffect::PIEffect() : mDef(new PIEffectDef()) { RegisterEffect(this); }

PIEffect::PIEffect(const PIEffect& theSource)
    : mFileChecksum(theSource.mFileChecksum),
      mFileVersion(theSource.mFileVersion),
      mFileName(theSource.mFileName),
      mStartupState(theSource.mStartupState),
      mNotes(theSource.mNotes),
      mWidth(theSource.mWidth),
      mHeight(theSource.mHeight),
      mBkgColor(theSource.mBkgColor),
      mFrameRate(theSource.mFrameRate),
      mFirstFrameNum(theSource.mFirstFrameNum),
      mLastFrameNum(theSource.mLastFrameNum),
      mNotesParams(theSource.mNotesParams),
      mError(theSource.mError),
      mLoaded(theSource.mLoaded),
      mAnimSpeed(theSource.mAnimSpeed),
      mColor(theSource.mColor),
      mEmitAfterTimeline(theSource.mEmitAfterTimeline),
      mRandSeeds(theSource.mRandSeeds),
      mDrawTransform(theSource.mDrawTransform),
      mEmitterTransform(theSource.mEmitterTransform) {
  RegisterEffect(this);

  // A source that has given up the last share of its definition holds null; its copy then starts
  // with an empty definition.
  if (theSource.mDef != nullptr) {
    mDef = theSource.mDef;
    ++mDef->mRefCount;
  } else {
    mDef = new PIEffectDef();
  }

  // Fresh runtime layers for the shared definition; of the source's runtime state only the emitters' tints
  // and the sizes of their free emitters' records carry over.
  SizeRuntimeRecords();
  // Matched by position. An emitter without a counterpart in the source keeps its default tint and
  // gets no free-emitter counters.
  for (size_t i = 0; i < mLayerVector.size(); ++i) {
    const PILayer* aSourceLayer = i < theSource.mLayerVector.size() ? &theSource.mLayerVector[i] : nullptr;
    std::vector<PIEmitterInstance>& anInstances = mLayerVector[i].mEmitterInstanceVector;
    for (size_t j = 0; j < anInstances.size(); ++j) {
      PIEmitterInstance& anInstance = anInstances[j];
      if (aSourceLayer == nullptr || j >= aSourceLayer->mEmitterInstanceVector.size()) {
        anInstance.mSuperEmitterParticleDefInstanceVector.clear();
        continue;
      }
      const PIEmitterInstance& aSourceInstance = aSourceLayer->mEmitterInstanceVector[j];
      anInstance.mTintColor = aSourceInstance.mTintColor;
      // Only the number of counters is taken over, not their values.
      anInstance.mSuperEmitterParticleDefInstanceVector.resize(
          aSourceInstance.mSuperEmitterParticleDefInstanceVector.size());
    }
  }

  ResetAnim();
}

// The order matters: the effect leaves the live set before it is dismantled, and the records go
// back while the pools still exist, since a pool destroys no object that is still allocated.
PIEffect::~PIEffect() {
  UnregisterEffect(this);
  ResetAnim();
  Deref();
}

PIEffect* PIEffect::Duplicate() { return new PIEffect(*this); }

// Only the last share nulls mDef. With a count of 2 the call lowers it to 1 and leaves the pointer
// set, so the caller must replace mDef or be going away, or a second call would give up a share it
// does not own.
void PIEffect::Deref() {
  if (mDef == nullptr) return;
  if (--mDef->mRefCount > 0) return;
  delete mDef;
  mDef = nullptr;
}

// Speed, colour and transforms set by callers stay as they are.
void PIEffect::Clear() {
  mError.clear();
  ResetAnim();
  mClassNames.clear();
  mNotesParams.clear();
  // Emptying a shared definition would pull the layers and emitter types from under every duplicate.
  if (mDef != nullptr && mDef->mRefCount > 1) {
    // The count is above 1 here, so this never deletes the definition.
    Deref();
    mDef = new PIEffectDef();
  } else if (mDef != nullptr) {
    mDef->Clear();
  } else {
    mDef = new PIEffectDef();
  }
  mRandSeeds.clear();
  mFileVersion = 0;
  mLoaded = false;
}

void PIEffect::FreeParticleGroup(PIParticleGroup& theGroup) {
  PIParticleInstance* aParticle = theGroup.mHead;
  while (aParticle != nullptr) {
    // Read first, because Free destroys the record that holds the link.
    PIParticleInstance* aNext = aParticle->mNext;
    mParticlePool.Free(aParticle);
    aParticle = aNext;
  }
  theGroup.mHead = nullptr;
  theGroup.mTail = nullptr;
  theGroup.mCount = 0;
}

void PIEffect::ResetAnim() {
  mFrameNum = 0;
  // Every runtime layer, also those a cleared definition no longer counts: no record may stay behind.
  for (PILayer& aLayer : mLayerVector) {
    for (PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector) {
      PIParticleGroup& aFreeEmitters = anInstance.mSuperEmitterGroup;
      PIParticleInstance* aRecord = aFreeEmitters.mHead;
      while (aRecord != nullptr) {
        PIParticleInstance* aNext = aRecord->mNext;
        // The group links its records by their base type, but they must go back as free emitters,
        // to the pool whose slots have that size.
        auto* aFreeEmitter = static_cast<PIFreeEmitterInstance*>(aRecord);
        // The free emitter's own particles go first: their list head lies inside the record freed
        // next.
        FreeParticleGroup(aFreeEmitter->mEmitterPart.mParticleGroup);
        mFreeEmitterPool.Free(aFreeEmitter);
        aRecord = aNext;
      }
      aFreeEmitters.mHead = nullptr;
      aFreeEmitters.mTail = nullptr;
      aFreeEmitters.mCount = 0;
      FreeParticleGroup(anInstance.mParticleGroup);
      for (PIParticleDefInstance& aCounters : anInstance.mSuperEmitterParticleDefInstanceVector)
        aCounters.Reset();
      for (PIParticleDefInstance& aCounters : anInstance.mParticleDefInstanceVector) aCounters.Reset();
      anInstance.mWithinLifetime = true;
      anInstance.mWasActive = false;
    }
  }
  mCurNumEmitters = 0;
  mCurNumParticles = 0;
  // A caller that seeds mRand itself must clear this after the rewind, not before.
  mWantsSRand = true;
}

size_t PIEffect::NumLayers() const {
  if (mDef == nullptr) return 0;
  // With 3 layer definitions and 2 runtime layers this gives 2, so an index below it is valid in
  // both lists.
  return std::min(mDef->mLayerDefVector.size(), mLayerVector.size());
}

PILayer* PIEffect::GetLayer(const std::string& theName) {
  for (size_t i = 0; i < NumLayers(); ++i) {
    if (theName.empty() || stricmp(mDef->mLayerDefVector[i].mName.c_str(), theName.c_str()) == 0)
      return &mLayerVector[i];
  }
  return nullptr;
}

PILayer* PIEffect::GetLayer(int theIndex) {
  if (theIndex < 0 || size_t(theIndex) >= NumLayers()) return nullptr;
  return &mLayerVector[size_t(theIndex)];
}

float PIEffect::GetRandSign() { return mRand.Next() % 2 == 0 ? 1.0f : -1.0f; }

// The result lies in (-1, 1]: two draws of -1 give exactly 1, while draws of 0.5 and -0.5 give
// -0.25. Each call takes two numbers from mRand, which shifts every later draw of a seeded run.
float PIEffect::GetVariationScalar() {
  const float a = GetRandFloat();
  return a * GetRandFloat();
}

float PIEffect::GetVariationScalarU() {
  const float a = GetRandFloatU();
  return a * GetRandFloatU();
}

// Walks the links rather than reading a group's mCount; started in mid-list, it counts only from
// there on.
int PIEffect::CountParticles(const PIParticleInstance* theFirst) {
  int aCount = 0;
  for (const PIParticleInstance* aRecord = theFirst; aRecord != nullptr; aRecord = aRecord->mNext) ++aCount;
  return aCount;
}

}  // namespace Fayn
