// One quarter of a shooting boss's turning shield.
#pragma once

#include <cstdint>

namespace Fayn {

struct ShieldQuadrant {
  int32_t mRespawnTimer = 0;  // updates until a broken quadrant is back; present while 0 or less
  int32_t mHP = 1;            // balls it still takes
  void* mData = nullptr;      // a boss class's own per-quadrant data; not owned, not saved

  bool IsPresent() const { return mRespawnTimer <= 0; }
};

}  // namespace Fayn
