/*
 * Computes the eight palettes at compile time by blending a fixed curve with the straight line
 * alpha = i, and exposes them through one reference.
 */
#include "FaynAppFramework/Fonts/FontPalettes.h"

#include <array>

namespace Fayn {

namespace {

constexpr uint8_t kDarkAlpha[256] = {
    0,   0,   0,   0,   1,   1,   1,   1,   1,   1,   1,   2,   2,   2,   2,   2,   2,   2,   3,   3,
    3,   3,   3,   3,   3,   4,   4,   4,   4,   4,   4,   4,   5,   5,   5,   5,   5,   5,   5,   6,
    6,   6,   6,   6,   6,   6,   7,   7,   7,   7,   7,   7,   8,   8,   8,   8,   8,   8,   8,   9,
    9,   9,   9,   9,   9,   9,   10,  10,  10,  10,  10,  10,  10,  11,  11,  11,  11,  11,  11,  11,
    12,  12,  12,  12,  12,  12,  12,  13,  13,  13,  13,  13,  13,  13,  14,  14,  14,  14,  14,  14,
    14,  15,  15,  15,  15,  15,  16,  16,  16,  17,  17,  17,  18,  18,  19,  19,  19,  20,  20,  20,
    21,  21,  21,  22,  22,  23,  23,  24,  24,  25,  25,  26,  26,  27,  27,  28,  28,  29,  29,  30,
    31,  31,  32,  32,  33,  33,  34,  34,  35,  35,  36,  36,  37,  37,  38,  39,  40,  40,  41,  42,
    43,  43,  44,  45,  46,  46,  47,  48,  49,  50,  50,  51,  52,  53,  54,  55,  56,  57,  57,  58,
    59,  60,  61,  62,  63,  63,  64,  65,  66,  67,  68,  69,  70,  72,  73,  74,  75,  76,  77,  78,
    79,  80,  81,  83,  84,  85,  86,  87,  88,  89,  91,  92,  94,  95,  97,  98,  100, 101, 103, 105,
    106, 108, 110, 112, 113, 115, 117, 119, 121, 123, 125, 127, 129, 131, 134, 138, 141, 144, 148, 151,
    154, 157, 160, 163, 166, 169, 172, 175, 178, 189, 200, 211, 222, 233, 244, 255};

struct Palettes {
  uint32_t mEntries[8][256];
};

constexpr Palettes MakePalettes() {
  Palettes aPalettes{};
  for (int k = 0; k < 8; ++k)
    for (int i = 0; i < 256; ++i) {
      // The weights 7 - k and k sum to 7, so the result stays within 0 to 255 and fits the top
      // byte. For i = 100 the curve gives 14: palette 0 holds 14, palette 3 holds (14 * 4 + 100 *
      // 3) / 7 = 50, and palette 7 holds 100.
      const uint32_t anAlpha = uint32_t((kDarkAlpha[i] * (7 - k) + i * k) / 7);
      aPalettes.mEntries[k][i] = (anAlpha << 24) | 0xFFFFFFu;
    }
  return aPalettes;
}

constexpr Palettes kPalettes = MakePalettes();
// Stops the build if the blend or the channel layout changes: entry 100 of the identity must be
// alpha 0x64 over white.
static_assert(kPalettes.mEntries[7][100] == 0x64FFFFFFu);

}  // namespace

// Bound during constant initialisation, so static initialisers elsewhere can already read through
// it.
const uint32_t (&FONT_PALETTES)[8][256] = kPalettes.mEntries;

}  // namespace Fayn
