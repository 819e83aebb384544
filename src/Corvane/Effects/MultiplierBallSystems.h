// The particle systems of a multiplier ball: the glow and stars while it rolls (two systems) and its
// burst when it goes (rainbow rings, beams, clouds, stars and a star trail that flies to the frog).
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

#include <array>

namespace PIL {
class System;
}  // namespace PIL

namespace Fayn {

// Per ball colour: the beam's tint, the glow ring's and the glow stars'.
struct SpawnColors {
  Color mBeam;
  Color mRing;
  Color mStars;
};

// Indexed by the ball's colour (blue, yellow, red, green, purple, white).
extern const std::array<SpawnColors, 6> gSpawnColors;

// The colours of a ball colour; an unknown colour takes white's.
const SpawnColors& SpawnColorsOf(int theBallColor);

class SpawnEffect {
 public:
  PIL::System* mSystem1 = nullptr;  // owned: the glow ring
  PIL::System* mSystem2 = nullptr;  // owned: the ring of stars

  explicit SpawnEffect(int theBallColor);
  SpawnEffect(const SpawnEffect&) = delete;
  SpawnEffect& operator=(const SpawnEffect&) = delete;
  ~SpawnEffect();
};

class TriggeredEffect {
 public:
  // Owned: rings, rainbow beams, clouds, stars (which never stop), and the trail.
  PIL::System* mSystem1 = nullptr;
  PIL::System* mSystem2 = nullptr;
  PIL::System* mSystem3 = nullptr;
  PIL::System* mSystem4 = nullptr;
  PIL::System* mSystem5 = nullptr;

  // The trail runs from (theX, theY) to the frog as it stands now, layout units.
  TriggeredEffect(float theX, float theY);
  TriggeredEffect(const TriggeredEffect&) = delete;
  TriggeredEffect& operator=(const TriggeredEffect&) = delete;
  ~TriggeredEffect();
};

}  // namespace Fayn
