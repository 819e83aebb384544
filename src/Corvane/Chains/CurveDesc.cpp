/*
 * Gives a curve's tuning its starting values; GetValuesFrom later replaces the whole CurveTuning
 * part, while mPath and the other members of CurveDesc itself stay.
 */
#include "Corvane/Chains/CurveDesc.h"

#include "Corvane/Chains/CurveData.h"

#include <climits>

namespace Fayn {

CurveDesc::CurveDesc() {
  mBallRepeat = 40;
  mMaxSingles = 10;
  mMaxClumps = 0;
  mNumColors = 4;
  mSlowDistance = 500;
  mStartDistance = 0;
  mOverallPowerupChance = 100;
  for (int i = 0; i < kNumPowerTypes; ++i) {
    mPowerFreq[i] = 5250;
    mPowerMax[i] = INT_MAX;
  }
}

void CurveDesc::GetValuesFrom(const CurveData& theData) {
  static_cast<CurveTuning&>(*this) = theData.mTuning;
}

}  // namespace Fayn
