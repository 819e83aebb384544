#pragma once
// Small helpers the Direct3D files share.

#include "FaynAppFramework/Foundation/Color.h"

#include <cstdint>

namespace Fayn {

class DDInterface;

// The application's display, or null before it has one.
DDInterface* D3DDisplay();

// The device's primitive types.
enum : int { kLineStrip = 3, kTriangleList = 4, kTriangleStrip = 5, kTriangleFan = 6 };

// Releases a device object and forgets it; nothing happens to an empty pointer.
template <class T>
void ReleaseAndNull(T*& theObject) {
  if (theObject != nullptr) theObject->Release();
  theObject = nullptr;
}

// A colour as a vertex's packed ARGB word.
inline uint32_t PackColor(const Color& theColor) {
  return (uint32_t(theColor.mAlpha & 0xFF) << 24) | (uint32_t(theColor.mRed & 0xFF) << 16) |
         (uint32_t(theColor.mGreen & 0xFF) << 8) | uint32_t(theColor.mBlue & 0xFF);
}

}  // namespace Fayn
