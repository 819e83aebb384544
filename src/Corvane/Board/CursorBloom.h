// A bloom at the mouse pointer.
#pragma once

#include <cstdint>

namespace Fayn {

class CursorBloom {
 public:
  float mScale = 0;
  int32_t mX = 0;
  int32_t mY = 0;
  int32_t mAlpha = 255;
};

}  // namespace Fayn
