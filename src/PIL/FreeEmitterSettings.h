// The keyframed creation settings of a free emitter at one frame of the emitter that owns it: life,
// number, launch and motion of the emitters it makes, and their size.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class FreeEmitterSettings : public KeyFrameRecord<FreeEmitterSettings> {
 public:
  int32_t mLife;        // tenths of a second
  int32_t mNumber;      // emitters per second (100 updates)
  int32_t mVelocity;    // pixels per second
  int32_t mWeight;      // divided by 2000
  int32_t mMotionRand;  // divided by 100
  int32_t mBounce;
  float mSpin;    // divided by 10
  int32_t mSize;  // percent: scales the launch speed and the made emitter's size, velocity and zoom

  FreeEmitterSettings();
  FreeEmitterSettings(const FreeEmitterSettings& theOther);
  FreeEmitterSettings& operator=(const FreeEmitterSettings& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
