/*
 * Holds a player's record in memory and moves it to and from the player's files. The summary and
 * the details each have one routine that serves both reading and writing, so the order of its
 * calls is the file format. The summary has to be in place before LoadDetails: its id names the
 * files, and its zones raise the progress read from the details. The four statistics records are
 * tied to the profile object and its load count, so InitStats runs again after either changes.
 */
#include "Corvane/App/UserProfile.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/SaveGameVersion.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "OmbLib/DataSync.h"

#include <algorithm>

namespace Fayn {

std::string GetUserDatFileName(int theId) {
  return GetUsersFolder() + "user" + std::to_string(theId) + ".dat";
}

void SyncInt32Block(DataSync& theSync, int32_t* theValues, int theCount) {
  for (int i = 0; i < theCount; ++i) theSync.SyncLong(theValues[i]);
}

UserProfile::UserProfile() {
  ClearAdventureModeDetails();
  mLoadCount = 1;
  InitStats();
}

// The base starts from its defaults and the assignment does the copying, so a copy made this way
// also counts one load more than its source: 3 becomes 4.
UserProfile::UserProfile(const UserProfile& theProfile) : UserProfileFields() { *this = theProfile; }

UserProfile& UserProfile::operator=(const UserProfile& theProfile) {
  // Without this return, assigning a profile to itself would raise its load count and start its
  // statistics over.
  if (this == &theProfile) return *this;
  static_cast<UserProfileFields&>(*this) = theProfile;
  mLoadCount = theProfile.mLoadCount + 1;
  // The field copy brought the source's records along; this attaches them to this object, and
  // needs the new load count set first.
  InitStats();
  return *this;
}

void UserProfile::InitStats() {
  mAdvStats.Init(this, mLoadCount, 2);
  mHeroicStats.Init(this, mLoadCount, 3);
  mChallengeStats.Init(this, mLoadCount, 0);
  mIronFrogStats.Init(this, mLoadCount, 1);
}

// Also resets the challenge states, notices and hints, but leaves zones beaten, highest level,
// best times, boss wins, checkpoints and the temple statistics as they are.
void UserProfile::ClearAdventureModeDetails() {
  for (AdvModeVars* aVars : {&mAdvVars, &mHeroicVars}) {
    aVars->mZone = 1;
    aVars->mLevel = 1;
    aVars->mScore = 0;
    aVars->mLives = 3;
    aVars->mLevelLosses = 0;
    aVars->mBarFullCount = 0;
    aVars->mBossFlag = true;
    aVars->mDifficultyTier = -1;
    aVars->mDifficultyTierStep = -1;
    std::fill(std::begin(aVars->mZoneFlags), std::end(aVars->mZoneFlags), true);
  }
  std::fill(std::begin(mChallengeStates), std::end(mChallengeStates), 0);
  mNoticeChallengeBeaten = false;
  mNoticeChallengeAced = false;
  mNoticeCupCompleted = false;
  mNoticeCupAced = false;
  mNoticeCupAcedAgain = false;
  mSeenHints = 0;
  mBossLevelComplete = true;
  mBossIntroTaunts = 0;
}

// The choice is made at each call, so a pointer kept across a change of mode still refers to the
// earlier adventure. Without an application it is the normal one.
AdvModeVars* UserProfile::GetAdvModeVars() {
  return gApp != nullptr && gApp->IsHardMode() ? &mHeroicVars : &mAdvVars;
}

int UserProfile::ChallengeCupComplete(int theCup) const {
  if (theCup < 1 || theCup > 7) return 0;
  int aBeaten = 0;
  int anAced = 0;
  // Cup 2 covers indices 10 to 19. An aced level counts in both totals, so nine aced and one
  // beaten give 10 and 9, and the result is 1.
  for (int i = (theCup - 1) * 10; i < theCup * 10; ++i) {
    if (mChallengeStates[i] == 3 || mChallengeStates[i] == 4) aBeaten++;
    if (mChallengeStates[i] == 4) anAced++;
  }
  return anAced == 10 ? 2 : aBeaten == 10 ? 1 : 0;
}

void UserProfile::BossLevelStarted() {
  // A start repeated before BossLevelComplete, even after a reload since the flag is saved, does
  // not set the boss level up again.
  if (!mBossLevelComplete) return;
  mBossLevelComplete = false;
  InitBossLevel();
}

void UserProfile::SyncSummary(DataSync& theSync) {
  // When reading, this encoded name is just a buffer that SyncString overwrites; when writing, the
  // name is decoded back from what was written.
  std::string aName = EncodePlayerName(mName);
  theSync.SyncString(aName);
  mName = DecodePlayerName(aName);
  theSync.SyncLong(mUseStamp);
  theSync.SyncLong(mId);
  for (AdvModeVars* aVars : {&mAdvVars, &mHeroicVars}) {
    theSync.SyncLong(aVars->mLives);
    theSync.SyncLong(aVars->mScore);
    theSync.SyncLong(aVars->mLevel);
    theSync.SyncLong(aVars->mZone);
  }
}

bool UserProfile::SyncDetails(DataSync& theSync) {
  int32_t aVersion = gSaveGameVersion;
  theSync.SyncLong(aVersion);
  // Can only fail when reading, as writing leaves aVersion unchanged. Fields carry no tags, so
  // adding, removing or moving one below shifts all that follow, and files under an unchanged
  // version number would be misread.
  if (aVersion != gSaveGameVersion) return false;
  theSync.SyncBool(mShowChallengeHelp);
  theSync.SyncBool(mFirstAdventure);
  theSync.SyncLong(mLoadCount);
  for (AdvModeVars* aVars : {&mAdvVars, &mHeroicVars}) {
    theSync.SyncLong(aVars->mDifficultyTier);
    theSync.SyncLong(aVars->mDifficultyTierStep);
  }
  theSync.SyncBool(mSparkleShown[1]);
  theSync.SyncBool(mSparkleShown[0]);
  theSync.SyncBool(mSparkleShown[2]);
  theSync.SyncBool(mBossLevelComplete);
  for (int i = 0; i < AdvModeVars::kNumZones; ++i) {
    theSync.SyncBool(mAdvVars.mZoneFlags[i]);
    theSync.SyncBool(mHeroicVars.mZoneFlags[i]);
  }
  // Zone by zone, the normal adventure's three scores come before the heroic ones, each from index
  // 2 down to 0.
  for (int i = 0; i < AdvModeVars::kNumZones; ++i) {
    for (AdvModeVars* aVars : {&mAdvVars, &mHeroicVars}) {
      int32_t* aScores = aVars->mCheckpoints[i].mScores;
      theSync.SyncLong(aScores[2]);
      theSync.SyncLong(aScores[1]);
      theSync.SyncLong(aScores[0]);
    }
  }
  theSync.SyncBool(mReservedFlag);
  theSync.SyncLong(mBossIntroTaunts);
  theSync.SyncLong(mBestAdvLevelScore);
  theSync.SyncLong(mBestAdvLevelScoreZone);
  theSync.SyncLong(mBestAdvLevelScoreLevel);
  theSync.SyncLong(mSeenHints);
  // The order of this list is the order in the file and differs from that of the declarations, so
  // the two must not be aligned.
  for (int32_t* aCounter :
       {&mMostGapsInShot,  &mLargestGapScore,  &mGapShots,        &mLongestChain,     &mLargestCombo,
        &mCurvesCleared,   &mClearCurvePoints, &mGapShotPoints,   &mComboBonusPoints, &mChainBonusPoints,
        &mFruitsCollected, &mFruitPoints,      &mLasersCancelled, &mLaserPoints,      &mTriShotPoints,
        &mLightningPoints, &mBombPoints,       &mDoubleGapShots,  &mTripleGapShots,   &mMatches,
        &mExplosions,      &mBallsSwapped,     &mBallsFired,      &mFruitBombed,      &mBallsDiscarded,
        &mDeathsAfterVimu})
    theSync.SyncLong(*aCounter);
  for (int i = 0; i < kNumPowerTypes; ++i) {
    theSync.SyncLong(mPowerupsActivated[i]);
    theSync.SyncLong(mPowerupTable2[i]);
  }
  for (AdvModeVars* aVars : {&mAdvVars, &mHeroicVars}) {
    theSync.SyncLong(aVars->mLevelLosses);
    theSync.SyncLong(aVars->mBarFullCount);
    theSync.SyncBool(aVars->mBossFlag);
  }
  theSync.SyncBool(mAdvCompleted);
  theSync.SyncBool(mHeroicCompleted);
  for (AdvModeVars* aVars : {&mAdvVars, &mHeroicVars}) {
    theSync.SyncLong(aVars->mZonesBeaten);
    theSync.SyncLong(aVars->mHighestLevel);
  }
  // These two go heroic first.
  for (int i = 0; i < AdvModeVars::kNumZones; ++i) {
    theSync.SyncLong(mHeroicVars.mBossWins[i]);
    theSync.SyncLong(mAdvVars.mBossWins[i]);
  }
  for (int i = 0; i < AdvModeVars::kNumLevels; ++i) {
    theSync.SyncLong(mHeroicVars.mBestTimes[i]);
    theSync.SyncLong(mAdvVars.mBestTimes[i]);
  }
  theSync.SyncBool(mIronFrogCompleted);
  SyncInt32Block(theSync, mAdvTempleStats.mStats, AdvModeTempleStats::kCount);
  SyncInt32Block(theSync, mHeroicTempleStats.mStats, AdvModeTempleStats::kCount);
  SyncInt32Block(theSync, mIronFrogTempleStats.mStats, IronFrogTempleStats::kCount);
  SyncInt32Block(theSync, mChallengeTempleStats.mStats, ChallengeTempleStats::kCount);
  SyncInt32Block(theSync, mChallengeStates, kNumChallengeStates);
  theSync.SyncBool(mNewCupUnlocked);
  return true;
}

bool UserProfile::SaveDetails(bool, bool) {
  DataWriter aWriter;
  aWriter.OpenMemory(32);
  DataSync aSync(aWriter);
  SyncDetails(aSync);
  MakeUsersFolder();
  // A failed writer stops the && before the file is touched, so an incomplete record never
  // replaces the details on disk.
  bool isSaved = !aWriter.HasFailed() && WritePlayerFile(GetUserDatFileName(static_cast<int>(mId)),
                                                         aWriter.GetDataPtr(), aWriter.GetDataLen());
  // Every statistics file is written even when an earlier file failed.
  for (BetaStats* aStats : {&mAdvStats, &mHeroicStats, &mChallengeStats, &mIronFrogStats})
    isSaved = aStats->SaveData() && isSaved;
  return isSaved;
}

bool UserProfile::LoadDetails() {
  const std::string aFileName = GetUserDatFileName(static_cast<int>(mId));
  Buffer aBuffer;
  const PlayerFileRead aRead = ReadPlayerFile(aFileName, &aBuffer);
  bool isRead = false;
  if (aRead == PlayerFileRead::kRead) {
    // Read into a scratch copy and keep it only when the whole record was there: a damaged file must not
    // leave the profile half old and half damaged.
    UserProfile aScratch;
    // SyncDetails does not touch the name, id, scores, zones or notices, so the scratch copy has
    // to start with the current ones or they would be lost on copying back. Assigning just the
    // base part avoids the class's own assignment, which would raise the load count.
    static_cast<UserProfileFields&>(aScratch) = *this;
    try {
      DataReader aReader;
      aReader.OpenMemory(aBuffer.GetDataPtr(), static_cast<uint32_t>(aBuffer.GetDataLen()), false);
      DataSync aSync(aReader);
      isRead = aScratch.SyncDetails(aSync);
    } catch (DataReaderException&) {
    }
    if (isRead) static_cast<UserProfileFields&>(*this) = aScratch;
  }
  if (!isRead) {
    // Set aside alone: the profile goes on as if the file were absent, its statistics still in use.
    if (aRead != PlayerFileRead::kMissing) MoveDamagedPlayerFile(aFileName);
    KeepAdventureBegun();
  }
  // Has to follow the reading, which would otherwise overwrite the raised values; it runs for a
  // missing file as well.
  KeepZonesReached();
  if (aRead == PlayerFileRead::kMissing) return false;
  // A stored count of 5 becomes 6. This comes before InitStats, which passes the count on, and the
  // records are set up before LoadData fills them.
  mLoadCount++;
  InitStats();
  // The statistics may come from another save than the details: they never claim more than the profile.
  for (BetaStats* aStats : {&mAdvStats, &mHeroicStats, &mChallengeStats, &mIronFrogStats}) {
    aStats->LoadData();
    aStats->KeepWithinProfile();
  }
  return isRead;
}

void UserProfile::KeepZonesReached() {
  // The list's record may be of a later save than the details: an adventure in zone Z has beaten the
  // bosses of the zones before it, which the details then show no fewer of.
  for (AdvModeVars* aVars : {&mAdvVars, &mHeroicVars}) {
    const int32_t aLastZone = AdvModeVars::kNumZones;
    // Zone 4 gives 3 bosses beaten and a highest level of at least 30. The clamp keeps a zone
    // outside the range from giving a negative or too large count, and max never lowers what the
    // details hold.
    const int32_t aBeaten = std::clamp(aVars->mZone, 1, aLastZone) - 1;
    aVars->mZonesBeaten = std::max(aVars->mZonesBeaten, aBeaten);
    aVars->mHighestLevel = std::max(aVars->mHighestLevel, aBeaten * 10);
  }
}

void UserProfile::KeepAdventureBegun() {
  // The details held whether the adventure has begun; the list's record or a saved adventure still shows
  // it, and the player must then be offered the continue rather than the story again.
  const bool hasBegun = mAdvVars.mZone > 1 || mAdvVars.mLevel > 1 || mAdvVars.mScore > 0 ||
                        PlayerFileExists(GetSaveGameName(false));
  // Only ever clears the flag: with no sign of progress it stays as it was.
  if (hasBegun) mFirstAdventure = false;
}

std::string UserProfile::GetSaveGameName(bool isHeroic) const {
  return GetUsersFolder() + (isHeroic ? "heroic" : "adv") + "_in_game" + std::to_string(mId) + ".sav";
}

void UserProfile::ForEachUserFile(const std::function<void(const std::string&)>& theAction) const {
  theAction(GetUserDatFileName(static_cast<int>(mId)));
  theAction(GetSaveGameName(false));
  theAction(GetSaveGameName(true));
  const BetaStats* const aRecords[] = {&mAdvStats, &mHeroicStats, &mChallengeStats, &mIronFrogStats};
  for (const BetaStats* aStats : aRecords) theAction(aStats->GetCSVFileName());
  for (const BetaStats* aStats : aRecords) theAction(aStats->GetDATFileName());
}

// The names are built from mId, so the id must still be the player's own here. The fields in
// memory are left unchanged.
void UserProfile::DeleteUserFiles() { ForEachUserFile(ErasePlayerFile); }

}  // namespace Fayn
