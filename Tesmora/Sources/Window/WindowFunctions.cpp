/*
 * Implements the Win32 window calls on top of the layer's window objects and the host backend. A
 * call typically turns its handle into a CWindow, gives 0 or null when there is none, and then
 * changes the object or asks the backend; rectangles cross between Win32 and host order in the
 * small helpers at the top. The mouse position is the one piece of state shared between threads
 * here: the host thread stores it in an atomic word and GetCursorPos reads it from any thread.
 */
#include "Window/WindowFunctions.h"

#include <atomic>
#include <cstring>
#include <string>

#include "Window/tesmora_events.h"
#include "System/LastError.h"
#include "System/HostText.h"
#include "Window/CWindow.h"
#include "Window/CWindowClass.h"

using Halvorn::CWindow;
using Halvorn::GetHostBackend;
using Halvorn::HostRect;
using Halvorn::ToHostCoordinate;

namespace {

// The global mouse position as the host thread last read it, x and y packed in one word.
std::atomic<uint64_t> sMousePosition{0};

// One 64-bit store keeps x and y together, so a reader on another thread cannot get x from one
// move and y from the next. The casts to uint32_t stop a negative y from sign-extending into the x
// half: (5, -1) is stored as 0x00000005FFFFFFFF.
void StoreMouse(const POINT& inPoint) {
  sMousePosition.store((static_cast<uint64_t>(static_cast<uint32_t>(inPoint.x)) << 32) |
                       static_cast<uint32_t>(inPoint.y));
}

// HostRect is filled in the order top, left, bottom, right. X 10, Y 20 and a size of 300 by 200
// give {20, 10, 220, 310}.
HostRect FrameFrom(int inX, int inY, int inWidth, int inHeight) {
  return HostRect{ToHostCoordinate(inY), ToHostCoordinate(inX), ToHostCoordinate(inY + inHeight),
                  ToHostCoordinate(inX + inWidth)};
}

HostRect DisplayFrame() {
  const RECT display = GetHostBackend().GetMainDisplayBounds();
  return HostRect{ToHostCoordinate(display.top), ToHostCoordinate(display.left),
                  ToHostCoordinate(display.bottom), ToHostCoordinate(display.right)};
}

RECT ToRECT(const HostRect& inFrame) {
  return RECT{inFrame.left, inFrame.top, inFrame.right, inFrame.bottom};
}

// Wide text for the host: UTF-8.
std::string Narrow(LPCWSTR inText) {
  // Null and empty text both come back empty, so a caller to whom null matters must test for it
  // itself.
  return inText ? Halvorn::EncodeUtf8(inText, std::wcslen(inText)) : std::string();
}

HWND FocusedWindow() {
  CWindow* window = CWindow::GetWindowObject(GetHostBackend().GetFocusHostWindow());
  return window ? window->GetHandle() : nullptr;
}

}  // namespace

namespace Halvorn {

void RefreshGlobalMousePosition() {
  POINT point;
  // When the host cannot tell, the last stored position stays in force.
  if (GetHostBackend().GetGlobalMousePosition(point)) StoreMouse(point);
}

}  // namespace Halvorn

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND, HMENU, HINSTANCE, LPVOID lpParam) {
  // The parent, menu and instance arguments are not passed on; their fields in the record stay
  // zero.
  CREATESTRUCTA record{};
  record.lpCreateParams = lpParam;
  record.x = X;
  record.y = Y;
  record.cx = nWidth;
  record.cy = nHeight;
  record.style = static_cast<LONG>(dwStyle);
  record.lpszName = lpWindowName;
  record.lpszClass = lpClassName;
  record.dwExStyle = dwExStyle;
  CWindow* window = nullptr;
  const DWORD result = CWindow::Create(record, window);
  // Set on success too, so the last error after the call belongs to this creation and not to an
  // earlier failure.
  SetLastError(result);
  return window ? window->GetHandle() : nullptr;
}

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam) {
  // These locals keep the converted names alive until CreateWindowExA returns. A null argument is
  // passed on as null, not as an empty string.
  const std::string className = Narrow(lpClassName);
  const std::string windowName = Narrow(lpWindowName);
  return CreateWindowExA(dwExStyle, lpClassName ? className.c_str() : nullptr,
                         lpWindowName ? windowName.c_str() : nullptr, dwStyle, X, Y, nWidth, nHeight,
                         hWndParent, hMenu, hInstance, lpParam);
}

BOOL DestroyWindow(HWND hWnd) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window) return 0;
  // The object itself goes, so a CWindow pointer obtained earlier must not be used after this
  // call.
  delete window;
  return 1;
}

BOOL IsWindow(HWND hWnd) {
  CWindow* window = CWindow::FromHandle(hWnd);
  // Stricter than finding the object: the host window must also exist and still be known to the
  // backend.
  return window && window->GetHostWindow() && GetHostBackend().IsHostWindowValid(window->GetHostWindow());
}

BOOL __ShowWindow(HWND hWnd, int nCmdShow) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window) return 0;
  window->SetShowState(nCmdShow);
  // The state is already recorded at this point, so a value out of range changes what was recorded
  // but not the visibility.
  if (nCmdShow < 0 || nCmdShow > SW_FORCEMINIMIZE) return 1;
  if (nCmdShow == SW_HIDE) {
    window->SetVisible(false);
  } else {
    // Maximising fills the main display; a hidden window keeps its frame (it cannot move).
    if (nCmdShow == SW_MAXIMIZE) window->SetFrameRect(DisplayFrame());
    window->SetVisible(true);
  }
  return 1;
}

BOOL __IsWindowVisible(HWND hWnd) {
  if (!CWindow::FromHandle(hWnd)) return 0;
  return CWindow::IsVisible() ? 1 : 0;
}

BOOL __MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window) return 0;
  return window->SetFrameRect(FrameFrom(X, Y, nWidth, nHeight)) ? 1 : 0;
}

BOOL SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT) {
  // The order window and the flags are ignored, so SWP_NOSIZE or SWP_NOMOVE keeps nothing: callers
  // must pass the complete frame they want.
  return __MoveWindow(hWnd, X, Y, cx, cy, 0);
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window || !lpRect) return 0;
  *lpRect = ToRECT(window->GetFrameRect());
  return 1;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window || !lpRect) return 0;
  *lpRect = window->GetContentBounds();
  return 1;
}

// Both conversions are also called from the cursor thread: they read the window's frame from the state
// the pump keeps, never from the host.
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  HostRect frame;
  // Client coordinates count from the frame's top left corner: with the frame at (100, 50), the
  // point (10, 10) becomes (110, 60). On failure the point is left untouched.
  if (!lpPoint || !CWindow::GetLiveFrame(hWnd, frame)) return 0;
  lpPoint->x += frame.left;
  lpPoint->y += frame.top;
  return 1;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  HostRect frame;
  if (!lpPoint || !CWindow::GetLiveFrame(hWnd, frame)) return 0;
  lpPoint->x -= frame.left;
  lpPoint->y -= frame.top;
  return 1;
}

// The rectangle is left as it is, matching the conversions above, which put the client origin at
// the frame's corner.
BOOL AdjustWindowRect(LPRECT, DWORD, BOOL) { return 1; }
BOOL AdjustWindowRectEx(LPRECT, DWORD, BOOL, DWORD) { return 1; }

BOOL __OffsetRect(LPRECT lprc, int dx, int dy) {
  if (!lprc) return 0;
  lprc->left += dx;
  lprc->right += dx;
  lprc->top += dy;
  lprc->bottom += dy;
  return 1;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window) return 0;
  const RECT rect = lpRect ? *lpRect : window->GetContentBounds();
  // This only requests a repaint. The SDL backend queues an expose event for the whole window,
  // whatever the rectangle, so painting happens later, when that event is handled.
  return GetHostBackend().InvalidateHostWindow(window->GetHostWindow(), rect) ? 1 : 0;
}

BOOL ValidateRect(HWND, const RECT*) { return 1; }

LRESULT UpdateWindow(HWND hWnd) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window || !window->GetWindowProc()) return 0;
  // The procedure is called directly, past the queue and its hooks, and paints before this
  // returns, whether or not anything was invalidated.
  return window->GetWindowProc()(hWnd, WM_PAINT, 0, 0);
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window || !lpwndpl) return 0;
  const HostRect frame = window->GetFrameRect();
  lpwndpl->length = 60;
  lpwndpl->flags = CWindow::IsVisible() ? 1 : 0;
  lpwndpl->showCmd = static_cast<UINT>(window->GetShowState());
  lpwndpl->ptMinPosition = POINT{0, 0};
  lpwndpl->ptMaxPosition = POINT{frame.left, frame.top};
  lpwndpl->rcNormalPosition = ToRECT(frame);
  return 1;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window || !lpwndpl) return 0;
  Halvorn::IHostBackend& backend = GetHostBackend();
  const auto host = window->GetHostWindow();
  switch (lpwndpl->showCmd) {
    case 0:
      window->SetVisible(false);
      break;
    case 1:
    case 5:
      // Shown before it is focused, since the SDL backend sets the input focus only on a shown
      // window.
      window->SetVisible(true);
      window->SetFocus();
      break;
    case 2:
      window->SetVisible(true);
      backend.CollapseHostWindow(host, true);
      break;
    case 3:
      backend.CollapseHostWindow(host, false);
      break;
    case 4:
    case 7:
    case 8:
      window->SetVisible(true);
      break;
    case 6:
      backend.CollapseHostWindow(host, true);
      break;
    case 9:
      backend.CollapseHostWindow(host, false);
      window->SetVisible(true);
      window->SetFocus();
      break;
    default:
      // An unknown command leaves before the frame is touched, so the whole request is refused.
      return 0;
  }
  // The normal position applies to a window that is showing (a hidden one cannot move).
  const RECT& normal = lpwndpl->rcNormalPosition;
  // An empty rectangle, as in a zeroed record, means no move; the command above has still been
  // carried out.
  if (normal.right > normal.left && normal.bottom > normal.top)
    window->SetFrameRect(
        FrameFrom(normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top));
  return 1;
}

// Focus, active and foreground window are one notion here: the layer's window that has the host's
// keyboard focus, or null.
HWND GetFocus() { return FocusedWindow(); }
HWND GetActiveWindow() { return FocusedWindow(); }
HWND GetForegroundWindow() { return FocusedWindow(); }

HWND SetFocus(HWND hWnd) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window) return nullptr;
  // Must be read before the focus moves. It is null when none of the layer's windows had the
  // focus, so null alone does not prove failure.
  const HWND previous = FocusedWindow();
  window->SetFocus();
  return previous;
}

HWND SetActiveWindow(HWND hWnd) { return SetFocus(hWnd); }
// No capture is recorded: the window just gets the focus, and ReleaseCapture does not give it
// back.
HWND SetCapture(HWND hWnd) { return SetFocus(hWnd); }
BOOL ReleaseCapture() { return 1; }

BOOL SetForegroundWindow(HWND hWnd) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window) return 0;
  return window->SetFocus() ? 1 : 0;
}

HWND WindowFromPoint(POINT Point) {
  // Only the focused window is tested, so a point over another window gives null. The right and
  // bottom edges lie outside: a frame from 0 to 100 contains 99 but not 100.
  CWindow* window = CWindow::FromHandle(FocusedWindow());
  if (!window) return nullptr;
  const HostRect frame = window->GetFrameRect();
  const bool inside =
      Point.x >= frame.left && Point.x < frame.right && Point.y >= frame.top && Point.y < frame.bottom;
  return inside ? window->GetHandle() : nullptr;
}

HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
  // Both names are required; null is not a wildcard as it is in Win32. Only the focused window can
  // be found.
  if (!lpClassName || !lpWindowName) return nullptr;
  CWindow* window = CWindow::FromHandle(FocusedWindow());
  if (!window || !window->GetClass()) return nullptr;
  if (window->GetTitle() != lpWindowName || window->GetClass()->GetName() != lpClassName) return nullptr;
  return window->GetHandle();
}

LONG_PTR GetWindowLongA(HWND hWnd, int nIndex) {
  // This test also guarantees that the lookup on the next line finds an object to call.
  if (!IsWindow(hWnd)) return 0;
  return CWindow::FromHandle(hWnd)->GetLong(nIndex);
}

LONG_PTR GetWindowLongW(HWND hWnd, int nIndex) { return GetWindowLongA(hWnd, nIndex); }

LONG_PTR SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  if (!IsWindow(hWnd)) return 0;
  return CWindow::FromHandle(hWnd)->SetLong(nIndex, dwNewLong);
}

LONG_PTR SetWindowLongW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return SetWindowLongA(hWnd, nIndex, dwNewLong);
}

namespace {
// The class of a window for the class-value functions; a cell outside the class-extra block is refused
// here rather than stopping the process inside the class.
Halvorn::CWindowClass* ClassForIndex(HWND inWindow, int inIndex) {
  CWindow* window = CWindow::FromHandle(inWindow);
  if (!window || !window->GetClass()) return nullptr;
  // Only a bad index sets the last error; a missing window or class returns null without touching
  // it.
  if (!window->GetClass()->IsValidIndex(inIndex)) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return window->GetClass();
}
}  // namespace

LONG_PTR GetClassLongA(HWND hWnd, int nIndex) {
  Halvorn::CWindowClass* windowClass = ClassForIndex(hWnd, nIndex);
  // 0 can be a stored value as well as a failure.
  return windowClass ? windowClass->GetValue(nIndex) : 0;
}

LONG_PTR SetClassLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  Halvorn::CWindowClass* windowClass = ClassForIndex(hWnd, nIndex);
  return windowClass ? windowClass->SetValue(nIndex, dwNewLong) : 0;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  CWindow* window = CWindow::FromHandle(hWnd);
  if (!window || !lpString) return 0;
  window->SetTitle(lpString);
  return 1;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  // Tested before narrowing, which would turn null into an empty string and so clear the title.
  if (!lpString) return 0;
  return SetWindowTextA(hWnd, Narrow(lpString).c_str());
}

Halvorn::HostWindowRef GetWindowReference(HWND hWnd) {
  CWindow* window = CWindow::FromHandle(hWnd);
  return window ? window->GetHostWindow() : nullptr;
}

HWND xGetWindowHandle(Halvorn::HostWindowRef inHostWindow) {
  CWindow* window = CWindow::GetWindowObject(inHostWindow);
  return window ? window->GetHandle() : nullptr;
}

HWND GetDesktopWindow() {
  if (!gDesktopWindow) {
    WNDCLASSA windowClass{};
    windowClass.lpszClassName = kDestopWindowClass;
    Halvorn::CWindowClass* existing = nullptr;
    // Registration is tried only when the lookup fails, so an existing class is reused.
    const bool registered = Halvorn::CWindowClass::FindClass(kDestopWindowClass, existing) ||
                            RegisterClassA(&windowClass) != 0xFFFF;
    if (registered)
      gDesktopWindow = CreateWindowExA(WS_EX_TOPMOST, kDestopWindowClass, nullptr, 0, 0, 0, 0, 0, nullptr,
                                       nullptr, nullptr, nullptr);
  }
  if (CWindow* desktop = CWindow::FromHandle(gDesktopWindow)) {
    const HostRect display = DisplayFrame();
    // The window is created with no size and gets the display's frame here. Since each call
    // compares again, it also follows a later change of the display's size, and an equal frame
    // costs no host call.
    if (!(desktop->GetFrameRect() == display)) desktop->SetFrameRect(display);
  }
  return gDesktopWindow;
}

int xGetSystemMetrics(int nIndex) {
  Halvorn::IHostBackend& backend = GetHostBackend();
  switch (nIndex) {
    case SM_CXSCREEN:
    // The virtual screen is the main display alone, in line with the single monitor reported
    // below.
    case SM_CXVIRTUALSCREEN: {
      const RECT display = backend.GetMainDisplayBounds();
      return display.right - display.left;
    }
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: {
      const RECT display = backend.GetMainDisplayBounds();
      return display.bottom - display.top;
    }
    case 2:
    case 3:
    case 20:
    case 21:
      return 16;
    case SM_CMOUSEBUTTONS: {
      const int buttons = backend.GetMouseButtonCount();
      // Three buttons with the middle one disabled count as 2.
      if (buttons > 2) return backend.IsMiddleButtonEnabled() ? 3 : 2;
      return buttons;
    }
    case SM_MOUSEWHEELPRESENT:
      return backend.GetMouseButtonCount() > 2 ? 1 : 0;
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
      return 1;
    default:
      return 0;
  }
}

BOOL SetCursorPos(int X, int Y) {
  const POINT point{X, Y};
  if (!Halvorn::GetHostBackend().SetGlobalMousePosition(point)) return 0;
  // Stored at once, and only after the host accepted the move, so other threads see the new place
  // without waiting for the next refresh.
  StoreMouse(point);
  return 1;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return 0;
  // The host is asked only on its own thread; others (the cursor thread) get what the pump last saw.
  if (Halvorn::IsHostThread()) Halvorn::RefreshGlobalMousePosition();
  // A single load, so both halves come from the same store.
  const uint64_t packed = sMousePosition.load();
  lpPoint->x = static_cast<LONG>(static_cast<uint32_t>(packed >> 32));
  lpPoint->y = static_cast<LONG>(static_cast<uint32_t>(packed));
  return 1;
}
