/*
 * Writes and reads the ten factors as float texts in one fixed order; both lists must match, as
 * the bytes carry no field names.
 */
#include "PIL/LifetimeSettings.h"

#include "PIL/PILStream.h"

namespace PIL {

void LifetimeSettings::Serialize(Fayn::Buffer& theBuffer) const {
  for (float aValue : {mSizeXMult, mSizeYMult, mVelocityMult, mWeightMult, mSpinMult, mMotionRandMult,
                       mBounceMult, mZoomMult, mNumberMult, mLifePct})
    WriteFloat(theBuffer, aValue);
}

bool LifetimeSettings::Deserialize(StreamReader& theReader) {
  for (float* aValue : {&mSizeXMult, &mSizeYMult, &mVelocityMult, &mWeightMult, &mSpinMult, &mMotionRandMult,
                        &mBounceMult, &mZoomMult, &mNumberMult, &mLifePct})
    *aValue = theReader.ReadFloat();
  // One check after ten reads is enough, because a refusal sticks.
  return theReader.Ok();
}

}  // namespace PIL
