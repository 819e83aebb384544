// One curve point as the curve file stores it.
#pragma once

#include <cstdint>

namespace Fayn {

struct PathPoint {
  float mX = 0;  // logical 800 by 600 screen coordinates
  float mY = 0;
  uint8_t mPriority = 0;  // drawing layer; the way points clamp it to 0..4
  bool mInTunnel = false;
  bool mAbsolute = false;  // written with full coordinates rather than a delta (set by the editor only)
};

}  // namespace Fayn
