// The final boss's stand-in pictures: the dark frog's frames, a frog seen from above in the colours of
// night (a purple-black body with lighter legs, two glowing red eyes and a wide mouth) that the volcano
// boss's essence throws off as it bursts. Integer arithmetic only, so every run gives the same pixels.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsFinalBossRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a picture of theWidth x theHeight drawn by a final-boss recipe ("dark-frog").
uint32_t FinalBossPixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight);

}  // namespace Standin
