/*
 * Computes the power and affliction pictures pixel by pixel from formulas, with no stored bitmaps.
 * PowerPixel turns a pixel into u and v, which run from -1 to 1 across the cel with v pointing
 * down, and hands them to the shape function the recipe names. The shapes mostly work from
 * distance and angle about a centre, and the animated ones shift a phase, radius or strength with
 * theCel. Results carry alpha in the top byte, and 0 is fully clear. Nothing is kept between
 * calls, so pixels can be asked for in any order.
 */
#include "StandinPowerArt.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Standin {

namespace {

constexpr double kPi = 3.14159265358979;

uint32_t Colour(uint32_t theRgb, double theAlpha) {
  return uint32_t(std::lround(255 * std::clamp(theAlpha, 0.0, 1.0))) << 24 | (theRgb & 0x00FFFFFFu);
}

// theFrom to theTo by t (0 to 1), each channel.
uint32_t Blend(uint32_t theFrom, uint32_t theTo, double t) {
  uint32_t aResult = 0;
  // Stops before the alpha byte, so the result has alpha 0 and shows only once Colour has given it
  // one.
  for (int aShift = 0; aShift < 24; aShift += 8) {
    const double a = double(theFrom >> aShift & 0xFF);
    const double b = double(theTo >> aShift & 0xFF);
    aResult |= uint32_t(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0))) << aShift;
  }
  return aResult;
}

double Segment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // Clamping t keeps the nearest point between the two ends, which rounds the stroke's tips. The
  // ends must differ, or this divides zero by zero.
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// The nearest distance from (x, y) to the polyline through thePoints.
template <size_t N>
double ToLine(double x, double y, const double (&thePoints)[N][2]) {
  double aNearest = 1e9;
  for (size_t i = 1; i < N; ++i)
    aNearest = std::min(
        aNearest, Segment(x, y, thePoints[i - 1][0], thePoints[i - 1][1], thePoints[i][0], thePoints[i][1]));
  return aNearest;
}

// How far inside a four-pointed star of reach 1 about the origin, turned by theTurn.
double FourPoints(double u, double v, double theTurn) {
  const double r = std::hypot(u, v);
  const double a = std::atan2(v, u) + theTurn;
  // The high power keeps the points thin: at turn 0 the reach is 1 along the axes but only 0.22 on
  // the diagonals. The result is negative outside the star.
  const double aReach = 0.22 + 0.78 * std::pow(std::fabs(std::cos(2 * a)), 12);
  return aReach - r;
}

uint32_t Crackle(int theCel, double u, double v) {
  const double r = std::hypot(u, v);
  const double a = std::atan2(v, u);
  const double c = theCel * 1.7;
  // The angle has whole-number factors, so the wavy line meets itself where atan2 jumps from pi to
  // -pi. It stays between radius 0.44 and 0.80.
  const double aLine = 0.62 + 0.12 * std::sin(a * 7 + c) + 0.06 * std::sin(a * 17 - c * 1.3);
  // The ring breaks into arcs, in other places in each cel.
  if (std::sin(a * 3 + c * 0.9) < -0.35) return 0;
  const double d = std::fabs(r - aLine);
  const double aCore = std::exp(-std::pow(d / 0.03, 2));
  const double aGlow = 0.45 * std::exp(-std::pow(d / 0.1, 2));
  return Colour(Blend(0x4080FF, 0xFFFFFF, aCore), aCore + aGlow);
}

uint32_t Burn(int theCel, double u, double v) {
  const double r = std::hypot(u, v);
  const double a = std::atan2(v, u);
  // Six spikes, since the absolute cosine of 3a peaks six times a turn. The reach never passes
  // 0.9, so the flame stays inside the cel.
  const double aReach =
      0.45 + 0.4 * std::pow(std::fabs(std::cos(3 * a + theCel * 0.8)), 6) + 0.05 * std::sin(a * 11 + theCel);
  if (r >= aReach) return 0;
  const double t = r / aReach;
  return Colour(t < 0.4 ? Blend(0xFFFFF0, 0xFFD040, t / 0.4) : Blend(0xFFD040, 0xE02008, (t - 0.4) / 0.6),
                1 - t * t);
}

uint32_t InfernoRing(int theCel, int theCels, double u, double v) {
  const double r = std::hypot(u, v);
  // The strip makes one full turn, so the step from the last cel back to the first equals the
  // others.
  const double a = std::atan2(v, u) + 2 * kPi * theCel / std::max(1, theCels);
  // Tongues of flame licking outwards from a ring.
  const double aTongue = 0.7 + 0.2 * std::pow(std::fabs(std::sin(a * 4)), 3) + 0.05 * std::sin(a * 13);
  if (r < 0.45 || r > aTongue) return 0;
  // The tongue radius is at least 0.65, so the divisor cannot reach zero.
  const double t = (r - 0.45) / (aTongue - 0.45);
  // Alpha peaks a third of the way out and is already 0 from t = 0.75, which leaves the tips
  // clear.
  return Colour(Blend(0xFFF0A0, 0xFF4010, t), std::sin(kPi * std::min(1.0, t * 1.2 + 0.1)));
}

uint32_t Twinkle(int theCel, int theCels, double u, double v) {
  // Growing to the middle of the strip, then fading.
  const double aPhase = (theCel + 0.5) / std::max(1, theCels);
  const double aSize = 0.35 + 0.65 * std::sin(kPi * aPhase);
  // Dividing by aSize scales the star; it stays above 0.35, so the division holds. The edge then
  // softens over a depth of 0.15.
  const double d = FourPoints(u / aSize, v / aSize, aPhase);
  const double aCore = std::exp(-(u * u + v * v) / (0.05 * aSize * aSize));
  return Colour(0xFFFFFF, std::max(std::clamp(d / 0.15, 0.0, 1.0), aCore));
}

uint32_t Bolt(double u, double v) {
  static const double kZigzag[][2] = {{0.2, -0.95}, {-0.35, -0.05}, {0.15, 0.0}, {-0.2, 0.95}};
  const double d = ToLine(u, v, kZigzag);
  if (d < 0.07) return Colour(Blend(0xFFFFFF, 0xFFF060, d / 0.07), 1);
  // The halo starts opaque at the core's edge, 0.07, and reaches clear at exactly 0.2.
  return d < 0.2 ? Colour(0xFFE040, 1 - (d - 0.07) / 0.13) : 0;
}

uint32_t Spark(double u, double v) {
  const double aStreak = std::exp(-(u * u / 0.35 + v * v / 0.02));
  const double aCore = std::exp(-(u * u / 0.08 + v * v / 0.004));
  return Colour(0xFFFFFF, std::min(1.0, aStreak + aCore));
}

uint32_t Orb(double u, double v) {
  const double r = std::hypot(u, v);
  const double a = std::atan2(v, u);
  const double aBall = std::clamp((0.5 - r) / 0.1, 0.0, 1.0);
  const double aGlow = std::exp(-std::pow(r / 0.6, 2));
  // Five curved arms outside the ball: adding r to the angle bends them, and the high threshold
  // keeps them thin.
  const double anArc = r > 0.5 && r < 0.95 && std::sin(a * 5 + r * 9) > 0.92 ? 0.8 : 0;
  const double anAlpha = std::min(1.0, std::max({aBall, aGlow * 0.8, anArc}));
  return Colour(Blend(0x60A0FF, 0xFFFFFF, std::max(aBall, anArc)), anAlpha);
}

// Depends on u alone, so the beam is the same along its whole height. It needs u within -1 to 1,
// since a negative base raised to 1.5 is not a number.
uint32_t LaserBeam(double u) {
  const double d = std::fabs(u);
  if (d < 0.18) return Colour(0xFFFFFF, 1);
  return Colour(Blend(0xFF8080, 0xE00000, (d - 0.18) / 0.82), std::pow(1 - d, 1.5));
}

uint32_t BackFlash(int theCel, int theCels, double u, double v) {
  // Four cels give strengths 0.25, 0.5, 0.75 and 1.
  const double aStrength = double(theCel + 1) / std::max(1, theCels);
  const double r = std::hypot(u, v);
  return Colour(Blend(0xFF2010, 0xFFD0C0, std::exp(-r * r / 0.05)),
                aStrength * std::exp(-std::pow(r / 0.55, 2)));
}

uint32_t BackPulse(int theCel, int theCels, double u, double v) {
  // The ring widens by cel: with three cels its radius is 0.5, 0.7, then 0.9.
  const double aRadius = 0.3 + 0.6 * (theCel + 1) / std::max(1, theCels);
  const double d = std::fabs(std::hypot(u, v) - aRadius);
  return Colour(0xFF4030, std::exp(-std::pow(d / 0.06, 2)));
}

uint32_t Slobber(double u, double v) {
  // Droplets fanning out to the right from the middle of the left edge, smaller further out.
  static const double kDrops[][3] = {{-0.7, 0.0, 0.16},  {-0.35, -0.2, 0.13}, {-0.3, 0.22, 0.12},
                                     {0.05, -0.42, 0.1}, {0.1, 0.05, 0.11},   {0.08, 0.45, 0.09},
                                     {0.45, -0.2, 0.08}, {0.5, 0.28, 0.07},   {0.8, -0.5, 0.06},
                                     {0.82, 0.05, 0.06}, {0.78, 0.6, 0.05}};
  for (const auto& d : kDrops) {
    const double r = std::hypot(u - d[0], v - d[1]);
    if (r >= d[2]) continue;
    // The glint sits up and to the left of the drop's centre, scaled by its radius.
    const bool isGlint = std::hypot(u - d[0] + d[2] * 0.35, v - d[1] + d[2] * 0.35) < d[2] * 0.3;
    return isGlint ? 0xFFFFFFFFu : Colour(0xD8F0FF, 0.85);
  }
  return 0;
}

uint32_t QuestionMark(double u, double v) {
  // The hook: most of a circle round the top, then a short stem and the dot.
  const double r = std::hypot(u, v + 0.38);
  const double a = std::atan2(v + 0.38, u);
  double d = 1e9;
  // From the left over the top and down the right to the bottom, then the stem.
  if (a <= kPi / 2) d = std::fabs(r - 0.38);
  d = std::min(d, Segment(u, v, 0.0, 0.0, 0.0, 0.34));
  const double aDot = std::hypot(u, v - 0.72) - 0.11;
  if (d < 0.09 || aDot < 0) return 0xFFFFE040u;
  if (d < 0.15 || aDot < 0.06) return 0xFF3A2000u;
  return 0;
}

uint32_t DizzyStars(int theCel, int theCels, double u, double v) {
  for (int i = 0; i < 3; ++i) {
    // The three stars move only a third of a turn over the strip, so each arrives where the next
    // one began and the loop closes.
    const double a = 2 * kPi * (i / 3.0 + double(theCel) / std::max(1, theCels) / 3.0);
    const double cx = 0.62 * std::cos(a);
    const double cy = 0.3 * std::sin(a);
    const double su = (u - cx) / 0.3;
    const double sv = (v - cy) / 0.3;
    const double aStar = std::hypot(su, sv);
    // The absolute cosine of 2.5 times the angle gives five points, and the added quarter turn
    // sets one straight up.
    const double aReach = 0.5 + 0.5 * std::pow(std::fabs(std::cos(2.5 * (std::atan2(sv, su) + kPi / 2))), 4);
    if (aStar < aReach * 0.95) return aStar < aReach * 0.75 ? 0xFFFFE850u : 0xFFB07810u;
  }
  return 0;
}

uint32_t PlainBall(double u, double v) {
  const double r = std::hypot(u, v);
  if (r >= 0.96) return 0;
  const double aLight = std::clamp(1.0 - 0.45 * std::hypot(u + 0.35, v + 0.35), 0.45, 1.0);
  const double aGlint = std::exp(-(std::pow(u + 0.35, 2) + std::pow(v + 0.4, 2)) / 0.015);
  const auto aGrey = uint32_t(std::lround(255 * std::min(1.0, aLight + aGlint)));
  // The rim fades from opaque at radius 0.91 to clear at 0.96, smoothing the outline.
  return Colour(aGrey << 16 | aGrey << 8 | aGrey, std::clamp((0.96 - r) / 0.05, 0.0, 1.0));
}

}  // namespace

// PlayPixel sends a recipe here only when this list has it, so a new name belongs both here and in
// PowerPixel; listed here alone, it would draw as clear.
bool IsPowerRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {
      "electric-crackle", "laser-burn",    "inferno-ring", "path-sparkle", "frog-bolt",
      "lightning-spark",  "electric-orb",  "laser-beam",   "back-flash",   "back-pulse",
      "slobber",          "question-mark", "dizzy-stars",  "plain-ball"};
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t PowerPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                    int theHeight) {
  // The half samples pixel centres: a cel 4 wide gives -0.75, -0.25, 0.25 and 0.75. Both axes span
  // the same range, so a cel that is not square stretches the shapes.
  const double u = (x + 0.5) * 2 / std::max(1, theWidth) - 1;
  const double v = (y + 0.5) * 2 / std::max(1, theHeight) - 1;
  if (theRecipe == "electric-crackle") return Crackle(theCel, u, v);
  if (theRecipe == "laser-burn") return Burn(theCel, u, v);
  if (theRecipe == "inferno-ring") return InfernoRing(theCel, theCels, u, v);
  if (theRecipe == "path-sparkle") return Twinkle(theCel, theCels, u, v);
  if (theRecipe == "frog-bolt") return Bolt(u, v);
  if (theRecipe == "lightning-spark") return Spark(u, v);
  if (theRecipe == "electric-orb") return Orb(u, v);
  if (theRecipe == "laser-beam") return LaserBeam(u);
  if (theRecipe == "back-flash") return BackFlash(theCel, theCels, u, v);
  if (theRecipe == "back-pulse") return BackPulse(theCel, theCels, u, v);
  if (theRecipe == "slobber") return Slobber(u, v);
  if (theRecipe == "question-mark") return QuestionMark(u, v);
  if (theRecipe == "dizzy-stars") return DizzyStars(theCel, theCels, u, v);
  if (theRecipe == "plain-ball") return PlainBall(u, v);
  return 0;
}

}  // namespace Standin
