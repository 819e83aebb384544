// Finding level definitions by id, list position or zone, and the names the screens show.
#include "BorlLib/StringUtils.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"

namespace Fayn {

// The result still belongs to the manager and dangles after the next LoadLevels or Reset.
Level* LevelMgr::GetLevelById(const std::string& theId) const {
  const int anIndex = GetLevelIndex(theId);
  return anIndex < 0 ? nullptr : mLevels[size_t(anIndex)];
}

Level* LevelMgr::GetLevelByIndex(int theIndex) const {
  if (theIndex < 0 || size_t(theIndex) >= mLevels.size()) return nullptr;
  return mLevels[size_t(theIndex)];
}

int LevelMgr::GetLevelIndex(const std::string& theId) const {
  for (size_t i = 0; i < mLevels.size(); ++i)
    if (BorlLib::StrEquals(mLevels[i]->mId, theId, true)) return int(i);
  return -1;
}

// If a zone starts at position 10, its level 3 at 12 gives 12 - 3 + 1 = 10, and its level 8 at 17
// gives 17 - 8 + 6 = 15, the zone's level 6. The 64-bit sum cannot overflow; a boss level's huge
// number makes it negative, hence -1.
int LevelMgr::GetCheckpointIndex(int theIndex, int theNumInZone) const {
  const int64_t aNumber = theNumInZone;
  const int64_t anIndex = int64_t(theIndex) - aNumber + (aNumber <= 5 ? 1 : 6);
  if (theIndex < 0 || anIndex < 0 || anIndex >= int64_t(mLevels.size())) return -1;
  return int(anIndex);
}

std::string LevelMgr::GetLevelId(int theIndex) const {
  const Level* aLevel = GetLevelByIndex(theIndex);
  return aLevel == nullptr ? std::string() : aLevel->mId;
}

// Either target may be null when it is not wanted. Both stay untouched on false.
bool LevelMgr::GetLevelStrData(int theIndex, FaynString* theId, FaynString* theName) const {
  const Level* aLevel = GetLevelByIndex(theIndex);
  if (aLevel == nullptr) return false;
  if (theId != nullptr) *theId = ToFaynString(aLevel->mId);
  if (theName != nullptr) *theName = aLevel->mDisplayName;
  return true;
}

// Both pointers must be valid. An unknown id gives -1, while 0 is the zone of a level that belongs
// to none.
void LevelMgr::GetZoneInfo(const std::string& theId, int* theZone, int* theNumber) const {
  const Level* aLevel = GetLevelById(theId);
  *theZone = aLevel == nullptr ? -1 : aLevel->mZone;
  *theNumber = aLevel == nullptr ? -1 : aLevel->mNumInZone;
}

// Boss levels are found under the largest 32-bit number, not under their place in the zone.
Level* LevelMgr::GetLevelByZone(int theZone, int theNumber) const {
  for (Level* aLevel : mLevels)
    if (aLevel->mZone == theZone && aLevel->mNumInZone == theNumber) return aLevel;
  return nullptr;
}

int LevelMgr::GetStartingGauntletLevel(const std::string& theId) const {
  const Level* aLevel = GetLevelById(theId);
  return aLevel == nullptr ? -1 : aLevel->mGauntletLevel;
}

}  // namespace Fayn
