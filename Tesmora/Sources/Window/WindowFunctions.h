// The Win32 window functions over the layer's windows. Rectangles and points are global screen pixels;
// a window's own coordinates (ClientToScreen, ScreenToClient) are measured from its frame's top-left.
#pragma once

#include "Window/HostBackend.h"
#include "Window/WindowTypes.h"

namespace Halvorn {
// Reads the host's global mouse position into the state GetCursorPos answers other threads from.
// Host thread only; the message pump calls it.
void RefreshGlobalMousePosition();
}  // namespace Halvorn

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam);
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

BOOL __ShowWindow(HWND hWnd, int nCmdShow);
BOOL __IsWindowVisible(HWND hWnd);
BOOL __MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL __OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
LRESULT UpdateWindow(HWND hWnd);
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

HWND GetFocus();
HWND GetActiveWindow();
HWND GetForegroundWindow();
HWND SetFocus(HWND hWnd);
HWND SetActiveWindow(HWND hWnd);
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
BOOL SetForegroundWindow(HWND hWnd);
HWND WindowFromPoint(POINT Point);
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);

// Window longs are pointer-sized: the user data and the procedure carry pointers.
LONG_PTR GetWindowLongA(HWND hWnd, int nIndex);
LONG_PTR GetWindowLongW(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG_PTR SetWindowLongW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// Values of the window's class (atom, style, procedure, extra sizes, class-extra bytes); 0 without a class,
// and 0 with ERROR_INVALID_INDEX for a cell that does not lie wholly inside the class-extra block.
LONG_PTR GetClassLongA(HWND hWnd, int nIndex);
LONG_PTR SetClassLongA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
Halvorn::HostWindowRef GetWindowReference(HWND hWnd);
HWND xGetWindowHandle(Halvorn::HostWindowRef inHostWindow);
HWND GetDesktopWindow();
int xGetSystemMetrics(int nIndex);

// The global mouse position. Other threads get the position the message pump last saw.
BOOL GetCursorPos(LPPOINT lpPoint);
// Moves the pointer to the point of the screen, as scripted runs click.
BOOL SetCursorPos(int X, int Y);
