/*
 * Checks the wide formatter's conversions and its output limit. Format passes variable arguments
 * to vsnprintfW and turns a negative result into a marker string, so that tests can compare plain
 * strings; _snwprintf is called directly where the raw buffer matters.
 */
#include "System/WideFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Format(size_t count, const wchar_t* format, ...) {
  // Eight spare characters keep the buffer valid even for a count of 0.
  std::wstring buffer(count + 8, L'#');
  va_list args;
  va_start(args, format);
  int result = Halvorn::vsnprintfW(buffer.data(), count, format, args);
  va_end(args);
  if (result < 0) return L"<overflow>";
  EXPECT_EQ(buffer[static_cast<size_t>(result)], L'\0');
  return buffer.substr(0, static_cast<size_t>(result));
}

TEST(WideFormat, ConversionsFollowWindowsArgumentRules) {
  int n = 42;
  EXPECT_EQ(Format(64, L"%s and %S", L"w\u00e9de", "narrow"), L"w\u00e9de and narrow");
  EXPECT_EQ(Format(64, L"%hs|%ls|%ws", "h", L"l", L"w"), L"h|l|w");
  EXPECT_EQ(Format(64, L"%S", "caf\xc3\xa9"), L"caf\u00e9");  // valid UTF-8
  EXPECT_EQ(Format(64, L"%S", "caf\xe9"), L"caf\u00e9");      // Latin-1 fallback
  EXPECT_EQ(Format(64, L"%c%C%hc", L'\u20ac', 'a', 'b'), L"\u20acab");
  EXPECT_EQ(Format(64, L"%s|%S", static_cast<wchar_t*>(nullptr), static_cast<char*>(nullptr)),
            L"(null)|(null)");
  EXPECT_EQ(Format(64, L"100%% %05d %-4d| %+d %x %X %o %u", n, 7, 3, 255, 255, 8, 4000000000u),
            L"100% 00042 7   | +3 ff FF 10 4000000000");
  EXPECT_EQ(Format(64, L"%.2f %e %g", 3.14159, 1500.0, 0.5), L"3.14 1.500000e+03 0.5");
  EXPECT_EQ(Format(64, L"%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.25), L"   1|2  |2.2");
  // %ld is given a plain int, so it must read 32 bits; the 64-bit values need %I64d or %lld.
  EXPECT_EQ(Format(64, L"%ld %I64d %lld %I64u", -1, int64_t{-5000000000}, int64_t{1} << 40, ~uint64_t{0}),
            L"-1 -5000000000 1099511627776 18446744073709551615");
  // The h prefix keeps 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(Format(64, L"%hd %hu", 70000, 70000), L"4464 4464");
  EXPECT_EQ(Format(64, L"%p", reinterpret_cast<void*>(31)), L"0000001F");
  // Width and precision have no effect on strings and characters.
  EXPECT_EQ(Format(64, L"%5s|%-5s|%.2s|%.3S|%3c", L"ab", L"ab", L"abcdef", "xyzw", L'q'),
            L"ab|ab|abcdef|xyzw|q");
  EXPECT_EQ(Format(64, L"%q %"), L"%q ");  // not a conversion: kept as text, no argument taken
}

TEST(WideFormat, OutputIsBoundedByTheCountIncludingTheTerminator) {
  EXPECT_EQ(Format(5, L"%d", 1234), L"1234");
  // Five digits need six places with the terminator.
  EXPECT_EQ(Format(5, L"%d", 12345), L"<overflow>");
  EXPECT_EQ(Format(3, L"abc"), L"<overflow>");
  EXPECT_EQ(Format(0, L""), L"<overflow>");

  // Nothing beyond the count is touched, and the part that fits stays.
  wchar_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  // On overflow all four places hold text and no terminator is written.
  EXPECT_EQ(_snwprintf(buffer, 4, L"%s", L"abcdef"), -1);
  EXPECT_EQ(std::wstring(buffer, 8), L"abcd####");

  // A value far longer than any fixed scratch formats whole.
  std::wstring wide(1000, L'\0');
  EXPECT_EQ(_snwprintf(wide.data(), wide.size(), L"%600d|", 1), 601);
  // Index 598 is the last padding blank, followed by the digit, the bar and the terminator at 601.
  EXPECT_EQ(wide.substr(598, 4), std::wstring(L" 1|") + L'\0');
}

}  // namespace
