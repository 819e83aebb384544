// The loading screen's scenery records: the waves that circle and drift, the storm clouds with their
// lightning, and the volcano's projectiles.
#pragma once

namespace Fayn {

class Image;
class PIEffect;

// A wave moving on a small circle; the calm swells also drift sideways and back.
struct LoadingWave {
  float mAmplitude = 0;  // radius of the circle, in 1200-art units
  float mPhase = 0;
  float mPhaseSpeed = 0;
  float mBaseY = 0;
  float mBobSpeed = 0;
  float mBobOffset = 0;
  float mBobLimit = 0;
  bool mBobForward = false;
};

struct LoadingCloud {
  float mX = 0;  // a screen value that is scaled down again when drawn
  float mY = 0;  // 1200-art units
  float mDarkXOffset = 0;
  float mDarkY = 0;
  float mBoltScale = 1.0f;
  float mDriftSpeed = 0.4f;
  int mBoltLeft = 0;
  int mBoltDuration = 0;
  Image* mBoltImage = nullptr;  // null without a bolt
};

struct VolcanoProjectile {
  PIEffect* mEffect = nullptr;  // owned by the screen
  bool mActive = false;
};

}  // namespace Fayn
