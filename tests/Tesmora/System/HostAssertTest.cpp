/*
 * Checks at compile time that the Win32 types have the expected widths, and at run time that
 * packed coordinates and a failing assertion behave as expected.
 */
#include "System/HostAssert.h"
#include "System/Win32Types.h"

#include <gtest/gtest.h>

TEST(Win32Types, WidthsMatchWindowsOnLp64) {
  static_assert(sizeof(DWORD) == 4 && sizeof(UINT) == 4 && sizeof(LONG) == 4 && sizeof(BOOL) == 4);
  static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
  static_assert(sizeof(LRESULT) == sizeof(void*) && sizeof(HANDLE) == sizeof(void*));
  // Four bytes, not the two of Windows, so wide text here holds whole code points.
  static_assert(sizeof(wchar_t) == 4);
  static_assert(sizeof(FILETIME) == 8 && sizeof(SYSTEMTIME) == 16 && sizeof(RECT) == 16);
  EXPECT_EQ(reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE), -1);
  // The coordinate must come back sign-extended; read as unsigned, -5 would be 65531.
  EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-5, 7)), -5);
  EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-5, 7)), 7);
}

TEST(HostAssertDeathTest, FailedCheckWritesTheConditionAndAborts) {
  EXPECT_DEATH(HALVORN_ASSERT(1 == 2), "Assertion failed: 1 == 2");
}
