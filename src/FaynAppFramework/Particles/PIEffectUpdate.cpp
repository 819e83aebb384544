// The effect's clock and its emitters: one Update per game update advances the time, pre-rolls, places the
// deflectors and forces, and runs every placed emitter, which emits new particles and free emitters.
// Every random draw comes from the effect's own generator in a fixed order, so a seeded effect replays
// the same particles.
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Fayn {

namespace {

float ValueAt(PIValue* theValues, int theIndex, float theTime, float theDefault = 0) {
  return theValues[theIndex].GetValueAt(theTime, theDefault);
}

// The emission rate of a placed emitter grows with the size of its shape.
double ShapeFactor(PIEmitterInstanceDef& theDef, float theTime) {
  const double aPoints = theDef.mNumPoints;
  const double w = ValueAt(theDef.mValues, EMITTER_XRADIUS, theTime);
  const double h = ValueAt(theDef.mValues, EMITTER_YRADIUS, theTime);
  switch (theDef.mEmitterGeom) {
    case 0:
      return 1;
    case 1: {
      if (theDef.mNumPoints > 0) return aPoints;
      double aLength = 0;
      for (size_t i = 1; i < theDef.mPoints.size(); ++i) {
        const TPoint<double> d =
            theDef.mPoints[i].GetValueAt(theTime) - theDef.mPoints[i - 1].GetValueAt(theTime);
        aLength = std::trunc(aLength + std::sqrt(d.mX * d.mX + d.mY * d.mY));
      }
      return aLength / 35;
    }
    case 2:
      if (theDef.mNumPoints > 0) return aPoints;
      return 6.28318 * std::sqrt((w * w + h * h) / 2) / 35;
    case 3:
      if (theDef.mNumPoints > 0) return aPoints * double(theDef.mNumRows);
      return w * h / 900 / 4 + 1;
    case 4:
      if (theDef.mNumPoints > 0) return aPoints;
      return 6.28318 * std::sqrt(w * w) / 35;
    default:
      return 1;
  }
}

}  // namespace

int PIEffect::LiveRecords() const {
  auto InUse = [](const auto& thePool) {
    return thePool.mNumPools * thePool.ObjectsPerBlock() - thePool.mNumAvailObjects;
  };
  return InUse(mParticlePool) + InUse(mFreeEmitterPool);
}

bool PIEffect::HasTimelineExpired() { return mFrameNum >= float(mLastFrameNum); }

void PIEffect::Update() {
  FaynAutoPerf aPerf("PIEffect::Update");
  if (!mError.empty()) return;
  // A stopped or reversed clock would never reach the pre-roll's end.
  if (!(mAnimSpeed > 0) || !std::isfinite(mAnimSpeed)) return;

  ++mUpdateCnt;
  const bool aFirstUpdate = mFrameNum == 0;
  if (mWantsSRand) {
    if (!mRandSeeds.empty())
      mRand.SRand(uint32_t(mRandSeeds[size_t(uint32_t(Rand()) % mRandSeeds.size())]));
    else
      mRand.SRand(uint32_t(Rand()));
    mWantsSRand = false;
  }
  // A stored start state replaces the pre-roll. One that cannot be restored, or that stands at time 0,
  // would be restored again on every update and the effect would never start: it pre-rolls instead.
  if (aFirstUpdate && mStartupState.GetDataLen() > 0) {
    mStartupState.SeekFront();
    const bool isRestored = LoadState(mStartupState, true) && mFrameNum > 0;
    mWantsSRand = false;
    if (isRestored) return;
  }

  const float u = 100.0f / mAnimSpeed;
  bool aFirstPass = aFirstUpdate;
  int aPasses = 0;
  mUpdateWorkLeft = kMaxUpdateWork;
  do {
    --mUpdateWorkLeft;
    mCurNumEmitters = 0;
    mCurNumParticles = 0;
    const float aPrevFrame = std::trunc(mFrameNum);
    mFrameNum += aFirstPass ? 0.0001f : float(mFrameRate) / u;
    mIsNewFrame = std::trunc(mFrameNum) != aPrevFrame;
    for (size_t i = 0; i < NumLayers(); ++i) {
      PILayer& aLayer = mLayerVector[i];
      if (!aLayer.mVisible || aLayer.mLayerDef == nullptr) continue;
      PlaceDeflectorsAndForces(*aLayer.mLayerDef);
      for (PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector)
        UpdateEmitterInstance(aLayer, anInstance, u);
    }
    aFirstPass = false;
  } while (mFrameNum < float(mFirstFrameNum) && ++aPasses < kMaxPasses && mUpdateWorkLeft > 0);
}

void PIEffect::PlaceDeflectorsAndForces(PILayerDef& theLayerDef) {
  const float T = mFrameNum;
  const TPoint<double> anOffset = theLayerDef.mOffset.GetValueAt(T);
  const float aLayerAngle = theLayerDef.mAngle.GetValueAt(T);
  auto ToLayer = [&](FaynTransform2D& theMatrix) {
    theMatrix.Translate(float(anOffset.mX), float(anOffset.mY));
    if (aLayerAngle != 0) theMatrix.RotateDeg(aLayerAngle);
    theMatrix = mDrawTransform * theMatrix;
  };

  for (PIDeflector& aDeflector : theLayerDef.mDeflectorVector) {
    FaynTransform2D aMatrix;
    const float anAngle = aDeflector.mAngle.GetValueAt(T);
    if (anAngle != 0) aMatrix.RotateDeg(anAngle);
    const TPoint<double> aPos = aDeflector.mPos.GetValueAt(T);
    aMatrix.Translate(float(aPos.mX), float(aPos.mY));
    ToLayer(aMatrix);
    aDeflector.mCurPoints.resize(aDeflector.mPoints.size());
    for (size_t k = 0; k < aDeflector.mPoints.size(); ++k)
      aDeflector.mCurPoints[k] = TransformFPoint(aMatrix, aDeflector.mPoints[k].GetValueAt(T));
  }

  static const TPoint<double> kCorners[5] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0}};
  for (PIForce& aForce : theLayerDef.mForceVector) {
    FaynTransform2D aMatrix;
    aMatrix.Scale(aForce.mWidth.GetValueAt(T) / 2, aForce.mHeight.GetValueAt(T) / 2);
    const float anAngle = aForce.mAngle.GetValueAt(T);
    if (anAngle != 0) aMatrix.RotateDeg(anAngle);
    const TPoint<double> aPos = aForce.mPos.GetValueAt(T);
    aMatrix.Translate(float(aPos.mX), float(aPos.mY));
    ToLayer(aMatrix);
    for (int k = 0; k < 5; ++k) aForce.mCurPoints[k] = TransformFPoint(aMatrix, kCorners[k]);
  }
}

void PIEffect::UpdateEmitterInstance(PILayer& theLayer, PIEmitterInstance& theInstance, float u) {
  PIEmitterInstanceDef* anInstanceDef = theInstance.mEmitterInstanceDef;
  if (anInstanceDef == nullptr) return;
  PIEmitterInstanceDef& I = *anInstanceDef;
  const float T = mFrameNum;
  const std::vector<PIEmitter*>& anEmitters = mDef->mEmitterVector;
  PIValue& anActiveCurve = I.mValues[EMITTER_ACTIVE];

  int anEmitterCount = 0;
  int aParticleCount = 0;
  int64_t aPasses = 1;
  while (theInstance.mVisible && aPasses >= 1) {
    anEmitterCount = 0;
    aParticleCount = 0;
    --aPasses;
    // The first pass always runs; the extra ones only while the update's work allows.
    if (--mUpdateWorkLeft <= 0) aPasses = 0;
    const bool anActive = anActiveCurve.GetLastKeyframe(T) > 0.99f;
    if (!anActive) {
      aPasses = 0;
    } else if (!theInstance.mWasActive) {
      // Switching on runs the emitter ahead by its preload frames, all at this time.
      double anExtra = double(I.mPreFrames) * double(u) / double(mFrameRate);
      if (!(anExtra > 0)) anExtra = 0;
      aPasses = int64_t(std::trunc(min(double(aPasses) + anExtra, kMaxPasses)));
      if (mUpdateWorkLeft <= 0) aPasses = 0;
    }
    theInstance.mWasActive = anActive;

    const float aStart = anActiveCurve.GetNextKeyframeTime(0);
    const float anEndTime = float(mLastFrameNum) + 1;
    const float anEnd = anActiveCurve.GetLastKeyframeTime(anEndTime);
    const float anEndValue = anActiveCurve.GetLastKeyframe(anEndTime);
    theInstance.mWithinLifetime =
        T >= aStart && (T < anEnd || anEndValue > 0.99f) && (mEmitAfterTimeline || T < float(mLastFrameNum));
    if (anActive || (I.mIsSuperEmitter && theInstance.mWithinLifetime)) ++anEmitterCount;

    if (!I.mIsSuperEmitter) {
      if (I.mEmitterIdx < 0 || size_t(I.mEmitterIdx) >= anEmitters.size()) continue;
      PIEmitter* anEmitter = anEmitters[size_t(I.mEmitterIdx)];
      std::vector<PIParticleDef>& aDefs = anEmitter->mParticleDefVector;
      if (theInstance.mParticleDefInstanceVector.size() < aDefs.size())
        theInstance.mParticleDefInstanceVector.resize(aDefs.size());
      for (size_t n = 0; n < aDefs.size(); ++n)
        UpdateParticleDef(&theLayer, anEmitter, &theInstance, &aDefs[n],
                          &theInstance.mParticleDefInstanceVector[n], &theInstance.mParticleGroup, nullptr);
      UpdateParticleGroup(&theLayer, &theInstance, &theInstance.mParticleGroup);
      aParticleCount += theInstance.mParticleGroup.mCount;
      continue;
    }

    std::vector<PIParticleDefInstance>& aCounters = theInstance.mSuperEmitterParticleDefInstanceVector;
    if (aCounters.size() < I.mFreeEmitterIndices.size()) aCounters.resize(I.mFreeEmitterIndices.size());
    for (size_t m = 0; m < I.mFreeEmitterIndices.size(); ++m) {
      const int anIndex = I.mFreeEmitterIndices[m];
      if (anIndex < 0 || size_t(anIndex) >= anEmitters.size()) continue;
      UpdateParticleDef(&theLayer, anEmitters[size_t(anIndex)], &theInstance, nullptr, &aCounters[m],
                        &theInstance.mSuperEmitterGroup, nullptr);
    }
    UpdateParticleGroup(&theLayer, &theInstance, &theInstance.mSuperEmitterGroup);
    PIParticleInstance* aNext = nullptr;
    for (PIParticleInstance* aRecord = theInstance.mSuperEmitterGroup.mHead; aRecord != nullptr;
         aRecord = aNext) {
      aNext = aRecord->mNext;
      auto* aFree = static_cast<PIFreeEmitterInstance*>(aRecord);
      PIEmitterBase& aPart = aFree->mEmitterPart;
      PIEmitter* aType = aFree->mEmitter;
      if (aType != nullptr) {
        std::vector<PIParticleDef>& aDefs = aType->mParticleDefVector;
        if (aPart.mParticleDefInstanceVector.size() < aDefs.size())
          aPart.mParticleDefInstanceVector.resize(aDefs.size());
        for (size_t n = 0; n < aDefs.size(); ++n)
          UpdateParticleDef(&theLayer, aType, &theInstance, &aDefs[n], &aPart.mParticleDefInstanceVector[n],
                            &aPart.mParticleGroup, aFree);
      }
      UpdateParticleGroup(&theLayer, &theInstance, &aPart.mParticleGroup);
      aParticleCount += aPart.mParticleGroup.mCount;
      ++anEmitterCount;
    }
  }
  mCurNumEmitters += anEmitterCount;
  mCurNumParticles += aParticleCount;
}

void PIEffect::UpdateParticleDef(PILayer*, PIEmitter* theEmitter, PIEmitterInstance* theInstance,
                                 PIParticleDef* theDef, PIParticleDefInstance* theCounters,
                                 PIParticleGroup* theGroup, PIFreeEmitterInstance* theParent) {
  FaynAutoPerf aPerf("PIEffect::UpdateParticleDef");
  --mUpdateWorkLeft;
  PIEmitterInstanceDef& I = *theInstance->mEmitterInstanceDef;
  PIParticleDefInstance& D = *theCounters;
  const bool aSuper = theGroup->mIsSuperEmitter;
  const bool aChild = theGroup->mWasEmitted;
  // Spawning particles needs their type.
  if (!aSuper && theDef == nullptr) return;
  const float T = mFrameNum;
  const float u = 100.0f / mAnimSpeed;
  const float L = theParent != nullptr ? theParent->mLifePct : 0;
  PIValue* E = theEmitter->mValues;

  if (!aSuper && D.mTicks % 25 == 0) {
    const float k = D.mTicks == 0 ? 0.5f : 0.75f;
    D.mCurNumberVariation = GetRandFloat() * k * ValueAt(theDef->mValues, PARTICLE_NUMBER_VARIATION, T) / 2;
  }
  // Wraps to 1, not 0, so the first-check factor is not used again.
  D.mTicks = D.mTicks == INT_MAX ? 1 : D.mTicks + 1;

  float aRate;
  if (aSuper) {
    aRate = ValueAt(E, FREE_NUMBER, T) * ValueAt(I.mValues, EMITTER_NUMBER, T);
  } else {
    const float N = aChild ? ValueAt(E, NUMBER_SCALE, T) : ValueAt(I.mValues, EMITTER_NUMBER, T);
    aRate = N * (D.mCurNumberVariation + ValueAt(theDef->mValues, PARTICLE_NUMBER, T)) *
            E[FREE_NUMBER_OVER_LIFE].GetValueAt(L, 1);
    if (aRate < 0) aRate = 0;
    if (aChild && L >= 1) aRate = 0;
  }
  aRate *= theInstance->mNumberScale;
  if (aSuper)
    aRate *= 30;
  else if (!aChild)
    aRate = float(double(aRate) * ShapeFactor(I, T));
  D.mNumberAcc += aRate / u;
  if ((!I.mIsSuperEmitter && !theInstance->mWasActive) || !theInstance->mWithinLifetime) D.mNumberAcc = 0;

  bool aUseShape = true;
  if (!aSuper && theDef->mSingleParticle) {
    int64_t n = 1;
    if (I.mEmitterGeom == 1 || I.mEmitterGeom == 4)
      n = I.mNumPoints;
    else if (I.mEmitterGeom == 3)
      n = int64_t(I.mNumPoints) * int64_t(I.mNumRows);
    if (n == 0) {
      n = 1;
      aUseShape = false;
    }
    int64_t aLiving = 0;
    for (PIParticleInstance* aRecord = theGroup->mHead; aRecord != nullptr; aRecord = aRecord->mNext)
      if (aRecord->mParticleDef == theDef) ++aLiving;
    D.mNumberAcc = float(n - aLiving);
  }

  int aSpawns = 0;
  while (D.mNumberAcc >= 1) {
    if (aSpawns++ == kMaxSpawns || LiveRecords() >= kMaxLiveRecords) {
      // What a hostile rate still owes is dropped, the fraction kept.
      D.mNumberAcc = std::isfinite(D.mNumberAcc) ? D.mNumberAcc - std::floor(D.mNumberAcc) : 0;
      break;
    }
    D.mNumberAcc -= 1;
    SpawnRecord(theEmitter, theInstance, theDef, theCounters, theGroup, theParent, aUseShape, L);
  }
}

void PIEffect::SpawnRecord(PIEmitter* theEmitter, PIEmitterInstance* theInstance, PIParticleDef* P,
                           PIParticleDefInstance* theCounters, PIParticleGroup* theGroup,
                           PIFreeEmitterInstance* F, bool useShape, float L) {
  PIEmitterInstanceDef& I = *theInstance->mEmitterInstanceDef;
  const bool aSuper = theGroup->mIsSuperEmitter;
  const bool aChild = theGroup->mWasEmitted;
  const float T = mFrameNum;
  PIValue* E = theEmitter->mValues;
  PIValue* IV = I.mValues;
  auto Pv = [&](int theIndex) { return ValueAt(P->mValues, theIndex, T); };
  auto Ev = [&](int theIndex) { return ValueAt(E, theIndex, T); };
  auto Iv = [&](int theIndex) { return ValueAt(IV, theIndex, T); };

  // 1. The record.
  PIParticleInstance* R;
  if (aSuper) {
    PIFreeEmitterInstance* aFree = mFreeEmitterPool.Alloc();
    aFree->mEmitterPart.mParticleDefInstanceVector.resize(theEmitter->mParticleDefVector.size());
    R = aFree;
  } else {
    R = mParticlePool.Alloc();
  }
  R->mParticleDef = aSuper ? nullptr : P;
  R->mEmitter = theEmitter;
  R->mParentFreeEmitter = F;
  R->mNum = theCounters->mParticlesEmitted;
  theCounters->mParticlesEmitted =
      theCounters->mParticlesEmitted == INT_MAX ? 0 : theCounters->mParticlesEmitted + 1;

  // 2. Direction.
  float A;
  if (aSuper || (P->mUseEmitterAngle && !aChild)) {
    const float anAngle = Iv(EMITTER_EMISSION_ANGLE);
    const float aRange = Iv(EMITTER_EMISSION_RANGE);
    A = anAngle + aRange * GetRandFloat() / 2;
  } else if (P->mUseEmitterAngle) {
    const float anAngle = Ev(FREE_EMISSION_ANGLE);
    const float aRange = Ev(FREE_EMISSION_RANGE);
    A = anAngle + aRange * GetRandFloat() / 2;
  } else {
    const float anAngle = Pv(PARTICLE_EMISSION_ANGLE);
    const float aRange = Pv(PARTICLE_EMISSION_RANGE);
    A = anAngle + aRange * GetRandFloat() / 2;
  }
  const float o = aChild ? F->mImgAngle : DegToRad(-Iv(EMITTER_ANGLE));
  float a = DegToRad(-A) + o;
  R->mOrigEmitterAng = o;

  // 3. Start cel.
  R->mAnimFrameRand = (!aSuper && P->mRandomStartFrame) ? int(mRand.Next() & 0x7fff) : 0;

  // 4. Zoom.
  const float Z = aChild ? Ev(ZOOM_SCALE) : Iv(EMITTER_ZOOM);
  R->mZoom = Z * E[ZOOM_SCALE].GetValueAt(T, 1);

  // 5. Variations.
  if (aSuper) {
    R->mVariationLife = GetVariationScalar() * Ev(FREE_LIFE_VARIATION);
    R->mVariationSizeX = GetRandFloat() * Ev(FREE_SIZE_VARIATION);
    R->mVariationSizeY = R->mVariationSizeX;
    R->mVariationVelocity = GetVariationScalar() * Ev(FREE_VELOCITY_VARIATION);
    R->mVariationWeight = GetVariationScalar() * Ev(FREE_WEIGHT_VARIATION);
    R->mVariationSpin = GetVariationScalar() * Ev(FREE_SPIN_VARIATION);
    R->mVariationMotionRand = GetVariationScalar() * Ev(FREE_MOTION_RAND_VARIATION);
    R->mVariationBounce = GetVariationScalar() * Ev(FREE_BOUNCE_VARIATION);
    R->mVariationZoom = GetVariationScalar() * Ev(FREE_ZOOM_VARIATION);
  } else {
    R->mVariationLife = GetVariationScalar() * Pv(PARTICLE_LIFE_VARIATION);
    R->mVariationSizeX = GetVariationScalar() * Pv(PARTICLE_SIZE_VARIATION);
    R->mVariationSizeY =
        P->mLockAspect ? R->mVariationSizeX : GetVariationScalar() * Pv(PARTICLE_SIZE_Y_VARIATION);
    R->mVariationVelocity = GetVariationScalar() * Pv(PARTICLE_VELOCITY_VARIATION);
    R->mVariationWeight = GetVariationScalar() * Pv(PARTICLE_WEIGHT_VARIATION);
    R->mVariationSpin = GetVariationScalar() * Pv(PARTICLE_SPIN_VARIATION);
    R->mVariationMotionRand = GetVariationScalar() * Pv(PARTICLE_MOTION_RAND_VARIATION);
    R->mVariationBounce = GetVariationScalar() * Pv(PARTICLE_BOUNCE_VARIATION);
    const float S = aChild ? Ev(SIZE_SCALE) : Iv(EMITTER_SIZE);
    const float SY = aChild ? Ev(SIZE_Y_SCALE) : Iv(EMITTER_SIZE_Y);
    R->mSizeX = (R->mVariationSizeX + Pv(PARTICLE_SIZE)) * S;
    R->mSizeY = (R->mVariationSizeY + Pv(PARTICLE_SIZE_Y)) * SY;
    if (aChild) {
      const float aSizeOverLife = E[FREE_SIZE_OVER_LIFE].GetValueAt(L, 1);
      R->mSizeX *= (F->mVariationSizeX + 1) * aSizeOverLife;
      R->mSizeY *= (F->mVariationSizeY + 1) * aSizeOverLife;
      R->mZoom *= (F->mVariationZoom + 1) * E[FREE_ZOOM_OVER_LIFE].GetValueAt(L, 1);
    }
  }

  // 6.
  R->mColorRand = GetRandFloatU();
  R->mLife = 0;
  R->mThicknessHitVariation = GetRandFloat();
  R->mImgAngle = 0;

  // 7. Life in seconds of effect time.
  const float LS = aChild ? Ev(LIFE_SCALE) : Iv(EMITTER_LIFE);
  if (aSuper)
    R->mLifetime = (Ev(FREE_LIFE) + R->mVariationLife) * 5 * LS;
  else
    R->mLifetime = (R->mVariationLife + Pv(PARTICLE_LIFE)) * LS;

  // 8. Place.
  TPoint<double> g;
  if (aChild) {
    R->mOrigEmitterPos = F->mLastEmitterPos + F->mPos;
    R->mLastEmitterPos = R->mOrigEmitterPos;
  } else {
    R->mOrigEmitterPos = GetEmitterPos(theInstance, true);
    R->mLastEmitterPos = R->mOrigEmitterPos;
    if (useShape) {
      bool aReject = false;
      g = GetGeomPos(theInstance, R, &a, &aReject);
      if (aReject) {
        if (aSuper)
          mFreeEmitterPool.Free(static_cast<PIFreeEmitterInstance*>(R));
        else
          mParticlePool.Free(R);
        return;
      }
    }
  }

  // 9. Velocity.
  const float V = aChild ? Ev(VELOCITY_SCALE) : Iv(EMITTER_VELOCITY);
  const float aCos = std::cos(a);
  const float aSin = std::sin(a);
  const float aSpeed = aSuper ? (R->mVariationVelocity + Ev(FREE_VELOCITY)) * V * 160
                              : (R->mVariationVelocity + Pv(PARTICLE_VELOCITY)) * V;
  R->mVel = TPoint<double>(aCos * aSpeed, aSin * aSpeed);

  // 10. Image angle.
  if (!aSuper) {
    if (P->mAlignToMotion) {
      if (R->mVel.mX != 0 || R->mVel.mY != 0) {
        R->mImgAngle = -a;
      } else {
        R->mImgAngle = 0;
        if (P->mSingleParticle && P->mAngleKeepAligned && !P->mAttachToEmitter)
          R->mImgAngle += DegToRad(Iv(EMITTER_ANGLE));
      }
      R->mImgAngle += DegToRad(-float(P->mAlignAngleOffset));
    } else if (P->mRandomAngle) {
      R->mImgAngle = DegToRad(-(float(P->mAngleOffset) + GetRandFloat() * float(P->mAngleRange) / 2));
    } else {
      R->mImgAngle = DegToRad(-float(P->mAngleValue));
    }
  }

  // 11. The shape offset turns with the emitter.
  R->mEmittedPos = g;
  FaynTransform2D aRotation;
  aRotation.RotateDeg(Iv(EMITTER_ANGLE));
  R->mOrigEmitterPos += TransformFPoint(aRotation, g);

  // 12.
  LinkRecord(*theGroup, R, theEmitter->mOldestInFront);
}

bool PIEffect::IsActive() {
  if (!mError.empty()) return false;
  const float T = mFrameNum;
  for (size_t i = 0; i < NumLayers(); ++i) {
    // A hidden layer is frozen: its emitters keep the state they had when it was hidden (a layer never shown
    // stays "within its lifetime" for ever) and its particles never age, so it would keep the effect going
    // after everything that plays is over.
    if (!mLayerVector[i].mVisible) continue;
    for (PIEmitterInstance& anInstance : mLayerVector[i].mEmitterInstanceVector) {
      if (!anInstance.mVisible || anInstance.mEmitterInstanceDef == nullptr) continue;
      if (anInstance.mEmitterInstanceDef->mValues[EMITTER_ACTIVE].GetNextKeyframeTime(T) >= T) return true;
      if (anInstance.mWithinLifetime) return true;
      if (anInstance.mSuperEmitterGroup.mHead != nullptr) return true;
      if (anInstance.mParticleGroup.mHead != nullptr) return true;
    }
  }
  return false;
}

}  // namespace Fayn
