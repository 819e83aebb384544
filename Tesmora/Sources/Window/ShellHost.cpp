/*
 * Serves the application shell mostly by passing requests on to the part that owns them: the
 * display mode host for size and full screen, the cursor host for the pointer, the window object
 * and backend for placing and raising. Functions given a handle that finds no window do nothing or
 * return 0.
 */
#include "Window/ShellHost.h"

#include "Cursor/CursorHost.h"
#include "Cursor/Tesmora_cursor.h"
#include "Input/HostKeyCodes.h"
#include "Input/InputState.h"
#include "System/TimeFunctions.h"
#include "Window/CWindow.h"
#include "Window/DisplayModeHost.h"
#include "Window/HostBackend.h"
#include "Window/WindowFunctions.h"

#include <chrono>

namespace Halvorn {

bool GetMainDisplaySize(int32_t& outWidth, int32_t& outHeight) {
  HostDisplayMode aMode;
  if (!GetDisplayModeHost().GetCurrentMode(aMode)) return false;
  outWidth = aMode.width;
  outHeight = aMode.height;
  return true;
}

int32_t GetTitleBarOffset(HWND inWindow) {
  CWindow* aWindow = CWindow::FromHandle(inWindow);
  return aWindow != nullptr && aWindow->HasTitleBar() ? kTitleBarHeight : 0;
}

void ShowHostPointer() { __SetCursor(GetCursor()); }

void HideHostPointer() { GetCursorHost().HideCursor(); }

uint32_t GetHostTickCount() {
  const auto aNow = std::chrono::steady_clock::now().time_since_epoch();
  const auto aMs = std::chrono::duration_cast<std::chrono::milliseconds>(aNow).count();
  // The product is taken in 64 bits, since milliseconds times 60 would soon overflow 32. Only the
  // result is cut, so it wraps to 0 about every 828 days. 50 ms give 3 ticks.
  return uint32_t(uint64_t(aMs) * 60u / 1000u);
}

void SetHostPresentationMode(HWND inWindow, uint32_t inMode, uint32_t inOptions) {
  (void)inOptions;
  CWindow* aWindow = CWindow::FromHandle(inWindow);
  if (aWindow == nullptr) return;
  HostDisplayMode aMode;
  GetDisplayModeHost().GetCurrentMode(aMode);
  if (inMode == 0) {
    GetDisplayModeHost().LeaveFullScreen(aWindow->GetHostWindow(), aMode);
  } else {
    GetDisplayModeHost().EnterFullScreen(aWindow->GetHostWindow(), aMode);
  }
}

void CentreWindowOnMainDisplay(HWND inWindow) {
  RECT aFrame{};
  if (!GetWindowRect(inWindow, &aFrame)) return;
  const RECT aDisplay = GetHostBackend().GetMainDisplayBounds();
  const int aWidth = int(aFrame.right - aFrame.left);
  const int aHeight = int(aFrame.bottom - aFrame.top);
  // Half the spare room goes on each side: an 800 wide frame on a 1920 wide display starting at 0
  // gets x 560.
  const int aX = int(aDisplay.left) + (int(aDisplay.right - aDisplay.left) - aWidth) / 2;
  const int aY = int(aDisplay.top) + (int(aDisplay.bottom - aDisplay.top) - aHeight) / 2;
  // The layer's SetWindowPos reads no flags: the frame keeps its size by being given it.
  SetWindowPos(inWindow, nullptr, aX, aY, aWidth, aHeight, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BringWindowToFront(HWND inWindow) {
  CWindow* aWindow = CWindow::FromHandle(inWindow);
  if (aWindow == nullptr) return;
  // Shown first, because the SDL backend gives the input focus only to a window that is already
  // shown.
  GetHostBackend().ShowHostWindow(aWindow->GetHostWindow(), true);
  GetHostBackend().FocusHostWindow(aWindow->GetHostWindow());
}

uint32_t GetHostKeyModifiers() { return CInputState::keyboardModifiers & (kHostCommandKey | kHostOptionKey); }

}  // namespace Halvorn
