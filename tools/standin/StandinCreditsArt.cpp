#include "StandinCreditsArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kBallColours[] = {0xFF2060F0u, 0xFFF0D020u, 0xFFE02020u, 0xFF20C040u, 0xFFA030D0u};

// A bamboo pole seen across: lit in the middle, darker to its sides, with a dark node every period.
uint32_t Pole(int theAcross, int theAlong, int theThickness, int thePeriod) {
  if (theAcross == 0 || theAcross == theThickness - 1) return 0xFF3A2A10u;
  if (theAlong % std::max(1, thePeriod) < std::max(1, theThickness / 16)) return 0xFF5A4010u;
  const int aFromMiddle = std::abs(2 * theAcross + 1 - theThickness);
  return Mix(0xFFD8C050u, 0xFF6A5418u, aFromMiddle, std::max(1, theThickness));
}

uint32_t Frame(int x, int y, int w, int h) {
  // A tenth of the side: at the frame's size (a third of the picture at each edge, 80 at the 1200 set),
  // 24 of the screen's 1200, below the fast-forward hint's baseline 24 above the screen's bottom.
  const int aThickness = std::max(2, std::min(w, h) / 10);
  const int dx = std::min(x, w - 1 - x);
  const int dy = std::min(y, h - 1 - y);
  if (dx >= aThickness && dy >= aThickness) return 0;
  // Where two poles meet, a cord lashes them: dark and light stripes across the corner.
  if (dx < aThickness && dy < aThickness)
    return (dx + dy) / std::max(1, aThickness / 6) % 2 == 0 ? 0xFF6A4020u : 0xFFB08850u;
  // A period of a sixth of the side: the middle third, which the box repeats, holds two whole periods.
  return dy < aThickness ? Pole(dy, x, aThickness, w / 6) : Pole(dx, y, aThickness, h / 6);
}

// The photo's place is 12 units further from the left edge than from the right, so that the mirrored
// frame, drawn that much further right, still holds the mirrored photo.
uint32_t Polaroid(int x, int y, int w, int h) {
  const int aLeft = int(int64_t(w) * 60 / 508);
  const int aTop = int(int64_t(h) * 36 / 440);
  const int aRight = aLeft + int(int64_t(w) * 400 / 508);
  const int aBottom = aTop + int(int64_t(h) * 300 / 440);
  if (x >= aLeft && x < aRight && y >= aTop && y < aBottom) return 0xFF202020u;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge == 0) return 0xFFB0A898u;
  return anEdge < 3 ? 0xFFE0DACCu : 0xFFF6F2E6u;
}

struct Place {
  uint32_t mSkyTop;
  uint32_t mSkyLow;
  uint32_t mGround;
};

Place PlaceOf(const std::string& theLabel) {
  if (theLabel == "1") return {0xFF5AA8E0u, 0xFFD8F0FFu, 0xFF2E7A2Eu};
  if (theLabel == "2") return {0xFFE07840u, 0xFFF8D8A0u, 0xFF8A6A3Au};
  if (theLabel == "3") return {0xFF60B0E8u, 0xFFC8E8F8u, 0xFFE8D090u};
  if (theLabel == "4") return {0xFF100820u, 0xFF402050u, 0xFF3A2A26u};
  return {0xFF8090A8u, 0xFFC8D0D8u, 0xFF807868u};
}

uint32_t Photo(const std::string& theLabel, int x, int y, int w, int h) {
  const Place aPlace = PlaceOf(theLabel);
  // The frog: a green body with two eyes on top, in the middle of the ground.
  const int64_t r = std::max(2, h / 6);
  const int64_t fx = x - w / 2;
  const int64_t fy = y - h * 72 / 100;
  for (const int aSide : {-1, 1}) {
    const int64_t ex = fx - aSide * r / 2;
    const int64_t ey = fy + r * 8 / 10;
    const int64_t e2 = ex * ex + ey * ey;
    if (e2 <= r * r / 36) return 0xFF101010u;
    if (e2 <= r * r / 9) return 0xFFFFFFFFu;
  }
  const int64_t f2 = fx * fx + fy * fy;
  if (f2 <= r * r) return f2 * 100 > r * r * 81 ? 0xFF1C6A28u : 0xFF30A040u;
  // The chain: balls along a zigzag across the picture, above the frog.
  const int64_t b = std::max(2, h / 16);
  const int64_t aBase = h * 40 / 100;
  const int64_t aSwing = h / 10;
  const int64_t aPeriod = std::max<int64_t>(1, 2 * b);
  for (int64_t i = x / aPeriod - 1; i <= x / aPeriod + 1; ++i) {
    if (i < 0) continue;
    const int64_t cx = i * aPeriod + b;
    // A triangle wave over eight balls.
    const int64_t aPhase = i % 8;
    const int64_t cy = aBase + aSwing * (aPhase < 4 ? aPhase : 8 - aPhase) / 4 - aSwing / 2;
    const int64_t dx = x - cx;
    const int64_t dy = y - cy;
    if (dx * dx + dy * dy <= b * b) return kBallColours[i % 5];
  }
  const int aHorizon = h * 62 / 100;
  if (y >= aHorizon) {
    // The coast has its sea before the sand, the volcano its lava.
    if (theLabel == "3" && y < aHorizon + h / 12) return 0xFF2060A0u;
    if (theLabel == "4" && std::abs(x - w / 4) < w / 10 && y < aHorizon + h / 20) return 0xFFF06010u;
    return aPlace.mGround;
  }
  return Mix(aPlace.mSkyTop, aPlace.mSkyLow, y, std::max(1, aHorizon));
}

}  // namespace

bool IsCreditsRecipe(const std::string& theRecipe) {
  return theRecipe == "credits-frame" || theRecipe == "polaroid" || theRecipe == "credits-photo";
}

uint32_t CreditsPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y, int theWidth,
                      int theHeight) {
  const int w = std::max(1, theWidth);
  const int h = std::max(1, theHeight);
  if (theRecipe == "credits-frame") return Frame(x, y, w, h);
  if (theRecipe == "polaroid") return Polaroid(x, y, w, h);
  if (theRecipe == "credits-photo") return Photo(theLabel, x, y, w, h);
  return 0;
}

}  // namespace Standin
