// The main menu's stand-in pictures: the three-screen panoramas (day sky, night sky and the land in front
// of them), wooden buttons that carry their labels, and click masks. Integer arithmetic only, so every run
// gives the same pixels.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether (x, y) of a w x h cel lies on a dot of theLabel, written in capitals as large as fits and
// centred; an underscore in the label is a space, other characters but capitals and digits are blanks.
bool OnLabel(const std::string& theLabel, int x, int y, int w, int h);
// How much of pixel (x, y) of a w x h box theLabel covers, 0 to 16, in the same dots drawn smoothly at any
// size: as large as fits theHeightPercent of the box's height and 78 % of its width, centred.
int LabelCover(const std::string& theLabel, int x, int y, int w, int h, int theHeightPercent = 50);
// The label drawn smoothly in theFill with a dark outline over theGround (clear ground stays clear outside
// the outline).
uint32_t SmoothLettered(const std::string& theLabel, int x, int y, int w, int h, int theHeightPercent,
                        uint32_t theFill, uint32_t theGround);
// a + (b - a) * theNum / theDen in each colour channel, opaque.
uint32_t Mix(uint32_t a, uint32_t b, int theNum, int theDen);
// The same in the alpha channel too.
uint32_t MixWithAlpha(uint32_t a, uint32_t b, int theNum, int theDen);

// Whether the recipe is one of this file's.
bool IsMenuRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel (theWidth x theHeight) of a picture drawn by a menu recipe: "daysky",
// "nightsky" and "panorama" span the whole picture (one cel); "button" is a plank with theLabel across it,
// cel 0 normal, 1 lit, 2 pressed (any further cel a little lighter), and "edge-sign" the same plank
// right of a post in the cel's left 68 / 240 (the part the menu draws off the screen); "mask" and "mask-f6"
// are clear over the ellipse that is the button and 0xFFFF00EA (0xFFFF00F6) around it; "candle" a lit candle
// in its dish.
uint32_t MenuPixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int x, int y,
                   int theWidth, int theHeight);

}  // namespace Standin
