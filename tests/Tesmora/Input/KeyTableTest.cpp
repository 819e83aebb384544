#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "Input/CKeyCodeTranslator.h"
#include "Input/CKeyboardKeyConverter.h"
#include "Input/HostKeyCodes.h"

using namespace Halvorn;

TEST(KeyTable, ConvertsBetweenColumnsAndFirstRowWins) {
  struct Case {
    uint32_t from, to, value;
    int32_t expected;
  } cases[] = {
      {0, 2, 0, 0x41},   {0, 1, 126, 72},  {0, 3, 126, 200}, {2, 0, 0x0D, 36}, {0, 2, 54, -1},
      {0, 2, 114, 0x2D}, {0, 2, 55, 0x5B}, {0, 2, 59, 0xA2}, {0, 2, 56, 0xA0}, {0, 2, 58, 0xA4},
      {2, 0, 0x10, 56},  {2, 0, 0x11, 59}, {2, 0, 0x12, 58}, {1, 2, 28, 0x0D}, {3, 0, 210, 114},
      {0, 2, 42, 0xBF},  {0, 2, 44, 0xDC}, {0, 4, 0, -1},    {5, 0, 0, -1},    {1, 0, 157, 62},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CKeyboardKeyConverter::TranslateKeyCodeValue(c.from, c.to, c.value), c.expected)
        << c.from << "->" << c.to << " of " << c.value;
    EXPECT_EQ(KYBTranslateKeyCodeValue(c.from, c.to, c.value), c.expected);
  }
  // Host keys without a row translate to nothing.
  for (uint32_t key :
       {54, 63, 64, 66, 68, 70, 72, 73, 74, 77, 79, 80, 90, 93, 94, 95, 102, 104, 108, 110, 112, 127})
    EXPECT_EQ(CKeyboardKeyConverter::FindKeyValue(0, key), nullptr) << key;
  std::set<uint32_t> hostKeys;
  for (const KeyMapping& row : kKeyMappings) hostKeys.insert(row.values[0]);
  EXPECT_EQ(hostKeys.size() + 22, 128u);
}

TEST(KeyTable, TranslatorWithLayout) {
  EXPECT_EQ(CKeyCodeTranslator::TranslateKeyValue(2, 2, 0x41, 0), 0);
  EXPECT_EQ(CKeyCodeTranslator::TranslateSourceKey(0, 2, 114), 0x2D);
  // The letter's key on the layout in use (US here), and the Shift character for a letter row.
  EXPECT_EQ(CKeyCodeTranslator::TranslateKeyValue(2, 0, 0x5A, 1), 6);
  EXPECT_EQ(CKeyCodeTranslator::TranslateKeyValue(2, 1, 0x5A, 1), 44);
  EXPECT_EQ(CKeyCodeTranslator::TranslateKeyValue(0, 2, 6, 1), 'Z');
  EXPECT_EQ(CKeyCodeTranslator::TranslateKeyValue(0, 2, 18, 1), 0x31);

  uint8_t character = 0;
  EXPECT_EQ(CKeyCodeTranslator::ConvertCGKeyCodeToChar(0, false, &character), 0);
  EXPECT_EQ(character, 'a');
  EXPECT_EQ(CKeyCodeTranslator::ConvertCGKeyCodeToChar(18, true, &character), 0);
  EXPECT_EQ(character, '!');
  EXPECT_EQ(CKeyCodeTranslator::ConvertCGKeyCodeToChar(127, false, &character), -50);
  EXPECT_EQ(CKeyCodeTranslator::ConvertCGKeyCodeToChar(0, false, nullptr), -50);
  EXPECT_EQ(CKeyCodeTranslator::ConvertCharToCGKeyCode('a'), 0);
  EXPECT_EQ(CKeyCodeTranslator::ConvertCharToCGKeyCode('A'), 0);
  EXPECT_EQ(CKeyCodeTranslator::ConvertCharToCGKeyCode('1'), 83);  // the last key giving it: keypad 1
  EXPECT_EQ(CKeyCodeTranslator::ConvertCharToCGKeyCode('~'), 0xFFFF);
}

TEST(KeyTable, KeyNames) {
  struct Case {
    uint32_t value;
    const char* name;
  } cases[] = {
      {122, "F1"},
      {106, "F16"},
      {48, "Tab"},
      {49, "Space"},
      {53, "Esc"},
      {71, "Clear"},
      {36, "Return"},
      {76, "Enter"},
      {51, "BackSpace"},
      {117, "Delete"},
      {56, "Shift"},
      {61, "Option"},
      {62, "Ctrl"},
      {55, "Command"},
      {82, "0"},
      {92, "9"},
      {126, "Up"},
      {0, "A"},
      {18, "1"},
      {0 | kHostShiftKey, "A"},
      {18 | kHostShiftKey, "!"},
      {27, "-"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CKeyCodeTranslator::TranslateMacScanCodeToUICode(c.value), c.name) << c.value;
  EXPECT_EQ(std::string(SpcialKeyValues[0]), "Command");
  EXPECT_EQ(std::string(SpcialKeyValues[kSpecialKeyNameCount - 1]), ".");
}

TEST(HostKeyCodes, ScancodesAndModifiers) {
  EXPECT_EQ(SDLScancodeToHostKey(SDL_SCANCODE_A), 0);
  EXPECT_EQ(SDLScancodeToHostKey(SDL_SCANCODE_KP_ENTER), 76);
  EXPECT_EQ(SDLScancodeToHostKey(SDL_SCANCODE_RCTRL), 62);
  EXPECT_EQ(SDLScancodeToHostKey(SDL_SCANCODE_LGUI), 55);
  EXPECT_EQ(SDLScancodeToHostKey(SDL_SCANCODE_UNKNOWN), -1);
  EXPECT_EQ(SDLScancodeToHostKey(-3), -1);
  // Every host key with a row that has a keyboard key maps back to a scancode that maps to it.
  for (int key = 0; key < 128; ++key) {
    const int scancode = HostKeyToSDLScancode(static_cast<uint32_t>(key));
    if (scancode != SDL_SCANCODE_UNKNOWN) {
      EXPECT_EQ(SDLScancodeToHostKey(scancode), key);
    }
  }
  EXPECT_EQ(HostModifiersFromSDL(KMOD_LSHIFT | KMOD_RCTRL), kHostShiftKey | kHostRightControlKey);
  EXPECT_EQ(HostModifiersFromSDL(KMOD_RGUI | KMOD_CAPS | KMOD_RALT),
            kHostCommandKey | kHostAlphaLock | kHostRightOptionKey);
  EXPECT_EQ(HostKeyControlCharacter(36), 0x0D);
  EXPECT_EQ(HostKeyControlCharacter(76), 0x03);
  EXPECT_EQ(HostKeyControlCharacter(123), 0x1C);
  EXPECT_EQ(HostKeyControlCharacter(0), 0);
}
