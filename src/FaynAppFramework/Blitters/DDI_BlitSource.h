// What the surface blits share about their source: the rectangle they copy, cut to the source image and to
// the destination, and the source's per-pixel values read row by row, straight or through a palette.
#pragma once

#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <algorithm>
#include <cstdint>

namespace Fayn::DDI {

// A blit's source rectangle and where it lands: source column mSrcX + i goes to destination column
// mDestX + i, or mDestX + mWidth − 1 − i when mirrored; rows keep their order.
struct BlitArea {
  int32_t mSrcX = 0;
  int32_t mSrcY = 0;
  int32_t mDestX = 0;
  int32_t mDestY = 0;
  int32_t mWidth = 0;
  int32_t mHeight = 0;

  bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
};

// The source rectangle cut to the source image and its landing place cut to the destination, each cut
// moving the other side to match (for a mirrored blit a cut on one side of the source is a cut on the other
// side of the destination). No caller is trusted to have clipped: every index the loops make then lies
// inside both images. Empty when nothing is left.
inline BlitArea ClipBlit(int theX, int theY, const TRect<int>& theSrc, int32_t theSrcWidth,
                         int32_t theSrcHeight, int32_t theDestWidth, int32_t theDestHeight, bool isMirrored) {
  int64_t sx = theSrc.mX, sy = theSrc.mY, dx = theX, dy = theY, w = theSrc.mWidth, h = theSrc.mHeight;
  // Cuts k columns off the source's left and right, then off the destination's left and right.
  auto aCutSourceLeft = [&](int64_t k) {
    if (k <= 0) return;
    sx += k, w -= k;
    if (!isMirrored) dx += k;
  };
  auto aCutSourceRight = [&](int64_t k) {
    if (k <= 0) return;
    w -= k;
    if (isMirrored) dx += k;
  };
  auto aCutDestLeft = [&](int64_t k) {
    if (k <= 0) return;
    dx += k, w -= k;
    if (!isMirrored) sx += k;
  };
  auto aCutDestRight = [&](int64_t k) {
    if (k <= 0) return;
    w -= k;
    if (isMirrored) sx += k;
  };
  aCutSourceLeft(-sx);
  aCutSourceRight(sx + w - theSrcWidth);
  aCutDestLeft(-dx);
  aCutDestRight(dx + w - theDestWidth);
  // Rows are never mirrored.
  if (sy < 0) dy -= sy, h += sy, sy = 0;
  if (dy < 0) sy -= dy, h += dy, dy = 0;
  h = std::min({h, theSrcHeight - sy, theDestHeight - dy});

  BlitArea anArea;
  if (w <= 0 || h <= 0) return anArea;
  anArea.mSrcX = int32_t(sx);
  anArea.mSrcY = int32_t(sy);
  anArea.mDestX = int32_t(dx);
  anArea.mDestY = int32_t(dy);
  anArea.mWidth = int32_t(w);
  anArea.mHeight = int32_t(h);
  return anArea;
}

// One source row's values from the blit's first column on: a 32-bit value per pixel.
struct DirectValues {
  const uint32_t* mRow;
  uint32_t operator[](int32_t i) const { return mRow[i]; }
};

// One palettised source row's values: the entry of a 256-value table under each pixel's index.
struct PalettedValues {
  const uint8_t* mRow;
  const uint32_t* mTable;
  uint32_t operator[](int32_t i) const { return mTable[mRow[i]]; }
};

// Calls theDraw with a function giving, for the blit's row y, the source's values for that row: theValues
// per pixel, or a 256-entry table indexed by the palette indices of a palettised source. The choice is
// made once per call, so each kind gets loops of its own.
template <typename Draw>
void WithSourceRows(const MemoryImage& theSource, const uint32_t* theValues, const BlitArea& theArea,
                    Draw&& theDraw) {
  const int64_t aStride = theSource.mWidth;
  const int64_t aStart = int64_t(theArea.mSrcY) * aStride + theArea.mSrcX;
  if (theSource.mColorTable != nullptr) {
    const uint8_t* anIndices = theSource.mColorIndices;
    if (anIndices == nullptr) return;
    theDraw([=](int32_t y) { return PalettedValues{anIndices + aStart + y * aStride, theValues}; });
  } else {
    theDraw([=](int32_t y) { return DirectValues{theValues + aStart + y * aStride}; });
  }
}

// The run-length bytes of the blit's row y, from its first column on.
inline const uint8_t* RunRow(const MemoryImage& theSource, const uint8_t* theRuns, const BlitArea& theArea,
                             int32_t y) {
  return theRuns + (int64_t(theArea.mSrcY) + y) * theSource.mWidth + theArea.mSrcX;
}

// The first destination pixel a row of the blit writes: its left end, or its right end when mirrored.
template <typename Pixel, int theStep>
Pixel* FirstPixel(const LockedSurface& theSurface, const BlitArea& theArea, int32_t y) {
  Pixel* aRow = theSurface.Row<Pixel>(theArea.mDestY + y);
  return theStep > 0 ? aRow + theArea.mDestX : aRow + theArea.mDestX + theArea.mWidth - 1;
}

}  // namespace Fayn::DDI
