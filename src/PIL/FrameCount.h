// Frame and update counts added and subtracted without leaving the int range: saved counts and offsets
// may lie anywhere in it, and a count that would wrap stops at its end instead.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace PIL {

inline int32_t ClampFrames(int64_t theValue) {
  return int32_t(std::clamp<int64_t>(theValue, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

inline int32_t AddFrames(int32_t a, int32_t b) { return ClampFrames(int64_t(a) + b); }

inline int32_t SubFrames(int32_t a, int32_t b) { return ClampFrames(int64_t(a) - b); }

}  // namespace PIL
