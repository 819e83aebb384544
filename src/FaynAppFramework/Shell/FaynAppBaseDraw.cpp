// Drawing what changed into the screen image and presenting it: at least once a second, at most once a
// display refresh, at once for a changed custom cursor, and spaced out while the loading thread runs.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/PerfTimer.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/DemoTools.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "System/TimeFunctions.h"
#include "Window/WindowFunctions.h"

#include <algorithm>

namespace Fayn {

std::atomic<bool> gIsFailing{false};
bool gScreenSaverActive = false;
int adjestedWindowWidth = 0;
int adjestedWindowHeight = 0;

namespace {

// An unchanged screen is still presented this often.
const uint32_t kIdlePresentMs = 1000;
// Presents while loading: drawing time (at least 15 ms) plus 35 ms apart.
const int kLoadingMinDrawMs = 15;
const int kLoadingPresentGapMs = 35;
const uint32_t kScreenSaverCheckMs = 1000;
const uint32_t kRecreateRetryMs = 1001;

}  // namespace

bool FaynAppBase::DrawDirtyStuff() {
  if (gIsFailing) {
    Redraw(nullptr);
    mHasPendingDraw = false;
    mLastDrawWasEmpty = true;
    return false;
  }

  const uint32_t aNow = timeGetTime();
  if (aNow - mLastScreenSaverCheck > kScreenSaverCheckMs) {
    mLastScreenSaverCheck = aNow;
    UpdateScreenSaverInfo(aNow);
  }

  if (gScreenSaverActive) {
    mHasPendingDraw = false;
    mLastDrawWasEmpty = true;
    return false;
  }

  const bool showsDemoTimeLeft = mShowFPS && mPlayingDemoBuffer;
  if (showsDemoTimeLeft) CalculateDemoTimeLeft();

  // Frames keep to the display's refresh: the software renderer would otherwise draw every update, a
  // hundred frames a second, where the display shows sixty. An update that comes sooner leaves its changes
  // marked for the next draw. A changed custom cursor is drawn at once; an unpaced run draws as it is told.
  if (mDDInterface != nullptr && mUnpacedDrawPeriod == 0 && !mCustomCursorDirty &&
      aNow - mLastDrawTick < static_cast<uint32_t>(std::max(mDDInterface->mMillisecondsPerFrame, 0))) {
    mHasPendingDraw = false;
    mLastDrawWasEmpty = true;
    return false;
  }

  // Shown developer screens are drawn every step, over a screen the widgets drew afresh for the panel.
  const bool showsDevOverlays = gDevScreens.ShowsAnything(this);
  if (gDevScreens.mInfoPanelMode != 0 && mWidgetManager != nullptr) mWidgetManager->MarkAllDirty();
  PerfTimer aDrawTimer;
  aDrawTimer.Start();

  mIsDrawing = true;
  if (mWidgetManager != nullptr && mDDInterface != nullptr)
    mWidgetManager->mShownRect = mDDInterface->PresentedSource();
  const bool didDraw = mWidgetManager != nullptr && mWidgetManager->DrawScreen();
  mIsDrawing = false;

  const uint32_t aNextDrawTick = mNextDrawTick.load(std::memory_order_relaxed);
  const bool isIdle =
      !didDraw && !showsDevOverlays && aNow - mLastDrawTick < kIdlePresentMs && !mCustomCursorDirty;
  if (isIdle || static_cast<int32_t>(aNow - aNextDrawTick) < 0) {
    mHasPendingDraw = false;
    mLastDrawWasEmpty = true;
    return false;
  }

  if (showsDemoTimeLeft) DrawDemoTimeLeft();
  if (showsDevOverlays) DrawDevOverlays(this);
  if (gDevScreens.TimesFrames(this)) {
    gDevScreens.mFPSDrawTime += aDrawTimer.GetDuration();
    ++gDevScreens.mFPSDrawCount;
  }

  mLastDrawWasEmpty = false;
  mDrawCount.fetch_add(1, std::memory_order_relaxed);
  mDrawTime += static_cast<int>(timeGetTime() - aNow);

  if (mWaitForVSync && mIsPhysWindowed && mSoftVSyncWait && mDDInterface != nullptr &&
      mUnpacedDrawPeriod == 0) {
    const uint32_t aSinceLast = timeGetTime() - mLastDrawTick;
    const uint32_t aFrameMs = static_cast<uint32_t>(std::max(mDDInterface->mMillisecondsPerFrame, 0));
    if (aSinceLast < aFrameMs) SleepMs(aFrameMs - aSinceLast);
  }

  const uint32_t aPresentStart = timeGetTime();
  mLastDrawTick = aPresentStart;
  Redraw(nullptr);
  UpdateFTimeAcc();
  const uint32_t aPresentEnd = timeGetTime();
  mScreenBltTime = static_cast<int>(aPresentEnd - aPresentStart);

  if (mLoadingThreadStarted.load(std::memory_order_acquire) &&
      !mLoadingThreadCompleted.load(std::memory_order_acquire)) {
    const int aDrawMs = static_cast<int>(aPresentEnd - aNow);
    uint32_t aNext =
        aNextDrawTick + static_cast<uint32_t>(std::max(aDrawMs, kLoadingMinDrawMs) + kLoadingPresentGapMs);
    if (static_cast<int32_t>(aNext - aPresentEnd) < 0) aNext = aPresentEnd;
    mNextDrawTick.store(aNext, std::memory_order_relaxed);
  } else {
    mNextDrawTick.store(aPresentEnd, std::memory_order_relaxed);
  }

  mHasPendingDraw = false;
  mCustomCursorDirty = false;
  return true;
}

void FaynAppBase::DrawDemoTimeLeft() {
  if (gDemoTimeLeftImage == nullptr || mWidgetManager == nullptr || mWidgetManager->mScreenImage == nullptr)
    return;
  // Above the frame-rate overlay, which sits in the bottom-right corner of the drawing area.
  const int aFPSHeight = gFPSImage != nullptr ? gFPSImage->GetHeight() : 0;
  Image* aScreen = mWidgetManager->mScreenImage;
  Graphics g(aScreen);
  g.DrawImage(gDemoTimeLeftImage, aScreen->GetWidth() - gDemoTimeLeftImage->GetWidth() - 10,
              aScreen->GetHeight() - aFPSHeight - gDemoTimeLeftImage->GetHeight() - 15);
}

void FaynAppBase::Redraw(TRect<int>* theClipRect) {
  if (mIsDrawing || mShutdown || mMinimized || gScreenSaverActive) return;
  // Nothing to present before the display exists (headless runs and tests).
  if (mDDInterface == nullptr) return;

  if (mDDInterface->Redraw(theClipRect)) {
    if (gIsFailing) {
      gIsFailing = false;
      mLastRecreateAttempt = 0;
    }
    return;
  }

  gIsFailing = true;
  WINDOWPLACEMENT aPlacement{};
  aPlacement.length = sizeof(aPlacement);
  GetWindowPlacement(mHWnd, &aPlacement);
  const uint32_t aNow = timeGetTime();

  const bool isWindowMinimized = aPlacement.showCmd == SW_SHOWMINIMIZED || mMinimized;
  const bool mayRecreate = mActive || (aNow - mLastRecreateAttempt >= kRecreateRetryMs && mIsPhysWindowed);
  if (!mayRecreate || isWindowMinimized) return;

  if (mWidgetManager != nullptr) mWidgetManager->mScreenImage = nullptr;
  mLastRecreateAttempt = aNow;
  const int aResult = InitDDInterface();
  if (aResult == DDInterface::RESULT_INVALID_COLORDEPTH) {
    if (mIsWindowed && mActive) mForceFullscreen = false;
    return;
  }
  if (aResult == DDInterface::RESULT_3D_FAIL) {
    Set3DAcclerated(false, true);
    return;
  }
  if (aResult != DDInterface::RESULT_OK) return;

  ReInitImages();
  if (mWidgetManager != nullptr) {
    mWidgetManager->mScreenImage = mDDInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
  }
}

}  // namespace Fayn
