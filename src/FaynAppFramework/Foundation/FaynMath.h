// Small numeric helpers shared by the geometry and curve code.
#pragma once

#include <cmath>

namespace Fayn {
namespace FaynMath {

inline float Fabs(float f) { return std::fabs(f); }

// t is not clamped: values outside 0..1 extrapolate.
template <typename T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

inline float DegToRad(float degrees) { return degrees * 3.1415927f / 180.0f; }

}  // namespace FaynMath
}  // namespace Fayn
