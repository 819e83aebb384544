// The random spread of each creation setting of a particle type at one emitter frame.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class ParticleVariance : public KeyFrameRecord<ParticleVariance> {
 public:
  int32_t mLifeVar;
  int32_t mNumberVar;
  int32_t mSizeXVar;
  int32_t mSizeYVar;
  int32_t mVelocityVar;
  int32_t mWeightVar;
  int32_t mBounceVar;
  float mSpinVar;
  float mMotionRandVar;

  ParticleVariance();
  ParticleVariance(const ParticleVariance& theOther);
  ParticleVariance& operator=(const ParticleVariance& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
