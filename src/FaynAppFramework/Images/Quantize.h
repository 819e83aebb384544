// Exact palettisation: distinct pixel values in order of first appearance, one index byte per pixel.
#pragma once

#include <cstdint>

namespace Fayn {

// Fills width × height indices and the first entries of a 256-word table; false when the pixels hold
// more than 256 distinct values (the outputs are then partly written).
bool Quantize8Bit(const uint32_t* theBits, int theWidth, int theHeight, uint8_t* theIndices,
                  uint32_t* theTable);

}  // namespace Fayn
