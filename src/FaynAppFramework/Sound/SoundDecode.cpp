/*
 * Expands a mu-law byte by arithmetic: the top bit gives the sign, the other seven bits the
 * magnitude.
 */
#include "FaynAppFramework/Sound/SoundDecode.h"

namespace Fayn {

int16_t MuLawToLinear(uint8_t theByte) {
  const int aU = theByte | 0x80;
  const int aK = 255 - aU;
  const int aExponent = aK / 16;
  const int aMantissa = aK % 16;
  // For 0x90, aK is 111, the exponent 6 and the mantissa 15: (62 << 6) - 32 = 3936, and times 4
  // that is 15744.
  const int aMagnitude = ((2 * aMantissa + 32) << aExponent) - 32;
  return static_cast<int16_t>(theByte & 0x80 ? aMagnitude * 4 : -aMagnitude * 4);
}

}  // namespace Fayn
