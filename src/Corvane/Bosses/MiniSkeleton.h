// A small skeleton that the skeleton boss sends walking across the playfield. A shot ball breaks it; one
// that carries a power orb opens its ribs and shrinks the orb inside two orbiting rings, the others burst
// apart. The boss owns its skeletons and decides what a break gives the frog.
#pragma once

#include "Corvane/Effects/OrbPowerRing.h"

#include <cstdint>
#include <memory>

namespace Fayn {

class DataSync;
class Graphics;

class Skeleton {
 public:
  bool mHasPowerOrb = false;
  float mVX = 0;  // layout units per update
  float mVY = 0;
  float mX = 0;  // top left
  float mY = 0;
  int32_t mDelay = 0;  // updates before it shows and walks
  float mGlowScale = 1.0f;
  float mGlowShrink = 0;  // per update once broken
  float mPulseAlpha = 0;
  float mFadeAlpha = 255;
  bool mPulseRising = true;
  bool mHit = false;
  bool mDone = false;
  bool mFading = false;
  int32_t mRibsCel = 0;
  float mHeadOffset = 0;  // the head drops when broken and bounces
  float mHeadStep = 0;
  int32_t mHeadBounces = 0;
  int32_t mUpdateCount = 0;
  int32_t mExplodeCel = 0;
  std::unique_ptr<OrbPowerRing> mRings[2];  // a broken power skeleton's

 public:
  void Update();
  void Draw(Graphics* g);
  // While fading, images are drawn white at the fade's alpha.
  void SetupFade(Graphics* g) const;
  // A power skeleton's break: its two rings, and the orb and head start moving.
  void DoHit();
  // The rings' state follows a flag; hostile values are a read error.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
