// The stand-in vector animations: a recipe table (data/standin-anims.txt) gives each TAVRINANIM_ row its
// family, size, rate, length, label and pictures, and a family turns that into frames written with the
// .qam writer: fruit splashes, the frog's boss hits and fire-breaths, the cannon bolt, the dancer's death,
// the shadow frog's damage, the iron frog's intro and the trophy flares.
#pragma once

#include "QamWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Standin {

struct AnimRecipe {
  std::string mRow;     // the resource row without "TAVRINANIM_"
  std::string mFamily;  // splash, hit, firebreath, bolt, dancer, shadow, ironfrog, flare
  int mWidth = 0;       // the animation's rectangle, in pixels
  int mHeight = 0;
  float mRate = 30;    // frames a second
  float mSeconds = 1;  // from the label to the stop
  std::string mLabel;
  // Short picture names: image row IMAGE_ANIMS_<row without NONRESIZE_>_<name>; "-" is the white pixel.
  std::vector<std::string> mImages;
  uint32_t mTint = 0xFFFFFF;  // "#RRGGBB" among the pictures: the colour the pictures are drawn in
  // "+name,option,..." among the pictures: a particle effect the label's frame attaches, with the
  // command's options; the effect lies beside the animation in a folder of its name.
  std::vector<std::string> mEffects;
};

// Reads the table; false with the line's fault in theError.
bool ReadAnimRecipes(const std::string& theText, std::vector<AnimRecipe>& theRecipes, std::string& theError);

// The animation a recipe stands for: its label on the first frame, a work area that ends theSeconds later,
// a spinning nested sprite, the family's moves, turns and scales, and the recipe's particle effects added on
// the label's frame.
Qam::File StandinAnimation(const AnimRecipe& theRecipe);

}  // namespace Standin
