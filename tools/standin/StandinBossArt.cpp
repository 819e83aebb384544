#include "StandinBossArt.h"

#include <algorithm>
#include <cstdlib>

namespace Standin {

namespace {

// Points in thousandths of the cel, so that both art sizes show the same shapes.
int Fx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
int Fy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

bool InEllipse(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

// A heart of two lobes over a point; shrunk by theInset thousandths for its inner edge.
bool InHeart(int fx, int fy, int theInset) {
  if (InEllipse(fx, fy, 300, 330, 230 - theInset, 210 - theInset)) return true;
  if (InEllipse(fx, fy, 700, 330, 230 - theInset, 210 - theInset)) return true;
  // The point: below the lobes, narrowing to the bottom.
  if (fy < 330 || fy > 920 - theInset) return false;
  const int aHalf = (920 - theInset - fy) * (470 - theInset) / 590;
  return std::abs(fx - 500) <= aHalf;
}

// Full red, then emptied from the top by a quarter a cel; the last cel is the outline alone.
uint32_t Heart(int theCel, int theCels, int fx, int fy) {
  if (!InHeart(fx, fy, 0)) return 0;
  if (!InHeart(fx, fy, 70)) return 0xFF600010u;
  const int aSteps = std::max(theCels - 1, 1);
  const int aLevel = 100 + 840 * std::clamp(theCel, 0, aSteps) / aSteps;  // the fill's top
  return fy >= aLevel ? 0xFFE02030u : 0x40FFFFFFu;
}

// A rounded white box over most of the cel and a tail under it, on the left or mirrored.
uint32_t Bubble(bool isMirrored, int fx, int fy) {
  if (isMirrored) fx = 1000 - fx;
  const bool inBox = fy < 780 && InEllipse(fx, fy, 500, 390, 520, 420) && fx > 10 && fx < 990 && fy > 10;
  const bool inTail = fy >= 700 && fy < 990 && fx > 150 && fx < 150 + (990 - fy) * 200 / 290;
  if (!inBox && !inTail) return 0;
  const bool inInner =
      (fy < 760 && InEllipse(fx, fy, 500, 390, 490, 390) && fx > 40 && fx < 960 && fy > 40) ||
      (fy >= 700 && fy < 960 && fx > 175 && fx < 140 + (960 - fy) * 180 / 290);
  return inInner ? 0xFFFFFFFFu : 0xFF000000u;
}

uint32_t CroakingFrog(int fx, int fy) {
  for (const int aSide : {300, 700}) {
    if (InEllipse(fx, fy, aSide, 220, 60, 60)) return 0xFF101010u;
    if (InEllipse(fx, fy, aSide, 220, 130, 130)) return 0xFFFFFFFFu;
    if (InEllipse(fx, fy, aSide, 220, 160, 160)) return 0xFF3CB043u;
  }
  // The swollen throat, pale and round under the mouth.
  if (InEllipse(fx, fy, 500, 700, 240, 200))
    return InEllipse(fx, fy, 470, 660, 60, 40) ? 0xFFFFFFFFu : 0xFFF0E0A0u;
  if (!InEllipse(fx, fy, 500, 560, 450, 400)) return 0;
  if (fy > 470 && fy < 500 && std::abs(fx - 500) < 280) return 0xFF180818u;
  return 0xFF3CB043u;
}

}  // namespace

bool IsBossRecipe(const std::string& theRecipe) {
  return theRecipe == "boss-hearts" || theRecipe == "word-bubble" || theRecipe == "word-bubble-mirror" ||
         theRecipe == "croaking-frog";
}

uint32_t BossPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                   int theHeight) {
  const int fx = Fx(x, theWidth);
  const int fy = Fy(y, theHeight);
  if (theRecipe == "boss-hearts") return Heart(theCel, theCels, fx, fy);
  if (theRecipe == "word-bubble") return Bubble(false, fx, fy);
  if (theRecipe == "word-bubble-mirror") return Bubble(true, fx, fy);
  if (theRecipe == "croaking-frog") return CroakingFrog(fx, fy);
  return 0;
}

}  // namespace Standin
