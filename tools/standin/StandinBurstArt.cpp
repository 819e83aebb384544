#include "StandinBurstArt.h"

#include <algorithm>
#include <cmath>

namespace Standin {

namespace {

// theColour at theAlpha, blending towards white by theHeat.
uint32_t Hot(uint32_t theColour, double theAlpha, double theHeat) {
  const double aHeat = std::clamp(theHeat, 0.0, 1.0);
  uint32_t aPixel = uint32_t(std::lround(255 * std::clamp(theAlpha, 0.0, 1.0))) << 24;
  for (int aShift : {16, 8, 0}) {
    const double c = double((theColour >> aShift) & 0xFF);
    aPixel |= uint32_t(std::lround(c + (255 - c) * aHeat)) << aShift;
  }
  return aPixel;
}

// 1 within theWidth of theDistance 0, falling to 0 over as much again.
double Line(double theDistance, double theWidth) {
  return std::clamp(2 - std::fabs(theDistance) / theWidth, 0.0, 1.0);
}

// The open hand held up, in cel units -1 to 1: a palm and four fingers above it, a thumb to the left.
double HandDistance(double u, double v) {
  // Rounded boxes measured by their outside distance.
  auto aBox = [](double u, double v, double cx, double cy, double hw, double hh) {
    const double dx = std::max(std::fabs(u - cx) - hw, 0.0);
    const double dy = std::max(std::fabs(v - cy) - hh, 0.0);
    return std::hypot(dx, dy) - 0.06;
  };
  double d = aBox(u, v, 0.05, 0.3, 0.36, 0.32);
  const double kFingers[4] = {-0.22, -0.04, 0.14, 0.32};
  for (int i = 0; i < 4; ++i)
    d = std::min(d, aBox(u, v, kFingers[i], -0.3 + (i == 1 || i == 2 ? -0.05 : 0), 0.05, 0.32));
  return std::min(d, aBox(u, v, -0.45, 0.15, 0.06, 0.22));
}

}  // namespace

bool IsBurstArtRecipe(const std::string& theRecipe) {
  return theRecipe == "bloom-blast" || theRecipe == "bloom-accuracy" || theRecipe == "bloom-backwards" ||
         theRecipe == "bloom-stop" || theRecipe == "bloom-stop-outline" || theRecipe == "bloom-laser" ||
         theRecipe == "cannon-ring" || theRecipe == "ball-ring" || theRecipe == "part-fat";
}

uint32_t BurstArtPixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight,
                       uint32_t theColour) {
  const double u = (x + 0.5) / std::max(1, theWidth) * 2 - 1;
  const double v = (y + 0.5) / std::max(1, theHeight) * 2 - 1;
  const double r = std::hypot(u, v);
  const double a = std::atan2(v, u);
  if (theRecipe == "bloom-blast") {
    // Twelve spikes of alternating length round a hot core.
    const double aSpike = std::pow(std::fabs(std::cos(6 * a)), 6);
    const double aReach = 0.35 + 0.6 * aSpike * (std::cos(12 * a) > 0 ? 1 : 0.7);
    const double anAlpha = std::clamp((aReach - r) / 0.15, 0.0, 1.0);
    return Hot(theColour, anAlpha, 1 - r / 0.4);
  }
  if (theRecipe == "bloom-accuracy") {
    // A ring, a small centre ring and four ticks crossing it.
    const double aRing = std::max(Line(r - 0.7, 0.04), Line(r - 0.25, 0.03));
    const bool isTick = (r > 0.45 && r < 0.95) || r < 0.12;
    const double aCross = isTick ? std::max(Line(u, 0.035), Line(v, 0.035)) : 0;
    const double anAlpha = std::max(aRing, aCross);
    return Hot(theColour, anAlpha, 0.4 * anAlpha);
  }
  if (theRecipe == "bloom-backwards") {
    // Two chevrons pointing left.
    double anAlpha = 0;
    for (double aTip : {-0.55, 0.05}) {
      const double du = u - aTip;
      if (du < 0 || du > 0.55) continue;
      anAlpha = std::max(anAlpha, Line(std::fabs(v) - du * 1.1, 0.06));
    }
    return Hot(theColour, anAlpha, 0.3 * anAlpha);
  }
  if (theRecipe == "bloom-stop" || theRecipe == "bloom-stop-outline") {
    const double d = HandDistance(u, v);
    if (theRecipe == "bloom-stop-outline") return Hot(0xFFFFFF, Line(d, 0.03), 1);
    return Hot(theColour, std::clamp(-d / 0.04 + 1, 0.0, 1.0) * 0.9, 0.2);
  }
  if (theRecipe == "bloom-laser") {
    // A thin bright beam across, a glow along it and a four-pointed flare in the middle.
    const double aBeam = Line(v, 0.03) * (1 - std::pow(std::fabs(u), 4));
    const double aGlow = std::exp(-v * v / 0.02) * (1 - u * u) * 0.6;
    const double aFlare = std::max(0.0, 1 - r / 0.35) * (0.5 + 0.5 * std::pow(std::fabs(std::cos(2 * a)), 8));
    const double anAlpha = std::max({aBeam, aGlow, aFlare});
    return Hot(theColour, anAlpha, std::max(aBeam, aFlare) * 0.8);
  }
  if (theRecipe == "cannon-ring") return Hot(theColour, Line(r - 0.78, 0.08), 0.3 * Line(r - 0.78, 0.04));
  if (theRecipe == "ball-ring") return Hot(0xFFFFFF, Line(r - 0.9, 0.025), 1);
  // "part-fat": a soft white dot.
  const double t = std::clamp(1 - r, 0.0, 1.0);
  return Hot(0xFFFFFF, t * t * (3 - 2 * t), 1);
}

}  // namespace Standin
