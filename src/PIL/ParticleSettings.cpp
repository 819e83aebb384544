/*
 * Sets the default creation settings and registers the fields by address, integers and floats
 * apart, for the key frame base class to work on.
 */
#include "PIL/ParticleSettings.h"

namespace PIL {

ParticleSettings::ParticleSettings() {
  Reset();
  Init();
}

ParticleSettings::ParticleSettings(const ParticleSettings& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

ParticleSettings& ParticleSettings::operator=(const ParticleSettings& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void ParticleSettings::Reset() {
  mSizeX = 0;
  mSizeY = 0;
  mVelocity = 0;
  mBounce = 0;
  mWeight = 0;
  mSpin = 0;
  mMotionRand = 0;
  mNumber = 0;
  mLife = 0;
  mVisibility = 1.0f;
  // The sizes match the six integers and four floats registered in Init; a new field has to change
  // both places.
  AllocateTables(6, 4, 0);
}

void ParticleSettings::Init() {
  RegisterInts({&mLife, &mSizeX, &mSizeY, &mVelocity, &mBounce, &mNumber});
  RegisterFloats({&mWeight, &mSpin, &mMotionRand, &mVisibility});
}

}  // namespace PIL
