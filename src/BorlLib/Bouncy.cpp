#include "BorlLib/Bouncy.h"

namespace BorlLib {

void Bouncy::SetPct(float thePct, bool isRising) {
  mPct = mInitialPct = thePct;
  mRising = mInitialRising = isRising;
}

void Bouncy::SetTargetPercents(float theLow, float theHigh, float theFinal) {
  mLowTarget = theLow;
  mHighTarget = theHigh;
  mFinalTarget = theFinal;
}

void Bouncy::SetRate(float theRate) { mRate = mInitialRate = theRate; }

void Bouncy::Reset() {
  mCount = 0;
  mPct = mInitialPct;
  mRising = mInitialRising;
  mDone = false;
  mRate = mInitialRate;
}

void Bouncy::Update() {
  if (mDone) return;
  mPct += mRising ? mRate : -mRate;
  const float aTarget = mCount == mNumBounces ? mFinalTarget : (mRising ? mHighTarget : mLowTarget);
  if ((mRising && mPct >= aTarget) || (!mRising && mPct <= aTarget)) {
    mPct = aTarget;
    mRising = !mRising;
    ++mCount;
    mRate /= mRateDivFactor;
  }
  if (mCount > mNumBounces) mDone = true;
}

}  // namespace BorlLib
