/*
 * Checks the narrow and wide Win32-style string functions against fixed literals: bounded copies,
 * comparisons, case changes, searches, tokenizing and number parsing. The tests work on local
 * buffers, filled with '#' where a stray write or missing padding has to show. Statement order
 * matters wherever a buffer is reused, and for _wcstok, which keeps its place between calls.
 */
#include "System/NarrowString.h"
#include "System/WideString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(NarrowString, CopiesAlwaysTerminateAndNeverWriteOutside) {
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), '#');
  EXPECT_EQ(lstrcpynA(buffer + 1, "abcdef", 0), buffer + 1);
  EXPECT_EQ(buffer[0], '#');  // n = 0 writes nothing, not even before the target
  EXPECT_EQ(buffer[1], '#');
  // The count includes the terminator: 4 leaves room for three characters, and 1 below leaves room
  // for none.
  lstrcpynA(buffer, "abcdef", 4);
  EXPECT_STREQ(buffer, "abc");
  lstrcpynA(buffer, "ab", 1);
  EXPECT_STREQ(buffer, "");

  EXPECT_STREQ(lstrcpyA(buffer, "xy"), "xy");
  EXPECT_STREQ(lstrcatA(buffer, "z"), "xyz");
  EXPECT_EQ(lstrcatA(nullptr, "z"), nullptr);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrlenA("four"), 4);
}

TEST(NarrowString, ComparesAndCaseChanges) {
  EXPECT_EQ(lstrcmpiA("Abc", "abd"), -1);
  EXPECT_EQ(lstrcmpiA("ABC", "abc"), 0);
  EXPECT_EQ(lstrcmpA("b", "a"), 1);
  EXPECT_EQ(lstrcmpA(nullptr, nullptr), -1);
  EXPECT_EQ(lstrcmpA("a", nullptr), 1);
  EXPECT_EQ(strnicmp("Image", "IMAGES", 5), 0);
  // Five letters match without regard to case; the sixth step compares the terminator of "Image"
  // with 'S'.
  EXPECT_NE(_strnicmp("Image", "IMAGES", 6), 0);

  char text[] = "MiXed";
  EXPECT_STREQ(CharLowerA(text), "mixed");
  EXPECT_STREQ(CharUpperA(text), "MIXED");
  // A small pointer value stands for a single character passed in the pointer itself, and the
  // lowered character comes back the same way.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(CharLowerA(reinterpret_cast<LPSTR>(uintptr_t{'Q'}))), uintptr_t{'q'});
  EXPECT_EQ(strupr(nullptr), nullptr);
  wchar_t wide[] = L"\u00c9cole Ab";
  EXPECT_EQ(std::wstring(CharLowerW(wide)), L"\u00c9cole ab");  // only ASCII letters change
  EXPECT_EQ(std::wstring(CharUpperW(wide)), L"\u00c9COLE AB");
}

TEST(WideString, CopiesComparesAndSearches) {
  wchar_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  _wcsncpy(buffer, L"ab", 5);
  // Unlike lstrcpynW, this copy pads with zeros up to the count: two letters, three zeros, and
  // index 5 untouched.
  EXPECT_EQ(std::wstring(buffer, 6), std::wstring(L"ab\0\0\0#", 6));
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  lstrcpynW(buffer, L"abcdef", 4);
  EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"abc\0#", 5));  // always terminated

  // The result is the character difference, here -2, not just a sign.
  EXPECT_EQ(_wcscmp(L"abc", L"abe"), L'c' - L'e');
  EXPECT_EQ(_wcsicmp(L"Profile", L"PROFILE"), 0);
  EXPECT_EQ(_wcsicmp(L"\u00c9T\u00c9", L"\u00e9t\u00e9"), 0);
  EXPECT_LT(_wcsicmp(L"a", L"B"), 0);
  EXPECT_GT(lstrcmpiW(L"abc", L"AB"), 0);

  const wchar_t* text = L"hello";
  // An empty text gives null even for an empty pattern, while a non-empty text matches it at its
  // start.
  EXPECT_EQ(_wcsstr(L"", L""), nullptr);
  EXPECT_EQ(_wcsstr(text, L""), text);
  EXPECT_EQ(_wcsstr(text, L"ll"), text + 2);
  EXPECT_EQ(_wcschr(text, L'\0'), text + 5);
  EXPECT_EQ(_wcsinc(text), text + 1);

  wchar_t tokens[] = L"a,b;;c";
  EXPECT_EQ(std::wstring(_wcstok(tokens, L",;")), L"a");
  EXPECT_EQ(std::wstring(_wcstok(nullptr, L",;")), L"b");
  // The run ";;" counts as one separator, so no empty token appears between "b" and "c".
  EXPECT_EQ(std::wstring(_wcstok(nullptr, L",;")), L"c");
  EXPECT_EQ(_wcstok(nullptr, L",;"), nullptr);
}

TEST(WideString, NumbersFromText) {
  struct IntCase {
    const wchar_t* text;
    int value;
  };
  // Overflow wraps to 32 bits here, so 2^32 + 1 gives 1; _wcstol below clamps instead.
  for (const IntCase& c : {IntCase{L"  -42x", -42}, IntCase{L"+7", 7}, IntCase{L"4294967297", 1},
                           IntCase{L"\t12", 12}, IntCase{L"x1", 0}}) {
    EXPECT_EQ(_wtoi(c.text), c.value) << static_cast<const void*>(c.text);
  }
  EXPECT_EQ(_wtoi64(L" -9000000000"), -9000000000LL);

  wchar_t* end = nullptr;
  EXPECT_EQ(_wcstol(L"0x1F", &end, 0), 31);
  EXPECT_EQ(*end, L'\0');
  EXPECT_EQ(_wcstol(L"017", nullptr, 0), 15);
  EXPECT_EQ(_wcstol(L"99999999999", nullptr, 10), 0x7FFFFFFF);
  EXPECT_EQ(_wcstol(L"-99999999999", nullptr, 10), INT32_MIN);
  EXPECT_EQ(_wcstoul(L"99999999999", nullptr, 10), 0xFFFFFFFFu);
  // The minus sign negates modulo 2^32: 4294967296 - 5 is 0xFFFFFFFB.
  EXPECT_EQ(_wcstoul(L"-5", nullptr, 10), 0xFFFFFFFBu);
  end = reinterpret_cast<wchar_t*>(uintptr_t{8});
  EXPECT_EQ(_wcstol(L"12", &end, 1), 0);
  EXPECT_EQ(end, reinterpret_cast<wchar_t*>(uintptr_t{8}));  // a bad base leaves the end alone

  EXPECT_DOUBLE_EQ(_wcstod(L"1.5e2", nullptr), 150.0);
  EXPECT_DOUBLE_EQ(_wcstod(L"2.5D-1", nullptr), 0.25);
  EXPECT_DOUBLE_EQ(_wcstod(L" -3.25", nullptr), -3.25);
  // A leading plus stops _wcstod, though _wtoi accepts one.
  EXPECT_EQ(_wcstod(L"+7", nullptr), 0.0);
  const wchar_t* number = L"12e";
  EXPECT_EQ(_wcstod(number, &end), 12.0);
  // An exponent letter without digits is not consumed, so the end stays on the 'e'.
  EXPECT_EQ(end, number + 2);
  // The value passes through float precision, so it differs from the double 0.1.
  EXPECT_EQ(_wtof(L"0.1"), static_cast<double>(0.1f));
}

TEST(WideString, CaseMappingAndClasses) {
  wchar_t text[] = L"Stra\u00dfe \u00e9t\u00e9";
  EXPECT_EQ(std::wstring(_wcsupr(text)), L"STRA\u00dfE \u00c9T\u00c9");
  EXPECT_EQ(std::wstring(_wcslwr(text)), L"stra\u00dfe \u00e9t\u00e9");
  EXPECT_EQ(_towupper(L'\u00e9'), static_cast<wint_t>(L'\u00c9'));
  EXPECT_TRUE(_iswalpha(L'\u00e9'));
  EXPECT_FALSE(_iswalpha(L'1'));
  EXPECT_TRUE(_iswdigit(L'7'));
  EXPECT_TRUE(_iswspace(L'\t'));
}

}  // namespace
