#include "StandinPlayArt.h"
#include "StandinShapes.h"

#include "StandinBallArt.h"
#include "StandinFrogArt.h"
#include "StandinMenuArt.h"
#include "StandinPowerArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Standin {

namespace {

constexpr uint32_t kClear = 0;
constexpr uint32_t kBone = 0xFFE8E0C8u;
constexpr uint32_t kBoneDark = 0xFF2A1E18u;

// Whether (x, y) lies in the ellipse about (cx, cy) with radii (rx, ry).
bool In(double x, double y, double cx, double cy, double rx, double ry) {
  const double u = (x - cx) / rx;
  const double v = (y - cy) / ry;
  return u * u + v * v <= 1;
}

// The grey skull is the same skull drained of its colour.
uint32_t Grey(uint32_t theColour) {
  const uint32_t r = theColour >> 16 & 0xFF, g = theColour >> 8 & 0xFF, b = theColour & 0xFF;
  const uint32_t aLevel = (r * 30 + g * 59 + b * 11) / 100;
  return (theColour & 0xFF000000u) | aLevel << 16 | aLevel << 8 | aLevel;
}

// Bone lit from the upper left over a cel of theWidth x theHeight art units.
uint32_t LitBone(double x, double y, double theWidth, double theHeight) {
  return Scaled(kBone, 1.05 - 0.3 * (x / theWidth + y / theHeight) / 2);
}

// The skull's upper part, in its own 124 x 80 art units: the cranium with its eye sockets and nose, and the
// upper teeth along the bottom, which the jaw covers while the skull is shut.
uint32_t SkullHead(double x, double y) {
  if (!In(x, y, 62, 60, 60, 60)) return kClear;
  if (!In(x, y, 62, 60, 57, 57)) return kBoneDark;
  if (In(x, y, 38, 42, 15, 12) || In(x, y, 86, 42, 15, 12)) return 0xFF140C0Au;
  if (y > 50 && y < 62 && std::abs(x - 62) < (62 - y) * 0.45) return 0xFF140C0Au;
  if (y > 64) return std::fmod(x + 200, 12) < 2 || y < 66 ? kBoneDark : LitBone(x, y, 124, 80);
  return LitBone(x, y, 124, 80);
}

// The lower jaw, in its own 124 x 50 art units: a row of teeth along its top, the chin below.
uint32_t SkullJaw(double x, double y) {
  if (!In(x, y, 62, 0, 52, 48)) return kClear;
  if (!In(x, y, 62, 0, 49, 45)) return kBoneDark;
  if (y < 16) return std::fmod(x + 200, 12) < 2 || y > 14 ? kBoneDark : LitBone(x, y + 30, 124, 80);
  return LitBone(x, y + 30, 124, 80);
}

// The life-lost skull, drawn from four pieces about its centre (the game's layout: the cranium
// on the centre, the mouth and the lower jaw hanging lower the wider the jaw opens, the jaw's back fixed
// below). Each piece in fractions of its cel from the centre.
uint32_t DeathSkullTop(double u, double v) {
  if (!In(u, v, 0, -0.05, 1, 0.95)) return kClear;
  if (!In(u, v, 0, -0.05, 0.95, 0.9)) return kBoneDark;
  if (In(u, v, -0.38, -0.15, 0.24, 0.22) || In(u, v, 0.38, -0.15, 0.24, 0.22)) return 0xFF140C0Au;
  if (v > 0.1 && v < 0.4 && std::abs(u) < (0.4 - v) * 0.4) return 0xFF140C0Au;
  // The upper teeth along its foot.
  if (v > 0.62) return std::fmod(u + 2.0, 0.2) < 0.04 ? kBoneDark : kBone;
  return Scaled(kBone, 1.05 - 0.15 * (u + v));
}

uint32_t DeathSkullJaw(double u, double v) {
  if (!In(u, v, 0, -1, 0.95, 1.9)) return kClear;
  if (!In(u, v, 0, -1, 0.9, 1.8)) return kBoneDark;
  // The lower teeth along its top.
  if (v < -0.45) return std::fmod(u + 2.0, 0.2) < 0.04 ? kBoneDark : kBone;
  return Scaled(kBone, 0.95 - 0.15 * (u + v));
}

// The dark of the open mouth: only its upper part, which shows between the teeth when the jaw drops.
uint32_t DeathSkullMouth(double u, double v) {
  if (v > 0.15 || !In(u, v, 0, -0.1, 0.95, 0.95)) return kClear;
  return 0xFF1A0808u;
}

// The back of the jaw, in shadow behind the mouth.
uint32_t DeathSkullBack(double u, double v) {
  if (!In(u, v, 0, 0, 1, 1)) return kClear;
  return Scaled(0xFF8C8270u, 0.9 - 0.2 * v);
}

// An underwater bubble: a thin pale rim, a faint body and a highlight at its upper left.
uint32_t Bubble(double u, double v) {
  const double r = std::hypot(u, v);
  if (r >= 1) return kClear;
  if (In(u, v, -0.35, -0.35, 0.22, 0.18)) return 0xE0FFFFFFu;
  if (r > 0.82) return 0xC0D8F0FFu;
  return 0x40A0D8F0u;
}

// The carved stone ring about the hole: clear within, lit at its upper left, a groove round its middle.
uint32_t SkullRim(double u, double v) {
  const double r = std::hypot(u, v);
  if (r >= 1 || r < 0.78) return kClear;
  if (r < 0.81 || r > 0.97) return 0xFF2A2620u;
  const double aLight = std::clamp(1.0 - 0.35 * (u + v) / std::max(r, 0.01), 0.6, 1.35);
  const uint32_t aStone = std::abs(r - 0.89) < 0.012 ? 0xFF5A544Au : 0xFF8E8676u;
  return Scaled(aStone, aLight);
}

// The pit under the skull: black at its bottom, dark earth towards its lip.
uint32_t Hole(double u, double v) {
  const double r = std::hypot(u, v);
  if (r >= 1) return kClear;
  if (r > 0.93) return 0xFF3A2C20u;
  return Mix(0xFF000000u, 0xFF2E2218u, int(r * r * 1000), 1000);
}

// The lamps that warn along the track near the hole: a small skull, or the same skull glowing red when
// lit.
uint32_t SkullMark(double u, double v, bool isLit) {
  const double r = std::hypot(u, v);
  if (isLit && r >= 0.8) return (uint32_t(std::max(0.0, 1 - r) * 5 * 160) << 24) | 0xFF3010u;
  const uint32_t aBone = isLit ? 0xFFFF7040u : kBone;
  if (In(u, v, 0, -0.12, 0.62, 0.56)) {
    if (In(u, v, -0.25, -0.12, 0.17, 0.15) || In(u, v, 0.25, -0.12, 0.17, 0.15)) return 0xFF140C0Au;
    if (v > 0.1 && v < 0.26 && std::abs(u) < (0.26 - v) * 0.6) return 0xFF140C0Au;
    return Scaled(aBone, 1.05 - 0.2 * (u + v));
  }
  if (std::abs(u) < 0.36 && v > 0.3 && v < 0.62) return std::fmod(u + 2.0, 0.18) < 0.05 ? 0xFF140C0Au : aBone;
  return isLit ? (uint32_t(std::max(0.0, 1 - r) * 5 * 160) << 24) | 0xFF3010u : kClear;
}

}  // namespace

uint32_t BallColour(int theIndex) {
  static const uint32_t kColours[6] = {0xFF2060F0, 0xFFF0D020, 0xFFE02020,
                                       0xFF20C040, 0xFFA030D0, 0xFFF0F0F0};
  return theIndex >= 0 && theIndex < 6 ? kColours[theIndex] : 0xFF808080u;
}

bool IsPlayRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {"hole",
                                         "hole-gray",
                                         "skull",
                                         "skull-gray",
                                         "jaw",
                                         "jaw-gray",
                                         "skull-rim",
                                         "skull-rim-gray",
                                         "skull-mark",
                                         "skull-mark-lit",
                                         "backdrop",
                                         "hud",
                                         "hud-bar",
                                         "clear",
                                         "death-skull-top",
                                         "death-skull-jaw",
                                         "death-skull-mouth",
                                         "death-skull-back",
                                         "bubble"};
  return IsBallRecipe(theRecipe) || IsFrogRecipe(theRecipe) || IsPowerRecipe(theRecipe) ||
         std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t PlayPixel(const std::string& theRecipe, const std::string& theLabel, bool isMarked, int theCel,
                   int theCels, int x, int y, int theWidth, int theHeight, uint32_t theColour) {
  const int w = std::max(1, theWidth);
  const int h = std::max(1, theHeight);
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (theRecipe == "backdrop") {
    // Ground, slightly patchy so that movement over it reads.
    const bool isPatch = ((x / std::max(1, w / 16)) + (y / std::max(1, h / 12))) % 2 == 0;
    return Mix(isPatch ? 0xFF4E7E3Cu : 0xFF48763Au, 0xFF345E2Cu, y, h);
  }
  if (IsBallRecipe(theRecipe))
    return BallArtPixel(theRecipe, isMarked, theCel, theCels, x, y, w, h, theColour);
  if (IsFrogRecipe(theRecipe)) return FrogPixel(theRecipe, theCel, x, y, w, h, theColour);
  if (IsPowerRecipe(theRecipe)) return PowerPixel(theRecipe, theCel, theCels, x, y, w, h);
  // The skull hole's pieces, in their own units or as fractions of the cel from its centre.
  const double u = (2.0 * x + 1) / w - 1;
  const double v = (2.0 * y + 1) / h - 1;
  const bool isGrey = theRecipe.size() > 5 && theRecipe.compare(theRecipe.size() - 5, 5, "-gray") == 0;
  const std::string aPiece = isGrey ? theRecipe.substr(0, theRecipe.size() - 5) : theRecipe;
  uint32_t aPixel = kClear;
  if (aPiece == "hole")
    aPixel = Hole(u, v);
  else if (aPiece == "skull")
    aPixel = SkullHead((x + 0.5) * 124 / w, (y + 0.5) * 80 / h);
  else if (aPiece == "jaw")
    aPixel = SkullJaw((x + 0.5) * 124 / w, (y + 0.5) * 50 / h);
  else if (aPiece == "skull-rim")
    aPixel = SkullRim(u, v);
  else if (aPiece == "skull-mark" || aPiece == "skull-mark-lit")
    return SkullMark(u, v, aPiece == "skull-mark-lit");
  else if (aPiece == "clear")
    return kClear;
  else if (aPiece == "death-skull-top")
    return DeathSkullTop(u, v);
  else if (aPiece == "death-skull-jaw")
    return DeathSkullJaw(u, v);
  else if (aPiece == "death-skull-mouth")
    return DeathSkullMouth(u, v);
  else if (aPiece == "death-skull-back")
    return DeathSkullBack(u, v);
  else if (aPiece == "bubble")
    return Bubble(u, v);
  if (aPiece != "hud" && aPiece != "hud-bar") return isGrey ? Grey(aPixel) : aPixel;
  if (theRecipe == "hud") {
    if (anEdge <= 1) return 0xFFD8A848u;
    if (!theLabel.empty() && OnLabel(theLabel, x, y, w, h)) return 0xFFF0D060u;
    // Translucent, so that what the bar frames (the score) shows through.
    return theLabel.empty() && w > 4 * h ? 0x90281A10u : 0xE0281A10u;
  }
  // "hud-bar": the progress bar's fill, green towards gold.
  if (anEdge <= 1) return 0xFF3A2210u;
  return Mix(0xFF30B040u, 0xFFE0C040u, x, w);
}

}  // namespace Standin
