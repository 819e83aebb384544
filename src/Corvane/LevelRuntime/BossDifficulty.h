// The value ranges a level file gives a boss level's tunables, each over an interval of difficulty, kept
// per level by the difficulty object.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <map>
#include <vector>

namespace Fayn {

struct Boss_Param_Range {
  float mMin = 0;  // the value at the low end of the difficulty interval
  float mMax = 0;  // at the high end
  // The difficulty interval, low bound inclusive, high bound exclusive; a negative bound covers all.
  float mDDSMin = -1;
  float mDDSMax = -1;

  bool InRange(float theDifficulty) const {
    return mDDSMin < 0 || mDDSMax < 0 || (theDifficulty >= mDDSMin && theDifficulty < mDDSMax);
  }
};

struct Boss_DDS_Vals {
  FaynString mName;  // the key it is filed under
  // Per parameter name, its ranges in the order added.
  std::map<FaynString, std::vector<Boss_Param_Range>> mParams;
};

}  // namespace Fayn
