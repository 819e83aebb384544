/*
 * Keeps the nine creation spreads as plain members and registers their addresses with the
 * key-frame base, which can then handle them as tables of integers and floats.
 */
#include "PIL/ParticleVariance.h"

namespace PIL {

ParticleVariance::ParticleVariance() {
  Reset();
  Init();
}

ParticleVariance::ParticleVariance(const ParticleVariance& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

ParticleVariance& ParticleVariance::operator=(const ParticleVariance& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void ParticleVariance::Reset() {
  mLifeVar = 0;
  mNumberVar = 0;
  mSizeXVar = 0;
  mSizeYVar = 0;
  mVelocityVar = 0;
  mWeightVar = 0;
  mBounceVar = 0;
  mSpinVar = 0;
  mMotionRandVar = 0;
  // Seven integer and two float slots match what Init registers, so a new field must change both
  // places.
  AllocateTables(7, 2, 0);
}

void ParticleVariance::Init() {
  RegisterInts({&mLifeVar, &mNumberVar, &mSizeXVar, &mSizeYVar, &mVelocityVar, &mWeightVar, &mBounceVar});
  RegisterFloats({&mMotionRandVar, &mSpinVar});
}

}  // namespace PIL
