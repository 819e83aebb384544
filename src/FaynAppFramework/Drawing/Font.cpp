/*
 * Supplies the defaults for fonts: four stored metrics, zero at first, and values derived from
 * them, so a height of 20 with an ascent of 15 gives a descent of 5. Character widths go through
 * StringWidth, which returns 0 until a subclass overrides it.
 */
#include "FaynAppFramework/Drawing/Font.h"

namespace Fayn {

Font::Font() : mAscent(0), mAscentPadding(0), mHeight(0), mLineSpacingOffset(0) {}

Font::Font(const Font& theFont)
    : mAscent(theFont.mAscent),
      mAscentPadding(theFont.mAscentPadding),
      mHeight(theFont.mHeight),
      mLineSpacingOffset(theFont.mLineSpacingOffset) {}

Font::~Font() = default;

int Font::GetAscent() { return mAscent; }
int Font::GetAscentPadding() { return mAscentPadding; }
int Font::GetDescent() { return mHeight - mAscent; }
int Font::GetHeight() { return mHeight; }
int Font::GetLineSpacingOffset() { return mLineSpacingOffset; }
int Font::GetLineSpacing() { return mHeight + mLineSpacingOffset; }
int Font::StringWidth(const FaynString&) { return 0; }
int Font::CharWidth(wchar_t theChar) { return StringWidth(FaynString(1, theChar)); }
// The previous character is ignored, so there is no kerning by default.
int Font::CharWidthKern(wchar_t theChar, wchar_t) { return CharWidth(theChar); }
void Font::DrawString(Graphics*, int, int, const FaynString&, const Color&, const TRect<int>&) {}

}  // namespace Fayn
