#include "StandinLameArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kWood = 0xFF8A5A2Cu;
constexpr uint32_t kWoodDark = 0xFF4A2C12u;
constexpr uint32_t kChicken = 0xFFF2C230u;
constexpr uint32_t kStone = 0xFF8C8C84u;
constexpr uint32_t kStoneDark = 0xFF4C4C48u;

// Points in thousandths of the cel, so that both art sizes show the same shapes.
int LameFx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
int LameFy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

bool InLameOval(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

enum class TikiLook { kIdle, kThrow, kHit, kCry };

// A tall carved head: a brow ridge, two eyes, a long nose and a wide mouth, grain running down.
uint32_t TikiHead(TikiLook theLook, int fx, int fy) {
  if (fx < 120 || fx > 880 || fy < 40 || fy > 980) return 0;
  for (const int anEye : {330, 670}) {
    if (theLook == TikiLook::kHit) {
      const int dx = std::abs(fx - anEye);
      const int dy = std::abs(fy - 330);
      if (dx < 80 && dy < 80 && std::abs(dx - dy) < 18) return 0xFF101010u;
    } else if (InLameOval(fx, fy, anEye, 330, 80, 60)) {
      return InLameOval(fx, fy, anEye, 330, 30, 30) ? 0xFF101010u : 0xFFF0E8D0u;
    }
    if (theLook == TikiLook::kCry && fy > 390 && fy < 700 && std::abs(fx - anEye) < 24) return 0xFF60A0FFu;
  }
  if (fy > 230 && fy < 270) return kWoodDark;                                                // the brow
  if (fy > 380 && fy < 620 && std::abs(fx - 500) < 60 + (fy - 380) / 6) return 0xFF9A6A38u;  // the nose
  const int aMouthHeight = theLook == TikiLook::kThrow ? 200 : 70;
  if (fy > 700 && fy < 700 + aMouthHeight && std::abs(fx - 500) < 260)
    return (fx / 60) % 2 == 0 && fy < 740 ? 0xFFF0E8D0u : 0xFF2A1408u;
  return (fx / 50) % 3 == 0 ? 0xFF7A4C22u : kWood;
}

// Eyelids coming down over two open eyes, further in each cel.
uint32_t Eyelids(int theCel, int theCels, int fx, int fy) {
  for (const int anEye : {250, 750}) {
    if (!InLameOval(fx, fy, anEye, 500, 220, 400)) continue;
    const int aLid = 100 + 800 * (theCel + 1) / std::max(theCels, 1);
    return fy < aLid ? kWood : 0;
  }
  return 0;
}

// A yellow shank from the top with three toes spread at the bottom, leaning out to its side.
uint32_t ChickenLeg(bool isLeft, int fx, int fy) {
  if (!isLeft) fx = 1000 - fx;
  if (InLameOval(fx, fy, 620, 120, 220, 120)) return 0xFFF4F0E8u;  // a tuft of white thigh feathers
  const int aShankX = 620 - (fy - 200) * 180 / 600;
  if (fy >= 200 && fy < 800 && std::abs(fx - aShankX) < 60) return kChicken;
  for (const int aToe : {-1, 0, 1}) {
    const int anEndX = 440 + aToe * 260;
    for (int t = 0; t <= 10; ++t) {
      const int px = 440 + (anEndX - 440) * t / 10;
      const int py = 800 + 160 * t / 10;
      if (std::abs(fx - px) < 40 && std::abs(fy - py) < 40) return t == 10 ? 0xFFC08010u : kChicken;
    }
  }
  return 0;
}

uint32_t SpeckledEgg(int fx, int fy) {
  if (!InLameOval(fx, fy, 500, 540, 380, 450)) return 0;
  const unsigned aHash = unsigned(fx / 60) * 73856093u ^ unsigned(fy / 60) * 19349663u;
  if (aHash % 7 == 0 && InLameOval(fx % 60, fy % 60, 30, 30, 14, 14)) return 0xFF8A6A40u;
  return InLameOval(fx, fy, 400, 380, 120, 140) ? 0xFFFFFFF8u : 0xFFF4EAD6u;
}

// A jagged curved piece of shell, a different piece in each cel.
uint32_t Shell(int theCel, int fx, int fy) {
  const double a = std::atan2(double(fy - 500), double(fx - 500)) + theCel;
  const double r = std::hypot(double(fx - 500), double(fy - 500));
  const double aEdge = 300 + 120 * std::sin(3 * a + theCel) + 60 * std::sin(7 * a);
  if (r > aEdge) return 0;
  return r > aEdge - 60 ? 0xFFD8C8A8u : 0xFFF4EAD6u;
}

// A white feather: a shaft from bottom to top and a vane narrowing to the tip.
uint32_t WhiteFeather(int fx, int fy) {
  if (fy > 900) return std::abs(fx - 500) < 20 ? 0xFFD0C8B8u : 0;
  const int aHalf = int(260 * std::sin(3.14159 * (fy - 40) / 860.0));
  if (fy < 40 || std::abs(fx - 500) > aHalf) return 0;
  if (std::abs(fx - 500) < 14) return 0xFFD0C8B8u;
  return ((fy + std::abs(fx - 500)) / 50) % 2 == 0 ? 0xFFFFFFFFu : 0xFFEDEDF0u;
}

uint32_t Tear(int fx, int fy) {
  if (InLameOval(fx, fy, 500, 650, 300, 300)) return 0xC060A0FFu;
  if (fy < 650 && fy > 100 && std::abs(fx - 500) < (fy - 100) * 300 / 550) return 0xC060A0FFu;
  return 0;
}

// A white cloth on a brown stick, its free edge rippling.
uint32_t WhiteFlag(int fx, int fy) {
  if (fx < 80 && fx > 30) return kWoodDark;
  const int anEdge = 900 + int(60 * std::sin(fy / 70.0));
  if (fx >= 80 && fx < anEdge && fy > 50 + int(30 * std::sin(fx / 90.0)) &&
      fy < 550 + int(30 * std::sin(fx / 90.0)))
    return 0xFFFFFFFFu;
  return 0;
}

// A thick plank with grain and a row of triangular teeth along its inner edge.
uint32_t Plank(bool isTop, int fx, int fy) {
  if (!isTop) fy = 1000 - fy;
  // Short teeth along the inner edge, so that the plank's wood reaches close to its edge.
  const int aTooth = 16 + 64 * std::abs((fx % 100) - 50) / 50;  // tooth depth from the inner edge
  if (fy > 920) return fy > 920 + (80 - aTooth) ? 0 : 0xFFF0E6C8u;
  if (fy > 900) return kWoodDark;
  return ((fy / 40) + (fx / 300)) % 5 == 0 ? 0xFF6A4420u : kWood;
}

uint32_t Curtain(int fx, int fy) {
  const double aFold = std::cos(fx / 40.0);
  const int aShade = int(60 + 40 * aFold - fy / 40);
  return 0xFF000000u | uint32_t(std::clamp(aShade + 40, 0, 255)) << 16 |
         uint32_t(std::clamp(aShade / 6, 0, 255)) << 8;
}

uint32_t StoneIdol(int fx, int fy) {
  if (fx < 80 || fx > 920 || fy > 990) return 0;
  if (fy < 120 && (fx < 200 || fx > 800)) return 0;
  if (fy > 260 && fy < 320) return kStoneDark;  // the brow
  for (const int anEye : {330, 670})
    if (InLameOval(fx, fy, anEye, 420, 90, 60)) return 0xFF202020u;
  if (fy > 700 && fy < 800 && std::abs(fx - 500) < 280) return 0xFF282828u;  // the mouth
  return (fx / 120 + fy / 160) % 2 == 0 ? kStone : 0xFF9A9A90u;
}

uint32_t IdolEyes(int fx, int fy) {
  for (const int anEye : {250, 750})
    if (InLameOval(fx, fy, anEye, 500, 200, 300))
      return InLameOval(fx, fy, anEye, 500, 80, 120) ? 0xFFFFFFC0u : 0xFFFF4020u;
  return 0;
}

uint32_t Rock(int fx, int fy) {
  const double a = std::atan2(double(fy - 500), double(fx - 500));
  const double r = std::hypot(double(fx - 500), double(fy - 500));
  if (r > 420 + 60 * std::sin(5 * a)) return 0;
  return r > 340 ? kStoneDark : kStone;
}

// A pale face: two hollow eyes and a gaping mouth low in an oval.
uint32_t TikiFace(int fx, int fy) {
  if (!InLameOval(fx, fy, 500, 500, 420, 480)) return 0;
  for (const int anEye : {340, 660})
    if (InLameOval(fx, fy, anEye, 380, 90, 70)) return 0xFF202020u;
  if (InLameOval(fx, fy, 500, 740, 160, 90)) return 0xFF202020u;
  return 0xFFE0D8C8u;
}

// The cloaked figure that opens the chicken-legged tiki's level: a hooded purple robe widening to the
// ground, two glowing eyes in the dark of the hood, and sleeves ending in pale hands. theRaise runs from
// 0 (the arms hanging at the sides) to 1000 (the hands met before the chest).
constexpr uint32_t kRobe = 0xFF3C2050u;
constexpr uint32_t kRobeFold = 0xFF2A1438u;

// Whether (fx, fy) lies within theReach of the segment from (x0, y0) to (x1, y1).
bool NearSegment(int fx, int fy, int x0, int y0, int x1, int y1, int theReach) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double aLength = dx * dx + dy * dy;
  const double t = aLength > 0 ? std::clamp(((fx - x0) * dx + (fy - y0) * dy) / aLength, 0.0, 1.0) : 0.0;
  return std::hypot(fx - (x0 + t * dx), fy - (y0 + t * dy)) <= theReach;
}

uint32_t CloakedFigure(int theRaise, int fx, int fy) {
  // The arms first, so that raised hands show in front of the robe.
  for (const int aSide : {-1, 1}) {
    const int aShoulderX = 500 + aSide * 170;
    const int aHandX = 500 + aSide * (300 - 260 * theRaise / 1000);
    const int aHandY = 700 - 280 * theRaise / 1000;
    if (InLameOval(fx, fy, aHandX, aHandY, 46, 40)) return 0xFFB8C890u;  // a pale, greenish hand
    if (NearSegment(fx, fy, aShoulderX, 330, aHandX, aHandY - 40 * (1000 - theRaise) / 1000, 55))
      return 0xFF4A2A62u;  // the sleeve, a shade lighter than the robe
  }
  if (InLameOval(fx, fy, 500, 200, 190, 170)) {
    if (!InLameOval(fx, fy, 500, 225, 120, 105)) return kRobe;
    for (const int anEye : {450, 550})
      if (InLameOval(fx, fy, anEye, 225, 28, 16)) return 0xFFE8FF50u;
    return 0xFF080408u;  // the dark under the hood
  }
  if (fy < 300 || fy > 985) return 0;
  const int aHalf = 170 + (fy - 300) * 250 / 685;
  if (std::abs(fx - 500) > aHalf) return 0;
  return ((fx - 500) * 7 / std::max(aHalf, 1) + 7) % 3 == 0 ? kRobeFold : kRobe;
}

// The figure's shadow: its outline a little wider, all black (the scene draws it half transparent).
uint32_t CloakedShadow(int fx, int fy) {
  if (InLameOval(fx, fy, 500, 200, 210, 190)) return 0xFF000000u;
  if (fy < 290 || fy > 995) return 0;
  return std::abs(fx - 500) <= 200 + (fy - 290) * 280 / 705 ? 0xFF000000u : 0;
}

}  // namespace

bool IsLameRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {
      "lame-tiki-idle",   "lame-tiki-throw",     "lame-tiki-hit",    "lame-tiki-cry",
      "lame-eyes",        "lame-leg-left",       "lame-leg-right",   "lame-egg",
      "lame-shell",       "lame-feather",        "lame-tear",        "lame-flag",
      "credits-wood-top", "credits-wood-bottom", "credits-backdrop", "stone-idol",
      "stone-idol-eyes",  "credits-rock",        "tiki-face"};
  // The cloaked figure of the level's opening.
  if (theRecipe == "cloaked-rest" || theRecipe == "cloaked-clap" || theRecipe == "cloaked-shadow")
    return true;
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t LamePixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                   int theHeight) {
  const int fx = LameFx(x, theWidth);
  const int fy = LameFy(y, theHeight);
  const std::string& r = theRecipe;
  if (r == "lame-tiki-idle") return TikiHead(TikiLook::kIdle, fx, fy);
  if (r == "lame-tiki-throw") return TikiHead(TikiLook::kThrow, fx, fy);
  if (r == "lame-tiki-hit") return TikiHead(TikiLook::kHit, fx, fy);
  if (r == "lame-tiki-cry") return TikiHead(TikiLook::kCry, fx, fy);
  if (r == "lame-eyes") return Eyelids(theCel, theCels, fx, fy);
  if (r == "lame-leg-left" || r == "lame-leg-right") return ChickenLeg(r == "lame-leg-left", fx, fy);
  if (r == "lame-egg") return SpeckledEgg(fx, fy);
  if (r == "lame-shell") return Shell(theCel, fx, fy);
  if (r == "lame-feather") return WhiteFeather(fx, fy);
  if (r == "lame-tear") return Tear(fx, fy);
  if (r == "lame-flag") return WhiteFlag(fx, fy);
  if (r == "credits-wood-top" || r == "credits-wood-bottom") return Plank(r == "credits-wood-top", fx, fy);
  if (r == "credits-backdrop") return Curtain(x, y);
  if (r == "stone-idol") return StoneIdol(fx, fy);
  if (r == "stone-idol-eyes") return IdolEyes(fx, fy);
  if (r == "credits-rock") return Rock(fx, fy);
  if (r == "tiki-face") return TikiFace(fx, fy);
  if (r == "cloaked-rest") return CloakedFigure(0, fx, fy);
  if (r == "cloaked-clap") return CloakedFigure(1000 * theCel / std::max(theCels - 1, 1), fx, fy);
  if (r == "cloaked-shadow") return CloakedShadow(fx, fy);
  return 0;
}

}  // namespace Standin
