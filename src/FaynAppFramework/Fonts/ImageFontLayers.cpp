// Choosing the layers an image font draws at its current size and tags, scaling their glyph images, and
// the alpha-corrected copies of white glyph images.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/FontMath.h"
#include "FaynAppFramework/Fonts/FontPalettes.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Fayn {

namespace {

// Glyph images beyond this many pixels (a 4096-square) are not made.
constexpr int64_t kMaxGlyphImagePixels = int64_t(4096) * 4096;

// Binds theTarget to what theSource shows, without taking ownership of an unshared image.
void ShowSameImage(SharedImageRef& theTarget, const SharedImageRef& theSource) {
  // The old image is released while mOwnsUnshared still describes it; clearing the flag first
  // would lose track of who owns it. The source has to keep an unshared image alive for as long as
  // the target shows it.
  theTarget.Release();
  theTarget.mOwnsUnshared = false;
  theTarget = theSource;
  if (theSource.mUnshared != nullptr) theTarget = theSource.mUnshared;
}

// A new image owned by theRef.
void GiveImage(SharedImageRef& theRef, MemoryImage* theImage) {
  // Same order as above: release under the old flag, then set the flag for the new image.
  theRef.Release();
  theRef.mOwnsUnshared = true;
  theRef = theImage;
}

bool HasAll(const std::vector<std::string>& theTags, const std::vector<std::string>& theRequired) {
  // An empty requirement list is met by any font, so a layer without required tags is held back
  // only by its excluded ones.
  for (const std::string& aTag : theRequired)
    if (std::find(theTags.begin(), theTags.end(), aTag) == theTags.end()) return false;
  return true;
}

bool HasAny(const std::vector<std::string>& theTags, const std::vector<std::string>& theExcluded) {
  // With either list empty nothing matches and the layer is not excluded.
  for (const std::string& aTag : theTags)
    if (std::find(theExcluded.begin(), theExcluded.end(), aTag) != theExcluded.end()) return true;
  return false;
}

}  // namespace

// The base layer is shared by pointer, so a copy depends on the same font data staying alive.
ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& theLayer)
    : mBaseLayer(theLayer.mBaseLayer),
      mUseAlphaCorrection(theLayer.mUseAlphaCorrection),
      mGlyphRects(theLayer.mGlyphRects) {
  for (int i = 0; i < 8; ++i) mImages[i] = theLayer.mImages[i];
}

ActiveFontLayer& ActiveFontLayer::operator=(const ActiveFontLayer& theLayer) {
  // Without this check the loop below would release the very images it is about to copy.
  if (this == &theLayer) return *this;
  mBaseLayer = theLayer.mBaseLayer;
  mUseAlphaCorrection = theLayer.mUseAlphaCorrection;
  mGlyphRects = theLayer.mGlyphRects;
  for (int i = 0; i < 8; ++i) {
    mImages[i].Release();
    mImages[i].mOwnsUnshared = false;
    mImages[i] = theLayer.mImages[i];
  }
  return *this;
}

ActiveFontLayer::~ActiveFontLayer() {
  for (SharedImageRef& anImage : mImages) anImage.Release();
}

// Builds the copy for one palette level, keeps it in mImages[theLevel] and returns it. A missing
// drawing image, a missing application or a level outside 0 to kDrawImage - 1 gives an empty
// reference.
SharedImageRef ActiveFontLayer::GenerateAlphaCorrectedImage(int theLevel) {
  MemoryImage* aDrawImage = mImages[kDrawImage].GetMemoryImage();
  if (aDrawImage == nullptr || gFaynAppBase == nullptr || theLevel < 0 || theLevel >= kDrawImage)
    return SharedImageRef();
  const int aWidth = aDrawImage->mWidth;
  const int aHeight = aDrawImage->mHeight;
  // The size is part of the name: scaled drawing images of one file differ per size.
  const std::string aPath =
      aDrawImage->mPath.empty() && mBaseLayer != nullptr ? mBaseLayer->mImagePath : aDrawImage->mPath;
  // A 320 by 24 drawing image of "fonts/a.png" at level 2 is asked for as "!fonts/a.png:320x24"
  // with the variant "AltFontImage2", so fonts that need the same copy can share it.
  mImages[theLevel] = gFaynAppBase->GetSharedImage(StrFormat("!%s:%dx%d", aPath.c_str(), aWidth, aHeight),
                                                   StrFormat("AltFontImage%d", theLevel), nullptr, true);
  MemoryImage* anImage = mImages[theLevel].GetMemoryImage();
  if (anImage == nullptr) return mImages[theLevel];
  anImage->Create(aWidth, aHeight);
  anImage->SetImageMode(true, true);
  const size_t aCount = anImage->PixelCount();
  uint8_t* anIndices = new uint8_t[aCount];
  if (aDrawImage->mColorTable != nullptr && aDrawImage->mColorIndices != nullptr) {
    memcpy(anIndices, aDrawImage->mColorIndices, aCount);
  } else {
    // Without a palette the alpha byte becomes the index: 0x80FFFFFF gives 128 and is then drawn
    // with entry 128 of the level's palette.
    const uint32_t* aBits = aDrawImage->GetBits();
    for (size_t i = 0; i < aCount; ++i) anIndices[i] = uint8_t(aBits[i] >> 24);
  }
  // The image changes from direct pixels to indices plus a table. It gets its own copy of the 256
  // colours, so the shared FONT_PALETTES is never handed over.
  delete[] anImage->mBits;
  anImage->mBits = nullptr;
  anImage->mColorIndices = anIndices;
  anImage->mColorTable = new uint32_t[256];
  std::copy(FONT_PALETTES[theLevel], FONT_PALETTES[theLevel] + 256, anImage->mColorTable);
  return mImages[theLevel];
}

// Rebuilds the active layers and the font's overall metrics from the layers that fit the point
// size and tags. Data that is not loaded leaves the previous state untouched.
void ImageFont::GenerateActiveFontLayers() {
  if (!mFontData->mDataLoaded) return;
  mActiveLayers.clear();
  mAscent = 0;
  mAscentPadding = 0;
  mHeight = 0;
  mLineSpacingOffset = 0;
  bool isFirst = true;
  for (FontLayer& aLayer : mFontData->mLayers) {
    // A maximum of -1 means no upper limit; both bounds are inclusive.
    const bool inRange = mPointSize >= aLayer.mMinPointSize &&
                         (aLayer.mMaxPointSize >= mPointSize || aLayer.mMaxPointSize == -1);
    if (!inRange) continue;
    const bool isActive =
        mActivateAllLayers || (HasAll(mTags, aLayer.mRequiredTags) && !HasAny(mTags, aLayer.mExcludedTags));
    if (isActive) {
      ActiveFontLayer& anActive = mActiveLayers.emplace_back();
      anActive.mBaseLayer = &aLayer;
      anActive.mUseAlphaCorrection = aLayer.mImageIsWhite && mWantAlphaCorrection;
      double aScale = mScale;
      float aDivisor = 1;
      const bool needsScaling = mScale != 1.0 || (aLayer.mPointSize != 0 && aLayer.mPointSize != mPointSize);
      // Scale and divisor stay apart so that the division comes last. A layer made at 20 and drawn
      // at 30 with mScale 1 gets scale 30 and divisor 20, and a height of 40 becomes 40 * 30 / 20
      // = 60. A layer with no point size of its own follows mScale alone.
      if (needsScaling && aLayer.mPointSize != 0) {
        aDivisor = float(aLayer.mPointSize);
        aScale = mScale * mPointSize;
      }
      if (needsScaling) {
        MakeScaledImage(anActive, aLayer, aScale, aDivisor);
      } else {
        // At its own size a layer's image is borrowed, not copied, and the glyph rectangles are
        // those of the source.
        ShowSameImage(anActive.mImages[ActiveFontLayer::kDrawImage], aLayer.mImage);
        for (const CharData& aGlyph : aLayer.mGlyphs.mCharData)
          anActive.mGlyphRects.emplace(aLayer.mGlyphs.CharOf(aGlyph), aGlyph.mImageRect);
      }
      // Metrics use the same ratio as the images. The font takes the largest ascent, height and
      // line spacing of its active layers, and a layer with no height of its own counts with its
      // default height.
      auto f = [&](int theValue) { return Round501(theValue * aScale / double(aDivisor)); };
      mAscent = std::max(mAscent, f(aLayer.mAscent));
      mHeight = std::max(mHeight, aLayer.mHeight != 0 ? f(aLayer.mHeight) : f(aLayer.mDefaultHeight));
      mAscentPadding =
          isFirst ? f(aLayer.mAscentPadding) : std::min(mAscentPadding, f(aLayer.mAscentPadding));
      mLineSpacingOffset =
          isFirst ? f(aLayer.mLineSpacingOffset) : std::max(mLineSpacingOffset, f(aLayer.mLineSpacingOffset));
    }
    isFirst = false;
  }
}

// Draws the layer's glyphs at the new size into a strip owned by theActive. It may first repack
// theLayer itself, changing its image, rectangles and offsets for later calls too.
void ImageFont::MakeScaledImage(ActiveFontLayer& theActive, FontLayer& theLayer, double theScale,
                                float theDivisor) {
  std::vector<CharData>& aGlyphs = theLayer.mGlyphs.mCharData;
  const double aDivisor = theDivisor;

  // Glyphs whose boxes do not all span one band are repacked side by side into one band, once.
  int aMinTop = 0;
  int aMaxBottom = 0;
  bool isAligned = true;
  int64_t aPackedWidth = 0;
  for (const CharData& aGlyph : aGlyphs) {
    // The band always includes 0, so a glyph with top 3 and height 10 does not match the band 0 to
    // 13 and causes a repack. Repacked glyphs share one top and one height, so the next call finds
    // them aligned.
    const int aTop = aGlyph.mOffset.mY;
    const int aBottom = ClampToInt(int64_t(aTop) + std::max(0, aGlyph.mImageRect.mHeight));
    aMinTop = std::min(aMinTop, aTop);
    aMaxBottom = std::max(aMaxBottom, aBottom);
    if (aTop != aMinTop || aBottom != aMaxBottom) isAligned = false;
    // The two extra pixels are a blank column on each side, which keeps neighbours from bleeding
    // into each other when scaled.
    aPackedWidth += int64_t(std::max(0, aGlyph.mImageRect.mWidth)) + 2;
  }
  // The sides are checked first: their product is then small enough to take.
  if (!isAligned && aPackedWidth <= MemoryImage::kMaxSide &&
      int64_t(aMaxBottom) - aMinTop <= MemoryImage::kMaxSide &&
      aPackedWidth * (int64_t(aMaxBottom) - aMinTop) <= kMaxGlyphImagePixels) {
    const int aBandHeight = aMaxBottom - aMinTop;
    MemoryImage* aPacked = new MemoryImage();
    aPacked->Create(int(aPackedWidth), aBandHeight);
    aPacked->SetImageMode(true, true);
    MemoryImage* anOld = theLayer.mImage.GetMemoryImage();
    {
      Graphics g(aPacked);
      int anX = 0;
      for (CharData& aGlyph : aGlyphs) {
        // Drawing comes before the updates below, because the rectangle still refers to the old
        // image. The glyph lands one column in and its X offset drops by one, so its pixels stay
        // put: offset 2 becomes 1, plus the blank column, is 2 again.
        const int aWidth = std::max(0, aGlyph.mImageRect.mWidth);
        if (anOld != nullptr && aWidth > 0 && aGlyph.mImageRect.mHeight > 0)
          g.DrawImage(anOld, anX + 1, aGlyph.mOffset.mY - aMinTop, aGlyph.mImageRect);
        aGlyph.mOffset.mY = aMinTop;
        aGlyph.mOffset.mX = ClampToInt(int64_t(aGlyph.mOffset.mX) - 1);
        aGlyph.mImageRect = TRect<int>(anX, 0, aWidth + 2, aBandHeight);
        anX += aWidth + 2;
      }
    }
    // Only now may the old image go, since the loop above was drawing from it.
    GiveImage(theLayer.mImage, aPacked);
  }

  // Fetched after the repacking, which may have replaced the image.
  MemoryImage* aSource = theLayer.mImage.GetMemoryImage();
  int anX = 0;
  int aTallest = 0;
  std::vector<TRect<int>> aRects;
  aRects.reserve(aGlyphs.size());
  for (const CharData& aGlyph : aGlyphs) {
    const TRect<int>& r = aGlyph.mImageRect;
    // Edges are rounded outwards and one pixel is then taken off. Offset 1 and width 10 at a ratio
    // of 1.5 give left 1, right 17 and width 15. The 64-bit type keeps the subtraction from
    // overflowing.
    const int64_t aLeft = ClampToInt(std::floor(aGlyph.mOffset.mX * theScale / aDivisor));
    const int64_t aRight =
        ClampToInt(std::ceil((int64_t(aGlyph.mOffset.mX) + std::max(0, r.mWidth)) * theScale / aDivisor));
    const int64_t aTop = ClampToInt(std::floor(aGlyph.mOffset.mY * theScale / aDivisor));
    const int64_t aBottom =
        ClampToInt(std::ceil((int64_t(aGlyph.mOffset.mY) + std::max(0, r.mHeight)) * theScale / aDivisor));
    const int aWidth = int(std::clamp<int64_t>(aRight - aLeft - 1, 0, MemoryImage::kMaxSide));
    const int aHeight = int(std::clamp<int64_t>(aBottom - aTop - 1, 0, MemoryImage::kMaxSide));
    aRects.emplace_back(anX, 0, aWidth, aHeight);
    theActive.mGlyphRects.emplace(theLayer.mGlyphs.CharOf(aGlyph), aRects.back());
    // Capped just past the largest side, so a long run of wide glyphs cannot overflow the sum.
    anX = std::min(anX + aWidth, MemoryImage::kMaxSide + 1);
    aTallest = std::max(aTallest, aHeight);
  }
  MemoryImage* aScaled = new MemoryImage();
  // A damaged font asking for an enormous glyph image gets an empty one.
  if (int64_t(anX) * aTallest <= kMaxGlyphImagePixels) aScaled->Create(anX, aTallest);
  // The active layer takes ownership before the size test, so the early return below leaks
  // nothing.
  GiveImage(theActive.mImages[ActiveFontLayer::kDrawImage], aScaled);
  if (aScaled->mWidth == 0 || aScaled->mHeight == 0) return;
  if (aSource != nullptr) {
    Graphics g(aScaled);
    for (size_t i = 0; i < aGlyphs.size(); ++i)
      if (aRects[i].mWidth > 0 && aRects[i].mHeight > 0 && aGlyphs[i].mImageRect.mWidth > 0 &&
          aGlyphs[i].mImageRect.mHeight > 0)
        g.DrawImage(aSource, aRects[i], aGlyphs[i].mImageRect);
  }
  if (mForceWhite) {
    uint32_t* aBits = aScaled->GetBits();
    // Only the colour is forced and the alpha stays: 0x80123456 becomes 0x80FFFFFF.
    for (size_t i = 0; i < aScaled->PixelCount(); ++i) aBits[i] |= 0x00FFFFFF;
    aScaled->BitsChanged();
  }
  // Comes last so that it works on the final pixels.
  aScaled->Palletize();
}

}  // namespace Fayn
