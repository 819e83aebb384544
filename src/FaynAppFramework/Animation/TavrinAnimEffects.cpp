// Particle effects that frame commands attach to sprite instances: found (through the listener, the
// managed resources or the files beside the animation), seeded from the player's own generator so a replay
// burns alike, caught up with the frames their sprite skipped, placed and updated with their sprite each
// update, drawn behind or in front of its objects, and deleted once they die out or their sprite leaves the
// frame. All of it runs on the thread that plays the animation.
#include "FaynAppFramework/Animation/TavrinAnim.h"

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>

namespace Fayn {

namespace {

// A sprite entering far into its own animation catches its effects up by at most a minute of updates:
// the count comes from file values (preload, time scale, rate) that could ask for any number.
constexpr double kMaxCatchUpUpdates = 6000;

// The effect of a managed resource, duplicated so the resource stays untouched, with its handle kept so
// the shared definition stays loaded while the copy plays. Null when the resource is not an effect.
PIEffect* DuplicateOf(const ResourceRef& theRef, ResourceRef& theKept) {
  PIEffect* aSource = theRef;
  if (aSource == nullptr) return nullptr;
  theKept = theRef;
  return aSource->Duplicate();
}

// Updates an effect needs to be as far along as a sprite that entered theObjectPos's preload frames into
// its animation; none for the main instance.
int CatchUpUpdates(const TAObjectPos* theObjectPos, float theRate) {
  if (theObjectPos == nullptr) return 0;
  const double aCount =
      0.5 + 100.0 * (double(theObjectPos->mPreloadFrames) / theObjectPos->mTimeScale / theRate);
  // Negated so that NaN gives none too.
  if (!(aCount >= 1)) return 0;
  return static_cast<int>(std::min(aCount, kMaxCatchUpUpdates));
}

FaynTransform2D MoveBy(float x, float y) {
  FaynTransform2D aTransform;
  aTransform.Translate(x, y);
  return aTransform;
}

// The point (x, y) placed by the transform, in floats as effects take it.
FaynVector2 Place(const TATransform& theTransform, double x, double y) {
  return theTransform.mMatrix * FaynVector2(static_cast<float>(x), static_cast<float>(y));
}

void DeleteRecord(std::vector<TAParticleEffect>& theRecords, size_t theIndex) {
  delete theRecords[theIndex].mEffect;
  theRecords.erase(theRecords.begin() + static_cast<ptrdiff_t>(theIndex));
}

}  // namespace

PIEffect* TavrinAnim::FindParticleEffect(const std::string& theName, ResourceRef& theResRef) {
  if (mListener != nullptr) {
    if (PIEffect* anEffect = mListener->TavrinAnimLoadParticleEffect(theName)) return anEffect;
  }
  const std::string aDir = GetFileDir(mLoadedQamFile);
  const std::string aNear = GetPathFrom(theName + "/" + theName, aDir);
  const std::string anUp = GetPathFrom("../" + theName + "/" + theName, aDir);
  ResourceManager* aManager = gFaynAppBase != nullptr ? gFaynAppBase->mResourceManager : nullptr;
  if (aManager != nullptr) {
    // Each source is asked only when the ones before it gave nothing: asking loads the resource.
    if (PIEffect* anEffect = DuplicateOf(aManager->GetResourceRefFromPath(aNear + ".ppf"), theResRef))
      return anEffect;
    if (PIEffect* anEffect = DuplicateOf(aManager->GetResourceRefFromPath(anUp + ".ppf"), theResRef))
      return anEffect;
    const ResourceRef aById =
        aManager->GetResourceRef(ResourceManager::ResType_PIEffect, "PIEFFECT_" + StringToUpper(theName));
    if (PIEffect* anEffect = DuplicateOf(aById, theResRef)) return anEffect;
  }
  PIEffect* anEffect = new PIEffect();
  for (const std::string& aPath : {aNear + ".ppf", anUp + ".ppf", aNear + ".ip3"})
    if (anEffect->LoadEffect(aPath)) return anEffect;
  delete anEffect;
  return nullptr;
}

void TavrinAnim::AddParticleEffect(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos,
                                   const TAParticleEffectRequest& theRequest) {
  ResourceRef aResRef;
  PIEffect* anEffect = FindParticleEffect(theRequest.mName, aResRef);
  if (anEffect == nullptr) return;
  // An effect with an error could not write its saved state, which would leave the player's own state
  // unreadable past it; only a listener can hand over such an effect.
  if (!anEffect->mError.empty()) {
    delete anEffect;
    return;
  }

  if (!mRandUsed) {
    mRandUsed = true;
    mRand.SRand(static_cast<uint32_t>(Rand()));
  }
  if (!anEffect->mRandSeeds.empty())
    anEffect->mRand.SRand(
        static_cast<uint32_t>(anEffect->mRandSeeds[mRand.Next() % anEffect->mRandSeeds.size()]));
  else
    anEffect->mRand.SRand(mRand.Next());
  anEffect->mWantsSRand = false;

  const int aCatchUp = CatchUpUpdates(theObjectPos, theSpriteInst->mDef->mAnimRate);
  for (int i = 0; i < aCatchUp; ++i) anEffect->Update();

  TAParticleEffect aRecord;
  aRecord.mEffectResRef = aResRef;
  aRecord.mEffect = anEffect;
  aRecord.mName = theRequest.mName;
  aRecord.mLastUpdated = mUpdateCount;
  aRecord.mBehind = theRequest.mBehind;
  aRecord.mAttachEmitter = theRequest.mAttachEmitter;
  aRecord.mApplyTransform = theRequest.mApplyTransform;
  aRecord.mXOfs = theRequest.mXOfs;
  aRecord.mYOfs = theRequest.mYOfs;
  theSpriteInst->mParticleEffectVector.push_back(std::move(aRecord));
}

void TavrinAnim::PlaceParticleEmitters(TASpriteInst* theSpriteInst) {
  for (TAParticleEffect& aRecord : theSpriteInst->mParticleEffectVector) {
    if (!aRecord.mAttachEmitter || aRecord.mEffect == nullptr) continue;
    const FaynVector2 v = Place(theSpriteInst->mCurTransform, aRecord.mXOfs, aRecord.mYOfs);
    aRecord.mEffect->mEmitterTransform = MoveBy(v.x, v.y);
  }
}

void TavrinAnim::UpdateParticles(TASpriteInst* theSpriteInst, TAObjectPos* theObjectPos) {
  if (theSpriteInst == nullptr || theSpriteInst->mDef == nullptr) return;
  std::vector<TAParticleEffect>& aRecords = theSpriteInst->mParticleEffectVector;
  for (size_t i = 0; i < aRecords.size();) {
    TAParticleEffect& aRecord = aRecords[i];
    PIEffect* anEffect = aRecord.mEffect;
    if (anEffect == nullptr) {
      aRecords.erase(aRecords.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    FaynVector2 v(0, 0);
    if (!aRecord.mAttachEmitter) v = Place(theSpriteInst->mCurTransform, aRecord.mXOfs, aRecord.mYOfs);
    FaynTransform2D& aDraw = anEffect->mDrawTransform;
    aDraw.LoadIdentity();
    aDraw.Translate(v.x, v.y);
    if (mMirror) {
      const float aHalf = static_cast<float>(mAnimRect.mWidth / 2);
      aDraw.Translate(-aHalf, 0);
      aDraw.Scale(-1, 1);
      aDraw.Translate(aHalf, 0);
    }
    aDraw.Scale(mDrawScale, mDrawScale);
    if (aRecord.mApplyTransform && theObjectPos != nullptr)
      anEffect->mAnimSpeed = 1.0f / theObjectPos->mTimeScale;
    anEffect->Update();
    aRecord.mLastUpdated = mUpdateCount;
    if (anEffect->IsActive())
      ++i;
    else
      DeleteRecord(aRecords, i);
  }
  for (TAObjectPos& aPos : theSpriteInst->CurFrame().mFrameObjectPosVector) {
    if (!aPos.mIsSprite) continue;
    UpdateParticles(theSpriteInst->mChildren[size_t(aPos.mObjectNum)].mSpriteInst, &aPos);
  }
}

void TavrinAnim::CleanParticles(TASpriteInst* theSpriteInst, bool all) {
  if (theSpriteInst == nullptr) return;
  std::vector<TAParticleEffect>& aRecords = theSpriteInst->mParticleEffectVector;
  for (size_t i = 0; i < aRecords.size();) {
    if (all || aRecords[i].mLastUpdated != mUpdateCount)
      DeleteRecord(aRecords, i);
    else
      ++i;
  }
  for (const TAObjectInst& aChild : theSpriteInst->mChildren) CleanParticles(aChild.mSpriteInst, all);
}

void TavrinAnim::DrawParticleEffects(Graphics* g, TASpriteInst* theSpriteInst,
                                     const TATransform* theTransform, const Color& theColor, bool front) {
  if (theSpriteInst->mParticleEffectVector.empty()) return;
  // The main sprite is drawn without a parent transform: an effect that follows the sprite's transform
  // there takes the player's placement at its draw scale.
  TATransform aMain;
  if (theTransform == nullptr) {
    aMain.mMatrix = mTransform;
    TATransform aScale;
    aScale.mMatrix.m[0][0] = mDrawScale;
    aScale.mMatrix.m[1][1] = mDrawScale;
    aMain = aMain.TransformSrc(aScale);
    theTransform = &aMain;
  }
  for (TAParticleEffect& aRecord : theSpriteInst->mParticleEffectVector) {
    PIEffect* anEffect = aRecord.mEffect;
    if (anEffect == nullptr) continue;
    if (aRecord.mApplyTransform) {
      anEffect->mDrawTransform = theTransform->mMatrix * MoveBy(static_cast<float>(anEffect->mWidth / 2.0),
                                                                static_cast<float>(anEffect->mHeight / 2.0));
      anEffect->mColor = theColor;
    }
    if (aRecord.mBehind == !front) anEffect->Draw(g);
  }
}

bool TavrinAnim::HasParticles(TASpriteInst* theSpriteInst) {
  if (theSpriteInst == nullptr) return false;
  if (!theSpriteInst->mParticleEffectVector.empty()) return true;
  for (const TAObjectInst& aChild : theSpriteInst->mChildren)
    if (HasParticles(aChild.mSpriteInst)) return true;
  return false;
}

}  // namespace Fayn
