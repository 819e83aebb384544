#include "StandinFinalBossArt.h"

#include <cstdint>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kBody = 0xFF2A1438u;
constexpr uint32_t kRim = 0xFF0C0610u;
constexpr uint32_t kLegs = 0xFF4A2A60u;
constexpr uint32_t kEye = 0xFFE02020u;
constexpr uint32_t kPupil = 0xFF200000u;
constexpr uint32_t kMouth = 0xFFB01828u;

// Whether (x, y) lies inside the ellipse centred at (cx, cy) with half axes rx, ry, all in thousandths
// of the picture's size.
bool InEllipse(int64_t x, int64_t y, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
  const int64_t dx = (x - cx) * ry;
  const int64_t dy = (y - cy) * rx;
  return dx * dx + dy * dy <= rx * rx * ry * ry;
}

uint32_t DarkFrog(int x, int y, int w, int h) {
  // In thousandths of the picture, so the frog fills any size.
  const int64_t u = (2 * int64_t(x) + 1) * 1000 / (2 * int64_t(w > 0 ? w : 1));
  const int64_t v = (2 * int64_t(y) + 1) * 1000 / (2 * int64_t(h > 0 ? h : 1));
  for (const int64_t aSide : {300, 700})
    if (InEllipse(u, v, aSide, 200, 70, 70)) return InEllipse(u, v, aSide, 200, 30, 40) ? kPupil : kEye;
  if (InEllipse(u, v, 500, 420, 240, 40) && v > 410) return kMouth;
  if (InEllipse(u, v, 500, 500, 330, 380)) return InEllipse(u, v, 500, 500, 310, 360) ? kBody : kRim;
  // The legs splay out from the body's lower half.
  for (const int64_t aSide : {130, 870})
    if (InEllipse(u, v, aSide, 780, 110, 170)) return kLegs;
  return 0;
}

}  // namespace

bool IsFinalBossRecipe(const std::string& theRecipe) { return theRecipe == "dark-frog"; }

uint32_t FinalBossPixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight) {
  if (theRecipe == "dark-frog") return DarkFrog(x, y, theWidth, theHeight);
  return 0;
}

}  // namespace Standin
