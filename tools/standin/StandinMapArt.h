// The adventure map's stand-in pictures: an island of six zones (jungle, village, city, coast, grotto,
// volcano) in the sea, each with its landmark and its name; the zone pieces laid over it (the greyed
// zone, its landmark in gold, its glowing rim, its name plate), fog clouds, path dots and the pin, the
// open book with its pages, the zones' postcards with their names, and the continue card. Integer and
// double arithmetic only, so every run gives the same pixels.
#pragma once

#include <cstdint>
#include <string>

namespace Standin {

struct ArtRow;

// Whether the recipe is one of this file's.
bool IsMapRecipe(const std::string& theRecipe);
// The pixel at (x, y) of cel theCel (theWidth x theHeight) of a picture drawn by a map recipe. The zone
// pieces ("zone-overlay", "zone-icon", "zone-hilite") name their zone in the row's label and find their
// place on the map from the row's offset, so they lie exactly over the map ("map") drawn from 0, 0 in the
// 1200 art set; "zone-text" is the name plate, cel 0 glowing, cel 1 plain.
uint32_t MapPixel(const ArtRow& theArt, int theCel, int x, int y, int theWidth, int theHeight);

}  // namespace Standin
