// Small helpers for screens that draw resource images which may be missing: a missing image draws
// nothing and measures 0. Also the drawing context's modes and a clamped black.
#pragma once

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

// The drawing context's modes.
constexpr int kDrawNormal = 0;
constexpr int kDrawAdditive = 1;

// Black and white with the alpha kept within 0-255.
inline Color Black(int theAlpha) { return Color(0, 0, 0, std::clamp(theAlpha, 0, 255)); }
inline Color White(int theAlpha) { return Color(255, 255, 255, std::clamp(theAlpha, 0, 255)); }

inline int ImageWidth(const Image* theImage) { return theImage != nullptr ? theImage->mWidth : 0; }
inline int ImageHeight(const Image* theImage) { return theImage != nullptr ? theImage->mHeight : 0; }

inline void DrawImageIfAny(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}

}  // namespace Fayn
