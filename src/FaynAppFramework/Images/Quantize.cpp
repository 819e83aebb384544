#include "FaynAppFramework/Images/Quantize.h"

#include <cstddef>

namespace Fayn {

bool Quantize8Bit(const uint32_t* theBits, int theWidth, int theHeight, uint8_t* theIndices,
                  uint32_t* theTable) {
  if (theWidth <= 0 || theHeight <= 0) return true;
  const size_t aCount = size_t(theWidth) * size_t(theHeight);

  // The colours found, each with the index it was given, in an open-addressed table keyed by a
  // multiplicative hash: at most 256 of its 1024 slots fill, so a lookup is one or two probes.
  constexpr uint32_t kSlotBits = 10;
  constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
  uint32_t aSlotColor[1u << kSlotBits];
  // The index plus one; 0 marks an empty slot.
  uint16_t aSlotIndex[1u << kSlotBits] = {};
  int aFound = 0;
  // Art is mostly runs of one colour (transparent margins, flat fills): a pixel like the last one takes
  // its index without a lookup.
  uint32_t aLastPixel = 0;
  uint8_t aLastIndex = 0;
  bool hasLast = false;
  for (size_t i = 0; i < aCount; ++i) {
    const uint32_t aPixel = theBits[i];
    if (hasLast && aPixel == aLastPixel) {
      theIndices[i] = aLastIndex;
      continue;
    }
    uint32_t aSlot = (aPixel * 0x9E3779B1u) >> (32 - kSlotBits);
    while (aSlotIndex[aSlot] != 0 && aSlotColor[aSlot] != aPixel) aSlot = (aSlot + 1) & kSlotMask;
    if (aSlotIndex[aSlot] == 0) {
      if (aFound == 256) return false;
      aSlotColor[aSlot] = aPixel;
      aSlotIndex[aSlot] = uint16_t(aFound + 1);
      theTable[aFound] = aPixel;
      ++aFound;
    }
    aLastPixel = aPixel;
    aLastIndex = uint8_t(aSlotIndex[aSlot] - 1);
    hasLast = true;
    theIndices[i] = aLastIndex;
  }
  return true;
}

}  // namespace Fayn
