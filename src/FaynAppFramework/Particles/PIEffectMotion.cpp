// What happens to a particle or free emitter after its emission, once per update: it ages and is retired,
// its cel advances, it moves (randomness, weight, velocity over life, deflectors, forces) or follows its
// emitter's shape, gets its drawing transform (CalcParticleTransform), takes colour from the layer's image
// and spins. A group's records are walked once; what their type's texture gives (the cel count, a strip's
// cel measures) is read once per run of one type.
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fayn {

namespace {

// The life fraction from which a record counts as dead: two floats below 1.
constexpr float kLifeEnd = 0.99999988f;

// The curves of one motion quantity for one kind of record: the emitter factor A and the base B at the
// current time, and the over-life factor at the record's life.
struct MotionCurves {
  float mFactor;
  float mOverLife;
  float mBase;
};

void Unlink(PIParticleGroup& theGroup, PIParticleInstance* theRecord) {
  if (theRecord->mPrev != nullptr)
    theRecord->mPrev->mNext = theRecord->mNext;
  else
    theGroup.mHead = theRecord->mNext;
  if (theRecord->mNext != nullptr)
    theRecord->mNext->mPrev = theRecord->mPrev;
  else
    theGroup.mTail = theRecord->mPrev;
  --theGroup.mCount;
}

// Even-odd crossings of the quadrilateral's edges.
bool InsideQuad(const TPoint<double>* theCorners, const TPoint<double>& p) {
  bool anInside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    const TPoint<double>& a = theCorners[i];
    const TPoint<double>& b = theCorners[j];
    if (((a.mY <= p.mY && p.mY < b.mY) || (b.mY <= p.mY && p.mY < a.mY)) &&
        p.mX < a.mX + (b.mX - a.mX) * (p.mY - a.mY) / (b.mY - a.mY))
      anInside = !anInside;
  }
  return anInside;
}

// The cel of a particle of P at its age, of N cels at theFrameRate frames a second.
[[gnu::always_inline]] inline int CelAt(const PIParticleDef* P, const PIParticleInstance* R, int N,
                                        int theFrameRate) {
  // A picture of one cel has no other to show: the sum below is 0 whatever the age, and each update of
  // every live particle comes here.
  if (N == 1) return 0;
  if (P->mAnimSpeed == -1) return R->mAnimFrameRand % N;
  const double aCels = std::trunc(double(R->mLife * float(theFrameRate) / float(P->mAnimSpeed + 1)));
  // Both counts are whole and, as a rule, neither negative nor large: then the cel is one remainder of
  // their sum, the same as that of the sum of their remainders below.
  if (aCels >= 0 && aCels < 0x1p31 && R->mAnimFrameRand >= 0)
    return int((uint32_t(aCels) + uint32_t(R->mAnimFrameRand)) % uint32_t(N));
  // Below 2^62 the remainder of the integer is fmod's.
  double aCel = 0;
  if (std::fabs(aCels) < 0x1p62)
    aCel = double(int64_t(aCels) % N);
  else if (std::isfinite(aCels))
    aCel = std::fmod(aCels, double(N));
  int aFrame = (int(aCel) + R->mAnimFrameRand % N) % N;
  if (aFrame < 0) aFrame += N;
  return aFrame;
}

}  // namespace

TPoint<double> PIEffect::RecordPos(const PIParticleInstance* theRecord) {
  return TransformFPoint(theRecord->mTransform.GetMatrix(), TPoint<double>());
}

int PIEffect::CelCount(const PIParticleDef* P) const {
  const size_t aTextureIdx = size_t(P->mTextureIdx);
  if (P->mTextureIdx >= 0 && aTextureIdx < mDef->mTextureVector.size())
    return std::max(mDef->mTextureVector[aTextureIdx].mNumCels, 1);
  return 1;
}

int PIEffect::ParticleCel(const PIParticleDef* P, const PIParticleInstance* R, int N) const {
  return CelAt(P, R, N, mFrameRate);
}

PIEffect::CelMeasure PIEffect::MeasureCel(const PIParticleDef* theDef, const PIParticleInstance* theRecord) {
  CelMeasure c;
  if (theDef->mTextureIdx < 0 || size_t(theDef->mTextureIdx) >= mDef->mTextureVector.size()) return c;
  PITexture& aTexture = mDef->mTextureVector[size_t(theDef->mTextureIdx)];
  if (!aTexture.mImageVector.empty()) {
    c.mForEveryCel = false;
    const size_t aCel = size_t(theRecord->mAnimFrame);
    if (theRecord->mAnimFrame >= 0 && aCel < aTexture.mImageVector.size()) {
      if (const Image* anImage = aTexture.mImageVector[aCel]) {
        c.mWidth = anImage->mWidth;
        c.mHeight = anImage->mHeight;
      }
    }
  } else {
    if (const Image* anImage = aTexture.mImageStrip) {
      c.mWidth = anImage->GetCelWidth();
      c.mHeight = anImage->GetCelHeight();
    }
    if (aTexture.mPadded) {
      c.mWidth -= 2;
      c.mHeight -= 2;
    }
  }
  if (c.mWidth > 0 && c.mHeight > 0) {
    c.mLonger = std::max(c.mWidth, c.mHeight);
    c.mAspectX = float(c.mLonger) / float(c.mWidth);
    c.mAspectY = float(c.mLonger) / float(c.mHeight);
  }
  return c;
}

[[gnu::always_inline]] inline void PIEffect::PlaceRecord(PILayer* theLayer, PIEmitterInstance* theInstance,
                                                         PIEmitter* theEmitter, PIParticleDef* P,
                                                         PIParticleGroup* theGroup, PIParticleInstance* R,
                                                         const CelMeasure& theCel) {
  PIEmitterInstanceDef& I = *theInstance->mEmitterInstanceDef;
  PILayerDef& LD = *theLayer->mLayerDef;
  const float T = mFrameNum;
  const bool aChild = theGroup->mWasEmitted;
  PIValue* E = theEmitter->mValues;
  PIValue* IV = I.mValues;

  // 1. Measures: the particle's size is half the extent of its cel's longer side.
  float aScaleX = 1;
  float aScaleY = 1;
  const int w = theCel.mWidth;
  const int h = theCel.mHeight;
  if (P != nullptr) {
    if (P->mSingleParticle) {
      const float S = aChild ? E[SIZE_SCALE].GetValueAt(T) : IV[EMITTER_SIZE].GetValueAt(T);
      const float SY = aChild ? E[SIZE_Y_SCALE].GetValueAt(T) : IV[EMITTER_SIZE_Y].GetValueAt(T);
      R->mSizeX = (R->mVariationSizeX + P->mValues[PARTICLE_SIZE].GetValueAt(T)) * S;
      R->mSizeY = (R->mVariationSizeY + P->mValues[PARTICLE_SIZE_Y].GetValueAt(T)) * SY;
    }
    const float sx = std::max(R->mSizeX * P->mValues[PARTICLE_SIZE_OVER_LIFE].GetValueAt(R->mLifePct), 0.1f);
    const float sy =
        std::max(R->mSizeY * P->mValues[PARTICLE_SIZE_Y_OVER_LIFE].GetValueAt(R->mLifePct), 0.1f);
    // A cel without pixels is not drawn; its measures stay neutral.
    if (w > 0 && h > 0) {
      aScaleX = sx / float(theCel.mLonger) * 2;
      aScaleY = sy / float(theCel.mLonger) * 2;
    }
  }
  const float anAspectX = theCel.mAspectX;
  const float anAspectY = theCel.mAspectY;

  // 2. The emitter's rotation, which only attached and single particles follow.
  const float anEmitterAngle = IV[EMITTER_ANGLE].GetValueAt(T);
  PIFreeEmitterInstance* aParent = R->mParentFreeEmitter;
  const bool anAttached = P != nullptr && P->mAttachToEmitter;
  const bool aSingle = P != nullptr && P->mSingleParticle;
  FaynTransform2D Q(false);
  if (anAttached || aSingle) {
    Q.LoadIdentity();
    if (anEmitterAngle != 0) Q.RotateDeg(anEmitterAngle);
    if (aParent != nullptr && aParent->mImgAngle != 0) Q.RotateRad(-aParent->mImgAngle);
  }

  // 3.
  Transform X;
  if (P != nullptr) {
    X.Translate(float(w * (-P->mRefPoint.mX * anAspectX)), float(h * (-P->mRefPoint.mY * anAspectY)));
    if (P->mFlipX) X.Scale(-1, 1);
    if (P->mFlipY) X.Scale(1, -1);
  }
  if (aScaleX != 1 || aScaleY != 1) X.Scale(aScaleX, aScaleY);
  if (R->mImgAngle != 0) X.RotateRad(R->mImgAngle);
  if (anAttached) {
    const float r = aParent != nullptr ? P->mAttachVal * (aParent->mImgAngle - R->mOrigEmitterAng)
                                       : P->mAttachVal * DegToRad(anEmitterAngle);
    if (r != 0) X.RotateRad(r);
  }
  if (aSingle && (!P->mAngleKeepAligned || P->mAttachToEmitter)) X.RotateDeg(anEmitterAngle);

  // Travel; the attached share turns with the emitter since emission.
  TPoint<double> o = R->mPos;
  if (anAttached) {
    FaynTransform2D anEmission;
    anEmission.RotateRad(R->mOrigEmitterAng);
    o = TransformFPoint(Q, TransformFPoint(anEmission, R->mPos)) * double(P->mAttachVal) +
        R->mPos * double(1 - P->mAttachVal);
  }
  X.Translate(float(o.mX), float(o.mY));

  if (aSingle) {
    const float Z = aChild ? E[ZOOM_SCALE].GetValueAt(T) : IV[EMITTER_ZOOM].GetValueAt(T);
    R->mZoom = Z * E[ZOOM_SCALE].GetValueAt(T, 1);
  }
  if (R->mZoom != 1) X.Scale(R->mZoom, R->mZoom);

  TPoint<double> e = R->mOrigEmitterPos;
  if (aSingle) {
    e = TransformFPoint(Q, R->mEmittedPos) + GetEmitterPos(theInstance, !aChild);
  } else if (anAttached) {
    const TPoint<double> q = aParent != nullptr
                                 ? aParent->mLastEmitterPos + aParent->mEmittedPos + aParent->mPos
                                 : TransformFPoint(Q, R->mEmittedPos) + GetEmitterPos(theInstance, !aChild);
    e = q * double(P->mAttachVal) + e * double(1 - P->mAttachVal);
  }
  R->mLastEmitterPos = e;
  X.Translate(float(e.mX), float(e.mY));

  const TPoint<double> aMoved = LD.mOffset.GetValueAt(T) - LD.mOrigOffset;
  X.Translate(float(aMoved.mX), float(aMoved.mY));
  const float aLayerAngle = LD.mAngle.GetValueAt(T);
  if (aLayerAngle != 0) X.RotateDeg(aLayerAngle);
  R->mTransform = X;
}

void PIEffect::CalcParticleTransform(PILayer* theLayer, PIEmitterInstance* theInstance, PIEmitter* theEmitter,
                                     PIParticleDef* P, PIParticleGroup* theGroup, PIParticleInstance* R) {
  PlaceRecord(theLayer, theInstance, theEmitter, P, theGroup, R,
              P != nullptr ? MeasureCel(P, R) : CelMeasure());
}

void PIEffect::UpdateParticleGroup(PILayer* theLayer, PIEmitterInstance* theInstance,
                                   PIParticleGroup* theGroup) {
  FaynAutoPerf aPerf("PIEffect::UpdateParticleGroup");
  PIEmitterInstanceDef& I = *theInstance->mEmitterInstanceDef;
  PILayerDef& LD = *theLayer->mLayerDef;
  const float T = mFrameNum;
  const float u = 100.0f / mAnimSpeed;
  const bool aFree = theGroup->mIsSuperEmitter;
  const bool aChild = theGroup->mWasEmitted;
  PIValue* IV = I.mValues;
  mUpdateWorkLeft -= theGroup->mCount;
  const float aLifeStep = 1 / u;
  const float aWeightRate = (float(mFrameRate) - 100) * 0.0005f + 1;
  // The texture of the last particle's type: nothing in this loop changes the textures, and a group's
  // particles are mostly of one type.
  const PIParticleDef* aMeasuredType = nullptr;
  int aCels = 1;
  CelMeasure aTypeCel;

  PIParticleInstance* aNext = nullptr;
  for (PIParticleInstance* R = theGroup->mHead; R != nullptr; R = aNext) {
    aNext = R->mNext;
    PIParticleDef* P = R->mParticleDef;
    PIEmitter* anEmitter = R->mEmitter;
    // Particles of a type, free emitters of an emitter type; anything else cannot be moved.
    if ((!aFree && P == nullptr) || anEmitter == nullptr) continue;
    PIValue* E = anEmitter->mValues;
    const bool aSingle = !aFree && P->mSingleParticle;

    // 1. Age.
    const bool aFirst = R->mLife == 0;
    R->mLife += aLifeStep;

    // 2. Life fraction; a single particle's runs towards its emitter's second active key.
    float L;
    if (aSingle) {
      const float k = IV[EMITTER_ACTIVE].GetNextKeyframeTime(T);
      const int n = IV[EMITTER_ACTIVE].GetNextKeyframeIdx(T);
      if (k >= T && n == 1) {
        const float m = std::trunc(std::max(1.0f, k));
        L = std::min(1.0f, (T + float(I.mPreFrames)) / m);
      } else {
        L = 0.02f;
      }
    } else {
      L = R->mLife / R->mLifetime;
    }
    R->mLifePct = L;

    // 3. Retirement. A lifetime that is not a number retires too.
    if (L >= kLifeEnd || !(R->mLifetime > 1e-8f) || (!theInstance->mWasActive && !I.mIsSuperEmitter)) {
      if (aFree) {
        auto* aFreeEmitter = static_cast<PIFreeEmitterInstance*>(R);
        // A free emitter waits for its own particles.
        if (aFreeEmitter->mEmitterPart.mParticleGroup.mCount > 0) continue;
        Unlink(*theGroup, R);
        mFreeEmitterPool.Free(aFreeEmitter);
        continue;
      }
      if (!(aSingle && theInstance->mWasActive)) {
        Unlink(*theGroup, R);
        mParticlePool.Free(R);
        continue;
      }
    }

    // 4. Cel.
    if (!aFree) {
      if (P != aMeasuredType) {
        aMeasuredType = P;
        aCels = CelCount(P);
        aTypeCel = MeasureCel(P, R);
      }
      R->mAnimFrame = CelAt(P, R, aCels, mFrameRate);
    }
    // What the transform takes from the cel.
    const CelMeasure aCel = aFree ? CelMeasure() : aTypeCel.mForEveryCel ? aTypeCel : MeasureCel(P, R);

    // The curves of the motion quantities for this kind of record.
    auto Curves = [&](int theFactorScale, int theFactorInstance, int theFreeOverLife, int theParticleOverLife,
                      int theFreeBase, int theParticleBase) __attribute__((always_inline)) {
      MotionCurves c;
      c.mFactor = aChild ? E[theFactorScale].GetValueAt(T) : IV[theFactorInstance].GetValueAt(T);
      c.mOverLife =
          aFree ? E[theFreeOverLife].GetValueAt(L, 1) : P->mValues[theParticleOverLife].GetValueAt(L, 0);
      c.mBase = aFree ? E[theFreeBase].GetValueAt(T) : P->mValues[theParticleBase].GetValueAt(T);
      return c;
    };

    if (!aSingle) {
      // 6. Free motion.
      if (mIsNewFrame) {
        const MotionCurves c = Curves(MOTION_RAND_SCALE, EMITTER_MOTION_RAND, FREE_MOTION_RAND_OVER_LIFE,
                                      PARTICLE_MOTION_RAND_OVER_LIFE, FREE_MOTION_RAND, PARTICLE_MOTION_RAND);
        float r1 = GetRandFloat();
        r1 *= GetRandFloat();
        float r2 = GetRandFloat();
        r2 *= GetRandFloat();
        float m = std::max(0.0f, (R->mVariationMotionRand + c.mBase) * (c.mFactor * c.mOverLife));
        if (aFree) m *= 30;
        R->mVel += TPoint<double>(r1 * m, r2 * m);
      }

      const MotionCurves aWeight = Curves(WEIGHT_SCALE, EMITTER_WEIGHT, FREE_WEIGHT_OVER_LIFE,
                                          PARTICLE_WEIGHT_OVER_LIFE, FREE_WEIGHT, PARTICLE_WEIGHT);
      float w = aWeight.mFactor * (aWeight.mOverLife - 1) * (R->mVariationWeight + aWeight.mBase);
      w = aFree ? w / 2 * 100 : w * 100;
      w *= aWeightRate;
      // Without weight the step is a zero of w's sign, as the division would give (u is positive).
      R->mVel.mY += w == 0 ? w : w / u;

      const float aVelocityOverLife = aFree ? E[FREE_VELOCITY_OVER_LIFE].GetValueAt(L, 1)
                                            : P->mValues[PARTICLE_VELOCITY_OVER_LIFE].GetValueAt(L, 0);
      const TPoint<double> s = R->mVel / double(u) * double(aVelocityOverLife);

      TPoint<double> b;
      if (!aFirst && !LD.mDeflectorVector.empty()) {
        const TPoint<double> a = RecordPos(R);
        const TPoint<double> aSaved = R->mPos;
        R->mPos += s;
        PlaceRecord(theLayer, theInstance, anEmitter, P, theGroup, R, aCel);
        b = RecordPos(R);
        for (PIDeflector& aDeflector : LD.mDeflectorVector) {
          if (!(aDeflector.mActive.GetLastKeyframe(T) >= 0.99f)) continue;
          for (size_t j = 1; j < aDeflector.mCurPoints.size(); ++j) {
            const TPoint<double>& q0 = aDeflector.mCurPoints[j - 1];
            const TPoint<double>& q1 = aDeflector.mCurPoints[j];
            const FaynVector2 n = FaynVector2(float(q1.mX - q0.mX), float(q1.mY - q0.mY)).Normalize().Perp();
            const float aShift = aDeflector.mThickness * R->mThicknessHitVariation;
            const TPoint<double> aShiftBy(n.x * aShift, n.y * aShift);
            if (!LineSegmentIntersects(a, b, q0 + aShiftBy, q1 + aShiftBy)) continue;
            if (GetRandFloatU() > aDeflector.mHits) continue;
            const MotionCurves c = Curves(BOUNCE_SCALE, EMITTER_BOUNCE, FREE_BOUNCE_OVER_LIFE,
                                          PARTICLE_BOUNCE_OVER_LIFE, FREE_BOUNCE, PARTICLE_BOUNCE);
            const float aBounce =
                aDeflector.mBounce * (c.mFactor * c.mOverLife) * (R->mVariationBounce + c.mBase);
            const FaynVector2 v(float(s.mX), float(s.mY));
            const float d = v.Dot(n);
            FaynVector2 aMirror = v - (n * 2) * d;
            // A vertical mirrored step has an infinite slope; one too small for floats keeps its course.
            float k = 0;
            if (aMirror.x != 0)
              k = std::min(1.0f, std::fabs(aMirror.y / aMirror.x));
            else if (aMirror.y != 0)
              k = 1;
            // A negative bounce damps like none.
            aMirror.y = float(double(aMirror.y) * ((1 - k) + k * std::sqrt(std::max(double(aBounce), 0.0))));
            R->mVel = TPoint<double>(aMirror.x * 100.0f, aMirror.y * 100.0f);
            if (aBounce > 0.001f) R->mPos = aSaved;
            PlaceRecord(theLayer, theInstance, anEmitter, P, theGroup, R, aCel);
            b = RecordPos(R);
          }
        }
      } else {
        R->mPos += s;
        PlaceRecord(theLayer, theInstance, anEmitter, P, theGroup, R, aCel);
        if (!LD.mForceVector.empty()) b = RecordPos(R);
      }

      for (PIForce& aForce : LD.mForceVector) {
        if (!(aForce.mActive.GetLastKeyframe(T) >= 0.99f)) continue;
        if (!InsideQuad(aForce.mCurPoints, b)) continue;
        const float aDir =
            DegToRad(-aForce.mDirection.GetValueAt(T)) + DegToRad(-aForce.mAngle.GetValueAt(T));
        float f = float(mFrameRate) * 0.085f / 100;
        f *= (float(mFrameRate) - 100) * 0.004f + 1;
        const float aStrength = aForce.mStrength.GetValueAt(T) * f;
        R->mVel += TPoint<double>(std::cos(aDir) * aStrength * 100, std::sin(aDir) * aStrength * 100);
      }

      if (!aFree && P->mAlignToMotion && P->mAngleKeepAligned)
        R->mImgAngle = DegToRad(-float(P->mAlignAngleOffset)) - float(std::atan2(s.mY, s.mX));
    } else {
      // 7. A single particle sits on its point of the emitter's shape.
      const int64_t aGrid = int64_t(I.mNumPoints) * int64_t(I.mNumRows);
      const bool aUseShape = ((I.mEmitterGeom == 1 || I.mEmitterGeom == 4) && I.mNumPoints != 0) ||
                             (I.mEmitterGeom == 3 && aGrid != 0);
      if (aUseShape) {
        const TPoint<double> g = GetGeomPos(theInstance, R, nullptr, nullptr);
        const TPoint<double> e = GetEmitterPos(theInstance, true);
        R->mOrigEmitterPos = e;
        R->mLastEmitterPos = e;
        R->mEmittedPos = g;
        FaynTransform2D aRotation;
        aRotation.RotateDeg(IV[EMITTER_ANGLE].GetValueAt(T));
        R->mOrigEmitterPos += TransformFPoint(aRotation, g);
      }
      if (P->mAngleKeepAligned && !P->mAttachToEmitter) {
        const TPoint<double> v = I.mPosition.GetVelocityAt(T);
        R->mImgAngle = (v.mX != 0 || v.mY != 0) ? -float(std::atan2(v.mY, v.mX)) : 0;
        R->mImgAngle += DegToRad(-float(P->mAlignAngleOffset));
      }
      PlaceRecord(theLayer, theInstance, anEmitter, P, theGroup, R, aCel);
    }

    // 8. Colour from the layer's image.
    if (!aFree) {
      const bool aRgb = (!R->mHasDrawn && P->mGetColorFromLayer) || P->mUpdateColorFromLayer;
      const bool anAlpha = (!R->mHasDrawn && P->mGetAlphaFromLayer) || P->mUpdateAlphaFromLayer;
      if (aRgb || anAlpha) {
        uint32_t c = 0;
        MemoryImage* anImage =
            theLayer->mBkgImage != nullptr ? theLayer->mBkgImage->AsMemoryImage() : nullptr;
        const TPoint<double> aPos = RecordPos(R);
        if (anImage != nullptr && std::isfinite(aPos.mX) && std::isfinite(aPos.mY)) {
          const double x = std::trunc(aPos.mX) + theLayer->mBkgImgDrawOfs.mX;
          const double y = std::trunc(aPos.mY) + theLayer->mBkgImgDrawOfs.mY;
          const uint32_t* aBits = anImage->GetBits();
          if (aBits != nullptr && x >= 0 && x < anImage->mWidth && y >= 0 && y < anImage->mHeight)
            c = aBits[size_t(y) * size_t(anImage->mWidth) + size_t(x)];
        }
        if (aRgb) R->mSampledColor = (R->mSampledColor & 0xFF000000u) | (c & 0x00FFFFFFu);
        if (anAlpha) R->mSampledColor = (R->mSampledColor & 0x00FFFFFFu) | (c & 0xFF000000u);
      }
    }

    // 9. Spin, seen from the next update's transform on.
    if (aFree || !P->mAngleKeepAligned) {
      const MotionCurves c = Curves(SPIN_SCALE, EMITTER_SPIN, FREE_SPIN_OVER_LIFE, PARTICLE_SPIN_OVER_LIFE,
                                    FREE_SPIN, PARTICLE_SPIN);
      const float aSpin = c.mFactor * (c.mOverLife - 1) * (R->mVariationSpin + c.mBase);
      // Without spin the turn is a zero of -aSpin's sign, as the divisions would give.
      if (aSpin == 0)
        R->mImgAngle += -aSpin;
      else
        R->mImgAngle += aFree ? DegToRad(-aSpin) / u * 160 : DegToRad(-aSpin) / u;
    }
  }
}

}  // namespace Fayn
