// The helper library's numeric toolbox: tolerant comparisons, distances, angles, point rotation, a random
// float in a range and intersection tests. Angles are radians; a positive angle turns (1, 0) toward
// (cos a, -sin a), counter-clockwise on the y-down screen.
#pragma once

#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cmath>
#include <limits>

namespace BorlLib {

constexpr float EPSILON = 0.000001f;

// Truncates toward zero like a cast, but saturates at the int range and gives 0 for NaN, so positions,
// indices and speeds read from files or saved games never truncate into undefined behaviour.
// Inline: the chains call it for every ball on every update.
inline int TruncToInt(double value) {
  // Everything strictly between these truncates into the range; NaN fails both tests.
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int>(value);
  if (std::isnan(value)) return 0;
  return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Pi in single precision, for angles.
constexpr float JL_PI = 3.14159265f;

// Inline: every ball turning on every update asks.
inline bool _eq(float a, float b, float tolerance = EPSILON) { return std::fabs(a - b) <= tolerance; }
inline bool _geq(float a, float b, float tolerance = EPSILON) { return _eq(a, b, tolerance) || a > b; }
inline bool _leq(float a, float b, float tolerance = EPSILON) { return _eq(a, b, tolerance) || a < b; }

// The squared distance, or the distance itself with takeRoot.
float Distance(float x1, float y1, float x2, float y2, bool takeRoot = true);
// True when the centres are closer than range; the squared distance goes to *squaredOut when given.
bool CirclesIntersect(float x1, float y1, float x2, float y2, float range, float* squaredOut = nullptr);
float DegreesToRadians(float degrees);
// Whether a value moving by velocity has reached its target; a velocity of 0 has always arrived on its side.
inline bool DoneMoving(float value, float velocity, float target) {
  return (velocity >= 0 && value >= target) || (velocity <= 0 && value <= target);
}
float Sign(float x);
float AngleBetweenPoints(float x1, float y1, float x2, float y2);

// A random float in [low, high] (the bounds in either order) on a 1e-8 grid; wide spans are drawn by
// scaling the generator's value instead, so the result never leaves the range.
float FloatRange(float low, float high);

Fayn::FaynVector2 RotatePoint(float angle, const Fayn::FaynVector2& p, const Fayn::FaynVector2& center);
void RotatePoint(float angle, float* x, float* y, float centerX, float centerY);

// The two crossing points of two circles (first, then second), or false with the outputs untouched when
// they do not cross or share their centre.
bool CircleCircleIntersection(float x0, float y0, float r0, float x1, float y1, float r1, float* xA,
                              float* yA, float* xB, float* yB);
// Whether two rectangles, each turned by its angle about its centre, overlap.
bool RotatedRectsIntersect(const Fayn::TRect<int>& r1, float angle1, const Fayn::TRect<int>& r2,
                           float angle2);

// The squared distance from p to the segment a-b; *t receives the nearest point's position along it
// (0 at a, 1 at b).
float DistFromPointToLine(const Fayn::TPoint<double>& a, const Fayn::TPoint<double>& b,
                          const Fayn::TPoint<double>& p, float* t);
float DistFromPointToLine(const Fayn::TPoint<int>& a, const Fayn::TPoint<int>& b, const Fayn::TPoint<int>& p,
                          float* t);

}  // namespace BorlLib
