// The developer reload's main-thread side: while the reload thread works, the main thread keeps the window
// alive and draws a progress box over the middle of the screen, then puts back what the box covered.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Diagnostics/FaynCache.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <memory>

namespace Fayn {

namespace {

constexpr int kBoxWidth = 300;
constexpr int kBoxHeight = 150;
constexpr int kBarWidth = 250;
constexpr int kBarHeight = 20;
constexpr uint32_t kReloadPollMs = 20;

// The box's place on the screen image: centred on half the image's size.
TRect<int> BoxRect(const Image* theScreen) {
  const int aHalfWidth = theScreen->mWidth / 2;
  const int aHalfHeight = theScreen->mHeight / 2;
  return TRect<int>(aHalfWidth - kBoxWidth / 2, aHalfHeight - kBoxHeight / 2, kBoxWidth, kBoxHeight);
}

// The texts are narrow; each byte becomes one character.
FaynString Widen(const std::string& theText) {
  FaynString aWide;
  aWide.reserve(theText.size());
  for (const char aChar : theText) aWide += static_cast<wchar_t>(static_cast<unsigned char>(aChar));
  return aWide;
}

void WriteCentred(Graphics& g, Font* theFont, const std::string& theText, int theX, int theY) {
  if (theFont == nullptr) return;
  g.SetFont(theFont);
  g.WriteString(Widen(theText), theX, theY, 0, 0);
}

}  // namespace

bool FaynAppBase::ReloadAllResources() {
  // A key that reaches the debug keys while the box is up (a replay acts on live keys too) starts no second
  // reload inside the first.
  if (mReloadRunning) return false;
  const bool wasFullScreen = !mIsWindowed;
  if (wasFullScreen) SwitchScreenMode(true);

  // The box's fonts are loaded here, before the work starts, so that they load whether or not the box is
  // drawn at all: loading reads and writes files a demo records.
  GetDevFont(true);
  GetDevFont(false);

  mReloadStatus.Reset();
  mReloadRunning = true;
  if (!BeginThread(&FaynAppBase::ReloadAllResourcesProcStub)) {
    // No thread: do the work here; the box is then never drawn.
    ReloadAllResourcesProc();
  }

  const bool wasRunning = mRunning;
  mRunning = true;

  MemoryImage* aScreen = mWidgetManager != nullptr ? mWidgetManager->mScreenImage : nullptr;
  std::unique_ptr<DDImage> aSaved(new DDImage(mDDInterface));
  TRect<int> aBox;
  if (aScreen != nullptr) {
    aBox = BoxRect(aScreen);
    aSaved->AddImageFlags(IMAGE_FLAG_RENDER_TARGET);
    aSaved->Create(kBoxWidth, kBoxHeight);
    aSaved->SetImageMode(false, false);
    Graphics g(aSaved.get());
    g.DrawImage(aScreen, 0, 0, aBox);
  }

  float aLastProgress = -1.0f;
  std::string aLastState;
  while (mReloadRunning) {
    const ReloadStatus::Snapshot aShown = mReloadStatus.Get();
    // A new item count alone is not worth a redraw; the bar or the step moves with every item anyway.
    if (aShown.mProgress != aLastProgress || aShown.mState != aLastState) {
      ReloadAllResources_DrawStateUpdate(aShown.mState, aShown.mDetail, aShown.mProgress);
      aLastProgress = aShown.mProgress;
      aLastState = aShown.mState;
    }
    MSG aMsg;
    while (mReloadRunning && PeekMessageA(&aMsg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&aMsg);
      DispatchMessageA(&aMsg);
    }
    SleepMs(kReloadPollMs);
  }

  mRunning = wasRunning;
  // Input given while the box was up is dropped rather than acted on afterwards.
  mDeferredMessages.clear();
  if (aScreen != nullptr) {
    Graphics g(aScreen);
    g.DrawImage(aSaved.get(), aBox.mX, aBox.mY);
  }
  aSaved.reset();
  if (mWidgetManager != nullptr) mWidgetManager->MarkAllDirty();
  if (mHWnd != nullptr) InvalidateRect(mHWnd, nullptr, FALSE);
  // The time spent is not made up with catch-up updates.
  ClearUpdateBacklog(false);

  if (wasFullScreen) {
    SwitchScreenMode(false);
    mHasFocus = false;
    mActive = true;
    mMinimized = false;
    RehupFocus();
  }
  return true;
}

void FaynAppBase::ReloadAllResources_DrawStateUpdate(const std::string& theState,
                                                     const std::string& theDetail, float theProgress) {
  MemoryImage* aScreen = mWidgetManager != nullptr ? mWidgetManager->mScreenImage : nullptr;
  if (aScreen == nullptr) return;
  // The fonts may be the reload thread's items too: it replaces their data only under this lock.
  AutoCrit aLock(mCritSect);
  Font* aLarge = GetDevFont(true);
  Font* aSmall = GetDevFont(false);
  const TRect<int> aBox = BoxRect(aScreen);
  const int aCentreX = aScreen->mWidth / 2;
  const int aCentreY = aScreen->mHeight / 2;

  Graphics g(aScreen);
  g.SetColor(Color(255, 255, 255));
  g.WinFillRect(aBox);
  g.SetColor(Color(0, 0, 0));
  g.WinFillRect(aBox.mX + 2, aBox.mY + 2, aBox.mWidth - 4, aBox.mHeight - 4);
  g.SetColor(Color(255, 255, 255));
  WriteCentred(g, aLarge, theState, aCentreX, aCentreY - 30);
  WriteCentred(g, aSmall, theDetail, aCentreX, aCentreY);

  TRect<int> aBar(aCentreX - kBarWidth / 2, aCentreY + 20, kBarWidth, kBarHeight);
  g.SetColor(Color(255, 255, 255));
  g.WinFillRect(aBar.mX - 2, aBar.mY - 2, aBar.mWidth + 4, aBar.mHeight + 4);
  g.SetColor(Color(32, 32, 32));
  g.WinFillRect(aBar);
  aBar.mWidth = static_cast<int>(kBarWidth * theProgress);
  g.SetColor(Color(128, 128, 128));
  g.WinFillRect(aBar);

  if (!gFaynCache.Connected()) {
    g.SetColor(Color(255, 0, 0));
    WriteCentred(g, aSmall, "Performance warning: not loaded with FaynCache", aCentreX, aCentreY + 65);
  }
  if (mHWnd != nullptr) InvalidateRect(mHWnd, nullptr, FALSE);
}

void FaynAppBase::ReloadAllResourcesProcStub(void* theArg) {
  static_cast<FaynAppBase*>(theArg)->ReloadAllResourcesProc();
}

}  // namespace Fayn
