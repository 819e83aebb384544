/*
 * Prepares the creation settings record, whose table lengths in Reset have to match the members
 * that Init registers.
 */
#include "PIL/FreeEmitterSettings.h"

namespace PIL {

FreeEmitterSettings::FreeEmitterSettings() {
  Reset();
  Init();
}

FreeEmitterSettings::FreeEmitterSettings(const FreeEmitterSettings& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

FreeEmitterSettings& FreeEmitterSettings::operator=(const FreeEmitterSettings& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void FreeEmitterSettings::Reset() {
  mLife = 0;
  mNumber = 0;
  mVelocity = 0;
  mWeight = 0;
  mMotionRand = 0;
  mBounce = 0;
  mSpin = 0;
  // A percentage, so 100 is the neutral scale where the other fields start at 0.
  mSize = 100;
  AllocateTables(7, 1, 0);
}

void FreeEmitterSettings::Init() {
  // Copying and saving follow this order, not the declarations; mSize comes seventh here, while
  // mSpin has the float table to itself.
  RegisterInts({&mLife, &mNumber, &mVelocity, &mWeight, &mMotionRand, &mBounce, &mSize});
  RegisterFloats({&mSpin});
}

}  // namespace PIL
