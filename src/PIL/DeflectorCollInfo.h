// What a movable object remembers of one deflector.
#pragma once

#include <cstdint>

namespace PIL {

class DeflectorCollInfo {
 public:
  int32_t mFrame = 0;    // the deflector's last update frame when the record was made
  bool mIgnore = false;  // once set, the object passes through that deflector for the rest of its life

  DeflectorCollInfo() = default;
  DeflectorCollInfo(int theFrame, bool ignore) : mFrame(theFrame), mIgnore(ignore) {}
};

}  // namespace PIL
