// In-memory byte container with bit-granular reading and writing, a CRC-32 over its bytes and a
// printable "web string" form. Numbers are little-endian; strings carry a 16-bit length prefix.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Fayn {

typedef std::vector<uint8_t> ByteVector;

extern const char* gWebEncodeMap;
extern const int32_t gWebDecodeMap[256];

class Buffer {
 public:
  ByteVector mData;
  int32_t mDataBitSize;
  mutable int32_t mReadBitPos;
  int32_t mWriteBitPos;

  // The longest string WriteString stores: readers take the 16-bit count as signed.
  static const int kMaxStringBytes = 32767;

 public:
  Buffer();
  Buffer(const Buffer& theBuffer);
  Buffer& operator=(const Buffer& theBuffer) = default;
  virtual ~Buffer();

  void Clear();
  void SetData(const ByteVector& theData);
  void SetData(const uint8_t* thePtr, int theCount);
  uint8_t* GetDataPtr();
  const uint8_t* GetDataPtr() const;
  int GetDataLen() const;
  int GetDataLenBits() const;

  void SeekFront() const;
  bool AtEnd() const;
  bool PastEnd() const;

  static int GetBitsRequired(int32_t theNum, bool isSigned);

  void WriteNumBits(int theNum, int theBits) {
    // Appending a field of 1 to 32 bits at the end of the data, with room reserved, stays inline. The
    // positions are stored before the bytes, whose stores could otherwise make the compiler reload them.
    const int32_t aPos = mWriteBitPos;
    const size_t aSize = mData.size();
    if (static_cast<unsigned>(theBits - 1) < 32u && aPos == mDataBitSize && aPos >= 0 &&
        aSize == (static_cast<size_t>(aPos) + 7) / 8 && mData.capacity() - aSize >= 5) {
      const int anOffset = aPos & 7;
      uint64_t aBits = (static_cast<uint64_t>(static_cast<uint32_t>(theNum)) & ((uint64_t(1) << theBits) - 1))
                       << anOffset;
      const int32_t anEnd = aPos + theBits;
      mWriteBitPos = anEnd;
      mDataBitSize = anEnd;
      size_t aNew = (static_cast<size_t>(anEnd) + 7) / 8 - aSize;
      uint8_t* const aBytes = mData.data();
      if (anOffset != 0) {
        aBytes[aSize - 1] |= static_cast<uint8_t>(aBits);
        aBits >>= 8;
      }
      // The room checked above: telling the compiler so drops the reallocation path from these appends.
      for (; aNew > 0; aNew--, aBits >>= 8) {
        if (mData.size() == mData.capacity()) __builtin_unreachable();
        mData.push_back(static_cast<uint8_t>(aBits));
      }
      return;
    }
    WriteNumBitsAnywhere(theNum, theBits);
  }
  void WriteByte(uint8_t theByte);
  void WriteBytes(const uint8_t* theByte, int theCount);
  void WriteShort(int16_t theShort);
  void WriteLong(int32_t theLong);
  void WriteBoolean(bool theBool);
  void WriteString(const std::string& theString);
  void WriteUTF8String(const FaynString& theString);
  void WriteLine(const std::string& theString);
  void WriteBuffer(const ByteVector& theBuffer);
  void WriteBuffer(const Buffer& theBuffer);

  int ReadNumBits(int theBits, bool isSigned) const {
    // A field of 1 to 32 bits with eight stored bytes from its first one is read with one load, inline.
    const size_t aFirst = static_cast<size_t>(static_cast<uint32_t>(mReadBitPos)) / 8;
    if (std::endian::native == std::endian::little && static_cast<unsigned>(theBits - 1) < 32u &&
        mReadBitPos >= 0 && aFirst + 8 <= mData.size()) {
      uint64_t aWord;
      std::memcpy(&aWord, mData.data() + aFirst, sizeof aWord);
      uint32_t aResult = static_cast<uint32_t>((aWord >> (mReadBitPos & 7)) & ((uint64_t(1) << theBits) - 1));
      mReadBitPos += theBits;
      if (isSigned && theBits < 32 && ((aResult >> (theBits - 1)) & 1) != 0) aResult |= ~0u << theBits;
      return static_cast<int>(aResult);
    }
    return ReadNumBitsAnywhere(theBits, isSigned);
  }
  uint8_t ReadByte() const;
  void ReadBytes(uint8_t* theData, int theLen) const;
  int16_t ReadShort() const;
  int32_t ReadLong() const;
  bool ReadBoolean() const;
  std::string ReadString() const;
  FaynString ReadUTF8String() const;
  std::string ReadLine() const;
  void ReadBuffer(ByteVector* theByteVector) const;
  void ReadBuffer(Buffer* theBuffer) const;
  FaynString UTF8ToWideString() const;

  uint32_t GetCRC32(uint32_t theSeed = 0) const;
  std::string ToWebString() const;
  void FromWebString(const std::string& theString);

 private:
  void WriteNumBitsAnywhere(int theNum, int theBits);
  int ReadNumBitsAnywhere(int theBits, bool isSigned) const;
  void RaiseDataLen();
  int BytesLeftToRead() const;
};

// MSB-first CRC-32 with the polynomial 0x04C11DB7, no reflection and no final inversion.
extern uint32_t crc_table[256];
extern bool bCrcTableGenerated;
void GenerateCRCTable();
uint32_t UpdateCRC(uint32_t theCRC, const uint8_t* theData, int theCount);

}  // namespace Fayn
