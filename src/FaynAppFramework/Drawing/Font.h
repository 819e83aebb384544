// The abstract font every text operation measures and draws through. The base keeps the four vertical
// metrics all fonts share; subclasses measure and draw.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>

namespace Fayn {

class Graphics;

class Font {
 public:
  int32_t mAscent;
  // Taken off the ascent when the first baseline of a block of text is placed.
  int32_t mAscentPadding;
  int32_t mHeight;
  // Added to the height to give the distance between baselines; may be negative.
  int32_t mLineSpacingOffset;

  Font();
  Font(const Font& theFont);
  Font& operator=(const Font&) = delete;
  virtual ~Font();

  virtual int GetAscent();
  virtual int GetAscentPadding();
  virtual int GetDescent();
  virtual int GetHeight();
  virtual int GetLineSpacingOffset();
  virtual int GetLineSpacing();
  virtual int StringWidth(const FaynString& theString);
  // Both default to measuring through StringWidth, so a subclass overriding only that stays consistent.
  virtual int CharWidth(wchar_t theChar);
  virtual int CharWidthKern(wchar_t theChar, wchar_t thePrevChar);
  // (x, y) is the start of the baseline in the context's coordinates.
  virtual void DrawString(Graphics* g, int theX, int theY, const FaynString& theString, const Color& theColor,
                          const TRect<int>& theClipRect);
  // A new copy owned by the caller.
  virtual Font* Duplicate() = 0;
};

}  // namespace Fayn
