// The level transition's stand-in pictures: green bamboo stalks segmented by their nodes, the soft shadow
// a stalk casts, and the grey smoke puff that the transition, the frog and the boss intro tint and fade.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsTransitionRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a picture of theWidth x theHeight drawn by a transition recipe (one cel):
// "bamboo" a stalk filling the picture's height, its nodes spaced by the picture's height and shifted by
// theLabel's first letter (A to D), so that the four stalks differ; "bamboo-shadow" a soft dark band;
// "puff" a round grey puff whose alpha falls off towards its rim.
uint32_t TransitionPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y,
                         int theWidth, int theHeight);

}  // namespace Standin
