// One spark of the light trail that runs along a curve when a level starts. Positions in logical units.
#pragma once

#include <cstdint>

namespace Fayn {

struct PathSparkle {
  int32_t mCel = 0;  // cel of the path-sparkle image
  int32_t mX = 0;
  int32_t mY = 0;
  int32_t mUpdateCount = 0;
  int32_t mPriority = 0;  // drawing layer
};

}  // namespace Fayn
