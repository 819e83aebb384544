#include "Input/HostKeyCodes.h"

#include <SDL.h>

#include <array>
#include <cstring>

namespace Halvorn {

namespace {

struct ScancodeRow {
  SDL_Scancode scancode;
  uint8_t hostKey;
};

// The first row of a host key is the one it maps back to.
constexpr ScancodeRow kScancodes[] = {
    {SDL_SCANCODE_A, 0},
    {SDL_SCANCODE_S, 1},
    {SDL_SCANCODE_D, 2},
    {SDL_SCANCODE_F, 3},
    {SDL_SCANCODE_H, 4},
    {SDL_SCANCODE_G, 5},
    {SDL_SCANCODE_Z, 6},
    {SDL_SCANCODE_X, 7},
    {SDL_SCANCODE_C, 8},
    {SDL_SCANCODE_V, 9},
    {SDL_SCANCODE_NONUSBACKSLASH, 10},
    {SDL_SCANCODE_B, 11},
    {SDL_SCANCODE_Q, 12},
    {SDL_SCANCODE_W, 13},
    {SDL_SCANCODE_E, 14},
    {SDL_SCANCODE_R, 15},
    {SDL_SCANCODE_Y, 16},
    {SDL_SCANCODE_T, 17},
    {SDL_SCANCODE_1, 18},
    {SDL_SCANCODE_2, 19},
    {SDL_SCANCODE_3, 20},
    {SDL_SCANCODE_4, 21},
    {SDL_SCANCODE_6, 22},
    {SDL_SCANCODE_5, 23},
    {SDL_SCANCODE_EQUALS, 24},
    {SDL_SCANCODE_9, 25},
    {SDL_SCANCODE_7, 26},
    {SDL_SCANCODE_MINUS, 27},
    {SDL_SCANCODE_8, 28},
    {SDL_SCANCODE_0, 29},
    {SDL_SCANCODE_RIGHTBRACKET, 30},
    {SDL_SCANCODE_O, 31},
    {SDL_SCANCODE_U, 32},
    {SDL_SCANCODE_LEFTBRACKET, 33},
    {SDL_SCANCODE_I, 34},
    {SDL_SCANCODE_P, 35},
    {SDL_SCANCODE_RETURN, 36},
    {SDL_SCANCODE_L, 37},
    {SDL_SCANCODE_J, 38},
    {SDL_SCANCODE_APOSTROPHE, 39},
    {SDL_SCANCODE_K, 40},
    {SDL_SCANCODE_SEMICOLON, 41},
    {SDL_SCANCODE_BACKSLASH, 42},
    {SDL_SCANCODE_NONUSHASH, 42},
    {SDL_SCANCODE_COMMA, 43},
    {SDL_SCANCODE_SLASH, 44},
    {SDL_SCANCODE_N, 45},
    {SDL_SCANCODE_M, 46},
    {SDL_SCANCODE_PERIOD, 47},
    {SDL_SCANCODE_TAB, 48},
    {SDL_SCANCODE_SPACE, 49},
    {SDL_SCANCODE_GRAVE, 50},
    {SDL_SCANCODE_BACKSPACE, 51},
    {SDL_SCANCODE_ESCAPE, 53},
    {SDL_SCANCODE_RGUI, 54},
    {SDL_SCANCODE_LGUI, 55},
    {SDL_SCANCODE_LSHIFT, 56},
    {SDL_SCANCODE_CAPSLOCK, 57},
    {SDL_SCANCODE_LALT, 58},
    {SDL_SCANCODE_LCTRL, 59},
    {SDL_SCANCODE_RSHIFT, 60},
    {SDL_SCANCODE_RALT, 61},
    {SDL_SCANCODE_RCTRL, 62},
    {SDL_SCANCODE_F17, 64},
    {SDL_SCANCODE_KP_PERIOD, 65},
    {SDL_SCANCODE_KP_MULTIPLY, 67},
    {SDL_SCANCODE_KP_PLUS, 69},
    {SDL_SCANCODE_NUMLOCKCLEAR, 71},
    {SDL_SCANCODE_KP_CLEAR, 71},
    {SDL_SCANCODE_VOLUMEUP, 72},
    {SDL_SCANCODE_VOLUMEDOWN, 73},
    {SDL_SCANCODE_MUTE, 74},
    {SDL_SCANCODE_KP_DIVIDE, 75},
    {SDL_SCANCODE_KP_ENTER, 76},
    {SDL_SCANCODE_KP_MINUS, 78},
    {SDL_SCANCODE_F18, 79},
    {SDL_SCANCODE_F19, 80},
    {SDL_SCANCODE_KP_EQUALS, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_1, 83},
    {SDL_SCANCODE_KP_2, 84},
    {SDL_SCANCODE_KP_3, 85},
    {SDL_SCANCODE_KP_4, 86},
    {SDL_SCANCODE_KP_5, 87},
    {SDL_SCANCODE_KP_6, 88},
    {SDL_SCANCODE_KP_7, 89},
    {SDL_SCANCODE_F20, 90},
    {SDL_SCANCODE_KP_8, 91},
    {SDL_SCANCODE_KP_9, 92},
    {SDL_SCANCODE_INTERNATIONAL3, 93},
    {SDL_SCANCODE_INTERNATIONAL1, 94},
    {SDL_SCANCODE_KP_COMMA, 95},
    {SDL_SCANCODE_F5, 96},
    {SDL_SCANCODE_F6, 97},
    {SDL_SCANCODE_F7, 98},
    {SDL_SCANCODE_F3, 99},
    {SDL_SCANCODE_F8, 100},
    {SDL_SCANCODE_F9, 101},
    {SDL_SCANCODE_LANG2, 102},
    {SDL_SCANCODE_F11, 103},
    {SDL_SCANCODE_LANG1, 104},
    {SDL_SCANCODE_F13, 105},
    {SDL_SCANCODE_PRINTSCREEN, 105},
    {SDL_SCANCODE_F16, 106},
    {SDL_SCANCODE_F14, 107},
    {SDL_SCANCODE_SCROLLLOCK, 107},
    {SDL_SCANCODE_F10, 109},
    {SDL_SCANCODE_APPLICATION, 110},
    {SDL_SCANCODE_F12, 111},
    {SDL_SCANCODE_F15, 113},
    {SDL_SCANCODE_PAUSE, 113},
    {SDL_SCANCODE_INSERT, 114},
    {SDL_SCANCODE_HELP, 114},
    {SDL_SCANCODE_HOME, 115},
    {SDL_SCANCODE_PAGEUP, 116},
    {SDL_SCANCODE_DELETE, 117},
    {SDL_SCANCODE_F4, 118},
    {SDL_SCANCODE_END, 119},
    {SDL_SCANCODE_F2, 120},
    {SDL_SCANCODE_PAGEDOWN, 121},
    {SDL_SCANCODE_F1, 122},
    {SDL_SCANCODE_LEFT, 123},
    {SDL_SCANCODE_RIGHT, 124},
    {SDL_SCANCODE_DOWN, 125},
    {SDL_SCANCODE_UP, 126},
};

struct ScancodeTables {
  std::array<int16_t, SDL_NUM_SCANCODES> toHost;
  std::array<int16_t, 128> toScancode;
  ScancodeTables() {
    toHost.fill(-1);
    toScancode.fill(SDL_SCANCODE_UNKNOWN);
    for (const ScancodeRow& row : kScancodes) {
      if (toHost[row.scancode] < 0) toHost[row.scancode] = row.hostKey;
      if (toScancode[row.hostKey] == SDL_SCANCODE_UNKNOWN)
        toScancode[row.hostKey] = static_cast<int16_t>(row.scancode);
    }
  }
};

const ScancodeTables& Tables() {
  static const ScancodeTables sTables;
  return sTables;
}

// Characters of the keypad keys, which SDL reports as key symbols rather than characters.
uint8_t KeypadCharacter(uint32_t inHostKey) {
  switch (inHostKey) {
    case 65:
      return '.';
    case 67:
      return '*';
    case 69:
      return '+';
    case 75:
      return '/';
    case 78:
      return '-';
    case 81:
      return '=';
    case 82:
      return '0';
    case 83:
    case 84:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89:
      return static_cast<uint8_t>('1' + (inHostKey - 83));
    case 91:
      return '8';
    case 92:
      return '9';
    case 95:
      return ',';
    default:
      return 0;
  }
}

// The Shift character of an unshifted character on the layouts SDL describes by their unshifted keys.
uint8_t ShiftedCharacter(uint8_t inCharacter) {
  static const char kPlain[] = "`1234567890-=[]\\;',./";
  static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
  if (inCharacter >= 'a' && inCharacter <= 'z') return static_cast<uint8_t>(inCharacter - 0x20);
  if (inCharacter >= 0xE0 && inCharacter <= 0xFE && inCharacter != 0xF7)
    return static_cast<uint8_t>(inCharacter - 0x20);
  if (inCharacter != 0) {
    if (const char* at = std::strchr(kPlain, inCharacter)) return static_cast<uint8_t>(kShifted[at - kPlain]);
  }
  return inCharacter;
}

// The US layout, for when SDL has no key map yet (its video subsystem not started).
uint8_t DefaultCharacter(int inScancode) {
  if (inScancode >= SDL_SCANCODE_A && inScancode <= SDL_SCANCODE_Z)
    return static_cast<uint8_t>('a' + (inScancode - SDL_SCANCODE_A));
  if (inScancode >= SDL_SCANCODE_1 && inScancode <= SDL_SCANCODE_9)
    return static_cast<uint8_t>('1' + (inScancode - SDL_SCANCODE_1));
  switch (inScancode) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_MINUS:
      return '-';
    case SDL_SCANCODE_EQUALS:
      return '=';
    case SDL_SCANCODE_LEFTBRACKET:
      return '[';
    case SDL_SCANCODE_RIGHTBRACKET:
      return ']';
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
      return '\\';
    case SDL_SCANCODE_SEMICOLON:
      return ';';
    case SDL_SCANCODE_APOSTROPHE:
      return '\'';
    case SDL_SCANCODE_GRAVE:
      return '`';
    case SDL_SCANCODE_COMMA:
      return ',';
    case SDL_SCANCODE_PERIOD:
      return '.';
    case SDL_SCANCODE_SLASH:
      return '/';
    default:
      return 0;
  }
}

}  // namespace

int32_t SDLScancodeToHostKey(int inScancode) {
  if (inScancode < 0 || inScancode >= SDL_NUM_SCANCODES) return -1;
  return Tables().toHost[inScancode];
}

int HostKeyToSDLScancode(uint32_t inHostKey) {
  return inHostKey < 128 ? static_cast<int>(Tables().toScancode[inHostKey])
                         : static_cast<int>(SDL_SCANCODE_UNKNOWN);
}

uint32_t HostModifierBitOfKey(uint32_t inHostKey) {
  switch (inHostKey) {
    case kHostKeyCommand:
    case 54:
      return kHostCommandKey;
    case kHostKeyShift:
      return kHostShiftKey;
    case kHostKeyCapsLock:
      return kHostAlphaLock;
    case kHostKeyOption:
      return kHostOptionKey;
    case kHostKeyControl:
      return kHostControlKey;
    case kHostKeyRightShift:
      return kHostRightShiftKey;
    case kHostKeyRightOption:
      return kHostRightOptionKey;
    case kHostKeyRightControl:
      return kHostRightControlKey;
    default:
      return 0;
  }
}

uint32_t HostModifiersFromSDL(uint16_t inSDLModifiers) {
  uint32_t modifiers = 0;
  if (inSDLModifiers & KMOD_GUI) modifiers |= kHostCommandKey;
  if (inSDLModifiers & KMOD_LSHIFT) modifiers |= kHostShiftKey;
  if (inSDLModifiers & KMOD_CAPS) modifiers |= kHostAlphaLock;
  if (inSDLModifiers & KMOD_LALT) modifiers |= kHostOptionKey;
  if (inSDLModifiers & KMOD_LCTRL) modifiers |= kHostControlKey;
  if (inSDLModifiers & KMOD_RSHIFT) modifiers |= kHostRightShiftKey;
  if (inSDLModifiers & KMOD_RALT) modifiers |= kHostRightOptionKey;
  if (inSDLModifiers & KMOD_RCTRL) modifiers |= kHostRightControlKey;
  return modifiers;
}

uint8_t HostKeyControlCharacter(uint32_t inHostKey) {
  switch (inHostKey) {
    case 36:
      return 0x0D;  // Return
    case 52:
    case 76:
      return 0x03;  // Enter
    case 51:
      return 0x08;  // Backspace
    case 48:
      return 0x09;  // Tab
    case 53:
    case 71:
      return 0x1B;  // Esc, Clear
    case 117:
      return 0x7F;  // forward Delete
    case 123:
      return 0x1C;  // Left
    case 124:
      return 0x1D;  // Right
    case 126:
      return 0x1E;  // Up
    case 125:
      return 0x1F;  // Down
    case 115:
      return 0x01;  // Home
    case 119:
      return 0x04;  // End
    case 116:
      return 0x0B;  // PgUp
    case 121:
      return 0x0C;  // PgDn
    case 114:
      return 0x05;  // Help
    case 122:
    case 120:
    case 99:
    case 118:
    case 96:
    case 97:
    case 98:
    case 100:
    case 101:
    case 109:
    case 103:
    case 111:
    case 105:
    case 107:
    case 113:
    case 106:
    case 64:
    case 79:
    case 80:
    case 90:
      return 0x10;  // function keys
    default:
      return 0;
  }
}

bool GetLayoutCharacter(uint32_t inHostKey, uint32_t inModifiers, uint8_t& outCharacter) {
  outCharacter = 0;
  if (inHostKey > 127) return true;
  if (const uint8_t control = HostKeyControlCharacter(inHostKey)) {
    outCharacter = control;
    return true;
  }
  if (inHostKey == 49) {
    outCharacter = ' ';
    return true;
  }
  uint8_t character = KeypadCharacter(inHostKey);
  if (character == 0) {
    const int scancode = HostKeyToSDLScancode(inHostKey);
    if (scancode == SDL_SCANCODE_UNKNOWN) return true;
    SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    if (SDL_GetKeyFromScancode(SDL_SCANCODE_A) == SDLK_UNKNOWN) key = DefaultCharacter(scancode);
    // Key symbols of non-printing keys carry the scancode mask; characters above 0xFF have no byte.
    if (key <= 0 || key > 0xFF || (key & SDLK_SCANCODE_MASK)) return true;
    character = static_cast<uint8_t>(key);
    if (character < 0x20 || character == 0x7F) return true;
    const bool shifted = (inModifiers & (kHostShiftKey | kHostRightShiftKey)) != 0;
    const bool isLetter = ShiftedCharacter(character) != character &&
                          ((character >= 'a' && character <= 'z') || character >= 0xE0);
    if (shifted || ((inModifiers & kHostAlphaLock) && isLetter)) character = ShiftedCharacter(character);
    if (inModifiers & (kHostControlKey | kHostRightControlKey)) {
      const uint8_t upper = (character >= 'a' && character <= 'z') ? character - 0x20 : character;
      if (upper >= '@' && upper <= '_') character = upper & 0x1F;
    }
  }
  outCharacter = character;
  return true;
}

}  // namespace Halvorn
