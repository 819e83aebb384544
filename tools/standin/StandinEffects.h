// The stand-in particle effects: recipes read from data/standin-effects.txt, each built in code into a real
// compact effect file with its textures drawn beside it, so that every effect the game names loads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {
class MemoryImage;
}

namespace Standin {

// Every stand-in effect's canvas, and where an emitter that is not a burst's sits on it.
constexpr int kEffectWidth = 640;
constexpr int kEffectHeight = 480;
constexpr int kEmitterX = kEffectWidth / 2;
constexpr int kEmitterY = kEffectHeight / 2;

struct EffectLayer {
  std::string mName;
  uint32_t mColour = 0xFFFFFFFFu;
  std::vector<std::string> mEmitters;
};

struct EffectRecipe {
  // The X of PIEFFECT_NONRESIZE_X, or A_N of PIEFFECT_ANIMS_A_N.
  std::string mKey;
  // burst, sparkle, flame, smoke, glow, beam, trail, swarm or ring.
  std::string mRecipe;
  uint32_t mColour = 0xFFFFFFFFu;
  float mSize = 16;
  // Seconds.
  float mLife = 1;
  // The names the game asks for the effect by.
  std::vector<std::string> mNames;
  std::vector<EffectLayer> mLayers;
  // The effect is written already burning: its first update restores a state stored in the file, taken
  // after a pre-roll of one particle life, instead of starting from nothing.
  bool mStartState = false;
  // An effect that is not a burst burns on after its timeline for as long as the game keeps it; one that
  // an animation attaches ends with its timeline, so the animation, active while it lives, ends too.
  bool mBurnsOn = true;
  // The canvas the effect is authored on; an effect an animation attaches has the animation's, so one
  // drawn through its sprite's transform is centred on the animation.
  int mCanvasWidth = kEffectWidth;
  int mCanvasHeight = kEffectHeight;
};

// One recipe a line: key | recipe | rrggbb | size | life | names | layers [| start]. False with a message
// naming the line for a malformed one.
bool ReadEffectRecipes(const std::string& theText, std::vector<EffectRecipe>& theRecipes,
                       std::string& theError);

// Writes the effect at thePath (a .ppf file) and its texture images beside it; the textures are named
// theTextures, or after the recipe's own sprites when that is empty.
bool WriteStandinEffect(const EffectRecipe& theRecipe, const std::vector<std::string>& theTextures,
                        const std::string& thePath);

// The sparkle list of a map zone's overlay, images/1200/UI/map/MapSpark/Zone<n>Sparc.txt under theFolder
// for the overlay row IMAGE_UI_MAP_<ZONE>_OVERLAY of the zones that have one (village to volcano): points
// on the overlay's opaque part, relative to the "sparkle area" emitter as the map places the zone's
// sparkle effect; the overlay (1200 art) is drawn at theOverlayX, theOverlayY. True, writing nothing, for
// any other row.
bool WriteSparkleList(const std::string& theFolder, const std::string& theRow, Fayn::MemoryImage& theOverlay,
                      int theOverlayX, int theOverlayY);

}  // namespace Standin
