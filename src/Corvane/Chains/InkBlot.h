// A blot of ink a boss threw over a curve. Position and size are screen pixels, not logical units.
#pragma once

#include <cstdint>

namespace Fayn {

struct InkBlot {
  float mX = 0;  // centre
  float mY = 0;
  float mSize = 0;
  float mAlpha = 255;
  float mFadeSpeed = 0;   // alpha lost per update once the hold is over
  float mRotation = 0;    // radians
  int32_t mDelay = 0;     // updates before the hold starts
  int32_t mHoldTime = 0;  // updates at full alpha
};

}  // namespace Fayn
