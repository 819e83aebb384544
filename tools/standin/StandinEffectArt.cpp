#include "StandinEffectArt.h"

#include <algorithm>
#include <cmath>

namespace Standin {

namespace {

uint32_t Argb(double theAlpha, uint32_t theRgb) {
  return uint32_t(std::lround(255 * std::clamp(theAlpha, 0.0, 1.0))) << 24 | (theRgb & 0x00FFFFFFu);
}

// 1 at the centre falling smoothly to 0 at distance 1.
double Falloff(double theDistance) {
  const double t = std::clamp(1 - theDistance, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Inside a pointed leaf along the segment from (x0, y0) to (x1, y1), widest at its middle: 1 on the midrib
// falling to 0 at the leaf's rim, 0 outside.
double LeafCover(double u, double v, double x0, double y0, double x1, double y1, double theWidth) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double aLength2 = dx * dx + dy * dy;
  if (aLength2 <= 0) return 0;
  const double t = ((u - x0) * dx + (v - y0) * dy) / aLength2;
  if (t < 0 || t > 1) return 0;
  const double anAcross = std::fabs((u - x0) * dy - (v - y0) * dx) / std::sqrt(aLength2);
  const double aHalf = theWidth * std::sin(t * 3.14159265);
  return aHalf <= 0 ? 0 : Falloff(anAcross / aHalf);
}

// A spray of leaves fanning out from the stem at (x0, y0) towards (x1, y1).
double Spray(double u, double v, double x0, double y0, double x1, double y1, int theLeaves, double theWidth) {
  double aCover = 0;
  const double aBaseAngle = std::atan2(y1 - y0, x1 - x0);
  const double aLength = std::hypot(x1 - x0, y1 - y0);
  for (int i = 0; i < theLeaves; ++i) {
    const double aFan = theLeaves == 1 ? 0 : (double(i) / (theLeaves - 1) - 0.5) * 1.3;
    const double aReach = aLength * (0.75 + 0.25 * std::cos(aFan * 2));
    aCover = std::max(aCover, LeafCover(u, v, x0, y0, x0 + aReach * std::cos(aBaseAngle + aFan),
                                        y0 + aReach * std::sin(aBaseAngle + aFan), theWidth));
  }
  return aCover;
}

}  // namespace

bool IsEffectArtRecipe(const std::string& theRecipe) {
  return theRecipe == "fog" || theRecipe == "wake" || theRecipe == "sidewake-dark" ||
         theRecipe == "sidewake-light" || theRecipe == "wisp-glow" || theRecipe == "wisp-dot" ||
         theRecipe == "water" || theRecipe == "canopy-shadow" || theRecipe == "sunspot" ||
         theRecipe == "ripple" || theRecipe == "leaf-spray" || theRecipe == "jungle-shore" ||
         theRecipe == "lagoon" || theRecipe == "faint-glow";
}

uint32_t EffectArtPixel(const std::string& theRecipe, int theCel, int x, int y, int theWidth, int theHeight) {
  const double w = std::max(1, theWidth);
  const double h = std::max(1, theHeight);
  // Centred coordinates, -1 to 1 across the cel.
  const double u = (x + 0.5) / w * 2 - 1;
  const double v = (y + 0.5) / h * 2 - 1;
  if (theRecipe == "fog") {
    // Three overlapping puffs make a lumpy cloud; the whole fades out well inside the edges.
    const double aPuffs =
        std::max({Falloff(std::hypot(u + 0.3, v + 0.1) / 0.6), Falloff(std::hypot(u - 0.25, v + 0.2) / 0.55),
                  Falloff(std::hypot(u, v - 0.25) / 0.6)});
    return Argb(0.8 * aPuffs * Falloff(std::hypot(u, v)), 0xFFFFFF);
  }
  if (theRecipe == "wake") {
    // Wide and bright at the top (behind the ball), narrowing and fading towards the bottom.
    const double aAlong = (v + 1) / 2;
    const double aHalfWidth = 0.9 * (1 - aAlong) + 0.05;
    const double anAcross = std::fabs(u) / aHalfWidth;
    return Argb(0.9 * Falloff(anAcross) * (1 - aAlong * aAlong), 0xE0F4FF);
  }
  if (theRecipe == "sidewake-dark" || theRecipe == "sidewake-light") {
    // A quarter-thick arc bowed upwards, thickest in the middle.
    const double aRing = std::fabs(std::hypot(u, v - 0.9) - 1.2);
    const double anEnds = Falloff(std::fabs(u));
    const bool isDark = theRecipe == "sidewake-dark";
    return Argb((isDark ? 0.55 : 0.8) * Falloff(aRing / 0.18) * anEnds, isDark ? 0x10304A : 0xF0FAFF);
  }
  if (theRecipe == "wisp-glow") {
    // The four cels breathe: the glow a little larger in each.
    const double aRadius = 0.7 + 0.1 * (theCel % 4);
    return Argb(0.75 * Falloff(std::hypot(u, v) / aRadius), 0xFFFFFF);
  }
  if (theRecipe == "wisp-dot") return Argb(Falloff(std::pow(std::hypot(u, v), 1.5)), 0xFFFFFF);
  if (theRecipe == "water") {
    // Translucent blue with two lighter ripples running along the strip.
    const double aWave = std::sin((x + 0.5) / w * 12 * 3.14159265) * 0.12;
    const bool isRipple = std::fabs(v - 0.3 - aWave) < 0.06 || std::fabs(v + 0.35 - aWave) < 0.05;
    const double anEdge = Falloff(std::max(0.0, std::fabs(v) - 0.7) / 0.3);
    return Argb((isRipple ? 0.65 : 0.45) * anEdge, isRipple ? 0x9ED8FF : 0x2A78D0);
  }
  if (theRecipe == "canopy-shadow") {
    // A dark cluster of leaves hanging from the top-left corner: soft-edged, a dense heart and leaf tips
    // reaching out.
    const double aCover =
        std::max(Spray(u, v, -1, -1, 0.85, 0.7, 6, 0.28), Spray(u, v, -1, -0.2, 0.6, 0.95, 4, 0.22));
    const double aHeart = Falloff(std::hypot(u + 0.45, v + 0.45) / 0.75);
    return Argb(0.85 * std::max(aCover, aHeart) * Falloff(std::max(0.0, std::hypot(u, v) - 0.9) / 0.5),
                0x0C3210);
  }
  if (theRecipe == "sunspot") return Argb(0.9 * Falloff(std::hypot(u, v)), 0xFFFBE8);
  // A light drawn additive over a panel: a faint warm wash, fading to nothing well inside its edges.
  if (theRecipe == "faint-glow") return Argb(0.22 * Falloff(std::hypot(u, v)), 0xFFE0A0);
  if (theRecipe == "ripple") {
    // Two light arcs of one ellipse family, bowed upwards, fading at their ends.
    const double aRadius = std::hypot(u, (v - 0.8) * 1.6);
    const double anArcs =
        std::max(Falloff(std::fabs(aRadius - 0.95) / 0.18), 0.7 * Falloff(std::fabs(aRadius - 0.6) / 0.14));
    return Argb(0.9 * anArcs * Falloff(std::fabs(u)) * (v < 0.8 ? 1.0 : 0.0), 0xE8F8FF);
  }
  if (theRecipe == "leaf-spray") {
    // Green leaves fanning from a stem at the top-left, each lighter along its midrib.
    const double aCover = Spray(u, v, -0.9, -0.9, 0.8, 0.8, 5, 0.3);
    if (aCover <= 0) return 0;
    const int aGreen = 90 + int(90 * aCover);
    return Argb(std::min(1.0, 3 * aCover), uint32_t(0x20 << 16 | aGreen << 8 | 0x28));
  }
  if (theRecipe == "jungle-shore") {
    // Jungle floor down to a sandy shore; below the shore line the picture is clear, so the lagoon drawn
    // under it shows, and the ripples with it.
    const double aShore = 0.16 + 0.04 * std::sin((x + 0.5) / w * 5 * 3.14159265);
    if (v > aShore + 0.03) return 0;
    if (v > aShore) return Argb(1 - (v - aShore) / 0.03, 0xD8C890);
    const bool isPatch = (int((x + 0.5) / w * 16) + int((y + 0.5) / h * 12)) % 2 == 0;
    return v > aShore - 0.06 ? 0xFFC8B478u : isPatch ? 0xFF3E6E30u : 0xFF386830u;
  }
  if (theRecipe == "lagoon") {
    // Opaque water, lighter towards the shore at its top.
    const double aDepth = (v + 1) / 2;
    const int aGreen = int(150 - 70 * aDepth);
    const int aBlue = int(190 - 60 * aDepth);
    return 0xFF000000u | uint32_t(0x18 << 16 | aGreen << 8 | aBlue);
  }
  return 0;
}

}  // namespace Standin
