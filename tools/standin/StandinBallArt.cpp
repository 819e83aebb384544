#include "StandinBallArt.h"

#include "StandinPlayArt.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Standin {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr uint32_t kInk = 0xFF141414u;

// The light comes from the upper left and a little in front.
constexpr double kLightX = -0.45;
constexpr double kLightY = -0.55;
constexpr double kLightZ = 0.70;

uint32_t Channel(uint32_t theColour, int theShift) { return theColour >> theShift & 0xFF; }

uint32_t Rgb(double r, double g, double b, double theAlpha) {
  auto Byte = [](double v) { return uint32_t(std::clamp(int(v + 0.5), 0, 255)); };
  return Byte(theAlpha * 255) << 24 | Byte(r) << 16 | Byte(g) << 8 | Byte(b);
}

uint32_t WithAlpha(uint32_t theColour, double theAlpha) {
  return (theColour & 0x00FFFFFFu) | uint32_t(std::clamp(int(theAlpha * 255 + 0.5), 0, 255)) << 24;
}

// The colour-blind marks: green carries a ring, purple a cross, white a dot.
enum class Mark { kNone, kRing, kCross, kDot };

Mark MarkOf(uint32_t theColour) {
  if (theColour == BallColour(3)) return Mark::kRing;
  if (theColour == BallColour(4)) return Mark::kCross;
  if (theColour == BallColour(5)) return Mark::kDot;
  return Mark::kNone;
}

bool OnMark(Mark theMark, double u, double v) {
  const double r = std::sqrt(u * u + v * v);
  switch (theMark) {
    case Mark::kRing:
      return std::abs(r - 0.42) < 0.11;
    case Mark::kCross:
      return r < 0.6 && (std::abs(u - v) < 0.17 || std::abs(u + v) < 0.17);
    case Mark::kDot:
      return r < 0.24;
    case Mark::kNone:
      break;
  }
  return false;
}

// A point inside the polygon (even-odd rule).
template <size_t N>
bool InPolygon(const double (&thePoints)[N][2], double u, double v) {
  bool isIn = false;
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    const double ui = thePoints[i][0], vi = thePoints[i][1], uj = thePoints[j][0], vj = thePoints[j][1];
    if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) isIn = !isIn;
  }
  return isIn;
}

// Whether (u, v), in ball radii from the centre, lies on the symbol of power column theSymbol.
bool OnSymbol(int theSymbol, double u, double v) {
  const double r = std::sqrt(u * u + v * v);
  switch (theSymbol) {
    case 0:  // accuracy: cross hairs
      return std::abs(r - 0.47) < 0.08 || r < 0.1 ||
             (std::abs(u) < 0.075 && std::abs(v) > 0.2 && std::abs(v) < 0.74) ||
             (std::abs(v) < 0.075 && std::abs(u) > 0.2 && std::abs(u) < 0.74);
    case 1: {  // lightning: a bolt
      static const double kBolt[][2] = {{0.22, -0.78}, {-0.36, 0.1},  {-0.03, 0.1}, {-0.22, 0.8},
                                        {0.4, -0.14},  {0.06, -0.14}, {0.34, -0.78}};
      return InPolygon(kBolt, u, v);
    }
    case 2:  // slow-down: an hourglass between its two bars
      if (std::abs(std::abs(v) - 0.62) < 0.08 && std::abs(u) < 0.5) return true;
      return std::abs(v) < 0.56 && std::abs(u) < 0.06 + std::abs(v) * 0.7;
    case 3:  // bomb: a round body with its fuse
      return std::hypot(u + 0.08, v - 0.12) < 0.48 ||
             (std::abs((u - 0.3) + (v + 0.42)) < 0.1 && std::abs((u - 0.3) - (v + 0.42)) < 0.22);
    case 4:  // reverse: two chevrons pointing back
      for (const double v0 : {-0.5, 0.05}) {
        const double d = v - (v0 + 0.75 * std::abs(u));
        if (std::abs(u) < 0.58 && d > -0.1 && d < 0.16) return true;
      }
      return false;
    case 5:  // cannon: three shots
      return std::hypot(u, v + 0.36) < 0.21 || std::hypot(u + 0.34, v - 0.24) < 0.21 ||
             std::hypot(u - 0.34, v - 0.24) < 0.21;
    case 6:  // laser: a four-pointed star
      return std::abs(u) + 3.5 * std::abs(v) < 0.78 || std::abs(v) + 3.5 * std::abs(u) < 0.78 || r < 0.2;
    default:
      return false;
  }
}

// The bomb's lit fuse.
bool OnSpark(double u, double v) {
  const double du = u - 0.46, dv = v + 0.6;
  return std::abs(du) + std::abs(dv) * 2.5 < 0.2 || std::abs(dv) + std::abs(du) * 2.5 < 0.2;
}

// A shaded ball filling the cel less a pixel: theTurn (radians, negative for none) is how far its stripe
// has rolled about the horizontal axis. Antialiased at its edge.
uint32_t Ball(double px, double py, double theRadius, uint32_t theColour, double theTurn) {
  const double d = std::sqrt(px * px + py * py);
  if (d > theRadius + 0.5) return 0;
  const double anAlpha = std::clamp(theRadius + 0.5 - d, 0.0, 1.0);
  const double nx = px / theRadius;
  const double ny = py / theRadius;
  const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
  const double aDiffuse = std::max(0.0, nx * kLightX + ny * kLightY + nz * kLightZ);
  double aShade = 0.3 + 0.85 * aDiffuse;
  if (theTurn >= 0) {
    // Where this point of the surface was before the ball turned: the stripe is the band about its
    // equator, which after half a turn lies where it started.
    const double aBefore = ny * std::cos(theTurn) + nz * std::sin(theTurn);
    if (std::abs(aBefore) < 0.16) aShade *= 0.55;
  }
  // A darker rim outlines the ball against the track.
  if (d > theRadius - 1.2) aShade *= 0.6;
  // The highlight: the light's reflection, half-way between the light and the eye.
  const double hz = kLightZ + 1;
  const double aLength = std::sqrt(kLightX * kLightX + kLightY * kLightY + hz * hz);
  const double aSpecular =
      std::pow(std::max(0.0, (nx * kLightX + ny * kLightY + nz * hz) / aLength), 40) * 0.9;
  double c[3];
  for (int i = 0; i < 3; ++i) {
    const double aBase = double(Channel(theColour, 16 - 8 * i)) * aShade;
    c[i] = aBase + (255 - std::min(255.0, aBase)) * aSpecular;
  }
  return Rgb(c[0], c[1], c[2], anAlpha);
}

// Soft rings and glows: white at theAlpha where the distance from the centre, in ball radii, peaks at
// thePeak and fades over theWidth either side.
double Soft(double theDistance, double thePeak, double theWidth) {
  return std::max(0.0, 1 - std::abs(theDistance - thePeak) / theWidth);
}

}  // namespace

bool IsBallRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {"strip",       "nextballs", "powerups",     "power-pulses",
                                         "ball-shadow", "ball-glow", "reverse-spin", "laser-pulse",
                                         "cannon-ball", "multiplier"};
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t BallArtPixel(const std::string& theRecipe, bool isMarked, int theCel, int theCels, int x, int y,
                      int theWidth, int theHeight, uint32_t theColour) {
  const double px = x + 0.5 - theWidth / 2.0;
  const double py = y + 0.5 - theHeight / 2.0;
  const double aHalf = std::max(1.0, std::min(theWidth, theHeight) / 2.0);
  const double aDistance = std::sqrt(px * px + py * py) / aHalf;
  if (theRecipe == "strip" || theRecipe == "nextballs") {
    const bool isNext = theRecipe == "nextballs";
    const uint32_t aColour = isNext ? BallColour(theCel < 6 ? theCel : theCel == 6 ? 3 : 4) : theColour;
    const double aRadius = std::max(1.0, aHalf - 1);
    const double aTurn = isNext ? -1 : kPi * theCel / std::max(1, theCels);
    uint32_t aPixel = Ball(px, py, aRadius, aColour, aTurn);
    // The mark stays put while the stripe rolls under it, so that it reads at any speed.
    const bool hasMark = isNext ? theCel >= 6 : isMarked;
    if (hasMark && (aPixel >> 24) != 0 && OnMark(MarkOf(aColour), px / aRadius, py / aRadius))
      aPixel = (aPixel & 0xFF000000u) | (kInk & 0x00FFFFFFu);
    return aPixel;
  }
  if (theRecipe == "powerups") {
    // The ball is the size of the rolling ones (a 52-pixel cel in 64 at the large set).
    const double aRadius = std::max(1.0, aHalf * 52 / 64 - 1);
    uint32_t aPixel = Ball(px, py, aRadius, theColour, -1);
    if ((aPixel >> 24) == 0) return 0;
    const double u = px / aRadius;
    const double v = py / aRadius;
    const int aSymbol = theCel;
    // The colour-blind looks mark the rim, clear of the symbol: green a ring, purple dashes on the
    // diagonals, white dashes on the axes.
    const double aRim = std::sqrt(u * u + v * v);
    if (isMarked && aRim > 0.8) {
      const Mark aMark = MarkOf(theColour);
      const bool isDash = aMark == Mark::kCross ? std::abs(std::abs(u) - std::abs(v)) < 0.22
                                                : std::min(std::abs(u), std::abs(v)) < 0.16;
      if (aMark == Mark::kRing || isDash) return (aPixel & 0xFF000000u) | (kInk & 0x00FFFFFFu);
    }
    const bool isWhiteBall = theColour == BallColour(5);
    const uint32_t aFill = aSymbol == 3 || isWhiteBall ? kInk : 0xFFFFFFFFu;
    const uint32_t anOutline = aSymbol == 3 ? 0xFFFFFFFFu : kInk;
    if (aSymbol == 3 && OnSpark(u, v)) return 0xFFFFD040u;
    if (OnSymbol(aSymbol, u, v)) return aFill;
    // Dark on the white ball needs no outline.
    if (isWhiteBall) return aPixel;
    // The outline: the symbol reached within a small step.
    constexpr double kStep = 0.09;
    for (const auto& [du, dv] :
         {std::pair{kStep, 0.0}, std::pair{-kStep, 0.0}, std::pair{0.0, kStep}, std::pair{0.0, -kStep},
          std::pair{0.7 * kStep, 0.7 * kStep}, std::pair{-0.7 * kStep, 0.7 * kStep},
          std::pair{0.7 * kStep, -0.7 * kStep}, std::pair{-0.7 * kStep, -0.7 * kStep}})
      if (OnSymbol(aSymbol, u + du, v + dv)) return anOutline;
    return aPixel;
  }
  if (theRecipe == "multiplier") {
    // A white arm sweeps round the ball from cel to cel.
    const double aRadius = std::max(1.0, aHalf * 52 / 64 - 1);
    const uint32_t aPixel = Ball(px, py, aRadius, theColour, -1);
    const double r = std::sqrt(px * px + py * py) / aRadius;
    const double anAngle = std::atan2(py, px) - 2 * kPi * theCel / std::max(1, theCels);
    const double aTurn = std::fmod(anAngle + 8 * kPi - 3 * r, 2 * kPi);
    if ((aPixel >> 24) == 0xFF && r > 0.2 && r < 0.8 && aTurn < 0.5) return 0xFFFFFFFFu;
    if (isMarked && r > 0.84 && (aPixel >> 24) == 0xFF) return kInk;
    return aPixel;
  }
  const double aBall = 52.0 / 64;  // the ball's radius in the 64-pixel cels of its rings
  if (theRecipe == "power-pulses") return WithAlpha(0xFFFFFFFFu, Soft(aDistance, aBall + 0.06, 0.12));
  if (theRecipe == "ball-shadow") {
    // Opaque enough to read on the track under the ball, fading out at the cel's edge.
    return WithAlpha(0, 0.55 * std::clamp((1 - aDistance) / 0.45, 0.0, 1.0));
  }
  if (theRecipe == "ball-glow")
    return WithAlpha(0xFFFFFFFFu, 0.8 * std::pow(std::max(0.0, 1 - aDistance), 1.5));
  if (theRecipe == "reverse-spin") {
    // Three arrowheads on a ring just outside the ball, turning back by a third of their spacing in all.
    const double anAngle = std::atan2(py, px) + 2 * kPi * theCel / (3.0 * std::max(1, theCels));
    const double aPhase = std::fmod(anAngle + 4 * kPi, 2 * kPi / 3) / (2 * kPi / 3);  // 0..1 along a third
    const double aRing = Soft(aDistance, aBall + 0.08, 0.1);
    const double aHead =
        aPhase < 0.35 ? std::max(0.0, 1 - std::abs(aDistance - aBall - 0.08) / (0.04 + aPhase * 0.5)) : 0.0;
    return WithAlpha(0xFFFFFFFFu, std::max(aRing * 0.5, aHead));
  }
  if (theRecipe == "laser-pulse") {
    const double anAngle = std::atan2(py, px);
    const double aReach = aBall + 0.08 + 0.1 * (1 + std::sin(2 * kPi * theCel / std::max(1, theCels)));
    const double aRay = std::max(0.0, std::cos(anAngle * 8));
    return aDistance > aBall && aDistance < aReach ? WithAlpha(0xFFFFFFFFu, aRay * aRay) : 0;
  }
  // "cannon-ball": iron in a golden glow.
  const double aRadius = std::max(1.0, aHalf * 0.6);
  const uint32_t aPixel = Ball(px, py, aRadius, 0xFF6A6A72u, -1);
  if ((aPixel >> 24) == 0xFF) return aPixel;
  return WithAlpha(0xFFFFD060u, 0.9 * std::max(0.0, 1 - (aDistance - 0.6) / 0.4));
}

}  // namespace Standin
