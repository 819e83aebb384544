#include "StandinBossArt.h"
#include "StandinShapes.h"

#include "StandinDarkFrogArt.h"
#include "StandinLameArt.h"
#include "StandinMosquitoArt.h"
#include "StandinStoneHeadArt.h"
#include "StandinSquidArt.h"
#include "StandinTigerArt.h"
#include "StandinZoneBossArt.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Standin {

namespace {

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
// Whether (fx, fy) lies in the rectangle from (theInset, theInset) to (1000 - theInset, theBottom) with
// corners rounded by theRadius (thousandths of the picture).
bool InRoundedBox(int fx, int fy, int theInset, int theBottom, int theRadius) {
  if (fx < theInset || fx > 1000 - theInset || fy < theInset || fy > theBottom) return false;
  const int dx = std::max({0, theInset + theRadius - fx, fx - (1000 - theInset - theRadius)});
  const int dy = std::max({0, theInset + theRadius - fy, fy - (theBottom - theRadius)});
  return dx * dx + dy * dy <= theRadius * theRadius;
}

// The bubble is stretched as a box of nine parts, each a third of the picture, round the taunt that the
// boss writes 13 units below the box's top, 18 in from its left and 17 from its right, whose last line ends
// 12 above the box's bottom: the white reaches those places in the corner parts, the tail stays in the
// bottom part's last tenth.
uint32_t Bubble(bool isMirrored, int fx, int fy) {
  if (isMirrored) fx = 1000 - fx;
  const bool inBox = InRoundedBox(fx, fy, 10, 900, 180);
  const bool inTail = fy >= 880 && fy < 995 && fx > 150 && fx < 150 + (995 - fy) * 160 / 115;
  if (!inBox && !inTail) return 0;
  const bool inInner = InRoundedBox(fx, fy, 40, 870, 150) ||
                       (fy >= 860 && fy < 970 && fx > 175 && fx < 140 + (970 - fy) * 140 / 110);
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

constexpr uint32_t kCoconutBrown = 0xFF6B4423u;

// A brown coconut with its three dark eyes.
uint32_t Coconut(int fx, int fy) {
  if (!InEllipse(fx, fy, 500, 520, 420, 400)) return 0;
  for (const auto& [ex, ey] : {std::pair{400, 380}, std::pair{600, 380}, std::pair{500, 520}})
    if (InEllipse(fx, fy, ex, ey, 50, 50)) return 0xFF2A1A0Cu;
  return kCoconutBrown;
}

// A dancer from the front in a green grass skirt that sways from cel to cel (three cels), her arms up; in
// cels 3 on she holds a coconut over her head.
uint32_t Dancer(int theCel, int fx, int fy) {
  const bool hasCoconut = theCel >= 3;
  const int aSway = (theCel % 3 - 1) * 40;
  if (hasCoconut && InEllipse(fx, fy, 500, 90, 90, 80)) return kCoconutBrown;
  if (InEllipse(fx, fy, 500, 250, 80, 90)) return fy < 200 ? 0xFF201010u : 0xFFD09060u;  // hair and face
  // The skirt: a trapezium of green strands below the hips, leaning with the sway.
  if (fy >= 560 && fy < 880) {
    const int aCentre = 500 + aSway * (fy - 560) / 320;
    const int aHalf = 120 + (fy - 560) * 140 / 320;
    if (std::abs(fx - aCentre) <= aHalf) return (fx / 40) % 2 == 0 ? 0xFF2E8B2Eu : 0xFF4CB84Cu;
  }
  // Body, legs and raised arms in skin, a red flower top.
  if (fy >= 340 && fy < 560 && std::abs(fx - 500) < 90) return fy < 420 ? 0xFFE03040u : 0xFFD09060u;
  if (fy >= 880 && fy < 990 && (std::abs(fx - 450) < 30 || std::abs(fx - 550) < 30)) return 0xFFD09060u;
  const int anArm = fy >= 120 && fy < 380 ? 60 + (380 - fy) * 200 / 260 : -1;
  if (anArm >= 0 && (std::abs(fx - (500 - anArm - 40)) < 28 || std::abs(fx - (500 + anArm + 40)) < 28))
    return 0xFFD09060u;
  return 0;
}

}  // namespace

namespace {

// Which drawer a boss recipe goes to.
enum class BossDrawer {
  kNone,
  kZoneBoss,
  kDarkFrog,
  kMosquito,
  kStoneHead,
  kHearts,
  kBubble,
  kBubbleMirror,
  kCroakingFrog,
  kDancer,
  kCoconut,
  kTiger,
  kLame,
  kSquid
};

BossDrawer DrawerOf(const std::string& theRecipe) {
  if (IsZoneBossRecipe(theRecipe)) return BossDrawer::kZoneBoss;
  if (IsDarkFrogRecipe(theRecipe)) return BossDrawer::kDarkFrog;
  if (IsMosquitoRecipe(theRecipe)) return BossDrawer::kMosquito;
  if (IsStoneHeadRecipe(theRecipe)) return BossDrawer::kStoneHead;
  if (theRecipe == "boss-hearts") return BossDrawer::kHearts;
  if (theRecipe == "word-bubble") return BossDrawer::kBubble;
  if (theRecipe == "word-bubble-mirror") return BossDrawer::kBubbleMirror;
  if (theRecipe == "croaking-frog") return BossDrawer::kCroakingFrog;
  if (theRecipe == "hula-dancer") return BossDrawer::kDancer;
  if (theRecipe == "coconut") return BossDrawer::kCoconut;
  if (IsTigerRecipe(theRecipe)) return BossDrawer::kTiger;
  if (IsLameRecipe(theRecipe)) return BossDrawer::kLame;
  if (IsSquidRecipe(theRecipe)) return BossDrawer::kSquid;
  return BossDrawer::kNone;
}

// A picture's pixels come one after another with one recipe: its drawer is looked up once, not once a
// pixel through some forty name compares.
BossDrawer CachedDrawerOf(const std::string& theRecipe) {
  thread_local std::string tRecipe;
  thread_local BossDrawer tDrawer = DrawerOf(tRecipe);
  if (theRecipe != tRecipe) {
    tRecipe = theRecipe;
    tDrawer = DrawerOf(theRecipe);
  }
  return tDrawer;
}

}  // namespace

bool IsBossRecipe(const std::string& theRecipe) { return CachedDrawerOf(theRecipe) != BossDrawer::kNone; }

uint32_t BossPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                   int theHeight) {
  const int fx = Fx(x, theWidth);
  const int fy = Fy(y, theHeight);
  switch (CachedDrawerOf(theRecipe)) {
    case BossDrawer::kZoneBoss:
      return ZoneBossPixel(theRecipe, theCel, theCels, x, y, theWidth, theHeight);
    case BossDrawer::kDarkFrog:
      return DarkFrogPixel(theRecipe, x, y, theWidth, theHeight);
    case BossDrawer::kMosquito:
      return MosquitoPixel(theRecipe, theCel, x, y, theWidth, theHeight);
    case BossDrawer::kStoneHead:
      return StoneHeadPixel(theRecipe, theCel, theCels, x, y, theWidth, theHeight);
    case BossDrawer::kHearts:
      return Heart(theCel, theCels, fx, fy);
    case BossDrawer::kBubble:
      return Bubble(false, fx, fy);
    case BossDrawer::kBubbleMirror:
      return Bubble(true, fx, fy);
    case BossDrawer::kCroakingFrog:
      return CroakingFrog(fx, fy);
    case BossDrawer::kDancer:
      return Dancer(theCel, fx, fy);
    case BossDrawer::kCoconut:
      return Coconut(fx, fy);
    case BossDrawer::kTiger:
      return TigerPixel(theRecipe, theCel, theCels, x, y, theWidth, theHeight);
    case BossDrawer::kLame:
      return LamePixel(theRecipe, theCel, theCels, x, y, theWidth, theHeight);
    case BossDrawer::kSquid:
      return SquidPixel(theRecipe, theCel, theCels, x, y, theWidth, theHeight);
    case BossDrawer::kNone:
      break;
  }
  return 0;
}

}  // namespace Standin
