#include "Input/CKeyCodeTranslator.h"

#include "Input/HostKeyCodes.h"

namespace Halvorn {

const char* const SpcialKeyValues[kSpecialKeyNameCount] = {
    "Command", "Shift",  "Option", "Ctrl", "rShift",    "rOption", "rCtrl", "CapsLock", "Tab",  "Space",
    "Left",    "Right",  "Up",     "Down", "Help",      "Clear",   "PgUp",  "PgDn",     "Home", "End",
    "Esc",     "Return", "Enter",  "X3",   "BackSpace", "Delete",  "F1",    "F2",       "F3",   "F4",
    "F5",      "F6",     "F7",     "F8",   "F9",        "F10",     "F11",   "F12",      "F13",  "F14",
    "F15",     "F16",    "0",      "1",    "2",         "3",       "4",     "5",        "6",    "7",
    "8",       "9",      "+",      "-",    "*",         "/",       "=",     ".",
};

namespace {

bool IsLetterKey(uint32_t inVirtualKey) { return inVirtualKey >= 0x41 && inVirtualKey <= 0x5A; }

// Upper case by the rules of the Latin-1 script.
uint8_t ToUpperLatin1(uint8_t inCharacter) {
  if (inCharacter >= 'a' && inCharacter <= 'z') return static_cast<uint8_t>(inCharacter - 0x20);
  if (inCharacter >= 0xE0 && inCharacter <= 0xFE && inCharacter != 0xF7)
    return static_cast<uint8_t>(inCharacter - 0x20);
  return inCharacter;
}

const char* FunctionKeyName(uint32_t inHostKey) {
  switch (inHostKey) {
    case 122:
      return "F1";
    case 120:
      return "F2";
    case 99:
      return "F3";
    case 118:
      return "F4";
    case 96:
      return "F5";
    case 97:
      return "F6";
    case 98:
      return "F7";
    case 100:
      return "F8";
    case 101:
      return "F9";
    case 109:
      return "F10";
    case 103:
      return "F11";
    case 111:
      return "F12";
    case 105:
      return "F13";
    case 107:
      return "F14";
    case 113:
      return "F15";
    case 106:
      return "F16";
    default:
      return nullptr;
  }
}

const char* FixedKeyName(uint32_t inValue) {
  static const char* const kKeypadDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7"};
  switch (inValue) {
    case 36:
      return "Return";
    case 51:
      return "BackSpace";
    case 52:
    case 76:
      return "Enter";
    case 55:
      return "Command";
    case 56:
    case 60:
      return "Shift";
    case 57:
      return "CapsLock";
    case 58:
    case 61:
      return "Option";
    case 59:
    case 62:
      return "Ctrl";
    case 65:
      return ".";
    case 67:
      return "*";
    case 69:
      return "+";
    case 75:
      return "/";
    case 78:
      return "-";
    case 81:
      return "=";
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89:
      return kKeypadDigits[inValue - 82];
    case 91:
      return "8";
    case 92:
      return "9";
    case 114:
      return "Help";
    case 115:
      return "Home";
    case 116:
      return "PgUp";
    case 117:
      return "Delete";
    case 119:
      return "End";
    case 121:
      return "PgDn";
    case 123:
      return "Left";
    case 124:
      return "Right";
    case 125:
      return "Down";
    case 126:
      return "Up";
    default:
      return nullptr;
  }
}

}  // namespace

KeyValueMaps& CKeyCodeTranslator::Maps() {
  static KeyValueMaps sMaps;
  return sMaps;
}

std::map<uint32_t, const KeyMapping*>& CKeyCodeTranslator::mMacScanKeyCode = Maps().byColumn[0];
std::map<uint32_t, const KeyMapping*>& CKeyCodeTranslator::mWindowsScanKeyCode = Maps().byColumn[1];
std::map<uint32_t, const KeyMapping*>& CKeyCodeTranslator::mWindowsVirtualKeyCode = Maps().byColumn[2];
std::map<uint32_t, const KeyMapping*>& CKeyCodeTranslator::mWindowsDirectInputKeyCode = Maps().byColumn[3];
bool CKeyCodeTranslator::mIsTablesInitialised = false;
uint8_t CKeyCodeTranslator::mCharTable[256] = {};
uint16_t CKeyCodeTranslator::mCGKeyCodeTable[256] = {};
bool CKeyCodeTranslator::mIsCharTableInitialised = false;
bool CKeyCodeTranslator::mIsCGKeyCodeTableInitialised = false;

void CKeyCodeTranslator::InitialiseTables() {
  if (mIsTablesInitialised) return;
  Maps().Build();
  mIsTablesInitialised = true;
}

bool CKeyCodeTranslator::InitialiseCharTable() {
  if (mIsCharTableInitialised) return true;
  for (uint32_t key = 0; key < 127; ++key) {
    if (!GetLayoutCharacter(key, 0, mCharTable[key])) return false;
    if (!GetLayoutCharacter(key, kHostShiftKey, mCharTable[127 + key])) return false;
  }
  mIsCharTableInitialised = true;
  return true;
}

bool CKeyCodeTranslator::InitialiseCGKeyCodeTable() {
  if (mIsCGKeyCodeTableInitialised) return true;
  if (!InitialiseCharTable()) return false;
  for (uint16_t& entry : mCGKeyCodeTable) entry = 0xFFFF;
  for (uint32_t key = 0; key < 127; ++key) {
    const uint8_t character = mCharTable[key];
    if (character == 0) continue;
    mCGKeyCodeTable[character] = static_cast<uint16_t>(key);
    // Virtual keys of letters are upper case, so a letter key also answers for its capital.
    if (character >= 'a' && character <= 'z') mCGKeyCodeTable[character - 0x20] = static_cast<uint16_t>(key);
  }
  mIsCGKeyCodeTableInitialised = true;
  return true;
}

const KeyMapping* CKeyCodeTranslator::GetKeyForGivenValue(uint32_t inType, uint32_t inValue) {
  InitialiseTables();
  return Maps().Find(inType, inValue);
}

int32_t CKeyCodeTranslator::TranslateKeyValue(uint32_t inFrom, uint32_t inTo, uint32_t inValue,
                                              uint32_t inTranslation) {
  if (inFrom == inTo) return 0;
  if (inTo > 3) return -1;
  if (inTranslation == 1 && inFrom == kKeyTypeVirtualKey && IsLetterKey(inValue)) {
    const uint32_t hostKey = InitialiseCGKeyCodeTable() ? mCGKeyCodeTable[inValue] : 0xFFFF;
    if (hostKey == 0xFFFF) return -1;
    // The key that carries the letter is the answer itself when a host key is asked for.
    if (inTo == kKeyTypeHostKey) return static_cast<int32_t>(hostKey);
    return TranslateKeyValue(kKeyTypeHostKey, inTo, hostKey, 0);
  }
  const KeyMapping* row = GetKeyForGivenValue(inFrom, inValue);
  if (!row) return -1;
  if (inTranslation == 1 && inTo == kKeyTypeVirtualKey && IsLetterKey(row->values[kKeyTypeVirtualKey])) {
    const uint32_t hostKey = row->values[kKeyTypeHostKey];
    if (hostKey > 126 || !InitialiseCharTable()) return static_cast<int32_t>(hostKey & 0xFF);
    return mCharTable[127 + hostKey];
  }
  return static_cast<int32_t>(row->values[inTo]);
}

int32_t CKeyCodeTranslator::ConvertCGKeyCodeToChar(uint32_t inHostKey, bool inShifted,
                                                   uint8_t* outCharacter) {
  if (inHostKey > 126 || !outCharacter || !InitialiseCharTable()) return -50;
  *outCharacter = mCharTable[(inShifted ? 127 : 0) + inHostKey];
  return 0;
}

uint16_t CKeyCodeTranslator::ConvertCharToCGKeyCode(uint8_t inCharacter) {
  if (!InitialiseCGKeyCodeTable()) return 0xFFFF;
  return mCGKeyCodeTable[inCharacter];
}

std::string CKeyCodeTranslator::TranslateMacScanCodeToUICode(uint32_t inValue) {
  const uint32_t hostKey = inValue & 0xFF;
  uint8_t character = 0;
  if (!GetLayoutCharacter(hostKey, inValue & 0xFF00, character)) return std::string();
  if (character == 16) {
    if (const char* name = FunctionKeyName(hostKey)) return name;
  } else if (character == 9) {
    return "Tab";
  } else if (character == 32) {
    return "Space";
  } else if (character == 27) {
    return hostKey == 53 ? "Esc" : "Clear";
  } else if (const char* name = FixedKeyName(inValue)) {
    return name;
  }
  if (character == 0) return std::string();
  return std::string(1, static_cast<char>(ToUpperLatin1(character)));
}

}  // namespace Halvorn
