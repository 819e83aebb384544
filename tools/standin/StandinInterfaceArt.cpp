#include "StandinInterfaceArt.h"

#include "StandinMenuArt.h"
#include "StandinSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace Standin {

namespace {

constexpr uint32_t kClear = 0;
constexpr uint32_t kInk = 0xFF1A0E06u;
constexpr uint32_t kGold = 0xFFD8A848u;
constexpr uint32_t kPaleGold = 0xFFFFE890u;
constexpr uint32_t kDarkWood = 0xFF3A2210u;

// How far (x, y) lies inside a w x h rectangle whose corners are rounded by r: negative outside, 0 on the
// outline, growing inwards.
double Inside(double x, double y, double w, double h, double r) {
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  const double dx = std::max({0.0, r - cx, cx - (w - r)});
  const double dy = std::max({0.0, r - cy, cy - (h - r)});
  if (dx > 0 && dy > 0) return r - std::sqrt(dx * dx + dy * dy);
  return std::min({cx, cy, w - cx, h - cy});
}

// A wooden plank with rounded corners, a dark rim and a gold bevel: theLook 0 at rest, 1 lit, 2 pressed.
uint32_t Plank(int theLook, int x, int y, int w, int h) {
  const double aRim = std::max(1.0, h / 24.0);
  const double d = Inside(x, y, w, h, std::min(w, h) / 4.0);
  if (d < 0) return kClear;
  if (d < aRim) return kDarkWood;
  if (d < 2 * aRim) return theLook == 1 ? kPaleGold : kGold;
  const uint32_t aTop = theLook == 1 ? 0xFFC08848u : theLook == 2 ? 0xFF5A3414u : 0xFFA06A34u;
  const uint32_t aBottom = theLook == 1 ? 0xFF8A5A28u : theLook == 2 ? 0xFF7A4A20u : 0xFF6A4018u;
  // Faint grain along the plank.
  const int aGrain = (y * 7 + (x / std::max(1, w / 5)) * 3) % std::max(3, h / 6) == 0 ? 1 : 0;
  const uint32_t aColour = Mix(aTop, aBottom, y, h);
  return aGrain != 0 ? Mix(aColour, kDarkWood, 1, 5) : aColour;
}

// A plank carrying its label in white (pale gold when lit); a pressed plank's label sits a little lower.
uint32_t LabelledPlank(const std::string& theLabel, int theLook, int x, int y, int w, int h) {
  const uint32_t aWood = Plank(theLook, x, y, w, h);
  if ((aWood >> 24) == 0 || theLabel.empty()) return aWood;
  const int aShift = theLook == 2 ? std::max(1, h / 24) : 0;
  return SmoothLettered(theLabel, x - aShift, y - aShift, w, h, 50, theLook == 1 ? 0xFFFFF0A0u : 0xFFFFFFFFu,
                        aWood);
}

// The dialog's body, stretched as nine pieces: a dark wooden panel, lighter towards its edge, with a gold
// line inside it. The middle is plain, so that stretching it shows no bands.
uint32_t DialogBox(int x, int y, int w, int h) {
  const double d = Inside(x, y, w, h, std::min(w, h) / 8.0);
  if (d < 0) return kClear;
  const double aUnit = std::max(1.0, std::min(w, h) / 64.0);
  if (d < aUnit) return kDarkWood;
  if (d >= 4 * aUnit && d < 5 * aUnit) return kGold;
  constexpr uint32_t kPanel = 0xFF301E0Eu;
  return d < 4 * aUnit ? Mix(0xFF6A4420u, kPanel, int(d), int(4 * aUnit)) : kPanel;
}

// The panel behind a slider or a check box: a dark opaque inset, a shadowed upper lip and a lit lower one.
// The same all along, since the check box draws it once stretched and once at its own size over that.
uint32_t Marquee(int y, int h) {
  const int aLip = std::max(1, h / 16);
  if (y < aLip) return kDarkWood;
  if (y >= h - aLip) return 0xFFB08040u;
  return Mix(0xFF1E120Au, 0xFF3A2816u, y, h);
}

// ---- The dialog's frame: bamboo poles lashed at the corners, a carved crest at the top ----------------

// A bamboo pole across theAcross (0 at one side to theThick at the other), lit a third of the way in.
uint32_t Bamboo(double theAcross, double theThick) {
  if (theAcross < 0 || theAcross >= theThick) return kClear;
  const double aRim = std::max(1.0, theThick / 16);
  if (theAcross < aRim || theAcross >= theThick - aRim) return 0xFF3A2A08u;
  const int aFromLight = int(std::abs(theAcross - theThick / 3) * 256 / theThick);
  return Mix(0xFFF0D890u, 0xFF8A6418u, aFromLight, 171);
}

// The rope that ties two poles where they cross: tan turns with dark gaps.
uint32_t Rope(int x, int y, int theThick) {
  const int aTurn = std::max(3, theThick / 4);
  const int aPhase = (x + y) % aTurn;
  return aPhase == 0 ? 0xFF4A3010u : Mix(0xFFE0C890u, 0xFFA07838u, aPhase, aTurn);
}

// A corner: the rail along its top (or bottom) edge, the pole down its left (or right) edge, lashed where
// they cross; theLabel is TL, TR, BL or BR. The poles are 24 of the corner's 64 units thick, as the rail and
// edge tiles are.
uint32_t BambooCorner(const std::string& theLabel, int x, int y, int w, int h) {
  const int t = std::max(2, w * 24 / 64);
  const bool isTop = theLabel.empty() || theLabel[0] != 'B';
  const bool isLeft = theLabel.size() < 2 || theLabel[1] != 'R';
  const int aRailY = isTop ? y : y - (h - t);
  const int aPoleX = isLeft ? x : x - (w - t);
  const bool inRail = aRailY >= 0 && aRailY < t;
  const bool inPole = aPoleX >= 0 && aPoleX < t;
  if (inRail && inPole) return Rope(x, y, t);
  if (inRail) return Bamboo(aRailY, t);
  if (inPole) return Bamboo(aPoleX, t);
  return kClear;
}

// The crest over the frame's top rail: a carved wooden shield with a gold rim, a frog's face in its middle.
uint32_t FrogFace(int x, int y, int w, int h);
uint32_t Crest(int x, int y, int w, int h) {
  const double d = Inside(x, y, w, h * 0.92, std::min(w, h) / 3.0);
  if (d < 0) return kClear;
  const double aRim = std::max(1.0, h / 40.0);
  if (d < aRim) return kDarkWood;
  if (d < 3 * aRim) return kGold;
  const int aSize = h * 3 / 5;
  const uint32_t aFace = FrogFace(x - (w - aSize) / 2, y - h / 6, aSize, aSize);
  if (aFace != kClear && x >= (w - aSize) / 2 && y >= h / 6) return aFace;
  return Mix(0xFFA06A34u, 0xFF5A3414u, y, h);
}

// A check box: a dark square well with a gold rim; checked, a green tick fills it. Lit boxes have a
// paler rim.
uint32_t CheckBox(bool isChecked, bool isLit, int x, int y, int w, int h) {
  const double s = std::min(w, h);
  const double d = Inside(x, y, s, s, s / 6);
  if (d < 0) return kClear;
  if (d < s / 20) return kDarkWood;
  if (d < s / 8) return isLit ? kPaleGold : kGold;
  if (isChecked) {
    // The tick: a short stroke down to the bottom point, then a long one up to the top right.
    const double px = (x + 0.5) / s;
    const double py = (y + 0.5) / s;
    auto Near = [&](double ax, double ay, double bx, double by) {
      const double vx = bx - ax;
      const double vy = by - ay;
      const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
      const double ex = px - ax - t * vx;
      const double ey = py - ay - t * vy;
      return std::sqrt(ex * ex + ey * ey);
    };
    const double aDistance = std::min(Near(0.24, 0.52, 0.43, 0.72), Near(0.43, 0.72, 0.78, 0.27));
    if (aDistance < 0.1) return Mix(0xFF70F060u, 0xFF208A20u, y, h);
    if (aDistance < 0.135) return 0xFF0A2A0Au;
  }
  return Mix(0xFF140C06u, 0xFF2E1E10u, y, h);
}

// The slider's track, a groove with rounded ends, cut by the slider into three equal pieces: the ends
// and a middle that repeats.
uint32_t SliderTrack(int x, int y, int w, int h) {
  const double d = Inside(x, y, w, h, h / 2.0);
  if (d < 0) return kClear;
  if (d < std::max(1.0, h / 12.0)) return kDarkWood;
  if (d < std::max(2.0, h / 6.0)) return kGold;
  // The groove is shadowed at the top and catches light at the bottom.
  return Mix(0xFF0E0804u, 0xFF4A3420u, y, h);
}

// The slider's thumb: an upright gold knob with three grip lines.
uint32_t SliderThumb(int x, int y, int w, int h) {
  const double aWidth = w * 0.7;
  const double d = Inside(x - (w - aWidth) / 2, y, aWidth, h, aWidth / 2);
  if (d < 0) return kClear;
  if (d < std::max(1.0, w / 16.0)) return kInk;
  const int aMiddle = h / 2;
  const int aGap = std::max(2, h / 8);
  const bool isGrip =
      std::abs(x - w / 2) < w / 5 && (y == aMiddle || y == aMiddle - aGap || y == aMiddle + aGap);
  if (isGrip) return 0xFF7A5418u;
  // Lit from the upper left.
  const int aLight = std::abs(x - w * 2 / 5) + std::abs(y - h / 3);
  return Mix(0xFFFFF0A0u, 0xFFB07818u, aLight, w + h / 2);
}

// ---- Cursors: 48 x 48 pictures drawn centred on the pointer, so the point is at the middle. -------------

// Whether (px, py) lies inside the polygon.
bool InPolygon(const std::pair<double, double>* thePoints, int theCount, double px, double py) {
  bool isIn = false;
  for (int i = 0, j = theCount - 1; i < theCount; j = i++) {
    const auto [xi, yi] = thePoints[i];
    const auto [xj, yj] = thePoints[j];
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) isIn = !isIn;
  }
  return isIn;
}

// The arrow, its tip at the middle, in fractions of the half side.
bool InArrow(double u, double v) {
  static const std::pair<double, double> kArrow[] = {{0, 0},       {0, 0.86},   {0.22, 0.66}, {0.38, 0.98},
                                                     {0.53, 0.91}, {0.37, 0.6}, {0.64, 0.6}};
  return InPolygon(kArrow, int(std::size(kArrow)), u, v);
}

// The pointing hand: the index finger's tip at the middle, the fist below it, the thumb on its left.
bool InHand(double u, double v) {
  auto InBox = [&](double l, double t, double r, double b, double theRound) {
    return Inside(u * 1000 - l * 1000, v * 1000 - t * 1000, (r - l) * 1000, (b - t) * 1000,
                  theRound * 1000) >= 0;
  };
  return InBox(-0.1, 0, 0.12, 0.6, 0.11) || InBox(-0.12, 0.38, 0.62, 0.98, 0.14) ||
         InBox(-0.34, 0.46, 0.0, 0.66, 0.09);
}

// The closed hand that drags: a fist with four curled fingers, gaps between them, about the middle.
bool InGrab(double u, double v) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(u - (-0.24 + 0.24 * i)) < 0.025 && v < 0.05) return false;
  if (Inside(u * 1000 + 480, v * 1000 + 300, 960, 780, 180) >= 0) return true;
  for (int i = 0; i < 4; ++i) {
    const double dx = u - (-0.36 + 0.24 * i);
    const double dy = v + 0.32;
    if (dx * dx + dy * dy < 0.14 * 0.14) return true;
  }
  return false;
}

// The text cursor: an I-beam about the middle.
bool InBeam(double u, double v) {
  if (std::abs(v) > 0.8) return false;
  if (std::abs(u) < 0.07) return true;
  return std::abs(v) > 0.68 && std::abs(u) < 0.3;
}

// A shape in white with a black outline two pixels wide; theShape takes the half side's fractions about
// the middle.
template <typename Shape>
uint32_t Outlined(const Shape& theShape, bool isDark, int x, int y, int w, int h) {
  const double aHalf = std::min(w, h) / 2.0;
  auto At = [&](double px, double py) { return theShape((px - w / 2.0) / aHalf, (py - h / 2.0) / aHalf); };
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  if (At(cx, cy)) return isDark ? kInk : 0xFFFFFFFFu;
  const double aReach = std::max(1.0, aHalf / 12);
  for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1},
                               std::pair{-1, -1}, std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}})
    if (At(cx + dx * aReach, cy + dy * aReach)) return isDark ? 0xFFFFFFFFu : kInk;
  return kClear;
}

// The ball cursor: a ring of the loaded ball's colour with four ticks and a dot at the aim point.
uint32_t AimCursor(uint32_t theColour, int x, int y, int w, int h) {
  const double dx = x + 0.5 - w / 2.0;
  const double dy = y + 0.5 - h / 2.0;
  const double aHalf = std::min(w, h) / 2.0;
  const double r = std::sqrt(dx * dx + dy * dy) / aHalf;
  const bool isTick = (std::abs(dx) < aHalf * 0.06 || std::abs(dy) < aHalf * 0.06) && r > 0.3 && r < 0.95;
  const bool isRing = r > 0.5 && r < 0.72;
  const bool isDot = r < 0.14;
  if (isRing || isTick || isDot) return theColour | 0xFF000000u;
  const bool isEdge = (r > 0.42 && r < 0.8) || r < 0.22 ||
                      ((std::abs(dx) < aHalf * 0.14 || std::abs(dy) < aHalf * 0.14) && r > 0.24 && r < 1.0);
  return isEdge ? 0xC0000000u : kClear;
}

// ---- The heads-up bar -----------------------------------------------------------------------------

// The bar across the top, in its 1920 x 80 art units (drawn from 80 left of the playfield): dark wood with
// a bamboo trim along its foot and a clear window where the score's roller, drawn before it, shows (the
// roller's 256 x 60 frame lies at 182, 16).
uint32_t MenuBar(int x, int y, int w, int h) {
  const int u = int(int64_t(x) * 1920 / std::max(1, w));
  const int v = int(int64_t(y) * 80 / std::max(1, h));
  if (Inside(u - 182, v - 16, 256, 60, 14) >= 0) return kClear;
  if (v >= 70) return v >= 77 ? kDarkWood : Mix(0xFFF0D890u, 0xFF8A6418u, std::abs(v - 72), 5);
  const bool isGrain = (v * 5 + u / 240) % 11 == 0;
  const uint32_t aWood = Mix(0xFF5A3A1Cu, 0xFF2E1C0Cu, v, 70);
  return (isGrain ? Mix(aWood, kDarkWood, 1, 2) : aWood) & 0xF0FFFFFFu;
}

// The challenge's bar, in its 1920 x 80 art units (drawn from 80 left of the playfield): the heads-up
// bar's wood with the score's window, and a clear trough (gold-rimmed) where the bonus meter drawn before it
// shows at 480, 22 (560 x 36).
uint32_t GauntletBar(int x, int y, int w, int h) {
  const int u = int(int64_t(x) * 1920 / std::max(1, w));
  const int v = int(int64_t(y) * 80 / std::max(1, h));
  const double aTrough = Inside(u - 480, v - 22, 560, 36, 12);
  if (aTrough >= 0) return kClear;
  if (aTrough > -4 && v < 70) return kGold;
  return MenuBar(u, v, 1920, 80);
}

// The panel a boss fight shows at the top right instead of the bar: the bar's dark wood and bamboo trim,
// its left end rounded.
uint32_t BossBar(int x, int y, int w, int h) {
  const double d = Inside(x, y, w + h, h, h / 2.0);
  if (d < 0) return kClear;
  if (d < std::max(1, h / 20)) return kDarkWood;
  // The bar's wood, from a stretch of it without the score's window.
  return MenuBar(1000 + int(int64_t(x) * 900 / std::max(1, w)), int(int64_t(y) * 80 / std::max(1, h)), 1920,
                 80) |
         0xFF000000u;
}

// A gold "=" sign with a dark outline, the bars' ends rounded.
uint32_t EqualsSign(int x, int y, int w, int h) {
  const double aBar = h * 0.16;
  for (const double aTop : {h * 0.28, h * 0.56}) {
    const double d = Inside(x - w * 0.12, y - aTop, w * 0.76, aBar, aBar / 2);
    if (d >= std::max(1.0, h / 30.0)) return y - aTop < aBar / 2 ? kPaleGold : kGold;
    if (d >= 0) return kDarkWood;
  }
  return kClear;
}

// A red glow filling a rounded window, strongest at its rim: the clock's warning flash.
uint32_t TimerFlash(int x, int y, int w, int h) {
  const double d = Inside(x, y, w, h, h / 3.0);
  if (d < 0) return kClear;
  const double anAlpha = std::clamp(1.0 - d / (h * 0.5), 0.35, 1.0);
  return uint32_t(anAlpha * 230) << 24 | 0x00FF3020u;
}

// The bar's end pieces: a short bamboo post with a gold band, standing in the middle of the cel.
uint32_t BarPost(int x, int y, int w, int h) {
  const double aWidth = w * 0.36;
  const double d = Inside(x - (w - aWidth) / 2, y, aWidth, h * 0.9, aWidth / 2);
  if (d < 0) return kClear;
  if (d < std::max(1.0, w / 32.0)) return kDarkWood;
  if (std::abs(y - h * 45 / 100) < std::max(1, h / 16)) return kGold;
  const int aAcross = std::abs(int(2 * x + 1 - w)) * 256 / std::max(1, int(aWidth));
  return Mix(0xFFD8C070u, 0xFF7A6420u, aAcross, 256);
}

// The frame behind the score's digits: a dark window with a gold rim.
uint32_t RollerFrame(int x, int y, int w, int h) {
  const double d = Inside(x, y, w, h, h / 4.0);
  if (d < 0) return kClear;
  if (d < std::max(1.0, h / 30.0)) return kInk;
  if (d < std::max(2.0, h / 12.0)) return kGold;
  return Mix(0xFF0C0804u, 0xFF2A1C10u, y, h);
}

// A digit of the score: gold with a dark outline on clear; cel 0 blank, then 1 to 9, then 0.
uint32_t Digit(int theCel, int x, int y, int w, int h) {
  if (theCel == 0) return kClear;
  const std::string aDigit(1, char('0' + theCel % 10));
  return SmoothLettered(aDigit, x, y, w, h, 78, Mix(0xFFFFF0A0u, 0xFFE0A020u, y, h), kClear);
}

// The gold ball at the bar's tip, turning through its cels: a shaded gold sphere whose glint moves round.
uint32_t GoldBall(int theCel, int theCels, int x, int y, int w, int h) {
  const double r = std::min(w, h) / 2.0 - 1;
  const double dx = x + 0.5 - w / 2.0;
  const double dy = y + 0.5 - h / 2.0;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d > r) return kClear;
  if (d > r - std::max(1.0, r / 10)) return 0xFF6A4808u;
  const double anAngle = 2 * 3.14159265358979 * theCel / std::max(1, theCels);
  const double gx = dx - r * 0.55 * std::cos(anAngle);
  const double gy = dy - r * 0.55 * std::sin(anAngle);
  if (gx * gx + gy * gy < r * r * 0.04) return 0xFFFFFFF0u;
  const double lx = dx + r * 0.35;
  const double ly = dy + r * 0.4;
  return Mix(0xFFFFE070u, 0xFF9A6A10u, int(std::sqrt(lx * lx + ly * ly)), int(2 * r));
}

// The lives window's rim: a gold-lined wooden bezel round a clear window.
uint32_t LivesRim(int x, int y, int w, int h) {
  const double d = Inside(x, y, w, h, h / 4.0);
  const double aBand = std::max(2.0, h / 10.0);
  if (d < 0 || d >= aBand) return kClear;
  if (d < 1 || d >= aBand - 1) return kInk;
  return Mix(kGold, 0xFF8A6020u, y, h);
}

// ---- The statistics screen ----------------------------------------------------------------------------

// The board behind the level's statistics, in its 1920 x 1200 art space (the 160-unit margin included):
// a bamboo-framed jungle board, a dark slate where the texts are written, a round frame for the boss on
// the left and a groove for the ten level pips.
uint32_t StatsBoard(int x, int y, int w, int h) {
  const int u = int(int64_t(x) * 1920 / std::max(1, w));
  const int v = int(int64_t(y) * 1200 / std::max(1, h));
  // The pips' groove under the level's number, cut into the slate where the texts run (840 to 1620 across,
  // 300 to 720 down).
  const double aGroove = Inside(u - 850, v - 424, 720, 52, 26);
  if (aGroove >= 0) return aGroove < 3 ? kGold : 0xFF0E160Eu;
  const double aSlate = Inside(u - 820, v - 290, 820, 470, 30);
  if (aSlate >= 0) {
    if (aSlate < 6) return kDarkWood;
    if (aSlate < 12) return kGold;
    return Mix(0xFF243A2Au, 0xFF142218u, v - 290, 470);
  }
  // The boss's round frame.
  const double bx = u - 500.0;
  const double by = v - 640.0;
  const double aRing = std::sqrt(bx * bx + by * by);
  if (aRing < 200)
    return aRing > 184 ? kGold : aRing > 176 ? kDarkWood : Mix(0xFF3A2A1Au, 0xFF1A120Au, int(aRing), 200);
  // Bamboo round the edge of the screen (1600 x 1200 from 160), dark jungle leaves inside.
  const int anEdge = std::min({u - 160, v, 1760 - u, 1200 - v});
  if (anEdge >= 0 && anEdge < 40) {
    const bool isNode = ((anEdge == v ? u : v) % 160) < 8;
    return isNode ? 0xFF6A7A20u : Mix(0xFFB8D060u, 0xFF4A6A18u, std::abs(anEdge - 14), 26);
  }
  // Dark jungle: broad leaves as soft diagonal bands, darker towards the foot.
  const bool isLeaf = ((u + 2 * v) / 90 + (u - v + 2400) / 150) % 4 == 0;
  return Mix(isLeaf ? 0xFF1C4420u : 0xFF183C1Cu, 0xFF0C2010u, v, 1200);
}

// A pip: a gold coin for each level of the zone done.
uint32_t Pip(int x, int y, int w, int h) {
  const double r = std::min(w, h) * 0.42;
  const double dx = x + 0.5 - w / 2.0;
  const double dy = y + 0.5 - h / 2.0;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d > r) return kClear;
  if (d > r - std::max(1.0, r / 6)) return 0xFF6A4808u;
  const double aLight = std::min(2 * r, std::abs(dx + r * 0.3) + std::abs(dy + r * 0.3));
  return Mix(0xFFFFF0A0u, 0xFFC08818u, int(aLight), int(2 * r));
}

// The small frog's face: a green head with two bulging eyes and a smile.
uint32_t FrogFace(int x, int y, int w, int h) {
  if (x < 0 || y < 0 || x >= w || y >= h) return kClear;
  const double u = (x + 0.5) / w;
  const double v = (y + 0.5) / h;
  auto In = [&](double cx, double cy, double rx, double ry) {
    const double dx = (u - cx) / rx;
    const double dy = (v - cy) / ry;
    return dx * dx + dy * dy <= 1;
  };
  for (const double aSide : {0.3, 0.7}) {
    if (In(aSide, 0.3, 0.06, 0.07)) return kInk;
    if (In(aSide, 0.3, 0.13, 0.14)) return 0xFFF8F8F0u;
    if (In(aSide, 0.3, 0.17, 0.18)) return 0xFF1C6428u;
  }
  if (!In(0.5, 0.62, 0.46, 0.34)) return kClear;
  if (In(0.5, 0.6, 0.26, 0.16) && !In(0.5, 0.55, 0.26, 0.16)) return 0xFF14401Au;
  return In(0.5, 0.62, 0.42, 0.3) ? 0xFF3CB043u : 0xFF1C6428u;
}

// The tips' arrow, pointing right along the picture's middle (the tip turns it to its side): a gold shaft
// and head with a dark rim, lighter along the top.
uint32_t TipArrow(int x, int y, int w, int h) {
  const double aMiddle = h / 2.0;
  const double aDy = std::fabs(y + 0.5 - aMiddle);
  const double aHeadStart = w * 0.55;
  const double aRim = std::max(1.5, h / 20.0);
  double anInside = -1;  // how far (x, y) lies inside the arrow, negative outside
  const double cx = x + 0.5;
  if (cx < aHeadStart) {
    const double aHalfShaft = h * 0.18;
    anInside = std::min({aHalfShaft - aDy, cx - 1, aHeadStart - cx + aHalfShaft});
  } else {
    // The head: a triangle from the full height at its start to a point at the right edge.
    const double aHalf = (h / 2.0 - 1) * (w - 1 - cx) / (w - 1 - aHeadStart);
    anInside = std::min(aHalf - aDy, cx - aHeadStart + h * 0.5);
  }
  if (anInside < 0) return kClear;
  if (anInside < aRim) return kDarkWood;
  return y + 0.5 < aMiddle ? kPaleGold : kGold;
}

}  // namespace

bool IsInterfaceRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {
      "dialog-box",   "dialog-button", "marquee",     "check",       "checked",       "slider-track",
      "slider-thumb", "cursor-arrow",  "cursor-hand", "cursor-grab", "cursor-text",   "cursor-aim",
      "bar-post",     "roller-frame",  "digits",      "gold-ball",   "lives-rim",     "stats-board",
      "pip",          "frog-face",     "plank",       "plank-lit",   "plank-pressed", "bamboo-rail",
      "bamboo-pole",  "bamboo-corner", "crest",       "menu-bar",    "tip-arrow",     "gauntlet-bar",
      "boss-bar",     "equals",        "timer-flash"};
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t InterfacePixel(const ArtRow& theArt, int theCel, int x, int y, int theWidth, int theHeight,
                        uint32_t theColour) {
  const std::string& r = theArt.mRecipe;
  const int w = std::max(1, theWidth);
  const int h = std::max(1, theHeight);
  if (r == "dialog-box") return DialogBox(x, y, w, h);
  // The dialog button's looks: at rest, lit, pressed; the game writes the label over them.
  if (r == "dialog-button") return Plank(std::min(theCel, 2), x, y, w, h);
  if (r == "marquee") return Marquee(y, h);
  if (r == "bamboo-rail") return Bamboo(y, h);
  if (r == "bamboo-pole") return Bamboo(x, w);
  if (r == "bamboo-corner") return BambooCorner(theArt.mLabel, x, y, w, h);
  if (r == "crest") return Crest(x, y, w, h);
  if (r == "check" || r == "checked") return CheckBox(r == "checked", theArt.mLabel == "LIT", x, y, w, h);
  if (r == "slider-track") return SliderTrack(x, y, w, h);
  if (r == "slider-thumb") return SliderThumb(x, y, w, h);
  if (r == "cursor-arrow") return Outlined(InArrow, false, x, y, w, h);
  if (r == "cursor-hand") return Outlined(InHand, false, x, y, w, h);
  if (r == "cursor-grab") return Outlined(InGrab, false, x, y, w, h);
  if (r == "cursor-text") return Outlined(InBeam, true, x, y, w, h);
  if (r == "cursor-aim") return AimCursor(theColour, x, y, w, h);
  if (r == "bar-post") return BarPost(x, y, w, h);
  if (r == "menu-bar") return MenuBar(x, y, w, h);
  if (r == "gauntlet-bar") return GauntletBar(x, y, w, h);
  if (r == "boss-bar") return BossBar(x, y, w, h);
  if (r == "equals") return EqualsSign(x, y, w, h);
  if (r == "timer-flash") return TimerFlash(x, y, w, h);
  if (r == "roller-frame") return RollerFrame(x, y, w, h);
  if (r == "digits") return Digit(theCel, x, y, w, h);
  if (r == "gold-ball") return GoldBall(theCel, theArt.mRows * theArt.mCols, x, y, w, h);
  if (r == "lives-rim") return LivesRim(x, y, w, h);
  if (r == "stats-board") return StatsBoard(x, y, w, h);
  if (r == "pip") return Pip(x, y, w, h);
  if (r == "frog-face") return FrogFace(x, y, w, h);
  if (r == "tip-arrow") return TipArrow(x, y, w, h);
  // The planks: a wooden button with its label, one look per picture (or per cel when the row has three).
  const int aLook = r == "plank-lit" ? 1 : r == "plank-pressed" ? 2 : std::min(theCel, 2);
  return LabelledPlank(theArt.mLabel, aLook, x, y, w, h);
}

}  // namespace Standin
