// Factors placed at a fraction of a movable object's life; interpolated between key frames they scale its
// motion and, in particles and emitters, size and emission.
#pragma once

namespace Fayn {
class Buffer;
}  // namespace Fayn

namespace PIL {

class StreamReader;

class LifetimeSettings {
 public:
  float mSizeXMult = 1.0f;
  float mSizeYMult = 1.0f;
  float mVelocityMult = 1.0f;
  float mWeightMult = 1.0f;
  float mSpinMult = 1.0f;
  float mMotionRandMult = 1.0f;
  float mBounceMult = 1.0f;
  float mZoomMult = 1.0f;    // emitters: their overall size
  float mNumberMult = 1.0f;  // emitters: the number of particles emitted
  float mLifePct = 0.0f;     // the fraction of life at which the record was placed

  // The ten values in field order.
  void Serialize(Fayn::Buffer& theBuffer) const;
  bool Deserialize(StreamReader& theReader);
};

}  // namespace PIL
