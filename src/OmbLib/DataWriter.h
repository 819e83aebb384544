// Writes the values of the serialisation stream to a growable memory block or to a file. A file is
// written atomically: the bytes are collected and replace the target only when Close succeeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

class DataWriter {
 public:
  bool mFileOpen;
  std::string mFilePath;
  std::vector<uint8_t> mFileData;
  uint8_t* mMemoryHandle;
  uint32_t mMemoryLength;
  uint32_t mMemoryCapacity;
  uint8_t mCurBitByte;
  int mCurBitIndex;

 public:
  DataWriter();
  DataWriter(const DataWriter&) = delete;
  DataWriter& operator=(const DataWriter&) = delete;
  virtual ~DataWriter();

  void OpenMemory(uint32_t theReserveAmount = 0);
  bool OpenFile(const std::string& theFileName);
  // Finishes the current target. For a file: false when it could not be written (the old file, if any,
  // is then left as it was).
  bool Close();
  // Hands the memory block to the caller (who releases it with delete[]), then closes.
  void ReleaseMemory();

  void WriteBytes(const void* theData, uint32_t theDataLen);
  void WriteByte(uint8_t theValue);
  void WriteShort(uint16_t theValue);
  void WriteLong(uint32_t theValue);
  void WriteBool(bool theValue);
  void WriteFloat(float theValue);
  void WriteDouble(double theValue);
  void WriteString(const std::string& theString);

  void WriteBit(bool theBit);
  void EndBit();

  void SetLong(uint32_t theValue, uint32_t theOffset);
  void SetShort(uint16_t theValue, uint32_t theOffset);
  void SetByte(uint8_t theValue, uint32_t theOffset);

  const void* GetDataPtr() const;
  uint32_t GetDataLen() const;
  bool WriteToFile(const std::string& theFileName);

 private:
  void FlushBitByte();
};

}  // namespace Fayn
