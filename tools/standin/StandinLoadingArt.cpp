#include "StandinLoadingArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace Standin {

namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t WithAlpha(uint32_t theColour, uint32_t theAlpha) {
  return (theColour & 0x00FFFFFF) | theAlpha << 24;
}

// Fractions of the picture, so that both art sizes show the same shapes.
double Fx(int x, int w) { return (x + 0.5) / std::max(1, w); }
double Fy(int y, int h) { return (y + 0.5) / std::max(1, h); }

// The sky above the horizon at half height, the open sea below it. The screen tints it dark in the storm.
uint32_t Sky(int y, int h) {
  const int aHorizon = h / 2;
  if (y < aHorizon) return Mix(0xFF4A90D8, 0xFFB8D8F0, y, aHorizon);
  return Mix(0xFF2A6A8A, 0xFF0E2A40, y - aHorizon, h - aHorizon);
}

// A cloud of two rows of overlapping puffs; 0 outside, else how far down the cloud the point lies (1..256),
// for the shading of its belly. Every puff lies inside the picture, so that no edge of the picture cuts a
// cloud straight as it drifts over the sky.
int CloudDepth(int x, int y, int w, int h) {
  const int aCount = std::clamp(2 * w / std::max(1, h) + 2, 4, 10);
  // The puffs reach 0.85 / count beyond the rows' first and last centres, and 1.04 down.
  const double aMargin = 0.9 / aCount;
  const double fx = -aMargin + Fx(x, w) * (1 + 2 * aMargin);
  const double fy = Fy(y, h) * 1.06;
  for (int aRow = 0; aRow < 2; ++aRow)
    for (int i = 0; i < aCount + aRow; ++i) {
      const double cx = (2 * i + 1 - aRow) / (2.0 * aCount);
      const double cy = aRow == 0 ? 0.36 : 0.6 + 0.08 * ((i * 7) % 3 - 1);
      const double rx = 0.85 / aCount;
      const double ry = aRow == 0 ? 0.34 : 0.36;
      const double dx = (fx - cx) / rx;
      const double dy = (fy - cy) / ry;
      if (dx * dx + dy * dy <= 1) return 1 + int(fy * 255);
    }
  return 0;
}

uint32_t Cloud(const std::string& theRecipe, int x, int y, int w, int h) {
  const int aDepth = CloudDepth(x, y, w, h);
  if (aDepth == 0) return 0;
  if (theRecipe == "cloud-lit") return WithAlpha(Mix(0xFFFFFFFF, 0xFFC8D0FF, aDepth, 256), 0xF0);
  if (theRecipe == "cloud-dark") return Mix(0xFF383844, 0xFF1C1C26, aDepth, 256);
  return WithAlpha(Mix(0xFF9A9AA6, 0xFF45454F, aDepth, 256), 0xF0);
}

// A zigzag bolt down the picture, thinning towards its tip, with a faint glow.
uint32_t Bolt(int x, int y, int w, int h) {
  static const double kNodes[6] = {0.5, 0.3, 0.66, 0.34, 0.6, 0.45};
  const double fy = Fy(y, h);
  const int aSegment = std::min(4, int(fy * 5));
  const double t = fy * 5 - aSegment;
  const double cx = (kNodes[aSegment] + (kNodes[aSegment + 1] - kNodes[aSegment]) * t) * w;
  const double aHalf = std::max(1.0, w * (0.1 - 0.07 * fy));
  const double d = std::abs(x + 0.5 - cx);
  if (d < aHalf * 0.45) return 0xFFFFFFD0;
  if (d < aHalf) return 0xFFF0D020;
  if (d < aHalf * 2) return 0x60F0E060;
  return 0;
}

// A storm wave: sharp crests along the top with foam on them, dark green water below.
uint32_t Wave(int x, int y, int w, int h) {
  const double aTop = h * (0.04 + 0.1 * std::abs(std::sin(kPi * 7 * Fx(x, w))));
  if (y < aTop) return 0;
  if (y < aTop + std::max(1.0, h * 0.04)) return 0xFFE8F2F4;
  return Mix(0xFF1E6478, 0xFF0A2834, int(y - aTop), h);
}

// A calm swell: a soft rounded top, light translucent blue.
uint32_t CalmWave(int x, int y, int w, int h) {
  const double aTop = h * (0.25 + 0.08 * std::sin(2 * kPi * 3 * Fx(x, w)));
  if (y < aTop) return 0;
  if (y < aTop + std::max(1.0, h * 0.03)) return 0xD0E0F0FF;
  return WithAlpha(Mix(0xFF4A9AC0, 0xFF2A6A98, int(y - aTop), h), 0xC8);
}

// An island: a green hump on a sandy shore.
uint32_t Island(int x, int y, int w, int h) {
  const double nx = 2 * Fx(x, w) - 1;
  const double ny = 1 - Fy(y, h);
  if (nx * nx + ny * ny > 1) return 0;
  return y > h * 8 / 10 ? 0xFFE0C890 : Mix(0xFF3C9A40, 0xFF1E5A22, y, h);
}

// The volcano: a brown cone with a notch for its crater at the top, green slopes and a shore below.
uint32_t Volcano(int x, int y, int w, int h) {
  const double fx = Fx(x, w);
  const double fy = Fy(y, h);
  const double aTop = 0.05;
  if (fy < aTop || std::abs(fx - 0.5) > 0.08 + 0.42 * (fy - aTop) / (1 - aTop)) return 0;
  if (fy < aTop + 0.06 && std::abs(fx - 0.5) < 0.06) return 0;
  if (fy > 0.85) return 0xFFE0C890;
  if (fy > 0.6) return Mix(0xFF3C9A40, 0xFF1E5A22, int(fy * 100) - 60, 25);
  return Mix(0xFF6A4A3A, 0xFF3E2A20, int(fy * 100), 60);
}

// The raft: a deck of round logs along the bottom and the mast at the left that holds the flag.
uint32_t Raft(int x, int y, int w, int h) {
  const double fx = Fx(x, w);
  const double fy = Fy(y, h);
  if (fy >= 0.8) {
    if (x * 8 % w < std::max(1, w / 40)) return 0xFF3A2210;
    return Mix(0xFFA0703A, 0xFF5A3A1A, int(std::abs(fy - 0.9) * 1000), 100);
  }
  return fx >= 0.08 && fx < 0.1 + 1.0 / w ? 0xFF5A3A1A : 0;
}

// The frog: a green body with a paler belly, two big eyes on top and a wide mouth.
uint32_t Frog(int x, int y, int w, int h) {
  const double fx = Fx(x, w);
  const double fy = Fy(y, h);
  auto InDisc = [&](double cx, double cy, double rx, double ry) {
    const double dx = (fx - cx) / rx;
    const double dy = (fy - cy) / ry;
    return dx * dx + dy * dy <= 1;
  };
  for (const double aSide : {0.3, 0.7}) {
    if (InDisc(aSide, 0.25, 0.06, 0.06)) return 0xFF101010;
    if (InDisc(aSide, 0.25, 0.14, 0.14)) return 0xFFFFFFFF;
  }
  if (!InDisc(0.5, 0.6, 0.45, 0.4)) return 0;
  if (fy > 0.6 && fy < 0.63 && std::abs(fx - 0.5) < 0.25) return 0xFF14401A;
  return InDisc(0.5, 0.78, 0.28, 0.18) ? 0xFFB8E070 : 0xFF3CB043;
}

// The flag: a pair of white underpants with red dots and a pink waistband, narrowing to the crotch.
uint32_t Pants(int x, int y, int w, int h) {
  const double fx = Fx(x, w);
  const double fy = Fy(y, h);
  const double aHalf = fy < 0.5 ? 0.45 : 0.45 - (fy - 0.5) / 0.5 * 0.3;
  if (std::abs(fx - 0.5) > aHalf) return 0;
  if (fy < 0.18) return 0xFFD04068;
  const double dx = (fx * 5 - std::floor(fx * 5) - 0.5) / 5 * w;
  const double dy = (fy * 3 - std::floor(fy * 3) - 0.5) / 3 * h;
  return dx * dx + dy * dy < w * w / 400.0 ? 0xFFE03040 : 0xFFF4F4F0;
}

// A tall tiki torch: a striped pole, a carved head with dark eyes and mouth, the bowl on top and, when
// lit, a flame above it.
uint32_t Tiki(bool isLit, int x, int y, int w, int h) {
  const double ax = std::abs(Fx(x, w) - 0.5);
  const double fy = Fy(y, h);
  if (fy < 0.1) {
    const double f = fy / 0.1;
    const double aHalf = 0.4 * std::sqrt(f);
    if (!isLit || ax > aHalf) return 0;
    return ax < aHalf * 0.5 && f > 0.4 ? 0xFFFFE060 : 0xFFF07020;
  }
  if (fy < 0.14) return ax < 0.45 ? 0xFF3A2210 : 0;
  if (fy < 0.36) {
    if (ax >= 0.42) return 0;
    const bool isEye = fy >= 0.19 && fy < 0.22 && ax >= 0.1 && ax < 0.3;
    const bool isMouth = fy >= 0.28 && fy < 0.31 && ax < 0.25;
    if (isEye || isMouth) return 0xFF1A0E06;
    return fy < 0.17 ? 0xFF5A3A1A : 0xFF8B5A2B;
  }
  if (ax >= 0.18) return 0;
  return int(fy * 20) % 2 != 0 ? 0xFF6B4423 : 0xFF7A5030;
}

// A gold frame with a clear inside, for the progress bar's fill to show through.
uint32_t BarFrame(int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge < 1) return 0xFF2A1A0A;
  return anEdge < std::max(2, h / 8) ? 0xFFD8A848 : 0;
}

// An orange five-pointed starfish, darker towards its tips.
uint32_t Starfish(int x, int y, int w, int h) {
  const double dx = x + 0.5 - w / 2.0;
  const double dy = y + 0.5 - h / 2.0;
  const double r = std::sqrt(dx * dx + dy * dy);
  const double R = std::min(w, h) / 2.0 - 0.5;
  const double c = std::cos(2.5 * std::atan2(dx, -dy));
  if (r > R * (0.42 + 0.58 * c * c)) return 0;
  return Mix(0xFFFFA060, 0xFFD05020, int(r), std::max(1, int(R)));
}

// The label in theFill with a dark outline, else theGround.
uint32_t Lettered(const std::string& theLabel, int x, int y, int w, int h, uint32_t theFill,
                  uint32_t theGround) {
  if (OnLabel(theLabel, x, y, w, h)) return theFill;
  for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
    if (OnLabel(theLabel, x + dx, y + dy, w, h)) return 0xFF2A1400;
  return theGround;
}

// The title: the game's name in smooth gold letters on a rounded jungle-green tablet with a gold rim, and
// under it a short chain of the six ball colours rolling along.
uint32_t Title(const std::string& theLabel, int x, int y, int w, int h) {
  const int r = std::min(w, h) / 8;
  const int dx = std::max({0, r - x, x - (w - 1 - r)});
  const int dy = std::max({0, r - y, y - (h - 1 - r)});
  if (dx * dx + dy * dy > r * r) return 0;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge < std::max(2, h / 40)) return 0xFFD8A848;
  const uint32_t aGround = Mix(0xFF3E5A3A, 0xFF1E3020, y, h);
  // The chain: six balls side by side below the middle, each lit from the upper left.
  static const uint32_t kBalls[6] = {0xFF2060F0, 0xFFF0D020, 0xFFE02020, 0xFF20C040, 0xFFA030D0, 0xFFF0F0F0};
  const double aRadius = std::min(w * 0.055, h * 0.07);
  const double aRow = h / 2.0 + std::min(w * 0.09, h * 0.2);
  const double aFirst = w / 2.0 - 5 * aRadius * 1.05;
  for (int i = 0; i < 6; ++i) {
    const double bx = x + 0.5 - (aFirst + i * 2.1 * aRadius);
    const double by = y + 0.5 - aRow;
    const double d2 = bx * bx + by * by;
    if (d2 > aRadius * aRadius) continue;
    if (d2 > (aRadius - std::max(1.0, aRadius / 8)) * (aRadius - std::max(1.0, aRadius / 8)))
      return 0xFF101010;
    const double lx = bx + aRadius * 0.35;
    const double ly = by + aRadius * 0.4;
    if (lx * lx + ly * ly < aRadius * aRadius * 0.04) return 0xFFFFFFFF;
    return Mix(kBalls[i], 0xFF101010, int(std::sqrt(lx * lx + ly * ly)), int(3 * aRadius));
  }
  // The name sits above the chain.
  const int aShift = int(std::min(w * 0.06, h * 0.12));
  return SmoothLettered(theLabel, x, y + aShift, w, h, 40,
                        Mix(0xFFFFF0A0, 0xFFE0A020, std::clamp(y - h / 4, 0, h / 3), h / 3), aGround);
}

}  // namespace

bool IsLoadingRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {"sky",        "island",    "volcano",  "cloud",    "cloud-lit",
                                         "cloud-dark", "bolt",      "wave",     "calmwave", "raft",
                                         "frog",       "pants",     "tiki",     "tiki-lit", "barframe",
                                         "bar-red",    "bar-green", "starfish", "text",     "title"};
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t LoadingPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y, int theWidth,
                      int theHeight) {
  const int w = theWidth;
  const int h = theHeight;
  if (theRecipe == "sky") return Sky(y, h);
  if (theRecipe == "island") return Island(x, y, w, h);
  if (theRecipe == "volcano") return Volcano(x, y, w, h);
  if (theRecipe.rfind("cloud", 0) == 0) return Cloud(theRecipe, x, y, w, h);
  if (theRecipe == "bolt") return Bolt(x, y, w, h);
  if (theRecipe == "wave") return Wave(x, y, w, h);
  if (theRecipe == "calmwave") return CalmWave(x, y, w, h);
  if (theRecipe == "raft") return Raft(x, y, w, h);
  if (theRecipe == "frog") return Frog(x, y, w, h);
  if (theRecipe == "pants") return Pants(x, y, w, h);
  if (theRecipe == "tiki" || theRecipe == "tiki-lit") return Tiki(theRecipe == "tiki-lit", x, y, w, h);
  if (theRecipe == "barframe") return BarFrame(x, y, w, h);
  if (theRecipe == "bar-red") return Mix(0xFFF06050, 0xFF901818, y, h);
  if (theRecipe == "bar-green") return Mix(0xFF70F070, 0xFF107A20, y, h);
  if (theRecipe == "starfish") return Starfish(x, y, w, h);
  if (theRecipe == "text") return Lettered(theLabel, x, y, w, h, 0xFFFFE070, 0);
  return Title(theLabel, x, y, w, h);
}

}  // namespace Standin
