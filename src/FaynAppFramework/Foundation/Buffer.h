// In-memory byte container with bit-granular reading and writing, a CRC-32 over its bytes and a
// printable "web string" form. Numbers are little-endian; strings carry a 16-bit length prefix.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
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

  void WriteNumBits(int theNum, int theBits);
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

  int ReadNumBits(int theBits, bool isSigned) const;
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
  void RaiseDataLen();
  int BytesLeftToRead() const;
};

// MSB-first CRC-32 with the polynomial 0x04C11DB7, no reflection and no final inversion.
extern uint32_t crc_table[256];
extern bool bCrcTableGenerated;
void GenerateCRCTable();
uint32_t UpdateCRC(uint32_t theCRC, const uint8_t* theData, int theCount);

}  // namespace Fayn
