#include "StandinTransitionArt.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Standin {

namespace {

uint32_t WithAlpha(uint32_t theColour, uint32_t theAlpha) {
  return (theColour & 0x00FFFFFF) | theAlpha << 24;
}

// A round stalk lit from the left: light green near the highlight, dark at both sides; nodes are darker,
// yellowish rings that bulge a little past the stalk's sides. The stalk fills the height, so the top and
// bottom halves of the row meet at a clean cut.
uint32_t Stalk(const std::string& theLabel, int x, int y, int w, int h) {
  // Thin margins: neighbouring columns overlap by about their width, so the row shows no gaps.
  const int aMargin = std::max(1, w / 40);
  const int aSpacing = std::max(8, h / 5);
  const int aShift = theLabel.empty() ? 0 : (std::abs(theLabel[0] - 'A') % 4) * aSpacing / 4;
  const int aPhase = (y + aShift) % aSpacing;
  const int aNodeHalf = std::max(1, h / 120);
  const bool isNode = aPhase < aNodeHalf || aPhase >= aSpacing - aNodeHalf;
  const int aLeft = isNode ? 0 : aMargin;
  const int aRight = w - 1 - aLeft;
  if (x < aLeft || x > aRight) return 0;
  // Across the stalk, 0 at its left side to 256 at its right; the highlight lies at a third.
  const int aAcross = (x - aLeft) * 256 / std::max(1, aRight - aLeft);
  const int aFromLight = std::abs(aAcross - 85);
  if (isNode) return Mix(0xFFB8C848, 0xFF4A5A18, aFromLight, 171);
  // Each segment darkens a little towards the node below it.
  const uint32_t aBody = Mix(0xFF9CE070, 0xFF1E6A1E, aFromLight, 171);
  return Mix(aBody, 0xFF164A14, aPhase, aSpacing * 4);
}

// Black, clearest at the picture's edges: a soft band behind the stalk.
uint32_t Shadow(int x, int y, int w, int h) {
  const int aSoft = std::max(1, std::min(w, h) / 6);
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge < 0) return 0;
  return WithAlpha(0, uint32_t(std::min(anEdge, aSoft) * 110 / aSoft));
}

// Light grey, so that the tint it is drawn with decides its colour; opaque at the centre, clear at the rim.
uint32_t Puff(int x, int y, int w, int h) {
  const double dx = (2.0 * x + 1 - w) / std::max(1, w);
  const double dy = (2.0 * y + 1 - h) / std::max(1, h);
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d >= 1) return 0;
  const double aFade = (1 - d) * (1 - d);
  return WithAlpha(Mix(0xFFF0F0F0, 0xFFB0B0B0, int(d * 256), 256), uint32_t(std::lround(255 * aFade)));
}

}  // namespace

bool IsTransitionRecipe(const std::string& theRecipe) {
  return theRecipe == "bamboo" || theRecipe == "bamboo-shadow" || theRecipe == "puff";
}

uint32_t TransitionPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y,
                         int theWidth, int theHeight) {
  if (theRecipe == "bamboo") return Stalk(theLabel, x, y, theWidth, theHeight);
  if (theRecipe == "bamboo-shadow") return Shadow(x, y, theWidth, theHeight);
  if (theRecipe == "puff") return Puff(x, y, theWidth, theHeight);
  return 0;
}

}  // namespace Standin
