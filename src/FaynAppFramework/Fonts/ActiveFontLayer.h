// A font layer as one image font draws it at its current size: the drawing image (the layer's own, or a
// scaled copy) with each glyph's rectangle in it, and the alpha-corrected copies made on demand for
// white glyph images.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/SharedImage.h"

#include <map>

namespace Fayn {

class FontLayer;

class ActiveFontLayer {
 public:
  static constexpr int kDrawImage = 7;

  FontLayer* mBaseLayer = nullptr;
  // 0 to 6: alpha-corrected copies per luminance level of the text colour; 7: the drawing image.
  SharedImageRef mImages[8];
  bool mUseAlphaCorrection = false;
  std::map<wchar_t, TRect<int>> mGlyphRects;

  ActiveFontLayer() = default;
  // Shared images are shared; an unshared image is not carried over.
  ActiveFontLayer(const ActiveFontLayer& theLayer);
  ActiveFontLayer& operator=(const ActiveFontLayer& theLayer);
  virtual ~ActiveFontLayer();

  // Rebuilds entry theLevel (0 to 6) from the drawing image with that level's palette.
  SharedImageRef GenerateAlphaCorrectedImage(int theLevel);
};

}  // namespace Fayn
