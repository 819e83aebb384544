#include "StandinCheckpointArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cstdlib>

namespace Standin {

namespace {

constexpr uint32_t kCream = 0xFFF4E8C8u;
constexpr uint32_t kInk = 0xFF3A2A1Au;
constexpr uint32_t kRed = 0xFFB02020u;

bool Inside(const CardBox& theBox, int u, int v) {
  return u >= theBox.mX && v >= theBox.mY && u < theBox.mX + theBox.mWidth && v < theBox.mY + theBox.mHeight;
}

// Whether card point (u, v) lies on theLabel written into theBox.
bool OnBoxLabel(const std::string& theLabel, const CardBox& theBox, int u, int v) {
  return Inside(theBox, u, v) &&
         OnLabel(theLabel, u - theBox.mX, v - theBox.mY, theBox.mWidth, theBox.mHeight);
}

uint32_t Back(int u, int v) {
  const int anEdge = std::min({u, v, kCardWidth - 1 - u, kCardHeight - 1 - v});
  if (anEdge < 6) return kInk;
  if (anEdge < 16) return 0xFFD8C8A0u;
  // The stamp in the top right corner, perforated, with the postmark's rings beside it.
  const CardBox aStamp{1040, 290, 90, 110};
  if (Inside(aStamp, u, v)) {
    const bool isPerforation = (u - aStamp.mX < 6 || aStamp.mX + aStamp.mWidth - u <= 6 ||
                                v - aStamp.mY < 6 || aStamp.mY + aStamp.mHeight - v <= 6) &&
                               (u + v) / 6 % 2 == 0;
    return isPerforation ? kCream : kRed;
  }
  const int dx = u - 1010;
  const int dy = v - 345;
  const int d2 = dx * dx + dy * dy;
  if ((d2 > 40 * 40 && d2 < 43 * 43) || (d2 > 55 * 55 && d2 < 58 * 58)) return 0xFF8A7A6Au;
  // The divider down the middle and the address lines under the level's words.
  if (u >= 574 && u < 578 && v > 40 && v < kCardHeight - 40) return 0xFFB8A888u;
  if (u > 600 && u < 1120 && v > 440 && v < 760 && (v - 442) % 50 < 3) return 0xFFB8A888u;
  return kCream;
}

uint32_t Words(int u, int v) {
  if (OnBoxLabel("CHECKPOINT", kCardTitle, u, v) || OnBoxLabel("CONTINUE", kCardContinue, u, v) ||
      OnBoxLabel("MAIN_MENU", kCardMenu, u, v))
    return kInk;
  // The thumbnail's frame, six units wide outside its place.
  const CardBox& t = kCardThumbnail;
  const CardBox aFrame{t.mX - 6, t.mY - 6, t.mWidth + 12, t.mHeight + 12};
  if (Inside(aFrame, u, v) && !Inside(t, u, v)) return kInk;
  return 0;
}

uint32_t LitButton(const std::string& theLabel, bool isPressed, int x, int y, int w, int h) {
  const int aShift = isPressed ? std::max(1, h / 20) : 0;
  if (OnLabel(theLabel, x - aShift, y - aShift, w, h)) return isPressed ? kRed : kInk;
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  const int aFade = std::min(anEdge * 4 * 255 / std::max(1, h), 255);
  const uint32_t anAlpha = uint32_t(aFade * (isPressed ? 0xC0 : 0x90) / 255);
  return anAlpha << 24 | (isPressed ? 0x00E0A020u : 0x00F8D870u);
}

uint32_t Shadow(int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  const int aSoft = std::max(1, std::min(w, h) / 20);
  return uint32_t(std::min(anEdge, aSoft) * 0x70 / aSoft) << 24;
}

// A tip dims the screen around its cut-out with black at half opacity and draws its highlight over the
// cut-out itself: the highlight carries the same dimming where it is not lit, so the cut-out's edge does
// not show and only the beam or the ring stands out.
constexpr uint32_t kTipDim = 0x80000000u;

// The dimming over a light's outer quarter, growing towards its edge: thePlace is how far out a point lies,
// in thousandths of the light's reach.
uint32_t DimBeyond(int64_t thePlace) {
  if (thePlace >= 1000) return kTipDim;
  return uint32_t(std::max<int64_t>(0, thePlace - 750) * 0x80 / 250) << 24;
}

// A beam of light from the middle of the left edge opening towards the right edge, brightest at its axis
// and its source, dimmed around it; over the last fifth of its length it fades into the dimming.
uint32_t Cone(int x, int y, int w, int h) {
  const int64_t aHalf = std::max<int64_t>(1, int64_t(h) * x / std::max(1, 2 * w));
  const int64_t anOff = std::abs(2 * int64_t(y) + 1 - h) / 2;
  const int64_t aPlace = anOff * 1000 / aHalf;
  const int64_t anAlpha = 0x70 - 0x40 * anOff / aHalf - 0x20 * x / std::max(1, w);
  const uint32_t aPixel =
      aPlace >= 750 ? DimBeyond(aPlace) : uint32_t(std::max<int64_t>(anAlpha, 0)) << 24 | 0x00FFF0A0u;
  const int aFade = std::max(0, 5 * (x + 1) - 4 * w);
  return aFade == 0 ? aPixel : MixWithAlpha(aPixel, kTipDim, aFade, w);
}

// A gold ring inside the picture's ellipse, clear within it and dimmed outside.
uint32_t Ring(int x, int y, int w, int h) {
  // Distance from the ellipse's centre in units of its radius, times 1000.
  const int64_t dx = (2 * int64_t(x) + 1 - w) * 1000 / std::max(1, w);
  const int64_t dy = (2 * int64_t(y) + 1 - h) * 1000 / std::max(1, h);
  const int64_t d2 = dx * dx + dy * dy;
  if (d2 > 860 * 860 && d2 < 980 * 980) return 0xE0FFE040u;
  return d2 >= 980 * 980 ? kTipDim : 0;
}

}  // namespace

bool IsCheckpointRecipe(const std::string& theRecipe) {
  return theRecipe == "postcard-back" || theRecipe == "postcard-text" || theRecipe == "card-lit" ||
         theRecipe == "card-pressed" || theRecipe == "card-shadow" || theRecipe == "cone" ||
         theRecipe == "ring";
}

uint32_t CheckpointPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y,
                         int theWidth, int theHeight) {
  const int w = std::max(1, theWidth);
  const int h = std::max(1, theHeight);
  // The card's recipes work in its own units at either art size.
  const int u = int(int64_t(x) * kCardWidth / w);
  const int v = int(int64_t(y) * kCardHeight / h);
  if (theRecipe == "postcard-back") return Back(u, v);
  if (theRecipe == "postcard-text") return Words(u, v);
  if (theRecipe == "card-lit" || theRecipe == "card-pressed")
    return LitButton(theLabel, theRecipe == "card-pressed", x, y, w, h);
  if (theRecipe == "card-shadow") return Shadow(x, y, w, h);
  if (theRecipe == "cone") return Cone(x, y, w, h);
  if (theRecipe == "ring") return Ring(x, y, w, h);
  return 0;
}

}  // namespace Standin
