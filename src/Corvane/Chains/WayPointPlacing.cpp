// Balls on the curve: where a ball at a point index stands and turns, its tunnel and drawing layer, and
// the search for room beside another ball.
#include "BorlLib/MathUtils.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/WayPointMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Fayn {

namespace {

int ClampToInt(int64_t theValue) { return static_cast<int>(std::clamp<int64_t>(theValue, INT_MIN, INT_MAX)); }

// A ball's truncated index moved by an offset, saturating rather than overflowing.
int OffsetIndex(float theWayPoint, int theOffset) {
  return ClampToInt(int64_t(BorlLib::TruncToInt(theWayPoint)) + theOffset);
}

}  // namespace

bool WayPointMgr::InTunnel(Ball* theBall, bool front) const {
  const int aRadius = theBall->GetRadius();
  return InTunnel(OffsetIndex(theBall->GetWayPoint(), front ? aRadius : -aRadius));
}

// Unlike the tunnel test, the layer truncates the index after the radius is added: a ball just past
// the start (index between radius - 1 and radius) takes the first point's layer at its back.
int WayPointMgr::GetPriority(Ball* theBall) const {
  const float aRadius = static_cast<float>(theBall->GetRadius());
  return std::max(GetPriority(BorlLib::TruncToInt(theBall->GetWayPoint() - aRadius)),
                  GetPriority(BorlLib::TruncToInt(theBall->GetWayPoint() + aRadius)));
}

bool WayPointMgr::InTunnel(Bullet* theBullet) const {
  Ball* aHit = theBullet->GetHitBall();
  if (aHit == nullptr) return false;
  const int aReach = 3 * aHit->GetRadius();
  return InTunnel(OffsetIndex(aHit->GetWayPoint(), theBullet->GetHitInFront() ? aReach : -aReach));
}

int WayPointMgr::GetPriority(Bullet* theBullet) const {
  // Still flying in over everything until it is on the curve and mostly merged.
  if (theBullet->GetWayPoint() == 0 || theBullet->GetHitPercent() < 0.7f) return 4;
  return GetPriority(static_cast<Ball*>(theBullet));
}

void WayPointMgr::SetWayPointInt(Ball* theBall, int theWayPoint, bool wrap) {
  const int aCount = GetNumPoints();
  if (aCount == 0) return;
  int aPoint;
  if (theWayPoint < 0)
    aPoint = 0;
  else if (theWayPoint < aCount)
    aPoint = theWayPoint;
  else
    aPoint = wrap ? theWayPoint % aCount : aCount - 1;
  const WayPoint& p = mWayPoints[size_t(aPoint)];
  theBall->SetPos(p.mX, p.mY);
  theBall->SetWayPoint(float(theWayPoint), p.mInTunnel);
  CalcAvgRotationForPoint(aPoint);
  theBall->SetRotation(p.mAvgRotation, false);
}

void WayPointMgr::FindFreeWayPoint(Ball* theFixed, Ball* theMoving, bool forward, bool wrap, int thePad) {
  const int aCount = GetNumPoints();
  if (aCount == 0) return;
  const int aStep = forward ? 1 : -1;
  int64_t k = BorlLib::TruncToInt(theFixed->GetWayPoint());
  if (forward && theMoving->GetWayPoint() > float(k)) k = BorlLib::TruncToInt(theMoving->GetWayPoint());
  if (!forward && float(k) > theMoving->GetWayPoint()) k = BorlLib::TruncToInt(theMoving->GetWayPoint());
  // With wrap a curve shorter than two balls has no free point: stop once every point was tried.
  int aTries = 0;
  while (k >= 0 && (wrap || k < aCount)) {
    const WayPoint& p = mWayPoints[size_t(k % aCount)];
    theMoving->SetPos(p.mX, p.mY);
    if (!theFixed->CollidesWithPhysically(theMoving, thePad)) break;
    if (wrap && ((k % aCount) + aStep < 0 || ++aTries >= aCount)) break;
    k += aStep;
  }
  SetWayPointInt(theMoving, ClampToInt(k), wrap);
}

}  // namespace Fayn
