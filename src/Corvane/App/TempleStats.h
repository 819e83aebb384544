// The lifetime statistics the statistics temple shows, stored raw in the details file (little-endian
// int32 values in index order). All times count game updates.
#pragma once

#include <cstdint>

namespace Fayn {

class DataSync;

// Normal or heroic adventure. Index 0 highest level (zone × 10 + level - 10), 1 best time of a whole
// adventure (kNoTime none), 2 best score, 3 levels aced, 4 perfect levels, 5 clear-curve bonuses, 6-11
// deaths per boss, 12-71 deaths per level (12 + zone × 10 + level - 11), 72 total time played, 73 time of
// the adventure in progress.
struct AdvModeTempleStats {
  static const int kCount = 74;
  int32_t mStats[kCount] = {};
  AdvModeTempleStats() { mStats[1] = 2147483647; }
};

// The iron-frog statistics' best time, in updates (0 none).
constexpr int kIronFrogBestTime = 2;

// 0 attempts, 1 victories, 2 best time (0 none), 3 time of the run in progress, 4 best score, 5 highest
// level, 6-15 deaths per iron-frog level, 16 total time played.
struct IronFrogTempleStats {
  static const int kCount = 17;
  int32_t mStats[kCount] = {};
};

// 0 highest score, 1 score-meter advances, 2 highest multiplier bonus, 3-72 plays per challenge level (in
// the profile's challenge-state order), 73 total time played.
struct ChallengeTempleStats {
  static const int kCount = 74;
  int32_t mStats[kCount] = {};
};

// Value by value, whatever the compiler does with the struct's layout.
void SyncInt32Block(DataSync& theSync, int32_t* theValues, int theCount);

}  // namespace Fayn
