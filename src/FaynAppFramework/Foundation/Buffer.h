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
  // The bytes written, GetDataLen() of them; bit writes keep zero bytes after them (at least eight once
  // they have grown it), so the vector may be longer: its bytes past GetDataLen() are not data.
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
    // Appending a field of 1 to 32 bits at the end of the data, with eight bytes of the vector from the
    // field's first byte, is one word stored inline. Every bit past the end of the data is zero, so only
    // the begun byte's bits are taken into the word (a byte load, which the last word store forwards to;
    // loading the whole word would wait for that store to reach the cache).
    const int32_t aPos = mWriteBitPos;
    const size_t aFirst = static_cast<size_t>(static_cast<uint32_t>(aPos)) / 8;
    if (std::endian::native == std::endian::little && static_cast<unsigned>(theBits - 1) < 32u &&
        aPos == mDataBitSize && aPos >= 0 && aFirst + 8 <= mData.size()) {
      uint8_t* const aBytes = mData.data() + aFirst;
      const uint64_t aWord =
          aBytes[0] | (static_cast<uint64_t>(static_cast<uint32_t>(theNum)) & ((uint64_t(1) << theBits) - 1))
                          << (aPos & 7);
      std::memcpy(aBytes, &aWord, sizeof aWord);
      mWriteBitPos = mDataBitSize = aPos + theBits;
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
    // A field of 1 to 32 bits inside the data, with eight bytes of the vector from its first one, is read
    // with one load, inline.
    const size_t aFirst = static_cast<size_t>(static_cast<uint32_t>(mReadBitPos)) / 8;
    if (std::endian::native == std::endian::little && static_cast<unsigned>(theBits - 1) < 32u &&
        mReadBitPos >= 0 && int64_t(mReadBitPos) + theBits <= mDataBitSize && aFirst + 8 <= mData.size()) {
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
  // The bytes of data the vector holds: reads stop at their end.
  size_t StoredBytes() const {
    const size_t aLogical = mDataBitSize > 0 ? (static_cast<size_t>(mDataBitSize) + 7) / 8 : 0;
    return aLogical < mData.size() ? aLogical : mData.size();
  }
};

// MSB-first CRC-32 with the polynomial 0x04C11DB7, no reflection and no final inversion.
extern uint32_t crc_table[256];
extern bool bCrcTableGenerated;
void GenerateCRCTable();
uint32_t UpdateCRC(uint32_t theCRC, const uint8_t* theData, int theCount);

}  // namespace Fayn
