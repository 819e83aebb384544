// The playfield's stand-in pictures: the balls (StandinBallArt.h), the frog and its lily pads
// (StandinFrogArt.h), the powers' and afflictions' effects (StandinPowerArt.h), the skull hole the chains
// roll into with the lamps that warn along the track, the plain backdrop and the heads-up bar's panels. The
// levels' own backgrounds are StandinTrackArt.h's.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// The colour of ball colour theIndex (blue, yellow, red, green, purple, white); out of range is grey.
uint32_t BallColour(int theIndex);

// Whether the recipe is one of this file's.
bool IsPlayRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel (theWidth x theHeight, theCels in all) of a picture drawn by a play
// recipe: the ball, frog and power recipes; "hole" a dark pit with an earthen lip, "skull" and "jaw" the
// skull's upper part and jaw, "skull-rim" the carved stone ring about them, each with a "-gray" look drained
// of colour; "skull-mark" a small skull and "skull-mark-lit" the same glowing red; "backdrop" a plain field;
// "clear" nothing at all; "hud" a panel with theLabel on it when there is one, "hud-bar" the progress
// bar's fill.
uint32_t PlayPixel(const std::string& theRecipe, const std::string& theLabel, bool isMarked, int theCel,
                   int theCels, int x, int y, int theWidth, int theHeight, uint32_t theColour);

}  // namespace Standin
