// The converter of the Win32 keyboard functions: the key table plus the current layout's characters, so
// that a letter's virtual key finds the key that carries the letter on the layout in use.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Input/CKeyboardKeyConverter.h"

namespace Halvorn {

class CKeyCodeTranslator {
 public:
  // Like the key-road converter, but 0 when inFrom equals inTo; with inTranslation 1 letters go through
  // the current layout.
  static int32_t TranslateKeyValue(uint32_t inFrom, uint32_t inTo, uint32_t inValue, uint32_t inTranslation);
  static int32_t TranslateSourceKey(uint32_t inFrom, uint32_t inTo, uint32_t inValue) {
    return TranslateKeyValue(inFrom, inTo, inValue, 0);
  }
  static const KeyMapping* GetKeyForGivenValue(uint32_t inType, uint32_t inValue);
  static uint32_t GetValueFromKeyInfo(const KeyMapping& inRow, uint32_t inType) {
    return inRow.values[inType & 3];
  }

  // The layout's character of host keys 0 to 126, unshifted or with Shift: 0 on success, -50 for a key
  // above 126, a null output or a layout that cannot be read.
  static int32_t ConvertCGKeyCodeToChar(uint32_t inHostKey, bool inShifted, uint8_t* outCharacter);
  // The host key that gives a character without modifiers (the last such key), 0xFFFF for none.
  static uint16_t ConvertCharToCGKeyCode(uint8_t inCharacter);
  // The display name of a key: inValue holds the host key in its low byte and host modifier bits above.
  // Empty when the key has no name.
  static std::string TranslateMacScanCodeToUICode(uint32_t inValue);

  static std::map<uint32_t, const KeyMapping*>& mMacScanKeyCode;
  static std::map<uint32_t, const KeyMapping*>& mWindowsScanKeyCode;
  static std::map<uint32_t, const KeyMapping*>& mWindowsVirtualKeyCode;
  static std::map<uint32_t, const KeyMapping*>& mWindowsDirectInputKeyCode;
  static bool mIsTablesInitialised;

  static uint8_t mCharTable[256];
  static uint16_t mCGKeyCodeTable[256];
  static bool mIsCharTableInitialised;
  static bool mIsCGKeyCodeTableInitialised;

 private:
  static KeyValueMaps& Maps();
  static void InitialiseTables();
  static bool InitialiseCharTable();
  static bool InitialiseCGKeyCodeTable();
};

// The 58 key names, in their fixed order.
inline constexpr int kSpecialKeyNameCount = 58;
extern const char* const SpcialKeyValues[kSpecialKeyNameCount];

}  // namespace Halvorn
