// The piecewise cubic Bezier curve through key points reached at ascending key times, with the arc length
// of every segment measured once when it is initialised. One body serves every point type: the framework's
// curve in double-precision points and the helper library's path in single-precision vectors.
#pragma once

#include "FaynAppFramework/Foundation/FaynVector.h"
#include "FaynAppFramework/Foundation/Point.h"

#include <vector>

namespace Fayn {

template <typename P>
struct BezierPoint;

template <>
struct BezierPoint<TPoint<double>> {
  static double X(const TPoint<double>& p) { return p.mX; }
  static double Y(const TPoint<double>& p) { return p.mY; }
};

template <>
struct BezierPoint<FaynVector2> {
  static float X(const FaynVector2& p) { return p.x; }
  static float Y(const FaynVector2& p) { return p.y; }
};

// dx² + dy² of the two points in single precision, or its square root.
template <typename P>
float BezierDistance(const P& a, const P& b, bool takeRoot);

template <typename P>
class BezierCurve {
 public:
  void Clean();

  // Both forms refuse an initialised curve, fewer than two points and null arrays. Controls, when given,
  // are 2·(n - 1) points: the one leaving key point i, then the one arriving at key point i + 1.
  bool Init(const P* points, const float* times, int n);
  bool Init(const P* points, const P* controls, const float* times, int n);
  bool IsInitialized() const { return !mPoints.empty(); }

  // A curve of fewer than two points (only a stored one can be) evaluates to the origin.
  P Evaluate(float t) const;
  // Derivatives with respect to the segment's local parameter, not divided by its duration.
  P Velocity(float t, bool endPointsOutside) const;
  P Acceleration(float t) const;

  float ArcLength(float t0, float t1) const;
  float SegmentArcLength(int seg, float u0, float u1) const;
  float SubdivideLength(const P& p0, const P& p1, const P& p2, const P& p3) const;

  float GetTotalLength() const { return mTotalLength; }
  int GetNumPoints() const { return static_cast<int>(mPoints.size()); }
  const P& GetControl(int i) const { return mControls[i]; }

 protected:
  std::vector<float> mTimes;
  std::vector<float> mSegLengths;
  float mTotalLength = 0;
  std::vector<P> mControls;
  std::vector<P> mPoints;

 private:
  bool Usable() const { return mPoints.size() >= 2; }
  bool Allocate(const P* points, const float* times, int n);
  void MeasureSegments();
  int FindSegment(float t) const;
  // The segment holding time t as p0 + k1 u + k2 u^2 + k3 u^3, with u the time's place in the segment.
  struct SegmentCubic {
    P p0, k1, k2, k3;
    double u;
  };
  SegmentCubic CubicAt(float t) const;
  float LocalParam(int seg, float t) const;
  float Subdivide(const P& p0, const P& p1, const P& p2, const P& p3, int depth) const;
};

extern template class BezierCurve<TPoint<double>>;
extern template class BezierCurve<FaynVector2>;

}  // namespace Fayn
