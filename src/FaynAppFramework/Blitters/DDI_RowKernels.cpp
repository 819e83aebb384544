#include "FaynAppFramework/Blitters/DDI_RowKernels.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define FAYN_HAS_AVX2_RUNS 1
#include <immintrin.h>
#endif

namespace Fayn::DDI {

namespace {

// The plain forms, for processors without wide vectors and for the last pixels of a run.
void PlainOver(uint32_t* theDest, const uint32_t* theSource, int32_t theFrom, int32_t theCount) {
  for (int32_t i = theFrom; i < theCount; ++i) {
    const uint32_t d = theDest[i], n = theSource[i], k = 256 - (n >> 24);
    if (k == 256) continue;
    theDest[i] = ((((d & 0x00FF00FF) * k) >> 8) & 0x00FF00FF) + ((((d & 0xFF00) * k) >> 8) & 0xFF00) + n;
  }
}

void PlainAdd(uint32_t* theDest, const uint32_t* theSource, int32_t theFrom, int32_t theCount) {
  for (int32_t i = theFrom; i < theCount; ++i) {
    const uint32_t d = theDest[i] & 0xFFFFFF, n = theSource[i] & 0xFFFFFF;
    if (n == 0) continue;
    // The bytes added without their top bits, so no carry crosses a byte; the top bits put back; a byte
    // that overflowed filled with ones.
    const uint32_t aLow = (d & 0x7F7F7F) + (n & 0x7F7F7F), aTop = (d ^ n) & 0x808080;
    const uint32_t anOverflow = ((d & n) | (aLow & aTop)) & 0x808080;
    theDest[i] = (aLow ^ aTop) | ((anOverflow << 1) - (anOverflow >> 7));
  }
}

// The tint of one row, as the kernels take it.
struct RowTint {
  uint32_t mRed;
  uint32_t mGreen;
  uint32_t mBlue;
  uint32_t mAlpha;
};

void PlainTint(uint32_t* theDest, const uint32_t* theSource, int32_t theFrom, int32_t theCount,
               const RowTint& theTint) {
  for (int32_t i = theFrom; i < theCount; ++i) {
    const uint32_t d = theDest[i], n = theSource[i], a = n >> 24;
    if (a == 0) continue;
    const uint32_t k = a == 255 && theTint.mAlpha == 255 ? 0 : 256 - a * theTint.mAlpha / 255;
    auto aChannel = [d, n, k](uint32_t m, uint32_t c) { return (((m & d) * k + (m & n) * c) >> 8) & m; };
    theDest[i] =
        aChannel(0xFF0000, theTint.mRed) | aChannel(0xFF00, theTint.mGreen) | aChannel(0xFF, theTint.mBlue);
  }
}

void PlainNarrow(uint16_t* theDest, const uint32_t* theSource, int32_t theFrom, int32_t theCount) {
  for (int32_t i = theFrom; i < theCount; ++i) theDest[i] = uint16_t(theSource[i]);
}

#if defined(FAYN_HAS_AVX2_RUNS)
bool HasAvx2() {
  static const bool sHasAvx2 = __builtin_cpu_supports("avx2");
  return sHasAvx2;
}

// Eight pixels over eight. Every channel product fits a 16-bit lane (at most 255 × 256), so red and blue
// are weighed in the lanes of one word and green (with the alpha beside it, dropped) in the other.
__attribute__((target("avx2"))) inline __m256i Avx2Over8(__m256i d, __m256i n) {
  const __m256i aRedBlue = _mm256_set1_epi32(0x00FF00FF), aGreen = _mm256_set1_epi32(0xFF00),
                a256 = _mm256_set1_epi32(256);
  __m256i k = _mm256_sub_epi32(a256, _mm256_srli_epi32(n, 24));
  k = _mm256_or_si256(k, _mm256_slli_epi32(k, 16));
  const __m256i rb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, aRedBlue), k), 8);
  const __m256i g = _mm256_and_si256(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), k), aGreen);
  const __m256i isClear = _mm256_cmpeq_epi32(_mm256_srli_epi32(n, 24), _mm256_setzero_si256());
  return _mm256_blendv_epi8(_mm256_add_epi32(_mm256_or_si256(rb, g), n), d, isClear);
}

// Eight pixels a step, and the last few of the row as one masked step: a sprite's rows are a few tens of
// pixels, whose leftover pixels one at a time took as long as the rest of the row.
__attribute__((target("avx2"))) int32_t Avx2Over(uint32_t* theDest, const uint32_t* theSource,
                                                 int32_t theCount) {
  int32_t i = 0;
  for (; i + 8 <= theCount; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theDest + i));
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSource + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(theDest + i), Avx2Over8(d, n));
  }
  if (i < theCount) {
    // Lanes past the row are neither read nor written.
    const __m256i aMask =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(theCount - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int* aDest = reinterpret_cast<int*>(theDest + i);
    const __m256i d = _mm256_maskload_epi32(aDest, aMask);
    const __m256i n = _mm256_maskload_epi32(reinterpret_cast<const int*>(theSource + i), aMask);
    _mm256_maskstore_epi32(aDest, aMask, Avx2Over8(d, n));
    i = theCount;
  }
  return i;
}

__attribute__((target("avx2"))) int32_t Avx2Add(uint32_t* theDest, const uint32_t* theSource,
                                                int32_t theCount) {
  const __m256i aColour = _mm256_set1_epi32(0x00FFFFFF);
  int32_t i = 0;
  for (; i + 8 <= theCount; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theDest + i));
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSource + i));
    // The sum keeps the destination's top byte; it is cleared under every value with colour.
    const __m256i aColourOfN = _mm256_and_si256(n, aColour);
    const __m256i aSum = _mm256_adds_epu8(d, aColourOfN);
    const __m256i isBlack = _mm256_cmpeq_epi32(aColourOfN, _mm256_setzero_si256());
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(theDest + i),
                        _mm256_and_si256(aSum, _mm256_or_si256(isBlack, aColour)));
  }
  return i;
}

// Eight pixels a step. Each channel's destination × weight + source × tint stays below 2^16 (the source
// channel is at most its alpha, the tint at most its alpha, and alpha × tint alpha at most 255 × the
// weight's complement + 254), so it fits a 16-bit lane: red and blue in the lanes of one word, green (with
// the alpha beside it, dropped) in the other. alpha × tint alpha / 255 is (x × 0x8081) >> 23, exact for
// every x up to 255 × 255.
__attribute__((target("avx2"))) int32_t Avx2Tint(uint32_t* theDest, const uint32_t* theSource,
                                                 int32_t theCount, const RowTint& theTint) {
  const __m256i aRedBlue = _mm256_set1_epi32(0x00FF00FF), aGreen = _mm256_set1_epi32(0xFF00),
                a256 = _mm256_set1_epi32(256), a255 = _mm256_set1_epi32(255), aZero = _mm256_setzero_si256();
  const __m256i aTintAlpha = _mm256_set1_epi32(int(theTint.mAlpha));
  const __m256i aTintRedBlue = _mm256_set1_epi32(int(theTint.mRed << 16 | theTint.mBlue));
  const __m256i aTintGreen = _mm256_set1_epi32(int(theTint.mGreen));
  const __m256i aReciprocal = _mm256_set1_epi32(0x8081);
  const __m256i isTintOpaque = theTint.mAlpha == 255 ? _mm256_set1_epi32(-1) : aZero;
  int32_t i = 0;
  for (; i + 8 <= theCount; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theDest + i));
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSource + i));
    const __m256i a = _mm256_srli_epi32(n, 24);
    const __m256i aWeight =
        _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(a, aTintAlpha), aReciprocal), 7);
    __m256i k = _mm256_sub_epi32(a256, aWeight);
    k = _mm256_andnot_si256(_mm256_and_si256(_mm256_cmpeq_epi32(a, a255), isTintOpaque), k);
    k = _mm256_or_si256(k, _mm256_slli_epi32(k, 16));
    const __m256i rb =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(d, aRedBlue), k),
                                           _mm256_mullo_epi16(_mm256_and_si256(n, aRedBlue), aTintRedBlue)),
                          8);
    const __m256i g =
        _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(d, 8), k),
                                          _mm256_mullo_epi16(_mm256_srli_epi16(n, 8), aTintGreen)),
                         aGreen);
    const __m256i isClear = _mm256_cmpeq_epi32(a, aZero);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(theDest + i),
                        _mm256_blendv_epi8(_mm256_or_si256(rb, g), d, isClear));
  }
  return i;
}

// Sixteen values a step: their low halves packed (without saturating, the high halves being cleared
// first), the two 128-bit lanes put back in order.
__attribute__((target("avx2"))) int32_t Avx2Narrow(uint16_t* theDest, const uint32_t* theSource,
                                                   int32_t theCount) {
  const __m256i aLow = _mm256_set1_epi32(0xFFFF);
  int32_t i = 0;
  for (; i + 16 <= theCount; i += 16) {
    const __m256i a =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSource + i)), aLow);
    const __m256i b =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSource + i + 8)), aLow);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(theDest + i),
                        _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8));
  }
  return i;
}
#else
bool HasAvx2() { return false; }
int32_t Avx2Narrow(uint16_t*, const uint32_t*, int32_t) { return 0; }
int32_t Avx2Tint(uint32_t*, const uint32_t*, int32_t, const RowTint&) { return 0; }
int32_t Avx2Over(uint32_t*, const uint32_t*, int32_t) { return 0; }
int32_t Avx2Add(uint32_t*, const uint32_t*, int32_t) { return 0; }
#endif

// The wide form for as many pixels as it takes where the processor has it, the plain form for the rest.
template <typename Wide, typename Plain, typename Pixel>
void Run(Wide theWide, Plain thePlain, Pixel* theDest, const uint32_t* theSource, int32_t theCount) {
  thePlain(theDest, theSource, HasAvx2() ? theWide(theDest, theSource, theCount) : 0, theCount);
}

}  // namespace

void OverRow32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount) {
  Run(Avx2Over, PlainOver, theDest, theSource, theCount);
}

void AddRow32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount) {
  Run(Avx2Add, PlainAdd, theDest, theSource, theCount);
}

void TintRow32(uint32_t* theDest, const uint32_t* theSource, int32_t theCount, uint32_t theRed,
               uint32_t theGreen, uint32_t theBlue, uint32_t theAlpha) {
  const RowTint aTint{theRed, theGreen, theBlue, theAlpha};
  PlainTint(theDest, theSource, HasAvx2() ? Avx2Tint(theDest, theSource, theCount, aTint) : 0, theCount,
            aTint);
}

void NarrowRow16(uint16_t* theDest, const uint32_t* theSource, int32_t theCount) {
  Run(Avx2Narrow, PlainNarrow, theDest, theSource, theCount);
}

}  // namespace Fayn::DDI
