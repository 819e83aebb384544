// The colour tables of white glyph images: white with an alpha that follows a correction curve. Palette 7
// is the identity (entry i has alpha i); palette 0 thins the glyph edges most, for the darkest text
// colours, and palettes 1 to 6 move from it to the identity in sevenths.
#pragma once

#include <cstdint>

namespace Fayn {

extern const uint32_t (&FONT_PALETTES)[8][256];

}  // namespace Fayn
