// The checkpoint postcard's and the tutorial tip's stand-in pictures: the restart card's back (a cream
// postcard with its stamp and address lines) and its printed words (the title, CONTINUE and MAIN MENU
// where the buttons lie, a frame where the thumbnail goes), the buttons' lit and pressed looks, the
// card's soft shadow, and the tip's highlights (a beam of light and a ring).
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Where the restart card prints its words and frames the thumbnail, in the card's 1160 x 800 units at the
// 1200 art set; the buttons' offsets in data/standin-art.txt name the same places.
struct CardBox {
  int mX;
  int mY;
  int mWidth;
  int mHeight;
};
constexpr int kCardWidth = 1160;
constexpr int kCardHeight = 800;
constexpr CardBox kCardTitle{60, 60, 620, 120};
constexpr CardBox kCardThumbnail{750, 56, 266, 200};
constexpr CardBox kCardContinue{80, 460, 480, 100};
constexpr CardBox kCardMenu{80, 600, 480, 100};

// Whether the recipe is one of this file's.
bool IsCheckpointRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a picture of theWidth x theHeight drawn by a checkpoint recipe (one cel):
// "postcard-back", "postcard-text", "card-lit" and "card-pressed" (theLabel in dark ink on a gold glow, the
// pressed one deeper and shifted), "card-shadow", "cone" (a beam widening to the right) and "ring" (the last
// two dimmed where they are not lit, as a tip dims the screen about them).
uint32_t CheckpointPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y,
                         int theWidth, int theHeight);

}  // namespace Standin
