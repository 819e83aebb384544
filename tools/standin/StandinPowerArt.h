// The stand-in pictures of what the frog's powers and afflictions and the balls' effects look like in play:
// the lightning's crackle about a ball, its beams and orb and the bolt on the frog's back, the laser's
// beam, burn and the pulses on the frog's back, the fire ring round a hole, the sparkles along a track, a
// stunned frog's circling stars, slobber and question mark, and the plain ball the new powers are tinted
// over. Most are drawn additive or tinted, so they are soft white and bright shapes on clear.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsPowerRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of theCels, each theWidth x theHeight, drawn by a power recipe:
// "electric-crackle" blue-white arcs jagging round a ball, differently in each cel; "laser-burn" a red-hot
// spiky burn flickering over the cels; "inferno-ring" a ring of flame whose tongues run round over the
// cels; "path-sparkle" a four-pointed twinkle growing and fading over the cels; "frog-bolt" a yellow
// lightning bolt; "lightning-spark" a piece of a beam, a soft streak with a bright core; "electric-orb" a
// blue-white ball of light with arcs about it; "laser-beam" a beam's cross-section, a white core in a red
// glow, the same all down; "back-flash" a red glow, brighter in each cel; "back-pulse" a red ring, wider in
// each cel; "slobber" a fan of droplets flying to the right; "question-mark" a yellow question mark with a
// dark outline; "dizzy-stars" three yellow stars circling, further round in each cel; "plain-ball" a white
// ball shaded from the upper left, for tinting.
uint32_t PowerPixel(const std::string& theRecipe, int theCel, int theCels, int x, int y, int theWidth,
                    int theHeight);

}  // namespace Standin
