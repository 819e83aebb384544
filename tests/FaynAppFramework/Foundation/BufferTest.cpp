/*
 * Exercises a bit-addressed buffer whose read and write positions move independently through one
 * byte vector. Most tests write values, read them back in the same order and then check the read
 * position or a trailing number, because a field that consumes the wrong amount shifts what
 * follows it. Others load hand-made bytes through FromBytes to reach counts and characters that
 * the writers would not produce. The web text tests go through the same bit positions, six bits to
 * a character.
 */
#include "FaynAppFramework/Foundation/Buffer.h"

#include <gtest/gtest.h>

using Fayn::Buffer;
using Fayn::ByteVector;

namespace {

// Loads the bytes through SetData instead of writing them, so a test can start from content that
// no Write call would store. Reading begins at bit 0 and ends with the vector.
Buffer FromBytes(const ByteVector& theBytes) {
  Buffer aBuffer;
  aBuffer.SetData(theBytes);
  return aBuffer;
}

}  // namespace

TEST(BufferTest, BitsAndUnalignedBytesPackLeastSignificantFirst) {
  Buffer aBuffer;
  // The three bits of 5 fill bits 0 to 2 and the byte starts at bit 3: 5 | 0xFF << 3 = 0x7FD,
  // stored low byte first as FD 07.
  aBuffer.WriteNumBits(5, 3);
  aBuffer.WriteByte(0xFF);
  EXPECT_EQ(aBuffer.mData, (ByteVector{0xFD, 0x07}));
  EXPECT_EQ(aBuffer.GetDataLenBits(), 11);
  EXPECT_EQ(aBuffer.GetDataLen(), 2);
  EXPECT_EQ(aBuffer.ReadNumBits(3, false), 5);
  EXPECT_EQ(aBuffer.ReadByte(), 0xFF);
  EXPECT_TRUE(aBuffer.AtEnd());
  EXPECT_FALSE(aBuffer.PastEnd());
  // Past the stored bytes a byte reads as 0 without moving.
  EXPECT_EQ(aBuffer.ReadByte(), 0);
  EXPECT_EQ(aBuffer.mReadBitPos, 11);
}

TEST(BufferTest, ReadNumBitsSignExtendsAndClampsTheCount) {
  // The low four bits of 0x0D are 13; with the top one set, sign extension gives 13 - 16 = -3.
  Buffer aNeg = FromBytes({0x0D});  // bits 1,0,1,1
  EXPECT_EQ(aNeg.ReadNumBits(4, true), -3);
  Buffer aPos = FromBytes({0x05});  // bits 1,0,1,0
  EXPECT_EQ(aPos.ReadNumBits(4, true), 5);

  Buffer aWide = FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(aWide.ReadNumBits(40, false), -1);  // clamped to 32 bits
  EXPECT_EQ(aWide.mReadBitPos, 32);
  // A negative count is clamped to zero bits, so the result is 0 even though every stored bit is
  // one.
  EXPECT_EQ(aWide.ReadNumBits(-5, true), 0);

  // Bits beyond the vector stay zero and the position stops at the end.
  Buffer aShort = FromBytes({0x01});
  EXPECT_EQ(aShort.ReadNumBits(16, false), 1);
  EXPECT_EQ(aShort.mReadBitPos, 8);
}

TEST(BufferTest, NumbersAreLittleEndian) {
  EXPECT_EQ(FromBytes({0xFE, 0xFF}).ReadShort(), -2);
  EXPECT_EQ(FromBytes({0x78, 0x56, 0x34, 0x12}).ReadLong(), 0x12345678);

  Buffer aBuffer;
  aBuffer.WriteShort(-2);
  aBuffer.WriteLong(0x12345678);
  aBuffer.WriteBoolean(true);
  EXPECT_EQ(aBuffer.mData, (ByteVector{0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x01}));
}

// Signed counts include one bit for the sign. The negative cases fit measuring the complement:
// -129 becomes 128, which needs 8 bits, or 9 with the sign. That also keeps INT32_MIN within 32.
TEST(BufferTest, GetBitsRequired) {
  struct Case {
    int mValue;
    bool mSigned;
    int mBits;
  };
  const Case kCases[] = {{0, false, 0},   {0, true, 1},           {1, false, 1},        {255, false, 8},
                         {256, false, 9}, {-1, false, 0},         {-1, true, 1},        {-129, false, 8},
                         {-129, true, 9}, {INT32_MAX, false, 31}, {INT32_MIN, true, 32}};
  for (const Case& c : kCases)
    EXPECT_EQ(Buffer::GetBitsRequired(c.mValue, c.mSigned), c.mBits) << c.mValue << " " << c.mSigned;
}

TEST(BufferTest, StringsRoundTripAndLongOnesAreCut) {
  Buffer aBuffer;
  aBuffer.WriteString("abc");
  // 32767 is the largest count a signed 16-bit prefix can hold, so this string is the longest that
  // survives whole.
  aBuffer.WriteString(std::string(32767, 'x'));
  aBuffer.WriteString(std::string(40000, 'y'));
  // Guards the position: if the cut string stored more characters than its count says, this number
  // would be read from leftover text.
  aBuffer.WriteLong(77);
  EXPECT_EQ(aBuffer.ReadString(), "abc");
  EXPECT_EQ(aBuffer.ReadString(), std::string(32767, 'x'));
  // Cut to the longest count a reader accepts, so the data after it stays in step.
  EXPECT_EQ(aBuffer.ReadString(), std::string(32767, 'y'));
  EXPECT_EQ(aBuffer.ReadLong(), 77);

  // A stored count that reads as negative gives an empty string and consumes only the count.
  Buffer aNeg = FromBytes({0x40, 0x9C, 'a'});
  EXPECT_EQ(aNeg.ReadString(), "");
  EXPECT_EQ(aNeg.mReadBitPos, 16);
}

TEST(BufferTest, UTF8StringsAlignAndCountCharacters) {
  Buffer aBuffer;
  // One stray bit leaves the position inside byte 0. The string then starts at byte 1, and the
  // reader has to skip the same seven padding bits.
  aBuffer.WriteNumBits(1, 1);
  aBuffer.WriteUTF8String(L"A\u00E9\u20AC\U00010000");
  // 0x110000 is one past the last Unicode code point. The Z after it shows whether the count still
  // matches the stored characters.
  aBuffer.WriteUTF8String(std::wstring(1, static_cast<wchar_t>(0x110000)) + L"Z");
  aBuffer.WriteByte(0x55);
  EXPECT_EQ(aBuffer.mData[0], 0x01);
  // The prefix counts 4 characters, not the 10 bytes they take as UTF-8 (1 + 2 + 3 + 4).
  EXPECT_EQ((ByteVector(aBuffer.mData.begin() + 1, aBuffer.mData.begin() + 13)),
            (ByteVector{0x04, 0x00, 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x90, 0x80, 0x80}));

  EXPECT_EQ(aBuffer.ReadNumBits(1, false), 1);
  EXPECT_EQ(aBuffer.ReadUTF8String(), L"A\u00E9\u20AC\U00010000");
  // A character beyond Unicode is stored as the replacement character, keeping the count honest.
  EXPECT_EQ(aBuffer.ReadUTF8String(), L"\uFFFDZ");
  EXPECT_EQ(aBuffer.ReadByte(), 0x55);
}

TEST(BufferTest, UTF8StringsWithCharactersTheReaderRefusesKeepWhatFollows) {
  // A lone surrogate or a noncharacter the reader stops at would leave the rest of the string to be read
  // as the following fields.
  for (uint32_t aBad : {0xD800u, 0xDFFFu, 0xFFFEu, 0xFFFFu}) {
    Buffer aBuffer;
    aBuffer.WriteUTF8String(std::wstring(L"a") + static_cast<wchar_t>(aBad) + L"bcd");
    aBuffer.WriteLong(0x12345678);
    EXPECT_EQ(aBuffer.ReadUTF8String(), L"a\uFFFDbcd") << aBad;
    EXPECT_EQ(aBuffer.ReadLong(), 0x12345678) << aBad;
  }
}

TEST(BufferTest, ReadLineDropsCarriageReturns) {
  Buffer aBuffer = FromBytes({'x', 'y', '\r', '\n', 'z'});
  EXPECT_EQ(aBuffer.ReadLine(), "xy");
  EXPECT_EQ(aBuffer.ReadLine(), "z");
  // At the end of the data a line reads as empty, the same result as a blank line, so callers need
  // AtEnd to tell them apart.
  EXPECT_EQ(aBuffer.ReadLine(), "");

  Buffer aWritten;
  aWritten.WriteLine("one");
  aWritten.WriteLine("two");
  // Two lines of three letters plus a two-byte line ending make 10 bytes.
  EXPECT_EQ(aWritten.GetDataLen(), 10);
  EXPECT_EQ(aWritten.ReadLine(), "one");
  EXPECT_EQ(aWritten.ReadLine(), "two");
}

// A nested buffer is stored as a four-byte count followed by its bytes. Both ReadBuffer forms
// replace what the target held, as the reuse of aVector shows.
TEST(BufferTest, NestedBuffersAndCorruptCounts) {
  Buffer anInner;
  anInner.WriteLong(0x01020304);
  Buffer anOuter;
  anOuter.WriteBuffer(anInner);
  anOuter.WriteBuffer(ByteVector{9, 8});
  ByteVector aVector;
  Buffer aTarget;
  anOuter.ReadBuffer(&aTarget);
  EXPECT_EQ(aTarget.mData, anInner.mData);
  EXPECT_EQ(aTarget.GetDataLen(), 4);
  anOuter.ReadBuffer(&aVector);
  EXPECT_EQ(aVector, (ByteVector{9, 8}));

  // A negative or huge count yields at most the bytes that are really there.
  Buffer aNeg = FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 2});
  aNeg.ReadBuffer(&aVector);
  EXPECT_TRUE(aVector.empty());
  // The count is 0x7FFFFFFF, the largest positive one. It must be limited to the two bytes left
  // before it is used as a size.
  Buffer aHuge = FromBytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
  aHuge.ReadBuffer(&aVector);
  EXPECT_EQ(aVector, (ByteVector{1, 2}));
}

TEST(BufferTest, UTF8ToWideStringSkipsOnlyALeadingByteOrderMark) {
  EXPECT_EQ(FromBytes({0xEF, 0xBB, 0xBF, 0x41}).UTF8ToWideString(), L"A");
  EXPECT_EQ(FromBytes({0x41, 0xEF, 0xBB, 0xBF}).UTF8ToWideString(), L"A\uFEFF");
  EXPECT_EQ(Buffer().UTF8ToWideString(), L"");
}

TEST(BufferTest, CRC32IsMsbFirstWithoutReflection) {
  // With no bytes to process, the starting value comes back unchanged.
  EXPECT_EQ(Buffer().GetCRC32(0), 0u);
  EXPECT_EQ(Buffer().GetCRC32(0x1234), 0x1234u);
  Buffer aBuffer = FromBytes({'1', '2', '3', '4', '5', '6', '7', '8', '9'});
  EXPECT_EQ(aBuffer.GetCRC32(0xFFFFFFFF), 0x0376E6E7u);
  // A partly written last byte is covered in full.
  Buffer aBits;
  aBits.WriteNumBits(1, 1);
  EXPECT_EQ(aBits.GetCRC32(0xFFFFFFFF), FromBytes({0x01}).GetCRC32(0xFFFFFFFF));
}

TEST(BufferTest, WebStringRoundTrip) {
  // The text opens with the bit count as eight hexadecimal digits, followed by one character for
  // every six bits, the last padded if needed.
  EXPECT_EQ(Buffer().ToWebString(), "00000000");

  Buffer aByte;
  // 0x41 splits into its low six bits, 000001, and the remaining two, 01. Both have the value 1,
  // written as '-'.
  aByte.WriteByte(0x41);
  // Moves the read position off zero, because encoding reads the buffer from the start and has to
  // put the position back afterwards.
  aByte.ReadNumBits(3, false);
  EXPECT_EQ(aByte.ToWebString(), "00000008--");
  EXPECT_EQ(aByte.mReadBitPos, 3);  // restored

  Buffer aBack;
  aBack.FromWebString("00000008--");
  EXPECT_EQ(aBack.mData, ByteVector{0x41});
  EXPECT_EQ(aBack.GetDataLenBits(), 8);
  EXPECT_EQ(aBack.mReadBitPos, 0);

  Buffer aMixed;
  // 10 + 23 = 33 bits is a multiple of neither 8 nor 6, so the last byte and the last character
  // are both partly filled.
  aMixed.WriteNumBits(0x2A5, 10);
  aMixed.WriteNumBits(-7, 23);
  Buffer aCopy;
  aCopy.FromWebString(aMixed.ToWebString());
  EXPECT_EQ(aCopy.mData, aMixed.mData);
  EXPECT_EQ(aCopy.GetDataLenBits(), 33);

  // The hexadecimal count ignores case.
  Buffer aLower, anUpper;
  aLower.FromWebString("0000000azzz");
  anUpper.FromWebString("0000000Azzz");
  EXPECT_EQ(aLower.GetDataLenBits(), 10);
  EXPECT_EQ(aLower.mData, anUpper.mData);
}

TEST(BufferTest, FromWebStringRejectsShortAndNegativeTexts) {
  // The first three lack the full eight count digits; the last two have the top bit set and so
  // read as negative. The byte written beforehand shows that a rejected text also clears old
  // content.
  const char* kTexts[] = {"", "000", "0000008", "80000010AAAA", "FFFFFFFF--"};
  for (const char* aText : kTexts) {
    Buffer aBuffer;
    aBuffer.WriteByte(1);
    aBuffer.FromWebString(aText);
    EXPECT_EQ(aBuffer.GetDataLenBits(), 0) << aText;
    EXPECT_TRUE(aBuffer.mData.empty()) << aText;
  }
  // A count longer than the text ends at the text's end.
  Buffer aTruncated;
  aTruncated.FromWebString("7FFFFFFF--");
  EXPECT_EQ(aTruncated.GetDataLenBits(), 12);
  // Characters outside the alphabet write one bits.
  Buffer aBad;
  aBad.FromWebString("00000006!");
  EXPECT_EQ(aBad.mData, ByteVector{0x3F});
}

TEST(BufferTest, WritingAfterSetDataStaysInsideTheVector) {
  Buffer aBuffer;
  aBuffer.WriteLong(0);
  aBuffer.WriteLong(0);  // write position 64
  // SetData swaps the bytes but leaves the write position at 64. The next byte therefore belongs
  // at index 8, and the two-byte vector has to grow before it is stored.
  aBuffer.SetData(ByteVector{1, 2});
  aBuffer.WriteByte(0xAB);
  aBuffer.WriteNumBits(3, 2);
  ASSERT_EQ(aBuffer.mData.size(), 10u);
  EXPECT_EQ(aBuffer.mData[8], 0xAB);
  EXPECT_EQ(aBuffer.mData[9], 0x03);
  // 64 + 8 + 2 bits; the length follows the write position, not the two bytes handed to SetData.
  EXPECT_EQ(aBuffer.GetDataLenBits(), 74);

  Buffer aCopy(aBuffer);
  EXPECT_EQ(aCopy.mData, aBuffer.mData);
  EXPECT_EQ(aCopy.mWriteBitPos, aBuffer.mWriteBitPos);
}
