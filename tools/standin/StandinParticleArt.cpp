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

uint32_t White(double theAlpha) {
  return uint32_t(std::lround(255 * std::clamp(theAlpha, 0.0, 1.0))) << 24 | 0x00FFFFFFu;
}

// The soft shapes, in coordinates from -1 to 1 across the picture: how opaque the white is at (u, v).
double SoftShape(const std::string& theRecipe, double u, double v) {
  const double r = std::hypot(u, v);
  const double a = std::atan2(v, u);
  if (theRecipe == "particle-ring") return std::exp(-std::pow((r - 0.75) / 0.1, 2));
  if (theRecipe == "particle-starburst") {
    const double aReach = 0.25 + 0.75 * std::pow(std::fabs(std::cos(6 * a)), 6);
    return std::pow(std::clamp(1 - r / aReach, 0.0, 1.0), 1.5);
  }
  if (theRecipe == "particle-beam")
    return std::pow(std::max(0.0, 1 - std::fabs(u)), 2) * std::max(0.0, 1 - std::pow(std::fabs(v), 6));
  if (theRecipe == "particle-disc") return std::clamp((0.95 - r) / 0.3, 0.0, 1.0);
  if (theRecipe == "particle-spiked") {
    const double aReach = 0.55 + 0.4 * std::pow(std::fabs(std::cos(4 * a)), 16);
    return std::clamp((aReach - r) / 0.08, 0.0, 1.0);
  }
  if (theRecipe == "particle-puff") {
    const double aBlobs = std::exp(-4 * (std::pow(u + 0.25, 2) + std::pow(v - 0.1, 2))) +
                          std::exp(-4 * (std::pow(u - 0.3, 2) + std::pow(v - 0.15, 2))) +
                          std::exp(-5 * (u * u + std::pow(v + 0.3, 2)));
    return std::clamp(aBlobs - 0.35, 0.0, 1.0) * std::clamp((1 - r) / 0.2, 0.0, 1.0);
  }
  if (theRecipe == "particle-arc")
    return v < 0.3 ? std::exp(-std::pow((r - 0.7) / 0.12, 2)) * std::clamp((0.3 - v) / 0.3, 0.0, 1.0) : 0;
  if (theRecipe == "particle-streak") {
    const double aHalf = 0.8 * (1 - (u + 1) / 2);  // thick at the head on the left, thin at the tail
    return aHalf > 0 ? std::clamp(1 - std::fabs(v) / aHalf, 0.0, 1.0) : 0;
  }
  if (theRecipe == "particle-blur") return std::exp(-5 * r * r) * std::clamp((1 - r) / 0.2, 0.0, 1.0);
  if (theRecipe == "particle-flame") {
    // A tongue of flame pointing up: round at its foot, drawn out to a tip, brightest low in the middle.
    const double aTop = -0.95;
    const double t = std::clamp((v - aTop) / (0.9 - aTop), 0.0, 1.0);
    const double aHalf = 0.55 * std::sqrt(t) * std::clamp((0.98 - v) / 0.25, 0.0, 1.0);
    const double aWave = 0.08 * std::sin(v * 7);
    return aHalf > 0 ? std::pow(std::clamp(1 - std::fabs(u - aWave) / aHalf, 0.0, 1.0), 0.7) * (0.5 + 0.5 * t)
                     : 0;
  }
  if (theRecipe == "particle-leaf") {
    // A leaf lying from the lower left to the upper right, its midrib a little lighter than the blade.
    const double p = (u + v) / std::sqrt(2.0);
    const double q = (u - v) / std::sqrt(2.0);
    const double aHalf = 0.42 * std::max(0.0, 1 - q * q / 0.85);
    if (std::fabs(p) >= aHalf) return std::fabs(p) < 0.04 && q > 0.85 && q < 1.0 ? 0.9 : 0;  // the stalk
    return std::fabs(p) < 0.04 ? 0.75 : 0.95;
  }
  if (theRecipe == "particle-bubble")
    // A thin bright skin, a clear inside and a highlight at the upper left.
    return std::max(std::exp(-std::pow((r - 0.82) / 0.08, 2)) + 0.12 * std::clamp((0.82 - r) / 0.1, 0.0, 1.0),
                    std::exp(-(std::pow(u + 0.35, 2) + std::pow(v + 0.35, 2)) / 0.02));
  if (theRecipe == "particle-shard") {
    // A sharp crystal splinter: a long diamond, its facets a little apart.
    const double aDiamond = std::fabs(u) / 0.38 + std::fabs(v) / 0.95;
    if (aDiamond >= 1) return 0;
    return u < 0 ? 0.95 : 0.7;
  }
  return 0;
}

// A chip of rock: a lumpy grey stone lit from the upper left, so that a tint leaves it shaded.
uint32_t Chunk(double u, double v) {
  const double a = std::atan2(v, u);
  const double aReach = 0.78 + 0.12 * std::sin(3 * a + 1) + 0.07 * std::cos(5 * a);
  const double r = std::hypot(u, v);
  if (r >= aReach) return 0;
  const double aLight = std::clamp(0.75 - 0.35 * (u + v), 0.35, 1.0);
  const auto aGrey = uint32_t(std::lround(255 * aLight));
  const double anEdge = std::clamp((aReach - r) / 0.08, 0.0, 1.0);
  return uint32_t(std::lround(255 * anEdge)) << 24 | aGrey << 16 | aGrey << 8 | aGrey;
}

}  // namespace

bool IsParticleRecipe(const std::string& theRecipe) {
  return theRecipe == "star" || theRecipe.rfind("particle-", 0) == 0;
}

uint32_t ParticlePixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight) {
  if (theRecipe == "particle-chunk")
    return Chunk((x + 0.5) * 2 / theWidth - 1, (y + 0.5) * 2 / theHeight - 1);
  if (theRecipe != "star")
    return White(SoftShape(theRecipe, (x + 0.5) * 2 / theWidth - 1, (y + 0.5) * 2 / theHeight - 1));
  const double aHalf = std::max(1, std::min(theWidth, theHeight)) / 2.0;
  const double aRadius = aHalf - 1;
  const double aSoft = std::max(1.0, aHalf / 10);  // the fading edge, in pixels
  const double aInside =
      InsideStar((x + 0.5 - theWidth / 2.0) / aRadius, (y + 0.5 - theHeight / 2.0) / aRadius);
  const double anAlpha = std::clamp(aInside * aRadius / aSoft, 0.0, 1.0);
  return uint32_t(std::lround(255 * anAlpha)) << 24 | 0x00FFFFFFu;
}

}  // namespace Standin
