// The frog leaping out of or into the shooter: only a picture. So far its length; the flight itself comes
// with the final-boss scene.
#pragma once

#include <cstdint>

namespace Fayn {

class FrogFlyOff {
 public:
  int32_t mNumFrames = 80;  // updates a flight lasts

  FrogFlyOff() = default;
  FrogFlyOff(const FrogFlyOff&) = delete;
  FrogFlyOff& operator=(const FrogFlyOff&) = delete;
};

}  // namespace Fayn
