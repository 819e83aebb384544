// The particle systems' stand-in pictures: sprites drawn white so that the colour keys tint them.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsParticleRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a picture of theWidth x theHeight drawn by a particle recipe: "star" a white
// five-pointed star, point up, filling the picture, its edge fading out over a few pixels; the
// "particle-" recipes soft white shapes in each cel: "-ring" a thin ring, "-starburst" a spiky burst,
// "-beam" a tall soft beam, "-disc" a soft disc, "-spiked" a spiked disc, "-puff" a cloud puff, "-arc" a
// bright arc, "-streak" a streak tapering to the right, "-blur" a blurred dot, "-flame" a tongue of flame
// pointing up, "-leaf" a leaf with its midrib and stalk, "-bubble" a bubble's thin skin and highlight,
// "-shard" a crystal splinter; "particle-chunk" a chip of rock in greys, lit from the upper left.
uint32_t ParticlePixel(const std::string& theRecipe, int x, int y, int theWidth, int theHeight);

}  // namespace Standin
