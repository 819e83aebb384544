/*
 * Adds the acceleration to the speed and the speed to the value once per Update, so the pace
 * depends on how often it is called.
 */
#include "BorlLib/Oscillator.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>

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
    // With bounds 0 and 10 and acceleration 1, the rise clamps at 10 with speed 4, so the next
    // values are 13, 15, 16, 16, 15.
    mSpeed -= mAcceleration;
    mValue += mSpeed;
    if (mValue <= mLower) {
      mValue = mLower;
      mRising = true;
    }
  }
}

void Oscillator::SyncState(Fayn::DataSync& theSync) {
  for (float* aValue : {&mValue, &mLower, &mUpper, &mSpeed, &mAcceleration}) {
    theSync.SyncFloat(*aValue);
    if (theSync.GetReader() != nullptr && !std::isfinite(*aValue))
      throw Fayn::DataReaderException("Bad saved oscillator");
  }
  theSync.SyncBool(mRising);
}

}  // namespace BorlLib
