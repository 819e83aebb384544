// Stretched blits: a nearest-sample form and a separable filtered form over integer accumulators. Every
// sample is kept inside the source rectangle and the source image, and every write inside this image,
// whatever rectangles the caller passes.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/PixelMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace Fayn {

using namespace PixelMath;

namespace {

// The source pixels' integer range: the source rectangle cut to the image (empty when lo > hi).
struct SampleRange {
  int lo, hi;
  SampleRange(double theStart, double theLength, int theSize) {
    const double aLo = std::max(0.0, std::floor(theStart));
    const double aHi = std::min(double(theSize) - 1.0, std::ceil(theStart + theLength) - 1.0);
    lo = aLo > double(theSize) ? theSize : int(aLo);
    hi = aHi < -1.0 ? -1 : int(aHi);
  }
  bool Empty() const { return lo > hi; }
  int Clamp(double theValue) const {
    if (!(theValue >= double(lo))) return lo;
    if (theValue >= double(hi)) return hi;
    return int(theValue);
  }
  int Clamp(int theValue) const { return std::clamp(theValue, lo, hi); }
};

// A blend of the filtered value (8 bits per channel) of alpha sa over d, each channel on its own.
inline uint32_t StretchBlend(uint32_t d, uint32_t sa, uint32_t r, uint32_t g, uint32_t b) {
  Weights aW{255u, sa, 256u - sa};
  if (A(d) != 255u) BlendWeights(d, sa, aW);
  const uint32_t na = aW.na, w = aW.w, iw = aW.iw;
  return (na << 24) | ((((iw * ((d >> 16) & 0xFFu)) >> 8) + ((r * w) >> 8)) << 16) |
         ((((iw * ((d >> 8) & 0xFFu)) >> 8) + ((g * w) >> 8)) << 8) |
         (((iw * (d & 0xFFu)) >> 8) + ((b * w) >> 8));
}

// Blue, green, red, alpha.
struct Acc {
  int32_t c[4];
};

// The rows below are plain 32-bit arithmetic, which wide vectors speed up several times where the
// processor has them; the plain build stays the fallback.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define FAYN_STRETCH_ROW __attribute__((target_clones("avx2", "default")))
#else
#define FAYN_STRETCH_ROW
#endif

// Nearest samples over an opaque row: the new alpha stays 255 and the weight is the sample's alpha, so a
// clear sample reproduces the pixel.
FAYN_STRETCH_ROW void FastOpaqueRow(const uint32_t* s, uint32_t* d, int theCount) {
  for (int i = 0; i < theCount; ++i) {
    const uint32_t ss = s[i], dd = d[i], w = A(ss), iw = 256u - w;
    d[i] = 0xFF000000u | ((((iw * R(dd)) >> 8) + ((w * R(ss)) >> 8)) & 0xFF0000u) |
           ((((iw * G(dd)) >> 8) + ((w * G(ss)) >> 8)) & 0xFF00u) |
           ((((iw * B(dd)) >> 8) + ((w * B(ss)) >> 8)) & 0xFFu);
  }
}

// Filtered values over an opaque row, each channel on its own.
FAYN_STRETCH_ROW void SlowOpaqueRow(const uint32_t* v, uint32_t* d, int theCount) {
  for (int i = 0; i < theCount; ++i) {
    const uint32_t vv = v[i], dd = d[i], w = A(vv), iw = 256u - w;
    auto c = [&](int theShift) {
      return (((iw * ((dd >> theShift) & 0xFFu)) >> 8) + ((((vv >> theShift) & 0xFFu) * w) >> 8)) << theShift;
    };
    d[i] = 0xFF000000u | c(16) | c(8) | c(0);
  }
}

// Two rows of the horizontal pass weighted and summed, each value >> 16, packed as pixels.
FAYN_STRETCH_ROW void LerpRow(const Acc* h1, const Acc* h2, int32_t w1, int32_t w2, uint32_t* theOut,
                              int theCount) {
  for (int i = 0; i < theCount; ++i) {
    const int32_t* a = h1[i].c;
    const int32_t* b = h2[i].c;
    theOut[i] = uint32_t((a[3] * w1 + b[3] * w2) >> 16) << 24 |
                uint32_t((a[2] * w1 + b[2] * w2) >> 16) << 16 | uint32_t((a[1] * w1 + b[1] * w2) >> 16) << 8 |
                uint32_t((a[0] * w1 + b[0] * w2) >> 16);
  }
}

bool OpaqueRun(const uint32_t* d, int theCount) {
  uint32_t anAll = 0xFF000000u;
  for (int i = 0; i < theCount; ++i) anAll &= d[i];
  return anAll == 0xFF000000u;
}

inline void AddPixel(Acc& theAcc, uint32_t thePixel, int32_t theWeight) {
  theAcc.c[0] += int32_t(thePixel & 0xFFu) * theWeight;
  theAcc.c[1] += int32_t((thePixel >> 8) & 0xFFu) * theWeight;
  theAcc.c[2] += int32_t((thePixel >> 16) & 0xFFu) * theWeight;
  theAcc.c[3] += int32_t(thePixel >> 24) * theWeight;
}

inline void AddRow(Acc* theDst, const Acc* theSrc, int theCount, int32_t theWeight) {
  int32_t* d = &theDst[0].c[0];
  const int32_t* s = &theSrc[0].c[0];
  for (int i = 0; i < theCount * 4; ++i) d[i] += s[i] * theWeight;
}

// Enlarging, every row takes the same two source columns with the same weights for each column.
struct Tap {
  int p, next;
  int32_t w1, w2;
};

// One row of the horizontal pass when enlarging: each accumulator set to the weighted sum of its two
// source pixels, channel by channel. The products are at most 255 x 257, so with vectors each pair of
// them is one multiply-add of 16-bit lanes.
void TapRow(const uint32_t* s, const Tap* theTaps, Acc* h, int theCount) {
#if defined(__SSE2__)
  const __m128i aZero = _mm_setzero_si128();
  for (int k = 0; k < theCount; ++k) {
    const Tap& t = theTaps[k];
    // Blue, green, red and alpha of the two pixels side by side, each pair against the two weights.
    const __m128i aPair =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s[t.p])), _mm_cvtsi32_si128(int(s[t.next])));
    const __m128i aWeights = _mm_set1_epi32(int(uint32_t(t.w1) | (uint32_t(t.w2) << 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h[k].c),
                     _mm_madd_epi16(_mm_unpacklo_epi8(aPair, aZero), aWeights));
  }
#else
  for (int k = 0; k < theCount; ++k) {
    const Tap& t = theTaps[k];
    h[k] = Acc{};
    AddPixel(h[k], s[t.p], t.w1);
    AddPixel(h[k], s[t.next], t.w2);
  }
#endif
}

// Enlarging both ways, a row of the horizontal pass fits 16 bits a channel: each value is at most
// 255 x 257. With vectors each is kept less 32768, as a signed lane, so that two rows weighted and summed
// are one multiply-add of 16-bit lanes and the sums never leave 32 bits.
using Row16 = uint16_t;
#if defined(__SSE2__)
constexpr uint32_t kRow16Bias = 0x8000u;
#else
constexpr uint32_t kRow16Bias = 0;
#endif

// TapRow into 16-bit channels, four a pixel.
void TapRow16(const uint32_t* s, const Tap* theTaps, Row16* h, int theCount) {
  int k = 0;
#if defined(__SSE2__)
  const __m128i aZero = _mm_setzero_si128();
  const __m128i aBias = _mm_set1_epi32(int(kRow16Bias));
  auto aSums = [&](const Tap& t) {
    const __m128i aPair =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s[t.p])), _mm_cvtsi32_si128(int(s[t.next])));
    const __m128i aWeights = _mm_set1_epi32(int(uint32_t(t.w1) | (uint32_t(t.w2) << 16)));
    return _mm_sub_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(aPair, aZero), aWeights), aBias);
  };
  for (; k + 2 <= theCount; k += 2)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + size_t(k) * 4),
                     _mm_packs_epi32(aSums(theTaps[k]), aSums(theTaps[k + 1])));
  if (k < theCount) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(h + size_t(k) * 4),
                     _mm_packs_epi32(aSums(theTaps[k]), aZero));
    ++k;
  }
#endif
  for (; k < theCount; ++k) {
    const Tap& t = theTaps[k];
    for (int c = 0; c < 4; ++c) {
      const uint32_t aSum =
          ((s[t.p] >> (8 * c)) & 0xFFu) * uint32_t(t.w1) + ((s[t.next] >> (8 * c)) & 0xFFu) * uint32_t(t.w2);
      h[size_t(k) * 4 + size_t(c)] = Row16(aSum - kRow16Bias);
    }
  }
}

// One channel of two 16-bit rows weighted (w1 + w2 = 256) and summed, >> 16.
inline uint32_t Lerp16(Row16 a, Row16 b, int32_t w1, int32_t w2) {
  // Adding the bias back modulo 2^16 is flipping its bit.
  return uint32_t((int32_t(a ^ kRow16Bias) * w1 + int32_t(b ^ kRow16Bias) * w2) >> 16);
}
inline uint32_t Lerp16Pixel(const Row16* a, const Row16* b, int32_t w1, int32_t w2) {
  return Lerp16(a[3], b[3], w1, w2) << 24 | Lerp16(a[2], b[2], w1, w2) << 16 |
         Lerp16(a[1], b[1], w1, w2) << 8 | Lerp16(a[0], b[0], w1, w2);
}

#if defined(__SSE2__)
// Two pixels of two 16-bit rows weighted and summed: blue, green, red and alpha of each in 16-bit lanes.
// The bias of the two rows together is 32768 x 256, added back before the shift.
inline __m128i Lerp16Two(const Row16* a, const Row16* b, __m128i theWeights) {
  const __m128i aA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i aB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  const __m128i aBias = _mm_set1_epi32(int(kRow16Bias * 256u));
  const __m128i aLo =
      _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(aA, aB), theWeights), aBias), 16);
  const __m128i aHi =
      _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(aA, aB), theWeights), aBias), 16);
  return _mm_packs_epi32(aLo, aHi);
}
#endif

// LerpRow over 16-bit rows.
FAYN_STRETCH_ROW void LerpRow16(const Row16* h1, const Row16* h2, int32_t w1, int32_t w2, uint32_t* theOut,
                                int theCount) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i aWeights = _mm_set1_epi32(int(uint32_t(w1) | (uint32_t(w2) << 16)));
  for (; i + 4 <= theCount; i += 4) {
    const size_t o = size_t(i) * 4;
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(theOut + i),
        _mm_packus_epi16(Lerp16Two(h1 + o, h2 + o, aWeights), Lerp16Two(h1 + o + 8, h2 + o + 8, aWeights)));
  }
#endif
  for (; i < theCount; ++i) theOut[i] = Lerp16Pixel(h1 + size_t(i) * 4, h2 + size_t(i) * 4, w1, w2);
}

// LerpRow16 and SlowOpaqueRow in one pass, the filtered values never leaving registers.
FAYN_STRETCH_ROW void LerpOpaqueRow16(const Row16* h1, const Row16* h2, int32_t w1, int32_t w2, uint32_t* d,
                                      int theCount) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i aWeights = _mm_set1_epi32(int(uint32_t(w1) | (uint32_t(w2) << 16)));
  const __m128i aZero = _mm_setzero_si128();
  const __m128i a256 = _mm_set1_epi16(256);
  const __m128i anOpaque = _mm_set1_epi32(int(0xFF000000u));
  // Each channel (256 - w) x d >> 8 plus v x w >> 8, w being the filtered alpha; every product fits
  // 16 bits.
  auto aBlend = [&](__m128i v, __m128i theDest) {
    const __m128i w = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(a256, w), theDest), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(v, w), 8));
  };
  for (; i + 4 <= theCount; i += 4) {
    const size_t o = size_t(i) * 4;
    __m128i* aOut = reinterpret_cast<__m128i*>(d + i);
    const __m128i aDest = _mm_loadu_si128(aOut);
    const __m128i aLo = aBlend(Lerp16Two(h1 + o, h2 + o, aWeights), _mm_unpacklo_epi8(aDest, aZero));
    const __m128i aHi = aBlend(Lerp16Two(h1 + o + 8, h2 + o + 8, aWeights), _mm_unpackhi_epi8(aDest, aZero));
    _mm_storeu_si128(aOut, _mm_or_si128(_mm_packus_epi16(aLo, aHi), anOpaque));
  }
#endif
  for (; i < theCount; i += 4) {
    uint32_t aPart[4];
    const int aLeft = std::min(theCount - i, 4);
    for (int j = 0; j < aLeft; ++j)
      aPart[j] = Lerp16Pixel(h1 + size_t(i + j) * 4, h2 + size_t(i + j) * 4, w1, w2);
    SlowOpaqueRow(aPart, d + i, aLeft);
  }
}

}  // namespace

bool MemoryImage::StretchBltClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
                                       const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
                                       TRect<int>& theDestRectOut) {
  theDestRectOut = theDestRect.Intersection(theClipRect);
  if (theDestRect.mWidth <= 0 || theDestRect.mHeight <= 0) return false;
  const double sx = double(theSrcRect.mWidth) / theDestRect.mWidth;
  const double sy = double(theSrcRect.mHeight) / theDestRect.mHeight;
  theSrcRectOut =
      TRect<double>(theSrcRect.mX + (theDestRectOut.mX - double(theDestRect.mX)) * sx,
                    theSrcRect.mY + (theDestRectOut.mY - double(theDestRect.mY)) * sy,
                    theSrcRect.mWidth + (theDestRectOut.mWidth - double(theDestRect.mWidth)) * sx,
                    theSrcRect.mHeight + (theDestRectOut.mHeight - double(theDestRect.mHeight)) * sy);
  return theSrcRectOut.mWidth > 0 && theSrcRectOut.mHeight > 0;
}

bool MemoryImage::StretchBltMirrorClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
                                             const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
                                             TRect<int>& theDestRectOut) {
  StretchBltClipHelper(theSrcRect, theClipRect, theDestRect, theSrcRectOut, theDestRectOut);
  if (theDestRect.mWidth <= 0 || theDestRect.mHeight <= 0) return false;
  const double sx = double(theSrcRect.mWidth) / theDestRect.mWidth;
  theSrcRectOut.mX = theSrcRect.mX + ((double(theDestRect.mWidth) - theDestRectOut.mWidth) -
                                      (double(theDestRectOut.mX) - theDestRect.mX)) *
                                         sx;
  return theSrcRectOut.mWidth > 0 && theSrcRectOut.mHeight > 0;
}

void MemoryImage::BltStretched(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
                               const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                               bool fastStretch, bool mirror) {
  // Software drawing has no mirrored stretch.
  if (mirror || theImage == nullptr) return;
  theImage->mDrawn = true;
  const TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
  TRect<double> aSrc;
  TRect<int> aDest;
  if (!StretchBltClipHelper(theSrcRect, aClip, theDestRect, aSrc, aDest)) return;
  if (fastStretch)
    FastStretchBlt(theImage, aDest, aSrc, theColor, theDrawMode);
  else
    SlowStretchBlt(theImage, aDest, aSrc, theColor, theDrawMode);
}

void MemoryImage::FastStretchBlt(Image* theImage, const TRect<int>& theDestRect,
                                 const TRect<double>& theSrcRect, const Color& theColor, int) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  MemoryImage* aSrc = theImage->AsMemoryImage();
  if (aSrc == nullptr) {
    BitsChanged();
    return;
  }
  const uint32_t* aSrcBits = aSrc->GetBits();
  const TRect<int> aDest = theDestRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
  const SampleRange aXs(theSrcRect.mX, theSrcRect.mWidth, aSrc->mWidth);
  const SampleRange aYs(theSrcRect.mY, theSrcRect.mHeight, aSrc->mHeight);
  const bool aWhite =
      theColor.mRed == 255 && theColor.mGreen == 255 && theColor.mBlue == 255 && theColor.mAlpha == 255;
  if (aWhite && !aXs.Empty() && !aYs.Empty() && theDestRect.mWidth > 0 && theDestRect.mHeight > 0) {
    const double aStepX = theSrcRect.mWidth / theDestRect.mWidth;
    const double aStepY = theSrcRect.mHeight / theDestRect.mHeight;
    // Positions are accumulated from the unclipped destination's corner; the part the image cuts off
    // is stepped over.
    double sy = theSrcRect.mY;
    for (int i = 0; i < aDest.mY - theDestRect.mY; ++i) sy += aStepY;
    std::vector<int> aColumns(size_t(std::max(aDest.mWidth, 0)));
    {
      double sx = theSrcRect.mX;
      for (int j = 0; j < aDest.mX - theDestRect.mX; ++j) sx += aStepX;
      for (int j = 0; j < aDest.mWidth; ++j, sx += aStepX) aColumns[size_t(j)] = aXs.Clamp(sx);
    }
    std::vector<uint32_t> aSampled(aColumns.size());
    int aSampledRow = -1;
    for (int i = 0; i < aDest.mHeight; ++i, sy += aStepY) {
      const int aSrcRow = aYs.Clamp(sy);
      uint32_t* d = GetBits() + size_t(aDest.mY + i) * size_t(mWidth) + size_t(aDest.mX);
      // Enlarged rows repeat: the samples of a source row are gathered once.
      if (aSrcRow != aSampledRow) {
        const uint32_t* s = aSrcBits + size_t(aSrcRow) * size_t(aSrc->mWidth);
        for (size_t j = 0; j < aColumns.size(); ++j) aSampled[j] = s[aColumns[j]];
        aSampledRow = aSrcRow;
      }
      // Over an opaque row a clear sample reproduces the pixel, so the row needs no test per pixel.
      if (OpaqueRun(d, aDest.mWidth)) {
        FastOpaqueRow(aSampled.data(), d, aDest.mWidth);
        continue;
      }
      for (int j = 0; j < aDest.mWidth; ++j) {
        const uint32_t ss = aSampled[size_t(j)], sa = A(ss);
        if (sa == 0) continue;
        const uint32_t dd = d[j];
        // The blend's two divisions come from the shared table.
        Weights aW{255u, sa, 256u - sa};
        BlendWeights(dd, sa, aW);
        d[j] = (aW.na << 24) | ((((aW.iw * R(dd)) >> 8) + ((aW.w * R(ss)) >> 8)) & 0xFF0000u) |
               ((((aW.iw * G(dd)) >> 8) + ((aW.w * G(ss)) >> 8)) & 0xFF00u) |
               ((((aW.iw * B(dd)) >> 8) + ((aW.w * B(ss)) >> 8)) & 0xFFu);
      }
    }
  }
  BitsChanged();
}

void MemoryImage::SlowStretchBlt(Image* theImage, const TRect<int>& theDestRect,
                                 const TRect<double>& theSrcRect, const Color&, int) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  MemoryImage* aSrc = theImage->AsMemoryImage();
  if (aSrc == nullptr) return;
  const uint32_t* aSrcBits = aSrc->GetBits();
  const int dx = theDestRect.mX, dy = theDestRect.mY, dw = theDestRect.mWidth, dh = theDestRect.mHeight;
  const double sx = theSrcRect.mX, sy = theSrcRect.mY, sw = theSrcRect.mWidth, sh = theSrcRect.mHeight;
  const int aW = aSrc->mWidth, aH = aSrc->mHeight;
  if (dw <= 0 || dh <= 0 || !(sw > 0) || !(sh > 0)) return;

  // The source window: the whole pixels the source rectangle touches, cut to the image. Its size is
  // taken from the cut corner, so that no accumulator index runs past its buffer.
  const SampleRange aXs(sx, sw, aW), aYs(sy, sh, aH);
  if (aXs.Empty() || aYs.Empty()) return;
  const int ix = aXs.lo, iy = aYs.lo;
  const int cw = std::min(int(std::ceil(sx - ix + sw)), aW - ix);
  const int ch = std::min(int(std::ceil(sy - iy + sh)), aH - iy);
  if (cw < 1 || ch < 1) return;

  const size_t aCols = size_t(dw) + 4;
  auto aCol = [&](int64_t theIndex) { return size_t(std::clamp<int64_t>(theIndex, 0, int64_t(aCols) - 1)); };

  std::vector<Tap> aTaps;
  if (sw < dw) {
    aTaps.resize(size_t(dw) + 1);
    const double aStep = dw == 1 ? sw / dw : (sw - 1) / (dw - 1);
    for (int k = 1; k <= dw; ++k) {
      const double aPos = sx + (k - 1) * aStep;
      const int p = aXs.Clamp(aPos);
      const int32_t w1 = int32_t((1 - std::clamp(aPos - p, 0.0, 1.0)) * 257);
      // The pixel to the right stays inside the rectangle and the image: at their last column it is
      // the same pixel, which carries weight 0 there.
      aTaps[size_t(k)] = Tap{p, aXs.Clamp(p + 1), w1, 257 - w1};
    }
  }
  // One row of the horizontal pass: window row theRow into the aCols accumulators at h. Each row stands
  // on its own, so the passes below make each row when they come to it, in one or two rows that stay in
  // cache. Enlarging sets accumulators 1 to dw only; the others keep the 0 they were made with.
  auto aHorizontal = [&](int theRow, Acc* h) {
    const uint32_t* s = aSrcBits + size_t(iy + theRow) * size_t(aW);
    if (sw < dw) {
      TapRow(s, aTaps.data() + 1, h + 1, dw);
      return;
    }
    std::fill(h, h + aCols, Acc{});
    const double f = dw / sw;
    const double aBase = (ix - sx) * f + 1.0;
    const int32_t aWhole = int32_t(f * 257);
    for (int i = 0; i < cw; ++i) {
      const double t = i * f + aBase;
      const int p = int(t), q = int(t + f);
      const uint32_t aPixel = s[ix + i];
      if (p == q) {
        AddPixel(h[aCol(p)], aPixel, aWhole);
      } else {
        AddPixel(h[aCol(p)], aPixel, int32_t((q - t) * 257));
        AddPixel(h[aCol(int64_t(p) + 1)], aPixel, int32_t((t + f - q) * 257));
      }
    }
  };

  const TRect<int> aDest = theDestRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
  uint32_t* aBits = GetBits();
  // One destination row from its accumulators (row i + 1 of the vertical pass, given as two weighted
  // rows of the horizontal one when enlarging).
  const int aFirst = aDest.mX - dx, aCount = aDest.mWidth;
  std::vector<uint32_t> aFiltered(size_t(std::max(aCount, 0)));
  auto aRow = [&](int i) { return aBits + size_t(dy + i) * size_t(mWidth) + size_t(dx + aFirst); };
  // The filtered values over a row that is not all opaque, pixel by pixel.
  auto aBlendRow = [&](uint32_t* d) {
    for (int j = 0; j < aCount; ++j) {
      const uint32_t v = aFiltered[size_t(j)], sa = A(v);
      if (sa == 0) continue;
      d[j] = StretchBlend(d[j], sa, (v >> 16) & 0xFFu, (v >> 8) & 0xFFu, v & 0xFFu);
    }
  };
  // One destination row from its filtered values (accumulator >> 16, packed as a pixel).
  auto anOutput = [&](int i) {
    uint32_t* d = aRow(i);
    // Over an opaque row a weight of 0 reproduces the pixel, so the row needs no test per pixel.
    if (OpaqueRun(d, aCount))
      SlowOpaqueRow(aFiltered.data(), d, aCount);
    else
      aBlendRow(d);
  };
  auto aPack = [](const int32_t* c) {
    return uint32_t(c[3] >> 16) << 24 | uint32_t(c[2] >> 16) << 16 | uint32_t(c[1] >> 16) << 8 |
           uint32_t(c[0] >> 16);
  };

  if (sh >= dh) {
    std::vector<Acc> aVert((size_t(dh) + 4) * aCols, Acc{});
    auto aRowAt = [&](int64_t theIndex) {
      return &aVert[size_t(std::clamp<int64_t>(theIndex, 0, int64_t(dh) + 3)) * aCols];
    };
    const int aUsed = dw + 2;
    const double f = dh / sh;
    const double aBase = (iy - sy) * f + 1.0;
    const int32_t aWhole = int32_t(f * 256);
    std::vector<Acc> aRow(aCols, Acc{});
    for (int i = 0; i < ch; ++i) {
      const double t = i * f + aBase;
      const int p = int(std::floor(t)), q = int(std::floor(t + f));
      aHorizontal(i, aRow.data());
      const Acc* h = aRow.data();
      if (p == q) {
        AddRow(aRowAt(p), h, aUsed, aWhole);
      } else {
        AddRow(aRowAt(p), h, aUsed, int32_t((q - t) * 256));
        AddRow(aRowAt(q), h, aUsed, int32_t((t + f - q) * 256));
      }
    }
    for (int i = aDest.mY - dy; i < aDest.mY - dy + aDest.mHeight; ++i) {
      const Acc* v = &aVert[size_t(i + 1) * aCols + size_t(aFirst) + 1];
      for (int j = 0; j < aCount; ++j) aFiltered[size_t(j)] = aPack(v[j].c);
      anOutput(i);
    }
  } else {
    const double aStep = dh == 1 ? sh / dh : (sh - 1) / (dh - 1);
    const double aTop = std::max(0.0, sy - std::trunc(sy));
    // Two rows of the horizontal pass, an even and an odd one: the rows a destination row reads are
    // neighbours and only move down, so each is made once.
    int aHeld[2] = {-1, -1};
    // Destination row i reads window rows p and p + 1 (the last window row stands in for the row below
    // it), weighted w1 and w2 of 256.
    struct RowPair {
      int p, q;
      int32_t w1, w2;
    };
    auto aRowPair = [&](int i) {
      const double aPos = aTop + i * aStep;
      const int p = std::min(int(aPos), ch - 1);
      const int32_t w1 = int32_t((1 - std::clamp(aPos - p, 0.0, 1.0)) * 256);
      return RowPair{p, std::min(p + 1, ch - 1), w1, 256 - w1};
    };
    if (sw < dw) {
      std::vector<Row16> aRows(2 * aCols * 4, Row16(0));
      auto aRowAt = [&](int theRow) {
        Row16* h = &aRows[size_t(theRow & 1) * aCols * 4];
        if (aHeld[theRow & 1] != theRow) {
          TapRow16(aSrcBits + size_t(iy + theRow) * size_t(aW), aTaps.data() + 1, h + 4, dw);
          aHeld[theRow & 1] = theRow;
        }
        return h;
      };
      for (int i = aDest.mY - dy; i < aDest.mY - dy + aDest.mHeight; ++i) {
        const RowPair r = aRowPair(i);
        const Row16* h1 = aRowAt(r.p) + size_t(aFirst + 1) * 4;
        const Row16* h2 = aRowAt(r.q) + size_t(aFirst + 1) * 4;
        uint32_t* d = aRow(i);
        if (OpaqueRun(d, aCount)) {
          LerpOpaqueRow16(h1, h2, r.w1, r.w2, d, aCount);
        } else {
          LerpRow16(h1, h2, r.w1, r.w2, aFiltered.data(), aCount);
          aBlendRow(d);
        }
      }
      BitsChanged();
      return;
    }
    std::vector<Acc> aRows(2 * aCols, Acc{});
    auto aRowAt = [&](int theRow) {
      Acc* h = &aRows[size_t(theRow & 1) * aCols];
      if (aHeld[theRow & 1] != theRow) {
        aHorizontal(theRow, h);
        aHeld[theRow & 1] = theRow;
      }
      return h;
    };
    for (int i = aDest.mY - dy; i < aDest.mY - dy + aDest.mHeight; ++i) {
      const RowPair r = aRowPair(i);
      const Acc* h1 = aRowAt(r.p);
      const Acc* h2 = aRowAt(r.q);
      LerpRow(h1 + aFirst + 1, h2 + aFirst + 1, r.w1, r.w2, aFiltered.data(), aCount);
      anOutput(i);
    }
  }
  BitsChanged();
}

}  // namespace Fayn
