/*
 * Starts an emitter's settings as active, fully visible, untinted and launching over a full turn,
 * and registers them with the key-frame base, through which assignment copies them.
 */
#include "PIL/EmitterSettings.h"

namespace PIL {

namespace {
// Two turns of the library's pi.
constexpr float kFullTurn = 2 * 3.1415927f;
}  // namespace

EmitterSettings::EmitterSettings() {
  Reset();
  Init();
}

EmitterSettings::EmitterSettings(const EmitterSettings& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

EmitterSettings& EmitterSettings::operator=(const EmitterSettings& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void EmitterSettings::Reset() {
  mVisibility = 1.0f;
  mEmissionAngle = 0;
  mEmissionRange = kFullTurn;
  mTintStrength = 0;
  mWidth = 0;
  mHeight = 0;
  mRotation = 0;
  mActive = true;
  // Seven slots for Init's floats and one for its bool; the counts must agree.
  AllocateTables(0, 7, 1);
}

void EmitterSettings::Init() {
  RegisterFloats(
      {&mVisibility, &mEmissionAngle, &mEmissionRange, &mTintStrength, &mRotation, &mHeight, &mWidth});
  RegisterBools({&mActive});
}

}  // namespace PIL
