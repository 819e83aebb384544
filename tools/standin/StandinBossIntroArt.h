// The boss intro's stand-in pictures: each boss's sepia scene with its name, the banner's "BOSS" and
// "BATTLE" words, the row of tiki heads behind the banner and the final level's torch flame.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsBossIntroRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel (theWidth x theHeight) of a picture drawn by a boss-intro recipe:
// "sepia" an old brown photograph of the boss named by theLabel (a big horned face on a temple step) with
// the name written below it; "title" theLabel in large gold letters with a dark drop shadow on clear;
// "tiki" a carved wooden tiki head, its face varied by theLabel; "flame" a torch flame that flickers from
// cel to cel (theCels cels).
uint32_t BossIntroPixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int theCels,
                        int x, int y, int theWidth, int theHeight);

}  // namespace Standin
