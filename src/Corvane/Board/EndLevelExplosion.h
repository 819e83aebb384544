// One of the bursts along the curves when a level is won; its owner updates and draws the effect.
#pragma once

#include <cstdint>

namespace Fayn {

class PIEffect;

class EndLevelExplosion {
 public:
  int32_t mDelay = 0;  // updates before it starts
  int32_t mX = 0;      // a point on a curve
  int32_t mY = 0;
  PIEffect* mEffect = nullptr;  // owned

 public:
  EndLevelExplosion();
  ~EndLevelExplosion();
  EndLevelExplosion(const EndLevelExplosion&) = delete;
  EndLevelExplosion& operator=(const EndLevelExplosion&) = delete;

  // Places the burst at a point in logical units.
  void SetPos(int x, int y);
};

}  // namespace Fayn
