/*
 * Turns values into little-endian bytes for one target at a time, a memory block that doubles as
 * it fills or a buffer that Close writes out as a file. The multi-byte writers all end in
 * WriteBytes, which picks the target and ends any run of bits begun by WriteBit. In memory the
 * bits are set directly in the last byte, whereas for a file they wait in mCurBitByte until
 * FlushBitByte or the eighth bit. A failure is remembered in mFailed until Close, which then
 * refuses to commit the file.
 */
#include "OmbLib/DataWriter.h"

#include "Files/AtomicWrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

namespace Fayn {

DataWriter::DataWriter()
    : mFileOpen(false),
      mMemoryHandle(nullptr),
      mMemoryLength(0),
      mMemoryCapacity(0),
      mCurBitByte(0),
      mCurBitIndex(0),
      mFailed(false),
      mUncaughtAtStart(std::uncaught_exceptions()) {}

// Destroyed by an exception that began after the save did, the save is incomplete: the old file stays.
DataWriter::~DataWriter() {
  // Comparing counts lets a save that was itself started during unwinding still commit: opened
  // with one exception in flight, it is discarded only if there are two now.
  if (std::uncaught_exceptions() > mUncaughtAtStart) Discard();
  Close();
}

void DataWriter::OpenMemory(uint32_t theReserveAmount) {
  Close();
  // The minimum also keeps the doubling in WriteBytes from starting at zero, where it would loop
  // forever.
  mMemoryCapacity = std::max<uint32_t>(theReserveAmount, 32);
  mMemoryHandle = new uint8_t[mMemoryCapacity];
  mMemoryLength = 0;
}

// The file is only replaced when Close commits it, but a target that can never be written is reported
// now: its folder must exist and be writable, and the name must not be a folder.
bool DataWriter::OpenFile(const std::string& theFileName) {
  Close();
  if (theFileName.empty()) return false;
  const size_t aSlash = theFileName.find_last_of('/');
  // "save.dat" is checked in ".", and "/save.dat" leaves an empty folder name that becomes "/".
  std::string aFolder = aSlash == std::string::npos ? std::string(".") : theFileName.substr(0, aSlash);
  if (aFolder.empty()) aFolder = "/";
  struct stat aStat;
  if (stat(aFolder.c_str(), &aStat) != 0 || !S_ISDIR(aStat.st_mode) ||
      access(aFolder.c_str(), W_OK | X_OK) != 0)
    return false;
  if (stat(theFileName.c_str(), &aStat) == 0 && S_ISDIR(aStat.st_mode)) return false;
  mFileOpen = true;
  mFilePath = theFileName;
  mFileData.clear();
  // Taken anew for each file, as the writer may have been constructed long before the save began.
  mUncaughtAtStart = std::uncaught_exceptions();
  return true;
}

// With no file open the result is true, so a failed write to memory must be asked for through
// HasFailed before closing. Calling it again is harmless.
bool DataWriter::Close() {
  bool aResult = true;
  if (mFileOpen) {
    // Bits still waiting must join the data before it is written.
    FlushBitByte();
    aResult = !mFailed && Halvorn::WriteFileAtomically(mFilePath, mFileData.data(), mFileData.size());
    mFileOpen = false;
    mFilePath.clear();
    // The swap gives the storage back, which clear() alone need not do.
    std::vector<uint8_t>().swap(mFileData);
  }
  delete[] mMemoryHandle;
  mMemoryHandle = nullptr;
  mMemoryLength = 0;
  mMemoryCapacity = 0;
  mCurBitByte = 0;
  mCurBitIndex = 0;
  mFailed = false;
  return aResult;
}

void DataWriter::Discard() {
  // Cleared before Close so that Close finds no file to commit; a memory block is still freed
  // there.
  mFileOpen = false;
  mFilePath.clear();
  std::vector<uint8_t>().swap(mFileData);
  Close();
}

void DataWriter::ReleaseMemory() {
  // Forgetting the block first keeps Close from deleting it. The caller must have fetched
  // GetDataPtr and GetDataLen before, since both are reset here.
  mMemoryHandle = nullptr;
  Close();
}

void DataWriter::FlushBitByte() {
  if (mCurBitIndex != 0) {
    mFileData.push_back(mCurBitByte);
    mCurBitByte = 0;
    mCurBitIndex = 0;
  }
}

void DataWriter::WriteBytes(const void* theData, uint32_t theDataLen) {
  if (mMemoryHandle != nullptr) {
    // Summed in 64 bits so that the length cannot wrap. With 30 of 32 bytes used, adding 40 needs
    // 70, so the capacity goes from 32 to 64 to 128.
    if (static_cast<uint64_t>(mMemoryLength) + theDataLen > mMemoryCapacity) {
      uint64_t aNewCapacity = mMemoryCapacity;
      while (aNewCapacity < static_cast<uint64_t>(mMemoryLength) + theDataLen) aNewCapacity *= 2;
      if (aNewCapacity > UINT32_MAX) throw std::bad_alloc();
      uint8_t* aNewBlock = new uint8_t[aNewCapacity];
      memcpy(aNewBlock, mMemoryHandle, mMemoryLength);
      // theData must not point into the old block, because it is copied from after this delete.
      delete[] mMemoryHandle;
      mMemoryHandle = aNewBlock;
      mMemoryCapacity = static_cast<uint32_t>(aNewCapacity);
    }
    if (theDataLen > 0) memcpy(mMemoryHandle + mMemoryLength, theData, theDataLen);
    mMemoryLength += theDataLen;
    // The next WriteBit must start a new byte instead of changing the data just written.
    mCurBitIndex = 0;
  } else if (mFileOpen) {
    FlushBitByte();
    const uint8_t* aBytes = static_cast<const uint8_t*>(theData);
    mFileData.insert(mFileData.end(), aBytes, aBytes + theDataLen);
  }
}

void DataWriter::WriteByte(uint8_t theValue) { WriteBytes(&theValue, 1); }

void DataWriter::WriteShort(uint16_t theValue) {
  // Low byte first whatever the host's order: 0x1234 is written as 34 12.
  const uint8_t aBytes[2] = {static_cast<uint8_t>(theValue), static_cast<uint8_t>(theValue >> 8)};
  WriteBytes(aBytes, 2);
}

void DataWriter::WriteLong(uint32_t theValue) {
  const uint8_t aBytes[4] = {static_cast<uint8_t>(theValue), static_cast<uint8_t>(theValue >> 8),
                             static_cast<uint8_t>(theValue >> 16), static_cast<uint8_t>(theValue >> 24)};
  WriteBytes(aBytes, 4);
}

void DataWriter::WriteBool(bool theValue) { WriteByte(theValue ? 1 : 0); }

void DataWriter::WriteFloat(float theValue) {
  uint32_t aBits;
  memcpy(&aBits, &theValue, sizeof(aBits));
  WriteLong(aBits);
}

void DataWriter::WriteDouble(double theValue) {
  uint64_t aBits;
  memcpy(&aBits, &theValue, sizeof(aBits));
  uint8_t aBytes[8];
  for (int i = 0; i < 8; i++) aBytes[i] = static_cast<uint8_t>(aBits >> (8 * i));
  WriteBytes(aBytes, 8);
}

void DataWriter::WriteString(const std::string& theString) {
  // Cutting the string to the count would save something else than the caller's state.
  if (theString.size() > UINT16_MAX) {
    // The flag makes both Close on a file and WriteToFile refuse the save, even if later writes go
    // well.
    mFailed = true;
    return;
  }
  WriteShort(static_cast<uint16_t>(theString.size()));
  WriteBytes(theString.data(), static_cast<uint32_t>(theString.size()));
}

void DataWriter::WriteBit(bool theBit) {
  if (mMemoryHandle != nullptr) {
    // The first bit of a run appends an empty byte, and later ones fill it from the lowest bit up:
    // true, false, true gives 0x05. mMemoryLength - 1 is that byte because any other write resets
    // mCurBitIndex.
    if (mCurBitIndex == 0) WriteByte(0);
    if (theBit) mMemoryHandle[mMemoryLength - 1] |= static_cast<uint8_t>(1 << mCurBitIndex);
    mCurBitIndex = (mCurBitIndex + 1) % 8;
  } else if (mFileOpen) {
    if (theBit) mCurBitByte |= static_cast<uint8_t>(1 << mCurBitIndex);
    mCurBitIndex++;
    if (mCurBitIndex == 8) {
      mFileData.push_back(mCurBitByte);
      mCurBitByte = 0;
      mCurBitIndex = 0;
    }
  }
}

void DataWriter::EndBit() {
  // Unused bits of the last byte stay zero. In memory that byte is already in place, so resetting
  // the index is enough.
  if (mFileOpen) FlushBitByte();
  mCurBitIndex = 0;
}

// Overwrites bytes in the memory block without moving its length, for values known only after
// later data was written. Without a memory block, or when the range would end beyond the capacity,
// nothing happens.
void DataWriter::SetLong(uint32_t theValue, uint32_t theOffset) {
  if (mMemoryHandle == nullptr || static_cast<uint64_t>(theOffset) + 4 > mMemoryCapacity) return;
  for (int i = 0; i < 4; i++) mMemoryHandle[theOffset + i] = static_cast<uint8_t>(theValue >> (8 * i));
}

void DataWriter::SetShort(uint16_t theValue, uint32_t theOffset) {
  if (mMemoryHandle == nullptr || static_cast<uint64_t>(theOffset) + 2 > mMemoryCapacity) return;
  mMemoryHandle[theOffset] = static_cast<uint8_t>(theValue);
  mMemoryHandle[theOffset + 1] = static_cast<uint8_t>(theValue >> 8);
}

void DataWriter::SetByte(uint8_t theValue, uint32_t theOffset) {
  if (mMemoryHandle == nullptr || static_cast<uint64_t>(theOffset) + 1 > mMemoryCapacity) return;
  mMemoryHandle[theOffset] = theValue;
}

// The pointer holds only until the block grows or is closed; it is null for a file target.
const void* DataWriter::GetDataPtr() const { return mMemoryHandle; }
uint32_t DataWriter::GetDataLen() const { return mMemoryLength; }

bool DataWriter::WriteToFile(const std::string& theFileName) {
  if (mMemoryHandle == nullptr || mFailed) return false;
  return Halvorn::WriteFileAtomically(theFileName, mMemoryHandle, mMemoryLength);
}

}  // namespace Fayn
