// How far a sprite moves in one update: its rate in frames per second over the application's updates per
// second (the update interval's whole milliseconds into 1000), in single precision as the player counts.
#pragma once

#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

// Updates a second: 100 at the default 10 ms interval (also without an application).
inline float UpdatesPerSecond() {
  const int anInterval = gFaynAppBase != nullptr ? gFaynAppBase->mFrameTime : 10;
  return static_cast<float>(1000 / (anInterval > 0 && anInterval <= 1000 ? anInterval : 10));
}

// The frames one update of theFrac advances a sprite of theRate shown at theTimeScale. Compounded time
// scales can make it enormous; it is held where the frame arithmetic stays finite.
inline float FrameAdvance(float theRate, float theFrac, float theTimeScale) {
  constexpr float kMaxAdvance = 1.0e7f;
  const float anAdvance = theRate / UpdatesPerSecond() * theFrac / theTimeScale;
  return anAdvance <= kMaxAdvance ? anAdvance : (anAdvance == anAdvance ? kMaxAdvance : 0.0f);
}

}  // namespace Fayn
