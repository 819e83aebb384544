// TGA files of the one form the TGA writer produces: uncompressed 32-bit pixels with 8 alpha bits, first row
// at the top.
#include "ImageLib/ImageReaders.h"

#include "PakLib/PakInterface.h"

#include <cstdio>
#include <memory>
#include <new>

namespace ImageLib {

namespace {

constexpr int kHeaderSize = 18;
constexpr uint8_t kDepth = 32;
constexpr uint8_t kDescriptor = 0x28;  // 8 alpha bits, first row at the top

// Bytes from the current position to the end, or -1 when the stream cannot tell.
long BytesLeft(PFILE* theFile) {
  const long aHere = p_ftell(theFile);
  if (aHere < 0 || p_fseek(theFile, 0, SEEK_END) != 0) return -1;
  const long anEnd = p_ftell(theFile);
  if (p_fseek(theFile, aHere, SEEK_SET) != 0 || anEnd < aHere) return -1;
  return anEnd - aHere;
}

Image* DecodeTGA(PFILE* theFile) {
  uint8_t aHeader[kHeaderSize];
  if (p_fread(aHeader, 1, kHeaderSize, theFile) != kHeaderSize) return nullptr;
  const uint8_t anIdLength = aHeader[0];
  const size_t aWidth = Le16(aHeader + 12);
  const size_t aHeight = Le16(aHeader + 14);
  if (aHeader[16] != kDepth || aHeader[17] != kDescriptor || !IsDecodableSize(aWidth, aHeight))
    return nullptr;
  if (anIdLength > 0 && p_fseek(theFile, anIdLength, SEEK_CUR) != 0) return nullptr;
  const size_t aCount = aWidth * aHeight;
  // The pixels must all be there before anything the size of the picture is allocated.
  const long aLeft = BytesLeft(theFile);
  if (aLeft < 0 || size_t(aLeft) < aCount * 4) return nullptr;
  std::unique_ptr<Image> anImage(new Image);
  anImage->mBits = AllocatePixels(aCount);
  if (anImage->mBits == nullptr) return nullptr;
  if (size_t(p_fread(anImage->mBits, 4, int(aCount), theFile)) != aCount) return nullptr;
  anImage->mWidth = int32_t(aWidth);
  anImage->mHeight = int32_t(aHeight);
  return anImage.release();
}

}  // namespace

Image* GetTGAImage(const std::string& theFileName) {
  PFILE* aFile = p_fopen(theFileName.c_str(), "rb");
  if (aFile == nullptr) return nullptr;
  Image* anImage = DecodeTGA(aFile);
  p_fclose(aFile);
  return anImage;
}

}  // namespace ImageLib
