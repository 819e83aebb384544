/*
 * Starts an emitter's scale factors at 1, where they change nothing, and registers them with the
 * key-frame base, through which assignment copies them.
 */
#include "PIL/EmitterScale.h"

namespace PIL {

EmitterScale::EmitterScale() {
  Reset();
  Init();
}

EmitterScale::EmitterScale(const EmitterScale& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

EmitterScale& EmitterScale::operator=(const EmitterScale& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void EmitterScale::Reset() {
  mLifeScale = 1.0f;
  mNumberScale = 1.0f;
  mSizeXScale = 1.0f;
  mSizeYScale = 1.0f;
  mVelocityScale = 1.0f;
  mWeightScale = 1.0f;
  mSpinScale = 1.0f;
  mBounceScale = 1.0f;
  mMotionRandScale = 1.0f;
  mZoom = 1.0f;
  // Ten slots for the ten floats Init registers; adding a factor means raising this too.
  AllocateTables(0, 10, 0);
}

void EmitterScale::Init() {
  RegisterFloats({&mLifeScale, &mNumberScale, &mSizeXScale, &mSizeYScale, &mVelocityScale, &mWeightScale,
                  &mSpinScale, &mMotionRandScale, &mZoom, &mBounceScale});
}

}  // namespace PIL
