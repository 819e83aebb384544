/*
 * Computes the tiger's pictures one pixel at a time, with no canvas and no state between calls.
 * TigerPixel turns the pixel into thousandths of the cel and picks a shape function by recipe
 * name. Each of these tests its shapes from front to back and returns the first hit, so moving a
 * test changes what covers what. Colours carry alpha in the top byte, and 0 leaves the pixel
 * clear.
 */
#include "StandinTigerArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kOrange = 0xFFE8862Au;
constexpr uint32_t kStripe = 0xFF1A1008u;
constexpr uint32_t kWhite = 0xFFF8F4ECu;
constexpr uint32_t kBone = 0xFFEDE6D0u;
constexpr uint32_t kSocket = 0xFF2A2418u;

// Points in thousandths of the cel, so that both art sizes show the same shapes.
int TigerFx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
// Takes the pixel's centre, so results stay within 0 to 999: with 100 rows, row 0 gives 5 and row
// 99 gives 995.
int TigerFy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

// The ellipse equation multiplied out to avoid division. It needs 64 bits: radii of 490 already
// give a right side of about 5.8e10.
bool InOval(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

// Wavy black bands across orange fur.
bool OnStripe(int fx, int fy, int theSlant) {
  const int v = fx + fy * theSlant / 4 + int(40 * std::sin(fy / 60.0));
  // C++ keeps the sign in a remainder, so 160 is added to make the bands continue below zero: v =
  // -10 becomes 150. The first 36 of each 160 are black.
  return ((v % 160) + 160) % 160 < 36;
}

enum class Face { kPlain, kHit, kBandaged };

uint32_t Head(Face theFace, int fx, int fy) {
  // Ears, then the head; the stripes stop short of the eyes and the muzzle.
  for (const int anEar : {190, 810}) {
    if (InOval(fx, fy, anEar, 150, 80, 80)) return 0xFFF0C0A0u;
    if (InOval(fx, fy, anEar, 150, 130, 130)) return kOrange;
  }
  if (!InOval(fx, fy, 500, 540, 470, 440)) return 0;
  if (theFace == Face::kBandaged) {
    const int d = ((fx - fy) % 260 + 260) % 260;
    // Returned before the eyes are tested, so the diagonal wraps can cross them. The sum of the
    // 30-unit cell numbers darkens every fifth diagonal of cells as a weave.
    if ((fy > 180 && fy < 330) || d < 70) return (fx / 30 + fy / 30) % 5 == 0 ? 0xFFD8D0C4u : kWhite;
  }
  for (const int anEye : {330, 670}) {
    if (theFace == Face::kHit) {
      if (InOval(fx, fy, anEye, 430, 100, 22)) return kStripe;
    } else if (InOval(fx, fy, anEye, 430, 95, 65)) {
      // The narrow upright oval inside the eye makes a slit pupil.
      return InOval(fx, fy, anEye, 430, 25, 55) ? kStripe : 0xFFF8D820u;
    }
  }
  if (theFace == Face::kHit && InOval(fx, fy, 500, 800, 170, 120)) return 0xFF901020u;
  // Fangs from the upper lip.
  for (const int aFang : {420, 580})
    if (fy > 760 && fy < 900 && std::abs(fx - aFang) < (900 - fy) * 45 / 140) return kWhite;
  if (InOval(fx, fy, 500, 610, 70, 45)) return 0xFF301818u;  // nose
  if (InOval(fx, fy, 500, 720, 250, 150)) return kWhite;
  if (fy < 330 || std::abs(fx - 500) > 300) return OnStripe(fx, fy, 3) ? kStripe : kOrange;
  return kOrange;
}

uint32_t Paw(bool isFront, bool isLeft, int fx, int fy) {
  // Mirrors the point, so the shapes below are written for the left side only.
  if (!isLeft) fx = 1000 - fx;
  if (isFront) {
    // Three white claws curling out of the bottom of a round paw.
    for (const int aClaw : {300, 500, 700})
      if (fy > 780 && std::abs(fx - aClaw) < (990 - fy) * 60 / 210) return kWhite;
    if (!InOval(fx, fy, 500, 480, 440, 360)) return 0;
    return OnStripe(fx, fy, 1) ? kStripe : kOrange;
  }
  // The forearm, rounded at both ends and leaning towards the body.
  if (!InOval(fx, fy, 500 + (fy - 500) / 5, 500, 330, 480)) return 0;
  // The forearm's oval has its centre moved by a fifth of the height, from about 400 at the top to
  // 600 at the bottom.
  return OnStripe(fx, fy, -2) ? kStripe : 0xFFD8741Eu;
}

uint32_t Skull(bool isGlow, bool isLeft, int fx, int fy) {
  if (!isLeft) fx = 1000 - fx;
  const uint32_t aBone = isGlow ? 0xFF8CFF6Cu : kBone;
  const uint32_t aDark = isGlow ? 0xFF0E5A10u : kSocket;
  const bool inCranium = InOval(fx, fy, 520, 420, 400, 340);
  const bool inJaw = fy >= 600 && fy < 900 && fx > 260 && fx < 720;
  if (!inCranium && !inJaw) {
    // The glowing skull has a soft green halo.
    if (isGlow && InOval(fx, fy, 500, 500, 490, 490)) return 0x6040FF40u;
    return 0;
  }
  // Eye sockets turned towards the throwing side, the nose hole, and the teeth.
  if (InOval(fx, fy, 360, 420, 95, 90) || InOval(fx, fy, 600, 420, 85, 90)) return aDark;
  // The nose hole widens downwards, from a half-width of 10 at 530 to about 59 at 619.
  if (fy > 530 && fy < 620 && std::abs(fx - 470) < (fy - 530) * 50 / 90 + 10) return aDark;
  if (inJaw && fy > 700 && (fx / 60) % 2 == 0 && fy < 820) return aDark;
  return aBone;
}

// Three claw arcs about the top corner, sweeping a quarter turn over the cels.
uint32_t Swipe(int theCel, int theCels, int fx, int fy) {
  const double r = std::hypot(double(fx), double(fy));
  const double a = std::atan2(double(fy), double(fx));  // 0 along the top, pi/2 down the side
  // The +1 gives the first cel a visible arc and lets the last reach the full quarter turn: with
  // four cels, cel 0 sweeps 22.5 degrees.
  const double aReach = 1.5707963 * double(theCel + 1) / double(std::max(theCels, 1));
  if (a > aReach) return 0;
  // Each arc is a band just under 80 thousandths wide. The leading 0.3 radians are opaque white,
  // the trail behind them translucent.
  for (const int aRadius : {520, 680, 840})
    if (std::abs(r - aRadius) < 40) return a > aReach - 0.3 ? 0xFFFFFFFFu : 0xC0F0F0FFu;
  return 0;
}

uint32_t Streaks(bool isDown, int fx, int fy) {
  // The added 1000 is a multiple of the 200 spacing, so it keeps v positive here without moving
  // the streaks.
  const int v = isDown ? fx + fy / 2 : fx - fy / 2 + 1000;
  const int aBand = ((v % 200) + 200) % 200;
  if (aBand >= 30) return 0;
  // Alpha falls from 255 at mid-height to about 55 at the top and bottom edges.
  const int aFade = 255 - 200 * std::abs(fy - 500) / 500;
  return uint32_t(std::clamp(aFade, 40, 255)) << 24 | 0x00FFFFFFu;
}

uint32_t Chunk(int theKind, int fx, int fy) {
  // Kinds 1, 2 and 3 centre on 420, 500 and 580. The third's wedge stays about 500, so there cx
  // moves only the crack.
  const int cx = 500 + (theKind - 2) * 80;
  const bool inBone = theKind == 1 ? InOval(fx, fy, cx, 500, 420, 260)
                      : theKind == 2
                          ? InOval(fx, fy, cx, 500, 300, 420) || InOval(fx, fy, 300, 300, 180, 180)
                          : fy > 150 && fy < 850 && std::abs(fx - 500) < (850 - fy) * 400 / 700 + 60;
  if (!inBone) return 0;
  if (std::abs((fx - cx) - (fy - 500) / 2) < 25) return kSocket;  // a crack
  return kBone;
}

}  // namespace

bool IsTigerRecipe(const std::string& theRecipe) {
  // Only the prefix is tested; a name that passes but matches no recipe in TigerPixel draws clear
  // pixels.
  return theRecipe.rfind("tiger-", 0) == 0 || theRecipe.rfind("bone-chunk-", 0) == 0;
}

uint32_t TigerPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                    int theHeight) {
  const int fx = TigerFx(x, theWidth);
  const int fy = TigerFy(y, theHeight);
  if (theRecipe == "tiger-head") return Head(Face::kPlain, fx, fy);
  if (theRecipe == "tiger-hit") return Head(Face::kHit, fx, fy);
  if (theRecipe == "tiger-bandaged") return Head(Face::kBandaged, fx, fy);
  if (theRecipe == "tiger-paw-back-left") return Paw(false, true, fx, fy);
  if (theRecipe == "tiger-paw-back-right") return Paw(false, false, fx, fy);
  if (theRecipe == "tiger-paw-front-left") return Paw(true, true, fx, fy);
  if (theRecipe == "tiger-paw-front-right") return Paw(true, false, fx, fy);
  if (theRecipe == "tiger-skull-left") return Skull(false, true, fx, fy);
  if (theRecipe == "tiger-skull-right") return Skull(false, false, fx, fy);
  if (theRecipe == "tiger-skull-glow-left") return Skull(true, true, fx, fy);
  if (theRecipe == "tiger-skull-glow-right") return Skull(true, false, fx, fy);
  if (theRecipe == "tiger-swipe") return Swipe(theCel, theCels, fx, fy);
  if (theRecipe == "tiger-streaks-up") return Streaks(false, fx, fy);
  if (theRecipe == "tiger-streaks-down") return Streaks(true, fx, fy);
  // The last character picks the kind, and the clamp keeps it within the three shapes Chunk knows:
  // a trailing 7 draws kind 3.
  if (theRecipe.rfind("bone-chunk-", 0) == 0) return Chunk(std::clamp(theRecipe.back() - '0', 1, 3), fx, fy);
  return 0;
}

}  // namespace Standin
