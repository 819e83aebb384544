/*
 * Checks the string and time helpers against literal inputs and results, mostly at their edges:
 * empty text, embedded NULs, unclosed markers and the smallest int. Where narrow and wide variants
 * exist, several cases run through both. The text measuring test uses a fake font with fixed
 * advances, so its widths can be worked out by hand.
 */
#include "BorlLib/StringUtils.h"
#include "BorlLib/TimeUtils.h"

#include "Support/FakeFont.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace BorlLib;

TEST(StringUtilsTest, ParsesNumbersAndBooleans) {
  // Leading blanks are skipped and parsing stops at the first character that is not a digit; with
  // no digits at all the result is 0.
  EXPECT_EQ(StrToInt(std::string("  -42abc")), -42);
  EXPECT_EQ(StrToInt(std::wstring(L" +7")), 7);
  EXPECT_EQ(StrToInt(std::string("x1")), 0);
  EXPECT_FLOAT_EQ(StrToFloat(std::string("2.5e1")), 25.0f);
  EXPECT_FLOAT_EQ(StrToFloat(std::wstring(L"-0.5")), -0.5f);

  for (const char* aTrue : {"TRUE", "True", "1"}) EXPECT_TRUE(StrToBool(std::string(aTrue))) << aTrue;
  for (const char* aFalse : {"yes", "0", "", "true "}) EXPECT_FALSE(StrToBool(std::string(aFalse))) << aFalse;
  EXPECT_TRUE(StrToBool(std::wstring(L"tRuE")));

  EXPECT_EQ(StrToHex("ff"), 255);
  EXPECT_EQ(StrToHex("1A2b"), 6699);
  EXPECT_EQ(StrToHex("FFFFFFFF"), -1);
  EXPECT_EQ(StrToHex("1g"), 16);          // a non-digit counts as 0
  // The leading 1 of these ten digits would shift by 36, which wraps to 4 and adds 16 to the final
  // 1.
  EXPECT_EQ(StrToHex("1000000001"), 17);  // shifts wrap at 32 bits: only the last eight digits place
  EXPECT_EQ(StrToHex(""), 0);
}

TEST(StringUtilsTest, ComparesAndSearches) {
  EXPECT_TRUE(StrEquals(std::string("Abc"), std::string("aBC"), true));
  EXPECT_FALSE(StrEquals(std::string("Abc"), std::string("aBC"), false));
  EXPECT_TRUE(StrEquals(std::string("x"), "X", true));
  EXPECT_TRUE(StrEquals(std::wstring(L"\u00c9t\u00e9"), std::wstring(L"\u00e9T\u00c9"), true));
  // Text after a NUL counts too.
  using namespace std::string_literals;
  // The s suffix keeps the full length; a plain literal would end at the NUL and the two texts
  // would look equal.
  EXPECT_FALSE(StrEquals("Both\0x"s, "both"s, true));
  EXPECT_FALSE(StrEquals(L"Both\0x"s, L"both"s, true));
  EXPECT_FALSE(StrEquals(L"a\0b"s, L"a\0c"s, true));
  EXPECT_TRUE(StrEquals(L"a\0B\0"s, L"A\0b\0"s, true));
  EXPECT_TRUE(StrEquals("a\0B"s, "A\0b"s, true));

  // The result is the index of the last matched character, not the first: debug covers 1 to 5
  // here.
  EXPECT_EQ(StrFindNoCase("ddebug", "DEBUG"), 5);
  // The match starts at index 1, inside the run of a's, so a failed attempt at 0 must not skip
  // past it.
  EXPECT_EQ(StrFindNoCase("aaab", "aab"), 3);
  EXPECT_EQ(StrFindNoCase("debug", "debug"), 4);
  EXPECT_EQ(StrFindNoCase("debu", "debug"), -1);
  EXPECT_EQ(StrFindNoCase("", "a"), -1);
  EXPECT_EQ(StrFindNoCase("a", ""), -1);

  EXPECT_TRUE(RightClick(-1));
  EXPECT_TRUE(RightClick(-2));
  EXPECT_FALSE(RightClick(1));
}

TEST(StringUtilsTest, NaturalOrder) {
  struct OrderCase {
    const char* mFirst;
    const char* mSecond;
    bool mLess;
  };
  // Digit runs compare by value, so 2 precedes 10. Names differing only in case are equal and give
  // false both ways, as a sort predicate must. With 9 and 09 equal in value, b9 comes first
  // because b09x has text left over.
  const std::vector<OrderCase> aCases = {
      {"file2", "file10", true},
      {"file10", "file2", false},
      {"File10", "file10", false},
      {"file10", "File10", false},
      {"abc", "abcd", true},
      {"abcd", "abc", false},
      {"a", "B", true},
      {"b9", "b09x", true},
      {"x1", "xa", true},
  };
  for (const OrderCase& aCase : aCases) {
    SCOPED_TRACE(std::string(aCase.mFirst) + " < " + aCase.mSecond);
    EXPECT_EQ(StrCompareNumericOrderNoCase(aCase.mFirst, aCase.mSecond), aCase.mLess);
    const std::wstring aFirst = Fayn::StringToWString(aCase.mFirst);
    const std::wstring aSecond = Fayn::StringToWString(aCase.mSecond);
    EXPECT_EQ(WStrCompareNumericOrderNoCase(aFirst, aSecond), aCase.mLess);
    EXPECT_EQ(FaynStrCompareNumericOrderNoCase(aFirst, aSecond), aCase.mLess);
  }
}

TEST(StringUtilsTest, BuildsAndSplitsText) {
  EXPECT_EQ(CapitalizeFirst("hELLO wORLD"), "Hello world");
  EXPECT_EQ(CapitalizeFirst("1ABC"), "1abc");
  EXPECT_EQ(CapitalizeFirst(""), "");

  EXPECT_EQ(ReplaceString("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(ReplaceString("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(ReplaceString("abc", "", "x"), "abc");

  std::vector<std::string> aList = {"keep"};
  // Fields are appended to what the list holds, and blanks and empty fields are kept. Even empty
  // text adds one empty field.
  GetCommaSeparatedList("a, b,,c", aList);
  EXPECT_EQ(aList, (std::vector<std::string>{"keep", "a", " b", "", "c"}));
  aList.clear();
  GetCommaSeparatedList("", aList);
  EXPECT_EQ(aList, (std::vector<std::string>{""}));

  std::vector<std::pair<std::string, bool>> aPieces;
  std::string aJoined = "old";
  // The flag flips at each marker, so y, between the two, is true. An unclosed marker returns
  // false and leaves the joined text alone, though pieces found before it stay in the list.
  EXPECT_TRUE(BreakupString("x^y^z", '^', aPieces, &aJoined));
  EXPECT_EQ(aPieces, (std::vector<std::pair<std::string, bool>>{{"x", false}, {"y", true}, {"z", false}}));
  EXPECT_EQ(aJoined, "xyz");
  aPieces.clear();
  aJoined = "old";
  EXPECT_FALSE(BreakupString("a^b", '^', aPieces, &aJoined));
  EXPECT_EQ(aJoined, "old");
  EXPECT_EQ(aPieces, (std::vector<std::pair<std::string, bool>>{{"a", false}}));
  aPieces.clear();
  // Empty pieces are not stored, and the joined text is optional.
  EXPECT_TRUE(BreakupString("^^", '^', aPieces, nullptr));
  EXPECT_TRUE(aPieces.empty());

  // The input holds a backslash followed by n, not a real newline. Such pairs are removed, while
  // the lone backslash at the end stays.
  EXPECT_EQ(StripFakeNewlines("a\\nb\\n\\nc\\"), "abc\\");
}

TEST(StringUtilsTest, TimeText) {
  struct TimeCase {
    int mHundredths;
    bool mShowHours;
    int mHourDigits;
    const wchar_t* mText;
  };
  // Fractions of a second are cut: 6150 is 61.5 seconds, shown as 1:01. Without hours the minutes
  // run past 59. The digit count is a minimum that includes the sign, so hour -1 in three places
  // reads 0-1. The last value is written as a subtraction because 2147483648 does not fit an int.
  const std::vector<TimeCase> aCases = {
      {6150, false, 0, L"1:01"},
      {360000, false, 0, L"60:00"},
      {-150, false, 0, L"-0:01"},
      {1000, false, 0, L"0:10"},
      {0, true, 3, L"000:00:00"},
      {366100, true, 2, L"01:01:01"},
      {-366100, true, 3, L"0-1:01:01"},
      {36000000, true, 1, L"100:00:00"},
      {-2147483647 - 1, false, 0, L"-357913:56"},
  };
  for (const TimeCase& aCase : aCases)
    EXPECT_EQ(UpdateToTimeStr(aCase.mHundredths, aCase.mShowHours, aCase.mHourDigits), aCase.mText)
        << aCase.mHundredths;
}

TEST(StringUtilsTest, MeasuresAndTruncatesWithAFont) {
  Support::FakeFont aFont(10, 10);
  aFont.mAdvances[L'i'] = 3;
  aFont.mAdvances[L'.'] = 3;
  struct Dimensions {
    const wchar_t* text;
    bool realNewlines;
    int width, height;
  };
  // With real newlines, one and three make two lines, the wider 5 * 10 = 50. Otherwise the newline
  // is measured as a ninth character, giving 90, and the backslash-n pair breaks lines instead. A
  // final newline opens no further line, yet empty text still has one line's height.
  const Dimensions kDimensions[] = {
      {L"one\nthree", true, 50, 20},
      {L"one\nthree", false, 90, 10},
      {L"one\\nthree", false, 50, 20},
      {L"one\\nthree", true, 100, 10},
      {L"one\n", true, 30, 10},
      {L"\n\n", true, 0, 20},
      {L"", true, 0, 10},
  };
  for (const Dimensions& d : kDimensions) {
    int aWidth = -1, aHeight = -1;
    StringDimensions(d.text, &aFont, &aWidth, &aHeight, d.realNewlines);
    EXPECT_EQ(aWidth, d.width) << d.realNewlines;
    EXPECT_EQ(aHeight, d.height) << d.realNewlines;
  }

  struct Truncation {
    const wchar_t* text;
    int maxWidth;
    const wchar_t* result;
  };
  // For abcdef, 50 less 9 for the dots leaves 41, so four characters of 10 fit. At 18 the
  // remainder is 9, and a third i would reach it exactly, so two stay. The dots are returned even
  // when wider than the limit.
  const Truncation kTruncations[] = {
      {L"abcde", 50, L"abcde"},
      {L"abcdef", 50, L"abcd..."},
      // The dots take 9 (three i's); a character must stay below the limit to join.
      {L"iiiiiiii", 20, L"iii..."},
      {L"iiiiiiii", 18, L"ii..."},
      {L"abc", 5, L"..."},
  };
  for (const Truncation& t : kTruncations)
    EXPECT_EQ(TruncateStr(t.text, &aFont, t.maxWidth), t.result) << t.maxWidth;
}
