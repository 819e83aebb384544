/*
 * Checks conversion between narrow and wide text in both directions, one table per direction and
 * one loop over each table. Each loop fills the output with '#', sets the last error to 999 and
 * makes the call, then compares result, error and written units. The '#' after the expected units
 * must survive, which catches both overruns and stray writes by failing calls. Wide text holds
 * whole code points, so an emoji takes one unit.
 */
#include "System/LastError.h"
#include "System/CodePages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One call and its outcome. On failure and on size queries written is empty, so the loop then
// demands an untouched buffer.
struct ToWideCase {
  const char* name;
  UINT codePage;
  std::string bytes;
  int length;  // -1: terminated text
  int outSize;
  int result;
  DWORD error;
  std::wstring written;  // the units written, terminator included when there is one
};

TEST(CodePages, MultiByteToWideChar) {
  using namespace std::string_literals;
  // Expected texts append L'\0' where the source length is -1, because the terminator is then
  // converted and counted. A given length adds none: four bytes of "ab\xc3\xa9zz" give three
  // units.
  const ToWideCase cases[] = {
      {"accented letter", CP_UTF8, "\xc3\xa9", -1, 10, 2, 0, L"\u00e9"s + L'\0'},
      {"four-byte form is one code point", CP_UTF8, "\xf0\x9f\x98\x80", -1, 10, 2, 0, L"\U0001F600"s + L'\0'},
      {"size query counts the terminator", CP_UTF8, "hello", -1, 0, 6, 0, L""},
      {"too small", CP_UTF8, "hello", -1, 5, 0, 122, L""},
      {"given length converts those bytes only", CP_UTF8, "hello", 3, 3, 3, 0, L"hel"},
      {"given length is not read past", CP_ACP, "ab\xc3\xa9zz", 4, 8, 3, 0, L"ab\u00e9"},
      {"invalid UTF-8 is refused", CP_UTF8, "caf\xe9", -1, 10, 0, 1359, L""},
      {"overlong form is refused", CP_UTF8, "\xc0\xaf", -1, 10, 0, 1359, L""},
      {"encoded surrogate is refused", CP_UTF8, "\xed\xa0\x80", -1, 10, 0, 1359, L""},
      {"host text falls back to Latin-1", CP_ACP, "caf\xe9", -1, 10, 5, 0, L"caf\u00e9"s + L'\0'},
      {"host text takes valid UTF-8", CP_ACP, "caf\xc3\xa9", -1, 10, 5, 0, L"caf\u00e9"s + L'\0'},
      {"western code page", CP_WINDOWS_WESTERN, "\x80\x99\xe9", 3, 3, 3, 0, L"\u20ac\u2122\u00e9"},
      {"ASCII refuses high bytes", CP_US_ASCII, "a\xe9", -1, 10, 0, 1359, L""},
      {"unknown code page", 12345, "a", -1, 10, 0, 87, L""},
      {"length 0", CP_UTF8, "a", 0, 10, 0, 87, L""},
      {"negative out size", CP_UTF8, "a", -1, -1, 0, 87, L""},
  };
  for (const ToWideCase& c : cases) {
    // Must stay longer than the longest written text by at least one unit, since the loop reads
    // the unit after it.
    wchar_t out[16];
    std::fill(std::begin(out), std::end(out), L'#');
    // A value no row expects, so a success has to set the last error to 0 itself.
    SetLastError(999);
    // Sizes of 0 and below go in with a null buffer, so the row for -1 tests both together.
    int result = MultiByteToWideChar(c.codePage, 0, c.bytes.c_str(), c.length, c.outSize > 0 ? out : nullptr,
                                     c.outSize);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    EXPECT_EQ(std::wstring(out, c.written.size()), c.written) << c.name;
    EXPECT_EQ(out[c.written.size()], L'#') << c.name << ": wrote past the result";
  }
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), 87u);
}

// The mirror of ToWideCase, with usedDefault telling whether a character had to be replaced.
// Latin-1 has no euro sign, so that row expects "?" and TRUE.
struct ToNarrowCase {
  const char* name;
  UINT codePage;
  std::wstring text;
  int length;
  int outSize;
  int result;
  DWORD error;
  std::string written;
  BOOL usedDefault;
};

TEST(CodePages, WideCharToMultiByte) {
  using namespace std::string_literals;
  const ToNarrowCase cases[] = {
      {"fits with terminator", CP_UTF8, L"abc", -1, 4, 4, 0, "abc\0"s, FALSE},
      {"no room for the terminator", CP_UTF8, L"abc", -1, 3, 0, 122, "", FALSE},
      {"size query", CP_UTF8, L"\u00e9\U0001F600", -1, 0, 7, 0, "", FALSE},
      {"code points encode directly", CP_UTF8, L"\u00e9\U0001F600", -1, 16, 7, 0,
       "\xc3\xa9\xf0\x9f\x98\x80\0"s, FALSE},
      {"long text is not cut", CP_ACP, std::wstring(3000, L'x'), 3000, 3000, 3000, 0, std::string(3000, 'x'),
       FALSE},
      {"given length adds no terminator", CP_UTF8, L"abcdef", 2, 16, 2, 0, "ab", FALSE},
      {"no scalar value becomes U+FFFD", CP_UTF8, std::wstring(1, wchar_t(0xD800)), 1, 16, 3, 0,
       "\xef\xbf\xbd", FALSE},
      {"Latin-1", CP_LATIN1, L"\u00e9\u20ac", 2, 16, 2, 0, "\xe9?", TRUE},
      {"western code page", CP_WINDOWS_WESTERN, L"\u20ac\u0153x", 3, 16, 3, 0, "\x80\x9cx", FALSE},
      {"unknown code page", 4242, L"a", -1, 16, 0, 87, "", FALSE},
  };
  for (const ToNarrowCase& c : cases) {
    // Leaves room beyond the longest row, 3000 characters, for the '#' check.
    std::string out(4000, '#');
    // Neither TRUE nor FALSE, so the flag must be written even when the call fails.
    BOOL usedDefault = 7;
    SetLastError(999);
    int result = WideCharToMultiByte(c.codePage, 0, c.text.c_str(), c.length,
                                     c.outSize > 0 ? out.data() : nullptr, c.outSize, nullptr, &usedDefault);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
    EXPECT_EQ(out.substr(0, c.written.size()), c.written) << c.name;
    EXPECT_EQ(out[c.written.size()], '#') << c.name << ": wrote past the result";
    EXPECT_EQ(usedDefault, c.usedDefault) << c.name;
  }
  EXPECT_EQ(IsDBCSLeadByte(0x81), FALSE);
  EXPECT_EQ(GetACP(), 0u);
}

}  // namespace
