// Small lookups the board's files share: level numbering, the profile's adventure record, the level
// manager in force and the banners' text images.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <limits>

namespace Fayn {

struct AdvModeVars;
class Board;
class Font;
class Level;
class LevelMgr;
class MemoryImage;

// The number a zone's boss level carries in its zone.
inline constexpr int32_t kBossNumber = std::numeric_limits<int32_t>::max();

// Zone × 10 + number − 10, wide: the boss number would overflow an int.
int64_t AbsoluteLevel(const Level* theLevel);

// A fresh image of the text in white on a clear ground, theWidthAdd and theHeightAdd larger than the text,
// the text's baseline at theTextY.
MemoryImage* MakeTextImage(Font* theFont, const FaynString& theText, int theWidthAdd, int theHeightAdd,
                           int theTextY);

// The application's level manager in force; null without an application.
LevelMgr* LevelMgrOf(const Board* theBoard);

// The level is the manager's last iron-frog level (ids compared ignoring case); false for null.
bool IsLastIronFrogLevel(const LevelMgr* theMgr, const Level* theLevel);

// The level's result for the statistics record of the board's mode; nothing without a profile.
void ReportBeatLevel(Board* theBoard, int theLevelPoints, int theLives);

// The current profile's adventure record (the heroic one in the heroic variant); null without a profile.
AdvModeVars* AdvVarsOf(const Board* theBoard);

}  // namespace Fayn
