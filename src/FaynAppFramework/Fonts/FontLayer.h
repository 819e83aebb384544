// One layer of an image font as its descriptor builds it: glyph image and glyph table, kerning, colours,
// draw mode, metrics, point-size range and the tags that switch it on or off.
#pragma once

#include "FaynAppFramework/Fonts/CharDataHashTable.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Images/SharedImage.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Fayn {

class FontData;

class FontLayer {
 public:
  FontData* mFontData;
  std::map<FaynString, FaynString> mExtraInfo;
  std::string mName;
  std::vector<std::string> mRequiredTags;
  std::vector<std::string> mExcludedTags;
  // Per entry: the pair's second character in the low 16 bits, the signed offset in the high 16 bits;
  // sorted by first, then second character.
  std::vector<uint32_t> mKerning;
  CharDataHashTable mGlyphs;
  Color mColorMult;
  Color mColorAdd;
  SharedImageRef mImage;
  bool mImageIsWhite;
  std::string mImagePath;
  // -1 keeps the drawing context's mode.
  int32_t mDrawMode;
  TPoint<int> mOffset;
  int32_t mSpacing;
  int32_t mMinPointSize;
  // -1: no upper limit.
  int32_t mMaxPointSize;
  // 0: drawn at its own size.
  int32_t mPointSize;
  int32_t mAscent;
  int32_t mAscentPadding;
  // 0: mDefaultHeight applies.
  int32_t mHeight;
  int32_t mDefaultHeight;
  int32_t mLineSpacingOffset;
  int32_t mBaseOrder;
  bool mUseAlphaCorrection;

  explicit FontLayer(FontData* theFontData);
  // Shares the image; the glyph table and kerning are copied.
  FontLayer(const FontLayer& theFontLayer);
  FontLayer& operator=(const FontLayer&) = delete;

  // Never null. Codes the table cannot hold give a scratch record that nothing keeps.
  CharData* GetCharData(wchar_t theChar);
  // The kerning offset of entry theIndex, and its second character.
  static int KernOffset(uint32_t theEntry) { return int(int16_t(uint16_t(theEntry >> 16))); }
  static wchar_t KernSecond(uint32_t theEntry) { return wchar_t(theEntry & 0xFFFF); }
  // The glyph's kerning entries, clamped to the list.
  void KerningRange(const CharData& theGlyph, size_t* theFirst, size_t* theEnd) const;

 private:
  CharData mScratch;
};

}  // namespace Fayn
