// The tri-shot power's burst: three rings in the ball's colour that grow on the ball, fly apart in three
// directions and fade out as they keep growing.
#pragma once

#include "Corvane/Effects/PowerEffect.h"

namespace Fayn {

class Ball;

class CannonPowerEffect : public PowerEffect {
 public:
  struct CannonRing {
    float mX = 0;  // the centre, layout units
    float mY = 0;
    float mVX = 0;  // per update, 0 until launched
    float mVY = 0;
    float mTargetX = 0;  // where the flight stops
    float mTargetY = 0;
    float mScale = 0;
    float mAlpha = 255;
  };

  CannonRing mRings[3];
  float mRotation = 0;  // the ball's, radians

 public:
  CannonPowerEffect() = default;  // for loading
  // The rings start on the ball, placed as its art places them and turned with it.
  explicit CannonPowerEffect(const Ball* theBall);

  void Update() override;
  void Draw(Graphics* g) override;
  void SyncState(DataSync& theSync) override;
};

}  // namespace Fayn
