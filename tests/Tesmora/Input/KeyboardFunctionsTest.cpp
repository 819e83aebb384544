#include <gtest/gtest.h>

#include <cstring>

#include "Input/HostKeyCodes.h"
#include "Input/InputState.h"
#include "Input/tesmora_input.h"
#include "Support/BufferCases.h"

using namespace Halvorn;

namespace {

class KeyboardFunctions : public ::testing::Test {
 protected:
  void SetUp() override { CInputState::Reset(); }
  void TearDown() override { CInputState::Reset(); }
};

TEST_F(KeyboardFunctions, ToAsciiFollowsShiftAndCapsLock) {
  BYTE state[256] = {};
  WORD character = 0xFFFF;
  EXPECT_EQ(ToAscii(0x41, 0, state, &character, 0), 1);
  EXPECT_EQ(character, 'a');
  state[0xA0] = 0x80;
  EXPECT_EQ(ToAscii(0x41, 0, state, &character, 0), 1);
  EXPECT_EQ(character, 'A');
  EXPECT_EQ(ToAscii(0x31, 0, state, &character, 0), 1);
  EXPECT_EQ(character, '!');
  state[0xA0] = 0;
  state[0x14] = 1;
  EXPECT_EQ(ToAscii(0x51, 0, state, &character, 0), 1);
  EXPECT_EQ(character, 'Q');
  state[0x14] = 0;
  EXPECT_EQ(ToAscii(0x60, 0, state, &character, 0), 1);  // keypad 0
  EXPECT_EQ(character, '0');
  EXPECT_EQ(ToAscii(0x0D, 0, state, &character, 0), 1);
  EXPECT_EQ(character, 0x0D);
  character = 0xFFFF;
  EXPECT_EQ(ToAscii(0x25, 0, state, &character, 0), 0);  // left arrow
  EXPECT_EQ(character, 0);

  wchar_t text[3] = {L'x', L'x', L'x'};
  EXPECT_EQ(ToUnicode(0x42, 0, state, text, 3, 0), 1);
  EXPECT_EQ(text[0], L'b');
  EXPECT_EQ(text[1], 0);
  EXPECT_EQ(ToUnicode(0x25, 0, state, text, 3, 0), 0);
  EXPECT_EQ(text[0], 0);
}

TEST(KeyboardFunctionsDeathTest, NullOutputsStop) {
  BYTE state[256] = {};
  EXPECT_DEATH(ToAscii(0x41, 0, state, nullptr, 0), "inChar != NULL");
  EXPECT_DEATH(GetKeyNameTextW(1 << 16, nullptr, 4), "inString != NULL");
}

TEST_F(KeyboardFunctions, KeyStateReadsTheHostKeyTable) {
  CInputState::mKeyboardState[kHostKeyRightShift] = 1;
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);  // only the left Shift key answers for VK_SHIFT
  EXPECT_LT(GetKeyState(VK_RSHIFT), 0);
  CInputState::mKeyboardState[kHostKeyShift] = 1;
  EXPECT_EQ(GetKeyState(VK_SHIFT), static_cast<SHORT>(-32768));
  EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT), static_cast<SHORT>(-32768));
  EXPECT_EQ(GetKeyState(0xFE), 0);
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
  CInputState::mMouseState.primary = 1;
  CInputState::mMouseState.tertiary = 1;
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(GetKeyState(VK_RBUTTON), 0);
  EXPECT_LT(GetKeyState(VK_MBUTTON), 0);

  CInputState::mKeyboardState[0] = 1;   // A
  CInputState::mKeyboardState[54] = 1;  // no row
  BYTE state[256];
  std::memset(state, 0x33, sizeof(state));
  EXPECT_EQ(GetKeyboardState(state), 1);
  int set = 0;
  for (BYTE value : state) set += value != 0;
  EXPECT_EQ(set, 3);
  EXPECT_EQ(state[0x41], 0x80);
  EXPECT_EQ(state[0xA0], 0x80);
  EXPECT_EQ(state[0xA1], 0x80);
}

TEST(KeyboardFunctionsTable, MapVirtualKey) {
  struct Case {
    UINT code, type, expected;
  } cases[] = {
      {0xA3, 0, 29},  {0x41, 0, 30},  {0x07, 0, 0}, {0x41, 2, 0x41}, {0x35, 2, 0x35}, {0xC0, 2, 0x60},
      {0x6B, 2, '+'}, {0x92, 2, '='}, {0x25, 2, 0}, {59, 1, 0x11},   {62, 1, 0x11},   {0, 1, 0x41},
      {27, 1, 0xBD},  {50, 1, 0x60},  {156, 1, 0},  {54, 1, 0},      {0x41, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapVirtualKeyA(c.code, c.type), c.expected) << c.code << " type " << c.type;
    EXPECT_EQ(MapVirtualKeyExW(c.code, c.type, nullptr), c.expected);
  }
}

TEST(KeyboardFunctionsTable, KeyNameText) {
  wchar_t wide[16];
  EXPECT_EQ(GetKeyNameTextW(1 << 16, wide, 16), 3);
  EXPECT_EQ(std::wstring(wide), L"Esc");
  // Extended Control: 29 + 128 is the right Control key; extended 72 stays the Up key.
  EXPECT_EQ(GetKeyNameTextW((29 << 16) | (1 << 24), wide, 16), 4);
  EXPECT_EQ(std::wstring(wide), L"Ctrl");
  EXPECT_EQ(GetKeyNameTextW((72 << 16) | (1 << 24), wide, 16), 2);
  EXPECT_EQ(std::wstring(wide), L"Up");
  // A short buffer keeps its terminator; an unknown scan code gives an empty name.
  EXPECT_EQ(GetKeyNameTextW(1 << 16, wide, 2), 1);
  EXPECT_EQ(std::wstring(wide), L"E");
  EXPECT_EQ(GetKeyNameTextW(1 << 16, wide, 0), 0);
  EXPECT_EQ(GetKeyNameTextW(0x7F << 16, wide, 16), 0);
  EXPECT_EQ(wide[0], 0);
  char narrow[8];
  EXPECT_EQ(GetKeyNameTextA(14 << 16, narrow, 8), 7);
  EXPECT_STREQ(narrow, "BackSpa");
}

TEST(KeyboardFunctionsTable, LayoutNameStaysInsideItsBuffer) {
  char buffer[32];
  std::memset(buffer, 0x5A, sizeof(buffer));
  EXPECT_EQ(GetKeyboardLayoutNameA(buffer), 1);
  EXPECT_LT(std::strlen(buffer), size_t{KL_NAMELENGTH});
  for (size_t i = KL_NAMELENGTH; i < sizeof(buffer); ++i) EXPECT_EQ(buffer[i], 0x5A);
  EXPECT_EQ(GetKeyboardLayoutNameA(nullptr), 0);
  EXPECT_NE(GetKeyboardLayout(0), nullptr);
}

TEST(KeyboardFunctionsTable, HotKeysAndModifiers) {
  EXPECT_EQ(ConvertModifiers(MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN), 0x1B00u);
  EXPECT_EQ(ConvertModifiers(MOD_SHIFT), 0x0200u);
  EXPECT_EQ(RegisterHotKey(nullptr, 7, MOD_CONTROL, 'Q'), 1);
  EXPECT_EQ(RegisterHotKey(nullptr, 7, MOD_ALT, 'W'), 1);
  EXPECT_EQ(RegisteredHotKeyCount(7), 1u);
  EXPECT_EQ(UnregisterHotKey(nullptr, 7), 1);
  EXPECT_EQ(UnregisterHotKey(nullptr, 7), 0);

  int16_t table[256];
  EXPECT_EQ(InitAsciitoVirtualKeyCodeTable(table), 0);
  EXPECT_EQ(VirtualCodeForAscii(table, 'q'), 12);
  EXPECT_EQ(VirtualCodeForAscii(table, 'Q'), 12);
  EXPECT_EQ(VirtualCodeForAscii(table, '1'), 18);  // the first key giving it
  EXPECT_EQ(VirtualCodeForAscii(table, 0xF0), -1);
}

// Key names are cut to the buffer and always terminated; a size of 0 or below writes nothing.
TEST(KeyboardFunctionsTable, KeyNamesStayInsideTheSizeGiven) {
  using BufferCases::kLeftAlone;
  auto narrow = [](int size) {
    return [size](char* b, size_t n) -> int64_t {
      return GetKeyNameTextA(1 << 16, b, size != 0 ? size : static_cast<int>(n));
    };
  };
  auto wide = [](int size) {
    return [size](wchar_t* b, size_t n) -> int64_t {
      return GetKeyNameTextW(1 << 16, b, size != 0 ? size : static_cast<int>(n));
    };
  };
  BufferCases::Run<char>({
      {"GetKeyNameTextA", 0, narrow(0), 0, std::nullopt, kLeftAlone},
      {"GetKeyNameTextA", 1, narrow(0), 0, "", kLeftAlone},
      {"GetKeyNameTextA", 3, narrow(0), 2, "Es", kLeftAlone},
      {"GetKeyNameTextA", 4, narrow(0), 3, "Esc", kLeftAlone},
      {"GetKeyNameTextA", 4, narrow(-4), 0, std::nullopt, kLeftAlone},
  });
  BufferCases::Run<wchar_t>({
      {"GetKeyNameTextW", 1, wide(0), 0, L"", kLeftAlone},
      {"GetKeyNameTextW", 3, wide(0), 2, L"Es", kLeftAlone},
      {"GetKeyNameTextW", 4, wide(0), 3, L"Esc", kLeftAlone},
      {"GetKeyNameTextW", 4, wide(-4), 0, std::nullopt, kLeftAlone},
  });
}

}  // namespace
