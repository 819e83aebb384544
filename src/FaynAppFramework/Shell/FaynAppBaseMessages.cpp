// The window procedure of both windows and the deferred messages: what the platform needs answered during
// its dispatch is answered at once, input and state messages wait in a list that the update step empties one
// message at a time, recorded into a demo and ignored while one plays.
#include "FaynAppFramework/Foundation/Debug.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/DemoCommands.h"
#include "FaynAppFramework/Shell/DemoTools.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Cursor/Tesmora_cursor.h"
#include "Module/HostStubs.h"
#include "System/RunLoop.h"
#include "System/SysInfo.h"
#include "System/TimeFunctions.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Fayn {

// Tick count of the latest system command 0xF170, noted in WindowProc even when the command itself
// is then refused.
uint32_t gPowerSaveTick = 0;
// Host tick count taken when a full-screen window is minimised on losing activation; the next
// activation compares against it to choose between a plain bring-to-front and a return to full
// screen.
uint32_t gTimeStamp = 0;
// Set when Command-F is typed in full screen and cleared by any other Command character.
// runHandleSpacesTimer reads it later, so it has to outlive the message that set it.
bool isCmdFpressed = false;

namespace {

// Messages this procedure names that the platform's headers do not.
constexpr UINT kWmEnable = 10;
constexpr UINT kWmQueryOpen = 19;
constexpr UINT kWmEraseBackground = 20;
constexpr UINT kWmEndSession = 22;
constexpr UINT kWmSetCursor = 32;
constexpr UINT kWmNcLButtonDown = 161;
constexpr UINT kWmSysKeyDown = 260;
constexpr UINT kWmSysKeyUp = 261;
constexpr UINT kWmSysChar = 262;
constexpr UINT kWmPowerBroadcast = 536;
constexpr UINT kWmDisplayChange = 126;
constexpr UINT kWmSysColorChange = 21;
constexpr UINT kWmFirstMouse = 512;
constexpr UINT kWmLastMouse = 520;

// Sign-extends, so a coordinate left of or above the origin stays negative: 0xFFF6 gives -10.
// Callers that want a size mask the result with 0xFFFF again.
int LowWord(LPARAM theValue) { return int(int16_t(uint16_t(uint64_t(theValue) & 0xFFFF))); }
int HighWord(LPARAM theValue) { return int(int16_t(uint16_t((uint64_t(theValue) >> 16) & 0xFFFF))); }

// The host pointer in the widgets' coordinates, as a mouse message hands it to them; with theKeepForCursor
// the display's cursor position (window coordinates) follows it.
void LivePointerPosition(FaynAppBase& theApp, int* theX, int* theY, bool theKeepForCursor) {
  // The widget manager must exist: RemapMouse is called on it without a test, and both callers
  // check first.
  POINT aPoint{};
  GetCursorPos(&aPoint);
  ScreenToClient(theApp.mHWnd, &aPoint);
  int aX = int(aPoint.x);
  int aY = int(aPoint.y) - Halvorn::GetTitleBarOffset(theApp.mHWnd);
  // The display's cursor position is stored before RemapMouse, which changes aX and aY in place
  // from window to widget coordinates.
  if (theKeepForCursor && theApp.mDDInterface != nullptr) {
    theApp.mDDInterface->mMouseX = aX;
    theApp.mDDInterface->mMouseY = aY;
  }
  theApp.mWidgetManager->RemapMouse(aX, aY);
  *theX = aX;
  *theY = aY;
}

// Null until the window's user data holds the app, which is why the cases in WindowProc test the
// pointer before they use it.
FaynAppBase* AppOf(HWND theWindow) {
  return reinterpret_cast<FaynAppBase*>(GetWindowLongA(theWindow, GWL_USERDATA));
}

}  // namespace

// After a second in full screen, process switching is disabled again unless Command-F is on its way.
void runHandleSpacesTimer(uint64_t theTimer, void* theData) {
  (void)theTimer;
  // theData is the raw pointer that DispatchDeferredMessage handed to RunLoopAddTimer, so the app
  // has to be alive when the timer fires.
  FaynAppBase* anApp = static_cast<FaynAppBase*>(theData);
  if (!isCmdFpressed && anApp != nullptr)
    Halvorn::SetHostPresentationMode(anApp->mHWnd, Halvorn::kUIModeAllHidden,
                                     Halvorn::kUIOptionDisableProcessSwitch);
}

// Both override hooks run first and can settle a message completely. After them, the switch either
// answers at once or calls DeferMessage, whose result is true only when a debug key consumed the
// message. A message that was merely queued therefore still gets its default processing here.
LRESULT FaynAppBase::WindowProc(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam) {
  FaynAppBase* anApp = AppOf(theHWnd);
  LRESULT aResult = 0;
  if (anApp != nullptr && anApp->OverrideWindowProc(theHWnd, theMsg, wParam, lParam, &aResult))
    return aResult;
  if (gFaynAppBase != nullptr && gFaynAppBase->mIsScreenSaver &&
      gFaynAppBase->ScreenSaverWindowProc(theHWnd, theMsg, wParam, lParam, aResult))
    return aResult;

  // The notify message is a run-time value and cannot be a case label, so it is picked out here,
  // on the way to the default procedure. A value of 0 means none is set.
  auto Default = [&]() -> LRESULT {
    if (anApp != nullptr && anApp->mNotifyGameMessage != 0 && theMsg == anApp->mNotifyGameMessage &&
        theHWnd == anApp->mHWnd) {
      anApp->HandleNotifyGameMessage(int(wParam), int(lParam));
      return 0;
    }
    return gFaynAppBase != nullptr && gFaynAppBase->mIsWideWindow
               ? DefWindowProcW(theHWnd, theMsg, wParam, lParam)
               : DefWindowProcA(theHWnd, theMsg, wParam, lParam);
  };

  switch (theMsg) {
    case WM_DESTROY: {
      char aText[64];
      std::snprintf(aText, sizeof aText, "DESTROYED HWND: %d\r\n", int(reinterpret_cast<intptr_t>(theHWnd)));
      OutputDebugStringA(aText);
      return Default();
    }
    case WM_MOVE:
    case kWmSysColorChange:
    case kWmDisplayChange:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case kWmSysKeyUp:
    case WM_TIMER:
    case WM_MOUSEWHEEL:
      if (anApp != nullptr && anApp->DeferMessage(theHWnd, theMsg, wParam, lParam)) return 0;
      return Default();
    case WM_SIZE:
      if (anApp != nullptr && !anApp->mInPopup) {
        // The physical state changes at once, while mMinimized changes only when the queued copy
        // is dispatched. Code that runs between the two can see them differ.
        anApp->DeferMessage(theHWnd, theMsg, wParam, lParam);
        anApp->mPhysMinimized = wParam == 1;
        if (wParam == 0 && anApp->mEnableWindowResize && anApp->mDDInterface != nullptr) {
          // The mask undoes the sign extension: a width of 40000 comes out of LowWord as -25536,
          // and & 0xFFFF makes it 40000 again.
          anApp->mDDInterface->WindowResize(LowWord(lParam) & 0xFFFF, HighWord(lParam) & 0xFFFF);
          // Taken after WindowResize, so the widget manager gets the presentation rectangle that
          // belongs to the new size.
          if (anApp->mWidgetManager != nullptr)
            anApp->mWidgetManager->mMouseDestRect = anApp->mDDInterface->mPresentationRect;
          InvalidateRect(theHWnd, nullptr, FALSE);
        }
      }
      return Default();
    case kWmEnable:
      if (anApp != nullptr) anApp->mIsDisabled = wParam == 0;
      return Default();
    case WM_PAINT:
      if (anApp != nullptr && anApp->mInitialized && !gInAssert && !anApp->mSEHOccured) {
        if (anApp->mRunning) anApp->Redraw(nullptr);
        return 0;
      }
      return Default();
    case WM_CLOSE:
      // Returning 0 keeps the default procedure from destroying the window. The shutdown starts
      // when ProcessDeferredMessages reaches the queued WM_CLOSE, after the input that came before
      // it.
      if (anApp != nullptr) {
        anApp->DeferMessage(theHWnd, theMsg, wParam, lParam);
        anApp->CloseRequestAsync();
      }
      return 0;
    case kWmQueryOpen:
      // Answering 0 refuses to open the minimised window.
      if (anApp != nullptr && !anApp->AppCanRestore()) return 0;
      return Default();
    case kWmEraseBackground:
      // Nonzero tells the platform that the background is done, so it does not fill the window
      // before the next draw.
      return 1;
    case kWmEndSession:
      if (anApp != nullptr) anApp->Shutdown();
      return Default();
    case WM_ACTIVATEAPP:
      // Only the main window changes mActive, and never during a replay. The flag is set now but
      // acted on later, when the queued copy reaches RehupFocus, which reads the flag as it is by
      // then.
      if (anApp != nullptr && !anApp->mPlayingDemoBuffer && theHWnd == anApp->mHWnd)
        anApp->mActive = wParam != 0;
      if (anApp != nullptr) anApp->DeferMessage(theHWnd, theMsg, wParam, lParam);
      return Default();
    case kWmSetCursor:
      if (anApp != nullptr && !anApp->mSEHOccured) anApp->EnforceCursor();
      // Nonzero stops further cursor processing, which could put back the window class's cursor.
      return 1;
    case WM_GETMINMAXINFO:
      if (anApp == nullptr) return Default();
      // The structure belongs to the sender and is read when this call returns, so it is filled in
      // here and not deferred.
      anApp->SizeLimits(theHWnd, reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case kWmNcLButtonDown:
      if (anApp != nullptr) {
        // The default handling of a press on the frame may not return until a drag ends. Clearing
        // the backlog afterwards keeps that time from being owed to updates, which would otherwise
        // run up to 200 ms of catch-up.
        const LRESULT aDefault = DefWindowProcA(theHWnd, theMsg, wParam, lParam);
        anApp->ClearUpdateBacklog(false);
        return aDefault;
      }
      return Default();
    case kWmSysKeyDown:
      if (anApp != nullptr && anApp->DeferMessage(theHWnd, theMsg, wParam, lParam)) return 0;
      // Apart from this key, system keys end here with 0 and act only through their queued copy.
      if (wParam == 115) return Default();  // Alt+F4
      return 0;
    case kWmSysChar:
      if (anApp != nullptr && anApp->IsAltKeyUsed(wParam)) return 0;
      return Default();
    case WM_SYSCOMMAND: {
      // The platform uses the low four bits of a system command itself, so they are masked off
      // before comparing: 0xF173 is treated as 0xF170.
      const WPARAM aCommand = wParam & ~WPARAM(0xF);
      if (aCommand == 0xF170) {
        gPowerSaveTick = GetTickCount();
        if (anApp != nullptr && !anApp->mLoaded) return 0;
      } else if (aCommand == 0xF140) {
        if (anApp != nullptr && (!anApp->mLoaded || !anApp->mIsPhysWindowed)) return 0;
      }
      return Default();
    }
    case WM_SIZING:
      // The rectangle behind lParam is valid only during this call, so the aspect is corrected in
      // place now. The queued copy carries the same pointer, but neither recording nor dispatch
      // has a branch that reads it.
      if (anApp != nullptr && !anApp->mInPopup) {
        anApp->DeferMessage(theHWnd, theMsg, wParam, lParam);
        if (anApp->mEnableWindowResize)
          anApp->KeepAspectWhileSizing(theHWnd, reinterpret_cast<RECT*>(lParam));
      }
      return Default();
    case kWmPowerBroadcast:
      if ((wParam == 0 || wParam == 1) && anApp != nullptr && (!anApp->mLoaded || !anApp->mIsPhysWindowed))
        return 0x424D5144;
      return Default();
    default:
      // The range stops short of WM_MOUSEWHEEL, which is listed with the deferred messages above.
      if (theMsg >= kWmFirstMouse && theMsg <= kWmLastMouse) {
        if (anApp != nullptr && anApp->DeferMessage(theHWnd, theMsg, wParam, lParam)) return 0;
      }
      return Default();
  }
}

// True means that a debug key consumed the message and it was not queued. False covers the rest:
// queued, dropped as a duplicate, or refused while a popup is up. The caller cannot tell from
// false whether the message is in the list.
bool FaynAppBase::DeferMessage(HWND theHWnd, UINT theMsg, WPARAM wParam, LPARAM lParam) {
  if (mInPopup) return false;
  const bool isKeyDown = theMsg == WM_KEYDOWN || theMsg == kWmSysKeyDown;
  const bool isKeyUp = theMsg == WM_KEYUP || theMsg == kWmSysKeyUp;
  // The platform layer names a modifier key by its side (left Control 0xA2, right Alt 0xA5); a key message
  // names the modifier itself (Shift 16, Control 17, Alt 18), which the key state, Control+Alt+D and the
  // widgets' tests of held modifiers look for.
  if ((isKeyDown || isKeyUp) && wParam >= 0xA0 && wParam <= 0xA5) wParam = 0x10 + (wParam - 0xA0) / 2;
  // Tests the code after the mapping above: 0xA2 becomes 16 + 2 / 2 = 17, and 0xA5 becomes 16 + 5
  // / 2 = 18. The state is tracked on arrival because DebugKeyDownAsync needs it before the queue
  // is emptied.
  if ((isKeyDown || isKeyUp) && wParam == 17) mCtrlDown = isKeyDown;
  if ((isKeyDown || isKeyUp) && wParam == 18) mAltDown = isKeyDown;
  if (isKeyDown && DebugKeyDownAsync(int(wParam), mCtrlDown, mAltDown)) return true;
  // During a replay the queued messages are discarded without dispatch, so keys meant for the
  // playback itself have to be handled here.
  if (mPlayingDemoBuffer && theMsg == WM_CHAR) DemoPlaybackKey(this, int(wParam));
  if (mPlayingDemoBuffer && theMsg == WM_KEYDOWN) DebugKeyDown(int(wParam));

  if (!mDeferredMessages.empty()) {
    const UINT aTail = mDeferredMessages.back().message;
    // Nothing is queued behind a close, so WM_CLOSE stays the last message in the list.
    if (aTail == WM_CLOSE) return false;
    // Only neighbouring timers merge: timer, key, timer keeps all three, so the order relative to
    // input is preserved.
    if (theMsg == WM_TIMER && aTail == WM_TIMER) return false;
    // Both messages lead to the same refresh of the widgets, so one of either kind anywhere in the
    // list is enough.
    if (theMsg == kWmSysColorChange || theMsg == kWmDisplayChange) {
      for (const MSG& aMsg : mDeferredMessages)
        if (aMsg.message == kWmSysColorChange || aMsg.message == kWmDisplayChange) return false;
    }
  }
  MSG aMsg{};
  aMsg.hwnd = theHWnd;
  aMsg.message = theMsg;
  aMsg.wParam = wParam;
  aMsg.lParam = lParam;
  mDeferredMessages.push_back(aMsg);
  return false;
}

// Writes one deferred message to the demo stream. Types without a branch, such as WM_TIMER and
// WM_MOVE, write nothing here; the timer's dispatch records the pointer entering or leaving by
// itself.
void FaynAppBase::RecordDeferredMessage(const MSG& theMsg) {
  const UINT aMsg = theMsg.message;
  if (aMsg == WM_ACTIVATEAPP && theMsg.hwnd == mHWnd) {
    WriteDemoCommand(DEMO_ACTIVATE_APP);
    mDemoBuffer.WriteNumBits(theMsg.wParam != 0 ? 1 : 0, 1);
  } else if (aMsg == WM_SIZE) {
    WriteDemoCommand(DEMO_SIZE);
    mDemoBuffer.WriteBoolean(theMsg.wParam == 1);
  } else if (aMsg == WM_KEYDOWN || aMsg == kWmSysKeyDown) {
    // System keys share the command of plain keys, so the stream does not tell Alt combinations
    // apart except by the Alt key's own press and release.
    WriteDemoCommand(DEMO_KEY_DOWN);
    mDemoBuffer.WriteNumBits(int(theMsg.wParam & 0xFF), 8);
  } else if (aMsg == WM_KEYUP || aMsg == kWmSysKeyUp) {
    WriteDemoCommand(DEMO_KEY_UP);
    mDemoBuffer.WriteNumBits(int(theMsg.wParam & 0xFF), 8);
  } else if (aMsg == WM_CHAR) {
    WriteDemoCommand(DEMO_KEY_CHAR);
    // One bit gives the width that follows: 'A' (65) takes 8 bits, and 0x20AC takes 16.
    const bool isWide = theMsg.wParam > 255;
    mDemoBuffer.WriteNumBits(isWide ? 1 : 0, 1);
    mDemoBuffer.WriteNumBits(int(theMsg.wParam & 0xFFFF), isWide ? 16 : 8);
  } else if (aMsg == WM_CLOSE && (theMsg.hwnd == mHWnd || theMsg.hwnd == mInvisHWnd)) {
    WriteDemoCommand(DEMO_CLOSE);
  } else if (aMsg >= kWmFirstMouse && aMsg <= kWmLastMouse) {
    // The live dispatch reads the host's pointer, not the message's own position (a posted message
    // carries none): the stream keeps the position the widgets are given, as the replay gives it.
    int aX = 0;
    int aY = 0;
    if (mWidgetManager != nullptr) {
      // The display's cursor position is left alone here; PointerMessage moves it when the same
      // message is dispatched.
      LivePointerPosition(*this, &aX, &aY, false);
    } else {
      aX = LowWord(theMsg.lParam);
      aY = HighWord(theMsg.lParam);
    }
    const int aDeltaX = aX - mDemoMouseX;
    const int aDeltaY = aY - mDemoMouseY;
    // A move that goes nowhere still reaches the widget manager live, which finds the widget under the
    // pointer again (one may have come up beneath it since): the stream keeps it, as a short move of
    // nothing, so the replay finds it at the same update.
    if (aDeltaX != 0 || aDeltaY != 0 || aMsg == WM_MOUSEMOVE) {
      // Small moves are stored as two six-bit two's complement deltas. From (100, 50) to (95, 60)
      // the deltas are -5 and 10, written as 59 and 10. A step of 40 does not fit, so the absolute
      // position is written instead.
      if (aDeltaX >= -31 && aDeltaX <= 31 && aDeltaY >= -31 && aDeltaY <= 31) {
        WriteDemoTimingBlock();
        mDemoBuffer.WriteNumBits(1, 1);
        mDemoBuffer.WriteNumBits(0, 1);
        mDemoBuffer.WriteNumBits(aDeltaX & 0x3F, 6);
        mDemoBuffer.WriteNumBits(aDeltaY & 0x3F, 6);
      } else {
        WriteDemoCommand(DEMO_MOUSE_POSITION);
        mDemoBuffer.WriteNumBits(aX & 0xFFF, 12);
        mDemoBuffer.WriteNumBits(aY & 0xFFF, 12);
      }
      // Updated for both forms, because the next delta is measured from the last position in the
      // stream.
      mDemoMouseX = aX;
      mDemoMouseY = aY;
    }
    // The codes are the click counts that PointerMessage passes to the widgets: 1 and 2 for left,
    // -1 and -2 for right, 3 for middle. Zero means there is no button part to write.
    int aButton = 0;
    int isDown = 1;
    switch (aMsg) {
      case WM_LBUTTONDOWN:
        aButton = 1;
        break;
      case WM_LBUTTONUP:
        aButton = 1, isDown = 0;
        break;
      case WM_LBUTTONDBLCLK:
        aButton = 2;
        break;
      case WM_RBUTTONDOWN:
        aButton = -1;
        break;
      case WM_RBUTTONUP:
        aButton = -1, isDown = 0;
        break;
      case WM_RBUTTONDBLCLK:
        aButton = -2;
        break;
      case WM_MBUTTONDOWN:
        aButton = 3;
        break;
      case WM_MBUTTONUP:
        aButton = 3, isDown = 0;
        break;
      default:
        break;
    }
    if (aButton != 0) {
      // The second bit separates a button from a short move, which writes 0 there. The code fits
      // three bits in two's complement: -1 is stored as 7 and -2 as 6.
      WriteDemoTimingBlock();
      mDemoBuffer.WriteNumBits(1, 1);
      mDemoBuffer.WriteNumBits(1, 1);
      mDemoBuffer.WriteNumBits(isDown, 1);
      mDemoBuffer.WriteNumBits(aButton & 0x7, 3);
    }
  } else if (aMsg == WM_MOUSEWHEEL) {
    WriteDemoCommand(DEMO_MOUSE_WHEEL);
    // Whole wheel notches in eight bits: a delta of -240 is -2 notches, stored as 254. Less than
    // one notch rounds to 0.
    mDemoBuffer.WriteNumBits((HighWord(LPARAM(theMsg.wParam)) / 120) & 0xFF, 8);
  }
}

// Returns whether messages remain. UpdateAppStep stays in its message step while this is true, so
// no update runs until the list is empty.
bool FaynAppBase::ProcessDeferredMessages(bool singleMessage) {
  int32_t aDisplayWidth = 0;
  int32_t aDisplayHeight = 0;
  Halvorn::GetMainDisplaySize(aDisplayWidth, aDisplayHeight);
  while (!mDeferredMessages.empty()) {
    // The message is copied and removed before it is handled, so the handlers may queue further
    // messages without disturbing this one.
    const MSG aMsg = mDeferredMessages.front();
    mDeferredMessages.pop_front();
    // Recording comes before dispatch, so that commands written during dispatch, such as
    // DEMO_MOUSE_ENTER, follow the input that caused them.
    if (mRecordingDemoBuffer && !mShutdown) RecordDeferredMessage(aMsg);
    if (!mPlayingDemoBuffer) DispatchDeferredMessage(aMsg, aDisplayWidth, aDisplayHeight);
    // Tested outside the replay check, so closing either of the app's windows also ends a replay.
    if (aMsg.message == WM_CLOSE && (aMsg.hwnd == mHWnd || aMsg.hwnd == mInvisHWnd)) {
      mDemoWindowClosed = true;
      Shutdown();
    }
    if (singleMessage) break;
  }
  return !mDeferredMessages.empty();
}

void FaynAppBase::PointerMessage(const MSG& theMsg) {
  if (gInAssert || mSEHOccured || mWidgetManager == nullptr) return;
  int aX = 0;
  int aY = 0;
  LivePointerPosition(*this, &aX, &aY, true);
  mLastUserInputTick = mLastTimerTime;
  // The move goes first, so the widget manager has the current position before a press or release
  // arrives there.
  mWidgetManager->MouseMove(aX, aY);
  if (!mMouseIn) {
    if (mRecordingDemoBuffer && !mShutdown) WriteDemoCommand(DEMO_MOUSE_ENTER);
    mMouseIn = true;
    EnforceCursor();
  }
  auto Down = [&](int theClicks) {
    // With the capture set, a drag that leaves the window still delivers its moves and its release
    // here.
    SetCapture(theMsg.hwnd);
    mWidgetManager->MouseDown(aX, aY, theClicks);
  };
  auto Up = [&](int theClicks, int theBit) {
    // Bits 1, 2 and 4 stand for left, right and middle. The capture is released only when no other
    // button is held: with left and right down (3), releasing left leaves 3 & ~1 = 2, and the
    // capture stays.
    if ((mWidgetManager->mDownButtons & ~theBit) == 0) ReleaseCapture();
    mWidgetManager->MouseUp(aX, aY, theClicks);
  };
  switch (theMsg.message) {
    case WM_LBUTTONDOWN:
      Down(1);
      break;
    case WM_LBUTTONDBLCLK:
      Down(2);
      break;
    case WM_RBUTTONDOWN:
      Down(-1);
      break;
    case WM_RBUTTONDBLCLK:
      Down(-2);
      break;
    case WM_MBUTTONDOWN:
      Down(3);
      break;
    case WM_LBUTTONUP:
      Up(1, 1);
      break;
    case WM_RBUTTONUP:
      Up(-1, 2);
      break;
    case WM_MBUTTONUP:
      Up(3, 4);
      break;
    default:
      break;
  }
}

void FaynAppBase::SwitchScreenModeByKey() {
  // Flips on each switch made while the options dialog is up, so two switches cancel out.
  if (mOptionsDialogShown) mScreenModeKeyToggled = !mScreenModeKeyToggled;
  if (mIsWindowed) {
    // The argument of ToggleFullscreen is true for going to a window and false for going to full
    // screen.
    ToggleFullscreen(false);
    __ShowWindow(mHWnd, SW_SHOWNORMAL);
    mIsWindowed = false;
  } else {
    ToggleFullscreen(true);
    Halvorn::CentreWindowOnMainDisplay(mHWnd);
    mIsWindowed = true;
  }
}

void FaynAppBase::DispatchDeferredMessage(const MSG& theMsg, int theDisplayWidth, int theDisplayHeight) {
  WidgetManager* aManager = mWidgetManager;
  const UINT aMsg = theMsg.message;
  if (aMsg == WM_ACTIVATEAPP) {
    const bool isFullScreen = !mIsWindowed || mForceFullscreen;
    if (theMsg.wParam == 0) {
      if (isFullScreen) {
        // mIsWindowed is deliberately not changed here: it still says full screen, which is how
        // the next activation knows to switch back.
        ToggleFullscreen(true);
        // A hidden window cannot be brought back on this host: it is minimised instead.
        __ShowWindow(mHWnd, SW_MINIMIZE);
        gTimeStamp = Halvorn::GetHostTickCount();
      } else {
        mDeactivatedWindowed = true;
      }
    } else {
      if (isFullScreen) {
        // An activation less than 16 host ticks after the minimise only raises the window and
        // leaves the screen mode alone.
        if (Halvorn::GetHostTickCount() - gTimeStamp < 16) {
          Halvorn::BringWindowToFront(mHWnd);
        } else {
          ToggleFullscreen(false);
          __ShowWindow(mHWnd, SW_SHOW);
        }
      } else {
        mDeactivatedWindowed = false;
      }
    }
    if (theMsg.hwnd == mHWnd && !gInAssert && !mSEHOccured && !mShutdown) {
      RehupFocus();
      if (mActive && !mIsWindowed && aManager != nullptr) aManager->MarkAllDirty();
      // Losing activation while a link is being opened is taken as a sign that another program has
      // come up to show it.
      if (mIsOpeningURL && !mActive) URLOpenSucceeded(mOpeningURL);
    }
  } else if (aMsg >= kWmFirstMouse && aMsg <= kWmLastMouse) {
    PointerMessage(theMsg);
  } else if (aMsg == WM_MOUSEWHEEL) {
    // The cast to eight bits matches what RecordDeferredMessage stores, so live play is limited to
    // the same range as the stream.
    if (aManager != nullptr) aManager->MouseWheel(int(int8_t(HighWord(LPARAM(theMsg.wParam)) / 120)));
  } else if (aMsg == WM_KEYDOWN || aMsg == kWmSysKeyDown) {
    mLastUserInputTick = mLastTimerTime;
    const int aKey = int(theMsg.wParam);
    if (aMsg == kWmSysKeyDown && aKey == 13 && !mForceFullscreen && !mFullscreenFailed && mAllowAltEnter) {
      SwitchScreenMode(!mIsWindowed);
      // The switch can swallow key releases, so held keys are cleared; otherwise Alt could appear
      // stuck. The key press itself does not reach the widgets.
      ClearKeysDown();
      return;
    }
    // A key taken by ApplicationKeyDown is hidden from the widgets, though its release is still
    // passed on.
    if (!ApplicationKeyDown(aKey) && aManager != nullptr) {
      aManager->KeyDown(KeyCode(aKey));
      aManager->KeyMessageRaw(theMsg.hwnd, aMsg, theMsg.wParam, theMsg.lParam);
    }
  } else if (aMsg == WM_KEYUP || aMsg == kWmSysKeyUp) {
    mLastUserInputTick = mLastTimerTime;
    if (aManager != nullptr) {
      aManager->KeyUp(KeyCode(int(theMsg.wParam)));
      aManager->KeyMessageRaw(theMsg.hwnd, aMsg, theMsg.wParam, theMsg.lParam);
    }
  } else if (aMsg == WM_CHAR) {
    // The modifiers are the host's state at dispatch, not at the time the character was typed.
    const uint32_t aModifiers = Halvorn::GetHostKeyModifiers();
    // Both dimensions of one pair must exceed the limit: 1024 x 768 passes, and exactly 800 x 600
    // does not.
    const bool isAllowed =
        (mDisplayWidth > 800 && mDisplayHeight > 600) || (theDisplayWidth > 800 && theDisplayHeight > 600);
    const WPARAM aChar = theMsg.wParam;
    if ((aModifiers & Halvorn::kHostModifierCommand) != 0) {
      if (aChar == 'f') {
        if (isAllowed) {
          // Set before the switch, because SwitchScreenModeByKey changes mIsWindowed.
          if (!mIsWindowed) isCmdFpressed = true;
          SwitchScreenModeByKey();
        }
      } else {
        isCmdFpressed = false;
      }
      // Checks the mode after a possible switch. In full screen, a Command character opens process
      // switching for a moment, and the timer closes it again.
      if (!mIsWindowed) {
        Halvorn::SetHostPresentationMode(mHWnd, Halvorn::kUIModeAllHidden, Halvorn::kUIOptionAllowSwitch);
        Halvorn::RunLoopAddTimer(1000000, 0, &runHandleSpacesTimer, this);
      }
    } else if (!mIsWindowed) {
      Halvorn::SetHostPresentationMode(mHWnd, Halvorn::kUIModeAllHidden,
                                       Halvorn::kUIOptionDisableProcessSwitch);
    }
    if ((aModifiers & Halvorn::kHostModifierOption) != 0 && (aChar == 3 || aChar == 13) && isAllowed)
      SwitchScreenModeByKey();
    mLastUserInputTick = mLastTimerTime;
    if (aManager != nullptr) {
      aManager->KeyChar(wchar_t(aChar));
      aManager->KeyMessageRaw(theMsg.hwnd, aMsg, theMsg.wParam, theMsg.lParam);
    }
  } else if (aMsg == WM_MOVE) {
    if (theMsg.hwnd == mHWnd && mIsWindowed) {
      WINDOWPLACEMENT aPlacement{};
      aPlacement.length = sizeof aPlacement;
      // Only an ordinary shown placement updates the preferred position, so a minimised or
      // maximised window does not overwrite it.
      if (GetWindowPlacement(mHWnd, &aPlacement) && (aPlacement.showCmd == 1 || aPlacement.showCmd == 5)) {
        mPreferredX = int(aPlacement.rcNormalPosition.left);
        mPreferredY = int(aPlacement.rcNormalPosition.top);
      }
    }
  } else if (aMsg == WM_SIZE) {
    const bool isMinimized = theMsg.wParam == 1;
    // Acts only on a real change, so repeated size messages do not mute or unmute again.
    if (theMsg.hwnd == mHWnd && !mShutdown && mMinimized != isMinimized) {
      mMinimized = isMinimized;
      if (isMinimized) {
        if (mMuteOnLostFocus) Mute(true);
      } else {
        if (mMuteOnLostFocus) Unmute(true);
        if (aManager != nullptr) aManager->MarkAllDirty();
      }
    }
    // Has to follow the change of mMinimized, from which RehupFocus works out the focus.
    RehupFocus();
    if (theMsg.wParam == 0 && theMsg.hwnd == mHWnd && mIsWindowed) {
      mPreferredWidth = int(uint64_t(theMsg.lParam) & 0xFFFF);
      mPreferredHeight = int((uint64_t(theMsg.lParam) >> 16) & 0xFFFF);
    }
  } else if (aMsg == kWmSysColorChange || aMsg == kWmDisplayChange) {
    if (aManager != nullptr) {
      aManager->SysColorChangedAll();
      aManager->MarkAllDirty();
    }
  } else if (aMsg == WM_TIMER) {
    if (gInAssert || mSEHOccured || !mRunning) return;
    const uint32_t aNow = GetTickCount();
    // A gap of more than 500 ms between timers counts as a stall and restarts the wait below. If a
    // link was opened at tick 0 and a stall ends at 10000, nothing is decided until after 15000.
    if (aNow - mLastTimerTime > 500) mTimerResumeTime = aNow;
    mLastTimerTime = aNow;
    if (mIsOpeningURL && aNow - mTimerResumeTime > 5000) {
      if (aNow - mOpeningURLTime > 8000 && !mActive) {
        URLOpenSucceeded(mOpeningURL);
      } else if (aNow - mOpeningURLTime > 12000 && mActive) {
        URLOpenFailed(mOpeningURL);
      }
    }
    POINT aTopLeft{0, 0};
    RECT aClient{};
    GetClientRect(theMsg.hwnd, &aClient);
    POINT aBottomRight{aClient.right - aClient.left, aClient.bottom - aClient.top};
    ClientToScreen(theMsg.hwnd, &aTopLeft);
    ClientToScreen(theMsg.hwnd, &aBottomRight);
    POINT aPoint{};
    GetCursorPos(&aPoint);
    aPoint.y -= Halvorn::GetTitleBarOffset(theMsg.hwnd);
    // The right and bottom edges are exclusive. Polling here notices the pointer leaving the
    // window, when mouse messages may no longer arrive.
    const bool isInside = WindowFromPoint(aPoint) == theMsg.hwnd && aPoint.x >= aTopLeft.x &&
                          aPoint.y >= aTopLeft.y && aPoint.x < aBottomRight.x && aPoint.y < aBottomRight.y;
    if (isInside != mMouseIn) {
      if (mRecordingDemoBuffer && !mShutdown) WriteDemoCommand(isInside ? DEMO_MOUSE_ENTER : DEMO_MOUSE_EXIT);
      if (!isInside && aManager != nullptr) {
        int aX = int(aPoint.x - aTopLeft.x);
        int aY = int(aPoint.y - aTopLeft.y);
        aManager->RemapMouse(aX, aY);
        aManager->MouseExit(aX, aY);
      }
      mMouseIn = isInside;
      EnforceCursor();
    }
  }
}

// The window cannot grow beyond the logical screen (in the window's aspect); without the 3D path the
// display cannot scale, so it cannot shrink either.
void FaynAppBase::SizeLimits(HWND theHWnd, MINMAXINFO* theInfo) {
  if (theInfo == nullptr || mWidgetManager == nullptr) return;
  const int aHeight = mWidgetManager->mHeight;
  const int aWidth = mFixedWindowAspect ? aHeight * mWindowAspect : mWidgetManager->mWidth;
  RECT aRect{0, 0, aWidth, aHeight};
  // Adds the frame for the window's style, since the limits apply to the outer window and not to
  // its client area.
  AdjustWindowRect(&aRect, DWORD(GetWindowLongA(theHWnd, GWL_STYLE)), FALSE);
  const POINT aSize{aRect.right - aRect.left, aRect.bottom - aRect.top};
  theInfo->ptMaxSize = aSize;
  theInfo->ptMaxTrackSize = aSize;
  if (!gIs3D && mDDInterface != nullptr && mDDInterface->mInitialized) theInfo->ptMinTrackSize = aSize;
}

// Moves the dragged rectangle's right and bottom edges so that the client area keeps the window's aspect
// and stays on the screen.
void FaynAppBase::KeepAspectWhileSizing(HWND theHWnd, RECT* theRect) {
  if (theRect == nullptr) return;
  const Ratio aRatio = mFixedWindowAspect ? mWindowAspect : Ratio(mWidth, mHeight);
  RECT aClient{};
  RECT aWindow{};
  GetClientRect(theHWnd, &aClient);
  GetWindowRect(theHWnd, &aWindow);
  // The frame's size is the window less its client area. With a client of 800 x 600 in a window of
  // 816 x 638, dragging to 916 x 638 gives a client of 900 x 600; at 4:3 the height becomes 675,
  // and the bottom edge moves down by 75.
  const int aClientWidth = int(aClient.right - aClient.left) + int(theRect->right - theRect->left) -
                           int(aWindow.right - aWindow.left);
  const int aClientHeight = int(aClient.bottom - aClient.top) + int(theRect->bottom - theRect->top) -
                            int(aWindow.bottom - aWindow.top);
  const int aScreenWidth = xGetSystemMetrics(SM_CXSCREEN);
  const int aScreenHeight = xGetSystemMetrics(SM_CYSCREEN);
  // The larger demand wins: at 4:3, a client of 700 x 600 goes back to 800 wide, so pulling in one
  // edge alone does not shrink the window.
  int aWidth = std::min(std::max(aClientWidth, aClientHeight * aRatio), aScreenWidth);
  int aHeight = aWidth / aRatio;
  if (aHeight > aScreenHeight) {
    aHeight = aScreenHeight;
    aWidth = aHeight * aRatio;
  }
  theRect->right += aWidth - aClientWidth;
  theRect->bottom += aHeight - aClientHeight;
}

// Focus means active and not minimised. Returning early when nothing changed lets callers use this
// after any change of either flag without repeating the notifications or the muting.
void FaynAppBase::RehupFocus() {
  const bool hasFocus = mActive && !mMinimized;
  if (hasFocus == mHasFocus) return;
  mHasFocus = hasFocus;
  if (hasFocus) {
    if (mMuteOnLostFocus) Unmute(true);
    if (mWidgetManager != nullptr) mWidgetManager->GotFocus();
    GotFocus();
  } else {
    if (mMuteOnLostFocus) Mute(true);
    if (mWidgetManager != nullptr) mWidgetManager->LostFocus();
    LostFocus();
    // Releases made after the focus is lost may go to another window, so the capture is given up
    // and the widgets' held buttons are let go here.
    ReleaseCapture();
    if (mWidgetManager != nullptr) mWidgetManager->DoMouseUps();
  }
}

bool FaynAppBase::ApplicationKeyDown(int theKey) {
  WidgetManager* aManager = mWidgetManager;
  // Control and Alt are read from the widget manager, which knows them from key messages
  // dispatched earlier. The key then goes on to KeyDown with the debug keys already switched.
  if (theKey == 68 && aManager != nullptr && aManager->mKeyDown[17] && aManager->mKeyDown[18]) {
    PlaySoundA("c:\\windows\\media\\Windows XP Menu Command.wav", nullptr, 1);
    mDebugKeysEnabled = !mDebugKeysEnabled;
  }
  return KeyDown(theKey);
}

bool FaynAppBase::KeyDown(int theKey) {
  // Key 112 is consumed even with the debug keys off, so it does not reach the widgets.
  if (theKey == 112) return true;
  return mDebugKeysEnabled && DebugKeyDown(theKey);
}

bool FaynAppBase::IsAltKeyUsed(WPARAM wParam) {
  // Lower-casing makes Shift and Caps Lock irrelevant: 'S' and 's' both match.
  const int aKey = std::tolower(int(wParam & 0xFF));
  return aKey == 13 || aKey == 'a' || aKey == 'r' || aKey == 's';
}

void FaynAppBase::HandleGameAlreadyRunning() {
  if (!mOnlyAllowOneCopyToRun) return;
  // Posted to every top-level window, so this copy can exit without waiting. A running copy
  // receives it in WindowProc, which passes type 0 to HandleNotifyGameMessage.
  if (mNotifyGameMessage != 0) PostMessageA(HWND(intptr_t(0xFFFF)), mNotifyGameMessage, 0, 0);
  DoExit(0);
}

void FaynAppBase::HandleNotifyGameMessage(int theType, int theParam) {
  (void)theParam;
  if (theType != 0) return;
  WINDOWPLACEMENT aPlacement{};
  aPlacement.length = sizeof aPlacement;
  // A minimised window is restored first, since bringing it to the foreground alone would leave it
  // minimised.
  if (GetWindowPlacement(mHWnd, &aPlacement) && aPlacement.showCmd == SW_SHOWMINIMIZED)
    __ShowWindow(mHWnd, SW_RESTORE);
  SetForegroundWindow(mHWnd);
}

}  // namespace Fayn
