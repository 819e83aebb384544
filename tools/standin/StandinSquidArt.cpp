#include "StandinSquidArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kSquidPurple = 0xFF8A4CB8u;
constexpr uint32_t kSquidSpots = 0xFF6A2E94u;
constexpr uint32_t kSquidPale = 0xFFC89AE0u;
constexpr uint32_t kInk = 0xFF0C0A14u;
constexpr uint32_t kShieldBlue = 0xFF60B8FFu;
constexpr uint32_t kShieldCore = 0xFFD8F0FFu;
constexpr uint32_t kBandage = 0xFFF4F0E6u;

// Points in thousandths of the cel, so that both art sizes show the same shapes.
int SquidFx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
int SquidFy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

bool InSquidOval(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

uint32_t WithAlpha(uint32_t theColor, int theAlpha) {
  return (uint32_t(std::clamp(theAlpha, 0, 255)) << 24) | (theColor & 0xFFFFFFu);
}

// The dome of the head, spotted; its eyes are the eyelid picture's place.
uint32_t SquidHead(bool isDark, int fx, int fy) {
  if (!InSquidOval(fx, fy, 500, 560, 470, 440)) return 0;
  if (isDark) return 0xA0200830u;
  for (const int anEye : {340, 660}) {
    if (InSquidOval(fx, fy, anEye, 820, 40, 70)) return kInk;
    if (InSquidOval(fx, fy, anEye, 820, 110, 130)) return 0xFFF8E040u;
  }
  for (const auto& [sx, sy] : {std::pair{300, 330}, {520, 240}, {700, 380}, {420, 460}})
    if (InSquidOval(fx, fy, sx, sy, 50, 40)) return kSquidSpots;
  return kSquidPurple;
}

// The mantle's lower edge and the short tentacles under it, rippling with the cel.
uint32_t SquidBody(int theCel, int fx, int fy) {
  if (fy < 350) return InSquidOval(fx, fy, 500, 350, 420, 330) ? kSquidPurple : 0;
  for (int k = 0; k < 5; ++k) {
    const int aBase = 180 + k * 160;
    const int aSway = int(60 * std::sin((fy / 1000.0) * 5 + theCel * 1.3 + k));
    if (std::abs(fx - (aBase + aSway)) < 55 - (fy - 350) / 20) return k % 2 == 0 ? kSquidPurple : kSquidPale;
  }
  return 0;
}

// A tentacle hanging from the top, curling towards the outside the further the cel; suckers on its inside.
uint32_t SquidTentacle(bool isLeft, int theCel, int theCels, int fx, int fy, bool isRaised) {
  if (!isLeft) fx = 1000 - fx;
  const double aCurl = (isRaised ? 1.6 : 0.6) * (theCel + 1) / std::max(theCels, 1);
  // Raised: the tentacle goes up and out from its base at the bottom; else down from the top.
  const double t = isRaised ? (1000 - fy) / 1000.0 : fy / 1000.0;
  const int aCentre = int(650 - 500 * aCurl * t * t);
  const int aHalf = int(110 * (1.0 - 0.75 * t));
  if (std::abs(fx - aCentre) > aHalf) return 0;
  if (fx > aCentre + aHalf / 3 && int(t * 1000) % 120 < 50) return kSquidPale;
  return kSquidPurple;
}

uint32_t SquidMouth(bool isDark, int fx, int fy) {
  if (!InSquidOval(fx, fy, 500, 500, 460, 420)) return 0;
  if (isDark) return 0xA0200830u;
  return InSquidOval(fx, fy, 500, 560, 300, 220) ? 0xFFB02040u : kInk;
}

// Eyelids over both eyes, closing to the middle cel and opening again.
uint32_t SquidEyes(int theCel, int theCels, int fx, int fy) {
  const int aMid = std::max(theCels - 1, 1);
  const int aClosed = 1000 - std::abs(2 * theCel - aMid) * 1000 / aMid;  // 0 open .. 1000 shut
  for (const int anEye : {250, 750}) {
    if (!InSquidOval(fx, fy, anEye, 500, 230, 450)) continue;
    return fy < 50 + aClosed * 9 / 10 ? kSquidSpots : 0;
  }
  return 0;
}

// A drop of sweat, bursting into a ring over the cels.
uint32_t SquidSquirt(int theCel, int theCels, int fx, int fy) {
  const int r = 200 + 600 * theCel / std::max(theCels, 1);
  if (theCel == 0) return InSquidOval(fx, fy, 500, 560, 260, 360) ? 0xE0A0D8FFu : 0;
  const bool isRing = InSquidOval(fx, fy, 500, 500, r, r) && !InSquidOval(fx, fy, 500, 500, r - 120, r - 120);
  return isRing ? WithAlpha(0xA0D8FFu, 230 - 150 * theCel / std::max(theCels, 1)) : 0;
}

uint32_t InkGlob(int fx, int fy) {
  // A teardrop pointing up: a round bottom and a tapering tip.
  if (InSquidOval(fx, fy, 500, 650, 380, 330))
    return InSquidOval(fx, fy, 400, 560, 70, 60) ? 0xFF505068u : kInk;
  if (fy >= 100 && fy < 650 && std::abs(fx - 500) < (fy - 100) * 380 / 550) return kInk;
  return 0;
}

uint32_t InkCloud(int fx, int fy) {
  const int dx = fx - 500;
  const int dy = fy - 500;
  const double d = std::sqrt(double(dx * dx + dy * dy)) / 500.0;
  if (d >= 1) return 0;
  const double aWobble = 0.85 + 0.15 * std::sin(std::atan2(double(dy), double(dx)) * 5);
  if (d > aWobble) return 0;
  // A dense core over the middle half, thinning out to the wobbling rim.
  return WithAlpha(0x101018u, int(235 * std::min(1.0, 2 * (1 - d / aWobble))));
}

uint32_t InkSplat(int fx, int fy) {
  if (InSquidOval(fx, fy, 500, 300, 400, 250)) return kInk;
  for (const int aRun : {260, 480, 700})
    if (fy >= 300 && fy < 950 - aRun / 10 && std::abs(fx - aRun) < 45) return kInk;
  return 0;
}

// A quarter ring about the picture's bottom-left corner (the squid's centre), radius 0.82 to 0.98 of the
// side, running from straight above the corner round to its right: the quarter the shield's first
// quadrant covers before the shield turns. theFrom and theTo limit it to a stretch of angles (thousandths
// of the quarter, from the top).
uint32_t ShieldArc(int fx, int fy, bool isGlow, int theFrom, int theTo) {
  const double dx = fx / 1000.0;
  const double dy = (1000 - fy) / 1000.0;
  const double r = std::sqrt(dx * dx + dy * dy);
  const int aAlong = int(std::atan2(dx, dy) / (3.14159265 / 2) * 1000);
  if (aAlong < theFrom || aAlong > theTo) return 0;
  if (isGlow) {
    const double aOff = std::abs(r - 0.9) / 0.1;
    return aOff < 1 ? WithAlpha(0x80C8FFu, int(160 * (1 - aOff))) : 0;
  }
  if (r < 0.82 || r > 0.98) return 0;
  return std::abs(r - 0.9) < 0.025 ? kShieldCore : kShieldBlue;
}

uint32_t SquidBandaged(int fx, int fy) {
  const uint32_t aHead = SquidHead(false, fx, std::clamp(fy * 2, 0, 999));
  const uint32_t aBody = fy >= 500 ? SquidBody(0, fx, (fy - 500) * 2) : 0;
  const uint32_t aPixel = aHead != 0 ? aHead : aBody;
  if (aPixel == 0) return 0;
  const int d = ((fx + fy) % 240 + 240) % 240;
  if ((fy > 150 && fy < 230) || d < 50) return (fx / 25 + fy / 25) % 6 == 0 ? 0xFFD8D0C4u : kBandage;
  return aPixel;
}

}  // namespace

bool IsSquidRecipe(const std::string& theRecipe) {
  return theRecipe.rfind("squid-", 0) == 0 || theRecipe.rfind("ink-", 0) == 0;
}

uint32_t SquidPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                    int theHeight) {
  const int fx = SquidFx(x, theWidth);
  const int fy = SquidFy(y, theHeight);
  if (theRecipe == "squid-head") return SquidHead(false, fx, fy);
  if (theRecipe == "squid-head-dark") return SquidHead(true, fx, fy);
  if (theRecipe == "squid-body") return SquidBody(theCel, fx, fy);
  if (theRecipe == "squid-leg-left") return SquidTentacle(true, theCel, theCels, fx, fy, false);
  if (theRecipe == "squid-leg-right") return SquidTentacle(false, theCel, theCels, fx, fy, false);
  if (theRecipe == "squid-throw-left") return SquidTentacle(true, theCel, theCels, fx, fy, true);
  if (theRecipe == "squid-throw-right") return SquidTentacle(false, theCel, theCels, fx, fy, true);
  if (theRecipe == "squid-mouth") return SquidMouth(false, fx, fy);
  if (theRecipe == "squid-mouth-dark") return SquidMouth(true, fx, fy);
  if (theRecipe == "squid-eyes") return SquidEyes(theCel, theCels, fx, fy);
  if (theRecipe == "squid-squirt") return SquidSquirt(theCel, theCels, fx, fy);
  if (theRecipe == "squid-bandaged") return SquidBandaged(fx, fy);
  if (theRecipe == "squid-shield") return ShieldArc(fx, fy, false, 0, 1000);
  if (theRecipe == "squid-shield-glow") return ShieldArc(fx, fy, true, 0, 1000);
  if (theRecipe.rfind("squid-shield-piece-", 0) == 0) {
    const int aPiece = std::clamp(theRecipe.back() - '1', 0, 3);
    return ShieldArc(fx, fy, false, aPiece * 250, aPiece * 250 + 230);
  }
  if (theRecipe == "ink-glob") return InkGlob(fx, fy);
  if (theRecipe == "ink-drop") return InSquidOval(fx, fy, 500, 500, 420, 420) ? kInk : 0;
  if (theRecipe == "ink-cloud") return InkCloud(fx, fy);
  if (theRecipe == "ink-splat") return InkSplat(fx, fy);
  return 0;
}

}  // namespace Standin
