#include "StandinBossDeathArt.h"
#include "StandinShapes.h"

#include "StandinMenuArt.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace Standin {

namespace {

uint32_t WithAlpha(uint32_t theColour, int theAlpha) {
  return (theColour & 0x00FFFFFFu) | uint32_t(std::clamp(theAlpha, 0, 255)) << 24;
}

// A pale ghostly face: dark eye holes and a frowning or a round screaming mouth.
uint32_t Face(const std::string& theLabel, int x, int y, int w, int h) {
  const int fx = Fx(x, w);
  const int fy = Fy(y, h);
  if (!InEllipse(fx, fy, 500, 500, 380, 460)) return 0;
  for (const int aSide : {340, 660}) {
    if (InEllipse(fx, fy, aSide, 380, 90, 110)) return 0xFF202030u;
    if (InEllipse(fx, fy, aSide, 300, 120, 30) && theLabel != "2") return 0xFF505068u;  // brows
  }
  if (theLabel == "2") {
    if (InEllipse(fx, fy, 500, 700, 110, 150)) return 0xFF301020u;
  } else if (InEllipse(fx, fy, 500, 780, 200, 110) && !InEllipse(fx, fy, 500, 820, 200, 110)) {
    return 0xFF301020u;
  }
  // Brighter at the middle, fading at the rim.
  const int aRim = std::abs(fx - 500) + std::abs(fy - 500);
  return WithAlpha(Mix(0xFFF0F4FFu, 0xFFA8B8D0u, aRim, 900), 255 - aRim / 8);
}

// A streak along the height: its core white and solid, its sides and ends fading.
uint32_t Streak(int x, int y, int w, int h) {
  const int fx = Fx(x, w);
  const int fy = Fy(y, h);
  const int aSide = std::abs(fx - 500) * 2;   // 0 at the core, 1000 at the edges
  const int anEnd = std::min(fy, 1000 - fy);  // 0 at the ends, 500 in the middle
  const int anAlpha = (1000 - aSide) * std::min(anEnd * 4, 1000) / 1000 * 255 / 1000;
  return anAlpha <= 0 ? 0 : WithAlpha(0xFFFFFFFFu, anAlpha);
}

// A frog from the front: body, belly, two eyes on top and a wide mouth, in the colours given.
uint32_t Frog(int fx, int fy, uint32_t theBody, uint32_t theBelly, uint32_t theIris) {
  for (const int aSide : {300, 700}) {
    if (InEllipse(fx, fy, aSide, 250, 60, 60)) return 0xFF101010u;
    if (InEllipse(fx, fy, aSide, 250, 130, 130)) return theIris;
    if (InEllipse(fx, fy, aSide, 250, 160, 160)) return theBody;
  }
  if (!InEllipse(fx, fy, 500, 600, 450, 380)) return 0;
  if (fy > 590 && fy < 625 && std::abs(fx - 500) < 260) return 0xFF180818u;
  return InEllipse(fx, fy, 500, 790, 280, 170) ? theBelly : theBody;
}

// The player's frog in the dark frog's cut-scene and the vortex, sitting and seen from the front, green like
// the frog in play. Its eyes bulge from its face at (285, 455) and (705, 455), where the game puts the
// loose pupils, lids and goggle eyes it draws over the frame that looks around (isLooking: white eyeballs,
// no pupils of their own).
constexpr int kCutsceneEyeY = 455;
constexpr int kCutsceneEyes[] = {285, 705};
constexpr uint32_t kFrogGreen = 0xFF3CA83Cu;

uint32_t CutsceneFrog(int fx, int fy, bool isLooking) {
  for (const int aSide : kCutsceneEyes) {
    if (!InEllipse(fx, fy, aSide, kCutsceneEyeY, 140, 140)) continue;
    if (!InEllipse(fx, fy, aSide, kCutsceneEyeY, 112, 112)) return 0xFF246E28u;  // the bulge's rim
    if (!isLooking && InEllipse(fx, fy, aSide, kCutsceneEyeY + 10, 50, 50))
      return InEllipse(fx, fy, aSide - 18, kCutsceneEyeY - 10, 14, 14) ? 0xFFFFFFFFu : 0xFF101010u;
    return 0xFFF4F2E6u;
  }
  if (!InEllipse(fx, fy, 500, 620, 460, 360)) return 0;
  // The wide smile under the eyes and the pale belly.
  const int aMouth = 700 + (fx - 500) * (fx - 500) / 1400;
  if (std::abs(fy - aMouth) < 14 && std::abs(fx - 500) < 250) return 0xFF143C16u;
  if (InEllipse(fx, fy, 500, 860, 280, 130)) return 0xFFB8E070u;
  return Mix(0xFF48B848u, kFrogGreen, fy, 1000);
}

// The cut-scene frog's lids shut over its eyes, clear elsewhere.
uint32_t CutsceneLids(int fx, int fy) {
  for (const int aSide : kCutsceneEyes) {
    if (!InEllipse(fx, fy, aSide, kCutsceneEyeY, 116, 116)) continue;
    return std::abs(fy - kCutsceneEyeY - 20) < 14 ? 0xFF143C16u : 0xFF48B848u;
  }
  return 0;
}

// A loose pupil: black with a glint at its upper left.
uint32_t Pupil(int fx, int fy) {
  if (!InEllipse(fx, fy, 500, 500, 470, 470)) return 0;
  return InEllipse(fx, fy, 360, 340, 130, 130) ? 0xFFFFFFFFu : 0xFF101010u;
}

// A goggling eye: a white eyeball with red veins and a small black pupil.
uint32_t GoggleEye(int fx, int fy) {
  if (!InEllipse(fx, fy, 500, 500, 480, 480)) return 0;
  if (!InEllipse(fx, fy, 500, 500, 440, 440)) return 0xFF246E28u;
  if (InEllipse(fx, fy, 500, 520, 110, 110)) return 0xFF101010u;
  const int dx = fx - 500;
  const int dy = fy - 500;
  const bool isVein = dx * dx + dy * dy > 250 * 250 && std::abs((dx * 7 + dy * 3) % 160) < 8;
  return isVein ? 0xFFD03030u : 0xFFF8F6EEu;
}

uint32_t WaitingFrog(int x, int y, int w, int h) {
  const int fx = Fx(x, w);
  const int fy = Fy(y, h);
  // The bow on her head.
  if (InEllipse(fx, fy, 420, 90, 80, 60) || InEllipse(fx, fy, 580, 90, 80, 60)) return 0xFFF070B0u;
  return Frog(fx, fy, 0xFF3CB043u, 0xFFB8E070u, 0xFFFFFFFFu);
}

uint32_t Burger(int x, int y, int w, int h) {
  const int fx = Fx(x, w);
  const int fy = Fy(y, h);
  if (fy < 450) return InEllipse(fx, fy, 500, 450, 480, 400) ? 0xFFD89040u : 0;
  if (fy < 520) return std::abs(fx - 500) < 480 ? 0xFF40B030u : 0;  // lettuce
  if (fy < 580) return std::abs(fx - 500) < 470 ? 0xFFF0C020u : 0;  // cheese
  if (fy < 760) return std::abs(fx - 500) < 460 ? 0xFF6A3A1Au : 0;  // patty
  return std::abs(fx - 500) < 460 && fy < 950 ? 0xFFC88038u : 0;
}

// Stone blocks theBlock wide in courses half as high, with dark mortar and a little grain.
uint32_t Stone(int x, int y, int theBlock, uint32_t theStone) {
  const int aBlock = std::max(4, theBlock);
  const int aCourse = y / (aBlock / 2);
  const int anOffset = aCourse % 2 == 0 ? 0 : aBlock / 2;
  if (y % (aBlock / 2) < 3 || (x + anOffset) % aBlock < 3) return 0xFF2A2620u;
  const int aSpeck = ((x * 7 + y * 13) ^ (x * y)) % 23;
  return Mix(theStone, 0xFF000000u, aSpeck, 200);
}

uint32_t StoneDoor(int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge < std::max(2, w / 60)) return 0xFF1E1A14u;
  const int fx = Fx(x, w);
  const int fy = Fy(y, h);
  // Two tall slabs meeting in the middle, and an iron ring on the right one.
  if (std::abs(fx - 500) < 6) return 0xFF1E1A14u;
  if (InEllipse(fx, fy, 600, 550, 60, 45) && !InEllipse(fx, fy, 600, 550, 40, 30)) return 0xFF303030u;
  return Stone(x, y, std::max(8, w / 3), 0xFF8A8070u);
}

uint32_t Tally(const std::string&, int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  if (anEdge <= std::max(1, h / 100)) return 0xFFD8A848u;
  // The rows' names, each left of where the game writes its figure.
  static const char* const kRows[] = {"TIME", "SCORE", "LIVES", "BONUS"};
  static const int kTops[] = {59, 253, 430, 712};  // thousandths of the height, centred on the figures
  const int aRowHeight = 170;
  const int aNameWidth = w * 27 / 100;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const int aTop = kTops[i] * h / 1000;
    const int aBottom = (kTops[i] + aRowHeight) * h / 1000;
    if (y >= aTop && y < aBottom && x >= w / 50 && x < w / 50 + aNameWidth &&
        OnLabel(kRows[i], x - w / 50, y - aTop, aNameWidth, aBottom - aTop))
      return 0xFFFFE070u;
  }
  return 0xE0281A10u;
}

uint32_t ButtonFrame(int x, int y, int w, int h) {
  const int anEdge = std::min({x, y, w - 1 - x, h - 1 - y});
  const int aRim = std::max(2, h / 8);
  if (anEdge >= aRim) return 0;
  return anEdge < aRim / 3 ? 0xFF6A4A10u : 0xFFE8C050u;
}

// The win room's wall torch: the room's torch flame burns at (370, 300) of the 1600 x 1200 screen, 530 of
// the 1920-wide wall; its iron cup under the flame, a bracket down the wall below it.
uint32_t WallTorch(int x, int y, int w, int h) {
  const int u = int(int64_t(x) * 1920 / std::max(1, w)) - 530;
  const int v = int(int64_t(y) * 1200 / std::max(1, h));
  if (v >= 300 && v < 330 && std::abs(u) < 34 - (v - 300) / 2) return v < 306 ? 0xFF8A8478u : 0xFF3A3630u;
  if (v >= 330 && v < 430 && std::abs(u) < 8) return 0xFF2A2622u;
  if (v >= 418 && v < 430 && std::abs(u) < 22) return 0xFF2A2622u;
  return 0;
}

}  // namespace

bool IsBossDeathRecipe(const std::string& theRecipe) {
  static const char* const kRecipes[] = {"vortex-face",   "vortex-streak",  "dark-frog",
                                         "waiting-frog",  "burger",         "temple-wall",
                                         "stone-door",    "stone-lintel",   "win-tally",
                                         "button-frame",  "cutscene-frog",  "cutscene-frog-looking",
                                         "cutscene-lids", "cutscene-pupil", "cutscene-goggle-eye"};
  return std::find(std::begin(kRecipes), std::end(kRecipes), theRecipe) != std::end(kRecipes);
}

uint32_t BossDeathPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y, int theWidth,
                        int theHeight) {
  const int w = theWidth;
  const int h = theHeight;
  if (theRecipe == "vortex-face") return Face(theLabel, x, y, w, h);
  if (theRecipe == "vortex-streak") return Streak(x, y, w, h);
  if (theRecipe == "dark-frog") return Frog(Fx(x, w), Fy(y, h), 0xFF3A1A4Au, 0xFF6A4A7Au, 0xFFE02020u);
  if (theRecipe == "waiting-frog") return WaitingFrog(x, y, w, h);
  if (theRecipe == "cutscene-frog" || theRecipe == "cutscene-frog-looking")
    return CutsceneFrog(Fx(x, w), Fy(y, h), theRecipe == "cutscene-frog-looking");
  if (theRecipe == "cutscene-lids") return CutsceneLids(Fx(x, w), Fy(y, h));
  if (theRecipe == "cutscene-pupil") return Pupil(Fx(x, w), Fy(y, h));
  if (theRecipe == "cutscene-goggle-eye") return GoggleEye(Fx(x, w), Fy(y, h));
  if (theRecipe == "burger") return Burger(x, y, w, h);
  if (theRecipe == "temple-wall") {
    const uint32_t aTorch = WallTorch(x, y, w, h);
    return aTorch != 0 ? aTorch : Stone(x, y, std::max(16, w / 12), 0xFF5A5248u);
  }
  if (theRecipe == "stone-door") return StoneDoor(x, y, w, h);
  if (theRecipe == "stone-lintel") return Stone(x, y, std::max(12, w / 6), 0xFF6E665Au);
  if (theRecipe == "win-tally") return Tally(theLabel, x, y, w, h);
  return ButtonFrame(x, y, w, h);
}

}  // namespace Standin
