// The rotated blit: bilinear samples walked in 16.16 fixed point, which also draws images at fractional
// positions. Its products, shifts and float/double steps are kept exactly, so that other blitters can be
// compared with it pixel for pixel.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

using namespace PixelMath;

namespace {

bool IsOpaqueWhite(const Color& c) {
  return c.mRed == 255 && c.mGreen == 255 && c.mBlue == 255 && c.mAlpha == 255;
}

// A 16.16 position, or false when it does not fit an int (the row is then skipped).
bool ToFixed(double theValue, int32_t& theFixed) {
  if (!(theValue > -2147483648.0 && theValue < 2147483648.0)) return false;
  theFixed = int32_t(theValue);
  return true;
}

// Narrows [start, end] of one row so that every sample (p >> 16) and its next neighbour lie inside
// [0, theSize); false when the row has none. Intermediates are 64-bit so that far-off rows cannot wrap.
bool NarrowAxis(int64_t p, int64_t theStep, int64_t theSize, bool theFirstAxis, int64_t& theStart,
                int64_t& theEnd) {
  auto aStart = [&](int64_t k, bool theAllowZero) {
    if (theFirstAxis) {
      if (k > 0 || (theAllowZero && k == 0)) theStart = k;
    } else if (k > theStart) {
      theStart = k;
    }
  };
  if (theStep > 0) {
    if ((p >> 16) >= theSize - 1) return false;
    aStart((0x10000 - p) / theStep, false);
    theEnd = std::min(theEnd, ((theSize << 16) - p - 0x17FFF) / theStep);
  } else if (theStep == 0) {
    if (p < 0 || p >= ((theSize - 1) << 16)) return false;
  } else {
    if (p < 0) return false;
    aStart(((theSize << 16) - p - 0x27FFF) / theStep, true);
    theEnd = std::min(theEnd, (theFirstAxis ? 0x7FFF - p : -p) / theStep);
  }
  return true;
}

}  // namespace

bool MemoryImage::BltRotatedClipHelper(float& theX, float& theY, const TRect<int>& theSrcRect,
                                       const TRect<int>& theClipRect, double theRot,
                                       TRect<double>& theDestRect, float theRotCenterX, float theRotCenterY) {
  const float co = cosf(float(theRot)), si = sinf(float(theRot));
  const float aW = float(theSrcRect.mWidth), aH = float(theSrcRect.mHeight);
  const float kCorners[4][2] = {{0, 0}, {aW, 0}, {aW, aH}, {0, aH}};
  float aMinX = 10000000.0f, aMinY = 10000000.0f, aMaxX = -10000000.0f, aMaxY = -10000000.0f;
  for (const auto& aCorner : kCorners) {
    const float dx = aCorner[0] - theRotCenterX, dy = aCorner[1] - theRotCenterY;
    const float aX = theX + ((dx * co + theRotCenterX) + dy * si);
    const float aY = theY + ((dy * co + theRotCenterY) - dx * si);
    aMinX = std::min(aMinX, aX);
    aMinY = std::min(aMinY, aY);
    aMaxX = std::max(aMaxX, aX);
    aMaxY = std::max(aMaxY, aY);
  }
  const TRect<double> aBounds(aMinX, aMinY, aMaxX - aMinX, aMaxY - aMinY);
  const TRect<double> aClip(theClipRect.mX, theClipRect.mY, theClipRect.mWidth, theClipRect.mHeight);
  const TRect<double> anOverlap = aBounds.Intersection(aClip);
  if (!(anOverlap.mWidth > 0) || !(anOverlap.mHeight > 0)) return false;
  theDestRect = anOverlap;
  return true;
}

void MemoryImage::BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                             const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                             double theRot, float theRotCenterX, float theRotCenterY) {
  if (theImage == nullptr) return;
  theImage->mDrawn = true;

  // A source rectangle reaching outside its image is cut first; moving the position and the centre by
  // the cut keeps the visible part exactly where it would have landed.
  TRect<int> aSrcRect = theSrcRect;
  {
    const int64_t aLeft = std::max<int64_t>(aSrcRect.mX, 0), aTop = std::max<int64_t>(aSrcRect.mY, 0);
    const int64_t aRight = std::min<int64_t>(int64_t(aSrcRect.mX) + aSrcRect.mWidth, theImage->mWidth);
    const int64_t aBottom = std::min<int64_t>(int64_t(aSrcRect.mY) + aSrcRect.mHeight, theImage->mHeight);
    if (aRight <= aLeft || aBottom <= aTop) return;
    const float aCutX = float(aLeft - aSrcRect.mX), aCutY = float(aTop - aSrcRect.mY);
    theX += aCutX;
    theY += aCutY;
    theRotCenterX -= aCutX;
    theRotCenterY -= aCutY;
    aSrcRect = TRect<int>(int(aLeft), int(aTop), int(aRight - aLeft), int(aBottom - aTop));
  }
  // Drawing stays inside this image whatever clip rectangle the caller passes.
  const TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));

  TRect<double> aDest;
  if (!BltRotatedClipHelper(theX, theY, aSrcRect, aClip, theRot, aDest, theRotCenterX, theRotCenterY)) return;
  MemoryImage* aSrc = theImage->AsMemoryImage();
  if (aSrc == nullptr) return;

  // Samples are colour-table entries when the source has a table, else its pixels.
  const size_t anOrigin = size_t(aSrcRect.mY) * size_t(aSrc->mWidth) + size_t(aSrcRect.mX);
  const uint32_t* aTable = aSrc->mColorTable;
  const uint8_t* anIndices = aTable != nullptr ? aSrc->mColorIndices + anOrigin : nullptr;
  const uint32_t* aPixels = aTable != nullptr ? nullptr : aSrc->GetBits() + anOrigin;
  const size_t aStride = size_t(aSrc->mWidth);
  const int64_t aWr = aSrcRect.mWidth, aHr = aSrcRect.mHeight;

  const double cs = cos(theRot), sn = sin(theRot);
  const int32_t ic = int32_t(cs * 65536), is = int32_t(sn * 65536);
  const int aX0 = int(aDest.mX), aY0 = int(aDest.mY);
  uint32_t* aDstRow = GetBits() + size_t(aY0) * size_t(mWidth) + size_t(aX0);

  const bool aWhite = IsOpaqueWhite(theColor);
  const uint32_t ca = uint32_t(theColor.mAlpha);
  const uint32_t aRed = uint32_t(theColor.mRed), aGreen = uint32_t(theColor.mGreen),
                 aBlue = uint32_t(theColor.mBlue);
  const uint32_t kr = (aRed * ca) / 255u, kg = (aGreen * ca) / 255u, kb = (aBlue * ca) / 255u;
  const bool aBlend = theDrawMode == 0;
  // The additive sums saturate like the application's table: min(i, 255).
  auto Sat = [](uint32_t i) { return std::min(i, 255u); };

  auto aDrawRow = [&](auto theSample, uint32_t* d, int32_t u, int32_t v, int64_t theCount) {
    for (int64_t n = 0; n < theCount; ++n, ++d, u += ic, v += is) {
      const size_t anAt = size_t(v >> 16) * aStride + size_t(u >> 16);
      const uint32_t s00 = theSample(anAt), s10 = theSample(anAt + 1), s01 = theSample(anAt + aStride),
                     s11 = theSample(anAt + aStride + 1);
      const uint32_t fu = (uint32_t(u) & 0xFFFEu) + 1u, fv = (uint32_t(v) & 0xFFFEu) + 1u;
      const uint32_t b00 = ((0x10000u - fu) * (0x10000u - fv)) >> 16, b10 = ((0x10000u - fv) * fu) >> 16,
                     b01 = ((0x10000u - fu) * fv) >> 16, b11 = (fu * fv) >> 16;
      uint32_t a00 = (b00 * A(s00)) >> 16, a10 = (b10 * A(s10)) >> 16, a01 = (b01 * A(s01)) >> 16,
               a11 = (b11 * A(s11)) >> 16;
      if (aBlend && !aWhite) {
        a00 = (a00 * ca) >> 8;
        a10 = (a10 * ca) >> 8;
        a01 = (a01 * ca) >> 8;
        a11 = (a11 * ca) >> 8;
      }
      const uint32_t T = a00 + a10 + a01 + a11;
      if (T == 0) continue;
      auto aSum = [&](int theShift) {
        return ((s00 >> theShift) & 0xFFu) * a00 + ((s10 >> theShift) & 0xFFu) * a10 +
               ((s01 >> theShift) & 0xFFu) * a01 + ((s11 >> theShift) & 0xFFu) * a11;
      };
      const uint32_t sr = aSum(16), sg = aSum(8), sb = aSum(0);
      const uint32_t dd = *d;
      if (aBlend) {
        uint32_t r, g, b;
        if (aWhite) {
          r = sr / 256u, g = sg / 256u, b = sb / 256u;
        } else {
          r = ((aRed + 1u) * sr) / 65536u;
          g = ((aGreen + 1u) * (sg / 256u)) / 256u;
          b = ((aBlue + 1u) * (sb / 256u)) / 256u;
        }
        if (T >= 251u) {
          *d = 0xFF000000u | (r << 16) | (g << 8) | b;
          continue;
        }
        const uint32_t da = A(dd);
        const uint32_t dr = (((dd >> 16) & 0xFFu) * da) / 256u, dg = (((dd >> 8) & 0xFFu) * da) / 256u,
                       db = ((dd & 0xFFu) * da) / 256u;
        const uint32_t t = ((256u - da) * (256u - T)) >> 8, aN = 256u - t;
        r = ((256u - T) * dr + 256u * r) / aN;
        g = ((256u - T) * dg + 256u * g) / aN;
        b = ((256u - T) * db + 256u * b) / aN;
        *d = ((255u - t) << 24) | (r << 16) | (g << 8) | b;
      } else {
        uint32_t r, g, b;
        if (aWhite) {
          r = sr / 256u, g = sg / 256u, b = sb / 256u;
        } else {
          r = (kr * (sr / 256u)) / 256u;
          g = (kg * sg) / 65536u;
          b = (kb * sb) / 65536u;
        }
        *d = (dd & 0xFF000000u) | (Sat(((dd >> 16) & 0xFFu) + r) << 16) |
             (Sat(((dd >> 8) & 0xFFu) + g) << 8) | Sat((dd & 0xFFu) + b);
      }
    }
  };

  for (int r = 0; double(r) < aDest.mHeight && aY0 + r < mHeight; ++r, aDstRow += mWidth) {
    const float fx = (float(aX0) - theRotCenterX) - theX;
    const float fy = (float(aY0 + r) - theRotCenterY) - theY;
    int32_t u, v;
    if (!ToFixed((fx * cs - fy * sn + theRotCenterX) * 65536, u) ||
        !ToFixed((fy * cs + fx * sn + theRotCenterY) * 65536, v))
      continue;
    int64_t aStart = 0, anEnd = int64_t(aDest.mWidth - 1.0);
    anEnd = std::min<int64_t>(anEnd, mWidth - 1 - aX0);
    if (!NarrowAxis(u, ic, aWr, true, aStart, anEnd) || !NarrowAxis(v, is, aHr, false, aStart, anEnd))
      continue;
    if (aStart > anEnd) continue;
    const int32_t u0 = int32_t(u + aStart * ic), v0 = int32_t(v + aStart * is);
    if (aTable != nullptr)
      aDrawRow([&](size_t i) { return aTable[anIndices[i]]; }, aDstRow + aStart, u0, v0, anEnd - aStart + 1);
    else
      aDrawRow([&](size_t i) { return aPixels[i]; }, aDstRow + aStart, u0, v0, anEnd - aStart + 1);
  }
  BitsChanged();
}

}  // namespace Fayn
