// The interface's stand-in pictures: the dialogs' carved frame, box, buttons, check boxes and slider; the
// mouse cursors; the heads-up bar's pieces, score digits and spinning gold ball; the challenge's bar with its
// bonus meter's trough ("gauntlet-bar"), its clock's warning flash ("timer-flash"), a boss fight's
// panel ("boss-bar") and the challenge help's "equals" sign; the lives window's rim; the statistics
// screen's board, pips, frog and labelled planks. Integer and double arithmetic only, so
// every run gives the same pixels.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

struct ArtRow;

// Whether the recipe is one of this file's.
bool IsInterfaceRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel (theWidth x theHeight) of a picture drawn by an interface recipe;
// theColour is the picture's colour (a ball cursor's colour). A row's label says what a plank reads, and
// "LIT" marks the rolled-over looks of the check boxes.
uint32_t InterfacePixel(const ArtRow& theArt, int theCel, int x, int y, int theWidth, int theHeight,
                        uint32_t theColour);

}  // namespace Standin
