// The boss fights' stand-in pictures: the hearts that show a boss's hit points, the speech bubbles of its
// taunts, the croaking frog under its death texts, and the dancers with their coconuts.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsBossRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels, each theWidth x theHeight, drawn by a boss recipe:
// "boss-hearts" a red heart, full in the first cel and emptier by a quarter a cel to a bare outline in the
// fifth; "word-bubble" a white rounded speech bubble with a black rim and its tail at the bottom left,
// "word-bubble-mirror" the same with the tail at the bottom right; "croaking-frog" a green frog from the
// front with its throat swollen into a pale pouch; "hula-dancer" a dancer in a swaying grass skirt, cels 3
// on with a coconut held over her head; "coconut" a brown coconut with three dark eyes.
uint32_t BossPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                   int theHeight);

}  // namespace Standin
