/*
 * Holds the players in memory by name together with the challenge scores, and moves both between
 * memory and the users folder. Load reads the scores and the list independently, and makes the
 * list again from the players' own files when it is damaged; Save writes both. The list carries
 * summaries, and Fetch loads a player's details when one is asked for. Two counters run through it
 * all: ids, whose lowest marks the player dropped when there are too many, and use stamps, renewed
 * at each fetch.
 */
#include "Corvane/App/ProfileMgr.h"

#include "BorlLib/PathUtils.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/SaveGameVersion.h"
#include "OmbLib/DataSync.h"
#include "System/WideString.h"

#include <algorithm>

namespace Fayn {

namespace {

const wchar_t* const kTempProfile = L"/temp";
// Name count, stamp, id and eight adventure numbers: the least a summary record takes.
const uint32_t kMinSummaryBytes = 2 + 4 + 4 + 8 * 4;

std::string UsersListFile() { return GetUsersFolder() + "users.dat"; }
std::string HighScoreFile() { return GetUsersFolder() + "hs.dat"; }

}  // namespace

ProfileMgr::ProfileMgr() { Clear(); }

ProfileMgr::~ProfileMgr() = default;

void ProfileMgr::SyncState(DataSync& theSync) {
  int32_t aVersion = gSaveGameVersion;
  theSync.SyncLong(aVersion);
  theSync.SetVersion(aVersion);
  // Writing passes this test, as aVersion still holds the current version; reading has put the
  // file's own in it.
  if (aVersion != gSaveGameVersion) throw DataReaderException();

  if (DataReader* aReader = theSync.GetReader()) {
    mProfiles.clear();
    const uint16_t aCount = aReader->ReadShort();
    // Checked before any profile is built, so that a hostile count costs nothing.
    if (!aReader->CanReadBytes(aCount * kMinSummaryBytes)) throw DataReaderException();
    uint32_t aLargestStamp = 0;
    uint32_t aLargestId = 0;
    for (int i = 0; i < aCount; ++i) {
      UserProfile aProfile;
      aProfile.SyncSummary(theSync);
      aLargestStamp = std::max(aLargestStamp, aProfile.mUseStamp);
      aLargestId = std::max(aLargestId, aProfile.mId);
      // A later name equal to an earlier one but for letter case replaces it.
      mProfiles[aProfile.mName] = aProfile;
    }
    // Both counters resume above the highest value in the list: ids 2 and 5 give 6 next, and an
    // empty list gives 1.
    mNextProfileId = static_cast<int>(aLargestId + 1);
    mNextUseStamp = static_cast<int>(aLargestStamp + 1);
  } else if (DataWriter* aWriter = theSync.GetWriter()) {
    aWriter->WriteShort(static_cast<uint16_t>(mProfiles.size()));
    for (auto& [aName, aProfile] : mProfiles) aProfile.SyncSummary(theSync);
  }
}

void ProfileMgr::LoadHighScores() {
  mHighScores.clear();
  Buffer aBuffer;
  const PlayerFileRead aRead = ReadPlayerFile(HighScoreFile(), &aBuffer);
  if (aRead == PlayerFileRead::kMissing) return;
  if (aRead == PlayerFileRead::kDamaged || !ReadHighScoreFile(aBuffer, &mHighScores))
    MoveDamagedPlayerFile(HighScoreFile());
}

bool ProfileMgr::Load() {
  LoadHighScores();
  Buffer aBuffer;
  const PlayerFileRead aRead = ReadPlayerFile(UsersListFile(), &aBuffer);
  if (aRead == PlayerFileRead::kMissing) return true;
  if (aRead == PlayerFileRead::kRead) {
    try {
      DataReader aReader;
      aReader.OpenMemory(aBuffer.GetDataPtr(), static_cast<uint32_t>(aBuffer.GetDataLen()), false);
      DataSync aSync(aReader);
      SyncState(aSync);
      return true;
    } catch (DataReaderException&) {
    }
  }
  // The list alone is set aside; every player's own files stay and the list is made again from them.
  ClearProfiles(false);
  MoveDamagedPlayerFile(UsersListFile());
  RebuildFromPlayerFiles();
  return false;
}

void ProfileMgr::RebuildFromPlayerFiles() {
  std::vector<uint32_t> anIds;
  for (const std::string& aName : BorlLib::GetFilesInDirectory(GetUsersFolder() + "user*.dat")) {
    // Only the details files: "user<id>.dat", the id in plain digits.
    if (aName.size() <= 8 || aName.size() > 14 || aName.compare(aName.size() - 4, 4, ".dat") != 0) continue;
    // The part between "user" and ".dat": "user12.dat" gives "12", while "users.dat", which the
    // pattern also matches, gives "s" and is refused below. The length limit leaves six digits at
    // most, so stoul cannot overflow.
    const std::string aDigits = aName.substr(4, aName.size() - 8);
    if (aDigits.find_first_not_of("0123456789") != std::string::npos || aDigits[0] == '0') continue;
    anIds.push_back(static_cast<uint32_t>(std::stoul(aDigits)));
  }
  // In id order, so that the lowest ids get the places when there are more files than
  // kMaxProfiles, and the stamps rise with the ids.
  std::sort(anIds.begin(), anIds.end());
  uint32_t aLargestId = 0;
  for (const uint32_t anId : anIds) {
    if (mProfiles.size() >= static_cast<size_t>(kMaxProfiles)) break;
    // The list held the names; the player files do not, so each player is offered under its file's name.
    const FaynString aName = L"user" + std::to_wstring(anId);
    UserProfile& aProfile = mProfiles[aName];
    aProfile.mName = aName;
    aProfile.mId = anId;
    // A details file that does not read is set aside by the load itself, and no player is made for it.
    if (!aProfile.LoadDetails()) {
      mProfiles.erase(aName);
      continue;
    }
    aProfile.mUseStamp = static_cast<uint32_t>(mNextUseStamp++);
    aLargestId = std::max(aLargestId, anId);
  }
  mNextProfileId = static_cast<int>(aLargestId + 1);
}

bool ProfileMgr::Save() {
  DataWriter aWriter;
  aWriter.OpenMemory(32);
  DataSync aSync(aWriter);
  SyncState(aSync);
  MakeUsersFolder();
  // A list that failed to serialise is not written, which leaves the file on disk as it was.
  const bool isListSaved =
      !aWriter.HasFailed() && WritePlayerFile(UsersListFile(), aWriter.GetDataPtr(), aWriter.GetDataLen());
  // Outside the test above, so that a failed list does not cost the scores their save.
  const bool areScoresSaved = WritePlayerFile(HighScoreFile(), WriteHighScoreFile(mHighScores));
  return isListSaved && areScoresSaved;
}

UserProfile* ProfileMgr::AddProfile(const FaynString& theName) {
  auto [anEntry, isNew] = mProfiles.try_emplace(theName);
  if (!isNew) return nullptr;
  UserProfile& aProfile = anEntry->second;
  aProfile.mName = theName;
  aProfile.mId = static_cast<uint32_t>(mNextProfileId++);
  aProfile.mUseStamp = static_cast<uint32_t>(mNextUseStamp++);
  DeleteOldProfiles();
  // The newest id is never the oldest, but the entry is looked up again rather than trusted.
  auto aFound = mProfiles.find(theName);
  return aFound == mProfiles.end() ? nullptr : &aFound->second;
}

UserProfile* ProfileMgr::Fetch(ProfileMap::iterator theProfile) {
  if (theProfile == mProfiles.end()) return nullptr;
  UserProfile& aProfile = theProfile->second;
  aProfile.LoadDetails();
  aProfile.mUseStamp = static_cast<uint32_t>(mNextUseStamp++);
  return &aProfile;
}

UserProfile* ProfileMgr::GetProfile(const FaynString& theName) { return Fetch(mProfiles.find(theName)); }

UserProfile* ProfileMgr::GetAnyProfile() { return Fetch(mProfiles.begin()); }

bool ProfileMgr::HasTempProfile() { return mProfiles.count(kTempProfile) != 0; }

UserProfile* ProfileMgr::RenameTempProfile(const FaynString& theName) {
  // Nothing of the temporary profile is carried over: AddProfile makes a fresh one with a new id.
  // The old entry goes even when the name is taken and the answer is null.
  mProfiles.erase(kTempProfile);
  return AddProfile(theName);
}

bool ProfileMgr::RenameProfile(const FaynString& theFrom, const FaynString& theTo) {
  auto aFrom = mProfiles.find(theFrom);
  if (aFrom == mProfiles.end()) return false;
  if (_wcsicmp(theFrom.c_str(), theTo.c_str()) == 0) {
    // For a change of letter case the map sees the same key, so the entry stays and only its mName
    // is respelt.
    aFrom->second.mName = theTo;
    return true;
  }
  // The copy takes the id along under the new key; a taken name stops here with both players
  // untouched. The old entry is then erased, so pointers to it no longer hold.
  auto [aTo, isNew] = mProfiles.try_emplace(theTo, aFrom->second);
  if (!isNew) return false;
  mProfiles.erase(aFrom);
  aTo->second.mName = theTo;
  return true;
}

bool ProfileMgr::DeleteProfile(const FaynString& theName) {
  auto aProfile = mProfiles.find(theName);
  if (aProfile == mProfiles.end()) return false;
  RemoveHighScoresOf(&mHighScores, theName);
  DeleteProfile(aProfile);
  return true;
}

UserProfile* ProfileMgr::FindTempProfile() {
  auto aTemp = mProfiles.find(kTempProfile);
  return aTemp == mProfiles.end() ? nullptr : &aTemp->second;
}

// Compares addresses without reading through theProfile, so a pointer to a player already deleted
// may be asked about.
bool ProfileMgr::HoldsProfile(const UserProfile* theProfile) const {
  return std::any_of(mProfiles.begin(), mProfiles.end(),
                     [theProfile](const auto& anEntry) { return &anEntry.second == theProfile; });
}

void ProfileMgr::DeleteProfile(ProfileMap::iterator theProfile) {
  theProfile->second.DeleteUserFiles();
  mProfiles.erase(theProfile);
  if (!mProfiles.empty()) return;
  // The scores in memory stay until the next save.
  ErasePlayerFile(HighScoreFile());
  ErasePlayerFile(UsersListFile());
}

// Oldest means the lowest id, not the longest unused: of ids 3, 5 and 9 the player with 3 goes,
// even if fetched last. Unlike DeleteProfile, this leaves the scores and the shared files alone.
void ProfileMgr::DeleteOldestProfile() {
  if (mProfiles.empty()) return;
  auto anOldest = mProfiles.begin();
  for (auto anEntry = mProfiles.begin(); anEntry != mProfiles.end(); ++anEntry)
    if (anEntry->second.mId < anOldest->second.mId) anOldest = anEntry;
  anOldest->second.DeleteUserFiles();
  mProfiles.erase(anOldest);
}

void ProfileMgr::DeleteOldProfiles() {
  while (mProfiles.size() > static_cast<size_t>(kMaxProfiles)) DeleteOldestProfile();
}

void ProfileMgr::Clear() { ClearProfiles(true); }

// With eraseFiles false the players are forgotten in memory and their files stay, which Load
// relies on: the rebuild reads those very files. The high scores are not touched either way.
void ProfileMgr::ClearProfiles(bool eraseFiles) {
  if (eraseFiles)
    for (auto& [aName, aProfile] : mProfiles) aProfile.DeleteUserFiles();
  mProfiles.clear();
  mNextProfileId = 1;
  mNextUseStamp = 1;
}

void ProfileMgr::GetListOfUserNames(std::vector<FaynString>* theNames) {
  for (const auto& [aName, aProfile] : mProfiles) theNames->push_back(aName);
}

void ProfileMgr::GetGauntletHighScores(int theKey, GauntletHSList* theList) {
  // Looked up with find, so that asking about a level adds no empty list to the table. Without a
  // stored list theList keeps what the caller put in it, and that counts towards the five.
  auto aStored = mHighScores.find(theKey);
  if (aStored != mHighScores.end()) *theList = aStored->second;
  FillDefaultHighScores(theList);
  std::sort(theList->begin(), theList->end(), HSSort);
}

int ProfileMgr::AddGauntletHighScore(int theKey, int theScore, const FaynString& theName) {
  // Indexing creates the level's list on its first score; the built-in entries filled in there are
  // stored and saved with it.
  return InsertHighScore(&mHighScores[theKey], theScore, theName);
}

}  // namespace Fayn
