// The tuning block of one playing curve. The members of CurveTuning come from the curve file as one block
// (GetValuesFrom); the values the constructor gives only matter until the curve is loaded.
#pragma once

#include "Corvane/Chains/CurveTuning.h"

#include <cstdint>
#include <string>

namespace Fayn {

class CurveData;

class CurveDesc : public CurveTuning {
 public:
  std::string mPath;  // the curve file name the level gives
  int32_t mDangerDistance = 600;
  float mMergeSpeed = 0.025f;
  float mSpeedGain = 0;
  int32_t mTunnelExitPoint = 17;

 public:
  CurveDesc();

  void GetValuesFrom(const CurveData& theData);
  void SetPath(const std::string& thePath) { mPath = thePath; }
  const std::string& GetPath() const { return mPath; }
};

}  // namespace Fayn
