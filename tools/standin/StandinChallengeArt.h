// The challenge selector's stand-in pictures: gold trophies and the small cup icons, each with a band in
// its zone's colour, the gold tiki behind an aced cup, the plain and ace crowns, the padlock that breaks
// open cel by cel, the thumbnails' wooden frames and the pressed shade, the paging arrows and the wooden
// crossbeam the cup's title hangs on. Integer arithmetic only, so every run gives the same pixels.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsChallengeRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels (theWidth x theHeight a cel) drawn by a challenge recipe:
// "trophy" (theLabel the zone, 1 to 7), "tiki", "crown", "ace-crown", "lock" (cel 0 shut, the last one
// broken apart), "thumb-frame" and "thumb-frame-down", "shade", "arrow-left" and "arrow-right" (cels
// normal, lit, pressed) and "crossbeam".
uint32_t ChallengePixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int theCels,
                        int x, int y, int theWidth, int theHeight);

}  // namespace Standin
