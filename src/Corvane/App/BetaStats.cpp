/*
 * Collects the figures of one level in one game mode and keeps them in a binary statistics file.
 * LevelStarted clears the record, the event methods add to it and to the owning profile while the
 * level runs, and BeatLevel or DiedOnLevel fills in how it ended. Init comes before all of these
 * and before LoadData or SaveData, because the mode and profile it sets decide the file name and
 * which file Deserialize accepts. SaveData and LoadData wrap Serialize and Deserialize, which must
 * agree field for field. KeepWithinProfile then lowers loaded figures that exceed the profile's.
 */
#include "Corvane/App/BetaStats.h"

#include "BorlLib/StringUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/UserProfile.h"
#include "FaynAppFramework/Foundation/FilePaths.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Fayn {

namespace {

void Raise(int32_t& theField, int theValue) { theField = std::max(theField, static_cast<int32_t>(theValue)); }

// Bounds check for the two power-up arrays, which have kNumPowerTypes entries; a negative type
// would otherwise index before their start.
bool IsCountedPowerType(int theType) { return theType >= 0 && theType < kNumPowerTypes; }

// The record's figures that are a part of one of its profile's: every event adds to both.
struct SharedFigure {
  // Pointers to members rather than addresses, so that one table serves any record and profile
  // pair; KeepWithinProfile applies them to this record and its owner.
  int32_t BetaStats::*mRecord;
  int32_t UserProfileFields::*mProfile;
};

// A new figure that an event adds to both sides needs a row here, or KeepWithinProfile will not
// lower it. Figures with no profile counterpart in the events, such as mLargestChainScore, have no
// row, and the per-type activation counts are compared in a loop of their own.
constexpr SharedFigure kSharedFigures[] = {
    {&BetaStats::mGapShots, &UserProfileFields::mGapShots},
    {&BetaStats::mMostGapsInShot, &UserProfileFields::mMostGapsInShot},
    {&BetaStats::mLargestGapScore, &UserProfileFields::mLargestGapScore},
    {&BetaStats::mGapShotPoints, &UserProfileFields::mGapShotPoints},
    {&BetaStats::mLongestChain, &UserProfileFields::mLongestChain},
    {&BetaStats::mChainBonusPoints, &UserProfileFields::mChainBonusPoints},
    {&BetaStats::mLargestCombo, &UserProfileFields::mLargestCombo},
    {&BetaStats::mComboBonusPoints, &UserProfileFields::mComboBonusPoints},
    {&BetaStats::mCurvesCleared, &UserProfileFields::mCurvesCleared},
    {&BetaStats::mClearCurvePoints, &UserProfileFields::mClearCurvePoints},
    {&BetaStats::mFruitsCollected, &UserProfileFields::mFruitsCollected},
    {&BetaStats::mFruitPoints, &UserProfileFields::mFruitPoints},
    {&BetaStats::mLasersCancelled, &UserProfileFields::mLasersCancelled},
    {&BetaStats::mBombPoints, &UserProfileFields::mBombPoints},
    {&BetaStats::mTriShotPoints, &UserProfileFields::mTriShotPoints},
    {&BetaStats::mLightningPoints, &UserProfileFields::mLightningPoints},
    {&BetaStats::mLaserPoints, &UserProfileFields::mLaserPoints},
};

// "%.8f" in the C locale, whatever the process locale is.
std::string FormatDanger(float theValue) {
  // 64 characters hold any finite float: the largest has 39 digits before the point, which with a
  // sign, the point and 8 decimals makes 49. The conversion therefore cannot run out of room, and
  // its error code is not looked at.
  char aText[64];
  // to_chars writes no terminating null, so the string is built from the start and the returned
  // end pointer. A danger of 1.0 becomes "1.00000000".
  const auto aResult =
      std::to_chars(aText, aText + sizeof(aText), static_cast<double>(theValue), std::chars_format::fixed, 8);
  return std::string(aText, aResult.ptr);
}

}  // namespace

// Sets by hand the fields Reset leaves alone. Until Init runs there is no owner, so events touch
// the record only, and mode -1 gives "ERROR.csv" as the table's name.
BetaStats::BetaStats()
    : mProfileLoadCount(0), mMode(-1), mLevelZone(-1), mLevelNum(-1), mOwnerProfile(nullptr) {
  Reset();
}

// Clears what belongs to a single level. The mode, load count, owner, level id, zone and level
// number survive, so LevelStarted can call this without detaching the record from its profile or
// file. A new per-level field has to be cleared here too, or its value carries over into the next
// level.
void BetaStats::Reset() {
  mDeaths = 0;
  mLevelTime = 0;
  mParTime = 0;
  mGapShots = 0;
  mMostGapsInShot = 0;
  mLargestGapScore = 0;
  mLongestChain = 0;
  mLargestChainScore = 0;
  mLargestCombo = 0;
  mLargestComboScore = 0;
  mDangerReached = 0.0f;
  mCurvesCleared = 0;
  mPerfectBonus = 0;
  mAceTimeBonus = 0;
  mClearCurvePoints = 0;
  mGapShotPoints = 0;
  mComboBonusPoints = 0;
  mChainBonusPoints = 0;
  mFruitsCollected = 0;
  mEndValue = 0;
  mBossHealth = 0;
  mFruitPoints = 0;
  mBestFruitMultiplier = 0;
  mLasersCancelled = 0;
  mLevelStartFlag1 = false;
  mLevelStartFlag2 = false;
  mLevelScore = 0;
  mTotalScore = 0;
  mLaserPoints = 0;
  mTriShotPoints = 0;
  mLightningPoints = 0;
  mBombPoints = 0;
  std::fill(std::begin(mPowerupsActivated), std::end(mPowerupsActivated), 0);
  std::fill(std::begin(mPowerupsSpawned), std::end(mPowerupsSpawned), 0);
}

void BetaStats::Init(UserProfile* theProfile, int theLoadCount, int theMode) {
  mOwnerProfile = theProfile;
  mProfileLoadCount = theLoadCount;
  Reset();
  mMode = theMode;
  mLevelZone = -1;
  mLevelNum = -1;
}

void BetaStats::LevelStarted(const std::string& theLevelId, int theZone, int theLevel, bool theFlag1,
                             bool theFlag2) {
  // Must come before the assignments, since Reset clears both start flags.
  Reset();
  mLevelId = theLevelId;
  mLevelZone = theZone;
  mLevelNum = theLevel;
  mLevelStartFlag1 = theFlag1;
  mLevelStartFlag2 = theFlag2;
}

// Adds only the closing figures; gap shots, chains, combos and the rest were gathered by the event
// methods and stay as they are.
void BetaStats::BeatLevel(int theTime, int theParTime, int theAceTimeBonus, int thePerfectBonus,
                          float theDanger, int theLevelScore, int theTotalScore, int theEndValue) {
  mLevelTime = theTime;
  mParTime = theParTime;
  mAceTimeBonus = theAceTimeBonus;
  mPerfectBonus = thePerfectBonus;
  mDangerReached = theDanger;
  mLevelScore = theLevelScore;
  mTotalScore = theTotalScore;
  mEndValue = theEndValue;
  SaveCSVFile(-1);
}

void BetaStats::DiedOnLevel(int theTime, int theLevelScore, int theTotalScore, int theLivesLeft,
                            int theCSVArg, int, int theBossHealth) {
  mBossHealth = theBossHealth;
  mLevelScore = theLevelScore;
  mTotalScore = theTotalScore;
  // The same field that BeatLevel fills with its theEndValue; after a death it holds the lives
  // left.
  mEndValue = theLivesLeft;
  // A death counts as full danger, whatever was measured during the level.
  mDangerReached = 1.0f;
  // Reset zeroes this count, so it covers the deaths since the last LevelStarted and not those of
  // the whole adventure.
  mDeaths++;
  mLevelTime = theTime;
  SaveCSVFile(theCSVArg);
}

void BetaStats::SaveCSVFile(int, int) {}

// Events on a record without a profile change the record only.
void BetaStats::GapShot(int thePoints, int theGaps) {
  mGapShots++;
  Raise(mMostGapsInShot, theGaps);
  Raise(mLargestGapScore, thePoints);
  mGapShotPoints += thePoints;
  if (UserProfile* aProfile = mOwnerProfile) {
    aProfile->mGapShots++;
    Raise(aProfile->mLargestGapScore, thePoints);
    // Passes the record's best, already raised above, so the profile ends up at least as high as
    // the record even if it was behind before this shot. ChainShot and Combo do the same for their
    // lengths and sizes.
    Raise(aProfile->mMostGapsInShot, mMostGapsInShot);
    aProfile->mGapShotPoints += thePoints;
  }
}

void BetaStats::ChainShot(int thePoints, int theLength) {
  Raise(mLongestChain, theLength);
  Raise(mLargestChainScore, thePoints);
  mChainBonusPoints += thePoints;
  if (UserProfile* aProfile = mOwnerProfile) {
    aProfile->mChainBonusPoints += thePoints;
    Raise(aProfile->mLongestChain, mLongestChain);
  }
}

void BetaStats::Combo(int thePoints, int theSize) {
  Raise(mLargestComboScore, thePoints);
  Raise(mLargestCombo, theSize);
  mComboBonusPoints += thePoints;
  if (UserProfile* aProfile = mOwnerProfile) {
    aProfile->mComboBonusPoints += thePoints;
    Raise(aProfile->mLargestCombo, mLargestCombo);
  }
}

void BetaStats::ClearedCurve(int thePoints) {
  mCurvesCleared++;
  mClearCurvePoints += thePoints;
  if (UserProfile* aProfile = mOwnerProfile) {
    aProfile->mCurvesCleared++;
    aProfile->mClearCurvePoints += thePoints;
  }
  // Tested after the increment, so the second curve already qualifies; later curves of the same
  // level ask again.
  if (mCurvesCleared > 1 && gApp != nullptr) gApp->SetAchievement("clear_2x");
}

void BetaStats::HitFruit(int thePoints) {
  mFruitsCollected++;
  mFruitPoints += thePoints;
  if (UserProfile* aProfile = mOwnerProfile) {
    aProfile->mFruitsCollected++;
    aProfile->mFruitPoints += thePoints;
  }
}

void BetaStats::CanceledLaser() {
  mLasersCancelled++;
  if (mOwnerProfile != nullptr) mOwnerProfile->mLasersCancelled++;
}

// Adds 10 points for each ball, to the record and the profile alike: three balls blown up by a
// bomb add 30 to mBombPoints in both. The switch picks a matching pair of fields so that the
// addition is written once; other types return before the null member pointers could be used.
void BetaStats::BallExplodedFromPowerup(int theType) {
  int32_t BetaStats::*aRecordField = nullptr;
  int32_t UserProfile::*aProfileField = nullptr;
  switch (theType) {
    case PowerType_Bomb:
      aRecordField = &BetaStats::mBombPoints;
      aProfileField = &UserProfile::mBombPoints;
      break;
    case PowerType_TriShot:
      aRecordField = &BetaStats::mTriShotPoints;
      aProfileField = &UserProfile::mTriShotPoints;
      break;
    case PowerType_Lightning:
      aRecordField = &BetaStats::mLightningPoints;
      aProfileField = &UserProfile::mLightningPoints;
      break;
    case PowerType_Laser:
      aRecordField = &BetaStats::mLaserPoints;
      aProfileField = &UserProfile::mLaserPoints;
      break;
    default:
      return;
  }
  this->*aRecordField += 10;
  if (mOwnerProfile != nullptr) mOwnerProfile->*aProfileField += 10;
}

void BetaStats::ActivatedPowerup(int theType) {
  if (!IsCountedPowerType(theType)) return;
  mPowerupsActivated[theType]++;
  if (mOwnerProfile != nullptr) mOwnerProfile->mPowerupsActivated[theType]++;
}

// Spawns are counted in the record only; the profile gets activations alone.
void BetaStats::SpawnedPowerup(int theType) {
  if (IsCountedPowerType(theType)) mPowerupsSpawned[theType]++;
}

void BetaStats::SetFruitMultiplier(int theMultiplier) { Raise(mBestFruitMultiplier, theMultiplier); }

// The name joins the profile's id and the mode's word, so each mode of each profile has its own
// file: id 3 in mode 2 gives "user3_adv_stats.dat". A record without a profile uses id 0.
std::string BetaStats::GetDATFileName() const {
  static const char* const kModeWords[] = {"challenge", "if", "adv", "hard_adv"};
  const char* aWord = mMode >= 0 && mMode < 4 ? kModeWords[mMode] : "";
  const uint32_t anId = mOwnerProfile != nullptr ? mOwnerProfile->mId : 0;
  return GetUsersFolder() + "user" + std::to_string(anId) + "_" + aWord + "_stats.dat";
}

// The name holds no profile id, so all profiles share one table per mode.
std::string BetaStats::GetCSVFileName() const {
  static const char* const kNames[] = {"CHALLENGE STATS DO NOT DELETE.csv",
                                       "IRON FROG STATS DO NOT DELETE.csv",
                                       "ADVENTURE STATS DO NOT DELETE.csv", "HEROIC STATS DO NOT DELETE.csv"};
  if (mMode < 0 || mMode >= 4) return "ERROR.csv";
  return GetMacPreferenceFolder() + kNames[mMode];
}

// The order of writes is the file format. A change here needs the same change in Deserialize, in
// its byte counts, and a new kVersion so that older files are refused instead of misread.
// mProfileLoadCount, mMostGapsInShot, mEndValue and mBestFruitMultiplier are not written.
void BetaStats::Serialize(Buffer* theBuffer) const {
  theBuffer->WriteLong(kVersion);
  theBuffer->WriteLong(mMode);
  theBuffer->WriteLong(mDeaths);
  theBuffer->WriteString(mLevelId);
  for (int32_t aValue : {mLevelZone, mLevelNum, mLevelTime, mParTime, mGapShots, mLargestGapScore,
                         mLongestChain, mLargestChainScore, mLargestCombo, mLargestComboScore})
    theBuffer->WriteLong(aValue);
  // Stored as text, so Deserialize reads a string here and parses it back to a float.
  theBuffer->WriteString(FormatDanger(mDangerReached));
  for (int32_t aValue :
       {mCurvesCleared, mPerfectBonus, mAceTimeBonus, mClearCurvePoints, mGapShotPoints, mComboBonusPoints,
        mChainBonusPoints, mFruitsCollected, mFruitPoints, mLasersCancelled})
    theBuffer->WriteLong(aValue);
  theBuffer->WriteBoolean(mLevelStartFlag1);
  theBuffer->WriteBoolean(mLevelStartFlag2);
  for (int32_t aValue :
       {mLaserPoints, mTriShotPoints, mLightningPoints, mBombPoints, mLevelScore, mTotalScore, mBossHealth})
    theBuffer->WriteLong(aValue);
  for (int i = 0; i < kNumPowerTypes; ++i) {
    theBuffer->WriteLong(mPowerupsActivated[i]);
    theBuffer->WriteLong(mPowerupsSpawned[i]);
  }
}

bool BetaStats::Deserialize(Buffer* theBuffer) {
  // Every block is checked against what remains: the buffer would read zeros past the end of a file that
  // is cut short.
  auto aHas = [theBuffer](int theBytes) { return theBuffer->BytesLeftToRead() >= theBytes; };
  // The length test stands first in each condition, so a read happens only when its bytes are
  // there. Each read also moves the buffer on, so the order of these checks matters.
  if (!aHas(4) || theBuffer->ReadLong() != kVersion) return false;
  // A file of another mode would re-target this record's file names and overwrite another mode's figures.
  if (!aHas(8) || theBuffer->ReadLong() != mMode) return false;
  // Read into a copy, kept only when the whole record was there.
  BetaStats aRead(*this);
  // Already covered by the 8 bytes tested above: 4 for the mode and 4 for this count.
  aRead.mDeaths = theBuffer->ReadLong();
  if (!ReadSizedString(*theBuffer, &aRead.mLevelId) || !aHas(10 * 4)) return false;
  for (int32_t* aField : {&aRead.mLevelZone, &aRead.mLevelNum, &aRead.mLevelTime, &aRead.mParTime,
                          &aRead.mGapShots, &aRead.mLargestGapScore, &aRead.mLongestChain,
                          &aRead.mLargestChainScore, &aRead.mLargestCombo, &aRead.mLargestComboScore})
    *aField = theBuffer->ReadLong();
  std::string aDanger;
  // One test for all that follows the danger text: ten numbers, two one-byte flags, seven numbers
  // and two counts per power type. With 14 types that is 40 + 2 + 28 + 112 = 182 bytes.
  if (!ReadSizedString(*theBuffer, &aDanger) || !aHas(10 * 4 + 2 + 7 * 4 + 2 * kNumPowerTypes * 4))
    return false;
  aRead.mDangerReached = BorlLib::StrToFloat(aDanger);
  for (int32_t* aField :
       {&aRead.mCurvesCleared, &aRead.mPerfectBonus, &aRead.mAceTimeBonus, &aRead.mClearCurvePoints,
        &aRead.mGapShotPoints, &aRead.mComboBonusPoints, &aRead.mChainBonusPoints, &aRead.mFruitsCollected,
        &aRead.mFruitPoints, &aRead.mLasersCancelled})
    *aField = theBuffer->ReadLong();
  aRead.mLevelStartFlag1 = theBuffer->ReadBoolean();
  aRead.mLevelStartFlag2 = theBuffer->ReadBoolean();
  for (int32_t* aField : {&aRead.mLaserPoints, &aRead.mTriShotPoints, &aRead.mLightningPoints,
                          &aRead.mBombPoints, &aRead.mLevelScore, &aRead.mTotalScore, &aRead.mBossHealth})
    *aField = theBuffer->ReadLong();
  for (int i = 0; i < kNumPowerTypes; ++i) {
    // The two counts alternate type by type, as Serialize writes them; they are not two arrays in
    // a row.
    aRead.mPowerupsActivated[i] = theBuffer->ReadLong();
    aRead.mPowerupsSpawned[i] = theBuffer->ReadLong();
  }
  *this = aRead;
  return true;
}

// The record is serialized in memory first and the folder made before the write, which needs it to
// exist.
bool BetaStats::SaveData() {
  Buffer aBuffer;
  Serialize(&aBuffer);
  MakeUsersFolder();
  return WritePlayerFile(GetDATFileName(), aBuffer);
}

void BetaStats::LoadData() {
  Buffer aBuffer;
  const std::string aFileName = GetDATFileName();
  const PlayerFileRead aRead = ReadPlayerFile(aFileName, &aBuffer);
  if (aRead == PlayerFileRead::kMissing) return;
  // A file that was read but refused by Deserialize, for its version, mode or length, falls
  // through and is moved aside just like one that could not be read.
  if (aRead == PlayerFileRead::kRead && Deserialize(&aBuffer)) return;
  // Set aside alone; the mode's table, shared by every player, stays.
  MoveDamagedPlayerFile(aFileName);
}

// Only ever lowers the record and leaves the profile alone: 12 gap shots against the profile's 9
// become 9, while 5 against 9 stay 5. It is meaningful only once both have been loaded.
void BetaStats::KeepWithinProfile() {
  if (mOwnerProfile == nullptr) return;
  for (const SharedFigure& aFigure : kSharedFigures)
    this->*aFigure.mRecord = std::min(this->*aFigure.mRecord, mOwnerProfile->*aFigure.mProfile);
  for (int i = 0; i < kNumPowerTypes; ++i)
    mPowerupsActivated[i] = std::min(mPowerupsActivated[i], mOwnerProfile->mPowerupsActivated[i]);
}

}  // namespace Fayn
