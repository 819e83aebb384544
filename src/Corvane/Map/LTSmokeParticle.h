// One puff of tinted smoke that drifts and fades. A plain value; its owners (the level transition, the frog,
// the boss intro) step and draw it through the level transition's smoke operations.
#pragma once

#include "BorlLib/CommonGraphics.h"

#include <cstdint>

namespace Fayn {

class LTSmokeParticle {
 public:
  // Its colour's alpha is the opacity: clear until spawned, so an unspawned puff ends at its first step.
  BorlLib::AlphaFader mAlphaFader{BorlLib::FColor(0, 0, 0, 0)};
  BorlLib::CommonColorFader mColorFader;  // its colour is the tint
  float mSize = 0;                        // scale of the smoke image
  float mVX = 0;                          // drift per update, logical units
  float mVY = 0;
  float mX = 0;  // top-left corner, logical units
  float mY = 0;
  bool mFadingIn = false;
  int32_t mFadeOutFrames = 0;  // updates the fade-out takes
};

}  // namespace Fayn
