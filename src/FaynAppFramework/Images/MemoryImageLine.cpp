// Software lines: integer error terms for aliased lines, a 16.16 accumulator for anti-aliased ones.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Images/LineAAWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Fayn {

namespace {

constexpr uint32_t kR = 0xFF0000, kG = 0xFF00, kB = 0xFF;
constexpr double kMaxLineCoordinate = 1e9;

// A channel value 0-255 placed under its mask with the rounding of the pixel converter.
uint32_t Place(uint32_t v, uint32_t theMask) { return ((v * theMask + theMask / 2) >> 8) & theMask; }

// The sign is kept: 2.75 gives 0.75 and -2.75 gives -0.75.
double Frac(double v) { return v - std::trunc(v); }

// The stepping shared by the two aliased drawers; Plot(x, y) writes one pixel.
template <typename Plot>
void StepLine(double x1, double y1, double x2, double y2, bool startOffset, Plot&& thePlot) {
  // The box is taken from the ends as given. A sideways step that leaves it ends the line, so the
  // error term cannot carry a pixel past the far end.
  const double aMinX = std::min(x1, x2), aMaxX = std::max(x1, x2);
  const double aMinY = std::min(y1, y2), aMaxY = std::max(y1, y2);
  double dx = x2 - x1, dy = y2 - y1;
  auto OutOfBounds = [&](int x, int y) { return x < aMinX || y < aMinY || x > aMaxX || y > aMaxY; };
  // The longer axis advances one pixel per turn; a tie goes to the y branch.
  if (std::fabs(dx) > std::fabs(dy)) {
    // Swapping the ends makes x always rise, so a line covers the same pixels whichever end is
    // given first.
    if (dx < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      dx = -dx;
      dy = -dy;
    }
    int aStep = 1;
    if (dy < 0) {
      dy = -dy;
      aStep = -1;
    }
    thePlot(int(x1), int(y1));
    int X = int(x1 + 1.0), Y = int(y1);
    // From (0,0) to (4,1), anInc is 2, aDec is -6 and e starts at -2. It goes to 0, then 2, and
    // the positive value steps Y at x = 3, giving (0,0) (1,0) (2,0) (3,1) (4,1).
    const int anInc = int(2 * dy), aDec = int(2 * (dy - dx));
    int e = int(2 * dy - dx);
    // A start partway into a pixel brings the first sideways step nearer: a fraction of 0.5 with
    // anInc 2 adds 1. Only the normal drawer asks for this, so the two modes can pick different
    // pixels for the same fractional ends.
    if (startOffset) e = int(Frac(y1) * anInc + e);
    while (x2 >= X) {
      if (e > 0) {
        e += aDec;
        Y += aStep;
        if (OutOfBounds(X, Y)) return;
      } else {
        e += anInc;
      }
      thePlot(X, Y);
      ++X;
    }
  } else {
    // The same stepping with x and y exchanged.
    if (dy < 0) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      dx = -dx;
      dy = -dy;
    }
    int aStep = 1;
    if (dx < 0) {
      dx = -dx;
      aStep = -1;
    }
    thePlot(int(x1), int(y1));
    int X = int(x1), Y = int(y1 + 1.0);
    const int anInc = int(2 * dx), aDec = int(2 * (dx - dy));
    int e = int(2 * dx - dy);
    if (startOffset) e = int(Frac(x1) * anInc + e);
    while (y2 >= Y) {
      if (e > 0) {
        e += aDec;
        X += aStep;
        if (OutOfBounds(X, Y)) return;
      } else {
        e += anInc;
      }
      thePlot(X, Y);
      ++Y;
    }
  }
}

}  // namespace

void MemoryImage::DrawLine(double theX1, double theY1, double theX2, double theY2, const Color& theColor,
                           int theDrawMode, bool antiAlias) {
  // Callers clip to the image; ends that are not numbers or lie absurdly far out cannot be stepped safely.
  for (double v : {theX1, theY1, theX2, theY2})
    if (!(std::fabs(v) < kMaxLineCoordinate)) return;
  // Straight lines become filled rectangles with both end pixels included: x from 2 to 5 is 4
  // wide. WinFillRect ignores the draw mode and calls BitsChanged itself, hence the early return.
  // A single point also lands here, as a 1 by 1 fill.
  if (theY1 == theY2) {
    const int aLeft = int(std::min(theX1, theX2)), aRight = int(std::max(theX1, theX2));
    WinFillRect(TRect<int>(aLeft, int(theY1), aRight - aLeft + 1, int(theY2 - theY1 + 1.0)), theColor,
                theDrawMode);
    return;
  }
  if (theX1 == theX2) {
    const int aTop = int(std::min(theY1, theY2)), aBottom = int(std::max(theY1, theY2));
    WinFillRect(TRect<int>(int(theX1), aTop, int(theX2 - theX1 + 1.0), aBottom - aTop + 1), theColor,
                theDrawMode);
    return;
  }
  if (antiAlias && theDrawMode == 0)
    NormalDrawLineAA(theX1, theY1, theX2, theY2, theColor);
  else if (antiAlias && theDrawMode == 1)
    AdditiveDrawLineAA(theX1, theY1, theX2, theY2, theColor);
  else if (!antiAlias && theDrawMode == 0)
    NormalDrawLine(theX1, theY1, theX2, theY2, theColor);
  else if (!antiAlias && theDrawMode == 1)
    AdditiveDrawLine(theX1, theY1, theX2, theY2, theColor);
  BitsChanged();
}

void MemoryImage::NormalDrawLine(double theX1, double theY1, double theX2, double theY2,
                                 const Color& theColor) {
  uint32_t* aBits = GetBits();
  if (aBits == nullptr) return;
  const int aWidth = mWidth, aHeight = mHeight;
  const uint32_t ca = uint32_t(theColor.mAlpha & 0xFF);
  const uint32_t r = uint32_t(theColor.mRed & 0xFF), g = uint32_t(theColor.mGreen & 0xFF),
                 b = uint32_t(theColor.mBlue & 0xFF);
  if (ca == 255) {
    // Place turns 255 into 254, the same scaling the blended branch applies to its colour.
    const uint32_t P = 0xFF000000u | Place(r, kR) | Place(g, kG) | Place(b, kB);
    StepLine(theX1, theY1, theX2, theY2, true, [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < aWidth && y < aHeight) aBits[size_t(y) * size_t(aWidth) + size_t(x)] = P;
    });
    return;
  }
  // Premultiplied, then over the destination with the remaining weight; the result is opaque.
  const uint32_t ia = 256 - ca;
  // Red 255 at alpha 128 gives pr 128 and cr 127; over a destination of 255 the old pixel adds
  // 127, making 254. The rounded sum stays within 255, so no channel spills into the next.
  const uint32_t pr = (r * ca + 128) / 256, pg = (g * ca + 128) / 256, pb = (b * ca + 128) / 256;
  const uint32_t cr = (pr * 255 + 127) / 256, cg = (pg * 255 + 127) / 256, cb = (pb * 255 + 127) / 256;
  StepLine(theX1, theY1, theX2, theY2, true, [&](int x, int y) {
    if (x < 0 || y < 0 || x >= aWidth || y >= aHeight) return;
    uint32_t& d = aBits[size_t(y) * size_t(aWidth) + size_t(x)];
    const uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    d = 0xFF000000u | (((ia * dr + 127) / 256 + cr) << 16) | (((ia * dg + 127) / 256 + cg) << 8) |
        ((ia * db + 127) / 256 + cb);
  });
}

void MemoryImage::AdditiveDrawLine(double theX1, double theY1, double theX2, double theY2,
                                   const Color& theColor) {
  uint32_t* aBits = GetBits();
  if (aBits == nullptr) return;
  const int aWidth = mWidth, aHeight = mHeight;
  const uint8_t* aSat = SaturationTable();
  const int ca = theColor.mAlpha & 0xFF;
  // Alpha is worked into the colour once, before stepping: red 200 at alpha 128 adds 100 per
  // pixel. Sums reach at most 510 and are clamped through the table, so 200 + 100 becomes 255.
  const int kr = ((theColor.mRed & 0xFF) * ca) / 255, kg = ((theColor.mGreen & 0xFF) * ca) / 255,
            kb = ((theColor.mBlue & 0xFF) * ca) / 255;
  StepLine(theX1, theY1, theX2, theY2, false, [&](int x, int y) {
    if (x < 0 || y < 0 || x >= aWidth || y >= aHeight) return;
    uint32_t& d = aBits[size_t(y) * size_t(aWidth) + size_t(x)];
    // The pixel becomes opaque whatever its alpha was, whereas AdditiveBlt keeps the destination's
    // alpha.
    d = 0xFF000000u | (uint32_t(aSat[((d & kR) >> 16) + uint32_t(kr)]) << 16) |
        (uint32_t(aSat[((d & kG) >> 8) + uint32_t(kg)]) << 8) | uint32_t(aSat[(d & kB) + uint32_t(kb)]);
  });
}

void MemoryImage::NormalDrawLineAA(double theX1, double theY1, double theX2, double theY2,
                                   const Color& theColor) {
  uint32_t* aBits = GetBits();
  if (aBits == nullptr) return;
  const int aWidth = mWidth, aHeight = mHeight;
  const uint32_t f = uint32_t(theColor.ToInt());
  const uint32_t ca = uint32_t(theColor.mAlpha & 0xFF);

  // The callback writes without a bounds test of its own, so it depends on Walk, which is given
  // the image size, to pass only positions inside the image.
  LineAAWalk::Walk(theX1, theY1, theX2, theY2, aWidth, aHeight, false, [&](int32_t x, int32_t y, uint32_t w) {
    if (ca != 255) w = ((ca + 1) * w) >> 8;
    // Needed for more than speed: weight 0 over a transparent pixel would make na 0 and the
    // division below fail.
    if (w == 0) return;
    uint32_t& d = aBits[size_t(y) * size_t(aWidth) + size_t(x)];
    const uint32_t da = d >> 24;
    const uint32_t na = da + ((255 - da) * w) / 255;
    // The line's share is measured against the combined alpha. Over an opaque pixel w2 equals w;
    // over a transparent one it is 255, so the line's colour is not darkened by the empty pixel.
    // The two weights add up to 256, which keeps the red sum within 32 bits.
    const uint32_t w2 = (w * 255) / na, iw = 256 - w2;
    d = (na << 24) | (((f & kR) * w2 + iw * (d & kR)) >> 8 & kR) |
        (((f & kG) * w2 + iw * (d & kG)) >> 8 & kG) | (((f & kB) * w2 + iw * (d & kB)) >> 8 & kB);
  });
}

// Changes no pixels, though DrawLine still calls BitsChanged afterwards. Horizontal and vertical
// lines never get here, as DrawLine fills them first.
void MemoryImage::AdditiveDrawLineAA(double, double, double, double, const Color&) {}

}  // namespace Fayn
