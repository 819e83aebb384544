// The creation settings of a particle type at one emitter frame.
#pragma once

#include "PIL/KeyFrameData.h"

namespace PIL {

class ParticleSettings : public KeyFrameRecord<ParticleSettings> {
 public:
  int32_t mSizeX;     // width in pixels at draw scale 1
  int32_t mSizeY;     // height in pixels at draw scale 1, unless the type keeps its aspect
  int32_t mVelocity;  // pixels per second
  int32_t mBounce;
  float mWeight;      // divided by 2000 for the particle
  float mSpin;        // divided by 10 for the particle
  float mMotionRand;  // divided by 100 for the particle
  int32_t mNumber;    // particles per second
  int32_t mLife;      // tenths of a second; -1 unlimited
  float mVisibility;  // opacity factor of the type's particles

  ParticleSettings();
  ParticleSettings(const ParticleSettings& theOther);
  ParticleSettings& operator=(const ParticleSettings& theOther);
  using KeyFrameRecord::operator=;

  void Reset();
  void Init() override;
};

}  // namespace PIL
