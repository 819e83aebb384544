/*
 * Encodes a picture as an uncompressed 32-bit BMP in memory, then puts it on disk in one step
 * through ReplaceFileWith.
 */
#include "ImageLib/EncodedFile.h"
#include "ImageLib/ImageWriters.h"

#include <cstdint>

namespace ImageLib {

namespace {

void PutLe(uint8_t* theAt, uint32_t theValue, int theBytes) {
  for (int i = 0; i < theBytes; ++i) theAt[i] = uint8_t(theValue >> (8 * i));
}

}  // namespace

bool WriteBMPImage(const std::string& thePath, const Image* theImage) {
  if (theImage == nullptr || theImage->mWidth < 0 || theImage->mHeight < 0) return false;
  const size_t aWidth = size_t(theImage->mWidth);
  const size_t aHeight = size_t(theImage->mHeight);
  const uint64_t aFileSize = uint64_t(aWidth) * aHeight * 4 + 54;
  // The header stores the file size in 32 bits, so a larger picture is refused. An empty picture
  // may have null bits and gives a file of 54 bytes.
  if (aFileSize > UINT32_MAX || (aWidth * aHeight > 0 && theImage->mBits == nullptr)) return false;
  uint8_t aHeader[54] = {};
  aHeader[0] = 'B';
  aHeader[1] = 'M';
  PutLe(aHeader + 2, uint32_t(aFileSize), 4);
  PutLe(aHeader + 10, 54, 4);
  PutLe(aHeader + 14, 40, 4);
  PutLe(aHeader + 18, uint32_t(aWidth), 4);
  PutLe(aHeader + 22, uint32_t(aHeight), 4);  // positive: rows run from the bottom
  PutLe(aHeader + 26, 1, 2);
  PutLe(aHeader + 28, 32, 2);
  EncodedFile anOut;
  AppendBytes(&anOut, aHeader, sizeof(aHeader));
  // Append results are not checked here because a failure sticks in mFailed, which ReplaceFileWith
  // tests. A 0xAARRGGBB word lies in little-endian memory as B, G, R, A, the order BMP uses.
  for (size_t y = aHeight; y-- > 0;) AppendBytes(&anOut, theImage->mBits + y * aWidth, aWidth * 4);
  return ReplaceFileWith(thePath, &anOut);
}

}  // namespace ImageLib
