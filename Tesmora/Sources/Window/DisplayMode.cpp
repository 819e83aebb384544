/*
 * Moves the front window between the desktop and a borderless full screen, and keeps the state
 * both directions share. BeginFScreen saves the current mode, asks the host to switch and only
 * then reshapes the window and sets mFullScreen; endFScreen undoes this and clears the saved mode.
 * ChangeDisplaySettingsA picks the direction from its flags.
 */
#include "Window/DisplayMode.h"

#include <cstring>

#include "System/HostAssert.h"
#include "Window/CWindow.h"

namespace Halvorn {

bool CModule::mFullScreen = false;
std::optional<HostDisplayMode> CModule::mPrevDisplayMode;
HostDisplayMode CModule::mRequestedMode;

namespace {

// The frame a window gets back on the desktop: top 100, left 100, bottom 800, right 800.
constexpr RECT kDesktopFrame{100, 100, 800, 800};

void Reshape(CWindow& inWindow, const RECT& inContent) {
  IHostBackend& backend = GetHostBackend();
  backend.SetContentBounds(inWindow.GetHostWindow(), inContent);
  CWindow::SetVisible(&inWindow, true);
  inWindow.RefreshBounds();
}

}  // namespace

CWindow* CModule::GetFrontWindow() {
  const std::vector<CWindow*> windows = CWindow::GetLiveWindows();
  const HWND desktop = gDesktopWindow;
  IHostBackend& backend = GetHostBackend();
  CWindow* shown = nullptr;
  CWindow* newest = nullptr;
  // Focus wins at once; otherwise later entries replace earlier ones. With A and B shown, C hidden
  // and none focused, B is returned.
  for (CWindow* window : windows) {
    if (window->GetHandle() == desktop) continue;
    if (window->IsFocused()) return window;
    newest = window;
    if (backend.IsHostWindowShown(window->GetHostWindow())) shown = window;
  }
  return shown ? shown : newest;
}

int32_t CModule::BeginFScreen(int32_t inWidth, int32_t inHeight, int32_t inDepth) {
  IDisplayModeHost& host = GetDisplayModeHost();
  // Remembers whether this call did the saving, so that a refused switch discards only its own
  // snapshot.
  const bool savedNow = !mPrevDisplayMode.has_value();
  if (savedNow) {
    HostDisplayMode current;
    if (host.GetCurrentMode(current)) mPrevDisplayMode = current;
  }
  const HostDisplayMode mode = host.FindBestMode(inDepth, inWidth, inHeight);
  // A repeated request succeeds without touching the window, and GetFullScreenSize goes on
  // reporting the first requested size.
  if (mFullScreen) return 0;

  host.SetSystemUIHidden(true);
  CWindow* front = GetFrontWindow();
  const HostWindowRef hostWindow = front ? front->GetHostWindow() : nullptr;
  const int32_t result = host.EnterFullScreen(hostWindow, mode);
  if (result != 0) {
    // A refused switch leaves the desktop as it was: bars back, window untouched, no full-screen period.
    host.SetSystemUIHidden(false);
    if (savedNow) mPrevDisplayMode.reset();
    return result;
  }
  if (front) {
    host.SetBorderless(hostWindow, true);
    Reshape(*front, GetHostBackend().GetMainDisplayBounds());
  }
  // Holds the size asked for, not the mode the host matched, because GetFullScreenSize reports the
  // former.
  mRequestedMode = HostDisplayMode{inWidth, inHeight, inDepth, 0};
  mFullScreen = true;
  return 0;
}

bool CModule::endFScreen() {
  if (!mFullScreen) return false;
  IDisplayModeHost& host = GetDisplayModeHost();
  CWindow* front = GetFrontWindow();
  const HostWindowRef hostWindow = front ? front->GetHostWindow() : nullptr;
  // An all-zero mode is passed when the host could not tell its mode on entry.
  host.LeaveFullScreen(hostWindow, mPrevDisplayMode.value_or(HostDisplayMode{}));
  host.SetSystemUIHidden(false);
  if (front) {
    RECT content = kDesktopFrame;
    if (front->HasTitleBar()) {
      host.SetBorderless(hostWindow, false);
      // The frame includes the title bar, so the content starts below it and its bottom stays at
      // 800.
      content.top += kTitleBarHeight;
    }
    // Comes after LeaveFullScreen, so this frame replaces whatever bounds the host gave the window
    // on leaving.
    Reshape(*front, content);
  }
  mPrevDisplayMode.reset();
  mFullScreen = false;
  return true;
}

bool CModule::GetFullScreenSize(int32_t& outWidth, int32_t& outHeight) {
  if (!mFullScreen) return false;
  outWidth = mRequestedMode.width;
  outHeight = mRequestedMode.height;
  return true;
}

}  // namespace Halvorn

LONG ChangeDisplaySettingsA(LPDEVMODEA lpDevMode, DWORD dwFlags) {
  if (dwFlags & CDS_FULLSCREEN) {
    HALVORN_ASSERT(NULL != lpDevMode);
    // Only the size and the depth are read; sizes are the host's 16-bit values.
    const int32_t width = static_cast<int16_t>(lpDevMode->dmPelsWidth);
    const int32_t height = static_cast<int16_t>(lpDevMode->dmPelsHeight);
    return Halvorn::CModule::BeginFScreen(width, height, static_cast<int32_t>(lpDevMode->dmBitsPerPel));
  }
  // Without the full-screen flag the call means leaving, and lpDevMode is not read. The answer is
  // 1 if full screen was left, 0 if it was not on.
  return Halvorn::CModule::endFScreen() ? 1 : 0;
}

BOOL EnumDisplaySettingsA(LPCSTR, DWORD, LPDEVMODEA lpDevMode) {
  if (lpDevMode != nullptr) {
    // Saved first because the memset clears the whole record, this field included.
    const WORD size = lpDevMode->dmSize;
    std::memset(lpDevMode, 0, sizeof(*lpDevMode));
    lpDevMode->dmSize = size;
  }
  return FALSE;
}

HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }
