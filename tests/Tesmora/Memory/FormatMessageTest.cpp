#include "Support/BufferCases.h"

#include "Memory/FormatMessage.h"
#include "Memory/GlobalMemory.h"
#include "System/LastError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <iterator>

namespace {

using BufferCases::kLeftAlone;

TEST(FormatMessage, NumberedAndStringMessagesStayInTheBuffer) {
  char buffer[64];
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, 5, 0, buffer,
                           64, nullptr),
            10u);
  EXPECT_STREQ(buffer, "System (5)");
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE, nullptr, 7, 0, buffer, 64, nullptr), 10u);
  EXPECT_STREQ(buffer, "Module (7)");

  // A message with arguments but no source text is not read as a format.
  auto withArguments = [&](DWORD flags, const char* source, char* out, DWORD size, ...) {
    va_list args;
    va_start(args, size);
    DWORD result = FormatMessageA(flags, source, 3, 0, out, size, &args);
    va_end(args);
    return result;
  };
  EXPECT_EQ(withArguments(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, buffer, 64, 1), 10u);
  EXPECT_STREQ(buffer, "System (3)");
  EXPECT_EQ(withArguments(FORMAT_MESSAGE_FROM_STRING, "%s=%d", buffer, 64, "x", 42), 4u);
  EXPECT_STREQ(buffer, "x=42");

  char small[8];
  std::fill(std::begin(small), std::end(small), '#');
  SetLastError(0);
  EXPECT_EQ(withArguments(FORMAT_MESSAGE_FROM_STRING, "%s", small, 4, "longer than four"), 0u);
  EXPECT_EQ(GetLastError(), 122u);
  EXPECT_EQ(small[0], '\0');
  EXPECT_EQ(small[4], '#');

  char* allocated = nullptr;
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 87, 0,
                           reinterpret_cast<LPSTR>(&allocated), 0, nullptr),
            11u);
  ASSERT_NE(allocated, nullptr);
  EXPECT_STREQ(allocated, "System (87)");
  EXPECT_EQ(LocalFree(allocated), nullptr);
}

TEST(BufferContract, Messages) {
  auto message = [](DWORD flags, const char* text, va_list* args = nullptr) {
    return [=](char* b, size_t n) -> int64_t {
      return FormatMessageA(flags | FORMAT_MESSAGE_FROM_STRING, text, 0, 0, b, static_cast<DWORD>(n), args);
    };
  };
  // An argument array is not an argument list: its message keeps its conversions rather than reading the
  // array as one.
  DWORD_PTR array[] = {reinterpret_cast<DWORD_PTR>("x"), 42};
  auto* arrayArgs = reinterpret_cast<va_list*>(array);
  BufferCases::Run<char>({
      {"FormatMessageA", 0, message(FORMAT_MESSAGE_IGNORE_INSERTS, "hello"), 0, std::nullopt,
       ERROR_INSUFFICIENT_BUFFER},
      {"FormatMessageA", 5, message(FORMAT_MESSAGE_IGNORE_INSERTS, "hello"), 0, "",
       ERROR_INSUFFICIENT_BUFFER},
      {"FormatMessageA", 6, message(FORMAT_MESSAGE_IGNORE_INSERTS, "hello"), 5, "hello", kLeftAlone},
      {"FormatMessageA", 32, message(FORMAT_MESSAGE_ARGUMENT_ARRAY, "%s=%d", arrayArgs), 5, "%s=%d",
       kLeftAlone},
  });
}

}  // namespace
