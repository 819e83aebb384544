#include "StandinFrogArt.h"
#include "StandinShapes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Standin {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr uint32_t kClear = 0;
constexpr uint32_t kOutline = 0xFF143C16u;
constexpr uint32_t kSpot = 0xFF2A7A2Cu;

// The frog in the game's units (the small art set's pixels): it turns about (73, 67) and faces down. The
// loaded ball sits in its mouth at (73, 98), the next one in the socket on its back at (73, 36).
constexpr double kMiddle = 73;
constexpr double kBallY = 98;
constexpr double kSocketY = 36;
constexpr double kEyeY = 64;
constexpr double kEyeLeft = 48;
constexpr double kEyeRight = 98;

// Where the game puts each part in the frog's box, and its size there.
struct Place {
  const char* mRecipe;
  double mX, mY, mWidth, mHeight;
};
// The cannon frog's body, mouth and legs sit a few units apart from the normal frog's.
constexpr Place kPlaces[] = {{"frog-body", 16, 4, 114, 120},
                             {"frog-eyes", 32, 47, 82, 32},
                             {"frog-mouth", 26, 79, 94, 24},
                             {"frog-legs", 2, 38, 142, 60},
                             {"frog-shadow", -2, 3, 150, 134},
                             {"socket", 62, 25, 22, 22},
                             {"frog-tongue", 52, 60, 42, 40},
                             {"frog-cannon-body", 16, 5, 114, 120},
                             {"frog-cannon-mouth", 26, 74, 94, 24},
                             {"frog-cannon-legs", 1, 41, 142, 60},
                             // The frog under ink or the plague, its body and legs in one layer, its mouth
                             // (under the body) in the other.
                             {"frog-inked-top", 0, 4, 146, 120},
                             {"frog-inked-bottom", 42, 16, 62, 100},
                             {"frog-plague-top", 0, 4, 146, 120},
                             {"frog-plague-bottom", 42, 16, 62, 100},
                             // The lightning frog (its eyes on its body) and the laser frog (eyes apart).
                             {"frog-lightning-body", 0, 0, 146, 128},
                             {"frog-lightning-legs", 11, 78, 124, 60},
                             {"frog-laser-body", 0, 6, 146, 124},
                             {"frog-laser-eyes", 19, 33, 108, 62}};

// How far inside the ellipse: below 1 inside.
double Ellipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double u = (x - cx) / rx;
  const double v = (y - cy) / ry;
  return u * u + v * v;
}

// The distance from (x, y) to the segment from a to b.
double ToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// Lit from the upper left: lighter there, darker towards the lower right.
uint32_t Lit(uint32_t theColour, double x, double y) {
  const double u = (x - 55) / 70;
  const double v = (y - 35) / 80;
  return Scaled(theColour, std::clamp(1.15 - 0.45 * (u * u + v * v), 0.7, 1.15));
}

bool InSocketHole(double x, double y) { return std::hypot(x - kMiddle, y - kSocketY) < 11.5; }
double MouthEllipse(double x, double y) { return Ellipse(x, y, kMiddle, 95, 25, 11); }
bool InMouthHole(double x, double y) {
  return MouthEllipse(x, y) < 1 || std::hypot(x - kMiddle, y - kBallY) < 14.5;
}

// An eye bulging from the head, open (white with a pupil looking ahead) or shut under its lid; clear
// outside the bulge.
uint32_t Eye(double x, double y, bool isOpen) {
  for (const double aSide : {kEyeLeft, kEyeRight}) {
    const double d = std::hypot(x - aSide, y - kEyeY);
    if (d >= 13) continue;
    if (d > 11.6) return kOutline;
    if (!isOpen) {
      const double aLid = y - kEyeY - 0.03 * (x - aSide) * (x - aSide);
      return std::abs(aLid) < 1.1 ? kOutline : Lit(aLid < 0 ? 0xFF48B848u : 0xFF3C9E3Cu, x, y);
    }
    if (d > 9.5) return Lit(0xFF3CA83Cu, x, y);
    if (std::hypot(x - aSide + 2.2, y - kEyeY + 2.5) < 1.9) return 0xFFFFFFFFu;
    if (std::hypot(x - aSide, y - kEyeY - 2) < 4.8) return 0xFF101010u;
    return 0xFFF4F2E6u;
  }
  return kClear;
}

// The cannon frog wears two bronze bands round its back.
uint32_t Body(double x, double y, bool isCannon) {
  if (InSocketHole(x, y) || InMouthHole(x, y)) return kClear;
  const double aBack = Ellipse(x, y, kMiddle, 48, 52, 44);
  const double aHead = Ellipse(x, y, kMiddle, 86, 46, 32);
  if (aBack >= 1 && aHead >= 1) return kClear;
  if ((aBack > 0.9 || aBack >= 1) && (aHead > 0.9 || aHead >= 1)) return kOutline;
  const uint32_t anEye = Eye(x, y, true);
  if (anEye != kClear) return anEye;
  // Rims round the socket and lips round the mouth.
  if (std::hypot(x - kMiddle, y - kSocketY) < 14) return kOutline;
  if (MouthEllipse(x, y) < 1.3 || std::hypot(x - kMiddle, y - kBallY) < 16.5) return Lit(0xFF2C8A34u, x, y);
  if (isCannon && (std::abs(y - 22) < 3.5 || std::abs(y - 50) < 3.5))
    return std::abs(y - 22) < 1 || std::abs(y - 50) < 1 ? 0xFFF0C060u : Lit(0xFFB07830u, x, y);
  static const double kSpots[][4] = {{52, 26, 7, 5}, {96, 24, 6, 5}, {56, 52, 5, 4}, {92, 50, 6, 4},
                                     {73, 12, 5, 3}, {40, 40, 4, 3}, {106, 40, 4, 3}};
  for (const auto& s : kSpots)
    if (Ellipse(x, y, s[0], s[1], s[2], s[3]) < 1) return Lit(kSpot, x, y);
  return Lit(0xFF3CA83Cu, x, y);
}

// The colour theColour would have if the frog's green were theHue (a colour the green is turned towards,
// keeping its light): the lightning frog is electric blue, the laser frog crimson.
uint32_t Recoloured(uint32_t theColour, uint32_t theHue) {
  if ((theColour >> 24) == 0 || theColour == kOutline) return theColour;
  const double aLight = double(theColour >> 8 & 0xFF) / 168.0;  // the frog's green channel, lit
  return Scaled(theHue, std::clamp(aLight, 0.3, 1.3)) | 0xFF000000u;
}

// The laser frog's eyes, glowing red and pulsing: cel 0 steady, cel 1 brighter.
uint32_t LaserEye(double x, double y, int theCel) {
  for (const double aSide : {kEyeLeft, kEyeRight}) {
    const double d = std::hypot(x - aSide, y - kEyeY);
    if (d >= 14) continue;
    if (d > 11.6) return (0xFF4010u & 0x00FFFFFFu) | uint32_t((14 - d) / 2.4 * 200) << 24;
    return Scaled(theCel == 0 ? 0xFFE02010u : 0xFFFF6040u, 1.25 - 0.5 * d / 11.6) | 0xFF000000u;
  }
  return kClear;
}

uint32_t Mouth(double x, double y, bool isOpen) {
  // Only what the body's hole shows, with a little to spare.
  const double q = MouthEllipse(x, y);
  if (q > 1.3 && std::hypot(x - kMiddle, y - kBallY) > 16.5) return kClear;
  if (!isOpen) return std::abs(y - 95) < 1 ? kOutline : 0xFF2A7A30u;
  if (q > 0.7 && q < 1.3) return 0xFFE07888u;
  return Scaled(0xFF781420u, 1 - 0.4 * std::min(1.0, q));
}

uint32_t Legs(double x, double y) {
  // Mirrored: the right legs are the left ones.
  const double u = x < kMiddle ? x : 2 * kMiddle - x;
  struct Bone {
    double ax, ay, bx, by, r;
  };
  static const Bone kBones[] = {{46, 52, 16, 64, 9},  {16, 64, 8, 47, 6},   {8, 47, 3, 41, 2.8},
                                {8, 47, 7, 39, 2.8},  {8, 47, 13, 40, 2.8}, {44, 80, 18, 84, 6.5},
                                {18, 84, 8, 80, 2.6}, {18, 84, 7, 86, 2.6}, {18, 84, 11, 92, 2.6}};
  double anInside = -1;
  for (const Bone& b : kBones) anInside = std::max(anInside, b.r - ToSegment(u, y, b.ax, b.ay, b.bx, b.by));
  // Webbed toes end in round pads.
  static const double kPads[][2] = {{3, 41}, {7, 39}, {13, 40}, {8, 80}, {7, 86}, {11, 92}};
  for (const auto& p : kPads) anInside = std::max(anInside, 3.6 - std::hypot(u - p[0], y - p[1]));
  if (anInside < 0) return kClear;
  return anInside < 1.2 ? kOutline : Lit(0xFF34983Au, x, y);
}

// The frog the squid's ink or the plague has covered, which the game fades in over the frog's own parts
// while they fade out: the body and legs in one picture (its eyes still peering out, the holes for both
// balls kept), the mouth in another. Ink is glossy blue-black, running down in drips below the frog; the
// plague turns the frog a sickly yellow-green under darker, raised pustules.
uint32_t Afflicted(double x, double y, bool isPlague) {
  uint32_t aPixel = Body(x, y, false);
  if ((aPixel >> 24) == 0) aPixel = Legs(x, y);
  if ((aPixel >> 24) == 0) {
    if (isPlague) return kClear;
    // Drips hanging from the frog's lower edge.
    for (const double aDrip : {40.0, 58.0, 88.0, 106.0}) {
      const double aLength = 8 + 10 * std::abs(std::sin(aDrip));
      const double aFoot =
          86 + std::sqrt(std::max(0.0, 46 * 46 - (aDrip - kMiddle) * (aDrip - kMiddle))) * 0.7;
      if (y > aFoot - 4 && y < aFoot + aLength && std::abs(x - aDrip) < 2.2 - (y - aFoot) / aLength)
        return 0xFF101018u;
      if (std::hypot(x - aDrip, y - aFoot - aLength) < 2.6) return 0xFF101018u;
    }
    return kClear;
  }
  // The eyes peer out of it: their whites and pupils stay, their green lids are covered too.
  if (aPixel == 0xFFF4F2E6u || aPixel == 0xFFFFFFFFu || aPixel == 0xFF101010u) return aPixel;
  if (aPixel == kOutline) return isPlague ? 0xFF3A4410u : 0xFF000000u;
  if (isPlague) {
    static const double kPustules[][3] = {{52, 28, 5},   {94, 34, 4}, {66, 50, 4.5},
                                          {86, 56, 3.5}, {40, 46, 3}, {106, 46, 3},
                                          {73, 14, 3},   {20, 60, 3}, {126, 62, 3}};
    for (const auto& p : kPustules) {
      const double d = std::hypot(x - p[0], y - p[1]);
      if (d < p[2]) return d < p[2] * 0.45 ? 0xFFF0E080u : 0xFF7A6A18u;
    }
    return Recoloured(aPixel, 0xFFA8B838u);
  }
  // Ink: the frog's light becomes a blue-black sheen, brightest where the light falls.
  const uint32_t anInk = Recoloured(aPixel, 0xFF283040u);
  return std::hypot(x - 56, y - 30) < 9 || std::hypot(x - 60, y - 84) < 5 ? Scaled(anInk, 2.2) | 0xFF000000u
                                                                          : anInk;
}

// The covered mouth, as the body's hole shows it.
uint32_t AfflictedMouth(double x, double y, bool isPlague) {
  const uint32_t aMouth = Mouth(x, y, false);
  if ((aMouth >> 24) == 0) return kClear;
  if (aMouth == kOutline) return 0xFF000000u;
  return isPlague ? 0xFF8A9A30u : 0xFF181C28u;
}

uint32_t Shadow(double x, double y) {
  // The frog's outline, a little down and to the right, soft at the edge.
  const double q =
      std::min({Ellipse(x - 4, y - 6, kMiddle, 48, 52, 44), Ellipse(x - 4, y - 6, kMiddle, 86, 46, 32),
                Ellipse(x - 4, y - 6, kMiddle, 68, 62, 18)});
  const double anAlpha = 0.4 * std::clamp((1.15 - q) / 0.3, 0.0, 1.0);
  return uint32_t(anAlpha * 255 + 0.5) << 24;
}

uint32_t Socket(double x, double y) {
  const double d = std::hypot(x - kMiddle, y - kSocketY);
  if (d >= 11) return kClear;
  if (d > 9.8) return kOutline;
  return Scaled(0xFF24401Eu, 0.6 + 0.4 * d / 10);
}

uint32_t Tongue(double x, double y) {
  // In the tongue's own box: a pink tip with its groove, moved with the tongue.
  const double q = Ellipse(x, y, 21, 36, 9, 7);
  if (q >= 1) return kClear;
  if (std::abs(x - 21) < 0.9 && y > 31) return 0xFFB04058u;
  return Scaled(0xFFEC7A90u, 1.05 - 0.25 * q);
}

// The cannon frog's rune, in the colour of the shot it has loaded: a ring about the socket with six marks
// round it, glowing; in its own box, placed at (21, 6) in the frog's.
uint32_t Rune(double x, double y, uint32_t theColour) {
  const double d = std::hypot(x - kMiddle, y - kSocketY);
  const double anAngle = std::atan2(y - kSocketY, x - kMiddle);
  const double aStep = 2 * kPi / 6;
  const double aRel = std::fmod(anAngle + 4 * kPi, aStep);
  const bool isMark = std::abs(d - 24) < 3.2 && d * std::sin(std::min(aRel, aStep - aRel)) < 2.4;
  if (std::abs(d - 16.5) < 1.6 || isMark) return theColour | 0xFF000000u;
  // A soft glow about the ring.
  const double aGlow = std::max(0.0, 1 - std::abs(d - 18) / 12);
  return (theColour & 0x00FFFFFFu) | uint32_t(aGlow * aGlow * 140) << 24;
}

// The cannon's aim: the game wraps this along each of its three aiming lines, so bright chevrons run
// along them.
uint32_t Chevrons(double u, double v) {
  const double aPhase = std::fmod(v * 2 - std::abs(u - 0.5) + 4, 1.0);
  return aPhase < 0.35 ? 0xD0FFFFFFu : 0x28FFFFFFu;
}

uint32_t LilyPad(int theCel, double u, double v, double thePixel) {
  const double r = std::hypot(u, v);
  const double anEdge = (0.96 - r) / thePixel;
  if (anEdge <= 0) return kClear;
  // The notch, a narrow wedge to the lower right.
  const double anAngle = std::atan2(v, u);
  if (r > 0.08 && std::abs(anAngle - kPi / 4) < 0.16) return kClear;
  uint32_t aColour = Scaled(0xFF3A9A3Au, 1.1 - 0.3 * r);
  // Veins from the middle, fourteen of them.
  const double aStep = 2 * kPi / 14;
  const double aRel = std::fmod(anAngle - kPi / 4 + 4 * kPi, aStep);
  if (r > 0.12 && r * std::sin(std::min(aRel, aStep - aRel)) < 0.018) aColour = 0xFF70C060u;
  if (r > 0.86) aColour = 0xFF246E28u;
  if (theCel == 1) aColour = Scaled(aColour, 1.25) | (r > 0.8 ? 0xFF808000u : 0);
  const double anAlpha = std::min(1.0, anEdge);
  return (aColour & 0x00FFFFFFu) | uint32_t(anAlpha * 255 + 0.5) << 24;
}

}  // namespace

bool IsFrogRecipe(const std::string& theRecipe) {
  if (theRecipe == "lilypad" || theRecipe == "frog-rune" || theRecipe == "frog-chevrons") return true;
  return std::any_of(std::begin(kPlaces), std::end(kPlaces),
                     [&](const Place& p) { return theRecipe == p.mRecipe; });
}

uint32_t FrogPixel(const std::string& theRecipe, int theCel, int x, int y, int theWidth, int theHeight,
                   uint32_t theColour) {
  const double w = std::max(1, theWidth);
  const double h = std::max(1, theHeight);
  // The rune's box is 104 x 64 of the frog's units from (21, 6).
  if (theRecipe == "frog-rune") return Rune(21 + (x + 0.5) * 104 / w, 6 + (y + 0.5) * 64 / h, theColour);
  if (theRecipe == "frog-chevrons") return Chevrons((x + 0.5) / w, (y + 0.5) / h);
  if (theRecipe == "lilypad")
    return LilyPad(theCel, (2 * x + 1) / w - 1, (2 * y + 1) / h - 1, 2 / std::min(w, h));
  const Place* aPlace = std::find_if(std::begin(kPlaces), std::end(kPlaces),
                                     [&](const Place& p) { return theRecipe == p.mRecipe; });
  if (aPlace == std::end(kPlaces)) return kClear;
  // The pixel's centre in the frog's units.
  const double fx = aPlace->mX + (x + 0.5) * aPlace->mWidth / w;
  const double fy = aPlace->mY + (y + 0.5) * aPlace->mHeight / h;
  if (theRecipe == "frog-body") return Body(fx, fy, false);
  if (theRecipe == "frog-cannon-body") return Body(fx, fy, true);
  if (theRecipe == "frog-eyes") return Eye(fx, fy, theCel == 0);
  if (theRecipe == "frog-mouth" || theRecipe == "frog-cannon-mouth") return Mouth(fx, fy, theCel != 0);
  if (theRecipe == "frog-legs" || theRecipe == "frog-cannon-legs") return Legs(fx, fy);
  if (theRecipe == "frog-shadow") return Shadow(fx, fy);
  if (theRecipe == "frog-inked-top" || theRecipe == "frog-plague-top")
    return Afflicted(fx, fy, theRecipe == "frog-plague-top");
  if (theRecipe == "frog-inked-bottom" || theRecipe == "frog-plague-bottom")
    return AfflictedMouth(fx, fy, theRecipe == "frog-plague-bottom");
  if (theRecipe == "frog-lightning-body") {
    // Crackling blue lines over an electric-blue frog.
    const uint32_t aBody = Recoloured(Body(fx, fy, false), 0xFF50A0F0u);
    const bool isCrackle = (aBody >> 24) != 0 && aBody != kOutline &&
                           std::abs(std::sin(fx * 0.35) * 6 + 48 - fy) < 0.9 && std::abs(fx - kMiddle) < 40;
    return isCrackle ? 0xFFE8F8FFu : aBody;
  }
  // Its legs hang lower than the other frogs' (the game puts them 40 units further down).
  if (theRecipe == "frog-lightning-legs") return Recoloured(Legs(fx, fy - 40), 0xFF50A0F0u);
  if (theRecipe == "frog-laser-body") {
    // Crimson, with dark sockets where the eye layer's glowing eyes go.
    for (const double aSide : {kEyeLeft, kEyeRight})
      if (std::hypot(fx - aSide, fy - kEyeY) < 13)
        return std::hypot(fx - aSide, fy - kEyeY) > 11.6 ? kOutline : 0xFF300808u;
    return Recoloured(Body(fx, fy, false), 0xFFD83838u);
  }
  if (theRecipe == "frog-laser-eyes") return LaserEye(fx, fy, theCel);
  if (theRecipe == "socket") return Socket(fx, fy);
  return Tongue(fx - aPlace->mX, fy - aPlace->mY);
}

}  // namespace Standin
