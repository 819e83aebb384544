// Stretched blits: a nearest-sample form and a separable filtered form over integer accumulators. Every
// sample is kept inside the source rectangle and the source image, and every write inside this image,
// whatever rectangles the caller passes.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/PixelMath.h"

#include <algorithm>
#include <cmath>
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

// A blend of the filtered or sampled source value v (8 bits per channel) of alpha sa over d.
inline uint32_t StretchBlend(uint32_t d, uint32_t sa, uint32_t r, uint32_t g, uint32_t b) {
  const uint32_t da = A(d);
  const uint32_t na = da + ((255u - da) * sa) / 255u;
  const uint32_t w = (sa * 255u) / na, iw = 256u - w;
  return (na << 24) | ((((iw * ((d >> 16) & 0xFFu)) >> 8) + ((r * w) >> 8)) << 16) |
         ((((iw * ((d >> 8) & 0xFFu)) >> 8) + ((g * w) >> 8)) << 8) |
         (((iw * (d & 0xFFu)) >> 8) + ((b * w) >> 8));
}

// Blue, green, red, alpha.
struct Acc {
  int32_t c[4];
};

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
    for (int i = 0; i < aDest.mHeight; ++i, sy += aStepY) {
      const uint32_t* s = aSrcBits + size_t(aYs.Clamp(sy)) * size_t(aSrc->mWidth);
      uint32_t* d = GetBits() + size_t(aDest.mY + i) * size_t(mWidth) + size_t(aDest.mX);
      for (int j = 0; j < aDest.mWidth; ++j) {
        const uint32_t ss = s[aColumns[size_t(j)]];
        const uint32_t sa = A(ss);
        if (sa == 0) continue;
        const uint32_t dd = d[j], da = A(dd);
        const uint32_t na = da + ((255u - da) * sa) / 255u;
        const uint32_t w = (sa * 255u) / na, iw = 256u - w;
        d[j] = (na << 24) | ((((iw * R(dd)) >> 8) + ((w * R(ss)) >> 8)) & 0xFF0000u) |
               ((((iw * G(dd)) >> 8) + ((w * G(ss)) >> 8)) & 0xFF00u) |
               ((((iw * B(dd)) >> 8) + ((w * B(ss)) >> 8)) & 0xFFu);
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
  std::vector<Acc> aHorz(size_t(ch) * aCols, Acc{});
  auto aCol = [&](int64_t theIndex) { return size_t(std::clamp<int64_t>(theIndex, 0, int64_t(aCols) - 1)); };

  for (int aRow = 0; aRow < ch; ++aRow) {
    const uint32_t* s = aSrcBits + size_t(iy + aRow) * size_t(aW);
    Acc* h = &aHorz[size_t(aRow) * aCols];
    if (sw >= dw) {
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
    } else {
      const double aStep = dw == 1 ? sw / dw : (sw - 1) / (dw - 1);
      for (int k = 1; k <= dw; ++k) {
        const double aPos = sx + (k - 1) * aStep;
        const int p = aXs.Clamp(aPos);
        const int32_t w1 = int32_t((1 - std::clamp(aPos - p, 0.0, 1.0)) * 257), w2 = 257 - w1;
        // The pixel to the right stays inside the rectangle and the image: at their last column it is
        // the same pixel, which carries weight 0 there.
        const int aNext = aXs.Clamp(p + 1);
        Acc& anAcc = h[size_t(k)];
        anAcc = Acc{};
        AddPixel(anAcc, s[p], w1);
        AddPixel(anAcc, s[aNext], w2);
      }
    }
  }

  std::vector<Acc> aVert((size_t(dh) + 4) * aCols, Acc{});
  auto aRowAt = [&](int64_t theIndex) {
    return &aVert[size_t(std::clamp<int64_t>(theIndex, 0, int64_t(dh) + 3)) * aCols];
  };
  const int aUsed = dw + 2;
  if (sh >= dh) {
    const double f = dh / sh;
    const double aBase = (iy - sy) * f + 1.0;
    const int32_t aWhole = int32_t(f * 256);
    for (int i = 0; i < ch; ++i) {
      const double t = i * f + aBase;
      const int p = int(std::floor(t)), q = int(std::floor(t + f));
      const Acc* h = &aHorz[size_t(i) * aCols];
      if (p == q) {
        AddRow(aRowAt(p), h, aUsed, aWhole);
      } else {
        AddRow(aRowAt(p), h, aUsed, int32_t((q - t) * 256));
        AddRow(aRowAt(q), h, aUsed, int32_t((t + f - q) * 256));
      }
    }
  } else {
    const double aStep = dh == 1 ? sh / dh : (sh - 1) / (dh - 1);
    const double aTop = std::max(0.0, sy - std::trunc(sy));
    for (int k = 1; k <= dh; ++k) {
      const double aPos = aTop + (k - 1) * aStep;
      const int p = std::min(int(aPos), ch - 1);
      const int32_t w1 = int32_t((1 - std::clamp(aPos - p, 0.0, 1.0)) * 256), w2 = 256 - w1;
      // The last window row stands in for the row below it.
      const int aNext = std::min(p + 1, ch - 1);
      Acc* v = aRowAt(k);
      AddRow(v, &aHorz[size_t(p) * aCols], aUsed, w1);
      AddRow(v, &aHorz[size_t(aNext) * aCols], aUsed, w2);
    }
  }

  const TRect<int> aDest = theDestRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
  uint32_t* aBits = GetBits();
  for (int i = aDest.mY - dy; i < aDest.mY - dy + aDest.mHeight; ++i) {
    const Acc* v = &aVert[size_t(i + 1) * aCols];
    uint32_t* d = aBits + size_t(dy + i) * size_t(mWidth);
    for (int j = aDest.mX - dx; j < aDest.mX - dx + aDest.mWidth; ++j) {
      const Acc& anAcc = v[size_t(j) + 1];
      const uint32_t sa = uint32_t(anAcc.c[3] >> 16);
      if (sa == 0) continue;
      uint32_t& aPixel = d[dx + j];
      aPixel = StretchBlend(aPixel, sa, uint32_t(anAcc.c[2] >> 16), uint32_t(anAcc.c[1] >> 16),
                            uint32_t(anAcc.c[0] >> 16));
    }
  }
  BitsChanged();
}

}  // namespace Fayn
