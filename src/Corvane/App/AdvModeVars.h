// One adventure's progress (normal or heroic) inside a profile, and the scores kept at its checkpoints.
#pragma once

#include <cstdint>

namespace Fayn {

// The score the player had on reaching a zone's checkpoint: [0] its first level, [1] its middle
// checkpoint (restarts from level 6 on), [2] its boss level.
struct CheckpointScores {
  int32_t mScores[3] = {0, 0, 0};
};

struct AdvModeVars {
  static const int kNumZones = 6;
  static const int kNumLevels = 60;  // index zone × 10 + level - 11
  static const int32_t kNoTime = 2147483647;

  int32_t mZonesBeaten = 0;  // the boss last beaten before the adventure was first finished; 6 after the last
  int32_t mHighestLevel = 0;  // zone × 10, raised when a boss is beaten
  bool mZoneFlags[kNumZones] = {true, true, true, true, true, true};
  int32_t mLevelLosses = 0;
  int32_t mBarFullCount = 0;
  bool mBossFlag = true;
  int32_t mBossWins[kNumZones] = {};  // the last also counts finished adventures
  int32_t mDifficultyTier = -1;
  int32_t mDifficultyTierStep = -1;
  int32_t mScore = 0;
  int32_t mLevel = 1;
  int32_t mZone = 1;
  int32_t mLives = 3;
  int32_t mBestTimes[kNumLevels];  // in updates; kNoTime for none
  CheckpointScores mCheckpoints[kNumZones];

  AdvModeVars() {
    for (int32_t& aTime : mBestTimes) aTime = kNoTime;
  }
};

}  // namespace Fayn
