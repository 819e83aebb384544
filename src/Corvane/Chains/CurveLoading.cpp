// Loading a curve's points from its file, and what the points decide: the hole at the end, the danger
// point and the warning lights along the danger zone.
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/MathUtils.h"

#include <algorithm>

namespace Fayn {

namespace {

// Warning lights stand this many points apart, and stop this far before the end.
constexpr int kWarningLightSpacing = 50;

}  // namespace

bool CurveMgr::LoadCurve(MirrorType theMirror) {
  mSpeedScale = 1.0f;
  // Without a level (a curve made on its own) the name is taken as the level would take it with no folder.
  const std::string aPath =
      mLevel != nullptr ? mLevel->GetCurvePath(mCurveNum) : "levels/" + mCurveDesc->GetPath();
  mWayPointMgr->LoadCurve(aPath, mCurveDesc, theMirror);

  const int aNumPoints = mWayPointMgr->GetNumPoints();
  const int anEnd = mWayPointMgr->GetEndPoint();
  int aHoleX = 0;
  int aHoleY = 0;
  float anAngle = 0;
  if (mCurveDesc->mHoleAngle >= 0) {
    anAngle = static_cast<float>(mCurveDesc->mHoleAngle) * 3.14159f / 180.0f;
  } else if (aNumPoints > 0) {
    anAngle = mWayPointMgr->GetRotationForPoint(anEnd);
  }
  if (aNumPoints > 0) {
    aHoleX = BorlLib::TruncToInt(mWayPointMgr->mWayPoints.back().mX);
    aHoleY = BorlLib::TruncToInt(mWayPointMgr->mWayPoints.back().mY);
  }
  if (mLevel != nullptr && mLevel->mHoleMgr != nullptr) {
    mLevel->mHoleMgr->PlaceHole(mCurveNum, aHoleX, aHoleY, anAngle, mCurveDesc->mShowHole);
  }

  mDangerPoint = aNumPoints - mCurveDesc->mDangerDistance;
  if (mDangerPoint >= aNumPoints) mDangerPoint = anEnd;

  // The lights start at "potpct" of the danger point; a danger distance longer than the curve puts the
  // danger point before the start, and the lights then start at the first point.
  mWarningLights.clear();
  const float aPotPct = mLevel != nullptr ? mLevel->mPotPct : 1.0f;
  const int64_t aFirst = std::max(0, BorlLib::TruncToInt(aPotPct * static_cast<float>(mDangerPoint)));
  for (int64_t s = aFirst; s <= int64_t(anEnd) - kWarningLightSpacing; s += kWarningLightSpacing) {
    const WayPoint& aPoint = mWayPointMgr->mWayPoints[size_t(s)];
    WarningLight& aLight = mWarningLights.emplace_back(aPoint.mX, aPoint.mY);
    aLight.mRotation = mWayPointMgr->GetRotationForPoint(static_cast<int>(s));
    aLight.mWayPoint = static_cast<float>(s);
    aLight.mPriority = mWayPointMgr->GetPriority(static_cast<int>(s));
  }

  mCurveLoaded = true;
  return true;
}

}  // namespace Fayn
