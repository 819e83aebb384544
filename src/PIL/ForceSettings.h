// The keyframed settings of a force: its area, strength and direction.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class ForceSettings : public KeyFrameRecord<ForceSettings> {
 public:
  float mWidth;
  float mHeight;
  float mStrength;   // the acceleration per update is this / 2000
  float mDirection;  // radians, counter-clockwise on screen
  float mRotation;   // turns the area and adds to the direction

  ForceSettings();
  ForceSettings(const ForceSettings& theOther);
  ForceSettings& operator=(const ForceSettings& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
