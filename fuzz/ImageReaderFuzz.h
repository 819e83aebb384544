// The body shared by the image readers' harnesses: the input becomes a file in the harness's private
// per-user folder (which the file layer opens by full name) and one reader decodes it.
#pragma once

#include "FuzzFiles.h"
#include "ImageLib/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using ImageReaderFunc = ImageLib::Image* (*)(const std::string&);

inline int FuzzImageReader(const char* theTag, ImageReaderFunc theReader, const uint8_t* theData,
                           size_t theSize) {
  static const std::string sFile = FuzzMakeUserFolder(theTag) + "/input";
  FuzzWriteFile(sFile, theData, theSize);
  std::unique_ptr<ImageLib::Image> anImage(theReader(sFile));
  // A picture must be as large as it says: touch its last pixel.
  if (anImage != nullptr) {
    const size_t aCount = size_t(anImage->mWidth) * size_t(anImage->mHeight);
    if (aCount == 0 || anImage->mBits == nullptr) abort();
    volatile uint32_t aLast = anImage->mBits[aCount - 1];
    (void)aLast;
  }
  return 0;
}
