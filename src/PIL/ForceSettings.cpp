/*
 * Prepares a force's record: Reset zeroes the fields and makes empty tables, which Init, called
 * directly or by an assignment, fills with the fields' addresses.
 */
#include "PIL/ForceSettings.h"

namespace PIL {

ForceSettings::ForceSettings() {
  Reset();
  Init();
}

ForceSettings::ForceSettings(const ForceSettings& theOther) : KeyFrameRecord(theOther) {
  Reset();
  KeyFrameData::operator=(theOther);
}

ForceSettings& ForceSettings::operator=(const ForceSettings& theOther) {
  KeyFrameData::operator=(theOther);
  return *this;
}

void ForceSettings::Reset() {
  mWidth = 0;
  mHeight = 0;
  mStrength = 0;
  mDirection = 0;
  mRotation = 0;
  // Five floats, matching Init; an address beyond the count would be dropped, then neither copied
  // nor saved.
  AllocateTables(0, 5, 0);
}

void ForceSettings::Init() { RegisterFloats({&mWidth, &mHeight, &mStrength, &mDirection, &mRotation}); }

}  // namespace PIL
