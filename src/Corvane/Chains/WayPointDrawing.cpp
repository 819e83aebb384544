// The curve band (a debugging aid) and the darkened tunnel pieces.
#include "BorlLib/MathUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"

#include <cmath>

namespace Fayn {

namespace {

// Curve units to screen pixels of the art set in use.

TPoint<int> Corner(float theX, float theY) {
  return TPoint<int>(BorlLib::TruncToInt(theX), BorlLib::TruncToInt(theY));
}

}  // namespace

// Fills the quad between a point and the one before it, so point 0 has no piece and nothing
// bridges a jump.
void WayPointMgr::DrawCurvePiece(Graphics* g, int thePoint, float theHalfWidth) {
  if (thePoint <= 0 || thePoint >= GetNumPoints() || IsJump(thePoint - 1, thePoint)) return;
  // Perpendiculars are worked out on demand; both must be filled before their fields are read
  // below.
  CalcPerpendicularForPoint(thePoint - 1);
  CalcPerpendicularForPoint(thePoint);
  const WayPoint& a = mWayPoints[size_t(thePoint - 1)];
  const WayPoint& b = mWayPoints[size_t(thePoint)];
  const float ax = BallSupport::Scaled(a.mX);
  const float ay = BallSupport::Scaled(a.mY);
  const float bx = BallSupport::Scaled(b.mX);
  const float by = BallSupport::Scaled(b.mY);
  // The half width is added after scaling, so it counts in screen pixels: 5 gives a band 10 pixels
  // wide.
  const FaynVector3 u = a.mPerpendicular * theHalfWidth;
  const FaynVector3 v = b.mPerpendicular * theHalfWidth;
  // The corners run round the outline, across at a and back across at b; another order would cross
  // the edges.
  const TPoint<int> aQuad[4] = {Corner(ax - u.x, ay - u.y), Corner(ax + u.x, ay + u.y),
                                Corner(bx + v.x, by + v.y), Corner(bx - v.x, by - v.y)};
  g->PolyFill(aQuad, 4, false);
}

void WayPointMgr::DrawCurve(Graphics* g, const Color& theColor, int) {
  g->SetColor(theColor);
  for (int i = 1; i < GetNumPoints(); ++i) DrawCurvePiece(g, i, 5);
}

void WayPointMgr::DrawTunnel(Graphics* g, int thePriority) {
  g->SetColor(Color(0, 0, 0, 160));
  // A piece belongs to the layer and tunnel flag of its later point.
  for (int i = 1; i < GetNumPoints(); ++i)
    if (mWayPoints[size_t(i)].mInTunnel && mWayPoints[size_t(i)].mPriority == thePriority)
      DrawCurvePiece(g, i, 25);
}

}  // namespace Fayn
