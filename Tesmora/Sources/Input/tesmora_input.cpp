#include "Input/tesmora_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "Input/CKeyCodeTranslator.h"
#include "Input/HostKeyCodes.h"
#include "Input/InputState.h"
#include "System/HostAssert.h"
#include "System/TextCopy.h"

using Halvorn::CInputState;
using Halvorn::CKeyboardKeyConverter;
using Halvorn::CKeyCodeTranslator;

namespace {

bool IsTranslatedKey(UINT inKey) {
  return (inKey >= 0x30 && inKey <= 0x39) || (inKey >= 0x41 && inKey <= 0x5A) ||
         (inKey >= 0x60 && inKey <= 0x6F) || inKey == 0x92 || (inKey >= 0xBA && inKey <= 0xC0) ||
         (inKey >= 0xDB && inKey <= 0xDE);
}

uint32_t ModifiersFromKeyState(const BYTE* inState) {
  if (!inState) return 0;
  uint32_t modifiers = 0;
  if (inState[0xA0] || inState[0xA1] || inState[0x10]) modifiers |= Halvorn::kHostShiftKey;
  if (inState[0xA4] || inState[0xA5]) modifiers |= Halvorn::kHostOptionKey;
  if (inState[0xA2] || inState[0xA3]) modifiers |= Halvorn::kHostControlKey;
  if (inState[0x14]) modifiers |= Halvorn::kHostAlphaLock;
  return modifiers;
}

uint8_t ToLowerLatin1(uint8_t inCharacter) {
  if (inCharacter >= 'A' && inCharacter <= 'Z') return static_cast<uint8_t>(inCharacter + 0x20);
  if (inCharacter >= 0xC0 && inCharacter <= 0xDE && inCharacter != 0xD7)
    return static_cast<uint8_t>(inCharacter + 0x20);
  return inCharacter;
}

UINT CharacterOfVirtualKey(UINT inCode) {
  if ((inCode >= 0x30 && inCode <= 0x39) || (inCode >= 0x41 && inCode <= 0x5A)) return inCode;
  switch (inCode) {
    case 0xC0:
      return '`';
    case 0x6B:
      return '+';
    case 0x6D:
      return '-';
    case 0x92:
    case 0xBB:
      return '=';
    default:
      return 0;
  }
}

// The name of the key a key message's lParam stands for.
std::string KeyNameOfLParam(LONG inLParam) {
  uint32_t scanCode = (static_cast<uint32_t>(inLParam) >> 16) & 0x7F;
  if (static_cast<uint32_t>(inLParam) & (1u << 24)) {
    switch (scanCode) {
      case 55:
      case 71:
      case 72:
      case 73:
      case 75:
      case 77:
      case 79:
      case 80:
      case 81:
      case 82:
      case 83:
        break;
      default:
        scanCode += 128;
    }
  }
  const int32_t hostKey =
      CKeyCodeTranslator::TranslateKeyValue(Halvorn::kKeyTypeScanCode, Halvorn::kKeyTypeHostKey, scanCode, 0);
  if (hostKey < 0) return std::string();
  return CKeyCodeTranslator::TranslateMacScanCodeToUICode(static_cast<uint32_t>(hostKey));
}

struct HotKey {
  uint32_t hostKey;
  uint32_t modifiers;
};
std::map<int, HotKey>& HotKeys() {
  static std::map<int, HotKey> sHotKeys;
  return sHotKeys;
}

}  // namespace

int ToAsciiEx(UINT uVirtKey, UINT, const BYTE* lpKeyState, LPWORD lpChar, UINT, HKL) {
  WORD* inChar = lpChar;
  HALVORN_ASSERT(inChar != NULL);
  switch (uVirtKey) {
    case 0x08:
    case 0x09:
    case 0x0D:
    case 0x1B:
    case 0x20:
      *lpChar = static_cast<WORD>(uVirtKey);
      return 1;
    default:
      break;
  }
  *lpChar = 0;
  if (!IsTranslatedKey(uVirtKey)) return 0;
  const int32_t hostKey = CKeyCodeTranslator::TranslateKeyValue(Halvorn::kKeyTypeVirtualKey,
                                                                Halvorn::kKeyTypeHostKey, uVirtKey, 0);
  if (hostKey < 0) return 0;
  const uint32_t modifiers = ModifiersFromKeyState(lpKeyState);
  const std::string name =
      CKeyCodeTranslator::TranslateMacScanCodeToUICode(static_cast<uint32_t>(hostKey) | modifiers);
  uint8_t character = name.empty() ? 0 : static_cast<uint8_t>(name[0]);
  if (!(modifiers & (Halvorn::kHostShiftKey | Halvorn::kHostAlphaLock))) character = ToLowerLatin1(character);
  if (character == 0) return 0;
  *lpChar = character;
  return 1;
}

int ToAscii(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags) {
  return ToAsciiEx(uVirtKey, uScanCode, lpKeyState, lpChar, uFlags, nullptr);
}

int ToUnicode(UINT wVirtKey, UINT wScanCode, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff,
              UINT wFlags) {
  WORD character = 0;
  const int count = ToAsciiEx(wVirtKey, wScanCode, lpKeyState, &character, wFlags, nullptr);
  if (!pwszBuff || cchBuff <= 0) return 0;
  // The character is one byte of the system text; its code is the code point.
  const int stored = (count > 0 && character != 0) ? 1 : 0;
  if (stored) pwszBuff[0] = static_cast<wchar_t>(character & 0xFF);
  if (stored < cchBuff) pwszBuff[stored] = 0;
  return stored;
}

SHORT GetKeyState(int nVirtKey) {
  const Halvorn::MouseState& mouse = CInputState::mMouseState;
  bool down = false;
  switch (nVirtKey) {
    case VK_LBUTTON:
      down = mouse.primary != 0;
      break;
    case VK_RBUTTON:
      down = mouse.secondary != 0;
      break;
    case VK_MBUTTON:
      down = mouse.tertiary != 0;
      break;
    default: {
      if (nVirtKey < 0) return 0;
      const int32_t hostKey = CKeyboardKeyConverter::TranslateKeyCodeValue(
          Halvorn::kKeyTypeVirtualKey, Halvorn::kKeyTypeHostKey, static_cast<uint32_t>(nVirtKey));
      down = hostKey >= 0 && hostKey < 256 && CInputState::mKeyboardState[hostKey] != 0;
    }
  }
  return down ? static_cast<SHORT>(-32768) : 0;
}

SHORT GetAsyncKeyState(int vKey) { return GetKeyState(vKey); }

BOOL GetKeyboardState(BYTE* lpKeyState) {
  if (!lpKeyState) return 0;
  std::memset(lpKeyState, 0, 256);
  for (uint32_t key = 0; key < 256; ++key) {
    if (!CInputState::mKeyboardState[key]) continue;
    const int32_t vk = CKeyboardKeyConverter::TranslateKeyCodeValue(Halvorn::kKeyTypeHostKey,
                                                                    Halvorn::kKeyTypeVirtualKey, key);
    if (vk >= 0 && vk < 256) lpKeyState[vk] = 0x80;
  }
  if (SDL_GetModState() & KMOD_CAPS) lpKeyState[0x14] |= 1;
  return 1;
}

UINT MapVirtualKeyA(UINT uCode, UINT uMapType) {
  switch (uMapType) {
    case MAPVK_VK_TO_VSC: {
      const int32_t scan = CKeyCodeTranslator::TranslateKeyValue(Halvorn::kKeyTypeVirtualKey,
                                                                 Halvorn::kKeyTypeScanCode, uCode, 0);
      return scan < 0 ? 0 : static_cast<UINT>(scan) & 0x7F;
    }
    case MAPVK_VK_TO_CHAR:
      return CharacterOfVirtualKey(uCode);
    case MAPVK_VSC_TO_VK: {
      if (uCode == 156 || uCode == 157) return CharacterOfVirtualKey(uCode);
      const int32_t vk = CKeyCodeTranslator::TranslateKeyValue(Halvorn::kKeyTypeHostKey,
                                                               Halvorn::kKeyTypeVirtualKey, uCode, 0);
      if (vk < 0) return 0;
      const UINT key = (vk == 0xA2 || vk == 0xA3) ? 0x11u : static_cast<UINT>(vk);
      if (const UINT character = CharacterOfVirtualKey(key)) return character;
      return key;
    }
    default:
      return 0;
  }
}

UINT MapVirtualKeyW(UINT uCode, UINT uMapType) { return MapVirtualKeyA(uCode, uMapType); }
UINT MapVirtualKeyExA(UINT uCode, UINT uMapType, HKL) { return MapVirtualKeyA(uCode, uMapType); }
UINT MapVirtualKeyExW(UINT uCode, UINT uMapType, HKL) { return MapVirtualKeyA(uCode, uMapType); }

int GetKeyNameTextW(LONG lParam, LPWSTR lpString, int cchSize) {
  wchar_t* inString = lpString;
  HALVORN_ASSERT(inString != NULL);
  const std::string name = KeyNameOfLParam(lParam);
  if (cchSize <= 0) return 0;
  // Room is kept for the terminating 0, so the text is always terminated and the count always fits.
  const int count = std::min(static_cast<int>(name.size()), cchSize - 1);
  for (int i = 0; i < count; ++i) lpString[i] = static_cast<wchar_t>(static_cast<unsigned char>(name[i]));
  lpString[count] = 0;
  return count;
}

int GetKeyNameTextA(LONG lParam, LPSTR lpString, int cchSize) {
  if (!lpString || cchSize <= 0) return 0;
  return static_cast<int>(
      Halvorn::CopyTextCut(KeyNameOfLParam(lParam), lpString, static_cast<size_t>(cchSize)));
}

HKL GetKeyboardLayout(DWORD) {
  // One layout: the one SDL's key map describes.
  return reinterpret_cast<HKL>(uintptr_t{0x04090409});
}

BOOL GetKeyboardLayoutNameA(LPSTR pwszKLID) {
  if (!pwszKLID) return 0;
  // The layout's name, cut to the Win32 name buffer.
  Halvorn::CopyTextCut("U.S.", pwszKLID, KL_NAMELENGTH);
  return 1;
}

HKL LoadKeyboardLayoutA(LPCSTR, UINT) { return nullptr; }

BOOL RegisterHotKey(HWND, int id, UINT fsModifiers, UINT vk) {
  static int16_t sTable[256];
  static bool sTableMade = false;
  if (!sTableMade) sTableMade = Halvorn::InitAsciitoVirtualKeyCodeTable(sTable) == 0;
  const int32_t hostKey = Halvorn::VirtualCodeForAscii(sTable, static_cast<uint8_t>(vk));
  // SDL offers no system-wide hot keys, and a pressed hot key makes no message: the registration is kept
  // only so that it can be removed again.
  HotKeys().emplace(id, HotKey{static_cast<uint32_t>(hostKey), Halvorn::ConvertModifiers(fsModifiers)});
  return 1;
}

BOOL UnregisterHotKey(HWND, int id) { return HotKeys().erase(id) != 0; }

namespace Halvorn {

int32_t InitAsciitoVirtualKeyCodeTable(int16_t* ioTable) {
  if (!ioTable) return -50;
  for (int i = 0; i < 256; ++i) ioTable[i] = -1;
  for (uint32_t key = 0; key < 127; ++key) {
    for (const bool shifted : {false, true}) {
      uint8_t character = 0;
      if (CKeyCodeTranslator::ConvertCGKeyCodeToChar(key, shifted, &character) != 0) return -192;
      if (character != 0 && ioTable[character] < 0) ioTable[character] = static_cast<int16_t>(key);
    }
  }
  return 0;
}

int32_t VirtualCodeForAscii(const int16_t* inTable, uint8_t inCharacter) {
  return inTable ? inTable[inCharacter] : -1;
}

uint32_t ConvertModifiers(UINT inModifiers) {
  uint32_t modifiers = 0;
  if (inModifiers & MOD_ALT) modifiers |= kHostOptionKey;
  if (inModifiers & MOD_CONTROL) modifiers |= kHostControlKey;
  if (inModifiers & MOD_SHIFT) modifiers |= kHostShiftKey;
  if (inModifiers & MOD_WIN) modifiers |= kHostCommandKey;
  return modifiers;
}

size_t RegisteredHotKeyCount(int inIdentifier) { return HotKeys().count(inIdentifier); }

}  // namespace Halvorn
