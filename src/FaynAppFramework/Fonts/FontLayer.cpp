/*
 * Gives a layer neutral starting values, copies one field by field, and serves the lookups that
 * measuring and drawing make per character. A caller first fetches a glyph record, then hands it
 * to KerningRange to find its share of the layer's kerning list.
 */
#include "FaynAppFramework/Fonts/FontLayer.h"

#include "FaynAppFramework/Fonts/ImageFont.h"

#include <algorithm>

namespace Fayn {

FontLayer::FontLayer(FontData* theFontData)
    : mFontData(theFontData),
      mColorMult(Color::White),
      mColorAdd(0, 0, 0, 0),
      mImageIsWhite(false),
      mDrawMode(-1),
      mOffset(0, 0),
      mSpacing(0),
      mMinPointSize(-1),
      mMaxPointSize(-1),
      mPointSize(0),
      mAscent(0),
      mAscentPadding(0),
      mHeight(0),
      mDefaultHeight(0),
      mLineSpacingOffset(0),
      mBaseOrder(0),
      mUseAlphaCorrection(true) {
  // Read once, at construction: the flag must be set before the layers it should affect are made.
  mGlyphs.mOrdered = ImageFont::mOrderedHash;
}

// The font data pointer is copied without taking a reference, and the scratch record starts blank.
FontLayer::FontLayer(const FontLayer& theFontLayer)
    : mFontData(theFontLayer.mFontData),
      mExtraInfo(theFontLayer.mExtraInfo),
      mName(theFontLayer.mName),
      mRequiredTags(theFontLayer.mRequiredTags),
      mExcludedTags(theFontLayer.mExcludedTags),
      mKerning(theFontLayer.mKerning),
      mGlyphs(theFontLayer.mGlyphs),
      mColorMult(theFontLayer.mColorMult),
      mColorAdd(theFontLayer.mColorAdd),
      mImage(theFontLayer.mImage),
      mImageIsWhite(theFontLayer.mImageIsWhite),
      mImagePath(theFontLayer.mImagePath),
      mDrawMode(theFontLayer.mDrawMode),
      mOffset(theFontLayer.mOffset),
      mSpacing(theFontLayer.mSpacing),
      mMinPointSize(theFontLayer.mMinPointSize),
      mMaxPointSize(theFontLayer.mMaxPointSize),
      mPointSize(theFontLayer.mPointSize),
      mAscent(theFontLayer.mAscent),
      mAscentPadding(theFontLayer.mAscentPadding),
      mHeight(theFontLayer.mHeight),
      mDefaultHeight(theFontLayer.mDefaultHeight),
      mLineSpacingOffset(theFontLayer.mLineSpacingOffset),
      mBaseOrder(theFontLayer.mBaseOrder),
      mUseAlphaCorrection(theFontLayer.mUseAlphaCorrection) {}

CharData* FontLayer::GetCharData(wchar_t theChar) {
  CharData* aData = mGlyphs.GetCharData(theChar, true);
  if (aData != nullptr) return aData;
  // One record serves every miss in this layer, so a new miss also resets what an earlier scratch
  // pointer shows.
  mScratch = CharData();
  return &mScratch;
}

void FontLayer::KerningRange(const CharData& theGlyph, size_t* theFirst, size_t* theEnd) const {
  // With 10 entries, a glyph claiming 5 from index 8 gets 8 to 10, and one starting at 12 gets the
  // empty range 10 to 10.
  const size_t aSize = mKerning.size();
  *theFirst = std::min<size_t>(theGlyph.mKerningFirst, aSize);
  *theEnd = std::min<size_t>(*theFirst + theGlyph.mKerningCount, aSize);
}

}  // namespace Fayn
