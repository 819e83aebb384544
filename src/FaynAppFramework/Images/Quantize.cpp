#include "FaynAppFramework/Images/Quantize.h"

#include <algorithm>
#include <cstddef>

namespace Fayn {

bool Quantize8Bit(const uint32_t* theBits, int theWidth, int theHeight, uint8_t* theIndices,
                  uint32_t* theTable) {
  if (theWidth <= 0 || theHeight <= 0) return true;
  const size_t aCount = size_t(theWidth) * size_t(theHeight);

  // The colours found, sorted, each with the index it was given: one binary search per pixel.
  uint32_t aSorted[256];
  uint8_t aSortedIndex[256];
  int aFound = 0;
  // Art is mostly runs of one colour (transparent margins, flat fills): a pixel like the last one takes
  // its index without a search.
  uint32_t aLastPixel = 0;
  uint8_t aLastIndex = 0;
  bool hasLast = false;
  for (size_t i = 0; i < aCount; ++i) {
    const uint32_t aPixel = theBits[i];
    if (hasLast && aPixel == aLastPixel) {
      theIndices[i] = aLastIndex;
      continue;
    }
    uint32_t* anAt = std::lower_bound(aSorted, aSorted + aFound, aPixel);
    const int aPos = int(anAt - aSorted);
    if (aPos < aFound && *anAt == aPixel) {
      theIndices[i] = aSortedIndex[aPos];
      aLastPixel = aPixel;
      aLastIndex = aSortedIndex[aPos];
      hasLast = true;
      continue;
    }
    if (aFound == 256) return false;
    std::copy_backward(aSorted + aPos, aSorted + aFound, aSorted + aFound + 1);
    std::copy_backward(aSortedIndex + aPos, aSortedIndex + aFound, aSortedIndex + aFound + 1);
    aSorted[aPos] = aPixel;
    aSortedIndex[aPos] = uint8_t(aFound);
    theTable[aFound] = aPixel;
    theIndices[i] = uint8_t(aFound);
    aLastPixel = aPixel;
    aLastIndex = uint8_t(aFound);
    hasLast = true;
    ++aFound;
  }
  return true;
}

}  // namespace Fayn
