// What happens to a particle or free emitter after its emission, once per update: it ages and is retired,
// its cel advances, it moves (randomness, weight, velocity over life, deflectors, forces) or follows its
// emitter's shape, takes colour from the layer's image and spins.
#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

TPoint<double> PIEffect::RecordPos(const PIParticleInstance* theRecord) {
  return TransformFPoint(theRecord->mTransform.GetMatrix(), TPoint<double>());
}

int PIEffect::ParticleCel(const PIParticleDef* P, const PIParticleInstance* R) const {
  int N = 1;
  const size_t aTextureIdx = size_t(P->mTextureIdx);
  if (P->mTextureIdx >= 0 && aTextureIdx < mDef->mTextureVector.size())
    N = std::max(mDef->mTextureVector[aTextureIdx].mNumCels, 1);
  // A picture of one cel has no other to show: the sum below is 0 whatever the age, and each update of
  // every live particle comes here.
  if (N == 1) return 0;
  if (P->mAnimSpeed == -1) return R->mAnimFrameRand % N;
  double aCel = std::trunc(double(R->mLife * float(mFrameRate) / float(P->mAnimSpeed + 1)));
  aCel = std::isfinite(aCel) ? std::fmod(aCel, double(N)) : 0;
  int aFrame = (int(aCel) + R->mAnimFrameRand % N) % N;
  if (aFrame < 0) aFrame += N;
  return aFrame;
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
    R->mLife += 1 / u;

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
    if (!aFree) R->mAnimFrame = ParticleCel(P, R);

    // The curves of the motion quantities for this kind of record.
    auto Curves = [&](int theFactorScale, int theFactorInstance, int theFreeOverLife, int theParticleOverLife,
                      int theFreeBase, int theParticleBase) {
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
      w *= (float(mFrameRate) - 100) * 0.0005f + 1;
      R->mVel.mY += w / u;

      const float aVelocityOverLife = aFree ? E[FREE_VELOCITY_OVER_LIFE].GetValueAt(L, 1)
                                            : P->mValues[PARTICLE_VELOCITY_OVER_LIFE].GetValueAt(L, 0);
      const TPoint<double> s = R->mVel / double(u) * double(aVelocityOverLife);

      TPoint<double> b;
      if (!aFirst && !LD.mDeflectorVector.empty()) {
        const TPoint<double> a = RecordPos(R);
        const TPoint<double> aSaved = R->mPos;
        R->mPos += s;
        CalcParticleTransform(theLayer, theInstance, anEmitter, P, theGroup, R);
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
            CalcParticleTransform(theLayer, theInstance, anEmitter, P, theGroup, R);
            b = RecordPos(R);
          }
        }
      } else {
        R->mPos += s;
        CalcParticleTransform(theLayer, theInstance, anEmitter, P, theGroup, R);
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
      CalcParticleTransform(theLayer, theInstance, anEmitter, P, theGroup, R);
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
      R->mImgAngle += aFree ? DegToRad(-aSpin) / u * 160 : DegToRad(-aSpin) / u;
    }
  }
}

}  // namespace Fayn
