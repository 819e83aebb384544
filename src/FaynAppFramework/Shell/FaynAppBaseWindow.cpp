// The main window and its display: making the window, starting the display, the 3D mode, and moving
// between windowed and full-screen presentation; the screen-saver functions of the shell.
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/DemoCommands.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "System/SysInfo.h"
#include "System/TimeFunctions.h"
#include "Window/DisplayModeHost.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>

namespace Fayn {

namespace {

constexpr DWORD kWindowedStyle = 0x82C80000u;  // popup, clip children, caption, system menu
constexpr DWORD kFullScreenStyle = 0x90000000u;
constexpr DWORD kTopMost = 0x8u;
// MakeWindow sets a timer with this id on each window it carries through to its end.
constexpr UINT_PTR kFrameTimerId = 100;

// Both sizes start at 0, so a host that fills in nothing gives 0. ToggleFullscreen checks for a
// zero width before it divides by it.
int32_t MainDisplayWidth() {
  int32_t aWidth = 0;
  int32_t aHeight = 0;
  Halvorn::GetMainDisplaySize(aWidth, aHeight);
  return aWidth;
}

int32_t MainDisplayHeight() {
  int32_t aWidth = 0;
  int32_t aHeight = 0;
  Halvorn::GetMainDisplaySize(aWidth, aHeight);
  return aHeight;
}

// Where a picture of theWidth x theHeight is shown on a display, its shape kept: as tall as the display and
// centred between bars beside it, or, on a display narrower than the picture, as wide as the display and
// centred between bars above and below.
TRect<int> FitOnDisplay(int theWidth, int theHeight, int theDisplayWidth, int theDisplayHeight) {
  // An empty picture has no shape to keep, so it takes the whole display; this also keeps the
  // divisions below from dividing by zero.
  if (theWidth <= 0 || theHeight <= 0) return TRect<int>(0, 0, theDisplayWidth, theDisplayHeight);
  // The product is taken in 64 bits before the division. A 1600x1200 picture on a 1920x1080
  // display becomes 1600 * 1080 / 1200 = 1440 wide, with bars of 240 on each side.
  const int aWidth = int(int64_t(theWidth) * theDisplayHeight / theHeight);
  if (aWidth <= theDisplayWidth)
    return TRect<int>((theDisplayWidth - aWidth) / 2, 0, aWidth, theDisplayHeight);
  // Reached when the full-height picture is too wide: 960x600 on 1280x1024 would need 1638
  // columns, so it becomes 1280x800 with bars of 112 above and below.
  const int aHeight = int(int64_t(theHeight) * theDisplayWidth / theWidth);
  return TRect<int>(0, (theDisplayHeight - aHeight) / 2, theDisplayWidth, aHeight);
}

}  // namespace

// The height decides the size and the width follows from it at the end. With a logical screen of
// 1600x1200, no preferred size, no fixed aspect, a 1920x1080 display and a work height of 1040,
// the height is min(1200, 810) = 810, below the limit of 936, and the width becomes 810 * 1600 /
// 1200 = 1080.
void FaynAppBase::LargeWindowSize(int theDisplayWidth, int theDisplayHeight, int theWorkHeight, int& theWidth,
                                  int& theHeight) {
  theWidth = std::min(mWidth, int(0.75 * theDisplayWidth));
  theHeight = std::min(mHeight, int(0.75 * theDisplayHeight));
  if (mPreferredWidth != -1) theWidth = mPreferredWidth;
  if (mPreferredHeight != -1) theHeight = mPreferredHeight;
  // The limit comes after the preferences, so it binds a preferred height too: 1000 asked for on a
  // work height of 1000 gives 900.
  theHeight = std::min(theHeight, int(std::min(0.9 * theWorkHeight, double(mHeight))));
  const Ratio aRatio = mFixedWindowAspect ? mWindowAspect : Ratio(mWidth, mHeight);
  theWidth = theHeight * aRatio;
}

void FaynAppBase::PlainWindowSize(int& theWidth, int& theHeight) const {
  theWidth = mWidth;
  theHeight = mHeight;
  if (mFixedWindowAspect) theWidth = theHeight * mWindowAspect;
  // Either dimension at its limit is enough: a 1024x600 display gives 1024x600. This comes last,
  // so it also replaces a size made to the fixed aspect.
  if (mDisplayWidth <= 800 || mDisplayHeight <= 600) {
    theWidth = mDisplayWidth;
    theHeight = mDisplayHeight;
  }
}

// Replaces the window if there is one, starts the display on the new one and then brings focus,
// images, widget manager and timer into line with it. Init calls it with mIsWindowed forced to
// true. The early returns below skip that last part, so a new step that every window needs must
// not simply go at the end.
void FaynAppBase::MakeWindow() {
  if (mHWnd != nullptr) {
    // DestroyWindow sends messages while it runs. With the user data and the member cleared first,
    // neither leads from the dying window to the application or back.
    SetWindowLongA(mHWnd, GWL_USERDATA, 0);
    HWND anOld = mHWnd;
    mHWnd = nullptr;
    DestroyWindow(anOld);
    // The screen image came from the display as set up for the old window; a new one is handed
    // over once the display has started again.
    if (mWidgetManager != nullptr) mWidgetManager->mScreenImage = nullptr;
  }

  // Starts as the whole display, which stays in force if the query below does not fill it in.
  RECT aWorkArea{0, 0, MainDisplayWidth(), MainDisplayHeight()};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &aWorkArea, 0);
  // This looks at the desktop as first seen, not at the display's present size.
  const bool isLarge = mEnableWindowResize && mAllowLargeWindow && mDesktopHeight > 600;
  if (!isLarge && (mHeight >= aWorkArea.bottom - aWorkArea.top || mWidth >= aWorkArea.right - aWorkArea.left))
    mForceFullscreen = false;

  // Demo playback gets an ordinary window even when full screen was asked for.
  if (mPlayingDemoBuffer || mIsWindowed) {
    int aWidth = 0;
    int aHeight = 0;
    if (isLarge) {
      LargeWindowSize(mDesktopWidth, mDesktopHeight, int(aWorkArea.bottom - aWorkArea.top), aWidth, aHeight);
      // Noted for ToggleFullscreen, which takes the client size from here as long as the display
      // has not changed.
      adjestedWindowWidth = aWidth;
      adjestedWindowHeight = aHeight;
    }
    // A small display overrules the large size, for example a 768x1024 one, which passes the
    // desktop height test above but is too narrow.
    if (!isLarge || mDisplayWidth <= 800 || mDisplayHeight <= 600) PlainWindowSize(aWidth, aHeight);
    RECT aRect{0, 0, aWidth, aHeight};
    // The sizes so far are for the client area; this grows them by the caption and borders to the
    // outer size that window creation expects.
    AdjustWindowRect(&aRect, kWindowedStyle, FALSE);
    const int aWindowWidth = int(aRect.right - aRect.left);
    const int aWindowHeight = int(aRect.bottom - aRect.top);
    int aX = 64;
    int aY = 64;
    // A preferred x of -1 means no preference and leaves the window at 64, 64. Otherwise a margin
    // of 4 is kept inside the work area: with a right edge of 1920 and a window 1086 wide, 1500
    // becomes 830 and 0 becomes 4. The right and bottom limits are applied last, so they win when
    // the window is too big for both.
    if (mPreferredX != -1) {
      aX = std::max(mPreferredX, int(aWorkArea.left) + 4);
      aY = std::max(mPreferredY, int(aWorkArea.top) + 4);
      aX = std::min(aX, int(aWorkArea.right) - 4 - aWindowWidth);
      aY = std::min(aY, int(aWorkArea.bottom) - 4 - aWindowHeight);
    }
    const std::string aTitle = FaynStringToString(mTitle);
    mHWnd = CreateWindowExA(0, "MainWindow", aTitle.c_str(), kWindowedStyle, aX, aY, aWindowWidth,
                            aWindowHeight, nullptr, nullptr, gHInstance, nullptr);
    // Records the kind of window really made, which can differ from mIsWindowed during playback.
    // The display start goes by this one.
    mIsPhysWindowed = true;
  } else {
    mHWnd =
        CreateWindowExW(kTopMost, L"MainWindow", mTitle.c_str(), kFullScreenStyle, 0, 0, xGetSystemMetrics(0),
                        xGetSystemMetrics(1), nullptr, nullptr, gHInstance, nullptr);
    mIsPhysWindowed = false;
  }
  // Set only after creation, so messages sent while the window is being created find no
  // application pointer in it.
  if (mHWnd != nullptr) SetWindowLongA(mHWnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));

  // The display object is made once and outlives later windows, so a fall back from 3D is not
  // undone by making the window again.
  if (mDDInterface == nullptr) {
    mDDInterface = new DDInterface(this);
    mDDInterface->mIs3D = true;
  }

  const int aResult = InitDDInterface();
  const bool isWindowed = mIsPhysWindowed;
  if (isWindowed && aResult == DDInterface::RESULT_INVALID_COLORDEPTH) {
    // Once full screen has failed as well, no mode is left to try, so the program ends.
    if (mFullscreenFailed) {
      Popup(GetString("PLEASE_SET_COLOR_DEPTH", L"Please set your desktop color depth to 16 bit."));
      DoExit(1);
    }
    mForceFullscreen = false;
    return;
  }
  if (!isWindowed &&
      (aResult == DDInterface::RESULT_EXCLUSIVE_FAIL || aResult == DDInterface::RESULT_DISPCHANGE_FAIL)) {
    // Remembered so that a later colour depth failure in a window is known to be final.
    // SwitchScreenMode works on the existing window, and the steps below still run.
    mFullscreenFailed = true;
    SwitchScreenMode(true);
  } else if (aResult == DDInterface::RESULT_3D_FAIL) {
    Set3DAcclerated(false, true);
    return;
  } else if (aResult != DDInterface::RESULT_OK) {
    if (Is3DAccelerated()) {
      Set3DAcclerated(false, true);
    } else {
      ShowDisplayStartFailure(aResult);
    }
  }

  const bool wasActive = mActive;
  // Activation is asked of the system rather than assumed, since a new window need not have become
  // the active one.
  mActive = GetActiveWindow() == mHWnd;
  mPhysMinimized = false;
  if (mMinimized) {
    // Takes one off the mute count and the automatic count and sends the resulting volumes to the
    // devices again.
    if (mMuteOnLostFocus) Unmute(true);
    mMinimized = false;
    RehupFocus();
  }
  if (mActive != wasActive) RehupFocus();

  // InitDDInterface threw away the images' native data, so they have to be set up for the new
  // display before anything is drawn.
  ReInitImages();
  if (mWidgetManager != nullptr && mDDInterface != nullptr) {
    mWidgetManager->mScreenImage = mDDInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
  }
  // Gives a windowed application its final size and centred place; on a small display the call
  // turns to full screen instead. An application already in full screen is left as it is.
  if (!FScreen) ToggleFullscreen(true);
  // A timer goes with its window, so each new window needs its own.
  if (mHWnd != nullptr) SetTimer(mHWnd, kFrameTimerId, UINT(mFrameTime), nullptr);
}

// Does not return, because DoExit ends the process; the message therefore has to be shown first.
void FaynAppBase::ShowDisplayStartFailure(int theResult) {
  const FaynString aText = GetString("FAILED_INIT_DIRECTDRAW", L"Failed to initialize DirectDraw: ");
  Popup(aText + StringToFaynString(DDInterface::ResultToString(theResult) + " " +
                                   (mDDInterface != nullptr ? mDDInterface->mErrorString : std::string())));
  DoExit(1);
}

// Needs mDDInterface to exist. The first hook runs on every attempt, the second only after
// success. Callers must run ReInitImages after a success, since the images' native data is deleted
// here.
int FaynAppBase::InitDDInterface() {
  PreDDInterfaceInitHook();
  int aResult = DDInterface::RESULT_FAIL;
  {
    // Held over both steps so that no other holder of the lock sees the display between them.
    // DeleteNativeImageData takes the same lock again on this thread, so it must stay
    // re-enterable.
    AutoCrit aLock(mDDInterface->mCritSect);
    DeleteNativeImageData();
    aResult = mDDInterface->Init(mHWnd, mIsPhysWindowed);
  }
  // Comes before the result is checked, so a recording gets its refresh rate command even when the
  // start fails.
  DemoSyncRefreshRate();
  if (aResult != DDInterface::RESULT_OK) return aResult;

  const int aWidth = mDDInterface->mWidth;
  const int aHeight = mDDInterface->mHeight;
  // A display wider than the logical screen gets a negative left edge: 1600 logical and 1920 drawn
  // gives (1600 - 1920) / 2 = -160, so 160 extra columns show on each side.
  mScreenBounds = mCenterScreenInWindow
                      ? TRect<int>((mWidth - aWidth) / 2, (mHeight - aHeight) / 2, aWidth, aHeight)
                      : TRect<int>(0, 0, aWidth, aHeight);
  if (mWidgetManager != nullptr) mWidgetManager->Resize(mScreenBounds, mDDInterface->mPresentationRect);
  if (mDDInterface->mD3DInterface != nullptr &&
      (mDDInterface->mD3DInterface->GetCapsFlags() & RenderDevice3D::CAPF_RenderTargets) != 0)
    mSoftVSyncWait = false;
  PostDDInterfaceInitHook();
  return aResult;
}

void FaynAppBase::DemoSyncRefreshRate() {
  if (mDDInterface != nullptr) mSyncRefreshRate = mDDInterface->mRefreshRate;
  if (mRecordingDemoBuffer) {
    // ReadDemoDisplayCommand reads these fields back in the same order, the windowed flag and then
    // the rate in one byte; change both together.
    WriteDemoCommand(DEMO_REFRESH_RATE);
    mDemoBuffer.WriteBoolean(mIsWindowed);
    mDemoBuffer.WriteByte(uint8_t(mSyncRefreshRate));
  }
}

// The code is not looked at: whatever comes first is the display command.
void FaynAppBase::ReadDemoDisplayCommand() {
  PrepareDemoCommand(true);
  mDemoNeedsCommand = true;
  // The recorded mode and rate replace those of this machine, which is why Init reads them after
  // its first window and display are up.
  mIsWindowed = mDemoBuffer.ReadBoolean();
  mSyncRefreshRate = mDemoBuffer.ReadByte();
}

void FaynAppBase::Set3DAcclerated(bool is3D, bool reinit) {
  // Asking for the mode already set does nothing, not even a restart when reinit is true.
  if (mDDInterface == nullptr || mDDInterface->mIs3D == is3D) return;
  mDDInterface->mIs3D = is3D;
  // Without reinit only the flag changes, and it takes effect at the next display start.
  if (!reinit) return;
  const int aResult = InitDDInterface();
  if (is3D && aResult != DDInterface::RESULT_OK) {
    // Falls back once: the inner call has is3D false, so it cannot come here again. It either
    // finishes the restart or ends the program.
    Set3DAcclerated(false, reinit);
    return;
  }
  if (aResult == DDInterface::RESULT_OK) {
    ReInitImages();
    if (mWidgetManager != nullptr) {
      mWidgetManager->mScreenImage = mDDInterface->GetScreenImage();
      mWidgetManager->MarkAllDirty();
    }
    return;
  }
  ShowDisplayStartFailure(aResult);
}

// Moves the existing window and resets the display's sizes and rectangles without restarting the
// display. The argument is a request that a small display overrules.
void FaynAppBase::ToggleFullscreen(bool isWindowed) {
  const int32_t aWidth = MainDisplayWidth();
  const int32_t aHeight = MainDisplayHeight();
  const bool isStartLarge = mDisplayWidth > 800 && mDisplayHeight > 600;
  const bool isNowLarge = aWidth > 800 && aHeight > 600;
  // Both the recorded display and the present one must be small. At exactly 800x600 a display
  // counts as small, and the request and mIsWindowed are both turned to full screen.
  if (!isStartLarge && !isNowLarge) {
    isWindowed = false;
    mForceFullscreen = true;
    mIsWindowed = false;
  } else {
    mForceFullscreen = false;
  }
  // The window is moved up by this much and made taller by the same, which puts the title bar
  // above the display's top edge: a bar of 28 on a 1080 high display gives y = -28 and height
  // 1108.
  const int aBar = Halvorn::GetTitleBarOffset(mHWnd);
  DDInterface* aDisplay = mDDInterface;

  if (!isWindowed) {
    FScreen = true;
    // The logical screen's height in the display's shape: 4:3, or 8:5 on a wider display (1600 or 1920 by
    // 1200 for the high-resolution art, 800 or 960 by 600 for the other, whose screen image holds no more).
    const Ratio aDrawAspect =
        aWidth > 0 && double(aHeight) / double(aWidth) >= 0.75 ? Ratio(4, 3) : Ratio(8, 5);
    const int aDrawHeight = mHeight;
    const int aDrawWidth = aDrawHeight * aDrawAspect;
    if (aDisplay != nullptr) {
      aDisplay->mWidth = aDrawWidth;
      aDisplay->mHeight = aDrawHeight;
    }
    Halvorn::SetHostPresentationMode(mHWnd, Halvorn::kUIModeAllHidden,
                                     Halvorn::kUIOptionDisableProcessSwitch);
    SetWindowPos(mHWnd, HWND_TOPMOST, 0, -aBar, aWidth, aHeight + aBar, SWP_SHOWWINDOW);
    // Centred as in InitDDInterface; the drawn height is the logical height, so only x can be
    // offset.
    mScreenBounds =
        TRect<int>(mCenterScreenInWindow ? (mWidth - aDrawWidth) / 2 : 0, 0, aDrawWidth, aDrawHeight);
    if (aDisplay != nullptr) {
      // A 1920x1200 screen on a 1920x1080 display is shown 1728 wide, starting at x = 96.
      aDisplay->mPresentationRect = FitOnDisplay(aDrawWidth, aDrawHeight, aWidth, aHeight);
      aDisplay->mAspect.Set(aDrawWidth, aDrawHeight);
      if (mWidgetManager != nullptr) mWidgetManager->Resize(mScreenBounds, aDisplay->mPresentationRect);
    }
    return;
  }

  FScreen = false;
  Halvorn::SetHostPresentationMode(mHWnd, 0, 0);
  if (aDisplay != nullptr) {
    aDisplay->mWidth = mWidth;
    aDisplay->mHeight = mHeight;
  }
  int aClientWidth = adjestedWindowWidth;
  int aClientHeight = adjestedWindowHeight;
  // The noted size was worked out for the recorded display. On a different one it is computed
  // afresh, with the whole display height as the work height, so 1080 limits the height to 972.
  if (aWidth != mDisplayWidth || aHeight != mDisplayHeight) {
    RECT aWorkArea{0, 0, aWidth, aHeight};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &aWorkArea, 0);
    LargeWindowSize(aWidth, aHeight, aHeight, aClientWidth, aClientHeight);
  } else if (aClientWidth <= 0 || aClientHeight <= 0) {
    // Only a large window notes an adjusted size; any other keeps the size it was made with, never none.
    PlainWindowSize(aClientWidth, aClientHeight);
  }
  SetWindowPos(mHWnd, HWND_TOPMOST, 0, -aBar, aClientWidth, aClientHeight + aBar, SWP_SHOWWINDOW);
  // The draw size is the logical screen here, so the centring offsets are 0.
  mScreenBounds = TRect<int>(0, 0, mWidth, mHeight);
  if (aDisplay != nullptr) {
    // The picture fills the client area, so a window has no bars, unlike full screen.
    aDisplay->mPresentationRect = TRect<int>(0, 0, aClientWidth, aClientHeight);
    aDisplay->mAspect.Set(mWidth, mHeight);
    if (mWidgetManager != nullptr) mWidgetManager->Resize(mScreenBounds, aDisplay->mPresentationRect);
  }
  // Replaces the position given above and the one MakeWindow chose. Init moves the first window
  // afterwards if it is to stay windowed.
  Halvorn::CentreWindowOnMainDisplay(mHWnd);
}

void FaynAppBase::SwitchScreenMode() { SwitchScreenMode(mIsWindowed, Is3DAccelerated(), true); }

void FaynAppBase::SwitchScreenMode(bool wantWindowed) {
  SwitchScreenMode(wantWindowed, Is3DAccelerated(), false);
}

void FaynAppBase::SwitchScreenMode(bool wantWindowed, bool is3d, bool force) {
  (void)force;
  Set3DAcclerated(is3d, false);
  // Set before the call because ToggleFullscreen may turn it to false on a small display; the test
  // below then sees the mode really in use.
  mIsWindowed = wantWindowed;
  ToggleFullscreen(wantWindowed);
  if (mIsWindowed) Halvorn::CentreWindowOnMainDisplay(mHWnd);
  if (mIsOpeningURL) {
    // Shown without being activated, so the application does not take the focus while a URL is
    // being opened.
    __ShowWindow(mHWnd, SW_SHOWNOACTIVATE);
  } else {
    __ShowWindow(mHWnd, SW_SHOWNORMAL);
    SetForegroundWindow(mHWnd);
  }
  // During Init the window may be made before there is a sound manager.
  if (mSoundManager != nullptr) mSoundManager->SetCooperativeWindow(mHWnd, mIsWindowed);
}

// The display mode never changes on this host, so there is nothing to switch back.
void FaynAppBase::AvoidResolution() {}

// Remembers window rectangles between enumerations in a static map. A call with theRestore 0
// records a window not yet known; for a known window, either kind of call moves it back to its
// first recorded place. Entries are not removed, and returning 1 keeps the enumeration going.
BOOL FaynAppBase::ChangeDisplayWindowEnumProc(HWND theWindow, LPARAM theRestore) {
  static std::map<HWND, RECT> sRects;
  auto anItr = sRects.find(theWindow);
  if (theRestore == 0 && anItr == sRects.end()) {
    RECT aRect{};
    WINDOWPLACEMENT aPlacement{};
    aPlacement.length = sizeof aPlacement;
    GetWindowPlacement(theWindow, &aPlacement);
    // Hidden and minimized windows are left out, as their rectangle is not a place to put them
    // back to.
    if (__IsWindowVisible(theWindow) && aPlacement.showCmd != SW_SHOWMINIMIZED &&
        GetWindowRect(theWindow, &aRect))
      sRects[theWindow] = aRect;
  } else if (anItr != sRects.end()) {
    const RECT& aRect = anItr->second;
    __MoveWindow(theWindow, aRect.left, aRect.top, aRect.right - aRect.left, aRect.bottom - aRect.top, TRUE);
  }
  return 1;
}

// The host's screen saver reads as disabled: the flag stays false and nothing is measured.
void FaynAppBase::UpdateScreenSaverInfo(uint32_t theTick) {
  (void)theTick;
  if (mIsScreenSaver || !mIsPhysWindowed) return;
  gScreenSaverActive = false;
}

bool FaynAppBase::ScreenSaverWindowProc(HWND theWindow, UINT theMsg, WPARAM wParam, LPARAM lParam,
                                        LRESULT& theResult) {
  (void)theWindow;
  (void)lParam;
  // Only the screen-saver mode comes here; the host starts no saver, so only the commands are swallowed.
  if (theMsg == WM_SYSCOMMAND) {
    // The system uses the low four bits of a system command for itself, so they are masked off
    // before comparing: 0xF063 counts as 0xF060.
    const WPARAM aCommand = wParam & ~WPARAM(0xF);
    if (aCommand == 0xF040 || aCommand == 0xF050 || aCommand == 0xF060 || aCommand == 0xF140) {
      theResult = 0;
      return true;
    }
  }
  return false;
}

void FaynAppBase::LogScreenSaverError(const std::string& theError) {
  static bool sFirst = true;
  // The first call in a run empties the file and later ones append. The flag is cleared even if
  // opening fails, so the next call then appends to whatever was there.
  FILE* aFile = std::fopen("ScrError.txt", sFirst ? "w" : "a");
  sFirst = false;
  if (aFile == nullptr) return;
  char aTime[16] = {};
  const std::time_t aNow = std::time(nullptr);
  std::tm aLocal{};
  localtime_r(&aNow, &aLocal);
  std::strftime(aTime, sizeof aTime, "%H:%M:%S", &aLocal);
  std::fprintf(aFile, "%s %s %u\n", theError.c_str(), aTime, unsigned(GetTickCount()));
  std::fclose(aFile);
}

}  // namespace Fayn
