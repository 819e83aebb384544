// The keyframed settings of an emitter at one of its frames: the opacity of its particles, the launch-angle
// range, how far colours move toward its tint, the size and turn of its shape, and whether it emits.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class EmitterSettings : public KeyFrameRecord<EmitterSettings> {
 public:
  float mVisibility;     // opacity factor of all the emitter's particles
  float mEmissionAngle;  // centre of the launch angle, radians
  float mEmissionRange;  // width of the launch-angle range, radians
  float mTintStrength;   // 0: particle colours as keyed; 1: fully the emitter's tint
  float mWidth;          // ellipse x radius, area width
  float mHeight;         // ellipse y radius, area height
  float mRotation;       // turns the shape and every launch angle, radians
  bool mActive;          // when false nothing is spawned and every particle is dropped

  EmitterSettings();
  EmitterSettings(const EmitterSettings& theOther);
  EmitterSettings& operator=(const EmitterSettings& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
