#include "FaynAppFramework/Foundation/BezierCurve.h"

#include <cmath>

namespace Fayn {

namespace {

// Deep enough for any real curve; a degenerate segment stops here instead of recursing on.
const int kMaxSubdivideDepth = 20;
// Past this part of the polygon's length the chord's difference is float rounding, not curvature: a long
// curve stops at it instead of halving to the depth limit (a million pieces a segment). Curves shorter
// than 0.0316 / kRelativeFlatness are measured as before, by the absolute test.
const float kRelativeFlatness = 1e-6f;

template <typename P>
P Mid(const P& a, const P& b) {
  return (a + b) * 0.5;
}

template <typename P>
P Blend(const P& a, const P& b, float u) {
  float w = 1 - u;
  return a * w + b * u;
}

}  // namespace

template <typename P>
float BezierDistance(const P& a, const P& b, bool takeRoot) {
  float dx = static_cast<float>(BezierPoint<P>::X(b) - BezierPoint<P>::X(a));
  float dy = static_cast<float>(BezierPoint<P>::Y(b) - BezierPoint<P>::Y(a));
  float d = dx * dx + dy * dy;
  return takeRoot ? std::sqrt(d) : d;
}

template <typename P>
void BezierCurve<P>::Clean() {
  mTimes.clear();
  mSegLengths.clear();
  mControls.clear();
  mPoints.clear();
  mTotalLength = 0;
}

template <typename P>
bool BezierCurve<P>::Allocate(const P* points, const float* times, int n) {
  if (IsInitialized() || n < 2 || points == nullptr || times == nullptr) return false;
  mPoints.assign(points, points + n);
  mTimes.assign(times, times + n);
  mControls.assign(2 * (n - 1), P());
  mSegLengths.assign(n - 1, 0.0f);
  return true;
}

template <typename P>
void BezierCurve<P>::MeasureSegments() {
  mTotalLength = 0;
  for (int i = 0; i < GetNumPoints() - 1; i++) {
    mSegLengths[i] = SegmentArcLength(i, 0, 1);
    mTotalLength += mSegLengths[i];
  }
}

template <typename P>
bool BezierCurve<P>::Init(const P* points, const float* times, int n) {
  if (!Allocate(points, times, n)) return false;

  // Interior tangents follow the chord of the two neighbours; the end controls mirror their neighbours.
  // With only two key points neither rule sets a control, so the end rules start from the origin; stored
  // curves were made this way and are kept.
  const std::vector<P>& p = mPoints;
  for (int i = 0; i <= n - 2; i++) {
    if (i > 0) mControls[2 * i] = p[i] + (p[i + 1] - p[i - 1]) / 3.0;
    if (i < n - 2) mControls[2 * i + 1] = p[i + 1] - (p[i + 2] - p[i]) / 3.0;
  }
  mControls[0] = mControls[1] - (p[1] - p[0]) / 3.0;
  mControls[2 * n - 3] = mControls[2 * n - 4] + (p[n - 1] - p[n - 2]) / 3.0;

  MeasureSegments();
  return true;
}

template <typename P>
bool BezierCurve<P>::Init(const P* points, const P* controls, const float* times, int n) {
  if (controls == nullptr || !Allocate(points, times, n)) return false;
  mControls.assign(controls, controls + 2 * (n - 1));
  MeasureSegments();
  return true;
}

template <typename P>
int BezierCurve<P>::FindSegment(float t) const {
  int i = 0;
  while (i < GetNumPoints() - 2 && !(t < mTimes[i + 1])) i++;
  return i;
}

template <typename P>
float BezierCurve<P>::LocalParam(int seg, float t) const {
  return (t - mTimes[seg]) / (mTimes[seg + 1] - mTimes[seg]);
}

template <typename P>
typename BezierCurve<P>::SegmentCubic BezierCurve<P>::CubicAt(float t) const {
  const int seg = FindSegment(t);
  const P& p0 = mPoints[seg];
  const P& p1 = mPoints[seg + 1];
  const P& c0 = mControls[2 * seg];
  const P& c1 = mControls[2 * seg + 1];
  return {p0, c0 * 3.0 - p0 * 3.0, c1 * 3.0 - c0 * 6.0 + p0 * 3.0, p1 - c1 * 3.0 + c0 * 3.0 - p0,
          LocalParam(seg, t)};
}

template <typename P>
P BezierCurve<P>::Evaluate(float t) const {
  if (!Usable()) return P();
  if (t <= mTimes[0]) return mPoints[0];
  if (t >= mTimes.back()) return mPoints.back();
  const SegmentCubic c = CubicAt(t);
  return c.p0 + (c.k1 + (c.k2 + c.k3 * c.u) * c.u) * c.u;
}

template <typename P>
P BezierCurve<P>::Velocity(float t, bool endPointsOutside) const {
  if (!Usable()) return P();
  if (t <= mTimes[0]) return endPointsOutside ? mPoints[0] : P();
  if (t >= mTimes.back()) return endPointsOutside ? mPoints.back() : P();
  const SegmentCubic c = CubicAt(t);
  return c.k1 + (c.k2 * 2.0 + c.k3 * 3.0 * c.u) * c.u;
}

template <typename P>
P BezierCurve<P>::Acceleration(float t) const {
  if (!Usable()) return P();
  if (t <= mTimes[0]) return mPoints[0];
  if (t >= mTimes.back()) return mPoints.back();
  const SegmentCubic c = CubicAt(t);
  return c.k2 * 2.0 + c.k3 * 6.0 * c.u;
}

template <typename P>
float BezierCurve<P>::SubdivideLength(const P& p0, const P& p1, const P& p2, const P& p3) const {
  return Subdivide(p0, p1, p2, p3, 0);
}

template <typename P>
float BezierCurve<P>::Subdivide(const P& p0, const P& p1, const P& p2, const P& p3, int depth) const {
  float chord = BezierDistance(p0, p3, true);
  float poly = BezierDistance(p0, p1, true) + BezierDistance(p1, p2, true) + BezierDistance(p2, p3, true);
  float diff = chord - poly;
  // Non-finite coordinates (or squares past the float range) stay non-finite however far they are cut.
  if (!std::isfinite(diff) || diff * diff < 0.001f || std::fabs(diff) <= poly * kRelativeFlatness ||
      depth >= kMaxSubdivideDepth)
    return static_cast<float>((chord + poly) * 0.5);

  P l1 = Mid(p0, p1);
  P h = Mid(p1, p2);
  P r2 = Mid(p2, p3);
  P l2 = Mid(l1, h);
  P r1 = Mid(h, r2);
  P m = Mid(l2, r1);
  return Subdivide(p0, l1, l2, m, depth + 1) + Subdivide(m, r1, r2, p3, depth + 1);
}

template <typename P>
float BezierCurve<P>::SegmentArcLength(int seg, float u0, float u1) const {
  if (seg < 0 || seg >= GetNumPoints() - 1) return 0;
  if (!(u0 < u1)) return 0;
  if (u0 < 0) u0 = 0;
  if (u1 > 1) u1 = 1;
  // Clamping can empty the range (both ends below 0); u1 must stay a usable divisor.
  if (!(u0 < u1)) return 0;

  // Keep [0, u1] of the segment by de Casteljau's construction.
  const P& p0 = mPoints[seg];
  const P& c0 = mControls[2 * seg];
  const P& c1 = mControls[2 * seg + 1];
  const P& p1 = mPoints[seg + 1];
  P q01 = Blend(p0, c0, u1);
  P q12 = Blend(c0, c1, u1);
  P q23 = Blend(c1, p1, u1);
  P r0 = Blend(q01, q12, u1);
  P r1 = Blend(q12, q23, u1);
  P s = Blend(r0, r1, u1);

  // Then keep [u0 / u1, 1] of that part, which is [u0, u1] of the segment.
  float v = u0 / u1;
  P a01 = Blend(p0, q01, v);
  P a12 = Blend(q01, r0, v);
  P a23 = Blend(r0, s, v);
  P b0 = Blend(a01, a12, v);
  P b1 = Blend(a12, a23, v);
  P split = Blend(b0, b1, v);
  return SubdivideLength(split, b1, a23, s);
}

template <typename P>
float BezierCurve<P>::ArcLength(float t0, float t1) const {
  if (!Usable()) return 0;
  if (!(t0 < t1)) return 0;
  if (t0 < mTimes[0]) t0 = mTimes[0];
  if (t1 > mTimes.back()) t1 = mTimes.back();
  if (!(t0 < t1)) return 0;

  int last = GetNumPoints() - 2;
  int j = FindSegment(t0);
  // Unlike FindSegment, a time on a key point ends the segment before it.
  int k = 0;
  while (k < last && !(t1 <= mTimes[k + 1])) k++;
  float u0 = LocalParam(j, t0);
  float u1 = LocalParam(k, t1);
  if (j == k) return SegmentArcLength(j, u0, u1);
  float len = SegmentArcLength(j, u0, 1);
  for (int i = j + 1; i < k; i++) len += mSegLengths[i];
  return len + SegmentArcLength(k, 0, u1);
}

template float BezierDistance(const TPoint<double>&, const TPoint<double>&, bool);
template float BezierDistance(const FaynVector2&, const FaynVector2&, bool);
template class BezierCurve<TPoint<double>>;
template class BezierCurve<FaynVector2>;

float Distance(const TPoint<double>& a, const TPoint<double>& b, bool takeRoot) {
  return BezierDistance(a, b, takeRoot);
}

}  // namespace Fayn
