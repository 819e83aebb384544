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

}  // namespace

bool IsEffectArtRecipe(const std::string& theRecipe) {
  return theRecipe == "fog" || theRecipe == "wake" || theRecipe == "sidewake-dark" ||
         theRecipe == "sidewake-light" || theRecipe == "wisp-glow" || theRecipe == "wisp-dot" ||
         theRecipe == "water";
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
  return 0;
}

}  // namespace Standin
