// The developer keys and what they show over the screen: F8 the frame-rate box (Shift+F8 the pointer's
// position), F9 the information panel, F10 a screenshot, F11 the image dump and the memory report; F5
// reloads every resource whose file changed (FaynAppBaseReload.cpp).
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Diagnostics/InfoPanel.h"
#include "FaynAppFramework/Diagnostics/ProgramInfoDump.h"
#include "FaynAppFramework/Diagnostics/Screenshot.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/KeyCodes.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>

namespace Fayn {

namespace {
constexpr int kKeyF5 = 116;
constexpr int kKeyF8 = 119;
constexpr int kKeyF9 = 120;
constexpr int kKeyF10 = 121;
constexpr int kKeyF11 = 122;
constexpr int kInfoPanelModes = 3;
}  // namespace

bool FaynAppBase::DebugKeyDown(int theKey) {
  const bool isShift = mWidgetManager != nullptr && mWidgetManager->mKeyDown[KEYCODE_SHIFT];
  switch (theKey) {
    case kKeyF5:
      ReloadAllResources();
      return true;
    case kKeyF8:
      ToggleFPSOverlay(this, isShift);
      return true;
    case kKeyF9:
      gDevScreens.mInfoPanelMode = (gDevScreens.mInfoPanelMode + 1) % kInfoPanelModes;
      // Loaded at the key, not at the next draw (see ToggleFPSOverlay).
      if (gDevScreens.mInfoPanelMode != 0) GetDevFont(true);
      if (mWidgetManager != nullptr) mWidgetManager->MarkAllDirty();
      return true;
    case kKeyF10:
      TakeScreenshot(this, "image");
      return true;
    case kKeyF11:
      DumpProgramInfo(this);
      ShowMemoryUsage(this);
      return true;
    default:
      return false;
  }
}

void ToggleFPSOverlay(FaynAppBase* theApp, bool showCoords) {
  DevScreenState& s = gDevScreens;
  const int aMode = showCoords ? 1 : 0;
  // The other box's key switches to it rather than off.
  theApp->mShowFPS = !theApp->mShowFPS || s.mFPSOverlayMode != aMode;
  s.mFPSOverlayMode = aMode;
  if (theApp->mShowFPS) {
    // The font is loaded here, at the key's update, rather than at the first draw: loading writes the
    // font cache, which a demo records, and a replay draws at other updates than its recording did.
    GetDevFont(false);
    RestartFPSMeasurement();
    s.mCurVFPS = 0.0f;
    s.mFPSUpdateCount = 0;
    s.mFPSUpdateTime = 0.0;
    s.mFPSDrawCount = 0;
    s.mFPSDrawTime = 0.0;
  } else if (theApp->mWidgetManager != nullptr) {
    // The widgets paint over where the box was.
    theApp->mWidgetManager->MarkAllDirty();
  }
}

void DrawDevOverlays(FaynAppBase* theApp) {
  WidgetManager* aWidgets = theApp->mWidgetManager;
  if (aWidgets == nullptr || aWidgets->mScreenImage == nullptr) return;
  // The corners are those of the drawing area that is presented: on a wide display it is wider than the
  // game's logical screen, which sits centred in it; in a window only the logical screen is shown of a
  // screen image that may have been made wider.
  int aScreenWidth = aWidgets->mScreenImage->GetWidth();
  int aScreenHeight = aWidgets->mScreenImage->GetHeight();
  if (const DDInterface* aDisplay = theApp->mDDInterface;
      aDisplay != nullptr && aDisplay->mWidth > 0 && aDisplay->mHeight > 0) {
    aScreenWidth = std::min(aScreenWidth, aDisplay->mWidth);
    aScreenHeight = std::min(aScreenHeight, aDisplay->mHeight);
  }
  Graphics g(aWidgets->mScreenImage);
  const int aPanelMode = gDevScreens.mInfoPanelMode;
  if (aPanelMode != 0)
    DrawInfoPanel(&g, GetDevFont(true), BuildInfoStrings(theApp), aPanelMode, aScreenHeight);
  if (!theApp->mShowFPS) return;
  if (gDevScreens.mFPSOverlayMode == 0)
    CalculateFPS();
  else
    FPSDrawCoords(aWidgets->mLastMouseX, aWidgets->mLastMouseY);
  if (gFPSImage != nullptr)
    g.DrawImage(gFPSImage, aScreenWidth - gFPSImage->GetWidth() - kFPSImageMargin,
                aScreenHeight - gFPSImage->GetHeight() - kFPSImageMargin);
}

}  // namespace Fayn
