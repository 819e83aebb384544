#include "StandinTempleArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Standin {

namespace {

// The hall in the large art set's units.
constexpr int kHallWidth = 1920;
constexpr int kHallHeight = 1200;
constexpr int kLintelBottom = 260;
constexpr int kFloorTop = 980;
// The tablet the statistics are written on: the text area of the 800 x 600 screen is about (170, 135) to
// (630, 450), drawn 160 units to the right in the picture and doubled.
constexpr int kTabletLeft = 480;
constexpr int kTabletTop = 270;
constexpr int kTabletRight = 1440;
constexpr int kTabletBottom = 900;
// The totems either side of it, two faces each.
constexpr int kTotemCentres[2] = {310, 1610};
constexpr int kTotemHalfWidth = 100;
constexpr int kTotemTop = 300;
constexpr int kFaceHeight = 340;

constexpr uint32_t kGold = 0xFFC89A40u;
constexpr uint32_t kDarkGold = 0xFF7A5A20u;

// A cheap repeatable hash, for the stones' shades.
uint32_t Hash(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Whether (x, y) of a w x h box lies on theLabel, its words one above the other in equal bands and all as
// large as the longest allows.
bool OnLines(const std::string& theLabel, int x, int y, int w, int h) {
  std::vector<std::string> aLines(1);
  for (char c : theLabel) {
    if (c == ' ' || c == '_')
      aLines.emplace_back();
    else
      aLines.back() += c;
  }
  size_t aLongest = 0;
  for (const std::string& aLine : aLines) aLongest = std::max(aLongest, aLine.size());
  const int aBand = std::max(1, h / int(aLines.size()));
  const size_t aLine = size_t(y / aBand);
  if (aLine >= aLines.size()) return false;
  // Padded with blanks to the longest line's length, so every line gets the same letter size.
  const size_t aPad = aLongest - aLines[aLine].size();
  const std::string aPadded = std::string(aPad / 2, ' ') + aLines[aLine] + std::string(aPad - aPad / 2, ' ');
  return OnLabel(aPadded, x, y - int(aLine) * aBand, w, aBand);
}

// One of the totems' carved faces at (u, v) about its centre cx, v0 its top: wood with a dark brow, round
// eyes and a wide mouth full of teeth. 0 off the totem.
uint32_t TotemFace(int u, int v, int cx, int v0) {
  const int du = u - cx;
  const int dv = v - v0;
  if (std::abs(du) >= kTotemHalfWidth) return 0;
  if (dv < 8) return 0xFF3A2210u;  // the groove between faces
  if (dv >= 40 && dv < 62) return 0xFF4A2A10u;
  for (const int anEye : {-45, 45}) {
    const int ex = du - anEye;
    const int ey = dv - 110;
    const int d = ex * ex + ey * ey;
    if (d < 12 * 12) return 0xFF101010u;
    if (d < 30 * 30) return 0xFFF0E8D0u;
  }
  // A nose between the eyes and the mouth.
  if (dv >= 130 && dv < 190 && std::abs(du) * 60 < (dv - 130) * 22) return 0xFF5A3414u;
  if (std::abs(du) < 66 && dv >= 205 && dv < 285) {
    const bool isTooth = (dv < 225 || dv >= 265) && (du + 66) % 22 < 17;
    return isTooth ? 0xFFF4F0E0u : 0xFF3A0A0Au;
  }
  const bool isGrain = (u * 7 + dv / 3) % 41 < 3;
  return isGrain ? 0xFF5E3818u : Mix(0xFF8A5628u, 0xFF6A3E1Cu, std::abs(du), kTotemHalfWidth);
}

uint32_t Hall(const std::string& theLabel, int x, int y, int w, int h) {
  const int u = int(int64_t(x) * kHallWidth / std::max(1, w));
  const int v = int(int64_t(y) * kHallHeight / std::max(1, h));

  // The exit: a dark doorway in a stone frame with its name carved pale above the dark.
  if (u >= kTempleExitX && u < kTempleExitX + kTempleExitWidth && v >= kTempleExitY &&
      v < kTempleExitY + kTempleExitHeight) {
    const int eu = u - kTempleExitX;
    const int ev = v - kTempleExitY;
    if (std::min({eu, ev, kTempleExitWidth - 1 - eu}) < 12) return 0xFF9A8E76u;
    if (OnLines(theLabel, eu, ev, kTempleExitWidth, kTempleExitHeight)) return 0xFFD8CCB0u;
    return Mix(0xFF2A1E12u, 0xFF0C0804u, ev, kTempleExitHeight);
  }
  // The lintel the page buttons sit on, with a gold zigzag along its lower edge.
  if (v < kLintelBottom) {
    if (v >= kLintelBottom - 20) {
      const int aPhase = u % 40;
      const int aTooth = aPhase < 20 ? aPhase : 40 - aPhase;
      return v - (kLintelBottom - 20) < aTooth ? kGold : 0xFF2E2216u;
    }
    return v < 6 ? 0xFF2E2216u : Mix(0xFF5A4430u, 0xFF3E2E1Eu, v, kLintelBottom);
  }
  // The tablet: a gold rim, a thin dark line inside it and dark slate.
  if (u >= kTabletLeft && u < kTabletRight && v >= kTabletTop && v < kTabletBottom) {
    const int anEdge =
        std::min({u - kTabletLeft, v - kTabletTop, kTabletRight - 1 - u, kTabletBottom - 1 - v});
    if (anEdge < 14) return anEdge < 3 ? kDarkGold : kGold;
    if (anEdge < 20) return kDarkGold;
    return Mix(0xFF28303Cu, 0xFF161A22u, v - kTabletTop, kTabletBottom - kTabletTop);
  }
  for (const int aCentre : kTotemCentres) {
    if (v < kTotemTop || v >= kTotemTop + 2 * kFaceHeight) continue;
    const int aFace = (v - kTotemTop) / kFaceHeight;
    if (const uint32_t aPixel = TotemFace(u, v, aCentre, kTotemTop + aFace * kFaceHeight); aPixel != 0)
      return aPixel;
  }
  // Stone steps down to the floor.
  if (v >= kFloorTop) {
    const int aStep = (v - kFloorTop) / 55;
    if ((v - kFloorTop) % 55 < 4) return 0xFFB0A48Au;
    return Mix(0xFF857A66u, 0xFF4A4236u, aStep, 5);
  }
  // The wall: staggered blocks with mortar between them.
  const int aRow = v / 60;
  const int aShifted = u + (aRow % 2) * 80;
  if (v % 60 < 4 || aShifted % 160 < 4) return 0xFF3E362Cu;
  return Mix(0xFF766C58u, 0xFF5A5244u, int(Hash(aShifted / 160, aRow) % 16), 16);
}

// A carved stone tablet with rounded corners; lit it glows amber with bright letters, pressed it darkens
// and its letters sink.
uint32_t Tablet(const std::string& theLabel, int theCel, int x, int y, int w, int h) {
  const int r = std::min(w, h) / 5;
  const int dx = std::max({0, r - x, x - (w - 1 - r)});
  const int dy = std::max({0, r - y, y - (h - 1 - r)});
  if (dx * dx + dy * dy > r * r) return 0;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  const bool isPressed = theCel == 2;
  const int aShift = isPressed ? std::max(1, h / 30) : 0;
  if (anEdge <= std::max(1, h / 30)) return 0xFF2A2218u;
  if (OnLines(theLabel, x - aShift, y - aShift, w, h))
    return theCel == 1 ? 0xFFFFF8A0u : isPressed ? 0xFFE8C050u : 0xFF2A1C10u;
  const uint32_t aStone = theCel == 1 ? 0xFFB87830u : isPressed ? 0xFF5A4A30u : 0xFF9A9282u;
  return Mix(aStone, 0xFF2A2218u, y, 3 * h);
}

// The exit's looks: the doorway aglow with torchlight and its name bright; pressed, dimmer.
uint32_t Exit(const std::string& theLabel, int theCel, int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x});
  const int aFrame = std::max(1, w * 12 / kTempleExitWidth);
  if (anEdge < aFrame) return theCel == 0 ? 0xFFE8C060u : 0xFFA08040u;
  const int aShift = theCel == 1 ? std::max(1, h / 30) : 0;
  if (OnLines(theLabel, x - aShift, y - aShift, w, h)) return theCel == 0 ? 0xFFFFFFE0u : 0xFFFFE070u;
  const int dx = 2 * x - w;
  const int aDistance = std::abs(dx) + std::abs(2 * y - 2 * h);
  return theCel == 0 ? Mix(0xFFFFA030u, 0xFF6A2008u, aDistance, 2 * (w + h))
                     : Mix(0xFFB06018u, 0xFF3A1004u, aDistance, 2 * (w + h));
}

}  // namespace

bool IsTempleRecipe(const std::string& theRecipe) {
  return theRecipe == "temple-hall" || theRecipe == "temple-button" || theRecipe == "temple-exit";
}

uint32_t TemplePixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int x, int y,
                     int theWidth, int theHeight) {
  if (theRecipe == "temple-hall") return Hall(theLabel, x, y, theWidth, theHeight);
  if (theRecipe == "temple-button") return Tablet(theLabel, theCel, x, y, theWidth, theHeight);
  return Exit(theLabel, theCel, x, y, theWidth, theHeight);
}

}  // namespace Standin
