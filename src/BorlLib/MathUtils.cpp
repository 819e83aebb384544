/*
 * Plain geometry helpers and a random float, without state of their own apart from the generator
 * behind SafeRand. Angles are in radians and turn counterclockwise as seen on a screen whose y
 * grows downwards. Several functions return squared distances to spare the root, so callers must
 * compare them with squared limits.
 */
#include "BorlLib/MathUtils.h"

#include "BorlLib/SafeRand.h"

#include <cmath>
#include <limits>
#include <utility>

namespace BorlLib {

// For points 3 and 4 apart on the axes this gives 5 with the root and 25 without.
float Distance(float x1, float y1, float x2, float y2, bool takeRoot) {
  float squared = (y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1);
  return takeRoot ? std::sqrt(squared) : squared;
}

bool CirclesIntersect(float x1, float y1, float x2, float y2, float range, float* squaredOut) {
  // The squared distance is reported on a miss too. The comparison is strict, so a distance of
  // exactly range does not count.
  float squared = (y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2);
  if (squaredOut != nullptr) *squaredOut = squared;
  return squared < range * range;
}

float DegreesToRadians(float degrees) { return degrees * 0.017452938f; }

// Zero counts as positive, so the result is never 0.
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }

// The negated y makes a point straight above on the screen give plus half pi.
float AngleBetweenPoints(float x1, float y1, float x2, float y2) { return std::atan2(-(y2 - y1), x2 - x1); }

float FloatRange(float low, float high) {
  // Equal bounds return without drawing from the generator, so its sequence does not advance.
  if (low == high) return low;
  if (high < low) std::swap(low, high);
  // The added 1 keeps the modulus at 1 or more for tiny spans. Spans up to about 21.47 fit the
  // integer branch.
  float units = 1.0f + (high - low) * 1e8f;
  float result;
  if (units < 2147483648.0f) {
    int d = static_cast<int>(units);
    int r = SafeRand() % d;
    result = static_cast<float>(low + r / 1e8);
  } else {
    // The span in 1e-8 steps no longer fits an int: scale the generator's value over the span instead.
    double fraction = static_cast<double>(SafeRand()) / 2147483647.0;
    result = static_cast<float>(low + (static_cast<double>(high) - low) * fraction);
  }
  // Single precision can round the last step past the upper bound.
  return result > high ? high : result;
}

Fayn::FaynVector2 RotatePoint(float angle, const Fayn::FaynVector2& p, const Fayn::FaynVector2& center) {
  float dx = p.x - center.x;
  float dy = p.y - center.y;
  float c = std::cos(angle);
  float s = std::sin(angle);
  // A quarter turn about the origin takes (1, 0) to (0, -1), which is up on the screen.
  return Fayn::FaynVector2(center.x + c * dx + s * dy, center.y + c * dy - s * dx);
}

void RotatePoint(float angle, float* x, float* y, float centerX, float centerY) {
  Fayn::FaynVector2 turned =
      RotatePoint(angle, Fayn::FaynVector2(*x, *y), Fayn::FaynVector2(centerX, centerY));
  *x = turned.x;
  *y = turned.y;
}

// The outputs are written only on success. Circles apart, or one inside the other, return false.
bool CircleCircleIntersection(float x0, float y0, float r0, float x1, float y1, float r1, float* xA,
                              float* yA, float* xB, float* yB) {
  float dx = x1 - x0;
  float dy = y1 - y0;
  float d = static_cast<float>(std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
  if (d > r0 + r1 || std::fabs(r0 - r1) > d) return false;
  // Circles with one centre have no crossing points (or infinitely many): nothing to report.
  if (d == 0) return false;
  // The distance from the first centre to the chord through both crossings. Radii of 5 with
  // centres 6 apart give a = 3 and h = 4, so centres (0, 0) and (6, 0) cross at (3, 4) and (3,
  // -4).
  float a = static_cast<float>((d * d + r0 * r0 - r1 * r1) / (2.0 * d));
  float midX = x0 + dx * a / d;
  float midY = y0 + dy * a / d;
  float h = static_cast<float>(std::sqrt(static_cast<double>(r0 * r0 - a * a)));
  *xA = midX - dy * h / d;
  *yA = midY + dx * h / d;
  *xB = midX + dy * h / d;
  *yB = midY - dx * h / d;
  return true;
}

namespace {

void _RotatePointClockwise(Fayn::TPoint<int>* p, float angle) {
  float s = std::sin(angle);
  float c = std::cos(angle);
  // Both old coordinates are copied because mX is overwritten before mY is computed.
  int x = p->mX;
  int y = p->mY;
  p->mX = static_cast<int>(y * s + x * c);
  p->mY = static_cast<int>(y * c - s * x);
}

}  // namespace

bool RotatedRectsIntersect(const Fayn::TRect<int>& r1, float angle1, const Fayn::TRect<int>& r2,
                           float angle2) {
  using IPoint = Fayn::TPoint<int>;
  // Negating makes the rectangles turn the same way as RotatePoint.
  angle1 = -angle1;
  angle2 = -angle2;
  float ang = angle1 - angle2;
  float cs = std::cos(ang);
  float sn = std::sin(ang);

  // Works around the first centre in the second rectangle's axes, where the second becomes an
  // upright box from bl to tr. Halves are whole numbers, so odd sizes lose half a pixel on each
  // side.
  IPoint s1(r1.mWidth / 2, r1.mHeight / 2);
  IPoint s2(r2.mWidth / 2, r2.mHeight / 2);
  IPoint c1(r1.mX + s1.mX, r1.mY + s1.mY);
  IPoint c2(r2.mX + s2.mX, r2.mY + s2.mY);
  IPoint d(c2.mX - c1.mX, c2.mY - c1.mY);
  _RotatePointClockwise(&d, angle2);
  IPoint bl(d.mX - s2.mX, d.mY - s2.mY);
  IPoint tr(d.mX + s2.mX, d.mY + s2.mY);

  // Two neighbouring corners of the first rectangle, turned by the relative angle; the other two
  // are their mirrors -a and -b.
  IPoint a;
  IPoint b;
  a.mX = b.mX = static_cast<int>(-s1.mY * sn);
  float t = s1.mX * cs;
  a.mX = static_cast<int>(a.mX + t);
  b.mX = static_cast<int>(b.mX - t);
  a.mY = b.mY = static_cast<int>(s1.mY * cs);
  t = s1.mX * sn;
  a.mY = static_cast<int>(a.mY + t);
  b.mY = static_cast<int>(b.mY - t);

  t = sn * cs;
  // Afterwards b is the leftmost corner and a the topmost or bottommost.
  if (t < 0) std::swap(a, b);
  if (sn < 0) b = IPoint(-b.mX, -b.mY);

  // Touching counts as meeting: upright 10 by 10 squares at x 0 and 10 pass, while x 11 gives -5 >
  // -6 and fails.
  if (b.mX > tr.mX || b.mX > -bl.mX) return false;

  // The height where the edge from vertex (vx, vy) crosses the other rectangle's sides; an edge with no
  // horizontal extent (dx = 0) has nothing to interpolate and keeps its vertex height. The two edges are
  // the vertex a and its mirror -a.
  auto EdgeHeight = [&](int vx, int vy) {
    float e = static_cast<float>(vy);
    if (t == 0) return e;
    float x = static_cast<float>(bl.mX - vx);
    float q = static_cast<float>(tr.mX - vx);
    // True only when the box lies wholly to one side of the vertex; otherwise the vertex's own
    // height counts. A 20 by 20 square turned by 45 degrees has a = (0, 14) and b = (-14, 0), and
    // its edges meet a box starting at x 10 at heights 4 and -4.
    if (q * x > 0) {
      float dx = static_cast<float>(vx);
      if (x < 0) {
        dx -= b.mX;
        e -= b.mY;
        x = q;
      } else {
        dx += b.mX;
        e += b.mY;
      }
      e = dx != 0 ? e * x / dx + vy : static_cast<float>(vy);
    }
    return e;
  };
  float e1 = EdgeHeight(a.mX, a.mY);
  float e2 = EdgeHeight(-a.mX, -a.mY);
  if (e1 < bl.mY && e2 < bl.mY) return false;
  if (e1 > tr.mY && e2 > tr.mY) return false;
  return true;
}

// Returns the squared distance to the segment from a to b and sets t to the nearest point's place
// on it, 0 to 1. For a = (0, 0), b = (10, 0) and p = (3, 4), t is 0.3 and the result 25 - 0.3 * 30
// = 16.
float DistFromPointToLine(const Fayn::TPoint<double>& a, const Fayn::TPoint<double>& b,
                          const Fayn::TPoint<double>& p, float* t) {
  Fayn::FaynVector2 w(static_cast<float>(p.mX - a.mX), static_cast<float>(p.mY - a.mY));
  Fayn::FaynVector2 v(static_cast<float>(b.mX - a.mX), static_cast<float>(b.mY - a.mY));
  float c1 = w.Dot(v);
  // Also catches a equal to b, so the division below never sees a zero length.
  if (c1 <= 0) {
    *t = 0;
    return w.Dot(w);
  }
  float c2 = v.Dot(v);
  if (c2 <= c1) {
    *t = 1;
    return w.Dot(w) - 2 * c1 + c2;
  }
  *t = c1 / c2;
  return w.Dot(w) - *t * c1;
}

float DistFromPointToLine(const Fayn::TPoint<int>& a, const Fayn::TPoint<int>& b, const Fayn::TPoint<int>& p,
                          float* t) {
  return DistFromPointToLine(Fayn::TPoint<double>(a.mX, a.mY), Fayn::TPoint<double>(b.mX, b.mY),
                             Fayn::TPoint<double>(p.mX, p.mY), t);
}

}  // namespace BorlLib
