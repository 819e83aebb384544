#include "StandinChallengeArt.h"
#include "StandinShapes.h"

#include <algorithm>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kGold = 0xFFE8B830u;
constexpr uint32_t kGoldLight = 0xFFFFE690u;
constexpr uint32_t kGoldDark = 0xFFA87818u;
constexpr uint32_t kWood = 0xFF8A5626u;
constexpr uint32_t kWoodDark = 0xFF4A2A10u;
constexpr uint32_t kWoodLight = 0xFFC08848u;

// The zones' colours: jungle, village, city, coast, grotto, volcano, and the iron frog's iron.
constexpr uint32_t kZoneColours[7] = {0xFF2E9A3Au, 0xFFC8742Cu, 0xFF6A7C9Au, 0xFF2AA8B8u,
                                      0xFF8A4AC0u, 0xFFD83A1Eu, 0xFF505A60u};

uint32_t ZoneColour(const std::string& theLabel) {
  const int aZone = std::atoi(theLabel.c_str());
  return kZoneColours[std::clamp(aZone, 1, 7) - 1];
}

// Gold lit from the left: lighter on the left of the shape, darker on the right.
uint32_t Gold(int u) { return u < 380 ? kGoldLight : u > 640 ? kGoldDark : kGold; }

// A trophy filling the cel: a bowl with two handles and a coloured badge, the stem, the zone's band on
// the plinth and a dark base.
uint32_t Trophy(const std::string& theLabel, int u, int v) {
  const uint32_t aZone = ZoneColour(theLabel);
  if (v >= 900) return std::abs(u - 500) < 320 ? kWoodDark : 0;
  if (v >= 780) return std::abs(u - 500) < 250 ? (v < 800 ? kGold : aZone) : 0;
  if (v >= 600) return std::abs(u - 500) < 60 + (v - 600) / 3 ? Gold(u) : 0;
  if (v >= 90 && InEllipse(u, v, 500, 90, 330, 510)) {
    if (v < 120) return kGoldLight;
    if (InEllipse(u, v, 500, 300, 100, 100)) return aZone;
    return Gold(u);
  }
  // The handles: rings beside the bowl.
  for (int aSide : {140, 860})
    if (InEllipse(u, v, aSide, 260, 130, 150) && !InEllipse(u, v, aSide, 260, 70, 90)) return Gold(u);
  return 0;
}

// A gold tiki head: an upright mask with deep eyes, a flat nose and a wide mouth of teeth.
uint32_t Tiki(int u, int v) {
  if (!InEllipse(u, v, 500, 500, 420, 490)) return 0;
  const bool isEye = InEllipse(u, v, 320, 330, 110, 70) || InEllipse(u, v, 680, 330, 110, 70);
  if (isEye)
    return InEllipse(u, v, 320, 330, 40, 40) || InEllipse(u, v, 680, 330, 40, 40) ? kGoldLight : 0xFF201408u;
  if (std::abs(u - 500) < 60 && v > 380 && v < 600) return kGoldDark;
  if (std::abs(u - 500) < 260 && v > 660 && v < 820)
    return (u / 60) % 2 == 0 && v < 780 ? kGoldLight : 0xFF201408u;
  return Gold(u);
}

// A crown: a gold band with three points; red gems for the plain crown, blue ones and a white star on
// the middle point for the ace crown.
uint32_t Crown(bool isAce, int u, int v) {
  const uint32_t aGem = isAce ? 0xFF3060F0u : 0xFFD02020u;
  if (u < 60 || u > 940 || v > 960) return 0;
  if (v >= 620) {
    for (int aGemU : {250, 500, 750})
      if (InEllipse(u, v, aGemU, 790, 70, 90)) return aGem;
    return Gold(u);
  }
  for (int aPeak : {150, 500, 850}) {
    if (InEllipse(u, v, aPeak, 120, 70, 90)) return isAce && aPeak == 500 ? 0xFFFFFFFFu : aGem;
    if (v >= 180 && std::abs(u - aPeak) * 5 < (v - 180) * 2 + 100) return Gold(u);
  }
  return 0;
}

// A padlock: cel 0 shut; in the later cels the shackle lifts off and the body splits, its halves apart in
// the last cel.
uint32_t Lock(int theCel, int theCels, int u, int v) {
  const int aStep = theCels > 1 ? theCel * 1000 / (theCels - 1) : 0;  // 0 shut to 1000 broken
  const int aLift = aStep / 4;
  const int aSpread = aStep / 6;
  // The shackle: the top half of a ring, raised by the lift.
  const int sv = v + aLift;
  if (sv < 470 && InEllipse(u, sv, 500, 470, 270, 330) && !InEllipse(u, sv, 500, 470, 170, 230) &&
      (aStep == 0 || u < 700 || sv < 400))
    return 0xFFB0B4BCu;
  // The body in two halves that move apart.
  const int aHalf = u < 500 ? -1 : 1;
  const int bu = u + aHalf * -aSpread;
  if (v >= 450 && v < 960 && bu > 180 && bu < 820 && (u < 500) == (bu < 500)) {
    if (InEllipse(bu, v, 500, 640, 50, 60) || (std::abs(bu - 500) < 22 && v > 640 && v < 800))
      return 0xFF101010u;
    if (aStep > 0 && std::abs(bu - 500) < 8) return 0;
    return bu < 300 ? kGoldLight : kGold;
  }
  return 0;
}

// A wooden frame around the thumbnail, clear inside.
uint32_t ThumbFrame(bool isDown, int x, int y, int w, int h) {
  const int t = std::max(2, std::min(w, h) / 16);
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge >= t) return 0;
  if (anEdge == 0 || anEdge == t - 1) return kWoodDark;
  return isDown ? kWood : kWoodLight;
}

// A wooden arrow pointing left: a head and a shaft, lit or pressed by the cel.
uint32_t ArrowLeft(int theCel, int u, int v) {
  const uint32_t aFace = theCel == 1 ? kWoodLight : theCel == 2 ? kWoodDark : kWood;
  // The head: a triangle from its tip at the left to a base 840 high.
  const int aReach = (u - 80) * 420;
  const int anOff = std::abs(v - 500) * 400;
  const bool isHead = u >= 80 && u < 480 && anOff < aReach;
  const bool isShaft = u >= 460 && u < 920 && std::abs(v - 500) < 160;
  if (!isHead && !isShaft) return 0;
  const bool isRim =
      (isHead && anOff > aReach - 40 * 400) || (isShaft && !isHead && (std::abs(v - 500) > 130 || u > 890));
  return isRim ? 0xFF2A1808u : aFace;
}

// The crossbeam: a plank with grain and dark edges, hung from two pegs at its ends.
uint32_t Crossbeam(int x, int y, int w, int h) {
  const int v = y * 1000 / std::max(1, h);
  if (v > 900) return 0;
  if (v < 40 || v > 860) return kWoodDark;
  const int aGrain = (y * 7 + (x / 40) % 5 * 3 + x * 2 / std::max(1, w / 40)) % 29;
  return aGrain < 3 ? 0xFF6A3E18u : kWood;
}

}  // namespace

bool IsChallengeRecipe(const std::string& theRecipe) {
  return theRecipe == "trophy" || theRecipe == "tiki" || theRecipe == "crown" || theRecipe == "ace-crown" ||
         theRecipe == "lock" || theRecipe == "thumb-frame" || theRecipe == "thumb-frame-down" ||
         theRecipe == "shade" || theRecipe == "arrow-left" || theRecipe == "arrow-right" ||
         theRecipe == "crossbeam";
}

uint32_t ChallengePixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int theCels,
                        int x, int y, int theWidth, int theHeight) {
  const int w = std::max(1, theWidth);
  const int h = std::max(1, theHeight);
  const int u = x * 1000 / w;
  const int v = y * 1000 / h;
  if (theRecipe == "trophy") return Trophy(theLabel, u, v);
  if (theRecipe == "tiki") return Tiki(u, v);
  if (theRecipe == "crown" || theRecipe == "ace-crown") return Crown(theRecipe == "ace-crown", u, v);
  if (theRecipe == "lock") return Lock(theCel, theCels, u, v);
  if (theRecipe == "thumb-frame" || theRecipe == "thumb-frame-down")
    return ThumbFrame(theRecipe == "thumb-frame-down", x, y, w, h);
  if (theRecipe == "shade") return 0x90000000u;
  if (theRecipe == "arrow-left") return ArrowLeft(theCel, u, v);
  if (theRecipe == "arrow-right") return ArrowLeft(theCel, 999 - u, v);
  if (theRecipe == "crossbeam") return Crossbeam(x, y, w, h);
  return 0;
}

}  // namespace Standin
