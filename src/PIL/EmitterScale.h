// Factors an emitter applies, at one of its frames, to the settings of every particle type it spawns.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class EmitterScale : public KeyFrameRecord<EmitterScale> {
 public:
  float mLifeScale;      // particle (and spawned-emitter) life
  float mNumberScale;    // number of particles (and emitters) created
  float mSizeXScale;     // particle width, together with mZoom
  float mSizeYScale;     // particle height, together with mZoom
  float mVelocityScale;  // launch speed, together with mZoom
  float mWeightScale;
  float mSpinScale;
  float mBounceScale;
  float mMotionRandScale;
  float mZoom;  // size and launch speed together

  EmitterScale();
  EmitterScale(const EmitterScale& theOther);
  EmitterScale& operator=(const EmitterScale& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
