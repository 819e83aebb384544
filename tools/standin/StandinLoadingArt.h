// The loading screen's stand-in pictures: the storm at sea (sky over the sea, islands and the volcano,
// clouds in grey, lit and dark, yellow bolts, storm waves and calm swells, the raft with its mast, the frog
// and the underpants flag), the loading panel (progress bar frame, red and green fills, starfish, tiki
// torches unlit and lit) and the texts (the title on a stone tablet, labels in gold letters).
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsLoadingRecipe(const std::string& theRecipe);
// The pixel at (x, y) of a picture of theWidth x theHeight drawn by a loading recipe (one cel): "sky",
// "island", "volcano", "cloud", "cloud-lit", "cloud-dark", "bolt", "wave", "calmwave", "raft", "frog",
// "pants", "tiki", "tiki-lit", "barframe", "bar-red", "bar-green", "starfish", "text" (theLabel in gold
// letters on a clear ground) and "title" (theLabel on a stone tablet).
uint32_t LoadingPixel(const std::string& theRecipe, const std::string& theLabel, int x, int y, int theWidth,
                      int theHeight);

}  // namespace Standin
