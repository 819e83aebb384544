// A piecewise cubic Bezier curve through key points reached at ascending key times, with the arc length of
// every segment measured once when it is initialised.
#pragma once

#include <vector>

#include "FaynAppFramework/Foundation/Point.h"

namespace Fayn {

// dx² + dy² of the two points in single precision, or its square root.
float Distance(const TPoint<double>& a, const TPoint<double>& b, bool takeRoot);

class Bezier {
 public:
  void Clean();

  // Both forms refuse an initialised curve, fewer than two points and null arrays. Controls, when given,
  // are 2·(n - 1) points: the one leaving key point i, then the one arriving at key point i + 1.
  bool Init(const TPoint<double>* points, const float* times, int n);
  bool Init(const TPoint<double>* points, const TPoint<double>* controls, const float* times, int n);
  bool IsInitialized() const { return !mPoints.empty(); }

  TPoint<double> Evaluate(float t) const;
  // Derivatives with respect to the segment's local parameter, not divided by its duration.
  TPoint<double> Velocity(float t, bool endPointsOutside) const;
  TPoint<double> Acceleration(float t) const;

  float ArcLength(float t0, float t1) const;
  float SegmentArcLength(int seg, float u0, float u1) const;
  float SubdivideLength(const TPoint<double>& p0, const TPoint<double>& p1, const TPoint<double>& p2,
                        const TPoint<double>& p3) const;

  float GetTotalLength() const { return mTotalLength; }
  int GetNumPoints() const { return static_cast<int>(mPoints.size()); }
  const TPoint<double>& GetControl(int i) const { return mControls[i]; }

 private:
  std::vector<float> mTimes;
  std::vector<float> mSegLengths;
  float mTotalLength = 0;
  std::vector<TPoint<double>> mControls;
  std::vector<TPoint<double>> mPoints;

  bool Allocate(const TPoint<double>* points, const float* times, int n);
  void MeasureSegments();
  int FindSegment(float t) const;
  // The segment holding time t as p0 + k1 u + k2 u^2 + k3 u^3, with u the time's place in the segment.
  struct SegmentCubic {
    TPoint<double> p0, k1, k2, k3;
    double u;
  };
  SegmentCubic CubicAt(float t) const;
  float LocalParam(int seg, float t) const;
  float Subdivide(const TPoint<double>& p0, const TPoint<double>& p1, const TPoint<double>& p2,
                  const TPoint<double>& p3, int depth) const;
};

}  // namespace Fayn
