// A glowing ring that circles a centre, its orbit growing for 50 updates and then shrinking to nothing,
// leaving a trail of particles that spin, shrink and fade from white towards blue. The skeleton boss's
// broken power skeletons give them to the frog. The owner passes the centre at every draw; the radius is
// in the units of that centre.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Fayn {

class DataSync;
class Graphics;

// One glow of a ring's trail, left where the circling point was.
class OrbParticle {
 public:
  float mAlpha = 255;
  float mAngle = 0;   // the ring's when born, fixed
  float mRadius = 0;  // the ring's when born, fixed
  float mRotation = 0;
  float mScale = 1;
  float mAlphaFade = 0;  // lost per update
  float mScaleFade = 0;
  float mRedFade = 0;  // red and green fade so the glow ends blue as it ends transparent
  float mGreenFade = 0;
  float mRed = 255;
  float mGreen = 255;

 public:
  OrbParticle() = default;  // for loading
  OrbParticle(float theAngle, float theRadius, float theAlphaFade, float theScaleFade);

  void Update();
  // About the owner's centre (x, y).
  void Draw(Graphics* g, float x, float y) const;
  bool IsDone() const { return mAlpha <= 0; }
  void SyncState(DataSync& theSync);
};

class OrbPowerRing {
 public:
  std::vector<std::unique_ptr<OrbParticle>> mParticles;  // the trail
  float mAngle = 0;                                      // of the circling point, radians
  float mRadius = 0;
  float mMaxRadius = 0;
  float mParticleFade = 0;    // alpha a new particle loses per update
  float mParticleShrink = 0;  // scale a new particle loses per update
  float mAngleStep = 0;       // per update
  bool mExpanding = true;     // the first 50 updates
  bool mDone = false;
  int32_t mUpdateCount = 0;

 public:
  // Empty, for a ring about to be read from a saved game.
  OrbPowerRing();
  OrbPowerRing(float theAngle, float theMaxRadius, float theParticleFade, float theParticleShrink,
               float theAngleStep);
  OrbPowerRing(const OrbPowerRing&) = delete;
  OrbPowerRing& operator=(const OrbPowerRing&) = delete;
  ~OrbPowerRing();

  void Update();
  // At the centre given, in the owner's units.
  void Draw(Graphics* g, float x, float y) const;
  bool IsDone() const { return mDone; }
  bool IsExpanding() const { return mExpanding; }
  // The ring's motion, then its trail as a counted list. Hostile values are a read error.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
