// A wall of a level: a rectangle that stops the frog's shots, held by value. Walls are read from the level
// file; moving walls are templates from which copies are spawned during play. Copied field by field.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"

#include <cstdint>

namespace Fayn {

class DataSync;
class Graphics;

class Wall {
 public:
  // Top-left corner and size in the playfield's play units.
  float mX = 0;
  float mY = 0;
  float mWidth = 0;
  float mHeight = 0;
  // Movement per update.
  float mVX = 0;
  float mVY = 0;
  int32_t mSpacingSq = 0;  // square of the spacing between spawned copies of a moving wall
  int32_t mStrength = 0;   // hits left; -1 never breaks, 0 broken
  int32_t mMaxStrength = 0;
  // Updates before a vanished wall returns, drawn from this range.
  int32_t mMinRespawnTime = 0;
  int32_t mMaxRespawnTime = 0;
  int32_t mRespawnTimer = 0;
  // Updates a wall stays before it vanishes, drawn from this range; 0 and 0 mean forever.
  int32_t mMinLifeTime = 0;
  int32_t mMaxLifeTime = 0;
  int32_t mLifeTimer = 0;
  // The "id" attribute (-1 none); for a moving-wall template and its copies the template's 1-based index.
  int32_t mWallId = -1;
  int32_t mUpdateCount = 0;
  // Kept in the saved state only.
  int32_t mReserved1 = 0;
  int32_t mReserved2 = 1;
  int32_t mReserved3 = 1;
  Color mColor;
  // Kept in the saved state only.
  int32_t mReserved4 = 0;
  int32_t mReserved5 = 0;
  int32_t mAlive = 1;  // 0 while the wall has vanished

 public:
  // One update: the life and respawn timers, then the move of a wall that is present or waiting to return.
  void Update();
  // Fills the wall's rectangle in its colour unless it is broken or has vanished.
  void Draw(Graphics* g) const;
  // Walls are never hit as targets.
  bool Hit() const { return false; }
  // The wall's part of a saved game. A loaded wall whose numbers could not come from play throws
  // DataReaderException.
  void SyncState(DataSync& theSync);
};

}  // namespace Fayn
