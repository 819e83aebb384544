// The X8R8G8B8 rows the surface blits spend their time in, walked left to right straight from per-pixel
// source values: compiled apart so that they can use wide vectors where the processor has them. Each
// gives every pixel what the run walk would, in one pass without the walk, which on wide vectors costs
// less than finding the runs.
#pragma once

#include <cstdint>

namespace Fayn::DDI {

// Each destination pixel weighed by 256 − the source's alpha, red with blue and green apart, and the
// source value added: the untinted alpha copy's blend (the top byte becomes the source's alpha). An opaque
// value thus lands as it is, and a clear one leaves its destination pixel as it is, as the copied and
// skipped runs of the run walk would.
void OverRow32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount);

// Each colour byte of the source added to the destination's, held at 255; the top byte becomes 0. The same
// bytes as a lookup in the 8-bit saturation table per channel, without the lookups. A source value without
// colour leaves its destination pixel as it is, as a skipped black run would.
void AddRow32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount);

// The tinted alpha copy's blend with the tint components theRed, theGreen, theBlue (already scaled by the
// tint's alpha theAlpha): each channel (destination × (256 − alpha × theAlpha / 255) + source × tint) / 256,
// or source × tint / 256 for an opaque value under an opaque tint; the top byte becomes 0. A clear value
// leaves its destination pixel as it is.
void TintRow32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount, uint32_t theRed,
               uint32_t theGreen, uint32_t theBlue, uint32_t theAlpha);

// The low 16 bits of each source value: the fast copy of a 16-bit row.
void NarrowRow16(uint16_t* theDest, const uint32_t* theSource, int32_t theCount);

}  // namespace Fayn::DDI
