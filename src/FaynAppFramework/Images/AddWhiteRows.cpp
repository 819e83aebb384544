/*
 * Adds a row of source pixels to a destination row, optionally scaling the source by its own alpha
 * first. Best tries the 256-bit form, then the 128-bit one, then plain arithmetic, going by the
 * bool each vector form returns. The vector forms take whole blocks and leave the remaining pixels
 * to PlainFrom, so one row can mix both kinds of arithmetic, and a change to rounding or
 * saturation has to be made in all of them alike. Loads and stores are unaligned, so rows may
 * start at any pixel.
 */
#include "FaynAppFramework/Images/AddWhiteRows.h"

#include "FaynAppFramework/Images/PixelMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// The AVX2 functions carry their own target attribute, so they compile without AVX2 being enabled
// for the whole build; a run-time check decides whether they are called.
#define FAYN_HAS_AVX2_ROWS 1
#include <immintrin.h>
#endif

namespace Fayn::AddWhiteRows {

using namespace PixelMath;

namespace {

// Each product fits its 16-bit lane exactly, and the sums saturate per channel as the table does.
void PlainFrom(const uint32_t* s, uint32_t* d, int theFrom, int theCount, bool scaleByAlpha) {
  for (int i = theFrom; i < theCount; ++i) {
    const uint32_t ss = s[i], dd = d[i];
    // The shift divides by 256 and truncates: alpha 128 on a channel of 200 gives 25600 >> 8 =
    // 100. Alpha 255 on 255 gives 65025 >> 8 = 254, so scaling an opaque source is not the same as
    // leaving it unscaled.
    const uint32_t aRB = scaleByAlpha ? ((A(ss) * RB(ss)) >> 8) & 0x00FF00FFu : RB(ss);
    const uint32_t aG = scaleByAlpha ? ((A(ss) * G(ss)) >> 8) & 0x0000FF00u : G(ss);
    d[i] = (dd & 0xFF000000u) | SaturateRB(RB(dd) + aRB) | SaturateG(G(dd) + aG);
  }
}

#if defined(FAYN_HAS_AVX2_ROWS)
__attribute__((target("avx2"))) void Avx2Row(const uint32_t* s, uint32_t* d, int theCount,
                                             bool scaleByAlpha) {
  int i = 0;
  const __m256i aZero = _mm256_setzero_si256();
  const __m256i anAlphaMask = _mm256_set1_epi32(int(0xFF000000u));
  // Copies each pixel's 16-bit alpha lane over its four lanes, within each 128-bit half.
  const __m256i anAlphaLanes = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7,
                                                6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
  for (; i + 8 <= theCount; i += 8) {
    const __m256i aSrc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i aDst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    __m256i anAdd = aSrc;
    if (scaleByAlpha) {
      // Interleaving with zero widens each byte to a 16-bit lane, where a product of up to 255 ×
      // 255 = 65025 still fits. Unpacking and the later packing both work within each 128-bit
      // half, so the pixels come back in their original order.
      __m256i aLow = _mm256_unpacklo_epi8(aSrc, aZero), aHigh = _mm256_unpackhi_epi8(aSrc, aZero);
      aLow = _mm256_srli_epi16(_mm256_mullo_epi16(aLow, _mm256_shuffle_epi8(aLow, anAlphaLanes)), 8);
      aHigh = _mm256_srli_epi16(_mm256_mullo_epi16(aHigh, _mm256_shuffle_epi8(aHigh, anAlphaLanes)), 8);
      anAdd = _mm256_packus_epi16(aLow, aHigh);
    }
    // The alpha bytes are summed as well, but the mask below discards that sum and puts the
    // destination's alpha back.
    const __m256i aSum = _mm256_adds_epu8(aDst, anAdd);
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(d + i),
        _mm256_or_si256(_mm256_andnot_si256(anAlphaMask, aSum), _mm256_and_si256(anAlphaMask, aDst)));
  }
  PlainFrom(s, d, i, theCount, scaleByAlpha);
}

// Needs source alpha bytes of 0: the vector sum adds them to the destination's alpha unmasked,
// while PlainFrom at the end of the row keeps that alpha, so other values would make the two parts
// of the row differ.
__attribute__((target("avx2"))) void Avx2ClearAlphaRow(const uint32_t* s, uint32_t* d, int theCount) {
  int i = 0;
  for (; i + 8 <= theCount; i += 8) {
    const __m256i aSrc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i aDst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_adds_epu8(aDst, aSrc));
  }
  PlainFrom(s, d, i, theCount, false);
}
#endif

}  // namespace

void Plain(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha) {
  PlainFrom(theSrc, theDst, 0, theCount, scaleByAlpha);
}

bool Sse2(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha) {
#if defined(__SSE2__)
  int i = 0;
  const __m128i aZero = _mm_setzero_si128();
  const __m128i anAlphaMask = _mm_set1_epi32(int(0xFF000000u));
  for (; i + 4 <= theCount; i += 4) {
    const __m128i aSrc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theSrc + i));
    const __m128i aDst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theDst + i));
    __m128i anAdd = aSrc;
    if (scaleByAlpha) {
      __m128i aLow = _mm_unpacklo_epi8(aSrc, aZero), aHigh = _mm_unpackhi_epi8(aSrc, aZero);
      // Selector 0xFF repeats lane 3, the alpha, over four lanes; one shuffle does this for the
      // lower pixel and the other for the upper, as SSE2 has no byte shuffle to do both at once.
      const __m128i aLowAlpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(aLow, 0xFF), 0xFF);
      const __m128i aHighAlpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(aHigh, 0xFF), 0xFF);
      aLow = _mm_srli_epi16(_mm_mullo_epi16(aLow, aLowAlpha), 8);
      aHigh = _mm_srli_epi16(_mm_mullo_epi16(aHigh, aHighAlpha), 8);
      anAdd = _mm_packus_epi16(aLow, aHigh);
    }
    const __m128i aSum = _mm_adds_epu8(aDst, anAdd);
    const __m128i aResult =
        _mm_or_si128(_mm_andnot_si128(anAlphaMask, aSum), _mm_and_si128(anAlphaMask, aDst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(theDst + i), aResult);
  }
  PlainFrom(theSrc, theDst, i, theCount, scaleByAlpha);
  return true;
#else
  (void)theSrc, (void)theDst, (void)theCount, (void)scaleByAlpha;
  return false;
#endif
}

bool Avx2(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha) {
#if defined(FAYN_HAS_AVX2_ROWS)
  // The processor is asked once, on the first call; later rows reuse the answer.
  static const bool sHasAvx2 = __builtin_cpu_supports("avx2");
  if (!sHasAvx2) return false;
  Avx2Row(theSrc, theDst, theCount, scaleByAlpha);
  return true;
#else
  (void)theSrc, (void)theDst, (void)theCount, (void)scaleByAlpha;
  return false;
#endif
}

// A form that returns false has not touched the row, which matters because adding twice would
// brighten it twice.
void Best(const uint32_t* theSrc, uint32_t* theDst, int theCount, bool scaleByAlpha) {
  if (Avx2(theSrc, theDst, theCount, scaleByAlpha)) return;
  if (Sse2(theSrc, theDst, theCount, scaleByAlpha)) return;
  Plain(theSrc, theDst, theCount, scaleByAlpha);
}

void BestClearAlpha(const uint32_t* theSrc, uint32_t* theDst, int theCount) {
#if defined(FAYN_HAS_AVX2_ROWS)
  static const bool sHasAvx2 = __builtin_cpu_supports("avx2");
  if (sHasAvx2) {
    Avx2ClearAlphaRow(theSrc, theDst, theCount);
    return;
  }
#endif
  // Best masks the alpha instead, which gives the same bytes when the source's alpha is 0.
  Best(theSrc, theDst, theCount, false);
}

}  // namespace Fayn::AddWhiteRows
