// The rotated blit: bilinear samples walked in 16.16 fixed point, which also draws images at fractional
// positions. Its products, shifts and float/double steps are kept exactly, so that other blitters can be
// compared with it pixel for pixel.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/PixelMath.h"
#include "FaynAppFramework/Images/RotatedWalk.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

using namespace PixelMath;

namespace {

bool IsOpaqueWhite(const Color& c) {
  return c.mRed == 255 && c.mGreen == 255 && c.mBlue == 255 && c.mAlpha == 255;
}

}  // namespace

// Each corner is turned about the centre, which is measured from the source rectangle's corner,
// and the box round the four is cut to the clip. With y running down, a positive angle turns
// anticlockwise: a 10 x 4 source at a quarter turn about (0, 0) covers x from theX to theX + 4 and
// y from theY - 10 to theY. theDestRect is written only when true is returned.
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
  // Written as a negated test so that a NaN size is refused as well as an empty one.
  if (!(anOverlap.mWidth > 0) || !(anOverlap.mHeight > 0)) return false;
  theDestRect = anOverlap;
  return true;
}

bool MemoryImage::ClipRotatedToImages(const Image& theImage, float& theX, float& theY, TRect<int>& theSrcRect,
                                      const TRect<int>& theClipRect, double theRot,
                                      TRect<double>& theDestRect, float& theRotCenterX,
                                      float& theRotCenterY) {
  // The cut comes first because the corners are worked out from the cut rectangle, and position
  // and centre go by reference so the caller goes on with the same values.
  if (!RotatedWalk::CutToSource(theSrcRect, theImage.mWidth, theImage.mHeight, theX, theY, theRotCenterX,
                                theRotCenterY))
    return false;
  // BltRotated takes its first destination pixel from the resulting box, so the clip must lie
  // inside this image whatever the caller passed.
  const TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
  return BltRotatedClipHelper(theX, theY, theSrcRect, aClip, theRot, theDestRect, theRotCenterX,
                              theRotCenterY);
}

void MemoryImage::BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
                             const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
                             double theRot, float theRotCenterX, float theRotCenterY) {
  if (theImage == nullptr) return;
  // Set before clipping, so an image that ends up wholly outside the clip still counts as drawn.
  theImage->mDrawn = true;

  TRect<int> aSrcRect = theSrcRect;
  TRect<double> aDest;
  if (!ClipRotatedToImages(*theImage, theX, theY, aSrcRect, theClipRect, theRot, aDest, theRotCenterX,
                           theRotCenterY))
    return;
  MemoryImage* aSrc = theImage->AsMemoryImage();
  if (aSrc == nullptr) return;

  // Samples are colour-table entries when the source has a table, else its pixels.
  const size_t anOrigin = size_t(aSrcRect.mY) * size_t(aSrc->mWidth) + size_t(aSrcRect.mX);
  const uint32_t* aTable = aSrc->mColorTable;
  const uint8_t* anIndices = aTable != nullptr ? aSrc->mColorIndices : nullptr;
  const uint32_t* aPixels = aTable != nullptr ? nullptr : aSrc->GetBits();
  // A surface-bound source whose surface cannot be read back has no pixels to sample.
  if ((aTable != nullptr ? static_cast<const void*>(anIndices) : aPixels) == nullptr) return;
  // From here sample positions count from the source rectangle's corner, while a step down is
  // still the full image width.
  if (anIndices != nullptr) anIndices += anOrigin;
  if (aPixels != nullptr) aPixels += anOrigin;
  const size_t aStride = size_t(aSrc->mWidth);
  const int64_t aWr = aSrcRect.mWidth, aHr = aSrcRect.mHeight;

  const RotatedWalk::Turn aTurn(theRot);
  const int32_t ic = aTurn.mDu, is = aTurn.mDv;
  // The box lies inside the image, so neither value is negative and truncation rounds down.
  const int aX0 = int(aDest.mX), aY0 = int(aDest.mY);
  uint32_t* aDstCorner = GetBits() + size_t(aY0) * size_t(mWidth) + size_t(aX0);

  const bool aWhite = IsOpaqueWhite(theColor);
  const uint32_t ca = uint32_t(theColor.mAlpha);
  const uint32_t aRed = uint32_t(theColor.mRed), aGreen = uint32_t(theColor.mGreen),
                 aBlue = uint32_t(theColor.mBlue);
  // Additive drawing takes the tint's alpha here, once: red 128 at alpha 128 gives 64.
  const uint32_t kr = (aRed * ca) / 255u, kg = (aGreen * ca) / 255u, kb = (aBlue * ca) / 255u;
  const bool aBlend = theDrawMode == 0;
  // The additive sums saturate like the application's table: min(i, 255).
  auto Sat = [](uint32_t i) { return std::min(i, 255u); };

  // The sampler is a template argument, so table or pixels is settled once a span and not for each
  // sample.
  auto aDrawRow = [&](auto theSample, uint32_t* d, int32_t u, int32_t v, int64_t theCount) {
    for (int64_t n = 0; n < theCount; ++n, ++d, u += ic, v += is) {
      // Nothing is bounds-tested here: the span's start and count must keep the sample and its
      // right and lower neighbours readable.
      const size_t anAt = size_t(v >> 16) * aStride + size_t(u >> 16);
      const uint32_t s00 = theSample(anAt), s10 = theSample(anAt + 1), s01 = theSample(anAt + aStride),
                     s11 = theSample(anAt + aStride + 1);
      RotatedWalk::Weights aW = RotatedWalk::WeighSamples(u, v, s00, s10, s01, s11);
      // Only blending scales the weights by the tint's alpha; the additive branch already has it
      // in kr, kg and kb and would count it twice.
      if (aBlend && !aWhite) aW.Scale(ca);
      const uint32_t a00 = aW.a00, a10 = aW.a10, a01 = aW.a01, a11 = aW.a11;
      const uint32_t T = aW.Total();
      // Besides leaving the pixel alone, this guards the division by aN below: with T and da both
      // 0, t would be 256 and aN 0. From T = 1 up, t is at most 255.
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
          // Red multiplies before it divides, green and blue divide first, and the results can
          // differ: a tint of 128 with a sum of 511 gives 1 in red but 0 in green.
          r = ((aRed + 1u) * sr) / 65536u;
          g = ((aGreen + 1u) * (sg / 256u)) / 256u;
          b = ((aBlue + 1u) * (sb / 256u)) / 256u;
        }
        // Near-full coverage is stored as opaque without mixing in the destination, so a white
        // sample at T = 251 is written as 250 with alpha 255.
        if (T >= 251u) {
          *d = 0xFF000000u | (r << 16) | (g << 8) | b;
          continue;
        }
        const uint32_t da = A(dd);
        const uint32_t dr = (((dd >> 16) & 0xFFu) * da) / 256u, dg = (((dd >> 8) & 0xFFu) * da) / 256u,
                       db = ((dd & 0xFFu) * da) / 256u;
        // aN is the combined coverage out of 256, and dividing by it takes the coverage back out
        // of the colour. With da = 255 and T = 128, t is 0 and aN 256; destination red 200 becomes
        // dr = 199, a source red of 127 joins it, and the result is (128 x 199 + 256 x 127) / 256
        // = 226.
        const uint32_t t = ((256u - da) * (256u - T)) >> 8, aN = 256u - t;
        r = ((256u - T) * dr + 256u * r) / aN;
        g = ((256u - T) * dg + 256u * g) / aN;
        b = ((256u - T) * db + 256u * b) / aN;
        *d = ((255u - t) << 24) | (r << 16) | (g << 8) | b;
      } else {
        uint32_t r, g, b;
        // White has its own branch because a factor of 255 over 256 would lose a step: 255 would
        // come out as 254.
        if (aWhite) {
          r = sr / 256u, g = sg / 256u, b = sb / 256u;
        } else {
          // Here red is the channel that divides first, the reverse of the blending branch. The
          // destination's alpha is kept as it was.
          r = (kr * (sr / 256u)) / 256u;
          g = (kg * sg) / 65536u;
          b = (kb * sb) / 65536u;
        }
        *d = (dd & 0xFF000000u) | (Sat(((dd >> 16) & 0xFFu) + r) << 16) |
             (Sat(((dd >> 8) & 0xFFu) + g) << 8) | Sat((dd & 0xFFu) + b);
      }
    }
  };

  RotatedWalk::ForEachSpan(aDest, aTurn, theX, theY, theRotCenterX, theRotCenterY, aWr, aHr, mWidth - aX0,
                           mHeight - aY0,
                           [&](int theRow, int64_t theStart, int64_t theCount, int32_t u0, int32_t v0) {
                             // Row and start count from aDstCorner, not from the image's corner.
                             uint32_t* d = aDstCorner + size_t(theRow) * size_t(mWidth) + size_t(theStart);
                             if (aTable != nullptr)
                               aDrawRow([&](size_t i) { return aTable[anIndices[i]]; }, d, u0, v0, theCount);
                             else
                               aDrawRow([&](size_t i) { return aPixels[i]; }, d, u0, v0, theCount);
                           });
  // Reached even when no span was drawn; the early returns above skip it, having written nothing.
  BitsChanged();
}

}  // namespace Fayn
