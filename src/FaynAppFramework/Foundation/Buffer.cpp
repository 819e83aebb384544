#include "FaynAppFramework/Foundation/Buffer.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Fayn {

const char* gWebEncodeMap = ".-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

namespace {

struct WebDecodeTable {
  int32_t mMap[256];
  constexpr WebDecodeTable() : mMap() {
    for (int i = 0; i < 256; i++) mMap[i] = -1;
    mMap[static_cast<unsigned char>('.')] = 0;
    mMap[static_cast<unsigned char>('-')] = 1;
    for (int i = 0; i < 10; i++) mMap['0' + i] = 2 + i;
    for (int i = 0; i < 26; i++) {
      mMap['A' + i] = 12 + i;
      mMap['a' + i] = 38 + i;
    }
    mMap[static_cast<unsigned char>('+')] = 0;
  }
};

constexpr WebDecodeTable kWebDecodeTable;

}  // namespace

const int32_t gWebDecodeMap[256] = {
#define ROW(n)                                                                               \
  kWebDecodeTable.mMap[n], kWebDecodeTable.mMap[n + 1], kWebDecodeTable.mMap[n + 2],         \
      kWebDecodeTable.mMap[n + 3], kWebDecodeTable.mMap[n + 4], kWebDecodeTable.mMap[n + 5], \
      kWebDecodeTable.mMap[n + 6], kWebDecodeTable.mMap[n + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),
    ROW(64),  ROW(72),  ROW(80),  ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120),
    ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
    ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

uint32_t crc_table[256];
bool bCrcTableGenerated = false;

namespace {

constexpr uint32_t kCrcPolynomial = 0x04C11DB7u;

// kCrcSlices[k][b] is the CRC of byte b followed by k zero bytes, so sixteen bytes are folded in with
// sixteen independent lookups instead of a chain of sixteen dependent ones.
constexpr int kCrcSliceCount = 16;

struct CrcSlices {
  uint32_t mTable[kCrcSliceCount][256];
  constexpr CrcSlices() : mTable() {
    for (uint32_t i = 0; i < 256; i++) {
      uint32_t aCRC = i << 24;
      for (int j = 0; j < 8; j++) aCRC = (aCRC & 0x80000000u) ? (aCRC << 1) ^ kCrcPolynomial : aCRC << 1;
      mTable[0][i] = aCRC;
    }
    for (int k = 1; k < kCrcSliceCount; k++)
      for (int i = 0; i < 256; i++)
        mTable[k][i] = (mTable[k - 1][i] << 8) ^ mTable[0][mTable[k - 1][i] >> 24];
  }
};

constexpr CrcSlices kCrcSlices;

uint64_t LoadBigEndian64(const uint8_t* theData) {
  uint64_t aWord;
  std::memcpy(&aWord, theData, sizeof aWord);
  return std::endian::native == std::endian::little ? __builtin_bswap64(aWord) : aWord;
}

}  // namespace

void GenerateCRCTable() {
  for (int i = 0; i < 256; i++) crc_table[i] = kCrcSlices.mTable[0][i];
  bCrcTableGenerated = true;
}

uint32_t UpdateCRC(uint32_t theCRC, const uint8_t* theData, int theCount) {
  // The shared table is filled on first use for code that reads it; call_once keeps first uses from racing.
  static std::once_flag sTableOnce;
  std::call_once(sTableOnce, [] {
    if (!bCrcTableGenerated) GenerateCRCTable();
  });
  const auto& T = kCrcSlices.mTable;
  int i = 0;
  for (; i + 16 <= theCount; i += 16) {
    // Two word loads. Only the first four bytes meet the CRC; the other twelve are looked up while the
    // previous block is still being folded.
    const uint64_t aFirst = LoadBigEndian64(theData + i);
    const uint64_t aSecond = LoadBigEndian64(theData + i + 8);
    const uint32_t aHigh = static_cast<uint32_t>(aFirst >> 32) ^ theCRC;
    const uint32_t aRest = T[11][(aFirst >> 24) & 0xFF] ^ T[10][(aFirst >> 16) & 0xFF] ^
                           T[9][(aFirst >> 8) & 0xFF] ^ T[8][aFirst & 0xFF] ^ T[7][aSecond >> 56] ^
                           T[6][(aSecond >> 48) & 0xFF] ^ T[5][(aSecond >> 40) & 0xFF] ^
                           T[4][(aSecond >> 32) & 0xFF] ^ T[3][(aSecond >> 24) & 0xFF] ^
                           T[2][(aSecond >> 16) & 0xFF] ^ T[1][(aSecond >> 8) & 0xFF] ^ T[0][aSecond & 0xFF];
    theCRC = T[15][aHigh >> 24] ^ T[14][(aHigh >> 16) & 0xFF] ^ T[13][(aHigh >> 8) & 0xFF] ^
             T[12][aHigh & 0xFF] ^ aRest;
  }
  for (; i < theCount; i++) theCRC = (theCRC << 8) ^ T[0][((theCRC >> 24) ^ theData[i]) & 0xFF];
  return theCRC;
}

Buffer::Buffer() : mDataBitSize(0), mReadBitPos(0), mWriteBitPos(0) {}

Buffer::Buffer(const Buffer& theBuffer)
    : mData(theBuffer.mData),
      mDataBitSize(theBuffer.mDataBitSize),
      mReadBitPos(theBuffer.mReadBitPos),
      mWriteBitPos(theBuffer.mWriteBitPos) {}

Buffer::~Buffer() {}

void Buffer::Clear() {
  mData.clear();
  mDataBitSize = 0;
  mReadBitPos = 0;
  mWriteBitPos = 0;
}

void Buffer::SetData(const ByteVector& theData) {
  mData = theData;
  mDataBitSize = static_cast<int32_t>(mData.size() * 8);
}

void Buffer::SetData(const uint8_t* thePtr, int theCount) {
  if (thePtr == nullptr || theCount <= 0)
    mData.clear();
  else
    mData.assign(thePtr, thePtr + theCount);
  mDataBitSize = static_cast<int32_t>(mData.size() * 8);
}

uint8_t* Buffer::GetDataPtr() { return mData.empty() ? nullptr : mData.data(); }
const uint8_t* Buffer::GetDataPtr() const { return mData.empty() ? nullptr : mData.data(); }
int Buffer::GetDataLen() const { return (mDataBitSize + 7) / 8; }
int Buffer::GetDataLenBits() const { return mDataBitSize; }

void Buffer::SeekFront() const { mReadBitPos = 0; }
bool Buffer::AtEnd() const { return mReadBitPos >= mDataBitSize; }
bool Buffer::PastEnd() const { return mReadBitPos > mDataBitSize; }

int Buffer::GetBitsRequired(int32_t theNum, bool isSigned) {
  int64_t aMagnitude = theNum;
  if (aMagnitude < 0) aMagnitude = -aMagnitude - 1;
  int aBits = 0;
  while ((int64_t(1) << aBits) <= aMagnitude) aBits++;
  return isSigned ? aBits + 1 : aBits;
}

void Buffer::RaiseDataLen() {
  if (mWriteBitPos > mDataBitSize) mDataBitSize = mWriteBitPos;
}

// Bits go least significant first. A write that reaches a byte boundary starts a fresh byte: normally that
// byte is appended; after SetData the write position may lie inside or beyond the stored bytes, so the
// vector grows to reach it (never indexing past its end) and every byte the write starts is overwritten,
// while the bits of a byte already begun are OR-ed into it.
void Buffer::WriteNumBitsAnywhere(int theNum, int theBits) {
  theBits = std::clamp(theBits, 0, 32);
  if (theBits > 0) {
    const uint64_t aValue =
        static_cast<uint64_t>(static_cast<uint32_t>(theNum)) & ((uint64_t(1) << theBits) - 1);
    const size_t aFirst = static_cast<size_t>(mWriteBitPos) / 8;
    const int anOffset = mWriteBitPos % 8;
    const size_t aCount = (static_cast<size_t>(anOffset) + static_cast<size_t>(theBits) + 7) / 8;
    if (aFirst + aCount > mData.size()) {
      // Room for more than this field, so the appends that follow take the inline path.
      if (aFirst + aCount > mData.capacity())
        mData.reserve(std::max<size_t>(aFirst + aCount + 8, 2 * mData.capacity()));
      mData.resize(aFirst + aCount, 0);
    }
    uint8_t* aBytes = mData.data() + aFirst;
    const uint64_t aShifted = aValue << anOffset;
    aBytes[0] = static_cast<uint8_t>((anOffset == 0 ? 0 : aBytes[0]) | static_cast<uint8_t>(aShifted));
    for (size_t i = 1; i < aCount; i++) aBytes[i] = static_cast<uint8_t>(aShifted >> (8 * i));
    mWriteBitPos += theBits;
  }
  RaiseDataLen();
}

void Buffer::WriteByte(uint8_t theByte) {
  const size_t aByteIdx = static_cast<size_t>(mWriteBitPos / 8);
  const int anOffset = mWriteBitPos % 8;
  if (anOffset == 0) {
    if (aByteIdx == mData.size())
      mData.push_back(theByte);
    else {
      if (aByteIdx > mData.size()) mData.resize(aByteIdx + 1, 0);
      mData[aByteIdx] = theByte;
    }
  } else {
    if (aByteIdx + 1 >= mData.size()) mData.resize(aByteIdx + 2, 0);
    const uint8_t aLowMask = static_cast<uint8_t>((1 << anOffset) - 1);
    mData[aByteIdx] = static_cast<uint8_t>((mData[aByteIdx] & aLowMask) | (theByte << anOffset));
    mData[aByteIdx + 1] = static_cast<uint8_t>(theByte >> (8 - anOffset));
  }
  mWriteBitPos += 8;
  RaiseDataLen();
}

void Buffer::WriteBytes(const uint8_t* theByte, int theCount) {
  for (int i = 0; i < theCount; i++) WriteByte(theByte[i]);
}

void Buffer::WriteShort(int16_t theShort) {
  const uint16_t aValue = static_cast<uint16_t>(theShort);
  WriteByte(static_cast<uint8_t>(aValue & 0xFF));
  WriteByte(static_cast<uint8_t>(aValue >> 8));
}

void Buffer::WriteLong(int32_t theLong) {
  const uint32_t aValue = static_cast<uint32_t>(theLong);
  for (int i = 0; i < 4; i++) WriteByte(static_cast<uint8_t>(aValue >> (8 * i)));
}

void Buffer::WriteBoolean(bool theBool) { WriteByte(theBool ? 1 : 0); }

void Buffer::WriteString(const std::string& theString) {
  // Longer strings would store a count that reads back as negative, losing the string and misaligning
  // everything after it; they are cut instead.
  const int aLen = static_cast<int>(std::min<size_t>(theString.size(), kMaxStringBytes));
  WriteShort(static_cast<int16_t>(aLen));
  WriteBytes(reinterpret_cast<const uint8_t*>(theString.data()), aLen);
}

void Buffer::WriteUTF8String(const FaynString& theString) {
  if (mWriteBitPos % 8 != 0) {
    mWriteBitPos = (mWriteBitPos + 7) / 8 * 8;
    RaiseDataLen();
  }
  const int aCount = static_cast<int>(std::min<size_t>(theString.size(), kMaxStringBytes));
  WriteShort(static_cast<int16_t>(aCount));
  // Every counted character must produce bytes the reader takes, or it runs into the following data.
  std::string aBytes;
  for (int i = 0; i < aCount; i++) AppendUTF8Char(aBytes, theString[i]);
  WriteBytes(reinterpret_cast<const uint8_t*>(aBytes.data()), static_cast<int>(aBytes.size()));
}

void Buffer::WriteLine(const std::string& theString) {
  WriteBytes(reinterpret_cast<const uint8_t*>(theString.data()), static_cast<int>(theString.size()));
  WriteByte('\r');
  WriteByte('\n');
}

void Buffer::WriteBuffer(const ByteVector& theBuffer) {
  WriteLong(static_cast<int32_t>(theBuffer.size()));
  WriteBytes(theBuffer.data(), static_cast<int>(theBuffer.size()));
}

void Buffer::WriteBuffer(const Buffer& theBuffer) { WriteBuffer(theBuffer.mData); }

// Reading stops at the end of the stored bytes; a signed field takes its sign from the last bit read.
int Buffer::ReadNumBitsAnywhere(int theBits, bool isSigned) const {
  theBits = std::clamp(theBits, 0, 32);
  const int64_t aStored = static_cast<int64_t>(mData.size()) * 8;
  if (mReadBitPos < 0 || mReadBitPos >= aStored || theBits == 0) return 0;
  const int aTaken = static_cast<int>(std::min<int64_t>(theBits, aStored - mReadBitPos));
  const size_t aFirst = static_cast<size_t>(mReadBitPos) / 8;
  const int anOffset = mReadBitPos % 8;
  uint64_t aWord = 0;
  if (std::endian::native == std::endian::little && aFirst + 8 <= mData.size()) {
    std::memcpy(&aWord, mData.data() + aFirst, 8);
  } else {
    const size_t aCount = (static_cast<size_t>(anOffset) + static_cast<size_t>(aTaken) + 7) / 8;
    for (size_t i = 0; i < aCount; i++) aWord |= static_cast<uint64_t>(mData[aFirst + i]) << (8 * i);
  }
  uint32_t aResult = static_cast<uint32_t>((aWord >> anOffset) & ((uint64_t(1) << aTaken) - 1));
  mReadBitPos += aTaken;
  const bool aLastBit = ((aResult >> (aTaken - 1)) & 1) != 0;
  if (isSigned && aLastBit && theBits < 32) aResult |= ~0u << theBits;
  return static_cast<int>(aResult);
}

uint8_t Buffer::ReadByte() const {
  const int p = mReadBitPos;
  if (p < 0 || (p + 7) / 8 >= static_cast<int>(mData.size())) return 0;
  uint8_t aResult;
  if (p % 8 == 0)
    aResult = mData[p / 8];
  else
    aResult = static_cast<uint8_t>((mData[p / 8] >> (p % 8)) | (mData[p / 8 + 1] << (8 - p % 8)));
  mReadBitPos += 8;
  return aResult;
}

void Buffer::ReadBytes(uint8_t* theData, int theLen) const {
  for (int i = 0; i < theLen; i++) theData[i] = ReadByte();
}

int16_t Buffer::ReadShort() const {
  const uint16_t aLow = ReadByte();
  const uint16_t aHigh = ReadByte();
  return static_cast<int16_t>(aLow | (aHigh << 8));
}

int32_t Buffer::ReadLong() const {
  uint32_t aValue = 0;
  for (int i = 0; i < 4; i++) aValue |= static_cast<uint32_t>(ReadByte()) << (8 * i);
  return static_cast<int32_t>(aValue);
}

bool Buffer::ReadBoolean() const { return ReadByte() != 0; }

std::string Buffer::ReadString() const {
  const int aLen = ReadShort();
  if (aLen <= 0) return std::string();
  std::string aResult(static_cast<size_t>(aLen), '\0');
  for (int i = 0; i < aLen; i++) aResult[i] = static_cast<char>(ReadByte());
  return aResult;
}

int Buffer::BytesLeftToRead() const {
  const int64_t aBits = std::min<int64_t>(mDataBitSize, static_cast<int64_t>(mData.size()) * 8);
  const int64_t aLeft = (aBits - mReadBitPos) / 8;
  return aLeft > 0 ? static_cast<int>(aLeft) : 0;
}

FaynString Buffer::ReadUTF8String() const {
  if (mReadBitPos % 8 != 0) mReadBitPos = (mReadBitPos + 7) / 8 * 8;
  const int aCount = ReadShort();
  FaynString aResult;
  if (aCount <= 0) return aResult;

  int aLeft = BytesLeftToRead();
  for (int i = 0; i < aCount && aLeft > 0; i++) {
    const char* aCursor = reinterpret_cast<const char*>(mData.data()) + mReadBitPos / 8;
    wchar_t aChar = 0;
    const int aUsed = GetNextUTF8CharFromStream(&aCursor, aLeft, &aChar);
    if (aUsed == 0) break;
    aLeft -= aUsed;
    mReadBitPos += 8 * aUsed;
    aResult += aChar;
  }
  return aResult;
}

std::string Buffer::ReadLine() const {
  std::string aResult;
  for (;;) {
    const uint8_t aByte = ReadByte();
    if (aByte == '\n' || aByte == 0) break;
    if (aByte != '\r') aResult += static_cast<char>(aByte);
  }
  return aResult;
}

void Buffer::ReadBuffer(ByteVector* theByteVector) const {
  theByteVector->clear();
  int aLen = ReadLong();
  // A corrupt count must not size the vector: never more than the bytes that are really there.
  aLen = std::min(aLen, BytesLeftToRead());
  if (aLen <= 0) return;
  theByteVector->resize(static_cast<size_t>(aLen));
  ReadBytes(theByteVector->data(), aLen);
}

// The bytes read become the buffer's data, all of them, with its data length (its positions stay).
void Buffer::ReadBuffer(Buffer* theBuffer) const {
  ByteVector aBytes;
  ReadBuffer(&aBytes);
  theBuffer->SetData(aBytes);
}

FaynString Buffer::UTF8ToWideString() const {
  FaynString aResult;
  int aLeft = std::min(GetDataLen(), static_cast<int>(mData.size()));
  if (aLeft <= 0) return aResult;
  aResult.reserve(static_cast<size_t>(aLeft));
  const char* aCursor = reinterpret_cast<const char*>(mData.data());
  bool isFirst = true;
  while (aLeft > 0) {
    wchar_t aChar = 0;
    const int aUsed = GetNextUTF8CharFromStream(&aCursor, aLeft, &aChar);
    if (aUsed == 0) break;
    aLeft -= aUsed;
    if (!(isFirst && aChar == 0xFEFF)) aResult += aChar;
    isFirst = false;
  }
  return aResult;
}

uint32_t Buffer::GetCRC32(uint32_t theSeed) const {
  if (mData.empty()) return theSeed;
  return UpdateCRC(theSeed, mData.data(), static_cast<int>(mData.size()));
}

// Six bits per character, taken a byte at a time into a word; bits past the stored bytes read as zero.
std::string Buffer::ToWebString() const {
  char aHeader[16];
  snprintf(aHeader, sizeof(aHeader), "%08X", static_cast<uint32_t>(mWriteBitPos));
  std::string aResult(aHeader);
  const size_t aChars = mWriteBitPos > 0 ? static_cast<size_t>(mWriteBitPos + 5) / 6 : 0;
  aResult.resize(aResult.size() + aChars);
  char* anOut = aResult.data() + aResult.size() - aChars;
  const uint8_t* aBytes = mData.data();
  const size_t aStored = mData.size();
  uint64_t aWord = 0;
  int aHave = 0;
  size_t aNext = 0;
  for (size_t i = 0; i < aChars; i++) {
    if (aHave < 6) {
      aWord |= static_cast<uint64_t>(aNext < aStored ? aBytes[aNext] : 0) << aHave;
      aNext++;
      aHave += 8;
    }
    anOut[i] = gWebEncodeMap[aWord & 0x3F];
    aWord >>= 6;
    aHave -= 6;
  }
  return aResult;
}

void Buffer::FromWebString(const std::string& theString) {
  Clear();
  // The count needs all eight digits; anything shorter is not a web string.
  if (theString.size() < 8) return;
  int32_t aBitsLeft = 0;
  for (int i = 0; i < 8; i++) {
    const char c = theString[i];
    int aDigit = 0;
    if (c >= '0' && c <= '9')
      aDigit = c - '0';
    else if (c >= 'A' && c <= 'F')
      aDigit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      aDigit = c - 'a' + 10;
    aBitsLeft = static_cast<int32_t>((static_cast<uint32_t>(aBitsLeft) << 4) | static_cast<uint32_t>(aDigit));
  }
  // Characters missing from a truncated text end the data there; nothing past the string is read. The bits
  // are packed as WriteNumBits appends them, into bytes sized for exactly what is read.
  if (aBitsLeft <= 0) return;
  const int64_t aBits = std::min<int64_t>(aBitsLeft, static_cast<int64_t>(theString.size() - 8) * 6);
  mData.resize(static_cast<size_t>(aBits + 7) / 8);
  uint8_t* anOut = mData.data();
  uint64_t aWord = 0;
  int aHave = 0;
  for (size_t i = 8; aBitsLeft > 0 && i < theString.size(); i++) {
    const int aValue = gWebDecodeMap[static_cast<unsigned char>(theString[i])];
    const int aCount = std::min<int32_t>(aBitsLeft, 6);
    aWord |= static_cast<uint64_t>(static_cast<uint32_t>(aValue) & ((1u << aCount) - 1)) << aHave;
    aHave += aCount;
    aBitsLeft -= aCount;
    if (aHave >= 8) {
      *anOut++ = static_cast<uint8_t>(aWord);
      aWord >>= 8;
      aHave -= 8;
    }
  }
  if (aHave > 0) *anOut = static_cast<uint8_t>(aWord);
  mWriteBitPos = mDataBitSize = static_cast<int32_t>(aBits);
  SeekFront();
}

}  // namespace Fayn
