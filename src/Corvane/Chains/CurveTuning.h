// The tuning block of one curve: speeds, distances, colour rules, the power-up table and flags. The curve
// file stores it (CurveData) and the curve's CurveDesc takes it over whole; the defaults here are the
// file's, the ones a curve keeps when its file cannot be read.
#pragma once

#include "Corvane/Chains/PowerType.h"

#include <cstdint>

namespace Fayn {

struct CurveTuning {
  int32_t mNumBalls = 0;  // 0 = without end
  int32_t mBallRepeat = 50;
  int32_t mMaxSingles = 10;
  int32_t mMaxClumps = 10;
  int32_t mNumColors = 4;
  int32_t mSlowDistance = 200;
  float mAcceleration = 0;
  float mBaseAcceleration = 0;
  int32_t mVimuScore = 1000;
  int32_t mHoleAngle = -1;  // degrees; negative = the rotation of the curve's last point
  int32_t mVimuBack = 300;
  int32_t mVimuSlow = 1100;
  float mSlowFactor = 4.0f;
  float mMaxSpeed = 100.0f;
  float mSpeed = 0.5f;
  int32_t mStartDistance = 50;
  int32_t mOverallPowerupChance = 1200;
  int32_t mPowerFreq[kNumPowerTypes] = {};
  int32_t mPowerMax[kNumPowerTypes] = {100000000, 100000000, 100000000, 100000000, 100000000,
                                       100000000, 100000000, 100000000, 100000000, 100000000,
                                       100000000, 100000000, 100000000, 100000000};
  bool mReserved = true;  // kept from the file; nothing reads it
  bool mDestroyAll = true;
  bool mShowHole = true;
  bool mDieAtEnd = true;
};

}  // namespace Fayn
