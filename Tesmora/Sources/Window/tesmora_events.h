// The Win32 message functions over the layer's one message queue, the default window procedure and
// window timers. Everything here runs on the main thread, the one that pumps host events.
#pragma once

#include "Window/MessageTypes.h"

namespace Halvorn {

// Hands every pending host event to the windows' handlers (which fill the queue).
void DeliverHostEvents();
// DeliverHostEvents, then fires the due timers: the pump of PeekMessageA.
void PumpHostEvents();

// The keyboard's character translation, as ToAscii: (virtual key, scan code, 256-byte key state, out
// character, flags) -> number of characters. TranslateMessage uses it for key messages that carry no
// host character; without one such keys make a WM_CHAR with character 0.
using KeyCharacterTranslator = int (*)(UINT, UINT, const BYTE*, WORD*, UINT);
// Returns the translator it replaces, so a caller can put it back.
KeyCharacterTranslator SetKeyCharacterTranslator(KeyCharacterTranslator inTranslator);

// The key flags TranslateMessage keeps; tests start from a known state with this.
void ResetTranslateKeyState();

}  // namespace Halvorn

BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessageA(const MSG* lpMsg);
LRESULT DispatchMessageW(const MSG* lpMsg);
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL xPostMessageMac(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessageA(LPCSTR lpString);
DWORD GetMessagePos();
LONG GetMessageTime();
LPARAM GetMessageExtraInfo();
LPARAM SetMessageExtraInfo(LPARAM lParam);
UINT GetDoubleClickTime();

LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// 0 (ERROR_INVALID_WINDOW_HANDLE) for a window that no longer exists.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
