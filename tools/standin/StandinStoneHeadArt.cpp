#include "StandinStoneHeadArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kStone = 0xFF8A8A84u;
constexpr uint32_t kStoneLight = 0xFFA8A8A0u;
constexpr uint32_t kStoneDark = 0xFF4A4A46u;
constexpr uint32_t kDevilRed = 0xFFC02018u;
constexpr uint32_t kDevilDark = 0xFF701010u;
constexpr uint32_t kLava = 0xFFFF8A20u;

// Points in thousandths of the cel, so that both art sizes show the same shapes.
int StoneFx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
int StoneFy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

bool InStoneOval(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

// A speckle of lighter and darker grains over the stone.
uint32_t Grain(int fx, int fy) {
  const int v = (fx * 7 + fy * 13 + (fx / 37) * (fy / 41)) % 97;
  return v < 8 ? kStoneDark : (v > 88 ? kStoneLight : kStone);
}

uint32_t Face(int theCel, int fx, int fy) {
  // A tall block, rounded at the top, with the brow jutting over the eyes.
  if (fx < 60 || fx > 940 || fy > 990 || (fy < 200 && !InStoneOval(fx, fy, 500, 200, 440, 190))) return 0;
  if (fy > 250 && fy < 300 && fx > 120 && fx < 880) return kStoneDark;  // the brow's shadow
  for (const int anEye : {300, 700}) {
    if (theCel == 1) {
      if (fy > 320 && fy < 345 && std::abs(fx - anEye) < 110) return 0xFF202020u;
    } else if (InStoneOval(fx, fy, anEye, 360, 120, 60)) {
      return InStoneOval(fx, fy, anEye, 360, 40, 40) ? 0xFFE02010u : 0xFF202020u;
    }
  }
  if (theCel == 2) {
    for (const int anEye : {300, 700})
      if (std::abs(fy - (240 + std::abs(fx - anEye) / 3)) < 12 && std::abs(fx - anEye) < 130)
        return kStoneDark;
  }
  // The long nose, shaded on one side.
  if (fy > 380 && fy < 640 && std::abs(fx - 500) < 40 + (fy - 380) / 6)
    return fx < 500 ? kStoneLight : kStoneDark;
  if (theCel == 1 && InStoneOval(fx, fy, 500, 780, 150, 90)) return 0xFF1A1010u;
  const int aMouthY = theCel == 2 ? 760 + std::abs(fx - 500) / 8 : 760;
  if (std::abs(fy - aMouthY) < 18 && std::abs(fx - 500) < 220) return 0xFF2A2A28u;
  return Grain(fx, fy);
}

// Two glaring eyes; the lids come down over them cel by cel.
uint32_t Eyes(int theCel, int theCels, int fx, int fy) {
  const int aLid = 200 + 600 * std::clamp(theCel, 0, std::max(theCels - 1, 1)) / std::max(theCels - 1, 1);
  for (const int anEye : {250, 750}) {
    if (!InStoneOval(fx, fy, anEye, 500, 200, 300)) continue;
    if (fy < aLid) return kStone;
    return InStoneOval(fx, fy, anEye, 500, 80, 120) ? 0xFFFF3020u : 0xFF181818u;
  }
  return 0;
}

uint32_t Rock(int theCel, int fx, int fy) {
  // Each cel a lumpy polygon: an oval with notches cut where the cel says.
  const int aNotch = (theCel * 137) % 360;
  const double a = std::atan2(double(fy - 500), double(fx - 500)) * 180.0 / 3.14159265;
  const double d = std::fabs(std::remainder(a - aNotch, 360.0));
  const int aRadius = d < 40 ? 280 : 420 - (theCel % 3) * 40;
  if (!InStoneOval(fx, fy, 500, 500, aRadius, aRadius - 60)) return 0;
  return fx + fy < 900 ? kStoneLight : Grain(fx, fy);
}

uint32_t Steam(int fx, int fy) {
  const int64_t dx = fx - 500;
  const int64_t dy = fy - 500;
  const int64_t d2 = dx * dx + dy * dy;
  if (d2 >= 480 * 480) return 0;
  const int anAlpha = int(200 - 200 * d2 / (480 * 480));
  return (uint32_t(anAlpha) << 24) | 0x00F4F4F4u;
}

uint32_t Piece(int fx, int fy) {
  if (std::abs(fx - 500) + std::abs(fy - 500) > 470) return 0;
  if (std::abs((fx - fy) % 180) < 10) return kStoneDark;  // cracks
  return Grain(fx, fy);
}

uint32_t Wings(int theCel, int fx, int fy) {
  // Two bat wings from the middle; the tips rise with the beat.
  const int aLift = (theCel == 1 ? -120 : (theCel == 2 ? 120 : 0));
  const int aSide = std::abs(fx - 500);
  if (aSide < 60) return 0;
  const int aTop = 300 + aLift * aSide / 500 - (aSide > 250 ? (aSide - 250) / 2 : 0);
  const int aBottom = 700 - ((aSide / 80) % 2 == 0 ? 80 : 0);
  if (fy < aTop || fy > aBottom) return 0;
  return (aSide / 80) % 2 == 0 && fy < aTop + 30 ? 0xFF2A0808u : 0xFF5A1010u;
}

uint32_t Hand(int theCel, int fx, int fy) {
  // A palm and three claws pointing a quarter turn further each cel.
  const double a = theCel * 3.14159265 / 8.0;
  const double rx = std::cos(a) * (fx - 500) + std::sin(a) * (fy - 500);
  const double ry = -std::sin(a) * (fx - 500) + std::cos(a) * (fy - 500);
  if (InStoneOval(int(rx), int(ry), 0, 150, 260, 220)) return kDevilRed;
  for (const int aClaw : {-160, 0, 160})
    if (ry < 0 && ry > -420 && std::fabs(rx - aClaw) < 50 + ry / 12)
      return ry < -300 ? 0xFFF0E8D0u : kDevilRed;
  return 0;
}

uint32_t Bowl(int fx, int fy) {
  if (fy < 300) return 0;
  if (fy < 380 && std::abs(fx - 500) < 460) return ((fx / 60) + (fy / 40)) % 3 == 0 ? 0xFFFFD040u : kLava;
  if (InStoneOval(fx, fy, 500, 380, 480, 600)) return Grain(fx, fy);
  return 0;
}

// The head is open at the top: the bowl of lava behind it shows between the horns, and the hands behind it
// show at its sides.
uint32_t Head(int fx, int fy) {
  for (const int aHorn : {230, 770}) {
    const int aSide = aHorn < 500 ? -1 : 1;
    if (fy < 420 && std::abs(fx - (aHorn - aSide * (420 - fy) / 3)) < fy / 10) return 0xFFE0D0B0u;
  }
  if (!InStoneOval(fx, fy, 500, 660, 330, 330)) return 0;
  if (fy < 420) return kDevilDark;  // the rim of the open skull
  for (const int anEye : {380, 620}) {
    if (InStoneOval(fx, fy, anEye, 580, 80, 50))
      return InStoneOval(fx, fy, anEye, 580, 28, 36) ? 0xFF101010u : 0xFFFFE020u;
    // The brows slant down to the nose.
    if (std::abs(fy - (480 + (anEye < 500 ? fx - 300 : 700 - fx) / 3)) < 16 && std::abs(fx - anEye) < 100)
      return 0xFF200808u;
  }
  if (fy > 880) return kDevilDark;  // the mouth's shadow, over which the jaw opens
  return kDevilRed;
}

uint32_t Jaw(int fx, int fy) {
  if (!InStoneOval(fx, fy, 500, 200, 480, 780)) return 0;
  if (fy < 300) {
    for (int aTooth = 150; aTooth <= 850; aTooth += 140)
      if (std::abs(fx - aTooth) < (300 - fy) / 5) return 0xFFF8F4ECu;
    return 0xFF300808u;
  }
  return kDevilRed;
}

uint32_t Hit(int theCel, int theCels, int fx, int fy) {
  // The devil's head and wings in a flash that cools from white to red over the cels.
  const bool inBody =
      InStoneOval(fx, fy, 500, 500, 300, 420) ||
      (std::abs(fx - 500) > 300 && fy > 250 && fy < 650 && InStoneOval(fx, fy, 500, 450, 490, 260));
  if (!inBody) return 0;
  const int t = 255 * std::clamp(theCel, 0, std::max(theCels - 1, 1)) / std::max(theCels - 1, 1);
  const uint32_t g = uint32_t(255 - t * 3 / 4);
  return 0xFF000000u | (0xFFu << 16) | (g << 8) | g;
}

}  // namespace

// The torch level's stage. A torch's light in one quarter of the screen, warm and fading from the torch's
// corner (the top left; the game mirrors it into the other quarters).
uint32_t TorchLight(int fx, int fy) {
  const double d = std::hypot(fx * 1.0, fy * 1.2) / 1000;
  const double aNear = std::max(0.0, 1 - d);
  const double anAlpha = 0.75 * aNear * aNear;
  return uint32_t(anAlpha * 255) << 24 | 0x00FFB050u;
}

// The dais the cloaked figure stands on: a round stone platform seen from the front, its top lit, carved
// with a band of squares along its face.
uint32_t Dais(int fx, int fy) {
  if (InStoneOval(fx, fy, 500, 300, 480, 240))
    return InStoneOval(fx, fy, 500, 300, 440, 200) ? 0xFF9A9080u : 0xFF6A6258u;
  if (fy < 300 || fy > 900 || std::abs(fx - 500) > 480) return 0;
  if (InStoneOval(fx, fy, 500, 900, 480, 100) || fy < 880) {
    const bool isBand = fy > 520 && fy < 640 && (fx + 40) % 120 < 70;
    return isBand ? 0xFF4A443Cu : Grain(fx, fy);
  }
  return 0;
}

// The stone base under the dais: wide steps, lighter on their treads.
uint32_t Base(int fx, int fy) {
  const int aStep = fy / 250;
  const int aHalf = 300 + aStep * 50;
  if (std::abs(fx - 500) > aHalf) return 0;
  return fy % 250 < 40 ? 0xFF9A9080u : Grain(fx, fy);
}

bool IsStoneHeadRecipe(const std::string& theRecipe) {
  return theRecipe == "stone-head" || theRecipe == "stone-eyes" || theRecipe == "stone-rock" ||
         theRecipe == "stone-steam" || theRecipe == "stone-piece" || theRecipe == "volcano-wings" ||
         theRecipe == "volcano-hand" || theRecipe == "volcano-bowl" || theRecipe == "volcano-head" ||
         theRecipe == "volcano-jaw" || theRecipe == "volcano-hit" || theRecipe == "torch-light" ||
         theRecipe == "temple-dais" || theRecipe == "temple-base";
}

uint32_t StoneHeadPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                        int theHeight) {
  const int fx = StoneFx(x, theWidth);
  const int fy = StoneFy(y, theHeight);
  if (theRecipe == "stone-head") return Face(theCel, fx, fy);
  if (theRecipe == "stone-eyes") return Eyes(theCel, theCels, fx, fy);
  if (theRecipe == "stone-rock") return Rock(theCel, fx, fy);
  if (theRecipe == "stone-steam") return Steam(fx, fy);
  if (theRecipe == "stone-piece") return Piece(fx, fy);
  if (theRecipe == "volcano-wings") return Wings(theCel, fx, fy);
  if (theRecipe == "volcano-hand") return Hand(theCel, fx, fy);
  if (theRecipe == "volcano-bowl") return Bowl(fx, fy);
  if (theRecipe == "volcano-head") return Head(fx, fy);
  if (theRecipe == "volcano-jaw") return Jaw(fx, fy);
  if (theRecipe == "volcano-hit") return Hit(theCel, theCels, fx, fy);
  if (theRecipe == "torch-light") return TorchLight(fx, fy);
  if (theRecipe == "temple-dais") return Dais(fx, fy);
  if (theRecipe == "temple-base") return Base(fx, fy);
  return 0;
}

}  // namespace Standin
