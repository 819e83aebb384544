// The copyable drawing state of a context: where it draws, how positions are moved and clipped, and the
// colour, font and switches of its operations.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"

namespace Fayn {

class Font;
class Image;

class GraphicsState {
 public:
  // Not owned.
  Image* mDestImage;
  float mTranslateX;
  float mTranslateY;
  float mScaleX;
  float mScaleY;
  // Stored in destination coordinates.
  float mScaleOriginX;
  float mScaleOriginY;
  TRect<int> mClipRect;
  Color mColor;
  // Not owned.
  Font* mFont;
  // 0 alpha blending, 1 additive.
  int mDrawMode;
  bool mColorizeImages;
  bool mFastStretch;
  bool mColorEscapes;
  bool mLinearBlend;
  // Read directly by game effects; true on every device.
  bool mIs3D;

  // An empty clip and opaque black; the context fills in the rest.
  GraphicsState();
  GraphicsState(const GraphicsState& theState) = default;
  GraphicsState& operator=(const GraphicsState& theState) = default;

  void CopyStateFrom(const GraphicsState* theState) { *this = *theState; }

  // The image of contexts made without one: 0 by 0, so everything drawn into it is dropped.
  static Image* StaticImage();
};

}  // namespace Fayn
