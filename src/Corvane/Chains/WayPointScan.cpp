#include "Corvane/Chains/WayPointScan.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Fayn {

namespace {

bool IsWithin(const WayPoint& thePoint, float x, float y, float theMaxDistSq) {
  const float aDX = thePoint.mX - x;
  const float aDY = thePoint.mY - y;
  return aDX * aDX + aDY * aDY < theMaxDistSq;
}

#if defined(__SSE2__)
// The vector walk reads a point's x and y as one 8-byte pair.
static_assert(offsetof(WayPoint, mY) == offsetof(WayPoint, mX) + sizeof(float));

// Lanes set for the four points from p on that are within the distance. Each lane does the scalar
// test's float operations in its order, so the answers are the same bit for bit.
__m128 WithinMask4(const WayPoint* p, __m128 x, __m128 y, __m128 theMaxDistSq) {
  const __m128 aZero = _mm_setzero_ps();
  const __m128 a = _mm_loadl_pi(aZero, reinterpret_cast<const __m64*>(&p[0].mX));
  const __m128 b = _mm_loadl_pi(aZero, reinterpret_cast<const __m64*>(&p[1].mX));
  const __m128 c = _mm_loadl_pi(aZero, reinterpret_cast<const __m64*>(&p[2].mX));
  const __m128 d = _mm_loadl_pi(aZero, reinterpret_cast<const __m64*>(&p[3].mX));
  const __m128 ab = _mm_unpacklo_ps(a, b);  // x0 x1 y0 y1
  const __m128 cd = _mm_unpacklo_ps(c, d);  // x2 x3 y2 y3
  const __m128 aDX = _mm_sub_ps(_mm_movelh_ps(ab, cd), x);
  const __m128 aDY = _mm_sub_ps(_mm_movehl_ps(cd, ab), y);
  return _mm_cmplt_ps(_mm_add_ps(_mm_mul_ps(aDX, aDX), _mm_mul_ps(aDY, aDY)), theMaxDistSq);
}
#endif

}  // namespace

int FirstWayPointWithin(const std::vector<WayPoint>& thePoints, int theFirst, float x, float y,
                        float theMaxDistSq) {
  const int aNumPoints = static_cast<int>(thePoints.size());
  const WayPoint* aPoints = thePoints.data();
  int i = theFirst < 0 ? 0 : theFirst;
#if defined(__SSE2__)
  // Eight points a round with one branch: the walk then runs at the speed the points are read.
  const __m128 aX = _mm_set1_ps(x);
  const __m128 aY = _mm_set1_ps(y);
  const __m128 aMax = _mm_set1_ps(theMaxDistSq);
  for (; aNumPoints - i >= 8; i += 8) {
    const __m128 aLow = WithinMask4(aPoints + i, aX, aY, aMax);
    const __m128 aHigh = WithinMask4(aPoints + i + 4, aX, aY, aMax);
    if (_mm_movemask_ps(_mm_or_ps(aLow, aHigh)) == 0) continue;
    const int aMask = _mm_movemask_ps(aLow) | (_mm_movemask_ps(aHigh) << 4);
    return i + __builtin_ctz(static_cast<unsigned>(aMask));
  }
#endif
  for (; i < aNumPoints; ++i) {
    if (IsWithin(aPoints[i], x, y, theMaxDistSq)) return i;
  }
  return -1;
}

}  // namespace Fayn
