/*
 * Gives a settings record its defaults and registers its fields with the base by kind: ints,
 * floats and bools.
 */
#include "PIL/DeflectorSettings.h"

namespace PIL {

DeflectorSettings::DeflectorSettings() {
  Reset();
  Init();
}

DeflectorSettings::DeflectorSettings(const DeflectorSettings& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

DeflectorSettings& DeflectorSettings::operator=(const DeflectorSettings& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void DeflectorSettings::Reset() {
  mThickness = 2;
  mAngleOffset = 0;
  mBounceFactor = 1.0f;
  mHitChance = 1.0f;
  mReservedFlag = true;
  mPushDistance = 1.0f;
  // The three counts match what Init registers, one int, four floats and one bool; a new field
  // must change both.
  AllocateTables(1, 4, 1);
}

void DeflectorSettings::Init() {
  RegisterInts({&mThickness});
  RegisterFloats({&mAngleOffset, &mBounceFactor, &mHitChance, &mPushDistance});
  RegisterBools({&mReservedFlag});
}

}  // namespace PIL
