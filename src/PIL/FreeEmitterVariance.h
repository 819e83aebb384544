// The random spread of each creation setting of a free emitter at one frame of its owning emitter.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class FreeEmitterVariance : public KeyFrameRecord<FreeEmitterVariance> {
 public:
  int32_t mLifeVar;
  int32_t mSizeXVar;  // hundredths, on the size-x factor of each scale key frame of a made emitter
  int32_t mSizeYVar;  // the same for size y, unless the free emitter keeps the aspect
  int32_t mVelocityVar;
  int32_t mWeightVar;
  float mSpinVar;
  int32_t mMotionRandVar;
  int32_t mBounceVar;
  int32_t mZoomVar;  // hundredths, on the zoom of each scale key frame

  FreeEmitterVariance();
  FreeEmitterVariance(const FreeEmitterVariance& theOther);
  FreeEmitterVariance& operator=(const FreeEmitterVariance& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
