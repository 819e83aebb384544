/*
 * Wraps a GDI font so that its text can end up in the framework's own images. Init asks the
 * platform for the font and takes height and ascent from it, and the drawing methods select that
 * handle into a temporary memory context. DrawString renders the text over white and over black
 * and lets MattePixel work out colour and opacity from the pair. CreateImageFont instead puts 256
 * character codes into one strip and returns an ImageFont built on it. Each object owns its
 * handle, and each method puts back what it had selected before it lets a context go.
 */
#include "FaynAppFramework/Fonts/SysFont.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Module/HostStubs.h"
#include "Window/CDeviceContext.h"
#include "Window/WindowTypes.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Fayn {

namespace {

constexpr int kWhiteBrush = 0;
constexpr int kBlackBrush = 4;
constexpr int kTransparentBackground = 1;
constexpr int kOutlinePrecision = 4;
constexpr int kAntialiasedQuality = 4;

BITMAPINFO TopDownBitmap(int theWidth, int theHeight) {
  BITMAPINFO anInfo{};
  anInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  anInfo.bmiHeader.biWidth = theWidth;
  // A negative height makes the first row the top one. With 32 bits per pixel the rows have no
  // padding either, so the bits can be walked with the same index as a MemoryImage.
  anInfo.bmiHeader.biHeight = -theHeight;
  anInfo.bmiHeader.biPlanes = 1;
  anInfo.bmiHeader.biBitCount = 32;
  return anInfo;
}

HWND WindowOf(FaynAppBase* theApp) { return theApp != nullptr ? theApp->mHWnd : nullptr; }

// Contexts that were never made (no window, no memory context on this host) have nothing to give back.
void GiveBackDC(HWND theWindow, HDC theDC) {
  if (theDC != nullptr) ReleaseDC(theWindow, theDC);
}
void DeleteMemoryDC(HDC theDC) {
  if (theDC != nullptr) DeleteDC(theDC);
}

}  // namespace

LOGFONTA SysFont::MakeFontRequest(const std::string& theFace, int thePointSize, int thePixelsPerInch,
                                  int theScript, bool bold, bool italics, bool underline) {
  LOGFONTA aFont{};
  // There are 72 points to an inch, so 12 points at 96 pixels per inch give -16. The minus sign
  // asks GDI for that character height and not for a cell height.
  aFont.lfHeight = -MulDiv(thePointSize, thePixelsPerInch, 72);
  aFont.lfWeight = bold ? 700 : 400;
  aFont.lfItalic = italics ? 1 : 0;
  aFont.lfUnderline = underline ? 1 : 0;
  aFont.lfCharSet = BYTE(theScript);
  aFont.lfOutPrecision = kOutlinePrecision;
  aFont.lfQuality = kAntialiasedQuality;
  // The structure starts zeroed and its last byte is never written, so a long face name is cut but
  // still terminated.
  strncpy(aFont.lfFaceName, theFace.c_str(), LF_FACESIZE - 1);
  return aFont;
}

// Recovers one pixel from its two renderings. Over black a channel holds colour times opacity, and
// over white the uncovered part of 255 is added, so k + 255 - w is the opacity. Half-covered red
// reads 0xFF7F7F over white and 0x800000 over black: each channel gives 128 and the result is
// 0x80FF0000.
uint32_t SysFont::MattePixel(uint32_t theOnWhite, uint32_t theOnBlack) {
  // No difference between the backgrounds means that nothing shows through, so the pixel is
  // opaque.
  if (theOnWhite == theOnBlack) return theOnWhite | 0xFF000000u;
  // Both backgrounds are untouched, so there is no text here.
  if ((theOnWhite & 0xFFFFFF) == 0xFFFFFF && (theOnBlack & 0xFFFFFF) == 0) return 0;
  uint32_t aResult = 0;
  uint32_t anAlpha = 255;
  for (int aShift = 0; aShift <= 16; aShift += 8) {
    const uint32_t w = (theOnWhite >> aShift) & 0xFF;
    const uint32_t k = (theOnBlack >> aShift) & 0xFF;
    const uint32_t aCoverage = k + 255 - w;
    // A channel with no coverage has no colour to recover.
    const uint32_t aChannel = aCoverage == 0 ? 0 : std::min(255u, k * 255 / aCoverage);
    aResult |= aChannel << aShift;
    // Channels can differ in coverage and the smallest one becomes the alpha. Starting from 255
    // also caps it.
    anAlpha = std::min(anAlpha, aCoverage);
  }
  return aResult | (anAlpha << 24);
}

SysFont::SysFont(FaynAppBase* theApp, const std::string& theFace, int thePointSize, int theScript, bool bold,
                 bool italics, bool underline) {
  Init(theApp, theFace, thePointSize, theScript, bold, italics, underline, true);
}

// Uses a fixed 96 pixels per inch where the other constructor asks the device: 12 points request
// 16 pixels here, but 20 there on a 120 ppi display.
SysFont::SysFont(const std::string& theFace, int thePointSize, bool bold, bool italics, bool underline) {
  Init(gFaynAppBase, theFace, thePointSize, 0, bold, italics, underline, false);
}

SysFont::SysFont(const SysFont& theSysFont)
    : Font(), mApp(theSysFont.mApp), mShadow(false), mOverdrawBold(false) {
  // A new handle is made from the description of the old one, because both destructors delete
  // theirs and a shared handle would be deleted twice. The shadow and bold overdraw settings start
  // switched off in the copy.
  LOGFONTA aDescription{};
  GetObjectA(theSysFont.mFontHandle, sizeof(LOGFONTA), &aDescription);
  mFontHandle = CreateFontIndirectA(&aDescription);
  mHeight = theSysFont.mHeight;
  mAscent = theSysFont.mAscent;
}

SysFont::~SysFont() { DeleteObject(mFontHandle); }

void SysFont::Init(FaynAppBase* theApp, const std::string& theFace, int thePointSize, int theScript,
                   bool bold, bool italics, bool underline, bool useDevicePpi) {
  mApp = theApp;
  HDC aDC = GetDC(WindowOf(theApp));
  const int aPixelsPerInch = useDevicePpi ? GetDeviceCaps(aDC, LOGPIXELSY) : 96;
  const LOGFONTA r =
      MakeFontRequest(theFace, thePointSize, aPixelsPerInch, theScript, bold, italics, underline);
  mFontHandle = CreateFontA(r.lfHeight, r.lfWidth, r.lfEscapement, r.lfOrientation, r.lfWeight, r.lfItalic,
                            r.lfUnderline, r.lfStrikeOut, r.lfCharSet, r.lfOutPrecision, r.lfClipPrecision,
                            r.lfQuality, r.lfPitchAndFamily, theFace.c_str());
  // Metrics are those of the selected font, so it goes in before the query and the old one comes
  // back before the context is released.
  HGDIOBJ anOld = SelectObject(aDC, mFontHandle);
  TEXTMETRICA aMetrics{};
  const bool hasMetrics = GetTextMetricsA(aDC, &aMetrics) != FALSE;
  SelectObject(aDC, anOld);
  GiveBackDC(WindowOf(theApp), aDC);
  if (hasMetrics) {
    mHeight = aMetrics.tmHeight;
    mAscent = aMetrics.tmAscent;
  } else {
    // No platform font: the requested cell height, so layouts built on it keep their lines apart.
    mHeight = r.lfHeight < 0 ? -r.lfHeight : r.lfHeight;
    // A requested height of 16 gives an ascent of 16 - 3 = 13.
    mAscent = mHeight - mHeight / 5;
  }
  mShadow = false;
  mOverdrawBold = false;
}

int SysFont::StringWidth(const FaynString&) {
  HDC aDC = GetDC(WindowOf(mApp));
  HGDIOBJ anOld = SelectObject(aDC, mFontHandle);
  SelectObject(aDC, anOld);
  GiveBackDC(WindowOf(mApp), aDC);
  // The platform layer offers nothing that measures text.
  return 0;
}

void SysFont::DrawString(Graphics* g, int theX, int theY, const FaynString& theString, const Color& theColor,
                         const TRect<int>&) {
  if (g->mDestImage == GraphicsState::StaticImage()) return;
  HDC aDC = CreateCompatibleDC(nullptr);
  HGDIOBJ anOldFont = SelectObject(aDC, mFontHandle);
  const int aWidth = std::max(0, StringWidth(theString));
  const int aHeight = std::max(0, int(mHeight));
  const BITMAPINFO anInfo = TopDownBitmap(aWidth, aHeight);
  void* aBits[2] = {nullptr, nullptr};
  // One bitmap for each background; their pixels are read directly through aBits.
  HBITMAP aBitmaps[2] = {CreateDIBSection(aDC, &anInfo, 0, &aBits[0], nullptr, 0),
                         CreateDIBSection(aDC, &anInfo, 0, &aBits[1], nullptr, 0)};
  // COLORREF keeps red in the lowest byte and blue in the third.
  const COLORREF aTextColor = COLORREF(theColor.mRed + 256 * theColor.mGreen + 65536 * theColor.mBlue);
  const int aLength = int(theString.size());
  const RECT aRect{0, 0, aWidth, aHeight};
  for (int aPass = 0; aPass < 2; ++aPass) {
    HGDIOBJ anOldBitmap = SelectObject(aDC, aBitmaps[aPass]);
    WinFillRect(aDC, &aRect, static_cast<HBRUSH>(GetStockObject(aPass == 0 ? kWhiteBrush : kBlackBrush)));
    SetBkMode(aDC, kTransparentBackground);
    // The shadow goes down first, one pixel right and down, so that the text covers it. Bold
    // overdraw repeats a string one pixel further right.
    if (mShadow) {
      SetTextColor(aDC, 0);
      TextOutW(aDC, 1, 1, theString.c_str(), aLength);
      if (mOverdrawBold) TextOutW(aDC, 2, 1, theString.c_str(), aLength);
    }
    SetTextColor(aDC, aTextColor);
    TextOutW(aDC, 0, 0, theString.c_str(), aLength);
    if (mOverdrawBold) TextOutW(aDC, 1, 0, theString.c_str(), aLength);
    // A bitmap still selected into a context cannot be deleted, so it is taken out before the next
    // pass and the cleanup below.
    SelectObject(aDC, anOldBitmap);
  }
  SelectObject(aDC, anOldFont);

  std::unique_ptr<MemoryImage> anImage(new MemoryImage(mApp));
  anImage->Create(aWidth, aHeight);
  // Either bitmap may be missing and the image may not have taken the requested size; the loop
  // runs only if all the buffers match.
  if (aBits[0] != nullptr && aBits[1] != nullptr && anImage->mWidth == aWidth &&
      anImage->mHeight == aHeight) {
    uint32_t* anOnWhite = static_cast<uint32_t*>(aBits[0]);
    const uint32_t* anOnBlack = static_cast<const uint32_t*>(aBits[1]);
    uint32_t* aDest = anImage->GetBits();
    for (size_t i = 0; i < size_t(aWidth) * size_t(aHeight); ++i) {
      anOnWhite[i] = MattePixel(anOnWhite[i], anOnBlack[i]);
      aDest[i] = anOnWhite[i];
    }
    anImage->BitsChanged();
  }
  // theY is the baseline, and the image starts one ascent above it. The image is destroyed when
  // this method returns.
  g->DrawImage(anImage.get(), theX, theY - mAscent);
  DeleteObject(aBitmaps[0]);
  DeleteObject(aBitmaps[1]);
  DeleteMemoryDC(aDC);
}

Font* SysFont::Duplicate() { return new SysFont(*this); }

ImageFont* SysFont::CreateImageFont() {
  // The cell is twice the width of W, with a quarter of it as left margin for strokes that reach
  // outside their advance. If W is 10 wide and the height 16, cells are 20 by 32, the margins are
  // 5 and 8, and code 65 is drawn at x 1305.
  const int aCell = 2 * CharWidth(L'W');
  const int anXOffset = aCell / 4;
  const int aYOffset = mHeight / 2;
  const int anImageWidth = 257 * aCell;
  const int anImageHeight = 2 * mHeight;

  HDC aDC = CreateCompatibleDC(nullptr);
  const BITMAPINFO anInfo = TopDownBitmap(anImageWidth, anImageHeight);
  void* aBits = nullptr;
  HBITMAP aBitmap = CreateDIBSection(aDC, &anInfo, 0, &aBits, nullptr, 0);
  HGDIOBJ anOldBitmap = SelectObject(aDC, aBitmap);
  HGDIOBJ anOldFont = SelectObject(aDC, mFontHandle);
  HGDIOBJ anOldBrush = SelectObject(aDC, GetStockObject(kBlackBrush));
  Rectangle(aDC, 0, 0, anImageWidth, anImageHeight);
  SetBkMode(aDC, kTransparentBackground);
  // White text on black makes each channel a measure of coverage, which the copy below turns into
  // alpha.
  SetTextColor(aDC, 0xFFFFFF);
  for (int i = 0; i < 256; ++i) {
    const char aChar = char(i);
    TextOutA(aDC, anXOffset + i * aCell, aYOffset, &aChar, 1);
  }
  // GDI may batch its calls, so they have to be finished before the bitmap's memory is read.
  GdiFlush();
  SelectObject(aDC, anOldBrush);
  SelectObject(aDC, anOldBitmap);
  SelectObject(aDC, anOldFont);
  DeleteMemoryDC(aDC);

  MemoryImage* anImage = new MemoryImage(mApp);
  anImage->Create(anImageWidth, anImageHeight);
  uint32_t* aDest = anImage->GetBits();
  const uint32_t* aRendered = static_cast<const uint32_t*>(aBits);
  // The low byte becomes the alpha of a white pixel: 0x00808080 turns into 0x80FFFFFF. Without a
  // bitmap each pixel is fully transparent white.
  for (size_t i = 0; aDest != nullptr && i < anImage->PixelCount(); ++i)
    aDest[i] = ((aRendered != nullptr ? aRendered[i] & 0xFF : 0u) << 24) | 0xFFFFFFu;
  anImage->BitsChanged();
  // Deleted only after the copy, because aBits points into this bitmap's memory.
  DeleteObject(aBitmap);

  ImageFont* aFont = new ImageFont(anImage);
  FontLayer& aLayer = aFont->mFontData->mLayers.back();
  // The font owns its glyph image.
  aLayer.mImage.mOwnsUnshared = true;
  aLayer.mImage = anImage;
  aLayer.mAscent = mAscent;
  aLayer.mHeight = mHeight;
  for (int i = 0; i < 256; ++i) {
    CharData* aGlyph = aLayer.mGlyphs.GetCharData(wchar_t(i), true);
    if (aGlyph == nullptr) continue;  // code 0 has no glyph
    // The rectangle takes the whole cell with its margins, the negative offset moves the glyph
    // back by them, and mWidth holds the character's own width, so wide cells do not spread the
    // text.
    aGlyph->mImageRect = TRect<int>(i * aCell, 0, aCell, anImageHeight);
    aGlyph->mWidth = CharWidth(wchar_t(i));
    aGlyph->mOffset = TPoint<int>(-anXOffset, -aYOffset);
  }
  // Has to follow the glyph and metric setup it reads from. Marking the result valid then records
  // that the layers are up to date.
  aFont->GenerateActiveFontLayers();
  aFont->mActiveLayersValid = true;
  return aFont;
}

}  // namespace Fayn
