// One curve's way points: a dense polyline, about one point per unit, along which balls travel. A place
// on the curve is a float point index: the integer part picks a point, the fraction leads towards the
// next. Loads the points from a curve file, answers geometric questions, places balls and draws the
// curve band and the darkened tunnel pieces.
#pragma once

#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/WayPoint.h"
#include "Corvane/LevelRuntime/GameHelpers.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cmath>
#include <string>
#include <vector>

namespace Fayn {

class Bullet;
class Color;
class CurveDesc;
class Graphics;

class WayPointMgr {
 public:
  std::vector<WayPoint> mWayPoints;

  // A curve needs two points for a direction; a file with fewer gets the dummy curve instead.
  static constexpr int kMinPoints = 2;
  static constexpr int kDummyPoints = 400;
  // Points that differ by more than this on either axis are not neighbours on the curve but a jump.
  static constexpr float kJumpGap = 5.0f;

 public:
  virtual ~WayPointMgr() = default;

  // Loads the curve file (".dat" added to a name without a dot) and fills desc from its tuning block. A
  // file that cannot be used is reported in a message box and replaced by a straight 400-point curve;
  // the game goes on, so this always returns true.
  bool LoadCurve(const std::string& theName, CurveDesc* theDesc, MirrorType theMirror);

  void CalcPerpendicularForPoint(int thePoint);
  void CalcAvgRotationForPoint(int thePoint) {
    // Worked out once per point; every placement of every ball asks again.
    if (!mWayPoints[size_t(thePoint)].mAvgRotationDone) CalcAvgRotationSlow(thePoint);
  }
  FaynVector3 CalcPerpendicular(float theWayPoint);
  float GetRotationForPoint(int thePoint);
  FaynVector2 GetPointPos(float theWayPoint) const;

  bool InTunnel(int thePoint) const {
    if (thePoint < 0) return true;
    if (thePoint >= GetNumPoints()) return false;
    return mWayPoints[size_t(thePoint)].mInTunnel;
  }
  bool CheckDiscontinuity(int theStart, int theCount) const;
  int GetPriority(int thePoint) const;

  // A ball's front (index plus radius) or back in a tunnel, and its layer: the higher one at either end.
  bool InTunnel(Ball* theBall, bool front) const;
  int GetPriority(Ball* theBall) const;
  // A merging shot: tunnel at three radii beside its hit ball on its side (false while flying); the top
  // layer until it is placed on the curve and 70% merged.
  bool InTunnel(Bullet* theBullet) const;
  int GetPriority(Bullet* theBullet) const;

  // Put a ball on the curve at an index, taking that point's position, rotation and tunnel flag; the
  // index is kept as given. Past the end a ball stays on the last point, or with wrap starts over.
  void SetWayPoint(Ball* theBall, float theWayPoint, bool wrap);
  void SetWayPointInt(Ball* theBall, int theWayPoint, bool wrap);
  // Moves theMoving one point a step from the fixed ball until the two no longer touch (pad added to
  // the reach). With wrap the search gives up after one lap, so a curve shorter than two balls ends.
  void FindFreeWayPoint(Ball* theFixed, Ball* theMoving, bool forward, bool wrap, int thePad);

  void DrawCurvePiece(Graphics* g, int thePoint, float theHalfWidth);
  void DrawTunnel(Graphics* g, int thePriority);
  void DrawCurve(Graphics* g, const Color& theColor, int theUnused);

  // True when the two points are farther apart than a step of the curve: a jump.
  bool IsJump(int theFirst, int theSecond) const {
    const WayPoint& a = mWayPoints[size_t(theFirst)];
    const WayPoint& b = mWayPoints[size_t(theSecond)];
    return std::fabs(b.mX - a.mX) > kJumpGap || std::fabs(b.mY - a.mY) > kJumpGap;
  }

  const std::vector<WayPoint>& GetWayPointList() const { return mWayPoints; }
  int GetNumPoints() const { return static_cast<int>(mWayPoints.size()); }
  int GetEndPoint() const { return GetNumPoints() - 1; }

 private:
  // The point's perpendicular from its neighbour; false when the direction has no length.
  bool FindPerpendicular(int thePoint, FaynVector3& thePerpendicular) const;
  void SetPerpendicular(int thePoint, const FaynVector3& thePerpendicular);
  void CalcAvgRotationSlow(int thePoint);
};

// Inline: the chain's push places most of its balls here on every update.
inline void WayPointMgr::SetWayPoint(Ball* theBall, float theWayPoint, bool wrap) {
  const int aCount = GetNumPoints();
  if (aCount == 0) return;
  const int i = BorlLib::TruncToInt(theWayPoint);
  int a;
  int b;
  if (i < 0) {
    a = 0;
    b = 1;
  } else if (i >= aCount) {
    a = wrap ? i % aCount : aCount - 1;
    b = wrap ? (a + 1) % aCount : aCount;
  } else {
    a = i;
    b = i + 1;
  }
  const WayPoint& p = mWayPoints[size_t(a)];
  float x = p.mX;
  float y = p.mY;
  if (b < aCount && !IsJump(a, b)) {
    const WayPoint& q = mWayPoints[size_t(b)];
    const float aFraction = theWayPoint - float(i);
    x = p.mX + (q.mX - p.mX) * aFraction;
    y = p.mY + (q.mY - p.mY) * aFraction;
  }
  const bool isQuickTurn = std::fabs(x - theBall->GetX()) + std::fabs(y - theBall->GetY()) > 10.0f;
  theBall->SetPos(x, y);
  CalcAvgRotationForPoint(a);
  theBall->SetRotation(p.mAvgRotation, isQuickTurn);
  theBall->SetWayPoint(theWayPoint, p.mInTunnel);
}

// The angle folded into (-3.14159, 3.14159].
float GetCanonicalAngle(float theAngle);

}  // namespace Fayn
