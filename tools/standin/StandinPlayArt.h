// The playfield's stand-in pictures: the rolling balls, the next-ball cels, the frog seen from above in its
// parts (legs, mouth, tongue, body, eyes, shadow, the socket of the next ball), the skull hole the chains
// roll into, the level backdrop and the heads-up bar's panels. Integer arithmetic only, so every run gives
// the same pixels. The frog's parts are drawn to the offsets the game places them at, so that they fit.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// The colour of ball colour theIndex (blue, yellow, red, green, purple, white); out of range is grey.
uint32_t BallColour(int theIndex);

// Whether the recipe is one of this file's.
bool IsPlayRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel (theWidth x theHeight, theCels in all) of a picture drawn by a play
// recipe: "strip" a shaded ball of theColour whose stripe rolls on from cel to cel (isMarked adds the
// colour-blind ring); "nextballs" one small ball per cel in the ball colours, then the marked green and
// purple; "frog-body", "frog-eyes" (cel 0 open, 1 shut), "frog-mouth" (cel 0 shut, then open),
// "frog-legs", "frog-tongue", "frog-shadow", "socket"; "hole", "skull", "jaw", "skull-rim"; "backdrop" a
// plain field; "clear" nothing at all; "hud" a panel with theLabel on it when there is one, "hud-bar" the
// progress bar's fill.
uint32_t PlayPixel(const std::string& theRecipe, const std::string& theLabel, bool isMarked, int theCel,
                   int theCels, int x, int y, int theWidth, int theHeight, uint32_t theColour);

}  // namespace Standin
