#include "StandinZoneBossArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace Standin {

namespace {

// Points in thousandths of the cel, so that both art sizes show the same shapes.
int Tx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
int Ty(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

bool Inside(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

int Distance(int fx, int fy, int cx, int cy) { return int(std::hypot(fx - cx, fy - cy)); }

uint32_t WithAlpha(uint32_t theColour, int theAlpha) {
  return (uint32_t(std::clamp(theAlpha, 0, 255)) << 24) | (theColour & 0x00FFFFFFu);
}

constexpr uint32_t kBone = 0xFFEDE6CCu;
constexpr uint32_t kBoneDark = 0xFF2A2418u;
constexpr uint32_t kShadow = 0x70000000u;

// A white mask with dark eye holes; the brows rise and the mouth opens from cel 1 to 3, and from cel 4
// the mouth bares its teeth and the eyes narrow.
uint32_t DoctorFace(int theCel, int fx, int fy) {
  if (!Inside(fx, fy, 500, 500, 420, 480)) return 0;
  const bool isGrimace = theCel >= 4;
  const int aLift = std::min(theCel, 3) * 30;
  for (const int aSide : {330, 670}) {
    const int aHeight = isGrimace ? 30 : 70;
    if (Inside(fx, fy, aSide, 380 - aLift / 2, 90, aHeight)) return 0xFF100808u;
    if (std::abs(fy - (260 - aLift)) < 20 && std::abs(fx - aSide) < 110) return 0xFF402010u;  // brows
  }
  const int aMouth = isGrimace ? 90 : 30 + aLift;
  if (Inside(fx, fy, 500, 720, 200, aMouth)) {
    if (isGrimace && (fx / 50) % 2 == 0) return 0xFFFFFFF0u;  // teeth
    return 0xFF601010u;
  }
  // Red and blue stripes of paint down the cheeks.
  if (fy > 450 && fy < 650 && (std::abs(fx - 200) < 30 || std::abs(fx - 800) < 30)) return 0xFFC02020u;
  return 0xFFF4F0E8u;
}

// Feathers fanned out from the bottom middle, wider in later cels.
uint32_t DoctorHair(int theCel, int theCels, int fx, int fy) {
  const int aFeathers = 7;
  const double aSpread = 0.9 + 0.5 * double(theCel) / double(std::max(theCels - 1, 1));
  const double anAngle = std::atan2(double(fx - 500), double(1000 - fy));
  const int aLength = Distance(fx, fy, 500, 1000);
  if (aLength > 950 || aLength < 250 || std::abs(anAngle) > aSpread) return 0;
  const double aStep = 2 * aSpread / aFeathers;
  const int anIndex = int((anAngle + aSpread) / aStep);
  const double aCentre = -aSpread + (anIndex + 0.5) * aStep;
  if (std::abs(anAngle - aCentre) * aLength > 70) return 0;
  static const uint32_t kColours[] = {0xFFE03020u, 0xFFF0C020u, 0xFF2060E0u, 0xFF20A040u};
  return aLength > 820 ? 0xFF101010u : kColours[anIndex % 4];
}

// A staff of dark wood with carved bands, a red stone at its top.
uint32_t DoctorRod(int fx, int fy) {
  if (Inside(fx, fy, 500, 90, 260, 80)) return 0xFFE02030u;
  if (fy < 150 || std::abs(fx - 500) > 140) return 0;
  return (fy / 80) % 3 == 0 ? 0xFFB08040u : 0xFF6B4423u;
}

uint32_t Rings(int fx, int fy) {
  const int d = Distance(fx, fy, 500, 500);
  if (d > 490) return 0;
  return (d / 70) % 2 == 0 ? WithAlpha(0xFFFFFF, 255 - d / 3) : 0;
}

uint32_t SoftDisc(int fx, int fy, uint32_t theColour) {
  const int d = Distance(fx, fy, 500, 500);
  return d > 490 ? 0 : WithAlpha(theColour, 255 * (490 - d) / 490);
}

// A circled glyph: a vertical stroke with two arms, in blue; its outline only the bright circle.
uint32_t Rune(bool isOutline, int fx, int fy) {
  const int d = Distance(fx, fy, 500, 500);
  if (d > 470) return 0;
  if (d > 400) return 0xFF80C0FFu;
  if (isOutline) return 0;
  const bool isStroke = std::abs(fx - 500) < 60 && fy > 200 && fy < 800;
  const bool isArm = std::abs((fy - 350) - std::abs(fx - 500)) < 50 && std::abs(fx - 500) < 250;
  return isStroke || isArm ? 0xFF3060FFu : 0x40102060u;
}

// The mask wrapped in white bandages with a sore red eye.
uint32_t Bandaged(int fx, int fy) {
  if (!Inside(fx, fy, 500, 520, 400, 440)) return 0;
  if (Inside(fx, fy, 650, 420, 70, 50)) return 0xFFC02020u;
  return ((fy + fx / 4) / 60) % 2 == 0 ? 0xFFFFFFFFu : 0xFFD8D0C0u;
}

uint32_t ShieldCircle(int fx, int fy) {
  const int d = Distance(fx, fy, 500, 500);
  if (d > 490 || d < 400) return 0;
  return WithAlpha(0x60A0FF, 255 - std::abs(d - 445) * 4);
}

uint32_t ShieldTriangle(int fx, int fy) {
  // The rim of an upward triangle.
  const int aHalf = (fy - 60) * 440 / 880;
  if (fy < 60 || fy > 940) return 0;
  const int anEdge = std::abs(std::abs(fx - 500) - aHalf);
  if (fy > 860 || anEdge < 50) return WithAlpha(0xFFA020, 230);
  return 0;
}

// A carved post with a grim face; purple or orange paint.
uint32_t TikiPost(uint32_t thePaint, int fx, int fy) {
  if (std::abs(fx - 500) > 300 || fy < 40) return 0;
  for (const int aSide : {380, 620})
    if (Inside(fx, fy, aSide, 300, 60, 50)) return 0xFF101010u;
  if (Inside(fx, fy, 500, 560, 180, 60)) return 0xFF301808u;
  if ((fy / 150) % 2 == 1 && std::abs(fx - 500) > 220) return thePaint;
  return 0xFF7A5230u;
}

// The skeleton chief: a skull under a feather band, a ribcage and bony arms.
uint32_t SkeletonBody(int fx, int fy) {
  if (fy < 120 && std::abs(fx - 500) < 260 && (fx / 60) % 2 == 0) return 0xFFE03020u;  // feathers
  if (Inside(fx, fy, 500, 260, 220, 160)) {
    for (const int aSide : {420, 580})
      if (Inside(fx, fy, aSide, 250, 50, 50)) return kBoneDark;
    return kBone;
  }
  if (fy > 440 && fy < 900 && std::abs(fx - 500) < 260) {
    if (std::abs(fx - 500) < 30) return kBone;  // spine
    return (fy / 60) % 2 == 0 ? kBone : 0;
  }
  if (fy > 440 && fy < 800 && std::abs(std::abs(fx - 500) - 360) < 40) return kBone;  // arms
  return 0;
}

// The lower jaw, dropping by a tenth of the cel each cel.
uint32_t SkeletonJaw(int theCel, int fx, int fy) {
  const int aDrop = std::min(theCel, 6) * 100;
  if (fy < aDrop || fy > aDrop + 350) return 0;
  if (std::abs(fx - 500) > 400) return 0;
  return (fx / 100) % 2 == 0 && fy < aDrop + 120 ? 0xFFFFFFF0u : kBone;
}

// The throwing arm: it rises through cels 0 to 5 holding up past the head, swings at 6 (when the head
// leaves the mouth) and follows through after.
uint32_t SkeletonThrow(int theCel, int fx, int fy) {
  const double anAngle =
      -1.4 + 0.35 * std::min(theCel, 5) - (theCel >= 6 ? 1.6 : 0.0) + (theCel >= 7 ? 0.8 : 0.0);
  const double sx = std::cos(anAngle);
  const double sy = std::sin(anAngle);
  const double dx = fx - 780;
  const double dy = fy - 520;
  const double along = dx * sx + dy * sy;
  const double across = -dx * sy + dy * sx;
  if (along > 0 && along < 360 && std::abs(across) < 30) return kBone;
  if (std::abs(along - 380) < 50 && std::abs(across) < 50) return kBone;  // the hand
  return 0;
}

// The whole chief thrown back: the body shifted right and flashing pale.
uint32_t SkeletonHit(int theCel, int fx, int fy) {
  const int aShift = (theCel % 2 == 0 ? 40 : -20);
  const uint32_t aPixel = SkeletonBody(fx - aShift, fy);
  return aPixel == kBone ? (theCel % 2 == 0 ? 0xFFFFFFFFu : 0xFFFFD0D0u) : aPixel;
}

uint32_t ShrunkHead(bool isSecond, int fx, int fy) {
  if (fy < 160 && std::abs(fx - 500) < 200) return 0xFF101010u;  // hair
  if (!Inside(fx, fy, 500, 560, 380, 420)) return 0;
  for (const int aSide : {380, 620})
    if (Inside(fx, fy, aSide, 480, 50, 30)) return 0xFF201008u;
  if (std::abs(fy - 750) < 15 && std::abs(fx - 500) < 150) return 0xFF201008u;
  if (std::abs(fy - 750) < 50 && (fx / 60) % 2 == 0 && std::abs(fx - 500) < 150) return 0xFF201008u;
  return isSecond ? 0xFF5A6030u : 0xFF7A5030u;
}

uint32_t HeadBurst(int theCel, int theCels, int fx, int fy) {
  const int aRadius = 150 + 330 * theCel / std::max(theCels - 1, 1);
  const int d = Distance(fx, fy, 500, 500);
  if (d > aRadius) return 0;
  const int anAlpha = 255 - 200 * theCel / std::max(theCels - 1, 1);
  return ((fx + fy) / 80) % 2 == 0 ? WithAlpha(0x60D040, anAlpha) : WithAlpha(0xC0F060, anAlpha);
}

// The mini skeleton: skull, ribs, pelvis and legs in a walking pose, drawn whole or as its shadow.
uint32_t MiniSkeleton(bool isShadow, int fx, int fy) {
  bool isBone = Inside(fx, fy, 480, 170, 160, 130);
  isBone = isBone || (fy > 300 && fy < 600 && std::abs(fx - 480) < 150 && (fy / 50) % 2 == 0);
  isBone = isBone || (fy > 300 && fy < 700 && std::abs(fx - 480) < 20);
  isBone = isBone || (fy > 700 && fy < 980 &&
                      (std::abs(fx - 400 - (fy - 700) / 4) < 25 || std::abs(fx - 560 + (fy - 700) / 4) < 25));
  if (!isBone) return 0;
  if (isShadow) return kShadow;
  return Inside(fx, fy, 430, 160, 35, 35) || Inside(fx, fy, 530, 160, 35, 35) ? kBoneDark : kBone;
}

// The ribcage opening: the ribs swing out from the spine by a cel each.
uint32_t MiniRibs(bool isShadow, int theCel, int theCels, int fx, int fy) {
  const int anOpen = 300 * theCel / std::max(theCels - 1, 1);
  if ((fy / 120) % 2 != 0) return 0;
  const int aReach = std::abs(fx - 500);
  if (aReach < 30) return isShadow ? kShadow : kBone;
  if (aReach > anOpen && aReach < anOpen + 350) return isShadow ? kShadow : kBone;
  return 0;
}

uint32_t MiniHead(int theKind, int fx, int fy) {
  if (!Inside(fx, fy, 500, 450, 420, 400)) return 0;
  if (theKind == 2) return kShadow;
  const bool isClosed = theKind == 1;
  for (const int aSide : {350, 650})
    if (Inside(fx, fy, aSide, 420, 90, isClosed ? 15 : 80)) return kBoneDark;
  return kBone;
}

uint32_t MiniJaw(bool isShadow, int fx, int fy) {
  if (std::abs(fx - 500) > 420 || fy < 100 || fy > 800) return 0;
  if (isShadow) return kShadow;
  return fy < 300 && (fx / 120) % 2 == 0 ? 0xFFFFFFF0u : kBone;
}

// Bones flying out from the middle, fading as they go.
uint32_t MiniExplode(int theCel, int theCels, int fx, int fy) {
  const int aRadius = 80 + 400 * theCel / std::max(theCels - 1, 1);
  const int anAlpha = 255 - 180 * theCel / std::max(theCels - 1, 1);
  for (int k = 0; k < 8; ++k) {
    const double a = k * 0.785 + 0.3;
    const int bx = 500 + int(aRadius * std::cos(a));
    const int by = 500 + int(aRadius * std::sin(a));
    if (Inside(fx, fy, bx, by, 60, 25)) return WithAlpha(kBone, anAlpha);
  }
  return 0;
}

uint32_t SkeletonBandaged(int fx, int fy) {
  const uint32_t aPixel = SkeletonBody(fx, fy);
  if (aPixel == 0) return 0;
  return ((fy - fx / 3) / 50) % 3 == 0 ? 0xFFFFFFFFu : aPixel;
}

}  // namespace

bool IsZoneBossRecipe(const std::string& theRecipe) {
  static const std::set<std::string> kRecipes = {
      "doctor-face",      "doctor-hair",   "doctor-rod",       "glow-rings",      "glow-circle",
      "doctor-ball",      "rune",          "rune-outline",     "doctor-bandaged", "shield-circle",
      "shield-triangle",  "shield-glow",   "tiki-purple",      "tiki-orange",     "tiki-glow",
      "tiki-hand",        "skeleton-body", "skeleton-jaw",     "skeleton-throw",  "skeleton-hit",
      "shrunk-head",      "shrunk-head-2", "head-burst",       "glowball",        "mini-skeleton",
      "mini-shadow",      "mini-ribs",     "mini-ribs-shadow", "mini-head",       "mini-head-closed",
      "mini-head-shadow", "mini-jaw",      "mini-jaw-shadow",  "mini-explode",    "skeleton-bandaged"};
  return kRecipes.count(theRecipe) != 0;
}

uint32_t ZoneBossPixel(const std::string& r, int theCel, int theCels, int x, int y, int theWidth,
                       int theHeight) {
  const int fx = Tx(x, theWidth);
  const int fy = Ty(y, theHeight);
  if (r == "doctor-face") return DoctorFace(theCel, fx, fy);
  if (r == "doctor-hair") return DoctorHair(theCel, theCels, fx, fy);
  if (r == "doctor-rod") return DoctorRod(fx, fy);
  if (r == "glow-rings") return Rings(fx, fy);
  if (r == "glow-circle") return SoftDisc(fx, fy, 0xFFFFFF);
  if (r == "doctor-ball") return SoftDisc(fx, fy, 0xFFE040);
  if (r == "rune" || r == "rune-outline") return Rune(r == "rune-outline", fx, fy);
  if (r == "doctor-bandaged") return Bandaged(fx, fy);
  if (r == "shield-circle") return ShieldCircle(fx, fy);
  if (r == "shield-triangle") return ShieldTriangle(fx, fy);
  if (r == "shield-glow") return WithAlpha(0x80C0FF, SoftDisc(fx, fy, 0xFFFFFF) >> 26);
  if (r == "tiki-purple") return TikiPost(0xFF8030C0u, fx, fy);
  if (r == "tiki-orange") return TikiPost(0xFFF08020u, fx, fy);
  if (r == "tiki-glow") return SoftDisc(fx, fy, 0xFFE0A0) & 0x80FFFFFFu;
  if (r == "tiki-hand") return Inside(fx, fy, 500, 500, 300, 400) ? 0xFF7A5230u : 0;
  if (r == "skeleton-body") return SkeletonBody(fx, fy);
  if (r == "skeleton-jaw") return SkeletonJaw(theCel, fx, fy);
  if (r == "skeleton-throw") return SkeletonThrow(theCel, fx, fy);
  if (r == "skeleton-hit") return SkeletonHit(theCel, fx, fy);
  if (r == "shrunk-head" || r == "shrunk-head-2") return ShrunkHead(r == "shrunk-head-2", fx, fy);
  if (r == "head-burst") return HeadBurst(theCel, theCels, fx, fy);
  if (r == "glowball") return SoftDisc(fx, fy, 0x80FF60);
  if (r == "mini-skeleton" || r == "mini-shadow") return MiniSkeleton(r == "mini-shadow", fx, fy);
  if (r == "mini-ribs" || r == "mini-ribs-shadow")
    return MiniRibs(r == "mini-ribs-shadow", theCel, theCels, fx, fy);
  if (r == "mini-head") return MiniHead(0, fx, fy);
  if (r == "mini-head-closed") return MiniHead(1, fx, fy);
  if (r == "mini-head-shadow") return MiniHead(2, fx, fy);
  if (r == "mini-jaw" || r == "mini-jaw-shadow") return MiniJaw(r == "mini-jaw-shadow", fx, fy);
  if (r == "mini-explode") return MiniExplode(theCel, theCels, fx, fy);
  if (r == "skeleton-bandaged") return SkeletonBandaged(fx, fy);
  return 0;
}

}  // namespace Standin
