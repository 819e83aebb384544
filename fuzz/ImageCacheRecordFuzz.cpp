// Feeds arbitrary bytes to the reader of an image's data-cache record, as another process could answer
// them. What it accepts must write back to the same bytes (less the flags it does not keep) and give its
// pixels.
#include "FaynAppFramework/Blitters/DDImageCache.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  Fayn::MemoryImage anImage(nullptr);
  std::string anError;
  if (!Fayn::ReadImageRecord({theData, theSize}, anImage, &anError)) {
    if (anError.empty()) abort();
    return 0;
  }
  std::vector<uint8_t> aRecord(size_t(Fayn::ImageRecordSize(anImage)));
  if (aRecord.size() > theSize || !Fayn::WriteImageRecord(anImage, aRecord)) abort();
  // The animation bit and the unused bits 2 to 15 of the flags word are not kept.
  uint32_t aFlags = 0;
  std::memcpy(&aFlags, theData + 8, 4);
  aFlags &= 0xFFFF0001u;
  std::vector<uint8_t> anInput(theData, theData + aRecord.size());
  std::memcpy(anInput.data() + 8, &aFlags, 4);
  if (anInput != aRecord) abort();
  if (anImage.PixelCount() > 0 && anImage.GetBits() == nullptr) abort();
  return 0;
}
