// Feeds arbitrary bytes to the JPEG reader.
#include "ImageLib/ImageReaders.h"
#include "ImageReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  return FuzzImageReader("jpegfuzz", ImageLib::GetJPEGImage, theData, theSize);
}
