// How an emitter makes particles and emitters each update: when each particle type and free emitter is
// due, how many it makes, and how each new particle or emitter starts.
#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/FreeEmitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/FreeEmitterVariance.h"
#include "PIL/PILStream.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/Particle.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"
#include "PIL/System.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PIL {

namespace {

using BorlLib::TruncToInt;

// Rand() % v, with 1 standing in for a v of 0 (so 0); a negative v leaves the remainder non-negative.
int64_t RandOr1(int64_t v) { return int64_t(Fayn::Rand()) % (v != 0 ? v : 1); }

// A symmetric draw: a remainder by half of v when v is beyond -1..1, else by 1. Always one draw.
int64_t HalfDraw(int64_t v) { return int64_t(Fayn::Rand()) % (v < -1 || v > 1 ? v / 2 : 1); }

// Without an application object the full particle numbers are used, as if drawing were
// accelerated.
bool Is3D() { return Fayn::gFaynAppBase == nullptr || Fayn::gFaynAppBase->Is3DAccelerated(); }

// Stays at the largest value instead of overflowing.
int32_t NextCount(int32_t theCount) {
  return theCount < std::numeric_limits<int32_t>::max() ? theCount + 1 : theCount;
}

// Whether (frame - last) has reached the interval.
bool Due(int theFrame, int theLastFrame, float theInterval) {
  // The difference is taken in 64 bits, so distant frames cannot overflow. With a last frame of
  // 100 and an interval of 6.7, frame 106 is too early and 107 is due.
  return float(int64_t(theFrame) - theLastFrame) >= theInterval;
}

}  // namespace

// How many to make when an interval has passed. An interval of 0.25 means four per update, and a
// scale of 1.5 makes that 6; for an interval of 1 or more the base is one.
int Emitter::IntervalSpawnCount(float theInterval, float theNumberScale, float theNumberFactor,
                                bool singleParticle, bool is3D, float theSoftwareFactor) {
  int aCount = TruncToInt(theNumberFactor * (std::ceil(1.0f / theInterval) * theNumberScale));
  if (!is3D) aCount = TruncToInt(theSoftwareFactor * float(aCount));
  // Small scales may cut the count to 0, but while both are above zero at least one is made. A
  // scale of 0 does stop the spawning, except for a single particle.
  if (singleParticle || (aCount <= 0 && theNumberScale > 0 && theNumberFactor > 0)) aCount = 1;
  return std::min(aCount, kMaxSpawnsPerUpdate);
}

// Carries the fraction from update to update: adding 0.4 each time gives sums of 0.4, 0.8 and 1.2,
// so the third update makes one and keeps 0.2.
int Emitter::ContinuousSpawnCount(float theAmount, bool is3D, float theSoftwareFactor) {
  mSpawnAccumulator += theAmount * (is3D ? 1.0f : theSoftwareFactor);
  // A run-away sum would stay run away: it starts again from nothing.
  if (!std::isfinite(mSpawnAccumulator)) mSpawnAccumulator = 0;
  if (mSpawnAccumulator < 1.0f) return 0;
  const float aWhole = std::floor(mSpawnAccumulator);
  // The whole part goes even if the limit below makes fewer, so a surplus is dropped and does not
  // pile up for later updates.
  mSpawnAccumulator -= aWhole;
  return TruncToInt(std::min(aWhole, float(kMaxSpawnsPerUpdate)));
}

// Having no system counts as full, which is why SpawnParticles may use mSystem freely once this
// has returned false.
bool Emitter::LiveLimitReached() const {
  return mSystem == nullptr || mSystem->mPoolUsed >= kMaxLiveParticles;
}

// For each type: reads its settings at this frame, works out a count by interval or by accumulated
// amount, then launches and fills that many pooled particles. Emitter scales multiply the type's
// own values.
void Emitter::SpawnParticles(int theFrame) {
  const float aNumberFactor = mCurLifetimeSettings.mNumberMult;
  const float aSoftwareFactor = mSystem != nullptr ? mSystem->mSoftwareSpawnFactor : 1.0f;
  const float g = mSystem != nullptr ? mSystem->mDrawScale : 1.0f;
  const EmitterScale& k = *mScale;
  for (auto& [aType, aLastFrame] : mParticleTypes) {
    if (aType->mSingleParticle && aType->mSpawnCount >= 1) continue;
    int aLife = 0;
    float anInterval = 0;
    aType->GetCreationParameters(theFrame, &aLife, &anInterval, nullptr, nullptr);
    // Read in place rather than copied out: nothing below moves the type's time lines.
    const ParticleSettings& s = aType->CurrentSettings();
    const ParticleVariance& v = aType->CurrentVariance();
    // The settings in force are noted even when nothing is due, and these are the records
    // Serialize writes. The slot is filled once and reused afterwards.
    ParticleSettings*& aRecord = mTypeSettings[aType];
    if (aRecord == nullptr) aRecord = new ParticleSettings();
    *aRecord = s;

    if (!mContinuousSpawn) {
      // Only interval spawning waits and notes the frame; continuous spawning adds to its sum on
      // each update.
      if (!Due(theFrame, aLastFrame, anInterval)) continue;
      aLastFrame = theFrame;
    }
    int aCount;
    if (mContinuousSpawn) {
      // With a number of 20 and a variation of 5, n is 20 to 24, drawn anew each update.
      const float n = float(int64_t(s.mNumber) + RandOr1(v.mNumberVar));
      aCount = ContinuousSpawnCount(n * k.mNumberScale * aNumberFactor / 6.6666665f, Is3D(), aSoftwareFactor);
    } else {
      aCount = IntervalSpawnCount(anInterval, k.mNumberScale, aNumberFactor, aType->mSingleParticle, Is3D(),
                                  aSoftwareFactor);
    }
    // A type whose life is 0 here makes nothing, though its due frame or the shared sum has
    // already moved on.
    if (aLife == 0) continue;

    for (int i = 0; i < aCount; ++i) {
      aType->mSpawnCount = NextCount(aType->mSpawnCount);
      const int aParticleLife = aType->GetRandomizedLife();
      float anAngle = 0;
      float x = 0;
      float y = 0;
      // A mask or area may offer no place this time; only this one particle is skipped and the
      // next makes its own draw.
      if (!GetLaunchSettings(&anAngle, &x, &y)) continue;
      // A full pool ends the update for the remaining types as well. The test stands before the
      // allocation, so no particle is taken and then left outside mParticles.
      if (LiveLimitReached()) return;
      const bool isSingle = aType->mSingleParticle;
      // Velocities are in hundredths: 200 with a velocity scale of 0.5 and a zoom of 1 gives a
      // speed of 1.
      const float aSpeed =
          k.mVelocityScale * k.mZoom * float(RandOr1(v.mVelocityVar) + int64_t(s.mVelocity)) / 100;

      Particle* p = mSystem->AllocateParticle();
      if (isSingle)
        p->Reset(0, 0);
      else
        p->Reset(anAngle, aSpeed);
      // The particle gets its own colour and alpha keys, because SetLife below fits them to its
      // own life.
      p->mColorKeys = *aType->mColorKeys;
      p->mAlphaKeys = *aType->mAlphaKeys;
      p->mType = aType;
      p->mKeepAspect = aType->mKeepAspect;
      p->mImage = aType->mImage;
      p->mCelInterval = aType->mCelInterval;
      // Draws from the larger side of the cel grid: 4 columns and 1 row give 0 to 3. The 1 in the
      // list keeps the divisor from being zero.
      if (aType->mRandomStartCel && aType->mImage != nullptr) {
        const int aCels = std::max({aType->mImage->mColumns, aType->mImage->mRows, 1});
        p->mCel = Fayn::Rand() % aCels;
      }
      p->mAdditive = aType->mAdditive;
      p->mNormalAndAdditive = aType->mNormalAndAdditive;
      // -1 marks a life without a length, so it is kept out of the scaling, which would turn it
      // into an ordinary number, and out of SetLife below.
      if (aParticleLife == -1 || isSingle)
        p->mLife = -1;
      else
        p->mLife = StreamReader::ClampCounter(TruncToInt(float(aParticleLife) * k.mLifeScale));
      p->mImageOffsetX = aType->mImageOffsetX;
      p->mImageOffsetY = aType->mImageOffsetY;
      p->mAlignAngleOffset = aType->mAlignAngleOffset;
      p->mAlignToMotion = aType->mAlignToMotion;
      if (p->mLife != -1) {
        p->mColorKeys.SetLife(p->mLife);
        p->mAlphaKeys.SetLife(p->mLife);
      }
      p->mAngle = aType->GetSpawnAngle();
      if (aType->mParticlesPerColorKey > 0) p->mColorKeys.SetFixedColor(aType->GetNextKeyColor());
      p->mMotionRand =
          isSingle ? 0
                   : k.mMotionRandScale * (s.mMotionRand + BorlLib::FloatRange(0, v.mMotionRandVar)) / 100;
      p->SetXY(x, y);
      p->mName = aType->mName;
      {
        // One draw is taken off and one added, which centres the result on the setting: a
        // variation of 10 gives draws of 0 to 4, so at most 4 either way. The draws are made for
        // single particles too, so the random sequence does not depend on the kind.
        const int64_t r1 = HalfDraw(v.mWeightVar);
        const int64_t r2 = HalfDraw(v.mWeightVar);
        p->mWeight = isSingle ? 0 : k.mWeightScale * (s.mWeight - float(r1) + float(r2)) / 2000;
      }
      {
        const float aLess = BorlLib::FloatRange(0, v.mSpinVar / 2);
        const float aMore = BorlLib::FloatRange(0, v.mSpinVar / 2);
        p->mSpin = k.mSpinScale * (s.mSpin - aLess + aMore) / 10;
      }
      {
        const int64_t r1 = HalfDraw(v.mBounceVar);
        const int64_t r2 = HalfDraw(v.mBounceVar);
        // A bounce below zero is raised to 0, which a large variation could otherwise cause.
        p->mBounce = std::max(0.0f, k.mBounceScale * float(int64_t(s.mBounce) - r1 + r2));
      }
      p->mFlipX = aType->mFlipX;
      p->mFlipY = aType->mFlipY;
      if (p->mImage != nullptr) {
        // A picture narrower than its cel grid has cels of no size: it counts as one pixel.
        const float aCelWidth = float(std::max(p->mImage->GetCelWidth(), 1));
        const float aCelHeight = float(std::max(p->mImage->GetCelHeight(), 1));
        // Sizes are in pixels while the particle stores a factor of its cel: a size of 32 on a cel
        // 64 wide, with all scales at 1, gives 0.5.
        const int64_t aWidth =
            int64_t(TruncToInt(g * float(s.mSizeX))) + RandOr1(TruncToInt(float(v.mSizeXVar) * g));
        p->mScaleX = float(aWidth) / aCelWidth * k.mSizeXScale * k.mZoom;
        // With mKeepAspect the height takes over the varied width, and no second variation is
        // drawn.
        int64_t aHeight = aWidth;
        if (!aType->mKeepAspect)
          aHeight = int64_t(TruncToInt(g * float(s.mSizeY))) + RandOr1(TruncToInt(float(v.mSizeYVar) * g));
        p->mScaleY = float(aHeight) / aCelHeight * k.mSizeYScale * k.mZoom;
      }
      p->mLifetimeFrames.reserve(aType->mLifePctSettings.size());
      for (const LifePctSetting& aSetting : aType->mLifePctSettings)
        p->AddLifetimeKeyFrame(aSetting.first, *aSetting.second);
      // The particle joins the list only once it is fully set up.
      mParticles.push_back(p);
    }
  }
}

// Counts the whole tree below this emitter, without the emitter itself.
int Emitter::CountSpawnedEmitters() const {
  int aCount = int(mSpawnedEmitters.size());
  for (const Emitter* anEmitter : mSpawnedEmitters) aCount += anEmitter->CountSpawnedEmitters();
  return aCount;
}

// The counterpart of SpawnParticles for free emitters: each due one makes copies of its template,
// which are launched from this emitter's shape and varied.
void Emitter::SpawnEmitters(int theFrame) {
  if (mFreeEmitters.empty()) return;
  const float aNumberFactor = mCurLifetimeSettings.mNumberMult;
  const EmitterScale& k = *mScale;
  // The tree is walked once here and the number is then kept up by hand, which avoids a new walk
  // for each spawn. With a system the limit covers all its emitters.
  int aLive = mSystem != nullptr ? mSystem->CountSpawnedEmitters() : CountSpawnedEmitters();
  for (auto& [aFree, aLastFrame] : mFreeEmitters) {
    FreeEmitterSettings s;
    FreeEmitterVariance v;
    int aLife = 0;
    float anInterval = 0;
    aFree->GetCreationParams(theFrame, &aLife, &anInterval, &s, &v);
    // Sizes are percentages: 50 gives 0.5, which below scales the launch speed and the size, speed
    // and zoom of each scale key frame.
    const float aSize = float(s.mSize) / 100;
    FreeEmitterSettings*& aRecord = mFreeEmitterSettings[aFree];
    if (aRecord == nullptr) aRecord = new FreeEmitterSettings();
    *aRecord = s;
    if (!Due(theFrame, aLastFrame, anInterval)) continue;
    aLastFrame = theFrame;
    // Passing true and 1 means emitters, unlike particles, are not thinned out in software
    // drawing.
    const int aCount = IntervalSpawnCount(anInterval, k.mNumberScale, aNumberFactor, false, true, 1.0f);

    for (int i = 0; i < aCount; ++i) {
      const int anEmitterLife = aFree->GetRandomizedLife();
      float anAngle = 0;
      float x = 0;
      float y = 0;
      if (!GetLaunchSettings(&anAngle, &x, &y)) continue;
      if (aFree->mTemplate == nullptr || aLive >= kMaxLiveEmitters) return;
      const float aSpeed =
          k.mZoom * k.mVelocityScale * aSize * float(RandOr1(v.mVelocityVar) + int64_t(s.mVelocity)) / 100;
      Emitter* e = new Emitter(*aFree->mTemplate);
      ++aLive;
      e->mSystem = mSystem;
      mSpawnedEmitters.push_back(e);
      e->Launch(anAngle, aSpeed);
      // A parent free emitter also makes SpawnedOrRelative true, so the new emitter's line or
      // ellipse moves along with it.
      e->mParentFreeEmitter = aFree;
      e->mSuperEmitter = this;
      e->mLife = StreamReader::ClampCounter(TruncToInt(float(anEmitterLife) * k.mLifeScale));
      e->mX = x;
      e->mY = y;
      // A negative variation is treated as 0 so the range never runs backward.
      e->mMotionRand = k.mMotionRandScale *
                       float(int64_t(BorlLib::IntRange(0, std::max(v.mMotionRandVar, 0))) + s.mMotionRand) /
                       100;
      {
        const int64_t r1 = HalfDraw(v.mWeightVar);
        const int64_t r2 = HalfDraw(v.mWeightVar);
        e->mWeight = k.mWeightScale * float(int64_t(s.mWeight) - r1 + r2) / 2000;
      }
      {
        const float aLess = BorlLib::FloatRange(0, v.mSpinVar / 2);
        const float aMore = BorlLib::FloatRange(0, v.mSpinVar / 2);
        e->mSpin = k.mSpinScale * (s.mSpin - aLess + aMore) / 10;
      }
      {
        const int64_t r1 = HalfDraw(v.mBounceVar);
        const int64_t r2 = RandOr1(v.mBounceVar);
        e->mBounce = std::max(0.0f, k.mBounceScale * float(int64_t(s.mBounce) - r1 + r2));
      }
      for (const LifePctSetting& aSetting : aFree->mLifePctSettings)
        e->AddLifetimeKeyFrame(aSetting.second->mLifePct, *aSetting.second);
      // The records are changed through pointers, so the new emitter must have its own: were they
      // shared with the template, its sizes would drift with every spawn.
      for (KeyFrame& aKeyFrame : e->mScaleTimeLine.mKeyFrames) {
        EmitterScale& aScale = *static_cast<EmitterScale*>(aKeyFrame.second);
        const int32_t aYVar = aFree->mKeepAspect ? v.mSizeXVar : v.mSizeYVar;
        // A variation of 40 gives two draws of 0 to 19, so the factor moves by at most 0.19 either
        // way before the size is applied.
        aScale.mSizeXScale -= float(HalfDraw(v.mSizeXVar)) / 100;
        aScale.mSizeXScale += float(HalfDraw(v.mSizeXVar)) / 100;
        aScale.mSizeYScale -= float(HalfDraw(aYVar)) / 100;
        aScale.mSizeYScale += float(HalfDraw(aYVar)) / 100;
        aScale.mSizeXScale = std::max(0.0f, aScale.mSizeXScale * aSize);
        aScale.mSizeYScale = std::max(0.0f, aScale.mSizeYScale * aSize);
        aScale.mVelocityScale *= aSize;
        aScale.mZoom -= float(HalfDraw(v.mZoomVar)) / 100;
        aScale.mZoom += float(HalfDraw(v.mZoomVar)) / 100;
        // Sizes and zoom stop at 0, as a negative factor would turn the picture over.
        aScale.mZoom = std::max(0.0f, aScale.mZoom * aSize);
      }
    }
  }
}

}  // namespace PIL
