// A torch of the final-boss level, held by value: a rectangle that burns until a shot puts it out. So far
// its state; its flames and their drawing come with the gameplay effects.
#pragma once

#include <cstdint>

namespace Fayn {

class Torch {
 public:
  // Lit, visible, not put out, with an empty rectangle.
  Torch() = default;

  // The hit rectangle in layout units.
  int32_t mX = 0;
  int32_t mY = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  int32_t mLightAlpha = 0;  // 0-255, the shade the level draws over the torch's quarter
  bool mBurning = true;
  bool mVisible = true;
  bool mPutOut = false;
};

}  // namespace Fayn
