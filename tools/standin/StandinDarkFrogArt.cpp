#include "StandinDarkFrogArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kSkin = 0xFF2A1432u;
constexpr uint32_t kSkinLight = 0xFF4A2A5Au;
constexpr uint32_t kTattoo = 0xFFFF3A1Au;

// Points in thousandths of the picture, so that both art sizes show the same shapes.
int FrogFx(int x, int w) { return int((2 * int64_t(x) + 1) * 1000 / (2 * int64_t(std::max(1, w)))); }
int FrogFy(int y, int h) { return int((2 * int64_t(y) + 1) * 1000 / (2 * int64_t(std::max(1, h)))); }

bool InBlob(int fx, int fy, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(fx - cx) * ry;
  const int64_t dy = int64_t(fy - cy) * rx;
  return dx * dx + dy * dy <= int64_t(rx) * rx * ry * ry;
}

// Alpha from 255 at the centre to 0 at radius r (thousandths).
uint32_t Glow(uint32_t theColour, int fx, int fy, int cx, int cy, int r) {
  const double d = std::hypot(double(fx - cx), double(fy - cy)) / double(r);
  if (d >= 1) return 0;
  const auto anAlpha = uint32_t(255 * (1 - d) * (1 - d));
  return (anAlpha << 24) | (theColour & 0x00FFFFFFu);
}

constexpr int kEyeY = 170;
constexpr int kEyeR = 115;

uint32_t Back(int fx, int fy) {
  // Splayed legs, then the body; a paler belly.
  for (const int aSide : {-1, 1}) {
    if (InBlob(fx, fy, 500 + aSide * 400, 850, 110, 120)) return kSkinLight;
    if (InBlob(fx, fy, 500 + aSide * 360, 760, 140, 190)) return kSkin;
  }
  if (!InBlob(fx, fy, 500, 600, 420, 390)) return 0;
  return InBlob(fx, fy, 500, 700, 250, 240) ? kSkinLight : kSkin;
}

uint32_t Top(int fx, int fy) {
  for (const int anEye : {290, 710}) {
    if (!InBlob(fx, fy, anEye, kEyeY, kEyeR, kEyeR)) continue;
    if (std::abs(fx - anEye) < 22 && InBlob(fx, fy, anEye, kEyeY, 30, 85)) return 0xFF080004u;  // slit
    return InBlob(fx, fy, anEye, kEyeY, 85, 85) ? 0xFFE02818u : kSkinLight;
  }
  if (!InBlob(fx, fy, 500, 330, 430, 250)) return 0;
  // The wide mouth, a dark line that opens in the middle where the tongue comes out.
  const int aMouth = 480 + (fx - 500) * (fx - 500) / 2500;
  if (std::abs(fy - aMouth) < 14 && std::abs(fx - 500) < 330) return 0xFF0A0410u;
  return fy > aMouth ? kSkinLight : kSkin;
}

uint32_t Tongue(int fx, int fy) {
  if (!InBlob(fx, fy, 500, 560, 330, 440) || fy < 120) return 0;
  return std::abs(fx - 500) < 30 && fy > 300 ? 0xFFA01028u : 0xFFE03048u;
}

// The lower jaw hanging open under the head's mouth line: a dark gullet inside a pale lip.
uint32_t Jaw(int fx, int fy) {
  const int aMouth = 480 + (fx - 500) * (fx - 500) / 2500;
  if (fy < aMouth || !InBlob(fx, fy, 500, 560, 360, 150)) return 0;
  if (InBlob(fx, fy, 500, 540, 280, 90)) return InBlob(fx, fy, 500, 580, 120, 40) ? 0xFFA01028u : 0xFF0A0410u;
  return kSkinLight;
}

// The temple's shapes behind the cut-scene, dim blue-grey stone against its black, lit faintly from the
// right: a fluted pillar, an urn on its foot, and vines hanging from the top.
uint32_t Scenery(const std::string& theRecipe, int fx, int fy) {
  uint32_t aStone = 0;
  if (theRecipe == "darkfrog-pillar") {
    if (fy < 80 || fy > 920) {
      if (std::abs(fx - 500) < 460) aStone = 0xFF383848u;
    } else if (std::abs(fx - 500) < 340) {
      aStone = (fx + 1000) % 170 < 24 ? 0xFF22222Cu : 0xFF30303Cu;
    }
  } else if (theRecipe == "darkfrog-urn") {
    if (InBlob(fx, fy, 500, 520, 420, 330) || (fy > 800 && std::abs(fx - 500) < 200) ||
        (fy < 240 && fy > 140 && std::abs(fx - 500) < 260))
      aStone = std::abs(fy - 520) < 24 ? 0xFF505060u : 0xFF343440u;
  } else {
    // Vines: a few stems swaying down from the top, leaves along them.
    for (const int aStem : {200, 450, 760}) {
      const int aSway = int(60 * std::sin((fy + aStem) / 140.0));
      if (fy < 850 - aStem / 3 && std::abs(fx - aStem - aSway) < 16) aStone = 0xFF1E3020u;
      if (fy < 850 - aStem / 3 && (fy + aStem) % 120 < 50 && InBlob(fx, fy, aStem + aSway + 50, fy, 50, 22))
        aStone = 0xFF24402Au;
    }
  }
  if (aStone == 0) return 0;
  return fx > 650 ? Mix(aStone, 0xFF6060A0u, 1, 5) : aStone;
}

uint32_t Lid(bool isShut, int fx, int fy) {
  for (const int anEye : {290, 710}) {
    if (!InBlob(fx, fy, anEye, kEyeY, kEyeR + 5, kEyeR + 5)) continue;
    const int anEdge = isShut ? kEyeY + kEyeR : kEyeY;
    if (fy < anEdge - 12) return kSkinLight;
    if (fy < anEdge) return 0xFF0A0410u;  // the lid's rim
  }
  return 0;
}

// Zigzags of red light: theBand gives their rows.
uint32_t Tattoo(int fx, int fy, int theTop, int theBottom, int theHalfWidth) {
  if (fy < theTop || fy > theBottom || std::abs(fx - 500) > theHalfWidth) return 0;
  const int aZig = std::abs(((fx + 1000) % 120) - 60);
  const int aRow = (fy - theTop) % 90;
  const int d = std::abs(aRow - 20 - aZig / 2);
  if (d < 10) return kTattoo;
  if (d < 22) return 0x90FF6030u;
  return 0;
}

uint32_t TattooBody(int fx, int fy) {
  if (!InBlob(fx, fy, 500, 700, 250, 240)) return 0;
  return Tattoo(fx, fy, 520, 880, 220);
}

uint32_t TattooHead(int fx, int fy) {
  if (!InBlob(fx, fy, 500, 330, 430, 250)) return 0;
  if (InBlob(fx, fy, 290, kEyeY, kEyeR, kEyeR) || InBlob(fx, fy, 710, kEyeY, kEyeR, kEyeR)) return 0;
  return Tattoo(fx, fy, 260, 420, 160);
}

uint32_t Twirl(int fx, int fy) {
  const double dx = fx - 500;
  const double dy = fy - 500;
  const double r = std::hypot(dx, dy);
  if (r > 480 || r < 40) return 0;
  // Three arms curling out.
  const double anArm = std::fmod(std::atan2(dy, dx) * 3 / (2 * M_PI) * 1000 + r * 3 + 3000, 1000);
  if (anArm > 220) return 0;
  const auto anAlpha = uint32_t(255 * (1 - r / 480) * (1 - anArm / 220));
  return (anAlpha << 24) | 0x00FFE070u;
}

uint32_t LavaBall(int fx, int fy) {
  if (!InBlob(fx, fy, 500, 500, 470, 470)) return 0;
  // A dark crust in patches over glowing melt, brightest at the upper left.
  const bool isCrust = (std::sin(fx / 70.0) + std::cos(fy / 55.0) + std::sin((fx + fy) / 90.0)) > 1.1;
  if (isCrust) return 0xFF3A1008u;
  return InBlob(fx, fy, 400, 380, 200, 180) ? 0xFFFFE060u : 0xFFFF7A10u;
}

}  // namespace

bool IsDarkFrogRecipe(const std::string& theRecipe) {
  return theRecipe.rfind("darkfrog-", 0) == 0 || theRecipe.rfind("lava-", 0) == 0;
}

uint32_t DarkFrogPixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight) {
  const int fx = FrogFx(x, theWidth);
  const int fy = FrogFy(y, theHeight);
  if (theRecipe == "darkfrog-back") return Back(fx, fy);
  if (theRecipe == "darkfrog-top") return Top(fx, fy);
  if (theRecipe == "darkfrog-tongue") return Tongue(fx, fy);
  if (theRecipe == "darkfrog-jaw") return Jaw(fx, fy);
  if (theRecipe == "darkfrog-pillar" || theRecipe == "darkfrog-urn" || theRecipe == "darkfrog-vines")
    return Scenery(theRecipe, fx, fy);
  if (theRecipe == "darkfrog-blink-half") return Lid(false, fx, fy);
  if (theRecipe == "darkfrog-blink-shut") return Lid(true, fx, fy);
  if (theRecipe == "darkfrog-tattoo-body") return TattooBody(fx, fy);
  if (theRecipe == "darkfrog-tattoo-head") return TattooHead(fx, fy);
  if (theRecipe == "lava-halo") return Glow(0xFFFF7020u, fx, fy, 500, 500, 500);
  if (theRecipe == "lava-twirl") return Twirl(fx, fy);
  if (theRecipe == "lava-glow") return Glow(0xFFFFB040u, fx, fy, 500, 500, 480);
  if (theRecipe == "lava-ball") return LavaBall(fx, fy);
  return 0;
}

}  // namespace Standin
