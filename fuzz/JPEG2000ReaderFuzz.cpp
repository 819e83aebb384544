// Feeds arbitrary bytes to the JPEG2000 reader.
#include "ImageLib/ImageReaders.h"
#include "ImageReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  return FuzzImageReader("jpeg2000fuzz", ImageLib::GetJPEG2000Image, theData, theSize);
}
