#include "StandinMenuArt.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Standin {

namespace {

// Capitals in 5 x 7 dots, one byte a row, bit 4 the leftmost dot.
constexpr uint8_t kLetters[26][7] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}};

// Digits in the same 5 x 7 dots, for labels that carry numbers (a level's id).
constexpr uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};

// A cheap repeatable hash of a point, for stars.
uint32_t Hash(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

uint32_t Button(const std::string& theLabel, int theCel, int x, int y, int w, int h);

// The challenge selector's back button has no look of its own until the pointer is over it: the land shows
// its sign, unlit, where the button lies (27, 1056 on the 1920 x 1200 screen, 210 x 90).
constexpr int kGoBackSign[4] = {27 + 160, 1056, 210, 90};

// The land in front of the skies, in a strip three screens wide: the iron-frog temple on the left screen
// with a pale stone tablet for the records, the volcano with its crater in the middle one, and the
// challenge selector's wooden stand and its back sign on the right; jungle along the bottom; clear sky
// above.
uint32_t Panorama(int x, int y, int w, int h) {
  // Positions in thousandths of a screen (a third of the strip) and of the height.
  const int aScreen = std::max(1, w / 3);
  const int sx = x % aScreen * 1000 / aScreen;
  const int aWhich = x / aScreen;
  const int sy = y * 1000 / std::max(1, h);
  if (aWhich == 2) {
    // In pixels of the 1200 set, where the screen is 1920 wide.
    const int u = x % aScreen * 1920 / aScreen - kGoBackSign[0];
    const int v = y * 1200 / std::max(1, h) - kGoBackSign[1];
    if (u >= 0 && v >= 0 && u < kGoBackSign[2] && v < kGoBackSign[3]) {
      const uint32_t aSign = Button("GO_BACK", 0, u, v, kGoBackSign[2], kGoBackSign[3]);
      if (aSign != 0) return Mix(aSign, 0xFF000000u, 2, 5);
    }
  }
  const int aHill = 20 * std::abs((x * 8 / aScreen) % 2 * 1000 - (x * 8 % aScreen) * 1000 / aScreen) / 1000;
  // The records' tablet stands in front of the grass: the records are written from x 60 to 228 of the
  // 800-wide screen (140 to 308 of the strip's third, 960 wide) and from y 435 to 550.
  if (aWhich == 0 && sx > 130 && sx < 340 && sy > 700 && sy < 940) return 0xFFE8DCC0;
  if (sy > 800 + aHill) return Mix(0xFF1E5A1E, 0xFF0C2A0C, sy - 800, 200);
  if (aWhich == 1) {
    // Two tiki torches stand before the volcano, their cups where the menu's torch flames burn: (310, 425)
    // and (485, 443) of the 800 x 600 screen, 80 further right on the strip's 960-wide third.
    constexpr int kTorches[2][2] = {{406, 708}, {589, 738}};
    for (const auto& aTorch : kTorches) {
      const int dx = std::abs(sx - aTorch[0]);
      if (sy >= aTorch[1] && sy < aTorch[1] + 30 && dx < 16)
        return sy < aTorch[1] + 6 ? 0xFFB08850u : 0xFF6A4020u;
      if (sy >= aTorch[1] + 30 && sy < 860 && dx < 6) return dx < 2 ? 0xFF8A5A2Cu : 0xFF5A3418u;
    }
    // The volcano: its crater, where the lava glows, sits at 400 of the screen's 800 logical pixels.
    const int aHalf = (sy - 190) * 45 / 100;
    if (std::abs(sx - 500) < aHalf && sy >= 190)
      return std::abs(sx - 500) < 60 && sy < 230 ? 0xFF5A1A08 : 0xFF4A3426;
  } else if (aWhich == 0) {
    // The temple: a stepped stone block with a dark door.
    if (sx > 380 && sx < 900 && sy > 300) return sx > 560 && sx < 720 && sy > 560 ? 0xFF1A1410 : 0xFF807868;
    if (sx > 440 && sx < 840 && sy > 220) return 0xFF8C8474;
  } else {
    // The challenge stand: a wooden table under the cup, whose foot rests at 365 of 600 (x 401 of 800).
    if (sx > 380 && sx < 620 && sy > 608 && sy < 640) return 0xFF7A4A20;
    if ((std::abs(sx - 410) < 15 || std::abs(sx - 590) < 15) && sy >= 640) return 0xFF5A3410;
  }
  return 0;
}

uint32_t Button(const std::string& theLabel, int theCel, int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  // Rounded corners: the corner squares outside a quarter disc are clear.
  const int r = std::min(w, h) / 4;
  const int dx = std::max({0, r - x, x - (w - 1 - r)});
  const int dy = std::max({0, r - y, y - (h - 1 - r)});
  if (dx * dx + dy * dy > r * r) return 0;
  const bool isPressed = theCel == 2;
  const int aShift = isPressed ? std::max(1, h / 20) : 0;
  const uint32_t aWood = theCel == 1   ? 0xFFB07838u
                         : isPressed   ? 0xFF6A4018u
                         : theCel == 0 ? 0xFF8B5A2Bu
                                       : 0xFF9A6632u;
  if (anEdge <= std::max(1, h / 25)) return 0xFF3A2210u;
  // The label, smooth and outlined, the same height on every button of a size.
  return SmoothLettered(theLabel, x - aShift, y - aShift, w, h, 40, theCel == 1 ? 0xFFFFF0A0u : 0xFFFFFFFFu,
                        Mix(aWood, 0xFF3A2210, y, 3 * h));
}

// A candle at the foot of the menu: a cream stick in a brass dish, its wick at the top middle, where the
// menu's candle flame burns (the flame is the menu's effect).
uint32_t Candle(int x, int y, int w, int h) {
  const int u = x * 1000 / std::max(1, w);
  const int v = y * 1000 / std::max(1, h);
  if (v >= 880 && std::abs(u - 500) < 460 - (v - 880)) return Mix(0xFFE8C060, 0xFF8A6418, v - 880, 120);
  if (v >= 150 && v < 880 && std::abs(u - 500) < 150)
    return Mix(0xFFFFF6E0, 0xFFD8CCA8, std::abs(u - 460), 190);
  if (v >= 100 && v < 150 && std::abs(u - 500) < 20) return 0xFF2A1A0A;
  return 0;
}

// The main menu's iron-frog sign, which the menu places 68 of its 240 columns left of the screen: that
// part holds the post the sign hangs from (seen only on a wide display) and the plank with its label
// starts where the screen does.
uint32_t EdgeSign(const std::string& theLabel, int theCel, int x, int y, int w, int h) {
  const int anInset = w * 68 / 240;
  if (x >= anInset) return Button(theLabel, theCel, x - anInset, y, w - anInset, h);
  const bool isPost = y >= h / 5 && std::abs(2 * x + 1 - anInset) < anInset / 2;
  return isPost ? Mix(0xFF5A3A1Cu, 0xFF3A2210u, y, h) : 0;
}

}  // namespace

// Whether (x, y) of a w x h cel lies on a dot of theLabel, written as large as fits and centred; an
// underscore in the label is a space, other characters but capitals and digits are blanks.
bool OnLabel(const std::string& theLabel, int x, int y, int w, int h) {
  const int aCount = int(theLabel.size());
  if (aCount == 0) return false;
  const int aScale = std::max(1, std::min(w * 8 / 10 / (6 * aCount), h * 6 / 10 / 7));
  const int aLeft = (w - (6 * aCount - 1) * aScale) / 2;
  const int aTop = (h - 7 * aScale) / 2;
  if (x < aLeft || y < aTop) return false;
  const int u = (x - aLeft) / aScale;
  const int v = (y - aTop) / aScale;
  const int aChar = u / 6;
  const int aColumn = u % 6;
  if (aChar >= aCount || aColumn > 4 || v > 6) return false;
  const char c = theLabel[size_t(aChar)];
  if (c >= '0' && c <= '9') return (kDigits[c - '0'][v] >> (4 - aColumn) & 1) != 0;
  if (c < 'A' || c > 'Z') return false;
  return (kLetters[c - 'A'][v] >> (4 - aColumn) & 1) != 0;
}

int LabelCover(const std::string& theLabel, int x, int y, int w, int h, int theHeightPercent) {
  const int aCount = int(theLabel.size());
  if (aCount == 0 || w < 1 || h < 1) return 0;
  // The dot size in sixteenths of a pixel; sampled four by four per pixel.
  const int64_t aDot = std::max<int64_t>(4, std::min<int64_t>(int64_t(w) * 16 * 78 / 100 / (6 * aCount - 1),
                                                              int64_t(h) * 16 * theHeightPercent / 100 / 7));
  const int64_t aLeft = (int64_t(w) * 16 - (6 * aCount - 1) * aDot) / 2;
  const int64_t aTop = (int64_t(h) * 16 - 7 * aDot) / 2;
  const int64_t px = int64_t(x) * 16;
  const int64_t py = int64_t(y) * 16;
  if (px + 16 <= aLeft || py + 16 <= aTop || px >= aLeft + (6 * aCount - 1) * aDot || py >= aTop + 7 * aDot)
    return 0;
  int aCover = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const int64_t sx = px + 2 + 4 * i - aLeft;
      const int64_t sy = py + 2 + 4 * j - aTop;
      if (sx < 0 || sy < 0) continue;
      const int64_t u = sx / aDot;
      const int64_t v = sy / aDot;
      const int64_t aChar = u / 6;
      const int aColumn = int(u % 6);
      if (aChar >= aCount || aColumn > 4 || v > 6) continue;
      const char c = theLabel[size_t(aChar)];
      const uint8_t* aRows = c >= '0' && c <= '9'   ? kDigits[c - '0']
                             : c >= 'A' && c <= 'Z' ? kLetters[c - 'A']
                                                    : nullptr;
      if (aRows != nullptr && (aRows[v] >> (4 - aColumn) & 1) != 0) ++aCover;
    }
  return aCover;
}

uint32_t SmoothLettered(const std::string& theLabel, int x, int y, int w, int h, int theHeightPercent,
                        uint32_t theFill, uint32_t theGround) {
  constexpr uint32_t kInk = 0xFF1A0E06u;
  const int aCover = LabelCover(theLabel, x, y, w, h, theHeightPercent);
  if (aCover == 16) return theFill;
  int anOutline = 0;
  for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
    anOutline = std::max(anOutline, LabelCover(theLabel, x + dx, y + dy, w, h, theHeightPercent));
  if ((theGround >> 24) == 0) return anOutline == 0 ? theGround : Mix(kInk, theFill, aCover, 16);
  const uint32_t aBack = Mix(theGround, kInk, anOutline, 16);
  return Mix(aBack, theFill, aCover, 16);
}

uint32_t Mix(uint32_t a, uint32_t b, int theNum, int theDen) {
  return MixWithAlpha(a, b, theNum, theDen) | 0xFF000000u;
}

uint32_t MixWithAlpha(uint32_t a, uint32_t b, int theNum, int theDen) {
  uint32_t aResult = 0;
  for (int aShift = 0; aShift < 32; aShift += 8) {
    const int ca = int(a >> aShift & 0xFF);
    const int cb = int(b >> aShift & 0xFF);
    aResult |= uint32_t(ca + (cb - ca) * theNum / std::max(1, theDen)) << aShift;
  }
  return aResult;
}

bool IsMenuRecipe(const std::string& theRecipe) {
  return theRecipe == "daysky" || theRecipe == "nightsky" || theRecipe == "panorama" ||
         theRecipe == "button" || theRecipe == "edge-sign" || theRecipe == "mask" || theRecipe == "mask-f6" ||
         theRecipe == "candle";
}

uint32_t MenuPixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int x, int y,
                   int theWidth, int theHeight) {
  if (theRecipe == "daysky") return Mix(0xFF3C8CE0, 0xFFF0D8A0, y, theHeight);
  if (theRecipe == "nightsky") {
    const uint32_t aStar = Hash(x, y) % 1500 == 0 ? 0xFFF0F0FFu : 0;
    return aStar != 0 && y < theHeight * 3 / 4 ? aStar : Mix(0xFF060A28, 0xFF28184A, y, theHeight);
  }
  if (theRecipe == "panorama") return Panorama(x, y, theWidth, theHeight);
  if (theRecipe == "button") return Button(theLabel, theCel, x, y, theWidth, theHeight);
  if (theRecipe == "edge-sign") return EdgeSign(theLabel, theCel, x, y, theWidth, theHeight);
  if (theRecipe == "candle") return Candle(x, y, theWidth, theHeight);
  // Masks: what lies outside the ellipse inscribed in the cel is not the button.
  const int64_t dx = 2 * int64_t(x) + 1 - theWidth;
  const int64_t dy = 2 * int64_t(y) + 1 - theHeight;
  const int64_t rw = theWidth;
  const int64_t rh = theHeight;
  if (dx * dx * rh * rh + dy * dy * rw * rw <= rw * rw * rh * rh) return 0;
  return theRecipe == "mask-f6" ? 0xFFFF00F6u : 0xFFFF00EAu;
}

}  // namespace Standin
