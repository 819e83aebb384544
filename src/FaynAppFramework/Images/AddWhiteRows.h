// One row of the white additive blit: each channel D + (a × S) / 256 with the source's alpha a, or D + S
// unscaled, saturated at 255; the destination's alpha stays. The forms give the same bytes; the wider
// ones are taken where the processor has them, and tests compare each with the plain one.
#pragma once

#include <cstdint>

namespace Fayn::AddWhiteRows {

// Plain 32-bit arithmetic, red and blue sharing a word; the reference for the others.
void Plain(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha);

// Four pixels a step with 128-bit vectors; false (nothing drawn) where the build has none.
bool Sse2(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha);

// Eight pixels a step with 256-bit vectors; false (nothing drawn) where the build or processor has none.
bool Avx2(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha);

// The widest form this processor runs.
void Best(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha);

// For sources whose alpha bytes are all 0 (the premultiplied copies an image keeps for additive draws):
// each channel D + S saturated, which leaves the destination's alpha as it is without masking it. The
// same bytes as the unscaled forms; the widest form this processor runs.
void BestClearAlpha(const uint32_t* theSrc, uint32_t* theDst, int theCount);

}  // namespace Fayn::AddWhiteRows
