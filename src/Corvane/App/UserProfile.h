// One player's persistent record: name and id, both adventures' progress, the challenge level states, the
// statistics temple's figures, the four per-mode play statistics, hint bits and the menus' one-shot
// notices. The summary (name, stamp, id, each adventure's lives, score, level and zone) lives in the
// profile list; everything else in "users/user<id>.dat" and the statistics files.
#pragma once

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/BetaStats.h"
#include "Corvane/App/TempleStats.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Fayn {

class DataSync;

// The data folder followed by "users/user<id>.dat".
std::string GetUserDatFileName(int theId);

// Every field of a profile, copied as a whole by the profile's assignment.
struct UserProfileFields {
  static const int kNumChallengeStates = 70;  // (cup - 1) × 10 + (level - 1)

  AdvModeTempleStats mAdvTempleStats;
  AdvModeTempleStats mHeroicTempleStats;
  IronFrogTempleStats mIronFrogTempleStats;
  ChallengeTempleStats mChallengeTempleStats;
  BetaStats mAdvStats;
  BetaStats mHeroicStats;
  BetaStats mChallengeStats;
  BetaStats mIronFrogStats;
  FaynString mName;
  uint32_t mUseStamp = 0;
  uint32_t mId = 0;
  bool mNewCupUnlocked = false;
  // 0 closed, 1 waiting to open, 2 open, 3 challenge score reached, 4 ace score reached.
  int32_t mChallengeStates[kNumChallengeStates] = {};
  bool mAdvCompleted = false;
  bool mHeroicCompleted = false;
  bool mFirstAdventure = true;
  bool mShowChallengeHelp = true;
  bool mNoticeChallengeBeaten = false;
  bool mNoticeChallengeAced = false;
  bool mNoticeCupCompleted = false;
  bool mNoticeCupAced = false;
  bool mNoticeCupAcedAgain = false;
  bool mReservedFlag = true;
  int32_t mNewChallengeLevels[2] = {-1, -1};
  bool mSparkleShown[3] = {false, false, false};
  bool mIronFrogCompleted = false;
  int32_t mBestIronFrogLevel = 0;
  int32_t mBestIronFrogScore = 0;
  int32_t mDoubleGapShots = 0;
  int32_t mTripleGapShots = 0;
  int32_t mMatches = 0;
  int32_t mExplosions = 0;
  int32_t mBallsSwapped = 0;
  int32_t mBallsFired = 0;
  int32_t mFruitBombed = 0;
  int32_t mBallsDiscarded = 0;
  int32_t mDeathsAfterVimu = 0;
  AdvModeVars mAdvVars;
  AdvModeVars mHeroicVars;
  int32_t mBestAdvLevelScore = 0;
  int32_t mBestAdvLevelScoreLevel = 0;
  int32_t mBestAdvLevelScoreZone = 0;
  int32_t mBossIntroTaunts = 0;
  int32_t mMostGapsInShot = 0;
  int32_t mLargestGapScore = 0;
  int32_t mGapShots = 0;
  int32_t mLongestChain = 0;
  int32_t mLargestCombo = 0;
  int32_t mCurvesCleared = 0;
  int32_t mClearCurvePoints = 0;
  int32_t mGapShotPoints = 0;
  int32_t mComboBonusPoints = 0;
  int32_t mChainBonusPoints = 0;
  int32_t mFruitsCollected = 0;
  int32_t mFruitPoints = 0;
  int32_t mLasersCancelled = 0;
  int32_t mLaserPoints = 0;
  int32_t mTriShotPoints = 0;
  int32_t mLightningPoints = 0;
  int32_t mBombPoints = 0;
  int32_t mPowerupsActivated[kNumPowerTypes] = {};
  int32_t mPowerupTable2[kNumPowerTypes] = {};
  int32_t mLoadCount = 1;
  bool mBossLevelComplete = true;
  int32_t mSeenHints = 0;  // bits 1, 2, 4, 8 and 16 in use
};

class UserProfile : public UserProfileFields {
 public:
  // The details file's size.
  static const int kDetailsBytes = 2225;

  UserProfile();
  UserProfile(const UserProfile& theProfile);
  // Copies every field; the copy's load count is the source's plus one and its statistics records start
  // over, attached to the copy.
  virtual UserProfile& operator=(const UserProfile& theProfile);
  ~UserProfile() = default;

  void ClearAdventureModeDetails();
  // The heroic adventure's vars while the game is in heroic mode, else the normal one's.
  AdvModeVars* GetAdvModeVars();
  // 2 when all ten levels of the cup (1-7) are aced, 1 when all are beaten or aced, else 0.
  int ChallengeCupComplete(int theCup) const;
  bool HasSeenHint(int theMask) const { return (mSeenHints & theMask) == theMask; }
  void MarkHintAsSeen(int theMask) { mSeenHints |= theMask; }
  void BossLevelStarted();
  void BossLevelComplete() { mBossLevelComplete = true; }
  void InitBossLevel() {}

  void SyncSummary(DataSync& theSync);
  // False when the version is not the current one (nothing else is then read).
  bool SyncDetails(DataSync& theSync);
  // Writes the details file and the four statistics files; false, each failed file left as it was, when
  // any of them could not be written. The flags are not used.
  bool SaveDetails(bool theFlag1 = false, bool theFlag2 = false);
  // Reads the details file and the four statistics files; false when the details file did not read. A
  // missing one reads nothing. A damaged one (cut short, garbage, another version, no regular file) is
  // moved aside alone: the details stay as they were and the statistics are still read. Either way an
  // adventure the list's record or a saved game shows begun is not offered from its story again. The list's
  // record and the statistics may come from other saves than the details: the bosses of the zones before
  // the record's are beaten, and the statistics claim no more than the profile.
  bool LoadDetails();
  std::string GetSaveGameName(bool isHeroic) const;
  void DeleteUserFiles();

 private:
  void InitStats();
  void KeepAdventureBegun();
  // The zones the list's record shows an adventure in have their bosses beaten in the details too.
  void KeepZonesReached();
  // Every file of the player: details, both saved games, and each mode's statistics and table.
  void ForEachUserFile(const std::function<void(const std::string&)>& theAction) const;
};

}  // namespace Fayn
