/*
 * Blends one translucent colour over a row of pixels. Best tries the widest vector form first and
 * ends with the plain one. Each vector form checks a block at a time: if all its pixels are opaque
 * it blends them together with constants worked out once for the row, otherwise it hands that
 * block to PlainFrom, as it does with the pixels left at the end.
 */
#include "FaynAppFramework/Images/FillRows.h"

#include "FaynAppFramework/Images/PixelMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define FAYN_HAS_AVX2_FILL 1
#include <immintrin.h>
#endif

namespace Fayn::FillRows {

using namespace PixelMath;

namespace {

// Asks BlendWeights for each pixel, since the weights depend on the destination's alpha. The
// vector forms agree with this only while an opaque pixel gets weights a and 256 - a and a new
// alpha of 255.
void PlainFrom(uint32_t* d, int theFrom, int theCount, uint32_t f) {
  const uint32_t a = A(f);
  for (int i = theFrom; i < theCount; ++i) {
    const uint32_t dd = d[i];
    Weights aW;
    // A clear fill over a clear pixel has no weight to divide by: the pixel stays.
    if (!BlendWeights(dd, a, aW)) continue;
    d[i] = (aW.na << 24) | (((RB(dd) * aW.iw + aW.w * RB(f)) >> 8) & 0x00FF00FFu) |
           (((G(dd) * aW.iw + aW.w * G(f)) >> 8) & 0x0000FF00u);
  }
}

// Over an opaque pixel each channel is (d × (256 - a) + a × f) / 256: at most 255 × 256, so every term
// fits a 16-bit lane. The alpha lane's term is left 0 and the alpha set to 255 afterwards.
#if defined(__SSE2__)
void Sse2From(uint32_t* d, int theCount, uint32_t f) {
  const uint32_t a = A(f);
  const __m128i aZero = _mm_setzero_si128();
  const __m128i anInverse = _mm_set1_epi16(short(256u - a));
  // The colour's share is the same for every opaque pixel, so it is multiplied out once. With a =
  // 128, colour channel 200 and pixel channel 100, the result is (100 × 128 + 25600) >> 8 = 150.
  // Products above 32767 turn negative as short but keep their bits, and the wrapping add and
  // logical shift treat the lanes as unsigned.
  const __m128i aTerm =
      _mm_set_epi16(0, short(a * ((f >> 16) & 0xFFu)), short(a * ((f >> 8) & 0xFFu)), short(a * (f & 0xFFu)),
                    0, short(a * ((f >> 16) & 0xFFu)), short(a * ((f >> 8) & 0xFFu)), short(a * (f & 0xFFu)));
  const __m128i anOpaque = _mm_set1_epi32(int(0xFF000000u));
  const __m128i anAllOnes = _mm_set1_epi32(-1);
  int i = 0;
  for (; i + 4 <= theCount; i += 4) {
    __m128i* aPlace = reinterpret_cast<__m128i*>(d + i);
    const __m128i aDst = _mm_loadu_si128(aPlace);
    // Setting the colour bits leaves a pixel all ones only if its alpha is 255, so the mask is
    // 0xFFFF only when all four are opaque.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(aDst, _mm_set1_epi32(0x00FFFFFF)), anAllOnes)) !=
        0xFFFF) {
      // The end index is i + 4, not theCount, so only this block is blended here; the loop then
      // carries on with the next one.
      PlainFrom(d, i, i + 4, f);
      continue;
    }
    const __m128i aLow =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(aDst, aZero), anInverse), aTerm), 8);
    const __m128i aHigh =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(aDst, aZero), anInverse), aTerm), 8);
    _mm_storeu_si128(aPlace, _mm_or_si128(_mm_packus_epi16(aLow, aHigh), anOpaque));
  }
  PlainFrom(d, i, theCount, f);
}
#endif

#if defined(FAYN_HAS_AVX2_FILL)
__attribute__((target("avx2"))) void Avx2From(uint32_t* d, int theCount, uint32_t f) {
  const uint32_t a = A(f);
  const __m256i aZero = _mm256_setzero_si256();
  const __m256i anInverse = _mm256_set1_epi16(short(256u - a));
  const short r = short(a * ((f >> 16) & 0xFFu)), g = short(a * ((f >> 8) & 0xFFu)),
              b = short(a * (f & 0xFFu));
  // This intrinsic lists the lowest lane first, the reverse of the one in Sse2From, so b, g, r, 0
  // here is the same layout as 0, r, g, b there.
  const __m256i aTerm = _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0);
  const __m256i anOpaque = _mm256_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 8 <= theCount; i += 8) {
    __m256i* aPlace = reinterpret_cast<__m256i*>(d + i);
    const __m256i aDst = _mm256_loadu_si256(aPlace);
    // The test holds when every bit of anOpaque is also set in aDst, that is when all eight alphas
    // are 255.
    if (!_mm256_testc_si256(aDst, anOpaque)) {
      PlainFrom(d, i, i + 8, f);
      continue;
    }
    // Unpack and pack both stay within the 128-bit halves, so the eight pixels keep their order.
    const __m256i aLow = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(aDst, aZero), anInverse), aTerm), 8);
    const __m256i aHigh = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(aDst, aZero), anInverse), aTerm), 8);
    _mm256_storeu_si256(aPlace, _mm256_or_si256(_mm256_packus_epi16(aLow, aHigh), anOpaque));
  }
  PlainFrom(d, i, theCount, f);
}
#endif

}  // namespace

void Plain(uint32_t* theDst, int theCount, uint32_t theColor) { PlainFrom(theDst, 0, theCount, theColor); }

bool Sse2(uint32_t* theDst, int theCount, uint32_t theColor) {
#if defined(__SSE2__)
  Sse2From(theDst, theCount, theColor);
  return true;
#else
  (void)theDst, (void)theCount, (void)theColor;
  return false;
#endif
}

bool Avx2(uint32_t* theDst, int theCount, uint32_t theColor) {
#if defined(FAYN_HAS_AVX2_FILL)
  static const bool sHasAvx2 = __builtin_cpu_supports("avx2");
  if (!sHasAvx2) return false;
  Avx2From(theDst, theCount, theColor);
  return true;
#else
  (void)theDst, (void)theCount, (void)theColor;
  return false;
#endif
}

// A form that returns false has left the row alone, so falling through cannot blend the colour in
// twice.
void Best(uint32_t* theDst, int theCount, uint32_t theColor) {
  if (Avx2(theDst, theCount, theColor)) return;
  if (Sse2(theDst, theCount, theColor)) return;
  Plain(theDst, theCount, theColor);
}

}  // namespace Fayn::FillRows
