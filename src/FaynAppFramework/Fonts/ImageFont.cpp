/*
 * Measures and draws text with the layers of a shared font descriptor. Changes of size, scale or
 * tags only mark the active layers stale; Prepare rebuilds them before the next measurement or
 * drawing. Both paths map a character first, then ask each active layer for its glyph and kerning,
 * and let the layer that reaches furthest decide the advance. Drawing runs in two passes under one
 * lock: the first fills a command pool shared by all fonts, the second walks the buckets in order
 * and draws.
 */
#include "FaynAppFramework/Fonts/ImageFont.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/FontMath.h"
#include "FaynAppFramework/Fonts/FontPalettes.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

bool ImageFont::mOrderedHash = false;
// One of three switches that must all be on for corrected images; the other two sit on the active
// layer and on its base layer.
bool ImageFont::mAlphaCorrectionEnabled = false;

CritSect gRenderCritSec;

namespace {

// Shared by every font under gRenderCritSec, so drawing allocates nothing.
RenderCommand gRenderCommandPool[ImageFont::kCommandPoolSize];
RenderCommand* gRenderHead[ImageFont::kBucketCount];
RenderCommand* gRenderTail[ImageFont::kBucketCount];

}  // namespace

// Without an application object the font simply stays unregistered; the destructor makes the same
// test before erasing.
void ImageFont::RegisterWithApp() {
  if (gFaynAppBase == nullptr) return;
  AutoCrit aLock(gFaynAppBase->mCritSect);
  gFaynAppBase->mImageFontSet.insert(this);
}

ImageFont::ImageFont(FaynAppBase* theApp, const std::string& thePath) : ImageFont() {
  // A cache hit skips the parsing, the choice of layers and the rewriting of the cache file.
  if (ReadCacheFile(theApp, thePath)) return;
  mFontData->Load(theApp, thePath);
  // The size must be in place before the layers are generated, because they are chosen and scaled
  // for it.
  mPointSize = mFontData->mDefaultPointSize;
  GenerateActiveFontLayers();
  mActiveLayersValid = true;
  WriteCacheFile(theApp, thePath);
}

// Nothing is parsed here, so the data is marked loaded by hand; otherwise DrawStringEx would
// return at once. The active layers stay stale because the caller has yet to fill in the glyphs,
// and the first Prepare picks them up. The ascent is the full image height, which puts the
// baseline at the image's bottom edge.
ImageFont::ImageFont(Image* theImage) : ImageFont() {
  mFontData->mApp = gFaynAppBase;
  mFontData->mDataLoaded = true;
  FontLayer* aLayer = mFontData->AddLayer();
  if (theImage != nullptr) {
    aLayer->mImage = theImage->AsMemoryImage();
    aLayer->mDefaultHeight = theImage->mHeight;
    aLayer->mAscent = theImage->mHeight;
  }
  mPointSize = mFontData->mDefaultPointSize;
}

ImageFont::ImageFont(Image* theImage, const std::string& thePath) : ImageFont() {
  mFontData->mApp = gFaynAppBase;
  mFontData->LoadLegacy(theImage, thePath);
  mPointSize = mFontData->mDefaultPointSize;
  GenerateActiveFontLayers();
  mActiveLayersValid = true;
}

ImageFont::ImageFont() : mFontData((new FontData())->Ref()) { RegisterWithApp(); }

// The copy shares the font data by reference count, so a change to a base layer shows in both
// fonts, while size, scale and tags are separate from here on. A source that was never prepared
// gives a copy that waits for its own first Prepare.
ImageFont::ImageFont(const ImageFont& theFont)
    : Font(theFont),
      mFontData(theFont.mFontData->Ref()),
      mPointSize(theFont.mPointSize),
      mTags(theFont.mTags),
      mActivateAllLayers(theFont.mActivateAllLayers),
      mActiveLayersValid(false),
      mScale(theFont.mScale),
      mForceWhite(theFont.mForceWhite),
      mWantAlphaCorrection(theFont.mWantAlphaCorrection) {
  RegisterWithApp();
  // The source's scaled images are its own and die with it: the copy builds its own.
  if (theFont.mActiveLayersValid) {
    GenerateActiveFontLayers();
    mActiveLayersValid = true;
  }
}

ImageFont::~ImageFont() {
  if (gFaynAppBase != nullptr) {
    AutoCrit aLock(gFaynAppBase->mCritSect);
    gFaynAppBase->mImageFontSet.erase(this);
  }
  // Active layers point at base layers inside the font data. As a member, the list would otherwise
  // be destroyed after this body, when DeRef may already have freed that data.
  mActiveLayers.clear();
  mFontData->DeRef();
}

Font* ImageFont::Duplicate() { return new ImageFont(*this); }

// Only marks the layers stale, so several changes in a row cost one rebuild.
void ImageFont::SetPointSize(int thePointSize) {
  mPointSize = thePointSize;
  mActiveLayersValid = false;
}

int ImageFont::GetPointSize() { return mPointSize; }

void ImageFont::SetScale(double theScale) {
  mScale = theScale;
  mActiveLayersValid = false;
}

int ImageFont::GetDefaultPointSize() { return mFontData->mDefaultPointSize; }

// Tags are kept in upper case, which makes every lookup ignore case. False means the tag was
// already there, and the active layers stay valid.
bool ImageFont::AddTag(const std::string& theTagName) {
  if (HasTag(theTagName)) return false;
  mTags.push_back(StringToUpper(theTagName));
  mActiveLayersValid = false;
  return true;
}

bool ImageFont::RemoveTag(const std::string& theTagName) {
  auto anItr = std::find(mTags.begin(), mTags.end(), StringToUpper(theTagName));
  if (anItr == mTags.end()) return false;
  mTags.erase(anItr);
  mActiveLayersValid = false;
  return true;
}

bool ImageFont::HasTag(const std::string& theTagName) {
  return std::find(mTags.begin(), mTags.end(), StringToUpper(theTagName)) != mTags.end();
}

// An unknown name gives an empty string, just as a define with an empty value would.
FaynString ImageFont::GetDefine(const FaynString& theName) {
  DataElement* anElement = mFontData->Dereference(theName);
  return anElement != nullptr ? mFontData->DataElementToString(anElement) : FaynString();
}

void ImageFont::Prepare() {
  if (mActiveLayersValid) return;
  GenerateActiveFontLayers();
  mActiveLayersValid = true;
}

// Maps one step only: with a to b and b to c in the map, a gives b. Mapping a result again could
// therefore change it.
wchar_t ImageFont::GetMappedChar(wchar_t theChar) {
  auto anItr = mFontData->mCharMap.find(theChar);
  return anItr != mFontData->mCharMap.end() ? anItr->second : theChar;
}

// At scale 1 and point size 18, a layer made for 12 gives 1.5. A layer without a point size
// follows the scale alone, and the test also avoids dividing by zero.
double ImageFont::LayerFactor(const FontLayer& theLayer) const {
  return theLayer.mPointSize != 0 ? mScale * mPointSize / theLayer.mPointSize : mScale;
}

// Looks back: the previous character's glyph holds the kerning, and 0 means there is none, so no
// spacing applies either. The layer spacing is not scaled but the kerning is. With width 10,
// factor 1.5, spacing 1 and a kerning offset of -2, the advance is 15 + (1 - 3) = 13. The maximum
// starts at 0, so the result is never negative.
int ImageFont::CharWidthKern(wchar_t theChar, wchar_t thePrevChar) {
  Prepare();
  theChar = GetMappedChar(theChar);
  if (thePrevChar != 0) thePrevChar = GetMappedChar(thePrevChar);
  int aMaxAdvance = 0;
  for (ActiveFontLayer& anActive : mActiveLayers) {
    FontLayer& aLayer = *anActive.mBaseLayer;
    const double aFactor = LayerFactor(aLayer);
    const int64_t aWidth = Round501(aLayer.GetCharData(theChar)->mWidth * aFactor);
    int aSpacing = 0;
    if (thePrevChar != 0) {
      aSpacing = aLayer.mSpacing;
      const CharData* aPrev = aLayer.GetCharData(thePrevChar);
      size_t aFirst = 0;
      size_t anEnd = 0;
      aLayer.KerningRange(*aPrev, &aFirst, &anEnd);
      // Entries hold 16-bit characters, so a character above 0xFFFF never matches. Repeated
      // entries for one pair add up.
      for (size_t i = aFirst; i < anEnd; ++i)
        if (uint32_t(FontLayer::KernSecond(aLayer.mKerning[i])) == uint32_t(theChar))
          aSpacing = ClampToInt(aSpacing + FontLayer::KernOffset(aLayer.mKerning[i]) * aFactor);
    }
    aMaxAdvance = std::max(aMaxAdvance, ClampToInt(aWidth + aSpacing));
  }
  return aMaxAdvance;
}

int ImageFont::CharWidth(wchar_t theChar) { return CharWidthKern(theChar, 0); }

int ImageFont::StringWidth(const FaynString& theString) {
  int64_t aWidth = 0;
  wchar_t aPrev = 0;
  for (wchar_t c : theString) {
    // Both characters go in unmapped, because CharWidthKern maps them itself.
    aWidth += CharWidthKern(c, aPrev);
    aPrev = c;
  }
  return ClampToInt(aWidth);
}

void ImageFont::DrawString(Graphics* g, int theX, int theY, const FaynString& theString,
                           const Color& theColor, const TRect<int>& theClipRect) {
  DrawStringEx(g, theX, theY, theString, theColor, &theClipRect, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* g, int theX, int theY, const FaynString& theString,
                             const Color& theColor, const TRect<int>*, std::list<TRect<int>>* theDrawnRects,
                             int* theWidth) {
  // Held through both passes, since the queued commands live in the shared pool until they are
  // drawn.
  AutoCrit aLock(gRenderCritSec);
  // Emptying the buckets is what releases the previous string's commands; the pool itself is
  // refilled from index 0.
  std::fill(std::begin(gRenderHead), std::end(gRenderHead), nullptr);
  std::fill(std::begin(gRenderTail), std::end(gRenderTail), nullptr);
  if (theDrawnRects != nullptr) theDrawnRects->clear();
  if (!mFontData->mDataLoaded) {
    if (theWidth != nullptr) *theWidth = 0;
    return;
  }
  Prepare();
  const bool aColorizeImages = g->GetColorizeImages();
  g->SetColorizeImages(true);

  int aPen = theX;
  int aUsed = 0;
  const size_t aLength = theString.size();
  for (size_t i = 0; i < aLength; ++i) {
    const wchar_t aChar = GetMappedChar(theString[i]);
    // Looks ahead, unlike CharWidthKern: the current glyph's kerning is matched against the next
    // character. The last character gets neither spacing nor kerning.
    const wchar_t aNext = i + 1 < aLength ? GetMappedChar(theString[i + 1]) : 0;
    // Each layer starts from the same pen position. Starting the end there too means a negative
    // advance cannot move the pen left.
    int aCharEnd = aPen;
    for (ActiveFontLayer& anActive : mActiveLayers) {
      if (aUsed >= kCommandPoolSize) break;
      FontLayer& aLayer = *anActive.mBaseLayer;
      const CharData& aGlyph = *aLayer.GetCharData(aChar);
      const int aLayerX = aPen;
      const double aFactor =
          aLayer.mPointSize != 0 ? mScale * (double(mPointSize) / aLayer.mPointSize) : mScale;
      int64_t aDestX = 0;
      int64_t aDestY = 0;
      int64_t anAdvance = 0;
      int64_t aSpacing = 0;
      size_t aFirst = 0;
      size_t anEnd = 0;
      aLayer.KerningRange(aGlyph, &aFirst, &anEnd);
      if (aNext != 0) aSpacing = aLayer.mSpacing;
      if (aFactor != 1.0) {
        // Floor, not truncation, so negative offsets round the same way as positive ones: -3 at
        // factor 0.5 gives -2, not -1.
        aDestX = ClampToInt(std::floor((int64_t(aLayer.mOffset.mX) + aGlyph.mOffset.mX) * aFactor)) +
                 int64_t(aLayerX);
        // The bracket is the height of the glyph's top above the baseline. Ascent 20, layer offset
        // 0 and glyph offset 4 give 16, which at factor 1.5 is 24, so a baseline at y 100 draws at
        // 76.
        aDestY = theY - int64_t(ClampToInt(std::floor(
                            (int64_t(aLayer.mAscent) - aLayer.mOffset.mY - aGlyph.mOffset.mY) * aFactor)));
        anAdvance = ClampToInt(aGlyph.mWidth * aFactor);
        if (aNext != 0)
          for (size_t k = aFirst; k < anEnd; ++k)
            if (uint32_t(FontLayer::KernSecond(aLayer.mKerning[k])) == uint32_t(aNext))
              aSpacing += ClampToInt(FontLayer::KernOffset(aLayer.mKerning[k]) * aFactor);
      } else {
        aDestX = int64_t(aLayerX) + aLayer.mOffset.mX + aGlyph.mOffset.mX;
        aDestY = theY - (int64_t(aLayer.mAscent) - aLayer.mOffset.mY - aGlyph.mOffset.mY);
        anAdvance = aGlyph.mWidth;
        if (aNext != 0)
          for (size_t k = aFirst; k < anEnd; ++k)
            if (uint32_t(FontLayer::KernSecond(aLayer.mKerning[k])) == uint32_t(aNext))
              aSpacing += FontLayer::KernOffset(aLayer.mKerning[k]);
      }
      const Color& aMult = aLayer.mColorMult;
      const Color& anAdd = aLayer.mColorAdd;
      // Colour 200 with multiplier 128 and addend 10 gives 200 * 128 / 255 + 10 = 110. Only the
      // upper end is capped at 255; a negative addend can take a channel below 0.
      auto aChannel = [](int theColor, int theMult, int theAdd) {
        return ClampToInt(std::min<int64_t>(255, int64_t(theColor) * theMult / 255 + theAdd));
      };
      const Color aColor(aChannel(theColor.mRed, aMult.mRed, anAdd.mRed),
                         aChannel(theColor.mGreen, aMult.mGreen, anAdd.mGreen),
                         aChannel(theColor.mBlue, aMult.mBlue, anAdd.mBlue),
                         aChannel(theColor.mAlpha, aMult.mAlpha, anAdd.mAlpha));
      // A combined order of 0 lands in bucket 128. Orders from -128 to 127 get their own bucket,
      // and those beyond share the first or the last.
      const int aBucket =
          int(std::clamp<int64_t>(int64_t(aLayer.mBaseOrder) + aGlyph.mOrder + 128, 0, kBucketCount - 1));

      RenderCommand& aCommand = gRenderCommandPool[aUsed++];
      aCommand.mLayer = &anActive;
      aCommand.mDest[0] = ClampToInt(aDestX);
      aCommand.mDest[1] = ClampToInt(aDestY);
      // A character without a rectangle is still queued with a default one, and its width still
      // moves the pen.
      auto aRect = anActive.mGlyphRects.find(aChar);
      aCommand.mSrc = aRect != anActive.mGlyphRects.end() ? aRect->second : TRect<int>();
      aCommand.mDrawMode = aLayer.mDrawMode;
      aCommand.mColor = aColor;
      aCommand.mNext = nullptr;
      // Appending at the tail keeps glyphs of equal order in string order, and in layer order
      // within a character.
      if (gRenderTail[aBucket] == nullptr)
        gRenderHead[aBucket] = &aCommand;
      else
        gRenderTail[aBucket]->mNext = &aCommand;
      gRenderTail[aBucket] = &aCommand;
      if (theDrawnRects != nullptr)
        theDrawnRects->emplace_back(aCommand.mDest[0], aCommand.mDest[1], aCommand.mSrc.mWidth,
                                    aCommand.mSrc.mHeight);

      aCharEnd = std::max(aCharEnd, ClampToInt(aLayerX + anAdvance + aSpacing));
    }
    aPen = aCharEnd;
    // A full pool ends the text: what did not fit is neither drawn nor measured.
    if (aUsed >= kCommandPoolSize) break;
  }
  if (theWidth != nullptr) *theWidth = ClampToInt(int64_t(aPen) - theX);

  const Color aSavedColor = g->GetColor();
  for (int b = 0; b < kBucketCount; ++b) {
    for (RenderCommand* aCommand = gRenderHead[b]; aCommand != nullptr; aCommand = aCommand->mNext) {
      ActiveFontLayer& anActive = *aCommand->mLayer;
      // Saved for each command, so one layer's mode does not carry over to a following command
      // whose -1 means the context's own mode.
      const int aSavedMode = g->GetDrawMode();
      if (aCommand->mDrawMode != -1) g->SetDrawMode(aCommand->mDrawMode);
      g->SetColor(aCommand->mColor);
      // The three weights add up to 65534, so the shift by 21 turns brightness into eight levels:
      // black gives 0, grey 128 gives 3 and white gives 7.
      const Color& c = aCommand->mColor;
      // Colours outside 0 to 255 must not pick an image outside the eight.
      const int aLevel = int(std::clamp<int64_t>(
          (int64_t(c.mRed) * 19660 + int64_t(c.mGreen) * 38666 + int64_t(c.mBlue) * 7208) >> 21, 0, 7));
      Image* anImage = nullptr;
      // Level 7 is the identity palette, so the plain image serves and no corrected one is built.
      if (anActive.mUseAlphaCorrection && anActive.mBaseLayer->mUseAlphaCorrection &&
          mAlphaCorrectionEnabled && aLevel != 7) {
        MemoryImage* aCorrected = anActive.mImages[aLevel].GetMemoryImage();
        // Entry 254 identifies the palette because its alpha differs in each, for example 244 in
        // palette 0 and 246 in palette 2; entry 255 is opaque in all eight. A mismatch or a
        // missing table has the image generated again.
        if (aCorrected == nullptr || aCorrected->mColorTable == nullptr ||
            aCorrected->mColorTable[254] != FONT_PALETTES[aLevel][254])
          aCorrected = anActive.GenerateAlphaCorrectedImage(aLevel).GetMemoryImage();
        anImage = aCorrected;
      }
      // Also the fallback when no corrected image could be had.
      if (anImage == nullptr) anImage = anActive.mImages[ActiveFontLayer::kDrawImage].GetMemoryImage();
      if (anImage != nullptr) g->DrawImage(anImage, aCommand->mDest[0], aCommand->mDest[1], aCommand->mSrc);
      g->SetDrawMode(aSavedMode);
    }
  }
  g->SetColor(aSavedColor);
  g->SetColorizeImages(aColorizeImages);
}

}  // namespace Fayn
