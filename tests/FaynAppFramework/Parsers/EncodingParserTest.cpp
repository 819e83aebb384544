#include "FaynAppFramework/Parsers/EncodingParser.h"

#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Fayn::EncodingParser;

namespace {

const int kNoForce = -1;

// Reads to the end (or the first non-character result) and writes every character as "U+XXXX" and the
// final result as "end" or "invalid", so that a table can state a whole decode.
std::string Decode(EncodingParser& theSource) {
  std::string aTrace;
  for (int i = 0; i < 64; ++i) {
    wchar_t c = 0;
    EncodingParser::GetCharResult aResult = theSource.GetChar(&c);
    if (aResult == EncodingParser::CharOk) {
      char aText[16];
      snprintf(aText, sizeof(aText), "U+%04X ", (unsigned)c);
      aTrace += aText;
      continue;
    }
    aTrace += aResult == EncodingParser::CharEndOfInput ? "end"
              : aResult == EncodingParser::CharInvalid  ? "invalid"
                                                        : "other";
    break;
  }
  return aTrace;
}

struct DecodeCase {
  const char* mName;
  std::string mBytes;
  int mForced;
  const char* mExpected;
};

}  // namespace

TEST(EncodingParserTest, DecodesByMarkOrForcedEncoding) {
  const std::vector<DecodeCase> aCases = {
      {"mark FF FE alone", std::string("\xFF\xFE", 2), kNoForce, "end"},
      {"UTF-16 little-endian mark",
       std::string("\xFF\xFE"
                   "A\0\xE9\0",
                   6),
       kNoForce, "U+0041 U+00E9 end"},
      {"UTF-16 big-endian mark", std::string("\xFE\xFF\0A\0\xE9", 6), kNoForce, "U+0041 U+00E9 end"},
      {"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), kNoForce, "U+1F600 end"},
      {"UTF-16 high surrogate at the end",
       std::string("\xFF\xFE"
                   "A\0\x3D\xD8",
                   6),
       kNoForce, "U+0041 invalid"},
      {"UTF-16 high surrogate without low",
       std::string("\xFF\xFE\x3D\xD8"
                   "A\0",
                   6),
       kNoForce, "invalid"},
      {"UTF-16 lone low surrogate passes", std::string("\xFF\xFE\x00\xDC", 4), kNoForce, "U+DC00 end"},
      {"UTF-16 odd trailing byte",
       std::string("\xFF\xFE"
                   "A\0B",
                   5),
       kNoForce, "U+0041 invalid"},
      {"UTF-8 mark", "\xEF\xBB\xBF\xC3\xA9x", kNoForce, "U+00E9 U+0078 end"},
      {"no mark reads bytes", "\xC3\xA9", kNoForce, "U+00C3 U+00A9 end"},
      {"one byte", "a", kNoForce, "U+0061 end"},
      {"empty", "", kNoForce, "end"},
      {"forced UTF-8 still skips the mark",
       "\xEF\xBB\xBF"
       "a",
       EncodingParser::UTF_8, "U+0061 end"},
      {"forced ASCII keeps the mark", "\xEF\xBB\xBF", EncodingParser::ASCII, "U+00EF U+00BB U+00BF end"},
      {"UTF-8 overlong", "\xC0\x80", EncodingParser::UTF_8, "invalid"},
      {"UTF-8 surrogate", "\xED\xA0\x80", EncodingParser::UTF_8, "invalid"},
      {"UTF-8 U+FFFE", "\xEF\xBF\xBE", EncodingParser::UTF_8, "invalid"},
      {"UTF-8 lone continuation",
       "\x80"
       "a",
       EncodingParser::UTF_8, "invalid"},
      {"UTF-8 six-byte lead", "\xFC\x84\x80\x80\x80\x80", EncodingParser::UTF_8, "invalid"},
      {"UTF-8 truncated sequence", "a\xE2\x82", EncodingParser::UTF_8, "U+0061 invalid"},
      {"UTF-8 five bytes", "\xF8\x88\x80\x80\x80", EncodingParser::UTF_8, "U+200000 end"},
      {"UTF-8 four bytes", "\xF0\x9F\x98\x80", EncodingParser::UTF_8, "U+1F600 end"},
      {"forced UTF-16 LE returns the mark",
       std::string("\xFF\xFE"
                   "A\0",
                   4),
       EncodingParser::UTF_16_LE, "U+FEFF U+0041 end"},
      {"forced UTF-16 BE", std::string("\0A\xD8\x3D\xDE\x00", 6), EncodingParser::UTF_16_BE,
       "U+0041 U+1F600 end"},
      {"forced auto UTF-16 without mark is little-endian", std::string("A\0", 2), EncodingParser::UTF_16,
       "U+0041 end"},
  };

  TextFileFolder aFolder;
  for (const DecodeCase& aCase : aCases) {
    SCOPED_TRACE(aCase.mName);
    EncodingParser aSource;
    if (aCase.mForced != kNoForce) aSource.SetEncodingType((EncodingParser::EncodingType)aCase.mForced);
    ASSERT_TRUE(aSource.OpenFile(aFolder.Write("case.txt", aCase.mBytes)));
    EXPECT_EQ(Decode(aSource), aCase.mExpected);
    EXPECT_TRUE(aSource.CloseFile());
    EXPECT_FALSE(aSource.CloseFile());

    // The same bytes held in memory read the same.
    EncodingParser aMemory;
    if (aCase.mForced != kNoForce) aMemory.SetEncodingType((EncodingParser::EncodingType)aCase.mForced);
    aMemory.SetByteSource(aCase.mBytes);
    EXPECT_EQ(Decode(aMemory), aCase.mExpected);
    EXPECT_TRUE(aMemory.CloseFile());
  }
}

TEST(EncodingParserTest, InputLongerThanOneReadAheadReadsWhole) {
  // Multi-byte characters land on every offset, so some straddle the ends of the blocks read ahead.
  std::string aBytes;
  std::wstring anExpected;
  for (int i = 0; aBytes.size() < 300000; i++) {
    aBytes += "ab\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC\n";
    anExpected += L"ab\u00E9\U0001F600\u20AC\n";
    if (i % 7 == 0) {
      aBytes += "x";
      anExpected += L"x";
    }
  }
  aBytes += "\xE2\x82";  // cut short at the very end

  TextFileFolder aFolder;
  const std::string aName = aFolder.Write("long.txt", aBytes);
  for (int aFromMemory = 0; aFromMemory < 2; aFromMemory++) {
    SCOPED_TRACE(aFromMemory);
    EncodingParser aSource;
    aSource.SetEncodingType(EncodingParser::UTF_8);
    if (aFromMemory)
      aSource.SetByteSource(aBytes.data(), aBytes.size());
    else
      ASSERT_TRUE(aSource.OpenFile(aName));
    std::wstring aRead;
    wchar_t c = 0;
    EncodingParser::GetCharResult aResult;
    while ((aResult = aSource.GetChar(&c)) == EncodingParser::CharOk) aRead += c;
    EXPECT_EQ(aResult, EncodingParser::CharInvalid);
    EXPECT_TRUE(aRead == anExpected);
    EXPECT_TRUE(aSource.EndOfFile());
    EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharEndOfInput);
  }
}

TEST(EncodingParserTest, InvalidBytesStayConsumedAndReadingGoesOn) {
  TextFileFolder aFolder;
  EncodingParser aSource;
  aSource.SetEncodingType(EncodingParser::UTF_8);
  ASSERT_TRUE(aSource.OpenFile(aFolder.Write("bad.txt", "\x80x")));
  wchar_t c = 0;
  EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharInvalid);
  EXPECT_EQ(Decode(aSource), "U+0078 end");

  // A sequence broken by a byte that is no continuation ends with that byte.
  ASSERT_TRUE(aSource.OpenFile(aFolder.Write("broken.txt",
                                             "\xE2\x82"
                                             "Ab")));
  EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharInvalid);
  EXPECT_EQ(Decode(aSource), "U+0062 end");
  // A lead byte that starts no sequence is all that goes.
  ASSERT_TRUE(aSource.OpenFile(aFolder.Write("lead.txt",
                                             "\xFE\x80"
                                             "b")));
  EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharInvalid);
  EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharInvalid);
  EXPECT_EQ(Decode(aSource), "U+0062 end");
}

TEST(EncodingParserTest, ReopeningStartsFresh) {
  TextFileFolder aFolder;
  EncodingParser aSource;
  // A big-endian file must not leave its byte order to the next file of the same source.
  aSource.SetEncodingType(EncodingParser::UTF_16);
  ASSERT_TRUE(aSource.OpenFile(aFolder.Write("be.txt", std::string("\xFE\xFF\0A", 4))));
  EXPECT_EQ(Decode(aSource), "U+0041 end");
  aSource.PutString(L"left over");
  ASSERT_TRUE(aSource.OpenFile(aFolder.Write("le.txt", std::string("B\0", 2))));
  EXPECT_EQ(Decode(aSource), "U+0042 end");

  EXPECT_FALSE(aSource.OpenFile(aFolder.PathOf("missing.txt")));
  EXPECT_FALSE(aSource.CloseFile());
  EXPECT_TRUE(aSource.EndOfFile());
}

TEST(EncodingParserTest, EndOfFileComesAfterAReadMeetsTheEnd) {
  TextFileFolder aFolder;
  EncodingParser aSource;
  ASSERT_TRUE(aSource.OpenFile(aFolder.Write("one.txt", "a")));
  wchar_t c = 0;
  EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharOk);
  EXPECT_FALSE(aSource.EndOfFile());
  EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharEndOfInput);
  EXPECT_TRUE(aSource.EndOfFile());
  // Pushed-back characters come before the end.
  aSource.PutChar(L'z');
  EXPECT_FALSE(aSource.EndOfFile());
  EXPECT_EQ(Decode(aSource), "U+007A end");
}

TEST(EncodingParserTest, StringSourceAndPushBack) {
  EncodingParser aSource;
  aSource.SetStringSource(L"");
  wchar_t c = L'?';
  EXPECT_EQ(aSource.GetChar(&c), EncodingParser::CharEndOfInput);
  EXPECT_EQ(aSource.GetChar(nullptr), EncodingParser::CharNoTarget);

  aSource.SetStringSource(L"cd");
  EXPECT_EQ(aSource.GetChar(nullptr), EncodingParser::CharNoTarget);  // consumes nothing
  aSource.PutString(L"ab");
  aSource.PutChar(L'x');
  EXPECT_EQ(Decode(aSource), "U+0078 U+0061 U+0062 U+0063 U+0064 end");

  // A new string source drops what was pushed back; narrow text is widened byte by byte.
  aSource.PutChar(L'q');
  aSource.SetStringSource(std::string("\xE9!"));
  EXPECT_EQ(Decode(aSource), "U+00E9 U+0021 end");
}

TEST(EncodingParserTest, OutOfRangeEncodingChangesNothing) {
  TextFileFolder aFolder;
  EncodingParser aSource;
  aSource.SetEncodingType((EncodingParser::EncodingType)7);
  // Still sniffing: the mark selects UTF-8.
  ASSERT_TRUE(aSource.OpenFile(aFolder.Write("m.txt", "\xEF\xBB\xBF\xC3\xA9")));
  EXPECT_EQ(Decode(aSource), "U+00E9 end");
}
