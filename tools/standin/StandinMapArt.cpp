#include "StandinMapArt.h"

#include "StandinMenuArt.h"
#include "StandinSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Standin {

namespace {

// The zones in the map's art space (the 1200 set's map picture, drawn 160 pixels left of the screen):
// the centre the game zooms into, the half axes of the zone's land, its ground colour and where its
// name plate lies (its top this far below the centre: 30, or above the centre for the grotto, whose lower
// half lies under the "Unlocked!" caption that an unlock centres at (480, 960) of the screen, the map
// shifted 206 left).
struct Zone {
  const char* mName;
  int mX, mY;
  int mRadiusX, mRadiusY;
  uint32_t mGround;
  int mPlateTop;
};
constexpr Zone kZones[6] = {
    {"JUNGLE", 1458, 653, 250, 170, 0xFF2E8A30, 30},  {"VILLAGE", 1120, 305, 210, 150, 0xFF9CC060, 30},
    {"CITY", 1077, 585, 170, 140, 0xFFB0A890, 30},    {"COAST", 692, 532, 200, 170, 0xFFE0CC88, 30},
    {"GROTTO", 600, 830, 230, 170, 0xFF7A6A8A, -150}, {"VOLCANO", 728, 290, 190, 160, 0xFF8A4A30, 30},
};
constexpr int kPlateWidth = 320;
constexpr int kPlateHeight = 80;

int ZoneByName(const std::string& theName) {
  for (int z = 0; z < 6; ++z)
    if (theName == kZones[z].mName) return z;
  return 0;
}

uint32_t WithAlpha(uint32_t theColour, int theAlpha) {
  return (theColour & 0x00FFFFFF) | uint32_t(std::clamp(theAlpha, 0, 255)) << 24;
}

// The squared distance from the zone's centre in its own half axes, less a wobble that makes the coast
// ragged: below 1 is the zone's land.
double ZoneDistance(int z, double x, double y) {
  const double dx = (x - kZones[z].mX) / kZones[z].mRadiusX;
  const double dy = (y - kZones[z].mY) / kZones[z].mRadiusY;
  return dx * dx + dy * dy - 0.07 * std::sin(x / 23.0) * std::cos(y / 19.0) - 0.04 * std::sin((x + y) / 41.0);
}

// The zone whose land holds (x, y) (the nearest in its own measure), or -1 in the sea; theEdge is how far
// the point lies from the border with the next zone, 0 on it.
int ZoneAt(double x, double y, double* theEdge = nullptr, double* theDistance = nullptr) {
  int aBest = 0;
  double aFirst = 1e9;
  double aSecond = 1e9;
  for (int z = 0; z < 6; ++z) {
    const double d = ZoneDistance(z, x, y);
    if (d < aFirst) {
      aSecond = aFirst;
      aFirst = d;
      aBest = z;
    } else if (d < aSecond) {
      aSecond = d;
    }
  }
  if (theEdge != nullptr) *theEdge = std::sqrt(std::max(0.0, aSecond)) - std::sqrt(std::max(0.0, aFirst));
  if (theDistance != nullptr) *theDistance = aFirst;
  return aFirst < 1 ? aBest : -1;
}

// The zone's landmark, in units of its size about its place: a palm, a hut, towers, a lighthouse, a cave
// and a smoking cone. 0 where the landmark is not.
uint32_t Landmark(int z, double u, double v) {
  switch (z) {
    case 0:  // a palm: a bent trunk under a crown of leaves
      if (std::abs(u - 0.15 * v) < 0.09 && v > -0.3 && v < 1) return 0xFF6A4420;
      for (const auto& [cx, cy] : {std::pair{0.0, -0.45}, std::pair{-0.45, -0.3}, std::pair{0.45, -0.3}})
        if ((u - cx) * (u - cx) + (v - cy) * (v - cy) * 4 < 0.16) return 0xFF145A18;
      return 0;
    case 1:  // a hut: a red roof over tan walls with a dark door
      if (v >= -0.7 && v < 0 && std::abs(u) < 0.8 * (v + 0.7) / 0.7) return 0xFFA03020;
      if (v >= 0 && v < 0.8 && std::abs(u) < 0.55)
        return std::abs(u) < 0.15 && v > 0.35 ? 0xFF3A2010 : 0xFFE0C890;
      return 0;
    case 2: {  // three towers with lit windows
      const double aTops[3] = {-0.4, -0.9, -0.2};
      for (int i = 0; i < 3; ++i) {
        const double aLeft = -0.8 + 0.55 * i;
        if (u >= aLeft && u < aLeft + 0.45 && v >= aTops[i] && v < 0.9) {
          const bool isWindow = std::fmod(u - aLeft + 10, 0.15) < 0.07 && std::fmod(v + 10, 0.2) < 0.09;
          return isWindow ? 0xFFF0E070 : 0xFF505868;
        }
      }
      return 0;
    }
    case 3:  // a lighthouse: a striped tapering tower with its lamp
      if (v > -0.75 && v < -0.5 && std::abs(u) < 0.2) return 0xFFFFF080;
      if (v >= -0.5 && v < 0.9 && std::abs(u) < 0.18 + 0.14 * (v + 0.5))
        return int(std::floor((v + 0.5) / 0.28)) % 2 == 0 ? 0xFFD02020 : 0xFFF8F8F8;
      return 0;
    case 4:  // a cave: a dark arch in a mound of rock
      if (u * u / 0.25 + (v - 0.9) * (v - 0.9) / 0.5 < 1 && v < 0.9) return 0xFF151018;
      if (u * u + (v - 0.9) * (v - 0.9) < 1 && v < 0.9) return 0xFF8C8090;
      return 0;
    default:  // a volcano: a brown cone, the lava in its crater and a puff of smoke
      if (v > -0.2 && v < 0.9 && std::abs(u) < 0.15 + 0.75 * (v + 0.2) / 1.1)
        return v < 0 && std::abs(u) < 0.2 ? 0xFFF05010 : 0xFF5A3020;
      if ((u - 0.1) * (u - 0.1) + (v + 0.55) * (v + 0.55) < 0.06) return 0xFFB0A8A0;
      return 0;
  }
}

// The landmark's place: above the zone's centre, where the enter prompt is not.
bool LandmarkAt(int z, double x, double y, uint32_t& theColour) {
  const double aSize = 0.42 * kZones[z].mRadiusY;
  const double u = (x - kZones[z].mX) / aSize;
  const double v = (y - (kZones[z].mY - 0.55 * kZones[z].mRadiusY)) / aSize;
  if (std::abs(u) > 1.2 || std::abs(v) > 1.2) return false;
  theColour = Landmark(z, u, v);
  return theColour != 0;
}

// The name plate's box.
int PlateLeft(int z) { return kZones[z].mX - kPlateWidth / 2; }
int PlateTop(int z) { return kZones[z].mY + kZones[z].mPlateTop; }

bool OnZoneName(int z, double x, double y) {
  return OnLabel(kZones[z].mName, int(x) - PlateLeft(z), int(y) - PlateTop(z), kPlateWidth, kPlateHeight);
}

// The map at (x, y) of art space: sea with white wave dashes, a light shallow rim round the land, sand
// or dark rock on the shore, each zone's ground with its landmark and its name in brown, and a dark line
// on the borders between zones.
uint32_t MapAt(double x, double y) {
  double anEdge = 0;
  double aDistance = 0;
  const int z = ZoneAt(x, y, &anEdge, &aDistance);
  if (z < 0) {
    const int ix = int(x);
    const int iy = int(y);
    const int aRow = iy / 46;
    const bool isDash = iy % 46 < 3 && (ix + aRow * 37) % 110 < 30;
    if (isDash) return 0xFFD8ECF8;
    return aDistance < 1.25 ? Mix(0xFF4AA8D0, 0xFF2A70B0, int((aDistance - 1) * 100), 25)
                            : Mix(0xFF2A70B0, 0xFF143C78, iy, 1200);
  }
  uint32_t aColour = 0;
  if (LandmarkAt(z, x, y, aColour)) return aColour;
  // A plate may reach over a border: its letters stay whole.
  for (int aNamed = 0; aNamed < 6; ++aNamed)
    if (OnZoneName(aNamed, x, y)) return 0xFF3A2410;
  if (anEdge < 0.025) return 0xFF3A2A18;
  if (aDistance > 0.86) return z == 4 || z == 5 ? 0xFF4A4048 : 0xFFE8D8A0;
  // A little texture so the ground is not flat.
  const int aSpeck = (int(x) * 7 + int(y) * 13) % 29;
  return aSpeck < 2 ? Mix(kZones[z].mGround, 0xFF000000, 1, 4) : kZones[z].mGround;
}

uint32_t Grey(uint32_t theColour) {
  const int r = int(theColour >> 16 & 0xFF), g = int(theColour >> 8 & 0xFF), b = int(theColour & 0xFF);
  const int l = (r * 30 + g * 59 + b * 11) / 100 * 3 / 4 + 30;
  return 0xFF000000u | uint32_t(l) << 16 | uint32_t(l) << 8 | uint32_t(l);
}

// The pieces of zone z at art point (x, y).
uint32_t ZonePiece(const std::string& theRecipe, int z, double x, double y) {
  double anEdge = 0;
  const int aZone = ZoneAt(x, y, &anEdge);
  if (theRecipe == "zone-overlay") return aZone == z ? Grey(MapAt(x, y)) : 0;
  if (theRecipe == "zone-icon") {
    uint32_t aColour = 0;
    if (LandmarkAt(z, x, y, aColour)) return Mix(aColour, 0xFFFFE060, 2, 3);
    return 0;
  }
  // The rim: a band along the zone's coast and borders, brightest on the line itself.
  const double d = std::sqrt(std::max(0.0, ZoneDistance(z, x, y)));
  const double aRim = aZone == z ? std::min(1 - d, anEdge) : std::abs(d - 1);
  if (aRim > 0.06 || (aZone != z && aZone >= 0 && d > 1)) return 0;
  return WithAlpha(0xFFFFF0A0, int(255 * (1 - aRim / 0.06)));
}

// A soft cloud: overlapping puffs, opaque in the middle and fading at their rims; each of the three
// shapes puts its puffs differently.
uint32_t Fog(const std::string& theLabel, int x, int y, int w, int h) {
  static const double kPuffs[3][5][3] = {
      {{0.3, 0.55, 0.28}, {0.55, 0.45, 0.34}, {0.75, 0.6, 0.24}, {0.45, 0.7, 0.25}, {0.62, 0.32, 0.2}},
      {{0.25, 0.6, 0.24}, {0.45, 0.4, 0.3}, {0.7, 0.5, 0.3}, {0.55, 0.72, 0.22}, {0.8, 0.68, 0.18}},
      {{0.35, 0.45, 0.3}, {0.6, 0.6, 0.32}, {0.2, 0.68, 0.18}, {0.8, 0.45, 0.2}, {0.5, 0.3, 0.2}}};
  const int aShape = std::clamp(std::atoi(theLabel.c_str()) - 1, 0, 2);
  const double u = (x + 0.5) / w;
  const double v = (y + 0.5) / h;
  double aCover = 0;
  for (const auto& aPuff : kPuffs[aShape]) {
    const double dx = (u - aPuff[0]) / aPuff[2];
    const double dy = (v - aPuff[1]) / (aPuff[2] * 1.3);
    aCover = std::max(aCover, 1 - std::sqrt(dx * dx + dy * dy));
  }
  if (aCover <= 0) return 0;
  return WithAlpha(Mix(0xFFF4F6FA, 0xFFC8D0DC, int(v * 100), 100), int(std::min(1.0, aCover * 2.5) * 235));
}

// A dot of the path: dark red with a darker rim.
uint32_t Dot(int x, int y, int w, int h) {
  const int dx = 2 * x + 1 - w;
  const int dy = 2 * y + 1 - h;
  const int r = std::min(w, h) - 1;
  const int d2 = dx * dx + dy * dy;
  if (d2 > r * r) return 0;
  return d2 * 100 > r * r * 55 ? 0xFF401008 : 0xFFC02818;
}

// The pin: a red head over a steel needle whose point is at the bottom middle.
uint32_t Pin(int x, int y, int w, int h) {
  const int cx = w / 2;
  const int r = std::max(2, w * 7 / 20);
  const int cy = r + 1;
  const int dx = x - cx;
  const int dy = y - cy;
  if (dx * dx + dy * dy <= r * r) return dx + dy < -r / 2 ? 0xFFFF9080 : 0xFFD01818;
  if (y > cy && std::abs(dx) <= std::max(1, w / 20) * (h - y) / std::max(1, h - cy)) return 0xFF909098;
  return 0;
}

// The label in theFill with a dark outline, on clear.
uint32_t Lettering(const std::string& theLabel, int x, int y, int w, int h, uint32_t theFill) {
  if (OnLabel(theLabel, x, y, w, h)) return theFill;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (OnLabel(theLabel, x + dx, y + dy, w, h)) return 0xFF201008;
  return 0;
}

// A name plate, a prompt or a card's caption: cel 0 bright (the glowing look), cel 1 plain, cel 2 dark.
uint32_t Caption(const std::string& theLabel, int theCel, int x, int y, int w, int h) {
  const uint32_t aFill = theCel == 0 ? 0xFFFFF070u : theCel == 1 ? 0xFFF8F0D8u : 0xFFC09030u;
  const uint32_t aPixel = Lettering(theLabel, x, y, w, h, aFill);
  if (aPixel != 0 || theCel != 0) return aPixel;
  // The glow's halo.
  for (int aReach = 3; aReach <= 6; ++aReach)
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
      if (OnLabel(theLabel, x + dx * aReach, y + dy * aReach, w, h))
        return WithAlpha(0xFFFFE060, 150 - 20 * aReach);
  return 0;
}

// The arrow beside the prompt, pointing right at it; cel 0 bright, cel 1 pale.
uint32_t Arrow(int theCel, int x, int y, int w, int h) {
  const int aMiddle = h / 2;
  const int aReach = std::abs(y - aMiddle);
  const bool isHead = x >= w / 2 && aReach * w < (w - x) * h;
  const bool isShaft = x < w / 2 && aReach < h / 6;
  if (!isHead && !isShaft) return 0;
  return theCel == 0 ? 0xFFFFE040u : 0xFFF0E8D0u;
}

bool InRoundedBox(int x, int y, int w, int h, int r) {
  const int dx = std::max({0, r - x, x - (w - 1 - r)});
  const int dy = std::max({0, r - y, y - (h - 1 - r)});
  return dx * dx + dy * dy <= r * r;
}

// The parchment plaque with the map's title.
uint32_t Legend(const std::string& theLabel, int x, int y, int w, int h) {
  if (!InRoundedBox(x, y, w, h, h / 5)) return 0;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge < std::max(2, h / 25)) return 0xFF6A4420;
  if (OnLabel(theLabel, x, y, w, h)) return 0xFF4A2810;
  return Mix(0xFFF0E0B0, 0xFFD8C088, y, h);
}

// The closed book of postcards: a leather cover with its spine and the label; lit when over, darker
// when pressed.
uint32_t ClosedBook(const std::string& theLabel, int theCel, int x, int y, int w, int h) {
  if (!InRoundedBox(x, y, w, h, std::max(2, w / 16))) return 0;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  const uint32_t aLeather = theCel == 1 ? 0xFFA04A28u : theCel == 2 ? 0xFF5A2010u : 0xFF803818u;
  if (x > w - w / 12) return y % 6 < 3 ? 0xFFF0E8D0 : 0xFFC8C0A8;  // the pages' edge
  if (x < w / 8) return Mix(aLeather, 0xFF000000, 1, 3);           // the spine
  if (anEdge < std::max(2, w / 40)) return 0xFFD8A848;
  if (OnLabel(theLabel, x - w / 16, y, w - w / 8, h)) return theCel == 1 ? 0xFFFFF0A0 : 0xFFE8C050;
  return aLeather;
}

// The open book's cover behind its pages.
uint32_t BookCover(int x, int y, int w, int h) {
  if (!InRoundedBox(x, y, w, h, std::max(2, w / 40))) return 0;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge < std::max(2, w / 150)) return 0xFFD8A848;
  return std::abs(2 * x - w) < w / 60 ? 0xFF3A140A : Mix(0xFF7A3418, 0xFF4A1C0C, y, h);
}

// The two open pages, a shadow in the gutter between them and faint ruled lines.
uint32_t BookPages(int x, int y, int w, int h) {
  const int aGutter = std::abs(2 * x - w);
  if (aGutter < w / 80) return 0xFF8A7A60;
  const int aShade = std::max(0, w / 10 - aGutter);
  const uint32_t aPaper = Mix(0xFFF6ECD2, 0xFFC8B890, aShade, w / 10);
  return y % std::max(4, h / 30) == 0 ? Mix(aPaper, 0xFF8090B0, 1, 6) : aPaper;
}

// A postcard of the zone named by the label: a white border round a dark band at the top (where the
// game writes "Zone n"), the zone's landscape with its landmark under a blue sky, and the zone's name.
uint32_t Postcard(const std::string& theLabel, int x, int y, int w, int h) {
  const int z = ZoneByName(theLabel);
  const int aBorder = std::max(2, h / 25);
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge == 0) return 0xFF7A7060;
  if (anEdge < aBorder) return 0xFFFAF6EA;
  const int u = x - aBorder;
  const int v = y - aBorder;
  const int iw = w - 2 * aBorder;
  const int ih = h - 2 * aBorder;
  if (v < ih * 26 / 100) return Mix(kZones[z].mGround, 0xFF000000, 2, 3);
  if (v >= ih * 74 / 100) {
    const int aTop = ih * 74 / 100;
    const uint32_t aLetter = Lettering(theLabel, u, v - aTop, iw, ih - aTop, 0xFFFFFFFF);
    return aLetter != 0 ? aLetter : Mix(kZones[z].mGround, 0xFF000000, 1, 2);
  }
  // The picture: the landmark standing on the zone's ground, sky behind.
  const double aSize = ih * 0.2;
  const uint32_t aMark = Landmark(z, (u - iw / 2.0) / aSize, (v - ih * 0.48) / aSize);
  if (aMark != 0) return aMark;
  return v > ih * 60 / 100 ? kZones[z].mGround
                           : Mix(0xFF70B0E8, 0xFFD8ECF8, v - ih * 26 / 100, ih * 34 / 100);
}

// A soft dark shadow the size of what casts it.
uint32_t Shadow(int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  const int aSoft = std::max(1, std::min(w, h) / 20);
  return WithAlpha(0xFF000000, 140 * std::min(anEdge + 1, aSoft) / aSoft);
}

// The continue card: a framed parchment card with a frog-life sign left of the lives' count; lit when
// over, darker when pressed.
uint32_t ContinueCard(int theCel, int x, int y, int w, int h) {
  if (!InRoundedBox(x, y, w, h, w / 14)) return 0;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge < std::max(2, w / 60)) return 0xFF5A3A18;
  if (anEdge < std::max(4, w / 30)) return 0xFFD8A848;
  // The frog-life sign beside the lives (their text starts at 230 of 440, 326 down).
  const int fx = x - w * 190 / 440;
  const int fy = y - h * 300 / 360;
  const int fr = w * 22 / 440;
  if (fx * fx + fy * fy <= fr * fr) return std::abs(fx) < fr / 2 && fy < -fr / 3 ? 0xFFFFFFFF : 0xFF30A040;
  const uint32_t aPaper = theCel == 1 ? 0xFFFFF4D8u : theCel == 2 ? 0xFFD8C8A0u : 0xFFF4E6C0u;
  return Mix(aPaper, Mix(aPaper, 0xFF000000, 1, 5), y, h);
}

// The glowing rim round the card.
uint32_t RimGlow(int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  const int aBand = std::max(2, w / 40);
  if (anEdge >= aBand) return 0;
  return WithAlpha(0xFFFFFFC0, 255 * (anEdge + 1) / aBand);
}

// The plaque behind the level and score texts.
uint32_t LevelInfo(int x, int y, int w, int h) {
  if (!InRoundedBox(x, y, w, h, h / 6)) return 0;
  return std::min({x, y, w - 1 - x, h - 1 - y}) < 2 ? 0xFFD8A848 : 0xE0182838;
}

}  // namespace

bool IsMapRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {"map",    "zone-overlay", "zone-icon",  "zone-hilite", "zone-text",
                                         "fog",    "dot",          "pin",        "caption",     "arrow",
                                         "legend", "book",         "book-cover", "book-pages",  "postcard",
                                         "shadow", "card",         "rimglow",    "levelinfo"};
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t MapPixel(const ArtRow& theArt, int theCel, int x, int y, int theWidth, int theHeight) {
  const std::string& r = theArt.mRecipe;
  const int w = theWidth;
  const int h = theHeight;
  if (r == "map" || r.rfind("zone-", 0) == 0) {
    // The point in art space: the picture may be the 600 set's, half the size.
    const double aScaleX = double(theArt.mWidth) / std::max(1, w * std::max(1, theArt.mCols));
    const double aScaleY = double(theArt.mHeight) / std::max(1, h * std::max(1, theArt.mRows));
    const double ax = theArt.mXOffset + (x + 0.5) * aScaleX;
    const double ay = theArt.mYOffset + (y + 0.5) * aScaleY;
    if (r == "map") return MapAt(ax, ay);
    if (r == "zone-text") return Caption(theArt.mLabel, theCel, x, y, w, h);
    return ZonePiece(r, ZoneByName(theArt.mLabel), ax, ay);
  }
  if (r == "fog") return Fog(theArt.mLabel, x, y, w, h);
  if (r == "dot") return Dot(x, y, w, h);
  if (r == "pin") return Pin(x, y, w, h);
  if (r == "caption") return Caption(theArt.mLabel, theCel, x, y, w, h);
  if (r == "arrow") return Arrow(theCel, x, y, w, h);
  if (r == "legend") return Legend(theArt.mLabel, x, y, w, h);
  if (r == "book") return ClosedBook(theArt.mLabel, theCel, x, y, w, h);
  if (r == "book-cover") return BookCover(x, y, w, h);
  if (r == "book-pages") return BookPages(x, y, w, h);
  if (r == "postcard") return Postcard(theArt.mLabel, x, y, w, h);
  if (r == "shadow") return Shadow(x, y, w, h);
  if (r == "card") return ContinueCard(theCel, x, y, w, h);
  if (r == "rimglow") return RimGlow(x, y, w, h);
  return LevelInfo(x, y, w, h);
}

}  // namespace Standin
