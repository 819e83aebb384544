// Reads the values of the serialisation stream back from a memory block or a file. Every read beyond the
// data throws DataReaderException.
#pragma once

#include "OmbLib/DataReaderException.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Fayn {

class DataReader {
 public:
  FILE* mFileHandle;
  const uint8_t* mMemoryHandle;
  uint32_t mMemoryLength;
  uint32_t mMemoryPosition;
  bool mDeallocate;
  uint8_t mCurBitByte;
  int mCurBitIndex;
  const uint8_t* mMemoryStart;  // the block as given, released by Close when owned

 public:
  DataReader();
  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;
  virtual ~DataReader();

  // A relative name lies in the resource folder; an absolute host path is opened as given.
  bool OpenFile(const std::string& theFileName);
  // With theDeallocate set the block is released with delete[] on Close.
  void OpenMemory(const void* theMemory, uint32_t theLength, bool theDeallocate);
  void Close();

  void ReadBytes(void* theData, uint32_t theDataLen);
  uint8_t ReadByte();
  uint16_t ReadShort();
  uint32_t ReadLong();
  bool ReadBool();
  float ReadFloat();
  double ReadDouble();
  void ReadString(std::string& theString);
  const void* ReadBytesFromMem(uint32_t theDataLen);

  bool ReadBit();
  void EndBit();

  void Seek(int32_t theOffset);
  bool CanReadBytes(uint32_t theNumBytes) const;
  // What is left to read: the rest of the memory block or of a regular file. A stream whose size is not
  // known (a pipe) reports no bound; an idle reader has nothing left.
  uint64_t GetBytesLeft() const;
};

}  // namespace Fayn
