#include "BorlLib/Oscillator.h"

namespace BorlLib {

void Oscillator::Init(float theLower, float theUpper, bool startAtUpper, float theAcceleration) {
  mLower = theLower;
  mUpper = theUpper;
  mAcceleration = theAcceleration;
  mSpeed = 0;
  mRising = !startAtUpper;
  mValue = startAtUpper ? theUpper : theLower;
}

void Oscillator::Update() {
  if (mRising) {
    mSpeed += mAcceleration;
    mValue += mSpeed;
    if (mValue >= mUpper) {
      mValue = mUpper;
      mRising = false;
    }
  } else {
    mSpeed -= mAcceleration;
    mValue += mSpeed;
    if (mValue <= mLower) {
      mValue = mLower;
      mRising = true;
    }
  }
}

}  // namespace BorlLib
