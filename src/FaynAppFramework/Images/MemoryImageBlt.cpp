// Axis-aligned software blits of one memory image into another.
#include "FaynAppFramework/Images/AddWhiteRows.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/PixelMath.h"

#include <algorithm>
#include <vector>

namespace Fayn {

using namespace PixelMath;

namespace {

// Cuts the source rectangle to the source image and the destination to its image, moving both alike.
// False when nothing is left.
bool ClipBlt(int& x, int& y, TRect<int>& theSrc, int theSrcW, int theSrcH, int theDstW, int theDstH) {
  int64_t sx = theSrc.mX, sy = theSrc.mY, w = theSrc.mWidth, h = theSrc.mHeight, dx = x, dy = y;
  auto aCut = [](int64_t& s, int64_t& d, int64_t& len, int64_t theSrcLimit, int64_t theDstLimit) {
    if (s < 0) d -= s, len += s, s = 0;
    if (d < 0) s -= d, len += d, d = 0;
    len = std::min({len, theSrcLimit - s, theDstLimit - d});
  };
  aCut(sx, dx, w, theSrcW, theDstW);
  aCut(sy, dy, h, theSrcH, theDstH);
  if (w <= 0 || h <= 0) return false;
  theSrc = TRect<int>(int(sx), int(sy), int(w), int(h));
  x = int(dx);
  y = int(dy);
  return true;
}

// The source of a blit, marked drawn, with its rectangle and position cut to both images; null when nothing
// is left to draw (a destination that was only clipped away still counts as changed).
MemoryImage* BltSource(MemoryImage& theDst, Image* theImage, int& x, int& y, TRect<int>& theRect) {
  theImage->mDrawn = true;
  MemoryImage* aSrc = theImage->AsMemoryImage();
  if (aSrc == nullptr) return nullptr;
  if (!ClipBlt(x, y, theRect, aSrc->mWidth, aSrc->mHeight, theDst.mWidth, theDst.mHeight)) {
    theDst.BitsChanged();
    return nullptr;
  }
  return aSrc;
}

// Source rows as ARGB words: straight from the pixel array, or expanded from the colour table one row at
// a time so that a palettised source keeps its palette.
class SourceRows {
 public:
  explicit SourceRows(MemoryImage* theSrc) : mSrc(theSrc) {
    if (theSrc->mColorTable == nullptr)
      mBits = theSrc->GetBits();
    else
      mRow.resize(size_t(theSrc->mWidth));
  }

  const uint32_t* Row(int theY, int theX, int theWidth) {
    const size_t anOffset = size_t(theY) * size_t(mSrc->mWidth) + size_t(theX);
    if (mBits != nullptr) return mBits + anOffset;
    for (int i = 0; i < theWidth; ++i)
      mRow[size_t(i)] = mSrc->mColorTable[mSrc->mColorIndices[anOffset + size_t(i)]];
    return mRow.data();
  }

 private:
  MemoryImage* mSrc;
  const uint32_t* mBits = nullptr;
  std::vector<uint32_t> mRow;
};

// The tinted blend of one source pixel over a destination pixel with the given weights.
inline uint32_t Tint(uint32_t ss, uint32_t dd, const Weights& w, uint32_t red, uint32_t green,
                     uint32_t blue) {
  return (w.na << 24) | ((((w.iw * R(dd)) >> 8) + ((red * ((w.w * R(ss)) >> 8)) >> 8)) & 0x00FF0000u) |
         ((((w.iw * G(dd)) >> 8) + ((w.w * G(ss) * green) >> 16)) & 0x0000FF00u) |
         ((((w.iw * B(dd)) >> 8) + ((w.w * B(ss) * blue) >> 16)) & 0x000000FFu);
}

// Over an opaque row the tinted blend is branch-free 32-bit arithmetic, which wide vectors speed up
// several times where the processor has them; the plain build stays the fallback. ThreadSanitizer builds
// keep the plain one only: the clone's resolver runs before the sanitizer's run time is ready and crashes.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void TintOpaqueRow(const uint32_t* s, uint32_t* d, int n, uint32_t ca, uint32_t red, uint32_t green,
                   uint32_t blue) {
  for (int i = 0; i < n; ++i) {
    const uint32_t a = (A(s[i]) * ca) / 255u;
    d[i] = Tint(s[i], d[i], Weights{255u, a, 256u - a}, red, green, blue);
  }
}

// A run of soft source pixels over an opaque destination, branch-free like the tinted row above.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void SoftRunOverOpaque(const uint32_t* s, uint32_t* d, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t aa = A(s[i]), ia = 256u - aa, dd = d[i], ss = s[i];
    d[i] = ((((ia * RB(dd)) >> 8) + ((aa * RB(ss)) >> 8)) & 0x00FF00FFu) |
           ((((ia * G(dd)) >> 8) + ((aa * G(ss)) >> 8)) & 0x0000FF00u) | 0xFF000000u;
  }
}

bool IsWhite(const Color& c) { return c.mRed == 255 && c.mGreen == 255 && c.mBlue == 255 && c.mAlpha == 255; }

}  // namespace

void MemoryImage::Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                      const Color& theColor, int theDrawMode) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  if (theDrawMode == 0)
    NormalBlt(theImage, theX, theY, theSrcRect, theColor);
  else if (theDrawMode == 1)
    AdditiveBlt(theImage, theX, theY, theSrcRect, theColor);
}

void MemoryImage::BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                       const TRect<int>& theClipRect, const Color& theColor, int theDrawMode) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;
  BltRotated(theImage, theX, theY, theSrcRect, theClipRect, theColor, theDrawMode, 0.0, 0, 0);
}

void MemoryImage::NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                            const Color& theColor) {
  TRect<int> aRect = theSrcRect;
  MemoryImage* aSrc = BltSource(*this, theImage, theX, theY, aRect);
  if (aSrc == nullptr) return;
  uint32_t* aDstBits = GetBits();
  const size_t aDstStride = size_t(mWidth);

  if (!mHasAlpha && !mHasTrans && IsWhite(theColor)) {
    const uint8_t* aRuns = aSrc->GetRLAlphaData();
    SourceRows aRows(aSrc);
    for (int y = 0; y < aRect.mHeight; ++y) {
      const int aSrcY = aRect.mY + y;
      const uint32_t* s = aRows.Row(aSrcY, aRect.mX, aRect.mWidth);
      const uint8_t* aRun = aRuns + size_t(aSrcY) * size_t(aSrc->mWidth) + size_t(aRect.mX);
      uint32_t* d = aDstBits + size_t(theY + y) * aDstStride + size_t(theX);
      int aLeft = aRect.mWidth;
      while (aLeft > 0) {
        const int aCount = std::min(int(*aRun), aLeft);
        const uint32_t a = A(*s);
        if (a == 255) {
          std::copy_n(s, aCount, d);
        } else if (a != 0) {
          SoftRunOverOpaque(s, d, aCount);
        }
        s += aCount;
        d += aCount;
        aRun += aCount;
        aLeft -= aCount;
      }
    }
    BitsChanged();
    return;
  }

  const uint32_t ca = uint32_t(theColor.mAlpha);
  const uint32_t aRed = uint32_t(theColor.mRed), aGreen = uint32_t(theColor.mGreen),
                 aBlue = uint32_t(theColor.mBlue);
  SourceRows aRows(aSrc);
  // One loop per colour kind, so that the choice is made once per blit.
  auto aDraw = [&](auto thePixel) {
    for (int y = 0; y < aRect.mHeight; ++y) {
      const uint32_t* s = aRows.Row(aRect.mY + y, aRect.mX, aRect.mWidth);
      uint32_t* d = aDstBits + size_t(theY + y) * aDstStride + size_t(theX);
      // Over an opaque row the weights need no lookup, and a weight of 0 reproduces the pixel, so the
      // row runs without branches.
      uint32_t anAllAlpha = 0xFFu;
      for (int i = 0; i < aRect.mWidth; ++i) anAllAlpha &= A(d[i]);
      if (anAllAlpha == 0xFFu) {
        thePixel.OpaqueRow(s, d, aRect.mWidth);
        continue;
      }
      for (int i = 0; i < aRect.mWidth; ++i) {
        const uint32_t ss = s[i];
        if (A(ss) == 0) continue;
        const uint32_t dd = d[i];
        Weights aW;
        if (!thePixel(ss, dd, aW)) continue;
        d[i] = thePixel.Result(ss, dd, aW);
      }
    }
  };
  struct White {
    uint32_t Weight(uint32_t ss) const { return A(ss); }
    void OpaqueRow(const uint32_t* s, uint32_t* d, int n) const {
      for (int i = 0; i < n; ++i) {
        const uint32_t a = Weight(s[i]);
        d[i] = Result(s[i], d[i], Weights{255u, a, 256u - a});
      }
    }
    bool operator()(uint32_t ss, uint32_t dd, Weights& w) const { return BlendWeights(dd, A(ss), w); }
    uint32_t Result(uint32_t ss, uint32_t dd, const Weights& w) const {
      return Compose(w, dd, RB(ss), (w.w * G(ss)) >> 8);
    }
  };
  struct Grey {
    uint32_t ca, k;
    uint32_t Weight(uint32_t ss) const { return (A(ss) * ca) / 255u; }
    void OpaqueRow(const uint32_t* s, uint32_t* d, int n) const {
      for (int i = 0; i < n; ++i) {
        const uint32_t a = Weight(s[i]);
        d[i] = Result(s[i], d[i], Weights{255u, a, 256u - a});
      }
    }
    bool operator()(uint32_t ss, uint32_t dd, Weights& w) const {
      const uint32_t a = (A(ss) * ca) / 255u;
      return a != 0 && BlendWeights(dd, a, w);
    }
    uint32_t Result(uint32_t ss, uint32_t dd, const Weights& w) const {
      return Compose(w, dd, ((k * RB(ss)) >> 8) & 0x00FF00FFu, (w.w * k * G(ss)) >> 16);
    }
  };
  struct Tinted {
    uint32_t ca, red, green, blue;
    void OpaqueRow(const uint32_t* s, uint32_t* d, int n) const {
      TintOpaqueRow(s, d, n, ca, red, green, blue);
    }
    bool operator()(uint32_t ss, uint32_t dd, Weights& w) const {
      const uint32_t a = (A(ss) * ca) / 255u;
      return a != 0 && BlendWeights(dd, a, w);
    }
    uint32_t Result(uint32_t ss, uint32_t dd, const Weights& w) const {
      return Tint(ss, dd, w, red, green, blue);
    }
  };
  if (IsWhite(theColor))
    aDraw(White{});
  else if (aRed == aGreen && aGreen == aBlue)
    aDraw(Grey{ca, aRed});
  else
    aDraw(Tinted{ca, aRed, aGreen, aBlue});
  BitsChanged();
}

void MemoryImage::AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
                              const Color& theColor) {
  TRect<int> aRect = theSrcRect;
  MemoryImage* aSrc = BltSource(*this, theImage, theX, theY, aRect);
  if (aSrc == nullptr) return;
  uint32_t* aDstBits = GetBits();
  // The saturation table holds min(i, 255); taking the minimum directly gives the same bytes and lets
  // the loops run on vectors. Out-of-range colour components saturate the same way.
  auto Sat = [](uint32_t i) { return std::min(i, 255u); };
  const uint32_t ca = uint32_t(theColor.mAlpha);
  const uint32_t kr = uint32_t(theColor.mRed) * ca / 255u, kg = uint32_t(theColor.mGreen) * ca / 255u,
                 kb = uint32_t(theColor.mBlue) * ca / 255u;
  SourceRows aRows(aSrc);
  auto aDraw = [&](auto theChannels) {
    for (int y = 0; y < aRect.mHeight; ++y) {
      const uint32_t* s = aRows.Row(aRect.mY + y, aRect.mX, aRect.mWidth);
      uint32_t* d = aDstBits + size_t(theY + y) * size_t(mWidth) + size_t(theX);
      for (int i = 0; i < aRect.mWidth; ++i) {
        const uint32_t ss = s[i], dd = d[i], a = A(ss);
        uint32_t r, g, b;
        theChannels(a, (ss >> 16) & 0xFFu, (ss >> 8) & 0xFFu, ss & 0xFFu, (dd >> 16) & 0xFFu,
                    (dd >> 8) & 0xFFu, dd & 0xFFu, r, g, b);
        d[i] = (dd & 0xFF000000u) | (r << 16) | (g << 8) | b;
      }
    }
  };
  if (IsWhite(theColor)) {
    // With soft alpha the source's channels are scaled by it: the scaled pixels are kept with the
    // source, so each draw is a plain saturating add. An image drawn onto itself reads its rows as they
    // are being drawn, as it always has.
    const uint32_t* aScaled = aSrc->mHasAlpha && aSrc != this ? aSrc->GetPremultipliedData() : nullptr;
    for (int y = 0; y < aRect.mHeight; ++y) {
      uint32_t* d = aDstBits + size_t(theY + y) * size_t(mWidth) + size_t(theX);
      if (aScaled != nullptr) {
        // The scaled copy's alpha bytes are 0: the add leaves the destination's alpha without masking.
        AddWhiteRows::BestClearAlpha(aScaled + size_t(aRect.mY + y) * size_t(aSrc->mWidth) + size_t(aRect.mX),
                                     d, aRect.mWidth);
      } else {
        AddWhiteRows::Best(aRows.Row(aRect.mY + y, aRect.mX, aRect.mWidth), d, aRect.mWidth, aSrc->mHasAlpha);
      }
    }
  } else if (aSrc->mHasAlpha) {
    aDraw([&](uint32_t a, uint32_t Sr, uint32_t Sg, uint32_t Sb, uint32_t Dr, uint32_t Dg, uint32_t Db,
              uint32_t& r, uint32_t& g, uint32_t& b) {
      r = Sat(Dr + (a * kr * Sr) / 65536u), g = Sat(Dg + (a * kg * Sg) / 65536u);
      b = Sat(Db + (a * ((kb * Sb) / 256u)) / 256u);
    });
  } else {
    aDraw([&](uint32_t, uint32_t Sr, uint32_t Sg, uint32_t Sb, uint32_t Dr, uint32_t Dg, uint32_t Db,
              uint32_t& r, uint32_t& g, uint32_t& b) {
      r = Sat(Dr + (kr * Sr) / 256u), g = Sat(Dg + (kg * Sg) / 256u), b = Sat(Db + (kb * Sb) / 256u);
    });
  }
  BitsChanged();
}

}  // namespace Fayn
