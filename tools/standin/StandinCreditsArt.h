// The end credits' stand-in pictures: the bamboo frame round the roll, the instant-photo frame round each
// picture, and the photos themselves, scenes of the game. Integer arithmetic only, so every run gives the
// same pixels.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsCreditsRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a picture of theWidth x theHeight (one cel) drawn by a credits recipe:
// "credits-frame" bamboo poles along the edges, a fifth of the side thick, lashed at the corners and clear
// inside, tiling by thirds; "polaroid" white photo paper with the photo's place (60 x 36 in from the top
// left corner at 520 x 440) dark; "credits-photo" a frog below a chain of coloured balls, the place set by
// theLabel ("1" jungle, "2" village at dusk, "3" coast, "4" volcano at night, anything else the temple).
uint32_t CreditsPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y, int theWidth,
                      int theHeight);

}  // namespace Standin
