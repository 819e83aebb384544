/*
 * Turns a curve file into way points and answers questions about position, direction, layer and
 * jumps along them. LoadCurve replaces the points and mirrors them; directions are worked out
 * later, at the first request, and kept in the point under a done flag. Averaged rotations build
 * on the plain rotations, which build on the perpendiculars. A changed position would therefore
 * leave stored directions stale.
 */
#include "Corvane/Chains/WayPointMgr.h"

#include "BorlLib/MathUtils.h"
#include "Corvane/Chains/CurveData.h"
#include "Corvane/Chains/CurveDesc.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fayn {

// Takes whole turns off until the angle lies within half a turn of 0. A step from rotation 0.1 to
// 6.2 is 6.1, which becomes about -0.18, a small turn back.
float GetCanonicalAngle(float theAngle) {
  if (theAngle > 0) {
    while (theAngle > 3.14159f) theAngle -= 6.28318f;
  } else if (theAngle < 0) {
    while (theAngle < -3.14159f) theAngle += 6.28318f;
  }
  return theAngle;
}

bool WayPointMgr::LoadCurve(const std::string& theName, CurveDesc* theDesc, MirrorType theMirror) {
  std::string aFileName = theName;
  if (aFileName.find('.') == std::string::npos) aFileName += ".dat";
  mWayPoints.clear();

  CurveData aData;
  bool isLoaded = aData.Load(aFileName);
  // Every direction needs a neighbour: fewer than two points is no curve to play on.
  if (isLoaded && aData.mPointList.size() < size_t(kMinPoints)) isLoaded = false;
  if (!isLoaded) {
    if (gFaynAppBase != nullptr)
      gFaynAppBase->MsgBox("Unabled to load level file: " + theName + ".\nMaybe you don't care?", "Message",
                           0);
    // Drops whatever a too short file left behind, then lays a level line at y 100, one unit a
    // point, so that the code below has points to work on.
    aData.Clear();
    for (int i = 0; i < kDummyPoints; ++i) {
      PathPoint aPoint;
      aPoint.mX = float(i);
      aPoint.mY = 100.0f;
      aData.mPointList.push_back(aPoint);
    }
  }
  if (theDesc != nullptr) theDesc->GetValuesFrom(aData);

  mWayPoints.reserve(aData.mPointList.size());
  for (const PathPoint& aPoint : aData.mPointList) {
    WayPoint aWayPoint(aPoint.mX, aPoint.mY);
    aWayPoint.mInTunnel = aPoint.mInTunnel;
    aWayPoint.mPriority = std::min<uint8_t>(aPoint.mPriority, 4);
    mWayPoints.push_back(aWayPoint);
  }

  // Without a tunnel at the start the count is 15; otherwise it is the index of the first point
  // outside. With points 0 to 39 in the tunnel it is 40, less the ball radius.
  int aTunnelPoints = 15;
  if (mWayPoints.front().mInTunnel) {
    aTunnelPoints = 0;
    while (aTunnelPoints < GetNumPoints() && mWayPoints[size_t(aTunnelPoints)].mInTunnel) ++aTunnelPoints;
  }
  if (theDesc != nullptr) theDesc->mTunnelExitPoint = aTunnelPoints - GetDefaultBallRadius();

  // Mirroring comes while no direction has been stored yet, so later requests see the mirrored
  // positions.
  if (theMirror != MirrorType_None)
    for (WayPoint& aWayPoint : mWayPoints) MirrorPoint(aWayPoint.mX, aWayPoint.mY, theMirror);
  return true;
}

// The normal is (dy, -dx): travel along (1, 0) gives (0, -1). On false, thePerpendicular is left
// untouched.
bool WayPointMgr::FindPerpendicular(int thePoint, FaynVector3& thePerpendicular) const {
  const int aCount = GetNumPoints();
  const WayPoint& p = mWayPoints[size_t(thePoint)];
  float dx = 0;
  float dy = 0;
  // The next point gives the direction, unless it lies across a jump or there is none: then the
  // previous point does.
  const bool hasNext = thePoint + 1 < aCount;
  // Point 0 has no previous point, so it uses the next one even across a jump.
  if (hasNext && !(IsJump(thePoint, thePoint + 1) && thePoint > 0)) {
    const WayPoint& q = mWayPoints[size_t(thePoint + 1)];
    dx = q.mX - p.mX;
    dy = q.mY - p.mY;
  } else if (thePoint > 0) {
    const WayPoint& q = mWayPoints[size_t(thePoint - 1)];
    dx = p.mX - q.mX;
    dy = p.mY - q.mY;
  }
  // No length, or one so small that its square underflows and the normalised vector is no unit: no
  // direction.
  const FaynVector3 aNormal = FaynVector3(dy, -dx, 0).Normalize();
  // Written as a negated test so that a magnitude that is not a number is refused too.
  if (!(std::fabs(aNormal.Magnitude() - 1.0f) < 0.001f)) return false;
  thePerpendicular = aNormal;
  return true;
}

void WayPointMgr::SetPerpendicular(int thePoint, const FaynVector3& thePerpendicular) {
  WayPoint& p = mWayPoints[size_t(thePoint)];
  p.mPerpendicular = thePerpendicular;
  // Rounding in the normalisation may leave x a hair beyond 1.
  p.mRotation = std::acos(std::clamp(thePerpendicular.x, -1.0f, 1.0f));
  // The arc cosine covers only half a turn; the sign of y picks the half. Normal (0, 1) gives
  // 1.5708, then -1.5708, then about 4.7124.
  if (thePerpendicular.y > 0) p.mRotation = -p.mRotation;
  if (p.mRotation < 0) p.mRotation += 6.28318f;
  p.mPerpendicularDone = true;
}

void WayPointMgr::CalcPerpendicularForPoint(int thePoint) {
  if (mWayPoints[size_t(thePoint)].mPerpendicularDone) return;
  FaynVector3 aPerpendicular;
  if (FindPerpendicular(thePoint, aPerpendicular)) {
    SetPerpendicular(thePoint, aPerpendicular);
    return;
  }
  // Equal neighbours give no direction: such a point takes the nearest earlier point's perpendicular,
  // or rotation 0 when none has one. The run back to it shares the answer, so it is filled at once.
  int aSource = thePoint - 1;
  // If points 5 to 8 coincide, a request for 7 passes 6 and 5, finds a direction at 4 and fills 5
  // to 7 from it.
  for (; aSource >= 0; --aSource) {
    if (mWayPoints[size_t(aSource)].mPerpendicularDone) break;
    if (FindPerpendicular(aSource, aPerpendicular)) {
      SetPerpendicular(aSource, aPerpendicular);
      break;
    }
  }
  const WayPoint* aFrom = aSource >= 0 ? &mWayPoints[size_t(aSource)] : nullptr;
  for (int i = aSource + 1; i <= thePoint; ++i) {
    WayPoint& p = mWayPoints[size_t(i)];
    p.mPerpendicular = aFrom != nullptr ? aFrom->mPerpendicular : FaynVector3(1, 0, 0);
    p.mRotation = aFrom != nullptr ? aFrom->mRotation : 0.0f;
    p.mPerpendicularDone = true;
  }
}

// Spreads a sharp corner over the points around it: the first turn above 0.1 radians within ten
// points either way is blended in by its place in that window. For point 50 and a turn of 0.4 at
// 45, the share is 1 - 5/20, so 0.3 is added to the rotation at 40. Without such a turn the
// point's own rotation stands.
void WayPointMgr::CalcAvgRotationSlow(int thePoint) {
  CalcPerpendicularForPoint(thePoint);
  WayPoint& p = mWayPoints[size_t(thePoint)];
  p.mAvgRotationDone = true;
  p.mAvgRotation = p.mRotation;

  const int aLow = std::max(0, thePoint - 10);
  int aHigh = thePoint + 10;
  if (aHigh >= GetNumPoints()) aHigh = GetEndPoint();
  for (int j = aLow + 1; j < aHigh; ++j) {
    const float aTurn = GetCanonicalAngle(GetRotationForPoint(j) - GetRotationForPoint(j - 1));
    // A turn across a jump is no turn of the track.
    if ((aTurn > 0.1f || aTurn < -0.1f) && !IsJump(j - 1, j)) {
      p.mAvgRotation = GetRotationForPoint(aLow) + (1.0f - float(j - aLow) / float(aHigh - aLow)) * aTurn;
      break;
    }
  }
}

FaynVector3 WayPointMgr::CalcPerpendicular(float theWayPoint) {
  if (mWayPoints.empty()) return FaynVector3();
  // The fraction is cut off, not interpolated: 12.9 reads point 12.
  const int i = std::clamp(BorlLib::TruncToInt(theWayPoint), 0, GetEndPoint());
  CalcPerpendicularForPoint(i);
  return mWayPoints[size_t(i)].mPerpendicular;
}

float WayPointMgr::GetRotationForPoint(int thePoint) {
  if (mWayPoints.empty()) return 0;
  const int i = std::clamp(thePoint, 0, GetEndPoint());
  CalcPerpendicularForPoint(i);
  return mWayPoints[size_t(i)].mRotation;
}

FaynVector2 WayPointMgr::GetPointPos(float theWayPoint) const {
  if (mWayPoints.empty()) return FaynVector2();
  const WayPoint& p = mWayPoints[size_t(std::clamp(BorlLib::TruncToInt(theWayPoint), 0, GetEndPoint()))];
  return FaynVector2(p.mX, p.mY);
}

bool WayPointMgr::CheckDiscontinuity(int theStart, int theCount) const {
  const int aStart = std::clamp(theStart, 0, GetNumPoints());
  // Summed in 64 bits, so a large count cannot overflow before the clamp.
  const int anEnd = static_cast<int>(std::clamp<int64_t>(int64_t(theStart) + theCount, 0, GetNumPoints()));
  for (int i = aStart + 1; i < anEnd; ++i) {
    const WayPoint& a = mWayPoints[size_t(i - 1)];
    const WayPoint& b = mWayPoints[size_t(i)];
    // The distance is the sum of both axes: a step of (6, 5) is a jump, one of (5, 5) is not.
    if (std::fabs(b.mX - a.mX) + std::fabs(b.mY - a.mY) > 10.0f) return true;
  }
  return false;
}

int WayPointMgr::GetPriority(int thePoint) const {
  // Outside the curve the answer is layer 0, not the nearest point's layer.
  if (thePoint < 0 || thePoint >= GetNumPoints()) return 0;
  return mWayPoints[size_t(thePoint)].mPriority;
}

}  // namespace Fayn
