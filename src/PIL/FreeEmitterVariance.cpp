/*
 * Prepares the variance record with every spread at zero, sizing the tables in Reset for the
 * members that Init registers.
 */
#include "PIL/FreeEmitterVariance.h"

namespace PIL {

FreeEmitterVariance::FreeEmitterVariance() {
  Reset();
  Init();
}

FreeEmitterVariance::FreeEmitterVariance(const FreeEmitterVariance& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

FreeEmitterVariance& FreeEmitterVariance::operator=(const FreeEmitterVariance& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void FreeEmitterVariance::Reset() {
  mLifeVar = 0;
  mSizeXVar = 0;
  mSizeYVar = 0;
  mVelocityVar = 0;
  mWeightVar = 0;
  mSpinVar = 0;
  mMotionRandVar = 0;
  mBounceVar = 0;
  mZoomVar = 0;
  AllocateTables(8, 1, 0);
}

void FreeEmitterVariance::Init() {
  // mSizeYVar is last, away from mSizeXVar. Saved values carry no names, only positions, so moving
  // an entry would load existing data into the wrong members.
  RegisterInts({&mLifeVar, &mSizeXVar, &mVelocityVar, &mWeightVar, &mMotionRandVar, &mBounceVar, &mZoomVar,
                &mSizeYVar});
  RegisterFloats({&mSpinVar});
}

}  // namespace PIL
