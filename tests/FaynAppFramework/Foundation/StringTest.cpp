/*
 * Pins down the string helpers: conversion between narrow, wide and UTF-8 text, case and trimming,
 * number parsing, searching, formatting, token substitution, and XML and URL encoding. Many tests
 * walk a table of inputs and expected outputs, and the number parsers run each row through both
 * the narrow and the wide overload. The expectations include what happens to malformed input,
 * because callers see partial text or a zero there and not an exception.
 */
#include "FaynAppFramework/Foundation/Common.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Fayn;

TEST(StringTest, NarrowWideConversionsAreByteWise) {
  // Each byte becomes the character with the same code. Sign extension of 0xE9 would give a huge
  // or negative value instead.
  EXPECT_EQ(StringToWString("a\xE9\xFF"), std::wstring(L"a\u00E9\u00FF"));
  bool allNarrow = false;
  EXPECT_EQ(WStringToString(L"ab", &allNarrow), "ab");
  EXPECT_TRUE(allNarrow);
  EXPECT_EQ(WStringToString(L"a\u0141\u00E9", &allNarrow), "a\x41\xE9");  // U+0141 keeps its low 8 bits
  EXPECT_FALSE(allNarrow);
  // Where wchar_t is signed this is a negative value, which a bare "below 256" test would let
  // through as narrow.
  WStringToString(std::wstring(1, static_cast<wchar_t>(-1)), &allNarrow);
  EXPECT_FALSE(allNarrow);
}

TEST(StringTest, UTF8Decoding) {
  struct Case {
    const char* mBytes;
    std::wstring mText;
  };
  // Decoding stops at the first bad sequence and keeps the text before it. Five-byte forms are
  // still accepted: F8 88 80 80 80 carries 8 << 18 = 0x200000.
  const Case kCases[] = {
      {"\x41\xC3\xA9\x42", L"A\u00E9B"},
      {"\x41\xC0\x80\x42", L"A"},   // overlong form stops the decoding
      {"\xED\xA0\x80", L""},        // surrogate
      {"\xEF\xBB\xBF", L"\uFEFF"},  // nothing is skipped here
      {"\x41\xE2\x82", L"A"},       // cut short by the end
      {"\xEF\xBF\xBE", L""},        // U+FFFE
      {"\x80", L""},                // stray continuation byte
      {"\xFE\x41", L""},            // no such lead byte
      {"\xF0\x90\x80\x80", L"\U00010000"},
      {"\xE0\x9F\xBF", L""},  // overlong three-byte form
      {"\xF8\x88\x80\x80\x80", std::wstring(1, static_cast<wchar_t>(0x200000))},
  };
  for (const Case& c : kCases) EXPECT_EQ(UTF8StringToWString(c.mBytes), c.mText) << c.mBytes;

  const char* aCursor = "\xE2\x82\xAC";
  wchar_t aChar = 0;
  // A result of 0 leaves the cursor on the lead byte, so the next call can decode the same
  // character with a larger limit.
  EXPECT_EQ(GetNextUTF8CharFromStream(&aCursor, 2, &aChar), 0);  // the limit hides the last byte
  EXPECT_EQ(aChar, 0);
  EXPECT_EQ(GetNextUTF8CharFromStream(&aCursor, 3, &aChar), 3);
  // The three bytes contribute 0x2000 + 0x80 + 0x2C = 0x20AC.
  EXPECT_EQ(aChar, 0x20AC);
}

TEST(StringTest, UTF8Encoding) {
  EXPECT_EQ(WStringToUTF8String(L"\u20AC"), "\xE2\x82\xAC");
  EXPECT_EQ(WStringToUTF8String(L"\U00010000"), "\xF0\x90\x80\x80");
  // A value above U+10FFFF is written as nothing, unlike the surrogates and noncharacters below,
  // which get a replacement character.
  EXPECT_EQ(WStringToUTF8String(std::wstring(1, static_cast<wchar_t>(0x110000))), "");
  EXPECT_EQ(WStringToUTF8String(L"a\u00E9"), "a\xC3\xA9");
  // What the reader would stop at is written as the replacement character, so text after it survives.
  for (uint32_t aBad : {0xD800u, 0xDFFFu, 0xFFFEu, 0xFFFFu}) {
    const std::wstring aText = std::wstring(L"x") + static_cast<wchar_t>(aBad) + L"y";
    EXPECT_EQ(WStringToUTF8String(aText), "x\xEF\xBF\xBDy") << aBad;
    EXPECT_EQ(UTF8StringToWString(WStringToUTF8String(aText)), L"x\uFFFDy") << aBad;
  }
}

TEST(StringTest, CaseAndTrim) {
  // Bytes above 0x7F pass untouched whatever their sign.
  EXPECT_EQ(StringToUpper("abZ\xE9\xFF"), "ABZ\xE9\xFF");
  EXPECT_EQ(StringToLower("ABz\xC9"), "abz\xC9");
  // Upper maps accented letters too, while U+0149 has no single-character capital and stays.
  EXPECT_EQ(Upper(std::wstring(L"a\u00E9\u0149z")), std::wstring(L"A\u00C9\u0149Z"));
  EXPECT_EQ(Lower(std::wstring(L"A\u00C9")), std::wstring(L"a\u00E9"));
  // StringToLower changes ASCII letters alone even for wide text; Lower is the one that handles
  // the accented capital.
  EXPECT_EQ(StringToLower(std::wstring(L"A\u00C9")), std::wstring(L"a\u00C9"));

  EXPECT_EQ(Trim(std::string("  a b \t")), "a b");
  EXPECT_EQ(Trim(std::string("   ")), "");
  EXPECT_EQ(Trim(std::string("\xA0x\xA0")), "\xA0x\xA0");  // high bytes are not space
  // The wide overload also treats the em space U+2003 as space.
  EXPECT_EQ(Trim(std::wstring(L"\u2003 a b\n")), std::wstring(L"a b"));
}

TEST(StringTest, StringToInt) {
  struct Case {
    const char* mText;
    bool mOk;
    int mValue;
  };
  // A minus sign works with decimal digits but not with the 0x prefix, and a bare "-" or "0x"
  // counts as a valid 0. Too many digits wrap modulo 2^32: 99999999999 leaves 1215752191.
  const Case kCases[] = {
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"-12", true, -12},
      {"1x", false, 0},
      {"", false, 0},
      {"-", true, 0},
      {"0x", true, 0},
      {"-0x1F", false, 0},
      {"x1F", false, 0},
      {"12a", false, 0},
      {" 1", false, 0},
      {"0x1G", false, 0},
      {"2147483647", true, INT32_MAX},
      {"4294967295", true, -1},  // wraps, 32-bit
      {"99999999999", true, static_cast<int>(99999999999ull & 0xFFFFFFFF)},
  };
  for (const Case& c : kCases) {
    // The starting value 77 proves that a failed parse still writes 0 to the output.
    int aValue = 77;
    EXPECT_EQ(StringToInt(std::string(c.mText), &aValue), c.mOk) << c.mText;
    EXPECT_EQ(aValue, c.mValue) << c.mText;
    aValue = 77;
    EXPECT_EQ(StringToInt(StringToWString(c.mText), &aValue), c.mOk) << c.mText;
    EXPECT_EQ(aValue, c.mValue) << c.mText;
  }
}

TEST(StringTest, StringToDouble) {
  struct Case {
    const char* mText;
    bool mOk;
    double mValue;
  };
  // Digits with at most one point are accepted, on either side of it, plus a leading minus.
  // Exponents and a plus sign are refused.
  const Case kCases[] = {{"-1.25", true, -1.25}, {"1e3", false, 0}, {".5", true, 0.5}, {"1.2.3", false, 0},
                         {"", false, 0},         {"+1", false, 0},  {"12", true, 12},  {"3.", true, 3}};
  for (const Case& c : kCases) {
    double aValue = 7;
    EXPECT_EQ(StringToDouble(std::string(c.mText), &aValue), c.mOk) << c.mText;
    EXPECT_DOUBLE_EQ(aValue, c.mValue) << c.mText;
    aValue = 7;
    EXPECT_EQ(StringToDouble(StringToWString(c.mText), &aValue), c.mOk) << c.mText;
    EXPECT_DOUBLE_EQ(aValue, c.mValue) << c.mText;
  }
}

TEST(StringTest, SearchAndPrefixIgnoreCase) {
  EXPECT_EQ(StrFindNoCase("Hello World", "WORLD"), 6);
  // The attempt at index 0 fails on its third letter, and the search must resume at index 1, not
  // after the letters already matched.
  EXPECT_EQ(StrFindNoCase("aaab", "aab"), 1);  // a partial match does not hide a later one
  EXPECT_EQ(StrFindNoCase("abc", ""), 0);
  // An empty pattern is found at 0 in a non-empty text but not in an empty one.
  EXPECT_EQ(StrFindNoCase("", ""), -1);
  EXPECT_EQ(StrFindNoCase("abc", "abcd"), -1);

  EXPECT_TRUE(StrPrefixNoCase("Abcdef", "abc", 10));
  EXPECT_FALSE(StrPrefixNoCase("ab", "abc", 10));
  // The last argument caps the characters compared: with 2, only "ab" counts, and with 0 anything
  // matches.
  EXPECT_TRUE(StrPrefixNoCase("abx", "abc", 2));
  EXPECT_TRUE(StrPrefixNoCase("x", "y", 0));
  EXPECT_FALSE(StrPrefixNoCase("abd", "abc", 10));
}

TEST(StringTest, StrFormatReturnsLongTextsWhole) {
  // The lengths fall on both sides of 160 and 320 and then far beyond, to catch a text cut or lost
  // when it just fills a buffer.
  for (int aLen : {0, 159, 160, 161, 319, 320, 321, 5000}) {
    const std::string aNarrow(aLen, 'n');
    EXPECT_EQ(StrFormat("%s", aNarrow.c_str()), aNarrow) << aLen;
    const std::wstring aWide(aLen, L'w');
    EXPECT_EQ(StrFormat(L"%s", aWide.c_str()), aWide) << aLen;
  }
  EXPECT_EQ(StrFormat(L"%s", L"abc"), L"abc");  // wide %s takes wide text
  // In a wide format, %S takes narrow text.
  EXPECT_EQ(StrFormat(L"%d-%S", 42, "x"), L"42-x");
  EXPECT_EQ(StrFormat("%d/%s", 7, "y"), "7/y");
}

TEST(StringTest, CommaSeperateWithoutAnApplication) {
  EXPECT_EQ(CommaSeperate(1234567), L"1,234,567");
  EXPECT_EQ(CommaSeperate(-1234), L"-1,234");
  EXPECT_EQ(CommaSeperate(999), L"999");
  // INT32_MIN has no positive counterpart in 32 bits, so simply negating it to get the digits
  // would overflow.
  EXPECT_EQ(CommaSeperate(INT32_MIN), L"-2,147,483,648");
}

TEST(StringTest, EvaluateSubstitutesTokens) {
  const std::map<std::string, std::string> aValues = {{"a", "1"}, {"b", "%a%%a%"}, {"loop", "<%loop%>"}};
  EXPECT_EQ(Evaluate("x%a%y", aValues), "x1y");
  EXPECT_EQ(Evaluate("50% off", aValues), "50% off");
  EXPECT_EQ(Evaluate("[%missing%]", aValues), "[]");
  // Substituted text is scanned again: %b% becomes %a%%a%, and that becomes 11.
  EXPECT_EQ(Evaluate("%b%", aValues), "11");
  // A value that brings back its own token stops after a bounded number of expansions.
  const std::string aLooped = Evaluate("%loop%", aValues);
  EXPECT_NE(aLooped.find("%loop%"), std::string::npos);
}

TEST(StringTest, XMLEncodeAndDecode) {
  // The first space of a run stays plain and the second becomes &nbsp;, so the run keeps its
  // width.
  EXPECT_EQ(XMLEncodeString(std::string("a  <b>")), "a &nbsp;&lt;b&gt;");
  EXPECT_EQ(XMLEncodeString(std::wstring(L"\"&'\n\r")), std::wstring(L"&quot;&amp;&apos;&cr;\r"));

  struct Case {
    const wchar_t* mText;
    std::wstring mDecoded;
  };
  // An unknown name between & and ; shrinks to a lone ampersand, while an ampersand with no
  // semicolon after it leaves the text unchanged.
  const Case kCases[] = {
      {L"a&lt;b&#x41;&#66;&bogus;z", L"a<bAB&z"},
      {L"&#233;", L"\u00E9"},
      {L"AT&T", L"AT&T"},
      {L"&nbsp;&cr;&quot;&apos;&amp;&gt;", L" \n\"'&>"},
      {L"&#X41;", L"&"},   // upper-case X is not hexadecimal: "X41" does not parse
      {L"&#zz;x", L"&x"},  // unparsable digits keep only the ampersand
      {L"&LT;", L"&"},     // names are case-sensitive
  };
  for (const Case& c : kCases) EXPECT_EQ(XMLDecodeString(std::wstring(c.mText)), c.mDecoded) << c.mText;
  EXPECT_EQ(XMLDecodeString(std::string("&#x141;&#65;")), "\x41\x41");  // narrow keeps the low 8 bits
}

TEST(StringTest, URLEncode) {
  EXPECT_EQ(URLEncode("a b&z"), "a%20b%26z");
  // The characters = and / pass through unencoded, whereas % itself must be escaped to stay
  // unambiguous.
  EXPECT_EQ(URLEncode("\t\n\r%+?=/"), "%09%0A%0D%25%2B%3F=/");
}

TEST(StringTest, WriteUTF8XMLFile) {
  {
    TestSupport::ScopedTempFolder aFolder("xmlfile");
    const std::string aPath = aFolder.Join("file.xml");
    ASSERT_TRUE(WriteUTF8XMLFile(aPath, L"<a>\u00E9</a>", true));
    EXPECT_EQ(TestSupport::ReadFile(aPath),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<a>\xC3\xA9</a>");
  }
  // The folder does not exist and is not created, so the call reports failure.
  EXPECT_FALSE(WriteUTF8XMLFile("/nonexistent-folder/x.xml", L"x", false));

  // On Linux, writes to /dev/full fail for lack of space. So short a text normally waits in the
  // stdio buffer, so the error appears only on a flush, and it must be reported before the caller
  // closes the file. Where the device cannot be opened, the check is skipped.
  FILE* aFull = fopen("/dev/full", "wb");
  if (aFull != nullptr) {
    EXPECT_FALSE(WriteUTF8XMLFile(aFull, L"x", false));
    fclose(aFull);
  }
}

TEST(StringTest, WStringLessNoCaseOrdersIgnoringCase) {
  std::map<FaynString, int, WStringLessNoCase> aMap;
  aMap[L"Apple"] = 1;
  // This finds the entry made by "Apple" and replaces its value, but the map keeps the first
  // spelling of the key.
  aMap[L"APPLE"] = 2;
  aMap[L"banana"] = 3;
  EXPECT_EQ(aMap.size(), 2u);
  EXPECT_EQ(aMap[L"apple"], 2);
  EXPECT_EQ(aMap.begin()->first, L"Apple");
  // By character code "a" comes after "B", so this holds only when case is ignored.
  EXPECT_TRUE(WStringLessNoCase()(L"a", L"B"));
}
