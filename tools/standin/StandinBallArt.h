// The balls of the playfield: shaded spheres lit from the upper left whose stripe turns from cel to cel of
// a rolling strip, the colour-blind marks, the power-up symbols, and the soft shadows, glows and rings
// drawn under and over them. Each function gives one pixel of a cel of theWidth x theHeight.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsBallRecipe(const std::string& theRecipe);

// The pixel at (x, y) of cel theCel (theCels in all) of a picture drawn by a ball recipe:
// "strip" a ball of theColour whose stripe makes half a turn over the strip (so the strip loops), with the
// colour-blind mark of its colour when isMarked; "nextballs" one small ball per cel in the six colours,
// then the marked green and purple; "powerups" the ball of theColour under the symbol of each power, by
// column: accuracy (cross hairs), lightning (bolt), slow-down (hourglass), bomb, reverse (chevrons back),
// cannon (three shots), laser (star); "power-pulses" a white ring about the ball; "ball-shadow" a soft
// dark disc; "ball-glow" a soft white glow; "reverse-spin" three arrowheads circling the ball, a little
// further round in each cel; "laser-pulse" rays about the ball, longer and shorter by cel; "cannon-ball"
// an iron ball in a golden glow; "multiplier" the ball with a white arm sweeping round it by cel.
uint32_t BallArtPixel(const std::string& theRecipe, bool isMarked, int theCel, int theCels, int x, int y,
                      int theWidth, int theHeight, uint32_t theColour);

}  // namespace Standin
