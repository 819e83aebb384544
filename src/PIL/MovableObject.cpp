#include "PIL/MovableObject.h"

#include "BorlLib/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace PIL {

bool LifeFrameSort(const LifetimeFrame& a, const LifetimeFrame& b) { return a.first < b.first; }

MovableObject::MovableObject() { Reset(); }

MovableObject::MovableObject(const MovableObject& theOther) { *this = theOther; }

MovableObject::~MovableObject() { DeleteLifetimeFrames(); }

void MovableObject::DeleteLifetimeFrames() {
  for (LifetimeFrame& aFrame : mLifetimeFrames) delete aFrame.second;
  mLifetimeFrames.clear();
}

MovableObject& MovableObject::operator=(const MovableObject& theOther) {
  if (this == &theOther) return *this;
  mLife = theOther.mLife;
  mVelX = theOther.mVelX;
  mVelY = theOther.mVelY;
  mMotionRand = theOther.mMotionRand;
  mX = theOther.mX;
  mY = theOther.mY;
  mWeight = theOther.mWeight;
  mAngle = theOther.mAngle;
  mSpin = theOther.mSpin;
  mBounce = theOther.mBounce;
  mBaseWeight = theOther.mBaseWeight;
  mBaseBounce = theOther.mBaseBounce;
  mInitialised = theOther.mInitialised;
  mUpdateCount = 0;
  mCurLifeFrame = 0;
  mDrift = 0;
  mAccelX = 0;
  mAccelY = 0;
  DeleteLifetimeFrames();
  for (const LifetimeFrame& aFrame : theOther.mLifetimeFrames) {
    const float aPct = mLife != 0 ? float(aFrame.first) / float(mLife) : 0.0f;
    AddLifetimeKeyFrame(aPct, new LifetimeSettings(*aFrame.second), -1.0f, false);
  }
  return *this;
}

void MovableObject::Launch(float theAngle, float theSpeed) {
  mVelX = std::cos(theAngle) * theSpeed;
  mVelY = -std::sin(theAngle) * theSpeed;
}

LifetimeSettings* MovableObject::AddLifetimeKeyFrame(float thePct, LifetimeSettings* theSettings,
                                                     float theSecondPct, bool returnCopy) {
  if (theSettings == nullptr) return nullptr;
  const int aFrame = BorlLib::TruncToInt(float(mLife) * thePct);
  theSettings->mLifePct = thePct;
  mLifetimeFrames.emplace_back(aFrame, theSettings);
  std::stable_sort(mLifetimeFrames.begin(), mLifetimeFrames.end(), LifeFrameSort);
  if (theSecondPct < 0) return nullptr;
  AddLifetimeKeyFrame(theSecondPct, new LifetimeSettings(*theSettings), -1.0f, false);
  return returnCopy ? new LifetimeSettings(*theSettings) : nullptr;
}

void MovableObject::ClearLifetimeFrames() {
  DeleteLifetimeFrames();
  AddLifetimeKeyFrame(0, new LifetimeSettings(mCurLifetimeSettings), -1.0f, false);
}

void MovableObject::Reset() {
  mLife = -1;
  mUpdateCount = 0;
  mMotionRand = 0;
  mWeight = 0;
  mAngle = 0;
  mSpin = 0;
  mX = 0;
  mY = 0;
  mDrift = 0;
  mAccelX = 0;
  mAccelY = 0;
  mVelX = 0;
  mVelY = 0;
  mBaseBounce = 0;
  mBaseWeight = 1.0f;
  mCurLifeFrame = 0;
  mInitialised = false;
  DeleteLifetimeFrames();
  mCurLifetimeSettings = LifetimeSettings();
  mDeflectorCollisions.clear();
}

void MovableObject::Update() {
  if (!mInitialised) {
    mInitialised = true;
    mBaseWeight = mWeight;
    mBaseBounce = mBounce;
  }
  ++mUpdateCount;
  if (Dead()) return;

  const int aNext = mCurLifeFrame + 1;
  if (aNext < int(mLifetimeFrames.size()) && mUpdateCount >= mLifetimeFrames[aNext].first)
    mCurLifeFrame = aNext;
  mCurLifetimeSettings = GetInterpLifetimeSettings();
  const LifetimeSettings& s = mCurLifetimeSettings;

  mBounce = s.mBounceMult * mBaseBounce;
  mWeight = s.mWeightMult * mBaseWeight;
  mVelY += mWeight;
  mVelX += mAccelX;
  mVelY += mAccelY;
  mX += mDrift + mVelX * s.mVelocityMult;
  mY += mDrift + mVelY * s.mVelocityMult;
  if (mMotionRand > 0)
    mDrift += (BorlLib::FloatRange(0, mMotionRand) - mMotionRand / 2) * s.mMotionRandMult / 10;
  mAngle += mSpin * s.mSpinMult;
  mAccelX = 0;
  mAccelY = 0;
}

bool MovableObject::Dead() const { return mLife > 0 && mUpdateCount >= mLife; }

void MovableObject::ApplyAcceleration(float theAccelX, float theAccelY) {
  mAccelX += theAccelX;
  mAccelY += theAccelY;
}

void MovableObject::SetXY(float theX, float theY) {
  SetX(theX);
  SetY(theY);
}

LifetimeSettings MovableObject::GetInterpLifetimeSettings() const {
  if (mLifetimeFrames.empty()) return LifetimeSettings();
  const int aCount = int(mLifetimeFrames.size());
  const int k = std::clamp(mCurLifeFrame, 0, aCount - 1);
  if (k == aCount - 1) return *mLifetimeFrames[k].second;

  const LifetimeFrame& aFrom = mLifetimeFrames[k];
  const LifetimeFrame& aTo = mLifetimeFrames[k + 1];
  // Two key frames on one frame have no span between them: the later one holds.
  if (aTo.first == aFrom.first) return *aTo.second;
  const float t = float(int64_t(mUpdateCount) - aFrom.first) / float(int64_t(aTo.first) - aFrom.first);
  const LifetimeSettings& a = *aFrom.second;
  const LifetimeSettings& b = *aTo.second;
  auto Mix = [t](float theFrom, float theTo) { return theFrom + (theTo - theFrom) * t; };
  LifetimeSettings r;
  r.mSizeXMult = Mix(a.mSizeXMult, b.mSizeXMult);
  r.mSizeYMult = Mix(a.mSizeYMult, b.mSizeYMult);
  r.mVelocityMult = Mix(a.mVelocityMult, b.mVelocityMult);
  r.mWeightMult = Mix(a.mWeightMult, b.mWeightMult);
  r.mSpinMult = Mix(a.mSpinMult, b.mSpinMult);
  r.mMotionRandMult = Mix(a.mMotionRandMult, b.mMotionRandMult);
  r.mBounceMult = a.mBounceMult;
  r.mZoomMult = Mix(a.mZoomMult, b.mZoomMult);
  r.mNumberMult = Mix(a.mNumberMult, b.mNumberMult);
  r.mLifePct = a.mLifePct;
  return r;
}

}  // namespace PIL
