/*
 * Folds a run of bytes into a 16-byte stamp; an empty run gives the starting value itself.
 */
#include "FaynAppFramework/Fonts/FontStamp.h"

namespace Fayn {

FontStamp MakeFontStamp(const uint8_t* theBytes, size_t theCount) {
  __extension__ typedef unsigned __int128 U128;
  const U128 kPrime = (U128(1) << 88) + 0x13B;
  U128 aHash = (U128(0x6C62272E07BB0142ull) << 64) | U128(0x62B821756295C58Dull);
  for (size_t i = 0; i < theCount; ++i) {
    aHash ^= theBytes[i];
    aHash *= kPrime;
  }
  FontStamp aStamp{};
  // Shifting, unlike copying memory, gives the same byte order on every machine.
  for (size_t i = 0; i < aStamp.size(); ++i) aStamp[i] = uint8_t(aHash >> (8 * i));
  return aStamp;
}

}  // namespace Fayn
