// The Win32 keyboard functions: key states, character translation, key names, layouts and hot keys.
#pragma once

#include <cstdint>

#include "System/Win32Types.h"

#define KL_NAMELENGTH 9

#define MAPVK_VK_TO_VSC 0u
#define MAPVK_VSC_TO_VK 1u
#define MAPVK_VK_TO_CHAR 2u

#define MOD_ALT 0x0001u
#define MOD_CONTROL 0x0002u
#define MOD_SHIFT 0x0004u
#define MOD_WIN 0x0008u

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

int ToAscii(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags);
int ToAsciiEx(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags, HKL dwhkl);
int ToUnicode(UINT wVirtKey, UINT wScanCode, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff,
              UINT wFlags);
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
BOOL GetKeyboardState(BYTE* lpKeyState);
UINT MapVirtualKeyA(UINT uCode, UINT uMapType);
UINT MapVirtualKeyW(UINT uCode, UINT uMapType);
UINT MapVirtualKeyExA(UINT uCode, UINT uMapType, HKL dwhkl);
UINT MapVirtualKeyExW(UINT uCode, UINT uMapType, HKL dwhkl);
int GetKeyNameTextA(LONG lParam, LPSTR lpString, int cchSize);
int GetKeyNameTextW(LONG lParam, LPWSTR lpString, int cchSize);
HKL GetKeyboardLayout(DWORD idThread);
// Writes at most KL_NAMELENGTH bytes, the terminating 0 included.
BOOL GetKeyboardLayoutNameA(LPSTR pwszKLID);
HKL LoadKeyboardLayoutA(LPCSTR pwszKLID, UINT Flags);
BOOL RegisterHotKey(HWND hWnd, int id, UINT fsModifiers, UINT vk);
BOOL UnregisterHotKey(HWND hWnd, int id);

namespace Halvorn {
// Fills a 256-entry character-to-host-key table (-1 where no key gives the character); 0 on success.
int32_t InitAsciitoVirtualKeyCodeTable(int16_t* ioTable);
int32_t VirtualCodeForAscii(const int16_t* inTable, uint8_t inCharacter);
// Win32 hot-key modifiers to host modifier bits.
uint32_t ConvertModifiers(UINT inModifiers);
// Hot keys registered under an identifier (0 or 1).
size_t RegisteredHotKeyCount(int inIdentifier);
}  // namespace Halvorn
