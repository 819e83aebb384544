// The definitions of one level file, normal or heroic. So far the values of its Defaults element that the
// chains read during play.
#pragma once

#include <cstdint>

namespace Fayn {

class LevelMgr {
 public:
  // Speed multiplier of the fast roll-in after the clear-curve bonus.
  float mClearCurveSpeedMult = 1.0f;
  // Fraction of the curve the foremost ball must pass before that roll-in slows.
  float mClearCurveRolloutPct = 0.1f;
  // The most lightning power count a ball keeps once the bar is full; negative = no limit.
  int32_t mColorNukeTimeAfterVimu = -1;
  // Updates of the speed-up after the bar fills; 0 = none, and no bar-full speed adjustments.
  int32_t mPVT = 0;

 public:
  LevelMgr() = default;
  LevelMgr(const LevelMgr&) = delete;
  LevelMgr& operator=(const LevelMgr&) = delete;
  virtual ~LevelMgr() = default;
};

}  // namespace Fayn
