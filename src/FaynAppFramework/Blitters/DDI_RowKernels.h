// The X8R8G8B8 runs the surface blits spend their time in, for a row walked left to right straight from
// per-pixel source values: compiled apart so that they can use wide vectors where the processor has them.
#pragma once

#include <cstdint>

namespace Fayn::DDI {

// Each destination pixel weighed by 256 − the source's alpha, red with blue and green apart, and the
// source value added: the untinted alpha copy's blend (the top byte becomes the source's alpha).
void OverRun32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount);

// Each colour byte of the source added to the destination's, held at 255; the top byte becomes 0. The same
// bytes as a lookup in the 8-bit saturation table per channel, without the lookups. A source value without
// colour leaves its destination pixel as it is, as a skipped black run would.
void AddRun32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount);

}  // namespace Fayn::DDI
