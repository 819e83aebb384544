// The play statistics of a level (or of a whole game): twelve counters. The board's scoring and the
// chains fill the level's record; the game's record sums the levels'.
#pragma once

#include <cstdint>

namespace Fayn {

class DataSync;

class GameStats {
 public:
  int32_t mTimePlayed = 0;  // updates
  int32_t mDangerTime = 0;  // updates in which a chain rolled in its danger zone
  int32_t mNumBallsCleared = 0;
  int32_t mNumCoins = 0;
  int32_t mNumGaps = 0;  // gap shots
  int32_t mNumCombos = 0;
  int32_t mMaxCombo = -1;  // best combo and its points
  int32_t mMaxComboScore = 0;
  int32_t mMaxInARow = 0;  // longest run of consecutive clears and its bonus points
  int32_t mMaxInARowScore = 0;
  int32_t mNumShotsFired = 0;
  int32_t mNumMissedShots = 0;

 public:
  void Reset() { *this = GameStats(); }
  // Adds another record's counts and keeps the better best combo and best run.
  void Add(const GameStats& theOther);
  // Saves or loads the twelve counters as 48 bytes (the danger time tenth).
  void SyncState(DataSync& theSync);

 private:
  void SyncFields(DataSync& theSync);
};

}  // namespace Fayn
