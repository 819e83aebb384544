#include "StandinParticleArt.h"

#include <algorithm>
#include <cmath>

namespace Standin {

namespace {

constexpr double kPi = 3.14159265358979;

// Distance from p to the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A five-pointed star of outer radius 1 about the origin, point up: how far inside its edge (x, y) lies,
// negative outside.
double InsideStar(double x, double y) {
  constexpr int kCorners = 10;
  constexpr double kInner = 0.382;  // the inner corners of a regular star
  double aCornersX[kCorners];
  double aCornersY[kCorners];
  for (int i = 0; i < kCorners; ++i) {
    const double r = i % 2 == 0 ? 1.0 : kInner;
    const double a = -kPi / 2 + i * kPi / 5;
    aCornersX[i] = r * std::cos(a);
    aCornersY[i] = r * std::sin(a);
  }
  bool isInside = false;
  double aNearest = 1e9;
  for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
    const double xi = aCornersX[i], yi = aCornersY[i], xj = aCornersX[j], yj = aCornersY[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) isInside = !isInside;
    aNearest = std::min(aNearest, SegmentDistance(x, y, xi, yi, xj, yj));
  }
  return isInside ? aNearest : -aNearest;
}

}  // namespace

bool IsParticleRecipe(const std::string& theRecipe) { return theRecipe == "star"; }

uint32_t ParticlePixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight) {
  if (theRecipe != "star") return 0;
  const double aHalf = std::max(1, std::min(theWidth, theHeight)) / 2.0;
  const double aRadius = aHalf - 1;
  const double aSoft = std::max(1.0, aHalf / 10);  // the fading edge, in pixels
  const double aInside =
      InsideStar((x + 0.5 - theWidth / 2.0) / aRadius, (y + 0.5 - theHeight / 2.0) / aRadius);
  const double anAlpha = std::clamp(aInside * aRadius / aSoft, 0.0, 1.0);
  return uint32_t(std::lround(255 * anAlpha)) << 24 | 0x00FFFFFFu;
}

}  // namespace Standin
