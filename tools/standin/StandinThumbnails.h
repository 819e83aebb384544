// The map's level thumbnails of the stand-in data set: a small picture of each level, its curves drawn on
// its zone's colour with its name across the bottom, so that a card showing one tells which level it is.
#pragma once

#include "Corvane/Chains/PathPoint.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Standin {

// The ground colour of a level's thumbnail, from the zone its id names ("jungle3" the jungle's green);
// levels of no zone (bosses, the iron frog) get a dark slate.
uint32_t ThumbnailGround(const std::string& theLevelId);
// The colour the curves are drawn in.
constexpr uint32_t kThumbnailPath = 0xFFF0E0A0u;

// Draws the thumbnail of theWidth x theHeight: the ground, each curve (800 x 600 points) scaled onto it,
// and the level's display name (its id when it has none) in capitals and digits along the bottom quarter,
// the corners rounded off.
void DrawLevelThumbnail(Fayn::MemoryImage& theImage, int theWidth, int theHeight,
                        const std::string& theLevelId, const std::string& theName,
                        const std::vector<std::vector<Fayn::PathPoint>>& theCurves);

// Writes levelthumbs/<id>_thumb (160 x 120) and levelthumbs_lowres/<id>_thumb (80 x 60) below theFolder;
// false when one cannot be written.
bool WriteLevelThumbnails(const std::string& theLevelId, const std::string& theName,
                          const std::vector<std::vector<Fayn::PathPoint>>& theCurves,
                          const std::string& theFolder);

}  // namespace Standin
