#include "StandinBossIntroArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Standin {

namespace {

uint32_t WithAlpha(uint32_t theColour, uint32_t theAlpha) {
  return (theColour & 0x00FFFFFF) | std::min(theAlpha, 255u) << 24;
}

// The label's letters summed: a small number that varies a picture from its siblings.
int LabelSeed(const std::string& theLabel) {
  int aSeed = 0;
  for (const char c : theLabel) aSeed += uint8_t(c);
  return aSeed;
}

bool InEllipse(int x, int y, int cx, int cy, int rx, int ry) {
  const int64_t dx = int64_t(x - cx) * std::max(1, ry);
  const int64_t dy = int64_t(y - cy) * std::max(1, rx);
  const int64_t r = int64_t(std::max(1, rx)) * std::max(1, ry);
  return dx * dx + dy * dy <= r * r;
}

// An old brown photograph: a pale sky over the dark steps of a temple, the boss's horned face filling its
// middle, the name in dark letters under it, a cream border and a darkened vignette.
uint32_t SepiaScene(const std::string& theLabel, int x, int y, int w, int h) {
  const int aBorder = std::max(2, w / 60);
  if (x < aBorder || y < aBorder || x >= w - aBorder || y >= h - aBorder) return 0xFFF4EAD0;

  const int aHorizon = h * 62 / 100;
  uint32_t aColour = y < aHorizon ? Mix(0xFFE8D4A8, 0xFFC8A878, y, aHorizon)
                     : ((y - aHorizon) / std::max(1, h / 24)) % 2 == 0 ? 0xFF7A5C38
                                                                       : 0xFF6A4E2E;

  // The face: a broad dark head with two horns, pale eyes and a mouth of teeth.
  const int cx = w / 2;
  const int cy = h * 40 / 100;
  const int r = h * 26 / 100;
  const int aVariant = LabelSeed(theLabel) % 3;
  const int aHornX = r * (70 + 10 * aVariant) / 100;
  for (const int aSide : {-1, 1}) {
    // Each horn narrows from its root on the head's top towards a point further out and up.
    const int aRootX = cx + aSide * aHornX;
    const int aRootY = cy - r * 60 / 100;
    const int aRise = r * 80 / 100;
    const int dy = aRootY - y;
    if (dy >= 0 && dy <= aRise) {
      const int aCentre = aRootX + aSide * dy * 40 / 100;
      const int aHalf = r * 22 / 100 * (aRise - dy) / std::max(1, aRise);
      if (std::abs(x - aCentre) <= aHalf) aColour = Mix(0xFF4A3420, 0xFFB09068, dy, aRise);
    }
  }
  if (InEllipse(x, y, cx, cy, r, r * 105 / 100)) {
    aColour = Mix(0xFF6A4C2C, 0xFF3E2A16, std::abs(x - cx) + std::abs(y - cy), 2 * r);
    const int anEyeY = cy - r * 18 / 100;
    const int anEyeDx = r * (34 + 4 * aVariant) / 100;
    for (const int aSide : {-1, 1}) {
      if (InEllipse(x, y, cx + aSide * anEyeDx, anEyeY, r * 17 / 100, r * 11 / 100)) aColour = 0xFFF0E2BC;
      if (InEllipse(x, y, cx + aSide * anEyeDx, anEyeY, r * 6 / 100, r * 8 / 100)) aColour = 0xFF1E140A;
    }
    const int aMouthTop = cy + r * 35 / 100;
    const int aMouthBottom = cy + r * 62 / 100;
    if (y >= aMouthTop && y <= aMouthBottom && std::abs(x - cx) <= r * 52 / 100) {
      // Pointed teeth from the top and bottom lips over a dark throat.
      const int aTooth = std::max(2, r / 8);
      const int aPhase = std::abs((x - cx) % aTooth - aTooth / 2);
      const int aDepth = (aMouthBottom - aMouthTop) * (aTooth / 2 - aPhase) / std::max(1, aTooth);
      const bool isTooth = y - aMouthTop <= aDepth || aMouthBottom - y <= aDepth;
      aColour = isTooth ? 0xFFE8DAB4 : 0xFF1A1008;
    }
  }

  // The name across the steps.
  const int aNameTop = h * 74 / 100;
  const int aNameHeight = h * 20 / 100;
  if (y >= aNameTop && OnLabel(theLabel, x, y - aNameTop, w, aNameHeight)) aColour = 0xFFF4E6C4;

  // The vignette darkens towards the corners.
  const int aFromCentre =
      std::abs(x - w / 2) * 100 / std::max(1, w / 2) + std::abs(y - h / 2) * 100 / std::max(1, h / 2);
  return Mix(aColour, 0xFF2A1A0C, std::max(0, aFromCentre - 90), 220);
}

// Gold letters, lighter at the top, with a dark shadow down and to the right.
uint32_t Title(const std::string& theLabel, int x, int y, int w, int h) {
  if (OnLabel(theLabel, x, y, w, h)) return Mix(0xFFFFF0A0, 0xFFD86010, y, h);
  const int aShadow = std::max(2, h / 30);
  if (OnLabel(theLabel, x - aShadow, y - aShadow, w, h)) return 0xC0200800u;
  return 0;
}

// A carved head of dark wood: a rounded block with a brow, deep eyes, a long nose and a grinning mouth.
uint32_t TikiHead(const std::string& theLabel, int x, int y, int w, int h) {
  const int aMargin = std::max(1, w / 12);
  const int aTop = h / 14;
  const int aCorner = w / 4;
  if (x < aMargin || x >= w - aMargin || y < aTop || y >= h) return 0;
  // Rounded top corners.
  const int aLeft = aMargin + aCorner;
  const int aRight = w - 1 - aMargin - aCorner;
  const int aCornerY = aTop + aCorner;
  if (y < aCornerY && (x < aLeft || x > aRight)) {
    const int cx = x < aLeft ? aLeft : aRight;
    if (!InEllipse(x, y, cx, aCornerY, aCorner, aCorner)) return 0;
  }
  const int aVariant = LabelSeed(theLabel) % 4;
  const int cx = w / 2;
  // Grain: faint vertical stripes over the wood.
  uint32_t aColour = ((x * 7 + y / 9) / std::max(1, w / 10)) % 2 == 0 ? 0xFF8A5A2C : 0xFF7C4E24;
  const int aBrow = h * 26 / 100;
  if (std::abs(y - aBrow) <= h / 40) aColour = 0xFF5A3614;
  const int anEyeY = h * (36 + aVariant) / 100;
  for (const int aSide : {-1, 1}) {
    const int ex = cx + aSide * w * 22 / 100;
    if (InEllipse(x, y, ex, anEyeY, w * 15 / 100, h * (6 + aVariant) / 100)) aColour = 0xFFF0E0B0;
    if (InEllipse(x, y, ex, anEyeY, w * 6 / 100, h * 4 / 100)) aColour = 0xFF1A0E04;
  }
  if (std::abs(x - cx) <= w * 8 / 100 && y > anEyeY && y < h * 60 / 100) aColour = 0xFF6A4018;
  const int aMouthTop = h * (66 + aVariant * 2) / 100;
  const int aMouthBottom = h * 84 / 100;
  if (y >= aMouthTop && y <= aMouthBottom && std::abs(x - cx) <= w * 34 / 100) {
    const int aTooth = std::max(2, w / 10);
    aColour = (x - cx + w) % aTooth < aTooth / 5 ? 0xFF1A0E04 : 0xFFF0E0B0;
    if (std::abs(y - (aMouthTop + aMouthBottom) / 2) <= h / 80) aColour = 0xFF1A0E04;
  }
  return aColour;
}

// A teardrop of fire standing on the picture's bottom; its tip sways and its size breathes from cel to
// cel, so the cels played in turn flicker.
uint32_t TorchFlame(int theCel, int theCels, int x, int y, int w, int h) {
  const double aPhase = 6.28318 * theCel / std::max(1, theCels);
  const double aBase = h * 0.92;
  const double aTip = h * (0.10 + 0.06 * std::sin(aPhase * 2));
  const double t = (aBase - y) / (aBase - aTip);  // 0 at the base, 1 at the tip
  if (t < -0.12 || t > 1) return 0;
  const double aMaxHalf = w * (0.36 + 0.04 * std::cos(aPhase));
  // Round below, drawn out to a point above.
  const double aHalf = t < 0 ? aMaxHalf * std::sqrt(std::max(0.0, 1 - (t / 0.12) * (t / 0.12)))
                             : aMaxHalf * std::pow(1 - t, 0.8);
  const double aCentre = w / 2.0 + w * 0.14 * std::sin(aPhase) * t * t;
  const double d = std::abs(x + 0.5 - aCentre) / std::max(aHalf, 0.5);
  if (d > 1) return 0;
  uint32_t aColour = d < 0.4 && t < 0.6 ? 0xFFFFF4B0 : d < 0.75 ? 0xFFFFA828 : 0xFFE04814;
  const double anEdge = std::min(1.0, (1 - d) * 4);
  return WithAlpha(aColour, uint32_t(std::lround(255 * anEdge)));
}

}  // namespace

bool IsBossIntroRecipe(const std::string& theRecipe) {
  return theRecipe == "sepia-scene" || theRecipe == "boss-title" || theRecipe == "tiki-head" ||
         theRecipe == "torch-flame";
}

uint32_t BossIntroPixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int theCels,
                        int x, int y, int theWidth, int theHeight) {
  if (theRecipe == "sepia-scene") return SepiaScene(theLabel, x, y, theWidth, theHeight);
  if (theRecipe == "boss-title") return Title(theLabel, x, y, theWidth, theHeight);
  if (theRecipe == "tiki-head") return TikiHead(theLabel, x, y, theWidth, theHeight);
  if (theRecipe == "torch-flame") return TorchFlame(theCel, theCels, x, y, theWidth, theHeight);
  return 0;
}

}  // namespace Standin
