#include "Support/BufferCases.h"

#include "Module/HostGlue.h"
#include "Module/HostStubs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using BufferCases::kLeftAlone;

// A negative int passed as the count arrives as a huge size_t; it is refused, never taken as room.
TEST(StringSafeBuffers, CountsAreCheckedAndTextIsCutAndTerminated) {
  const size_t negative = static_cast<size_t>(-1);
  auto copy = [](const char* text, size_t count = 0) {
    return [=](char* b, size_t n) -> int64_t { return StringCchCopy(b, count != 0 ? count : n, text); };
  };
  auto cat = [](const char* start, const char* more, size_t count = 0) {
    return [=](char* b, size_t n) -> int64_t {
      std::memcpy(b, start, std::strlen(start) + 1);
      return StringCchCat(b, count != 0 ? count : n, more);
    };
  };
  auto print = [](int value, size_t count = 0) {
    return [=](char* b, size_t n) -> int64_t {
      return StringCchPrintf(b, count != 0 ? count : n, "n=%d", value);
    };
  };
  BufferCases::Run<char>({
      {"StringCchCopy", 0, copy("abc"), STRSAFE_E_INVALID_PARAMETER, std::nullopt, kLeftAlone},
      {"StringCchCopy", 3, copy("abc"), STRSAFE_E_INSUFFICIENT_BUFFER, "ab", kLeftAlone},
      {"StringCchCopy", 4, copy("abc"), S_OK, "abc", kLeftAlone},
      {"StringCchCopy", 4, copy("abc", negative), STRSAFE_E_INVALID_PARAMETER, std::nullopt, kLeftAlone},
      {"StringCchCopy", 4, copy("abc", size_t{STRSAFE_MAX_CCH} + 1), STRSAFE_E_INVALID_PARAMETER,
       std::nullopt, kLeftAlone},
      {"StringCchCat", 5, cat("ab", "cde"), STRSAFE_E_INSUFFICIENT_BUFFER, "abcd", kLeftAlone},
      {"StringCchCat", 5, cat("ab", "c"), S_OK, "abc", kLeftAlone},
      {"StringCchCat", 5, cat("ab", "c", negative), STRSAFE_E_INVALID_PARAMETER, "ab", kLeftAlone},
      {"StringCchPrintf", 5, print(12), S_OK, "n=12", kLeftAlone},
      {"StringCchPrintf", 5, print(123), STRSAFE_E_INSUFFICIENT_BUFFER, "n=12", kLeftAlone},
      {"StringCchPrintf", 8, print(1, negative), STRSAFE_E_INVALID_PARAMETER, std::nullopt, kLeftAlone},
  });
}

TEST(StringSafeBuffers, DateAndTimeTextsNeedNineBytes) {
  auto time = [](char* b, size_t n) -> int64_t { return _strtime_s(b, n); };
  auto date = [](char* b, size_t n) -> int64_t { return _strdate_s(b, n); };
  BufferCases::Run<char>({
      {"_strtime_s", 0, time, ERANGE, std::nullopt, kLeftAlone},
      {"_strtime_s", 8, time, ERANGE, "", kLeftAlone},
      {"_strdate_s", 8, date, ERANGE, "", kLeftAlone},
  });
  char exact[9];
  EXPECT_EQ(_strtime_s(exact, sizeof exact), 0);
  EXPECT_EQ(std::strlen(exact), 8u);
  EXPECT_EQ(_strdate_s(exact, sizeof exact), 0);
  EXPECT_EQ(std::strlen(exact), 8u);
}

// Characters are compared by their low byte, but only a real terminator ends a text: U+0100 has the low
// byte 0 and is a character all the same.
TEST(StringSafeBuffers, WideCompareOfLowBytesStopsOnlyAtTheEnd) {
  struct Row {
    const wchar_t* a;
    const wchar_t* b;
    size_t n;
    int expected;
  };
  const Row rows[] = {
      {L"Image", L"IMAGES", 5, 0}, {L"Image", L"IMAGES", 6, 1},    {L"abc", L"abd", 2, 0},
      {L"abc", L"abd", 3, 1},      {L"\u0100x", L"\u0100y", 2, 1}, {L"\u0100", L"", 1, 1},
      {L"", L"\u0100", 1, 1},      {L"\u0141", L"A", 1, 0},        {L"ab", L"ab", 10, 0},
      {L"x", L"y", 0, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(wcsnicmp(row.a, row.b, row.n), row.expected) << row.n;
}

}  // namespace
