#include "FaynAppFramework/Diagnostics/FPSOverlay.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <algorithm>
#include <memory>

namespace Fayn {

int32_t gFrameCount = 0;
PerfTimer gFPSTimer;
int32_t gFPSDisplay = 0;
bool gForceDisplay = false;
DDImage* gFPSImage = nullptr;
DevScreenState gDevScreens;

bool DevScreenState::TimesFrames(const FaynAppBase* theApp) const {
  return theApp->mShowFPS && mFPSOverlayMode == 0;
}

bool DevScreenState::ShowsAnything(const FaynAppBase* theApp) const {
  return theApp->mShowFPS || mInfoPanelMode != 0;
}

namespace {

// The virtual frame rate shown when updates and draws are fast enough to give more.
constexpr float kMaxVirtualFPS = 999.9f;
// With this many updates timed and hardly any draws, drawing has stalled: the rate is shown as unknown.
constexpr int kStallUpdates = 75;
constexpr int kStallDraws = 4;
constexpr int kMeasureUpdates = 50;
constexpr int kMeasureDraws = 5;

std::unique_ptr<Font> gDevFonts[2];
bool gDevFontTried[2] = {false, false};

void ResetVirtualStats() {
  gDevScreens.mFPSUpdateTime = 0.0;
  gDevScreens.mFPSDrawTime = 0.0;
  gDevScreens.mFPSUpdateCount = 0;
  gDevScreens.mFPSDrawCount = 0;
}

// The box, made once on the application's display: two lines of the small font and a pixel around them.
DDImage* EnsureFPSImage(FaynAppBase* theApp, Font* theFont) {
  if (gFPSImage != nullptr) return gFPSImage;
  const int aHeight = theFont != nullptr ? theFont->GetHeight() : 0;
  int aWidth = kFPSImageMinWidth;
  if (theFont != nullptr) aWidth = std::max(aWidth, theFont->StringWidth(L"VirtFPS: 999.9") + 6);
  gFPSImage = new DDImage(theApp != nullptr ? theApp->mDDInterface : nullptr);
  gFPSImage->Create(aWidth, 2 * aHeight + 2);
  gFPSImage->SetImageMode(false, false);
  gFPSImage->SetVolatile(true);
  gFPSImage->mPurgeBits = false;
  gFPSImage->mWantDDSurface = true;
  gFPSImage->PurgeBits();
  return gFPSImage;
}

// Opaque black, written straight into the pixels: a display image without a 3D display has no other
// way to be filled.
void ClearBox() {
  uint32_t* aBits = gFPSImage->GetBits();
  if (aBits != nullptr)
    std::fill(aBits, aBits + size_t(gFPSImage->GetWidth()) * size_t(gFPSImage->GetHeight()), 0xFF000000u);
  gFPSImage->BitsChanged();
}

// The box's lines in white: theFirst at theFirstY, theSecond (when any) a font height below the first
// line's baseline plus one.
void DrawBoxLines(Font* theFont, const FaynString& theFirst, int theFirstX, int theFirstY,
                  const FaynString& theSecond) {
  ClearBox();
  if (theFont != nullptr) {
    Graphics g(gFPSImage);
    g.SetColor(Color(0xFFFFFF));
    g.SetFont(theFont);
    g.DrawString(theFirst, theFirstX, theFirstY);
    if (!theSecond.empty()) g.DrawString(theSecond, theFirstX, theFont->GetAscent() + theFont->GetHeight());
  }
  ++gFPSImage->mBitsChangedCount;
}

}  // namespace

Font* GetDevFont(bool isLarge) {
  const int anIndex = isLarge ? 1 : 0;
  if (!gDevFontTried[anIndex] && gFaynAppBase != nullptr) {
    gDevFontTried[anIndex] = true;
    auto aFont = std::make_unique<ImageFont>(gFaynAppBase, isLarge ? kDevFontLarge : kDevFontSmall);
    if (aFont->mFontData != nullptr && aFont->mFontData->mDataLoaded) gDevFonts[anIndex] = std::move(aFont);
  }
  return gDevFonts[anIndex].get();
}

void SetDevFont(bool isLarge, Font* theFont) {
  const int anIndex = isLarge ? 1 : 0;
  gDevFonts[anIndex].reset(theFont);
  gDevFontTried[anIndex] = true;
}

void FreeDevOverlays() {
  delete gFPSImage;
  gFPSImage = nullptr;
  for (int i = 0; i < 2; ++i) {
    gDevFonts[i].reset();
    gDevFontTried[i] = false;
  }
}

void RestartFPSMeasurement() {
  gFPSTimer.Start();
  gFrameCount = 0;
  gForceDisplay = true;
}

void CalculateFPS() {
  FaynAppBase* anApp = gFaynAppBase;
  DevScreenState& s = gDevScreens;
  ++gFrameCount;
  if (s.mFPSUpdateCount >= kStallUpdates && s.mFPSDrawCount <= kStallDraws) {
    s.mCurVFPS = 0.0f;
    ResetVirtualStats();
    gForceDisplay = true;
  }
  const bool isStepping = s.mStepMode != 0;
  if ((s.mFPSUpdateCount >= kMeasureUpdates && s.mFPSDrawCount >= kMeasureDraws) ||
      (isStepping && s.mFPSUpdateCount >= 1 && s.mFPSDrawCount >= 1)) {
    const float anUpdateMs = static_cast<float>(s.mFPSUpdateTime / s.mFPSUpdateCount);
    const float aDrawMs = static_cast<float>(s.mFPSDrawTime / s.mFPSDrawCount);
    s.mCurVFPS = std::min(1000.0f / (anUpdateMs + aDrawMs), kMaxVirtualFPS);
    ResetVirtualStats();
    gForceDisplay = true;
  }

  Font* aFont = GetDevFont(false);
  EnsureFPSImage(anApp, aFont);

  const double aDuration = gFPSTimer.GetDuration();
  if (aDuration < 1000.0 && !gForceDisplay) return;
  if (aDuration >= 1000.0) {
    gFPSTimer.Stop();
    gFPSDisplay = static_cast<int32_t>(0.5 + gFrameCount * 1000.0 / gFPSTimer.GetDuration());
    gFPSTimer.Start();
    gFrameCount = 0;
  }
  gForceDisplay = false;

  const float aVirtual = s.mCurVFPS;
  const FaynString aVirtualLine =
      aVirtual == 0.0f ? FaynString(L"VirtFPS: -") : StrFormat(L"VirtFPS: %.1f", double(aVirtual));
  DrawBoxLines(aFont, StrFormat(L"ActFPS: %d", gFPSDisplay), 3, aFont != nullptr ? aFont->GetAscent() + 1 : 0,
               aVirtualLine);
}

void FPSDrawCoords(int theX, int theY) {
  Font* aFont = GetDevFont(false);
  EnsureFPSImage(gFaynAppBase, aFont);
  DrawBoxLines(aFont, StrFormat(L"%d,%d", theX, theY), 2, aFont != nullptr ? aFont->GetAscent() : 0,
               FaynString());
}

}  // namespace Fayn
