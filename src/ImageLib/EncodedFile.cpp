/*
 * Collects encoded bytes in a growing heap buffer and hands them to an atomic file write; the
 * first failed allocation sticks, so a writer can append freely and check only the final result.
 */
#include "ImageLib/EncodedFile.h"

#include "Files/AtomicWrite.h"
#include "System/PathSeparators.h"

#include <cstdlib>
#include <cstring>

namespace ImageLib {

bool AppendBytes(EncodedFile* theFile, const void* theData, size_t theSize) {
  if (theFile->mFailed) return false;
  if (theSize > theFile->mCapacity - theFile->mSize) {
    // Doubles until the new bytes fit: with 4000 of 4096 bytes used, appending 5000 goes past 8192
    // to 16384.
    size_t aCapacity = theFile->mCapacity < 4096 ? 4096 : theFile->mCapacity;
    while (aCapacity - theFile->mSize < theSize) aCapacity *= 2;
    uint8_t* aData = static_cast<uint8_t*>(std::realloc(theFile->mData, aCapacity));
    // A failed realloc leaves the old block alive, and mData still owns it until FreeEncoded.
    if (aData == nullptr) {
      theFile->mFailed = true;
      return false;
    }
    theFile->mData = aData;
    theFile->mCapacity = aCapacity;
  }
  if (theSize > 0) std::memcpy(theFile->mData + theFile->mSize, theData, theSize);
  theFile->mSize += theSize;
  return true;
}

void FreeEncoded(EncodedFile* theFile) {
  std::free(theFile->mData);
  *theFile = EncodedFile();
}

bool ReplaceFileWith(const std::string& thePath, EncodedFile* theFile) {
  const bool isWritten = !theFile->mFailed && Halvorn::WriteFileAtomically(Halvorn::WithSlashes(thePath),
                                                                           theFile->mData, theFile->mSize);
  FreeEncoded(theFile);
  return isWritten;
}

}  // namespace ImageLib
