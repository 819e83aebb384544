// The level files of the stand-in data set: the hand-written normal file copied in, the heroic file made
// from it, and every curve file either names, written from the curve recipe table.
#pragma once

#include <string>
#include <vector>

namespace Standin {

// One level of a level file: its id, its display name ("dispname", empty without), the curve names of its
// "curve1" to "curve4" attributes, and the art resources its children name (the tunnel layers of a "psd"
// level, the gun's pad resources).
struct LevelCurves {
  std::string mId;
  std::string mDisplayName;
  std::vector<std::string> mCurves;
  std::vector<std::string> mResources;
  // Its art comes from resource rows; without, its background is one picture in the level's folder.
  bool mPsd = false;
};

// The levels of a level file in file order; false with the fault in theError when the file does not read
// as XML or a level has no id.
bool ReadLevelCurves(const std::string& theText, std::vector<LevelCurves>& theLevels, std::string& theError);

// The file without its Gauntlet elements (the heroic file has no challenge tables of its own).
std::string WithoutGauntlets(const std::string& theText);

// The background resource every level needs: IMAGE_LEVELS_<ID>_BKGRND.
std::string BackgroundIdOf(const std::string& theLevelId);

// Copies theLevelFile to <theFolder>/levels/levels.xml, writes levels/levels_hard.xml without its Gauntlet
// elements, and writes levels/<id>/<name>.dat and <name>_hard.dat (faster) for each curve a level names.
// A level without "psd" gets its background at both art sizes as images/<size>/levels/<id>/<id>, the file
// the game loads for it. Refuses a "psd" level without a background row in the id table, a tunnel layer or
// gun resource without its row, and a curve no recipe matches; false with the reason on stderr.
bool WriteLevelSet(const std::string& theLevelFile, const std::string& theIdTablePath,
                   const std::string& theCurveTablePath, const std::string& theFolder);

}  // namespace Standin
