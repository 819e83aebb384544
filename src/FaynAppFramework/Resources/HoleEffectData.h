// The built-in hole render effect in the compiled effect format: the first word is the byte count, the
// bytes follow, four to a little-endian word. Generated at build time by pellacord-effectwriter from
// data/effects/PS/hole_Default_P0.psh.
#pragma once

#include <cstdint>

namespace Fayn {

extern const uint32_t EFFECT_HOLE_DATA[];

}  // namespace Fayn
