// The figures of the level last played in one game mode: how it started and ended and its scoring events.
// Every event also feeds the owning profile's lifetime counters. Each profile owns four, one per mode,
// each kept in a statistics file of its own.
#pragma once

#include "Corvane/Chains/PowerType.h"
#include "FaynAppFramework/Foundation/Buffer.h"

#include <cstdint>
#include <string>

namespace Fayn {

class UserProfile;

class BetaStats {
 public:
  int32_t mProfileLoadCount;
  int32_t mMode;  // 0 challenge, 1 iron frog, 2 adventure, 3 heroic
  int32_t mDeaths;
  std::string mLevelId;
  int32_t mLevelZone;
  int32_t mLevelNum;
  int32_t mLevelTime;
  int32_t mParTime;
  int32_t mGapShots;
  int32_t mMostGapsInShot;
  int32_t mLargestGapScore;
  int32_t mLongestChain;
  int32_t mLargestChainScore;
  int32_t mLargestCombo;
  int32_t mLargestComboScore;
  float mDangerReached;
  int32_t mCurvesCleared;
  int32_t mPerfectBonus;
  int32_t mAceTimeBonus;
  int32_t mClearCurvePoints;
  int32_t mGapShotPoints;
  int32_t mComboBonusPoints;
  int32_t mChainBonusPoints;
  int32_t mFruitsCollected;
  int32_t mEndValue;
  int32_t mBossHealth;
  int32_t mFruitPoints;
  int32_t mBestFruitMultiplier;
  int32_t mLasersCancelled;
  bool mLevelStartFlag1;
  bool mLevelStartFlag2;
  int32_t mLevelScore;
  int32_t mTotalScore;
  int32_t mLaserPoints;
  int32_t mTriShotPoints;
  int32_t mLightningPoints;
  int32_t mBombPoints;
  int32_t mPowerupsActivated[kNumPowerTypes];
  int32_t mPowerupsSpawned[kNumPowerTypes];
  UserProfile* mOwnerProfile;  // not owned

  static const int32_t kVersion = 101;

 public:
  BetaStats();
  BetaStats(const BetaStats&) = default;
  BetaStats& operator=(const BetaStats&) = default;

  void Reset();
  void Init(UserProfile* theProfile, int theLoadCount, int theMode);
  void LevelStarted(const std::string& theLevelId, int theZone, int theLevel, bool theFlag1, bool theFlag2);
  void BeatLevel(int theTime, int theParTime, int theAceTimeBonus, int thePerfectBonus, float theDanger,
                 int theLevelScore, int theTotalScore, int theEndValue);
  void DiedOnLevel(int theTime, int theLevelScore, int theTotalScore, int theLivesLeft, int theCSVArg,
                   int theIgnored, int theBossHealth);
  void SaveCSVFile(int theArg1 = -1, int theArg2 = 0);

  void GapShot(int thePoints, int theGaps);
  void ChainShot(int thePoints, int theLength);
  void Combo(int thePoints, int theSize);
  // From the second cleared curve of a level on, asks for the "clear_2x" achievement.
  void ClearedCurve(int thePoints);
  void HitFruit(int thePoints);
  void CanceledLaser();
  void BallExplodedFromPowerup(int theType);
  // Power types 0-13 are counted; PowerType_None and anything else are ignored.
  void ActivatedPowerup(int theType);
  void SpawnedPowerup(int theType);
  void SetFruitMultiplier(int theMultiplier);

  std::string GetDATFileName() const;
  std::string GetCSVFileName() const;
  void Serialize(Buffer* theBuffer) const;
  // False, with the record unchanged, for a file of another version or mode or one that is cut short.
  bool Deserialize(Buffer* theBuffer);
  // False, with the old file whole, when it could not be written.
  bool SaveData();
  // A missing file leaves the record as it is; a damaged one is moved aside alone (the mode's shared table
  // stays) and the record stays as it was.
  void LoadData();
  // The two files of a profile can come from different saves (the details written, the statistics not,
  // or the other way round after a failed write): each figure the record shares with its profile's
  // lifetime figures is lowered to the profile's, so the record never claims more than the profile.
  void KeepWithinProfile();
};

}  // namespace Fayn
