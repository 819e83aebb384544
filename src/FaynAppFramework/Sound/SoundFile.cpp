/*
 * Reads a sound file through the p_ file calls while keeping its own byte position. Open measures
 * the file by seeking to its end and comes back to the start. Reads and seeks then move mPosition
 * along with the handle until Close or Detach empties mFile, after which nothing more is read.
 */
#include "FaynAppFramework/Sound/SoundFile.h"

#include <algorithm>
#include <cstdio>

namespace Fayn {

bool SoundFile::Open(const std::string& thePath) {
  Close();
  mFile = p_fopen(thePath.c_str(), "rb");
  if (!mFile) return false;
  if (p_fseek(mFile, 0, SEEK_END) != 0) {
    Close();
    return false;
  }
  mSize = p_ftell(mFile);
  mPosition = 0;
  if (mSize < 0 || p_fseek(mFile, 0, SEEK_SET) != 0) {
    Close();
    return false;
  }
  return true;
}

void SoundFile::Close() {
  if (mFile) p_fclose(mFile);
  mFile = nullptr;
}

PFILE* SoundFile::Detach() {
  // The caller takes over the handle and has to close it; a later Close here finds nothing to do.
  PFILE* aFile = mFile;
  mFile = nullptr;
  return aFile;
}

uint32_t SoundFile::ReadSome(void* theData, uint32_t theSize) {
  if (!mFile || theSize == 0) return 0;
  uint32_t aDone = 0;
  // p_fread counts in ints: large reads go in slices.
  while (aDone < theSize) {
    // A read of 3 GiB goes as three slices of 1 GiB, each of which fits an int.
    const uint32_t aSlice = std::min<uint32_t>(theSize - aDone, 1u << 30);
    const int aGot = p_fread(static_cast<uint8_t*>(theData) + aDone, 1, static_cast<int>(aSlice), mFile);
    if (aGot <= 0) break;
    aDone += static_cast<uint32_t>(aGot);
    if (static_cast<uint32_t>(aGot) < aSlice) break;
  }
  // A short read still moves the position, even though Read then returns false.
  mPosition += aDone;
  return aDone;
}

bool SoundFile::Read(void* theData, uint32_t theSize) { return ReadSome(theData, theSize) == theSize; }

bool SoundFile::ReadLE16(uint16_t* theValue) {
  uint8_t aBytes[2];
  if (!Read(aBytes, 2)) return false;
  *theValue = static_cast<uint16_t>(aBytes[0] | (aBytes[1] << 8));
  return true;
}

bool SoundFile::ReadLE32(uint32_t* theValue) {
  uint8_t aBytes[4];
  if (!Read(aBytes, 4)) return false;
  *theValue = aBytes[0] | (aBytes[1] << 8) | (aBytes[2] << 16) | (static_cast<uint32_t>(aBytes[3]) << 24);
  return true;
}

bool SoundFile::ReadBE32(uint32_t* theValue) {
  uint8_t aBytes[4];
  if (!Read(aBytes, 4)) return false;
  *theValue = (static_cast<uint32_t>(aBytes[0]) << 24) | (aBytes[1] << 16) | (aBytes[2] << 8) | aBytes[3];
  return true;
}

bool SoundFile::Seek(int64_t thePosition) {
  // The upper bound keeps the cast to long exact where long has 32 bits, as on Windows; the
  // position is not compared with mSize.
  if (!mFile || thePosition < 0 || thePosition > 0x7FFFFFFF) return false;
  if (p_fseek(mFile, static_cast<long>(thePosition), SEEK_SET) != 0) return false;
  mPosition = thePosition;
  return true;
}

}  // namespace Fayn
