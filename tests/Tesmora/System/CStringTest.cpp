#include "System/CString.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Halvorn::CString;

namespace {
std::string Utf8(const CString& s) {
  char buffer[256];
  s.GetNarrowInBuffer(buffer, sizeof buffer);
  return buffer;
}
}  // namespace

TEST(CString, EmptyStringsCompareEqualAndIndexPastEndGivesZero) {
  const CString none;
  const CString empty("");
  EXPECT_TRUE(none == empty);
  EXPECT_EQ(none.Compare(empty), 0);
  EXPECT_EQ(none.Compare(CString("a")), -1);
  EXPECT_EQ(CString("a").Compare(none), 1);
  EXPECT_TRUE(none < CString("a"));
  EXPECT_FALSE(CString("a") < none);
  EXPECT_EQ(CString("ab").Compare(CString("ac")), -1);
  const CString abc("abc");
  EXPECT_EQ(abc.GetAt(2), 'c');
  EXPECT_EQ(abc.GetAt(3), 0);
  EXPECT_EQ(abc[-1], 0);
}

TEST(CString, DecodesAndEncodesNarrowText) {
  const CString accented("caf\xC3\xA9");  // UTF-8
  EXPECT_EQ(accented.GetLength(), 4);
  EXPECT_EQ(accented.GetAt(3), 0xE9);
  EXPECT_EQ(accented.GetSizeForEncoding(Halvorn::kEncodingUTF8), 5);
  EXPECT_EQ(accented.GetSizeForEncoding(Halvorn::kEncodingMacRoman), 4);
  char* mac = accented.GetMacRoman();
  EXPECT_STREQ(mac, "caf\x8E");
  std::free(mac);
  EXPECT_EQ(CString("\x8E", -1, Halvorn::kEncodingMacRoman), CString("\xC3\xA9"));
  // Malformed UTF-8 gives the empty string; a character the target cannot hold becomes "?".
  EXPECT_EQ(CString("\xC3").GetLength(), 0);
  // Overlong forms, surrogates, values past U+10FFFF, stray continuation bytes and cut-off sequences.
  for (const char* malformed : {"a\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                "\xF8\x88\x80\x80\x80", "\x80", "ok\xE2\x82"})
    EXPECT_EQ(CString(malformed).GetLength(), 0) << malformed;
  EXPECT_EQ(CString("\xF0\x9F\x98\x80!").GetLength(), 3);  // a pair of UTF-16 units and "!"
  EXPECT_EQ(CString("\xF0\x9F\x98\x80!").GetAt(1), 0xDE00);
  EXPECT_EQ(CString(L"\u4E2D").GetSizeForEncoding(Halvorn::kEncodingMacRoman), 1);
  char* question = CString(L"x\u4E2D").GetNarrow(Halvorn::kEncodingMacRoman);
  EXPECT_STREQ(question, "x?");
  std::free(question);
  // Wide text holds code points; one outside the basic plane is two UTF-16 units.
  EXPECT_EQ(CString(L"A\U0001F600").GetLength(), 3);
  EXPECT_EQ(Utf8(CString(L"A\U0001F600")), "A\xF0\x9F\x98\x80");
  EXPECT_EQ(CString('\xE9').GetLength(), 0);
  EXPECT_EQ(CString('x').GetAt(0), 'x');
  EXPECT_EQ(CString("abcdef", 3).GetLength(), 3);
}

TEST(CString, NarrowBuffersAreBoundedAndTheEmptyTextIsShared) {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  CString("caf\xC3\xA9").GetNarrowInBuffer(buffer, 4);
  EXPECT_STREQ(buffer, "caf");
  CString("\xC3\xA9\xC3\xA9").GetNarrowInBuffer(buffer, 4);
  EXPECT_STREQ(buffer, "\xC3\xA9");  // a character is never cut in half
  CString().GetNarrowInBuffer(buffer, 1);
  EXPECT_STREQ(buffer, "");
  char* shared = CString().GetNarrow();
  EXPECT_TRUE(CString::IsSharedEmptyText(shared));
  EXPECT_STREQ(shared, "");
}

TEST(CString, SearchReplaceAndConcatenation) {
  const CString text("Hello World");
  EXPECT_EQ(text.Find(CString("world")), 6);
  EXPECT_EQ(text.Find(CString("o"), 5), 7);
  EXPECT_EQ(text.Find(CString("zz")), -1);
  Halvorn::CStringRange range{9, 9};
  EXPECT_FALSE(text.FindWithOptions(CString("world"), 0, 0, &range));
  EXPECT_FALSE(CString().FindWithOptions(CString("a"), 0, 0, &range));
  EXPECT_EQ(range.location, 0);
  EXPECT_EQ(range.length, 0);
  EXPECT_TRUE(text.FindWithOptions(CString("o"), 0, Halvorn::kCStringCompareBackwards, &range));
  EXPECT_EQ(range.location, 7);

  const CString a("ab"), b("cd");
  const CString sum = a + b;
  EXPECT_EQ(Utf8(sum), "abcd");
  EXPECT_EQ(Utf8(a), "ab");
  EXPECT_EQ(Utf8(b), "cd");
  CString grown;
  grown += b;
  EXPECT_EQ(Utf8(grown), "cd");
  CString replaced("Hello World");
  replaced.Replace(6, 5, CString("there"));
  EXPECT_EQ(Utf8(replaced), "Hello there");
  EXPECT_EQ(CString("  -42x").GetSInt32Value(), -42);
  EXPECT_EQ(CString("abc").GetSInt32Value(), 0);
}

TEST(CString, FormatsPrintfStyle) {
  CString s;
  s.Format("%d-%s-%.2f", 7, "x", 3.14159);
  EXPECT_EQ(Utf8(s), "7-x-3.14");
  s.Format(static_cast<const char*>(nullptr));
  EXPECT_EQ(s.GetLength(), 0);
  const std::u16string format = u"<%d>";
  s.Format(&format, 5);
  EXPECT_EQ(Utf8(s), "<5>");
}

TEST(CString, FormatsMessagesWithNumberedInserts) {
  CString s;
  s.FormatMessageA("A%1B", L"X");
  EXPECT_EQ(Utf8(s), "AXB");
  s.FormatMessageA("%1!d! items%n", 5);
  EXPECT_EQ(Utf8(s), "5 items\r");
  s.FormatMessageA("100%% %. %! done");
  EXPECT_EQ(Utf8(s), "100% . ! done");
  // Arguments of mixed widths are read in order, each by its own type.
  s.FormatMessageA("%3!s! %2!.1f! %1!d! %4 %1!x!", 255, 2.5, "narrow", L"wide\u00E9");
  EXPECT_EQ(Utf8(s), "narrow 2.5 255 wide\xC3\xA9 ff");
  s.FormatMessageA("%1!I64d!/%2!ld!", 1LL << 40, -3L);
  EXPECT_EQ(Utf8(s), "1099511627776/-3");
  // Inserted text is never scanned again; an unknown or trailing "%" is dropped.
  s.FormatMessageA("%1%", L"%2");
  EXPECT_EQ(Utf8(s), "%2");
  s.FormatMessageA("a%qb");
  EXPECT_EQ(Utf8(s), "aqb");
  s.FormatMessageA("%s!", static_cast<const wchar_t*>(nullptr));
  EXPECT_EQ(Utf8(s), "(null)!");
  // A conversion that is not one plain conversion (a second one, a store, a huge width) inserts nothing.
  s.FormatMessageA("[%1!d%s!][%1!99999d!][%1!n!][%1!Lf!][%2!d!]", L"x", 6);
  EXPECT_EQ(Utf8(s), "[][][][][6]");
}
