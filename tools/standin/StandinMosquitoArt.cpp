#include "StandinMosquitoArt.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace Standin {

namespace {

constexpr uint32_t kBodyBrown = 0xFF6E5E4Eu;
constexpr uint32_t kBandBrown = 0xFF4A3C30u;
constexpr uint32_t kDark = 0xFF2A2018u;
constexpr uint32_t kWing = 0x90C8D8E4u;
constexpr uint32_t kWingEdge = 0xC0607080u;
constexpr uint32_t kEyeRed = 0xFFC0302Au;
constexpr uint32_t kBandage = 0xFFF4F0E6u;

// Points in thousandths of the cel, so that both art sizes show the same shapes.
int MosquitoFx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
int MosquitoFy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

bool InBlob(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

// Within theHalf thousandths of the segment from (ax, ay) to (bx, by).
bool OnSegment(int fx, int fy, int ax, int ay, int bx, int by, int theHalf) {
  const int64_t vx = bx - ax;
  const int64_t vy = by - ay;
  const int64_t wx = fx - ax;
  const int64_t wy = fy - ay;
  const int64_t aLength = vx * vx + vy * vy;
  const int64_t t = std::clamp<int64_t>(aLength > 0 ? (wx * vx + wy * vy) * 1000 / aLength : 0, 0, 1000);
  const int64_t dx = wx * 1000 - t * vx;
  const int64_t dy = wy * 1000 - t * vy;
  return dx * dx + dy * dy <= int64_t(theHalf) * theHalf * 1000000;
}

enum class Pose { kIdle, kThrow, kHit, kBandaged };

uint32_t Body(Pose thePose, int fx, int fy) {
  // The proboscis first: it runs in front of everything, from the mouth down to the right.
  if (OnSegment(fx, fy, 600, 700, 780, 990, 14)) return kDark;
  // The abdomen, banded, below the head.
  if (InBlob(fx, fy, 500, 800, 170, 190)) {
    if (thePose == Pose::kBandaged && (fy / 50) % 2 == 0) return kBandage;
    return (fy / 45) % 2 == 0 ? kBandBrown : kBodyBrown;
  }
  // The head, holding the eyes (drawn over it) and the mouth below them.
  if (InBlob(fx, fy, 500, 520, 240, 180)) {
    if (thePose == Pose::kBandaged) {
      const int d = ((fx + fy) % 220 + 220) % 220;
      if (d < 60 || (fy > 400 && fy < 470)) return kBandage;
    }
    if (thePose == Pose::kHit) {
      // Eyes screwed shut: two dark slanted slits where the eyes would be.
      if (OnSegment(fx, fy, 310, 470, 440, 540, 12) || OnSegment(fx, fy, 560, 540, 690, 470, 12))
        return kDark;
      return 0xFFA8483Au;
    }
    return kBodyBrown;
  }
  // Six thin legs: three a side, the front pair flung out while throwing.
  const int aFrontY = thePose == Pose::kThrow ? 520 : 760;
  for (const int aSide : {-1, 1}) {
    if (OnSegment(fx, fy, 500 + aSide * 120, 700, 500 + aSide * 470, aFrontY, 8)) return kDark;
    if (OnSegment(fx, fy, 500 + aSide * 140, 780, 500 + aSide * 430, 940, 8)) return kDark;
    if (OnSegment(fx, fy, 500 + aSide * 120, 860, 500 + aSide * 300, 995, 8)) return kDark;
  }
  // Glassy wings behind the head, raised high while throwing.
  const int aWingY = thePose == Pose::kThrow ? 170 : 270;
  const int aWingRy = thePose == Pose::kThrow ? 160 : 130;
  for (const int aCentre : {240, 760}) {
    if (!InBlob(fx, fy, aCentre, aWingY, 230, aWingRy)) continue;
    return InBlob(fx, fy, aCentre, aWingY, 205, aWingRy - 25) ? kWing : kWingEdge;
  }
  return 0;
}

// Two red compound eyes side by side; the lids come down from the top (0 wide, 1 half, 2 shut).
uint32_t Eyes(int theLid, int fx, int fy) {
  for (const int aCentre : {260, 740}) {
    if (!InBlob(fx, fy, aCentre, 500, 220, 440)) continue;
    const int aLidEdge = theLid == 0 ? 60 : theLid == 1 ? 500 : 900;
    if (fy < aLidEdge) return kBodyBrown;
    if (theLid == 2) return kDark;
    if (InBlob(fx, fy, aCentre - 60, 560, 60, 110)) return 0xFFFFE0D0u;  // a gleam
    return ((fx / 50 + fy / 80) % 2 == 0) ? kEyeRed : 0xFF901E1Au;
  }
  return 0;
}

// The mouth near the bottom of the cel, its jaws opening and closing over four cels on grey bits.
uint32_t Chew(int theCel, int fx, int fy) {
  static const int kOpen[] = {30, 110, 190, 110};
  const int anOpen = kOpen[((theCel % 4) + 4) % 4];
  if (!InBlob(fx, fy, 500, 780, 300, 60 + anOpen)) return 0;
  if (InBlob(fx, fy, 500, 780, 250, anOpen)) {
    if (anOpen > 100 && (InBlob(fx, fy, 420, 790, 50, 40) || InBlob(fx, fy, 580, 760, 40, 35)))
      return 0xFF8A8478u;
    return 0xFF300E10u;
  }
  return kBandBrown;
}

// A lumpy stone: a round core with a bump whose side changes by cel.
uint32_t Rock(int theCel, int fx, int fy) {
  static const int kBumpX[] = {300, 700, 500};
  const int aBump = kBumpX[((theCel % 3) + 3) % 3];
  if (!InBlob(fx, fy, 500, 560, 380, 330) && !InBlob(fx, fy, aBump, 330, 200, 180)) return 0;
  return (fx + 2 * fy) % 300 < 60 ? 0xFF5C5244u : 0xFF8C7E6Au;
}

uint32_t Bug(int fx, int fy) {
  if (OnSegment(fx, fy, 500, 250, 500, 900, 70)) return kDark;
  if (InBlob(fx, fy, 280, 350, 200, 120) || InBlob(fx, fy, 720, 350, 200, 120)) return 0xA0D8E4ECu;
  if (OnSegment(fx, fy, 500, 250, 650, 60, 25)) return kDark;
  return 0;
}

}  // namespace

bool IsMosquitoRecipe(const std::string& theRecipe) {
  static const std::set<std::string> kRecipes = {
      "mosquito-idle",      "mosquito-throw",     "mosquito-hit",         "mosquito-bandaged",
      "mosquito-eyes-wide", "mosquito-eyes-half", "mosquito-eyes-closed", "mosquito-chew",
      "mosquito-rock",      "mosquito-bug"};
  return kRecipes.count(theRecipe) != 0;
}

uint32_t MosquitoPixel(const std::string& r, int theCel, int x, int y, int theWidth, int theHeight) {
  const int fx = MosquitoFx(x, theWidth);
  const int fy = MosquitoFy(y, theHeight);
  if (r == "mosquito-idle") return Body(Pose::kIdle, fx, fy);
  if (r == "mosquito-throw") return Body(Pose::kThrow, fx, fy);
  if (r == "mosquito-hit") return Body(Pose::kHit, fx, fy);
  if (r == "mosquito-bandaged") return Body(Pose::kBandaged, fx, fy);
  if (r == "mosquito-eyes-wide") return Eyes(0, fx, fy);
  if (r == "mosquito-eyes-half") return Eyes(1, fx, fy);
  if (r == "mosquito-eyes-closed") return Eyes(2, fx, fy);
  if (r == "mosquito-chew") return Chew(theCel, fx, fy);
  if (r == "mosquito-rock") return Rock(theCel, fx, fy);
  if (r == "mosquito-bug") return Bug(fx, fy);
  return 0;
}

}  // namespace Standin
