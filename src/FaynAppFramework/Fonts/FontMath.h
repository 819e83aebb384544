// Integer results of font arithmetic. Descriptor values may be anything a 32-bit integer holds, so sums and
// scaled values are worked out wide and brought back into range instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>

namespace Fayn {

inline int ClampToInt(int64_t theValue) {
  if (theValue > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (theValue < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(theValue);
}

// Truncated toward zero.
inline int ClampToInt(double theValue) {
  if (!(theValue == theValue)) return 0;
  if (theValue >= 2147483647.0) return std::numeric_limits<int>::max();
  if (theValue <= -2147483648.0) return std::numeric_limits<int>::min();
  return int(theValue);
}

// Rounded half away from zero, with the 0.501 the metrics use.
inline int Round501(double theValue) {
  return ClampToInt(theValue >= 0 ? theValue + 0.501 : theValue - 0.501);
}

}  // namespace Fayn
