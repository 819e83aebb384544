// The level effects' stand-in pictures: fog clouds, the wakes of balls fired under water, the
// will-o'-wisps' glow and core, translucent water over a chute, the jungle's canopy shadows, sunspots and
// leaves, and water ripples. The effects draw them rotated, scaled and tinted, many additive, so they are
// soft shapes rather than labelled boxes.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsEffectArtRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel of a cel theWidth x theHeight drawn by an effect recipe: "fog" a
// lumpy white cloud fading to nothing at its edges; "wake" a light streak tapering from its top end;
// "sidewake-dark" and "sidewake-light" a curved arc of dark or light water; "wisp-glow" a soft white glow a
// little larger in each cel; "wisp-dot" a bright core; "water" a translucent blue strip with lighter waves;
// "canopy-shadow" a dark green leaf cluster hanging from the top-left corner; "sunspot" a soft white spot;
// "ripple" light elliptical arcs; "leaf-spray" green leaves fanning from a stem at the top-left;
// "jungle-shore" the opening screen's jungle down to a shore, clear below it; "lagoon" opaque water.
uint32_t EffectArtPixel(const std::string& theRecipe, int theCel, int x, int y, int theWidth, int theHeight);

}  // namespace Standin
