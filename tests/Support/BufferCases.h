// Table-driven checks of functions that hand text out into a caller's buffer. Each call gets a buffer of
// exactly the size under test on the heap, so that the address checker stops a single character written
// or read past it; the rest is checked against the row: result, text, last error.
#pragma once

#include "System/LastError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BufferCases {

// A last error no function sets: the row expects the call to leave it alone.
inline constexpr DWORD kLeftAlone = 0xFEEDF00Du;

template <typename Char>
struct Case {
  const char* function;  // names the row in a failure
  size_t size;           // the buffer's size in its own characters
  std::function<int64_t(Char* buffer, size_t size)> call;
  int64_t result;
  std::optional<std::basic_string<Char>> text;  // none: the buffer must be left as it was
  DWORD lastError;
};

template <typename Char>
void Run(const std::vector<Case<Char>>& inCases) {
  constexpr Char kFill = Char('#');
  for (const Case<Char>& c : inCases) {
    SCOPED_TRACE(::testing::Message() << c.function << " into " << c.size);
    std::unique_ptr<Char[]> buffer(new Char[c.size]);
    std::fill_n(buffer.get(), c.size, kFill);
    SetLastError(kLeftAlone);
    EXPECT_EQ(c.call(buffer.get(), c.size), c.result);
    EXPECT_EQ(GetLastError(), c.lastError);
    if (c.text) {
      Char* end = std::find(buffer.get(), buffer.get() + c.size, Char(0));
      EXPECT_NE(end, buffer.get() + c.size) << "not terminated";
      const std::basic_string<Char> text(buffer.get(), end);
      EXPECT_TRUE(text == *c.text) << ::testing::PrintToString(text) << " is not "
                                   << ::testing::PrintToString(*c.text);
    } else {
      EXPECT_TRUE(std::all_of(buffer.get(), buffer.get() + c.size, [](Char ch) { return ch == kFill; }))
          << "written to";
    }
  }
}

}  // namespace BufferCases
