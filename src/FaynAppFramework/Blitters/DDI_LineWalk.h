// The pixel walk of the plain surface lines: an integer error term along the major axis, a pointer that
// moves one pixel per step and one row (or pixel) per diagonal step. The normal and additive lines plot
// through it with their own pixel operation.
#pragma once

#include "FaynAppFramework/Blitters/DDI_LockedSurface.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Fayn::DDI {

// Plots the line from (x1, y1) to (x2, y2), both ends when they are whole numbers. The ends are first moved
// onto the surface, and a diagonal step that leaves the box of the two ends stops the line, so every plotted
// pixel lies on the surface. With theFractionalStart the fraction of the starting minor coordinate shifts
// the error term. On a tie y is the major axis.
template <typename Pixel, typename Plot>
void WalkLine(const LockedSurface& theSurface, double x1, double y1, double x2, double y2,
              bool theFractionalStart, Plot&& thePlot) {
  x1 = ClampCoordinate(x1, theSurface.mWidth);
  x2 = ClampCoordinate(x2, theSurface.mWidth);
  y1 = ClampCoordinate(y1, theSurface.mHeight);
  y2 = ClampCoordinate(y2, theSurface.mHeight);
  const double aMinX = std::min(x1, x2), aMinY = std::min(y1, y2);
  const double aMaxX = std::max(x1, x2), aMaxY = std::max(y1, y2);
  auto anOutside = [&](int32_t x, int32_t y) { return aMinX > x || aMinY > y || x > aMaxX || y > aMaxY; };
  double dx = x2 - x1, dy = y2 - y1;
  int32_t aStep = 1;
  int64_t aRowStep = theSurface.mRowPixels;
  const bool isXMajor = std::fabs(dx) > std::fabs(dy);
  // Run towards increasing major coordinate; the minor one steps by aStep.
  if (isXMajor ? dx < 0 : dy < 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    dx = -dx;
    dy = -dy;
  }
  if (isXMajor ? dy < 0 : dx < 0) {
    (isXMajor ? dy : dx) = -(isXMajor ? dy : dx);
    aStep = -1;
    aRowStep = -aRowStep;
  }
  int32_t x = int32_t(x1), y = int32_t(y1);
  Pixel* aPixel = theSurface.Row<Pixel>(y) + x;
  thePlot(*aPixel);
  const double aMajor = isXMajor ? dx : dy, aMinor = isXMajor ? dy : dx;
  const int64_t aStraight = int64_t(2 * aMinor), aDiagonal = int64_t(2 * (aMinor - aMajor));
  int64_t anError = int64_t(2 * aMinor - aMajor);
  if (theFractionalStart) {
    const double aStart = isXMajor ? y1 : x1;
    anError = int64_t((aStart - std::trunc(aStart)) * double(aStraight) + double(anError));
  }
  if (isXMajor) {
    while (x2 >= x + 1) {
      ++x;
      ++aPixel;
      if (anError > 0) {
        anError += aDiagonal;
        y += aStep;
        if (anOutside(x, y)) return;
        aPixel += aRowStep;
      } else {
        anError += aStraight;
      }
      thePlot(*aPixel);
    }
  } else {
    while (y2 >= y + 1) {
      ++y;
      aPixel += theSurface.mRowPixels;
      if (anError > 0) {
        anError += aDiagonal;
        x += aStep;
        if (anOutside(x, y)) return;
        aPixel += aStep;
      } else {
        anError += aStraight;
      }
      thePlot(*aPixel);
    }
  }
}

}  // namespace Fayn::DDI
