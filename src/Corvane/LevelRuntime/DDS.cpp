#include "Corvane/LevelRuntime/DDS.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

DDS* gDDS = nullptr;

DDS::DDS() : mApp(gApp) {}

const CurveDesc& DDS::GetCurveDesc(int theCurve) const {
  static const CurveDesc kFresh;
  if (mBoard == nullptr || mBoard->mLevel == nullptr || theCurve < 0 || theCurve >= Level::kMaxCurves) {
    return kFresh;
  }
  const CurveMgr* aCurve = mBoard->mLevel->mCurveMgr[theCurve];
  return aCurve != nullptr && aCurve->mCurveDesc != nullptr ? *aCurve->mCurveDesc : kFresh;
}

float DDS::GetSpeed(int theCurve, bool) const { return GetCurveDesc(theCurve).mSpeed; }
int DDS::GetStartDistance(int theCurve) const { return GetCurveDesc(theCurve).mStartDistance; }
int DDS::GetSlowDistance(int theCurve) const { return GetCurveDesc(theCurve).mSlowDistance; }
float DDS::GetSlowFactor(int theCurve) const { return GetCurveDesc(theCurve).mSlowFactor; }
int DDS::GetBallRepeat(int theCurve) const { return GetCurveDesc(theCurve).mBallRepeat; }
int DDS::GetMaxClumps(int theCurve) const { return GetCurveDesc(theCurve).mMaxClumps; }
int DDS::GetMaxSingles(int theCurve) const { return GetCurveDesc(theCurve).mMaxSingles; }
int DDS::GetVimuBack(int theCurve) const { return GetCurveDesc(theCurve).mVimuBack; }
int DDS::GetVimuSlow(int theCurve) const { return GetCurveDesc(theCurve).mVimuSlow; }
int DDS::GetVimuScore(int theCurve) const { return GetCurveDesc(theCurve).mVimuScore; }
int DDS::GetOverallPowerupChance(int theCurve) const { return GetCurveDesc(theCurve).mOverallPowerupChance; }

int DDS::GetPowerFreq(int theType, int theCurve) const {
  if (theType < 0 || theType >= kNumPowerTypes) return 0;
  return GetCurveDesc(theCurve).mPowerFreq[theType];
}

int DDS::GetGauntletHurryDist(int) const { return 0; }
float DDS::GetGauntletHurryMaxSpeed(int) const { return 0; }
int DDS::GetRollbackPct(int) const { return -9999; }

}  // namespace Fayn
