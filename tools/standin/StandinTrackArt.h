// The levels' backgrounds: the zone's ground with the track of each of the level's curves worn into it, so
// that the player sees where the chains roll; the stretches that run underground are darker.
#pragma once

#include "Corvane/Chains/PathPoint.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <map>
#include <string>
#include <vector>

namespace Standin {

// One level's background: its id (which names its zone) and its curves' points on the 800 x 600 field.
struct LevelTrack {
  std::string mLevelId;
  std::vector<std::vector<Fayn::PathPoint>> mCurves;
};
// The levels' backgrounds by resource id (IMAGE_LEVELS_<ID>_BKGRND).
using LevelTracks = std::map<std::string, LevelTrack>;

// Half the track's width on the field, in field units: the groove a ball rolls in, then its banks.
constexpr int kTrackGroove = 14;
constexpr int kTrackBank = 19;

// The tracks of every level of the level file, each curve made by the recipe the curve table gives it; a
// curve no recipe matches is left out (the level set refuses it). False with the reason on stderr.
bool ReadLevelTracks(const std::string& theLevelFile, const std::string& theCurveTablePath,
                     LevelTracks& theTracks);

// The ground of the level's zone, plain (the colour the track is worn into).
uint32_t GroundColour(const std::string& theLevelId);

// Draws the background of theWidth x theHeight (the 800 x 600 field scaled to its height, in its middle; a
// wide picture's sides are the margins of a wide screen): the zone's ground, then each curve's track over it;
// parts of a curve on a raised layer (a bridge) lie over the others.
void DrawLevelBackground(Fayn::MemoryImage& theImage, int theWidth, int theHeight,
                         const LevelTrack& theTrack);

}  // namespace Standin
