// What every rotated blit shares, whatever it draws into: the walk over the destination box row by row in
// 16.16 source positions, each row narrowed to the columns whose four samples lie inside the source
// rectangle, and the bilinear weights of a sample. The products, shifts and float/double steps are kept
// exactly, so that the memory image's and the surface's rotated blits sample the same pixels.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fayn::RotatedWalk {

// A 16.16 position, or false when it does not fit an int (the row is then skipped).
inline bool ToFixed(double theValue, int32_t& theFixed) {
  if (!(theValue > -2147483648.0 && theValue < 2147483648.0)) return false;
  theFixed = int32_t(theValue);
  return true;
}

// Narrows [start, end] of one row so that every sample (p >> 16) and its next neighbour lie inside
// [0, theSize); false when the row has none. The margins are conservative: a few columns whose samples
// would fit are left out as well. Intermediates are 64-bit so that far-off rows cannot wrap.
inline bool NarrowAxis(int64_t p, int64_t theStep, int64_t theSize, bool theFirstAxis, int64_t& theStart,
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

// A source rectangle reaching outside its image is cut to it; moving the position and the pivot by the cut
// keeps the visible part exactly where it would have landed. False when nothing of the rectangle is left.
inline bool CutToSource(TRect<int>& theSrcRect, int theWidth, int theHeight, float& theX, float& theY,
                        float& thePivotX, float& thePivotY) {
  const int64_t aLeft = std::max<int64_t>(theSrcRect.mX, 0), aTop = std::max<int64_t>(theSrcRect.mY, 0);
  const int64_t aRight = std::min<int64_t>(int64_t(theSrcRect.mX) + theSrcRect.mWidth, theWidth);
  const int64_t aBottom = std::min<int64_t>(int64_t(theSrcRect.mY) + theSrcRect.mHeight, theHeight);
  if (aRight <= aLeft || aBottom <= aTop) return false;
  const float aCutX = float(aLeft - theSrcRect.mX), aCutY = float(aTop - theSrcRect.mY);
  theX += aCutX;
  theY += aCutY;
  thePivotX -= aCutX;
  thePivotY -= aCutY;
  theSrcRect = TRect<int>(int(aLeft), int(aTop), int(aRight - aLeft), int(aBottom - aTop));
  return true;
}

// The walk of one call: the turn as double cosine and sine and as the 16.16 steps along a row.
struct Turn {
  double mCos;
  double mSin;
  int32_t mDu;
  int32_t mDv;

  explicit Turn(double theAngle)
      : mCos(std::cos(theAngle)),
        mSin(std::sin(theAngle)),
        mDu(int32_t(mCos * 65536)),
        mDv(int32_t(mSin * 65536)) {}
};

// Calls theSpan(row, first column, column count, u, v) for every row of theDest that has columns to draw:
// row and columns counted from the box's truncated corner, (u, v) the 16.16 source position of the first
// column, measured from the source rectangle's corner. Each row's start is worked out afresh, so stepping
// errors do not carry from row to row. No column at or past theColumns nor row at or past theRows (counted
// from the corner) is given. Sources of 32768 pixels or more on a side have positions that do not fit
// 16.16, and draw nothing.
template <typename Span>
void ForEachSpan(const TRect<double>& theDest, const Turn& theTurn, float theX, float theY, float thePivotX,
                 float thePivotY, int64_t theSrcWidth, int64_t theSrcHeight, int64_t theColumns,
                 int64_t theRows, Span&& theSpan) {
  if (theSrcWidth >= 0x8000 || theSrcHeight >= 0x8000) return;
  const int aX0 = int(theDest.mX), aY0 = int(theDest.mY);
  for (int r = 0; double(r) < theDest.mHeight && r < theRows; ++r) {
    const float fx = (float(aX0) - thePivotX) - theX;
    const float fy = (float(aY0 + r) - thePivotY) - theY;
    int32_t u, v;
    if (!ToFixed((fx * theTurn.mCos - fy * theTurn.mSin + thePivotX) * 65536, u) ||
        !ToFixed((fy * theTurn.mCos + fx * theTurn.mSin + thePivotY) * 65536, v))
      continue;
    int64_t aStart = 0, anEnd = int64_t(theDest.mWidth - 1.0);
    anEnd = std::min<int64_t>(anEnd, theColumns - 1);
    if (!NarrowAxis(u, theTurn.mDu, theSrcWidth, true, aStart, anEnd) ||
        !NarrowAxis(v, theTurn.mDv, theSrcHeight, false, aStart, anEnd))
      continue;
    if (aStart > anEnd) continue;
    theSpan(r, aStart, anEnd - aStart + 1, int32_t(u + aStart * theTurn.mDu),
            int32_t(v + aStart * theTurn.mDv));
  }
}

// Each pixel's bilinear weight times its alpha, in 256ths (0 to 254 together). The fractions are made odd
// (1 to 0xFFFF) so that no factor reaches 0x10000 and every product fits 32 bits.
struct Weights {
  uint32_t a00;
  uint32_t a10;
  uint32_t a01;
  uint32_t a11;

  uint32_t Total() const { return a00 + a10 + a01 + a11; }
  void Scale(uint32_t theAlpha) {
    a00 = (a00 * theAlpha) >> 8;
    a10 = (a10 * theAlpha) >> 8;
    a01 = (a01 * theAlpha) >> 8;
    a11 = (a11 * theAlpha) >> 8;
  }
};

inline Weights WeighSamples(int32_t u, int32_t v, uint32_t s00, uint32_t s10, uint32_t s01, uint32_t s11) {
  const uint32_t fu = (uint32_t(u) & 0xFFFEu) + 1u, fv = (uint32_t(v) & 0xFFFEu) + 1u;
  const uint32_t b00 = ((0x10000u - fu) * (0x10000u - fv)) >> 16, b10 = ((0x10000u - fv) * fu) >> 16,
                 b01 = ((0x10000u - fu) * fv) >> 16, b11 = (fu * fv) >> 16;
  return {(b00 * (s00 >> 24)) >> 16, (b10 * (s10 >> 24)) >> 16, (b01 * (s01 >> 24)) >> 16,
          (b11 * (s11 >> 24)) >> 16};
}

}  // namespace Fayn::RotatedWalk
