// A parametric interpolating spline: x and y are each piecewise cubic in t, and the curve passes through
// point i at t = i. Linear and rounded-corner forms are available besides the cubic one.
#pragma once

#include <vector>

namespace Fayn {

class BSpline {
 public:
  std::vector<float> mXPoints;
  std::vector<float> mYPoints;
  // Chord length of each segment.
  std::vector<float> mArcLengths;
  // Four coefficients per segment, k3, k2, k1, k0 of k3·u³ + k2·u² + k1·u + k0.
  std::vector<float> mXCoef;
  std::vector<float> mYCoef;

  BSpline();

  void Reset();
  void AddPoint(float x, float y);
  void CalculateSpline(bool linear);
  void CalcArcLengths();

  // Outside [0, N - 1] the curve holds its first or last point.
  float GetXPoint(float t) const;
  float GetYPoint(float t) const;
  float GetPoint(float t, const std::vector<float>& coefficients) const;

  // Walks t forward until the curve has moved at least one unit; false (t unchanged) when t is outside
  // the curve.
  bool GetNextPoint(float& x, float& y, float& t) const;

  void CalculateSplinePrvLinear(const std::vector<float>& values, std::vector<float>& coefficients) const;
  void CalculateSplinePrv(const std::vector<float>& values, std::vector<float>& coefficients) const;
  // Replaces the values with the corner-cut list it interpolates.
  void CalculateSplinePrvSemiLinear(std::vector<float>& values, std::vector<float>& coefficients) const;

 private:
  int NumPoints() const { return static_cast<int>(mXPoints.size()); }
};

}  // namespace Fayn
