// A glowing ring that circles a centre, its orbit growing and then shrinking, leaving a trail of particles.
// The skeleton boss gives them to the frog. So far its state: it neither moves nor draws, and it has no
// saved state yet; the motion, the trail and the saving come with the gameplay effects.
#pragma once

#include <vector>

namespace Fayn {

class Graphics;
class OrbParticle;

class OrbPowerRing {
 public:
  std::vector<OrbParticle*> mParticles;  // the trail; owned, empty until the ring moves
  float mAngle = 0;                      // of the circling point, radians
  float mRadius = 0;
  float mMaxRadius = 0;
  float mParticleFade = 0;    // alpha a new particle loses per update
  float mParticleShrink = 0;  // scale a new particle loses per update
  float mAngleStep = 0;       // per update
  bool mExpanding = false;    // the first 50 updates
  bool mDone = false;
  int mUpdateCount = 0;

 public:
  // Empty, for a ring about to be read from a saved game.
  OrbPowerRing() = default;
  OrbPowerRing(float theAngle, float theMaxRadius, float theParticleFade, float theParticleShrink,
               float theAngleStep)
      : mAngle(theAngle),
        mMaxRadius(theMaxRadius),
        mParticleFade(theParticleFade),
        mParticleShrink(theParticleShrink),
        mAngleStep(theAngleStep),
        mExpanding(true) {}
  OrbPowerRing(const OrbPowerRing&) = delete;
  OrbPowerRing& operator=(const OrbPowerRing&) = delete;

  void Update() {}
  // At the centre given, in the owner's units.
  void Draw(Graphics*, float, float) {}
  bool IsDone() const { return mDone; }
  bool IsExpanding() const { return mExpanding; }
};

}  // namespace Fayn
