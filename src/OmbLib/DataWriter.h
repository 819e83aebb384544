// Writes the values of the serialisation stream to a growable memory block or to a file. A file is
// written atomically: the bytes are collected and replace the target only when Close succeeds. A save
// that went wrong never replaces the old file: after a failed write, or when the writer is destroyed
// while an exception unwinds, the collected bytes are dropped.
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
  bool mFailed;          // a write failed since the target was opened
  int mUncaughtAtStart;  // exceptions in flight when the save began

 public:
  DataWriter();
  DataWriter(const DataWriter&) = delete;
  DataWriter& operator=(const DataWriter&) = delete;
  virtual ~DataWriter();

  void OpenMemory(uint32_t theReserveAmount = 0);
  bool OpenFile(const std::string& theFileName);
  // Finishes the current target. For a file: false when it could not be written or a write failed (the
  // old file, if any, is then left as it was).
  bool Close();
  // Drops what was collected for a file target without writing it, then closes.
  void Discard();
  // True when a write failed since the target was opened (the save will not be committed).
  bool HasFailed() const { return mFailed; }
  // Hands the memory block to the caller (who releases it with delete[]), then closes.
  void ReleaseMemory();

  void WriteBytes(const void* theData, uint32_t theDataLen);
  void WriteByte(uint8_t theValue);
  void WriteShort(uint16_t theValue);
  void WriteLong(uint32_t theValue);
  void WriteBool(bool theValue);
  void WriteFloat(float theValue);
  void WriteDouble(double theValue);
  // Fails (writing nothing) for a string longer than the 16-bit count can tell.
  void WriteString(const std::string& theString);

  void WriteBit(bool theBit);
  void EndBit();

  void SetLong(uint32_t theValue, uint32_t theOffset);
  void SetShort(uint16_t theValue, uint32_t theOffset);
  void SetByte(uint8_t theValue, uint32_t theOffset);

  const void* GetDataPtr() const;
  uint32_t GetDataLen() const;
  // False, writing nothing, after a failed write.
  bool WriteToFile(const std::string& theFileName);

 private:
  void FlushBitByte();
};

}  // namespace Fayn
