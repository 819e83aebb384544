// One entry of a challenge table: the difficulty that applies from a challenge time or a score on. The
// level file's Gauntlet element fills them; the difficulty object selects and blends them during play.
#pragma once

#include <cstdint>

namespace Fayn {

struct Gauntlet_Vals {
  float mSpeed = 0;
  int32_t mStartDist = 0;
  int32_t mVimuScore = 0;
  int32_t mBallRepeat = 0;
  int32_t mPowerup = 0;
  int32_t mThreshold = 0;  // challenge time in updates, or score, from which the entry applies
  bool mIsTime = false;    // whether mThreshold is a time; the table's first entry decides for the table
  int32_t mColors = 0;
  int32_t mRollbackDuration = 0;  // updates the chain rolls back when the bar fills
  int32_t mHurryDist = 0;         // progress percent below which a chain is hurried; one value per table
  float mHurrySpeed = 0;          // speed added at progress 0; one value per table
  int32_t mRollback = 0;          // progress percent beyond which a bar fill rolls the chain back
  float mDangerRatio = 0;         // the chain's speed is divided by it at the danger point
  int32_t mMaxClumps = 0;
  int32_t mMaxSingles = 0;
};

}  // namespace Fayn
