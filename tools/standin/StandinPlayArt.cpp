#include "StandinPlayArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kClear = 0;
constexpr uint32_t kFrogGreen = 0xFF38A848u;
constexpr uint32_t kFrogDark = 0xFF1C6428u;
constexpr uint32_t kBone = 0xFFE8E0C8u;

// Whether thousandths (u, v) of a cel lie in the ellipse about (cu, cv) with radii (ru, rv), in thousandths.
bool In(int u, int v, int cu, int cv, int ru, int rv) {
  const int64_t du = int64_t(u - cu) * rv;
  const int64_t dv = int64_t(v - cv) * ru;
  return du * du + dv * dv <= int64_t(ru) * ru * rv * rv;
}

uint32_t Darker(uint32_t theColour, int thePercent) {
  uint32_t aResult = theColour & 0xFF000000u;
  for (int aShift = 0; aShift < 24; aShift += 8)
    aResult |= uint32_t(int(theColour >> aShift & 0xFF) * thePercent / 100) << aShift;
  return aResult;
}

// A ball lit from the upper left, with a dark rim; theBand (-1 for none) is where its stripe lies, in
// thousandths of the height and inside the rim, so that rows of a strip roll.
uint32_t Ball(int x, int y, int w, int h, uint32_t theColour, int theBand, bool isMarked) {
  const int64_t dx = 2 * int64_t(x) + 1 - w;
  const int64_t dy = 2 * int64_t(y) + 1 - h;
  const int64_t r = std::max(2, std::min(w, h) - 2);
  const int64_t d2 = dx * dx + dy * dy;
  if (d2 > r * r) return kClear;
  if (d2 > (r - 3) * (r - 3)) return Darker(theColour, 45);
  const int64_t hx = dx + r * 35 / 100;
  const int64_t hy = dy + r * 40 / 100;
  const int64_t aLight = hx * hx + hy * hy;
  if (aLight * 36 < r * r) return 0xFFFFFFFFu;
  if (isMarked) {
    const int64_t aRing = d2 * 100 / (r * r);
    if (aRing > 6 && aRing < 16) return 0xFF101010u;
  }
  const int aBandY = int(int64_t(y) * 1000 / std::max(1, h));
  if (theBand >= 0 && std::abs(aBandY - theBand) < 70) return Darker(theColour, 70);
  return Darker(theColour, int(100 - std::min<int64_t>(45, aLight * 45 / (r * r * 2))));
}

// Seen from above, facing down: a round back with the socket of the next ball, a head in front holding
// the loaded ball in its open mouth, two bulging eyes and dark spots.
uint32_t FrogBody(int u, int v) {
  if (In(u, v, 500, 783, 130, 125) || In(u, v, 500, 267, 96, 92)) return kClear;
  for (const int aSide : {281, 719}) {
    if (In(u, v, aSide, 492, 35, 33)) return 0xFF101010u;
    if (In(u, v, aSide, 492, 79, 75)) return 0xFFF8F8F0u;
    if (In(u, v, aSide, 492, 110, 104)) return kFrogDark;
  }
  const bool inBack = In(u, v, 500, 450, 440, 400);
  const bool inHead = In(u, v, 500, 700, 330, 280);
  if (!inBack && !inHead) return kClear;
  if ((inBack && !In(u, v, 500, 450, 410, 370)) && !inHead) return kFrogDark;
  if (In(u, v, 330, 220, 50, 45) || In(u, v, 680, 300, 60, 55) || In(u, v, 400, 420, 40, 40))
    return kFrogDark;
  return kFrogGreen;
}

}  // namespace

uint32_t BallColour(int theIndex) {
  static const uint32_t kColours[6] = {0xFF2060F0, 0xFFF0D020, 0xFFE02020,
                                       0xFF20C040, 0xFFA030D0, 0xFFF0F0F0};
  return theIndex >= 0 && theIndex < 6 ? kColours[theIndex] : 0xFF808080u;
}

bool IsPlayRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {"strip",     "nextballs",   "frog-body",   "frog-eyes", "frog-mouth",
                                         "frog-legs", "frog-tongue", "frog-shadow", "socket",    "hole",
                                         "skull",     "jaw",         "skull-rim",   "backdrop",  "hud",
                                         "hud-bar",   "clear"};
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t PlayPixel(const std::string& theRecipe, const std::string& theLabel, bool isMarked, int theCel,
                   int theCels, int x, int y, int theWidth, int theHeight, uint32_t theColour) {
  const int w = std::max(1, theWidth);
  const int h = std::max(1, theHeight);
  const int u = int(int64_t(x) * 1000 / w);
  const int v = int(int64_t(y) * 1000 / h);
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  // The stripe rolls over the ball three times along the strip, a visible step from cel to cel.
  if (theRecipe == "strip")
    return Ball(x, y, w, h, theColour, 150 + theCel * 3000 / std::max(1, theCels) % 1000 * 7 / 10, isMarked);
  if (theRecipe == "nextballs")
    return Ball(x, y, w, h, BallColour(theCel < 6 ? theCel : theCel == 6 ? 3 : 4), -1, theCel >= 6);
  if (theRecipe == "frog-body") return FrogBody(u, v);
  if (theRecipe == "frog-eyes") {
    for (const int aSide : {195, 805}) {
      if (!In(u, v, aSide, 500, 110, 281)) continue;
      if (theCel == 0) return In(u, v, aSide, 500, 50, 130) ? 0xFF101010u : 0xFFF8F8F0u;
      return std::abs(v - 500) < 60 ? 0xFF101010u : kFrogDark;
    }
    return kClear;
  }
  if (theRecipe == "frog-mouth") {
    if (!In(u, v, 500, 500, 420, 450)) return kClear;
    if (!In(u, v, 500, 500, 370, 330)) return 0xFFE07080u;
    return theCel == 0 ? 0xFF902030u : 0xFF400810u;
  }
  if (theRecipe == "frog-legs") {
    for (const int aSide : {90, 910})
      for (const int aRow : {200, 800})
        if (In(u, v, aSide, aRow, 90, 190)) return In(u, v, aSide, aRow, 60, 150) ? kFrogGreen : kFrogDark;
    return kClear;
  }
  if (theRecipe == "frog-tongue") return In(u, v, 500, 500, 480, 480) ? 0xFFE86080u : kClear;
  if (theRecipe == "frog-shadow") return In(u, v, 500, 500, 470, 470) ? 0x60000000u : kClear;
  if (theRecipe == "socket")
    return In(u, v, 500, 500, 480, 480) ? (anEdge < 2 ? kFrogDark : 0xFF203018u) : kClear;
  if (theRecipe == "hole")
    return In(u, v, 500, 500, 490, 490) ? Mix(0xFF383838u, 0xFF000000u, 500 - std::abs(500 - v), 500)
                                        : kClear;
  if (theRecipe == "skull") {
    if (!In(u, v, 500, 1000, 490, 980)) return kClear;
    if (In(u, v, 300, 620, 130, 200) || In(u, v, 700, 620, 130, 200) || In(u, v, 500, 900, 50, 90))
      return 0xFF181010u;
    return kBone;
  }
  if (theRecipe == "jaw") {
    if (!In(u, v, 500, 0, 490, 980)) return kClear;
    return v < 350 && (u / 100) % 2 == 1 ? 0xFF181010u : kBone;
  }
  if (theRecipe == "skull-rim") {
    if (!In(u, v, 500, 500, 500, 500)) return kClear;
    return In(u, v, 500, 500, 400, 400) ? kClear : Mix(0xFF8A8478u, 0xFF4A463E, v, 1000);
  }
  if (theRecipe == "clear") return kClear;
  if (theRecipe == "backdrop") {
    // Ground, slightly patchy so that movement over it reads.
    const bool isPatch = ((x / std::max(1, w / 16)) + (y / std::max(1, h / 12))) % 2 == 0;
    return Mix(isPatch ? 0xFF4E7E3Cu : 0xFF48763Au, 0xFF345E2Cu, y, h);
  }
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
