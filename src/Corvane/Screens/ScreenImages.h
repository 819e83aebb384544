// Small helpers for screens that draw resource images which may be missing: a missing image draws
// nothing and measures 0.
#pragma once

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

inline int ImageWidth(const Image* theImage) { return theImage != nullptr ? theImage->mWidth : 0; }
inline int ImageHeight(const Image* theImage) { return theImage != nullptr ? theImage->mHeight : 0; }

inline void DrawImageIfAny(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}

}  // namespace Fayn
