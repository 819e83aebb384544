/*
 * Reads bytes, little-endian numbers, strings and single bits from an open file or a block of
 * memory. OpenFile and OpenMemory close the previous source first, so at most one is active. The
 * number reads, ReadString and ReadBit all go through ReadBytes, which throws DataReaderException
 * when there is no source or too little data. In memory, mMemoryHandle and mMemoryPosition advance
 * together while mMemoryStart stays at the beginning of the block.
 */
#include "OmbLib/DataReader.h"

#include "PakLib/PakInterface.h"

#include <sys/stat.h>

#include <cstring>
#include <limits>

namespace Fayn {

DataReader::DataReader()
    : mFileHandle(nullptr),
      mMemoryHandle(nullptr),
      mMemoryLength(0),
      mMemoryPosition(0),
      mDeallocate(false),
      mCurBitByte(0),
      mCurBitIndex(0),
      mMemoryStart(nullptr) {}

DataReader::~DataReader() { Close(); }

bool DataReader::OpenFile(const std::string& theFileName) {
  Close();
  // The file layer decides where the name points: relative names are resource names, absolute host
  // paths are opened as given.
  mFileHandle = p_OpenForReading(theFileName.c_str());
  return mFileHandle != nullptr;
}

// With theDeallocate the reader owns the block, which must come from new[] of bytes; otherwise the
// caller keeps it alive while it is read. A null block counts as no source, so reads throw.
void DataReader::OpenMemory(const void* theMemory, uint32_t theLength, bool theDeallocate) {
  Close();
  mMemoryHandle = static_cast<const uint8_t*>(theMemory);
  mMemoryStart = mMemoryHandle;
  mMemoryLength = theMemory != nullptr ? theLength : 0;
  mDeallocate = theDeallocate;
}

void DataReader::Close() {
  if (mFileHandle != nullptr) {
    fclose(mFileHandle);
    mFileHandle = nullptr;
  }
  // Reads have moved mMemoryHandle, so the block is freed by its start.
  if (mDeallocate) delete[] mMemoryStart;
  mMemoryStart = nullptr;
  mMemoryHandle = nullptr;
  mMemoryLength = 0;
  mMemoryPosition = 0;
  mDeallocate = false;
  mCurBitByte = 0;
  mCurBitIndex = 0;
}

void DataReader::ReadBytes(void* theData, uint32_t theDataLen) {
  // Bits left over from ReadBit are discarded: a byte read continues at the next whole byte.
  mCurBitIndex = 0;
  if (mMemoryHandle != nullptr) {
    // The position never exceeds the length, so this subtraction cannot wrap, whereas adding a
    // huge theDataLen to the position could.
    if (theDataLen > mMemoryLength - mMemoryPosition) throw DataReaderException();
    if (theDataLen > 0) memcpy(theData, mMemoryHandle, theDataLen);
    mMemoryHandle += theDataLen;
    mMemoryPosition += theDataLen;
  } else if (mFileHandle != nullptr) {
    if (fread(theData, 1, theDataLen, mFileHandle) != theDataLen) throw DataReaderException();
  } else {
    throw DataReaderException();
  }
}

uint8_t DataReader::ReadByte() {
  uint8_t aByte;
  ReadBytes(&aByte, 1);
  return aByte;
}

uint16_t DataReader::ReadShort() {
  uint8_t aBytes[2];
  ReadBytes(aBytes, 2);
  // The bytes 0x34, 0x12 give 0x1234 whatever the host's byte order.
  return static_cast<uint16_t>(aBytes[0] | (aBytes[1] << 8));
}

uint32_t DataReader::ReadLong() {
  uint8_t aBytes[4];
  ReadBytes(aBytes, 4);
  return static_cast<uint32_t>(aBytes[0]) | (static_cast<uint32_t>(aBytes[1]) << 8) |
         (static_cast<uint32_t>(aBytes[2]) << 16) | (static_cast<uint32_t>(aBytes[3]) << 24);
}

bool DataReader::ReadBool() { return ReadByte() != 0; }

float DataReader::ReadFloat() {
  const uint32_t aBits = ReadLong();
  float aValue;
  memcpy(&aValue, &aBits, sizeof(aValue));
  return aValue;
}

double DataReader::ReadDouble() {
  uint8_t aBytes[8];
  ReadBytes(aBytes, 8);
  uint64_t aBits = 0;
  for (int i = 7; i >= 0; i--) aBits = (aBits << 8) | aBytes[i];
  double aValue;
  memcpy(&aValue, &aBits, sizeof(aValue));
  return aValue;
}

void DataReader::ReadString(std::string& theString) {
  const uint16_t aLen = ReadShort();
  // Checked before resizing so that a corrupt count costs no allocation.
  if (mMemoryHandle != nullptr && !CanReadBytes(aLen)) throw DataReaderException();
  // A file is not checked ahead: at most 65535 bytes are allocated, and a short file makes
  // ReadBytes throw after the resize.
  theString.resize(aLen);
  if (aLen > 0) ReadBytes(theString.data(), aLen);
}

// Returns a pointer into the block without copying, valid only as long as the block is. A file
// source throws.
const void* DataReader::ReadBytesFromMem(uint32_t theDataLen) {
  if (mMemoryHandle == nullptr || theDataLen > mMemoryLength - mMemoryPosition) throw DataReaderException();
  const void* aPtr = mMemoryHandle;
  mMemoryHandle += theDataLen;
  mMemoryPosition += theDataLen;
  return aPtr;
}

bool DataReader::ReadBit() {
  // Bits come lowest first: a byte of 0x05 yields 1, 0, 1 and then five zeros. After the eighth
  // the index wraps to 0 and the next call reads a new byte.
  if (mCurBitIndex == 0) mCurBitByte = ReadByte();
  const bool aBit = ((mCurBitByte >> mCurBitIndex) & 1) != 0;
  mCurBitIndex = (mCurBitIndex + 1) % 8;
  return aBit;
}

void DataReader::EndBit() { mCurBitIndex = 0; }

// The offset is relative to the current position and may be negative.
void DataReader::Seek(int32_t theOffset) {
  if (mFileHandle != nullptr) {
    if (fseek(mFileHandle, theOffset, SEEK_CUR) != 0) throw DataReaderException();
  } else if (mMemoryHandle != nullptr) {
    // Seeking outside the block would wrap the consumed count; it is corrupt input instead.
    const int64_t aNewPos = static_cast<int64_t>(mMemoryPosition) + theOffset;
    if (aNewPos < 0 || aNewPos > static_cast<int64_t>(mMemoryLength)) throw DataReaderException();
    mMemoryHandle += theOffset;
    mMemoryPosition = static_cast<uint32_t>(aNewPos);
  } else {
    throw DataReaderException();
  }
}

// Covers the memory block only, as position and length are both 0 for a file; ReadString therefore
// tests mMemoryHandle first. The 64-bit sum cannot wrap.
bool DataReader::CanReadBytes(uint32_t theNumBytes) const {
  return static_cast<uint64_t>(mMemoryPosition) + theNumBytes <= mMemoryLength;
}

uint64_t DataReader::GetBytesLeft() const {
  if (mFileHandle == nullptr) return mMemoryLength - mMemoryPosition;
  struct stat aStat;
  const long aPos = ftell(mFileHandle);
  // A pipe or a failed query has no usable size, so the largest value stands for unknown.
  if (aPos < 0 || fstat(fileno(mFileHandle), &aStat) != 0 || !S_ISREG(aStat.st_mode))
    return std::numeric_limits<uint64_t>::max();
  // fseek can move beyond the end of a file, which counts as nothing left.
  return aStat.st_size > aPos ? static_cast<uint64_t>(aStat.st_size - aPos) : 0;
}

}  // namespace Fayn
