// A face spinning into the vortex that swallows a beaten boss.
#pragma once

#include <cstdint>

namespace Fayn {

class Image;

class VortexFace {
 public:
  float mScale = 0;
  float mAngle = 0;
  Image* mImage = nullptr;  // not owned
  int32_t mAge = 0;         // updates since it appeared
};

}  // namespace Fayn
