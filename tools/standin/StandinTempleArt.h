// The statistics temple's stand-in pictures: the temple hall (a carved lintel that carries the page
// buttons, two tiki totems, a dark tablet with a gold rim where the statistics are written, stone steps
// and the exit doorway with its name), the page buttons as stone tablets carrying their labels, and the
// exit's lit looks. Integer arithmetic only, so every run gives the same pixels.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

// Whether the recipe is one of this file's.
bool IsTempleRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel (theWidth x theHeight) of a picture drawn by a temple recipe:
// "temple-hall" spans the whole picture (one cel, 1920 x 1200 at the large art set, drawn 160 to the left
// of the screen); "temple-button" is a stone tablet with theLabel on it, a word a line, cel 0 at
// rest, 1 lit, 2 pressed; "temple-exit" is the lit doorway with theLabel, cel 0 highlighted, 1 pressed.
uint32_t TemplePixel(const std::string& theRecipe, const std::string& theLabel, int theCel, int x, int y,
                     int theWidth, int theHeight);

// The exit doorway in the hall picture, in the large art set's units: the back button's picture lies over
// it exactly (its manifest offset and size in data/standin-art.txt).
constexpr int kTempleExitX = 800;
constexpr int kTempleExitY = 1010;
constexpr int kTempleExitWidth = 320;
constexpr int kTempleExitHeight = 140;

}  // namespace Standin
