// The power-up bursts' stand-in pictures, drawn additively over the balls, so they are bright shapes on
// black rather than labelled boxes: a spiky star for the bomb, cross-hairs for accuracy, backward arrows
// for reverse, a raised hand for slow-down, a beam flare for the laser, the tri-shot's ring, the ring
// and the soft dot of the glows.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsBurstArtRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a cel theWidth x theHeight: "bloom-blast" a spiky star burst, "bloom-accuracy"
// cross-hairs, "bloom-backwards" two arrows pointing back, "bloom-stop" an open hand held up,
// "bloom-stop-outline" that hand's outline in white, "bloom-laser" a horizontal beam flare,
// "cannon-ring" a ring, all in theColour with a white-hot middle; "ball-ring" a thin white circle;
// "part-fat" a soft white dot.
uint32_t BurstArtPixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight,
                       uint32_t theColour);

}  // namespace Standin
