// Feeds arbitrary bytes to the GIF reader.
#include "ImageLib/ImageReaders.h"
#include "ImageReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  return FuzzImageReader("giffuzz", ImageLib::GetGIFImage, theData, theSize);
}
