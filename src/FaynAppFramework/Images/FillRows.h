// One row of a translucent fill: colour f (alpha below 255) blended over each pixel. Over an opaque pixel
// the weights are the same for every pixel, so blocks of opaque pixels blend on 16-bit vector lanes; any
// other pixel takes the weight table. The forms give the same bytes; tests compare each with the plain one.
#pragma once

#include <cstdint>

namespace Fayn::FillRows {

// One pixel at a time, the reference for the others.
void Plain(uint32_t* theDst, int theCount, uint32_t theColor);

// Four pixels a step with 128-bit vectors; false (nothing drawn) where the build has none.
bool Sse2(uint32_t* theDst, int theCount, uint32_t theColor);

// Eight pixels a step with 256-bit vectors; false (nothing drawn) where the build or processor has none.
bool Avx2(uint32_t* theDst, int theCount, uint32_t theColor);

// The widest form this processor runs.
void Best(uint32_t* theDst, int theCount, uint32_t theColor);

}  // namespace Fayn::FillRows
