#include "FaynAppFramework/Foundation/BSpline.h"

#include <cmath>

#include "FaynAppFramework/Foundation/EquationSystem.h"

namespace Fayn {

BSpline::BSpline() {}

void BSpline::Reset() {
  mXPoints.clear();
  mYPoints.clear();
  mArcLengths.clear();
  mXCoef.clear();
  mYCoef.clear();
}

void BSpline::AddPoint(float x, float y) {
  mXPoints.push_back(x);
  mYPoints.push_back(y);
}

void BSpline::CalculateSpline(bool linear) {
  CalcArcLengths();
  if (linear) {
    CalculateSplinePrvLinear(mXPoints, mXCoef);
    CalculateSplinePrvLinear(mYPoints, mYCoef);
  } else {
    CalculateSplinePrv(mXPoints, mXCoef);
    CalculateSplinePrv(mYPoints, mYCoef);
  }
  CalcArcLengths();
}

void BSpline::CalcArcLengths() {
  mArcLengths.clear();
  for (int i = 0; i + 1 < NumPoints(); i++) {
    float dx = mXPoints[i + 1] - mXPoints[i];
    float dy = mYPoints[i + 1] - mYPoints[i];
    mArcLengths.push_back(std::sqrt(dy * dy + dx * dx));
  }
}

float BSpline::GetXPoint(float t) const {
  if (NumPoints() == 1) return mXPoints[0];
  return GetPoint(t, mXCoef);
}

float BSpline::GetYPoint(float t) const {
  if (NumPoints() == 1) return mYPoints[0];
  return GetPoint(t, mYCoef);
}

float BSpline::GetPoint(float t, const std::vector<float>& coefficients) const {
  const int n = NumPoints();
  if (n < 2) return 0;
  int s;
  // Written so that NaN and infinities land on an end instead of reaching the integer conversion.
  if (!(t >= 0)) {
    s = 0;
    t = 0;
  } else if (t >= static_cast<float>(n - 1)) {
    s = n - 2;
    t = static_cast<float>(n - 1);
  } else
    s = static_cast<int>(std::floor(t));
  // Before CalculateSpline there are no coefficients to evaluate.
  if (coefficients.size() < static_cast<size_t>(4 * (s + 1))) return 0;
  float u = t - static_cast<float>(s);
  const float* k = &coefficients[4 * s];
  return k[0] * u * u * u + k[1] * u * u + k[2] * u + k[3];
}

bool BSpline::GetNextPoint(float& x, float& y, float& t) const {
  const int n = NumPoints();
  const float last = static_cast<float>(n - 1);
  if (n < 2 || !(t >= 0) || !(t < last) || static_cast<size_t>(n - 1) > mArcLengths.size()) {
    x = GetXPoint(t);
    y = GetYPoint(t);
    return false;
  }
  int s = static_cast<int>(std::floor(t));
  float step = 1.0f / (mArcLengths[s] * 100.0f);
  // A zero chord (two equal points) gives no step size of its own; walk it as if it were one unit long.
  if (!(step > 0) || std::isinf(step)) step = 0.01f;
  float x0 = GetXPoint(t);
  float y0 = GetYPoint(t);
  float tt = t;
  float x1, y1;
  do {
    float next = tt + step;
    // The step can vanish against a large t; always move on.
    tt = next > tt ? next : std::nextafter(tt, last + 1.0f);
    x1 = GetXPoint(tt);
    y1 = GetYPoint(tt);
  } while ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) < 1 && !(tt > last));
  x = x1;
  y = y1;
  t = tt;
  return true;
}

void BSpline::CalculateSplinePrvLinear(const std::vector<float>& values,
                                       std::vector<float>& coefficients) const {
  const int n = static_cast<int>(values.size());
  if (n < 2) return;
  coefficients.assign(4 * (n - 1), 0.0f);
  for (int i = 0; i < n - 1; i++) {
    coefficients[4 * i + 2] = values[i + 1] - values[i];
    coefficients[4 * i + 3] = values[i];
  }
}

void BSpline::CalculateSplinePrv(const std::vector<float>& values, std::vector<float>& coefficients) const {
  const int n = static_cast<int>(values.size());
  if (n < 2) return;
  const int segs = n - 1;
  const int vars = 4 * segs;
  EquationSystem eq(vars);

  // The curve leaves the first point with zero slope.
  eq.SetCoefficient(2, 1);
  eq.SetConstantTerm(0);
  eq.NextEquation();

  for (int i = 0; i < segs; i++) {
    const int b = 4 * i;
    eq.SetCoefficient(b + 3, 1);
    eq.SetConstantTerm(values[i]);
    eq.NextEquation();

    eq.SetCoefficient(b + 0, 1);
    eq.SetCoefficient(b + 1, 1);
    eq.SetCoefficient(b + 2, 1);
    eq.SetConstantTerm(values[i + 1] - values[i]);
    eq.NextEquation();

    // Equal slopes at the joint; the last segment arrives with zero slope.
    eq.SetCoefficient(b + 0, 3);
    eq.SetCoefficient(b + 1, 2);
    eq.SetCoefficient(b + 2, 1);
    if (i < segs - 1) eq.SetCoefficient(b + 6, -1);
    eq.SetConstantTerm(0);
    eq.NextEquation();

    // Equal second derivatives at the joint.
    if (i < segs - 1) {
      eq.SetCoefficient(b + 0, 6);
      eq.SetCoefficient(b + 1, 2);
      eq.SetCoefficient(b + 5, -2);
      eq.SetConstantTerm(0);
      eq.NextEquation();
    }
  }

  eq.Solve();
  coefficients = eq.mSolution;
}

void BSpline::CalculateSplinePrvSemiLinear(std::vector<float>& values,
                                           std::vector<float>& coefficients) const {
  const int n = static_cast<int>(values.size());
  if (n < 2) return;
  const float f = 0.3f;
  std::vector<float> q;
  q.reserve(2 * (n - 1));
  for (int i = 0; i < n - 1; i++) {
    float a = values[i];
    float b = values[i + 1];
    q.push_back(i == 0 ? a : a * (1 - f) + b * f);
    q.push_back(i == n - 2 ? b : b * (1 - f) + a * f);
  }
  values = q;

  const int m = static_cast<int>(q.size());
  coefficients.assign(4 * (m - 1), 0.0f);
  for (int i = 0; i < m - 1; i++) {
    float* k = &coefficients[4 * i];
    if (i % 2 == 1 && i < m - 2) {
      // The corner: leave with the slope of the segment before, arrive with the slope of the one after.
      k[3] = q[i];
      k[2] = q[i] - q[i - 1];
      k[0] = q[i + 2] - 3 * q[i + 1] + 3 * q[i] - q[i - 1];
      k[1] = q[i + 1] - k[0] - 2 * q[i] + q[i - 1];
    } else {
      k[0] = 0;
      k[1] = 0;
      k[2] = q[i + 1] - q[i];
      k[3] = q[i];
    }
  }
}

}  // namespace Fayn
