/*
 * Interpolates key points with one cubic Bezier piece per pair of neighbours and measures length
 * along the path. Both Init forms copy their input through Allocate, settle two controls per
 * segment and then measure every segment, so they must run before any query. Evaluate, Velocity
 * and Acceleration turn a time into a segment and a local parameter through CubicAt. ArcLength
 * measures only the partly covered segments and takes the stored lengths of those between.
 */
#include "FaynAppFramework/Foundation/Bezier.h"

#include <cmath>

namespace Fayn {

namespace {

// Deep enough for any real curve; a degenerate or non-finite segment stops here instead of recursing on.
const int kMaxSubdivideDepth = 20;

TPoint<double> Mid(const TPoint<double>& a, const TPoint<double>& b) { return (a + b) * 0.5; }

TPoint<double> Blend(const TPoint<double>& a, const TPoint<double>& b, float u) {
  float w = 1 - u;
  return a * w + b * u;
}

}  // namespace

// The subtraction is done in double before narrowing, so nearby points far from the origin keep
// their difference.
float Distance(const TPoint<double>& a, const TPoint<double>& b, bool takeRoot) {
  float dx = static_cast<float>(b.mX - a.mX);
  float dy = static_cast<float>(b.mY - a.mY);
  float d = dx * dx + dy * dy;
  return takeRoot ? std::sqrt(d) : d;
}

// Emptying mPoints is what makes IsInitialized false again, so an initialised curve needs this
// call before Init will accept new points.
void Bezier::Clean() {
  mTimes.clear();
  mSegLengths.clear();
  mControls.clear();
  mPoints.clear();
  mTotalLength = 0;
}

// On refusal nothing is written, so an existing curve survives a rejected Init. On success n
// points get 2(n - 1) controls and n - 1 lengths, the sizes the index arithmetic elsewhere relies
// on.
bool Bezier::Allocate(const TPoint<double>* points, const float* times, int n) {
  if (IsInitialized() || n < 2 || points == nullptr || times == nullptr) return false;
  mPoints.assign(points, points + n);
  mTimes.assign(times, times + n);
  mControls.assign(2 * (n - 1), TPoint<double>());
  mSegLengths.assign(n - 1, 0.0f);
  return true;
}

void Bezier::MeasureSegments() {
  mTotalLength = 0;
  for (int i = 0; i < GetNumPoints() - 1; i++) {
    mSegLengths[i] = SegmentArcLength(i, 0, 1);
    mTotalLength += mSegLengths[i];
  }
}

bool Bezier::Init(const TPoint<double>* points, const float* times, int n) {
  if (!Allocate(points, times, n)) return false;

  // Interior tangents follow the chord of the two neighbours; the end controls mirror their neighbours.
  // With only two key points neither rule sets a control, so the end rules start from the origin; stored
  // curves were made this way and are kept.
  const std::vector<TPoint<double>>& p = mPoints;
  for (int i = 0; i <= n - 2; i++) {
    if (i > 0) mControls[2 * i] = p[i] + (p[i + 1] - p[i - 1]) / 3.0;
    if (i < n - 2) mControls[2 * i + 1] = p[i + 1] - (p[i + 2] - p[i]) / 3.0;
  }
  // The end rules read controls the loop has just set, so they must follow it. Key points at x =
  // 0, 3, 9 get 0 and 6 around the middle point from the loop, then -1 and 8 at the ends.
  mControls[0] = mControls[1] - (p[1] - p[0]) / 3.0;
  mControls[2 * n - 3] = mControls[2 * n - 4] + (p[n - 1] - p[n - 2]) / 3.0;

  MeasureSegments();
  return true;
}

bool Bezier::Init(const TPoint<double>* points, const TPoint<double>* controls, const float* times, int n) {
  // Controls are tested before Allocate runs; the other order would leave a curve that counts as
  // initialised but has no real controls.
  if (controls == nullptr || !Allocate(points, times, n)) return false;
  mControls.assign(controls, controls + 2 * (n - 1));
  MeasureSegments();
  return true;
}

// A time on an interior key point belongs to the segment that starts there, and the last segment
// takes everything later: with times 0, 1, 2, both t = 1 and t = 2 give segment 1.
int Bezier::FindSegment(float t) const {
  int i = 0;
  while (i < GetNumPoints() - 2 && !(t < mTimes[i + 1])) i++;
  return i;
}

float Bezier::LocalParam(int seg, float t) const {
  return (t - mTimes[seg]) / (mTimes[seg + 1] - mTimes[seg]);
}

Bezier::SegmentCubic Bezier::CubicAt(float t) const {
  const int seg = FindSegment(t);
  const TPoint<double>& p0 = mPoints[seg];
  const TPoint<double>& p1 = mPoints[seg + 1];
  const TPoint<double>& c0 = mControls[2 * seg];
  const TPoint<double>& c1 = mControls[2 * seg + 1];
  // The Bernstein form is expanded into powers of u, so position and both derivatives can share
  // the same coefficients.
  return {p0, c0 * 3.0 - p0 * 3.0, c1 * 3.0 - c0 * 6.0 + p0 * 3.0, p1 - c1 * 3.0 + c0 * 3.0 - p0,
          LocalParam(seg, t)};
}

TPoint<double> Bezier::Evaluate(float t) const {
  if (!IsInitialized()) return TPoint<double>();
  if (t <= mTimes[0]) return mPoints[0];
  if (t >= mTimes.back()) return mPoints.back();
  const SegmentCubic c = CubicAt(t);
  return c.p0 + (c.k1 + (c.k2 + c.k3 * c.u) * c.u) * c.u;
}

TPoint<double> Bezier::Velocity(float t, bool endPointsOutside) const {
  if (!IsInitialized()) return TPoint<double>();
  // At or beyond either end time no derivative is computed; the flag chooses between the end key
  // point and zero.
  if (t <= mTimes[0]) return endPointsOutside ? mPoints[0] : TPoint<double>();
  if (t >= mTimes.back()) return endPointsOutside ? mPoints.back() : TPoint<double>();
  const SegmentCubic c = CubicAt(t);
  return c.k1 + (c.k2 * 2.0 + c.k3 * 3.0 * c.u) * c.u;
}

TPoint<double> Bezier::Acceleration(float t) const {
  if (!IsInitialized()) return TPoint<double>();
  if (t <= mTimes[0]) return mPoints[0];
  if (t >= mTimes.back()) return mPoints.back();
  const SegmentCubic c = CubicAt(t);
  return c.k2 * 2.0 + c.k3 * 6.0 * c.u;
}

float Bezier::SubdivideLength(const TPoint<double>& p0, const TPoint<double>& p1, const TPoint<double>& p2,
                              const TPoint<double>& p3) const {
  return Subdivide(p0, p1, p2, p3, 0);
}

// The curve is no shorter than its chord and no longer than its control polygon, so their mean is
// returned once the gap is below about 0.032. Controls (0,0), (0,1), (1,1), (1,0) give chord 1 and
// polygon 3, so that piece is split at (0.5, 0.75).
float Bezier::Subdivide(const TPoint<double>& p0, const TPoint<double>& p1, const TPoint<double>& p2,
                        const TPoint<double>& p3, int depth) const {
  float chord = Distance(p0, p3, true);
  float poly = Distance(p0, p1, true) + Distance(p1, p2, true) + Distance(p2, p3, true);
  float diff = chord - poly;
  if (diff * diff < 0.001f || depth >= kMaxSubdivideDepth) return static_cast<float>((chord + poly) * 0.5);

  TPoint<double> l1 = Mid(p0, p1);
  TPoint<double> h = Mid(p1, p2);
  TPoint<double> r2 = Mid(p2, p3);
  TPoint<double> l2 = Mid(l1, h);
  TPoint<double> r1 = Mid(h, r2);
  TPoint<double> m = Mid(l2, r1);
  return Subdivide(p0, l1, l2, m, depth + 1) + Subdivide(m, r1, r2, p3, depth + 1);
}

float Bezier::SegmentArcLength(int seg, float u0, float u1) const {
  if (seg < 0 || seg >= GetNumPoints() - 1) return 0;
  // The negated comparison also turns away NaN.
  if (!(u0 < u1)) return 0;
  if (u0 < 0) u0 = 0;
  if (u1 > 1) u1 = 1;
  // Clamping can empty the range (both ends below 0); u1 must stay a usable divisor.
  if (!(u0 < u1)) return 0;

  // Keep [0, u1] of the segment by de Casteljau's construction.
  const TPoint<double>& p0 = mPoints[seg];
  const TPoint<double>& c0 = mControls[2 * seg];
  const TPoint<double>& c1 = mControls[2 * seg + 1];
  const TPoint<double>& p1 = mPoints[seg + 1];
  TPoint<double> q01 = Blend(p0, c0, u1);
  TPoint<double> q12 = Blend(c0, c1, u1);
  TPoint<double> q23 = Blend(c1, p1, u1);
  TPoint<double> r0 = Blend(q01, q12, u1);
  TPoint<double> r1 = Blend(q12, q23, u1);
  TPoint<double> s = Blend(r0, r1, u1);

  // Then keep [u0 / u1, 1] of that part, which is [u0, u1] of the segment.
  float v = u0 / u1;
  // Dividing by u1 rescales the start to the shortened piece: for [0.25, 0.5], v is 0.5.
  TPoint<double> a01 = Blend(p0, q01, v);
  TPoint<double> a12 = Blend(q01, r0, v);
  TPoint<double> a23 = Blend(r0, s, v);
  TPoint<double> b0 = Blend(a01, a12, v);
  TPoint<double> b1 = Blend(a12, a23, v);
  TPoint<double> split = Blend(b0, b1, v);
  return SubdivideLength(split, b1, a23, s);
}

float Bezier::ArcLength(float t0, float t1) const {
  if (!IsInitialized()) return 0;
  if (!(t0 < t1)) return 0;
  if (t0 < mTimes[0]) t0 = mTimes[0];
  if (t1 > mTimes.back()) t1 = mTimes.back();
  if (!(t0 < t1)) return 0;

  int last = GetNumPoints() - 2;
  int j = FindSegment(t0);
  // Unlike FindSegment, a time on a key point ends the segment before it.
  int k = 0;
  while (k < last && !(t1 <= mTimes[k + 1])) k++;
  // For times 0, 1, 2, 3 and the range 0.5 to 2.5, j is 0 and k is 2: half of segment 0, the
  // stored length of segment 1 and half of segment 2 are added.
  float u0 = LocalParam(j, t0);
  float u1 = LocalParam(k, t1);
  if (j == k) return SegmentArcLength(j, u0, u1);
  float len = SegmentArcLength(j, u0, 1);
  for (int i = j + 1; i < k; i++) len += mSegLengths[i];
  return len + SegmentArcLength(k, 0, u1);
}

}  // namespace Fayn
