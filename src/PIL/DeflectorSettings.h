// The keyframed settings of a deflector: the thickness of its segment and how it bounces objects.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class DeflectorSettings : public KeyFrameRecord<DeflectorSettings> {
 public:
  int32_t mThickness;   // pixels; an update raises 1 or less to 2
  float mAngleOffset;   // extra turn of the segment about its centre, radians
  float mBounceFactor;  // factor on the object's bounce percentage
  float mHitChance;     // 0 to 1: the chance that a touching object bounces
  bool mReservedFlag;   // carried and saved; nothing reads it
  float mPushDistance;  // how far a bouncing object is pushed out along the edge normal

  DeflectorSettings();
  DeflectorSettings(const DeflectorSettings& theOther);
  DeflectorSettings& operator=(const DeflectorSettings& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
