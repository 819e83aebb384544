#include "ImageLib/EncodedFile.h"
#include "ImageLib/ImageWriters.h"

namespace ImageLib {

namespace {

void PutLe16(uint8_t* theAt, uint32_t theValue) {
  theAt[0] = uint8_t(theValue);
  theAt[1] = uint8_t(theValue >> 8);
}

}  // namespace

bool WriteTGAImage(const std::string& thePath, const Image* theImage) {
  if (theImage == nullptr || theImage->mWidth < 0 || theImage->mHeight < 0) return false;
  // The header has room for 16-bit sizes only; a cut-down size would describe another picture.
  if (theImage->mWidth > 0xFFFF || theImage->mHeight > 0xFFFF) return false;
  const size_t aCount = size_t(theImage->mWidth) * size_t(theImage->mHeight);
  if (aCount > 0 && theImage->mBits == nullptr) return false;
  uint8_t aHeader[18] = {};
  aHeader[2] = 2;  // uncompressed true colour
  PutLe16(aHeader + 12, uint32_t(theImage->mWidth));
  PutLe16(aHeader + 14, uint32_t(theImage->mHeight));
  aHeader[16] = 32;
  aHeader[17] = 0x28;  // 8 alpha bits, first row at the top
  EncodedFile anOut;
  AppendBytes(&anOut, aHeader, sizeof(aHeader));
  if (aCount > 0) AppendBytes(&anOut, theImage->mBits, aCount * 4);
  return ReplaceFileWith(thePath, &anOut);
}

}  // namespace ImageLib
