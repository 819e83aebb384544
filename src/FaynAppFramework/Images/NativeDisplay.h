// The display's pixel format, for which the native pixel caches of memory images are built. The display
// interface derives from it and fills it.
#pragma once

#include <cstdint>

namespace Fayn {

class NativeDisplay {
 public:
  int32_t mBitCount = 0;
  int32_t mRedMask = 0;
  int32_t mGreenMask = 0;
  int32_t mBlueMask = 0;
  int32_t mRedBits = 0;
  int32_t mGreenBits = 0;
  int32_t mBlueBits = 0;
  int32_t mRedShift = 0;
  int32_t mGreenShift = 0;
  int32_t mBlueShift = 0;

  NativeDisplay() = default;
  virtual ~NativeDisplay() = default;
};

}  // namespace Fayn
