// A one-dimensional oscillator swinging a value smoothly around zero: it climbs for a counted phase, turns
// back through zero, runs on for a second counted phase to the other side and comes back. Its owner picks
// a new step and period after every full swing, so trees and spots never sway in step.
#pragma once

#include <cstdint>

namespace Fayn {

struct SwayHelper {
  int32_t mTimer = 0;   // what is left of the current counted phase, in updates
  int32_t mPeriod = 0;  // length of the second counted phase
  int32_t mState = 0;   // 0 to 3: counted out, turning back, counted back, turning home
  float mStep = 0;      // added to the value every update; its sign flips at the turning points
  float mValue = 0;

  // The phase entered on this update (1 to 3), 0 when a full swing has just ended, -1 when nothing changed.
  int Update();
};

}  // namespace Fayn
