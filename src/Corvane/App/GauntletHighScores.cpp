/*
 * Keeps a level's score list filled and in order, and turns the whole table into bytes and back.
 * The writer and the reader must agree field by field, and gSaveGameVersion at the front guards
 * that agreement. The reader builds a table of its own and hands it over at the very end, so the
 * caller gets a full table or an empty one.
 */
#include "Corvane/App/GauntletHighScores.h"

#include "BorlLib/StringUtils.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/SaveGameVersion.h"

#include <algorithm>

namespace Fayn {

namespace {

const int kDefaultEntries = 5;
const int kListBytes = 8;   // key and entry count
const int kEntryBytes = 6;  // score and an empty name

}  // namespace

const wchar_t* const gDefaultHighScoreNames[7] = {L"Brindle", L"Quessa", L"Tomlin", L"Yarrow",
                                                  L"Pellim",  L"Wenna",  L"Dorrick"};

bool HSSort(const GauntletHSInfo& a, const GauntletHSInfo& b) { return a.mScore > b.mScore; }

// k counts from 0 whatever the list already holds: a list with one score of 9000 gets 14000,
// 13000, 12000 and 11000 behind it, so callers sort afterwards.
void FillDefaultHighScores(GauntletHSList* theList) {
  for (int k = 0; theList->size() < static_cast<size_t>(kDefaultEntries); ++k)
    theList->emplace_back(14000 - 1000 * k, gDefaultHighScoreNames[k]);
}

int InsertHighScore(GauntletHSList* theList, int theScore, const FaynString& theName) {
  FillDefaultHighScores(theList);
  std::sort(theList->begin(), theList->end(), HSSort);
  // The first entry at or below the new score gives the place, so a tie goes ahead of the older
  // score: 12000 into a default list lands at position 2, before the built-in 12000.
  auto anAt = std::find_if(theList->begin(), theList->end(),
                           [theScore](const GauntletHSInfo& anEntry) { return anEntry.mScore <= theScore; });
  anAt = theList->insert(anAt, GauntletHSInfo(theScore, theName));
  return static_cast<int>(anAt - theList->begin());
}

void RemoveHighScoresOf(GauntletHSTable* theTable, const FaynString& theName) {
  for (auto& [aKey, aList] : *theTable)
    std::erase_if(aList, [&theName](const GauntletHSInfo& anEntry) {
      return BorlLib::StrEquals(anEntry.mName, theName, true);
    });
}

Buffer WriteHighScoreFile(const GauntletHSTable& theTable) {
  Buffer aFile;
  aFile.WriteLong(gSaveGameVersion);
  aFile.WriteLong(static_cast<int32_t>(theTable.size()));
  for (const auto& [aKey, aList] : theTable) {
    aFile.WriteLong(aKey);
    aFile.WriteLong(static_cast<int32_t>(aList.size()));
    for (const GauntletHSInfo& anEntry : aList) {
      aFile.WriteLong(anEntry.mScore);
      aFile.WriteString(EncodePlayerName(anEntry.mName));
    }
  }
  return aFile;
}

bool ReadHighScoreFile(const Buffer& theFile, GauntletHSTable* theTable) {
  theTable->clear();
  theFile.SeekFront();
  // Every count is checked against what remains before anything is read or kept, so a hostile count
  // costs neither memory nor time.
  auto aFits = [&theFile](int32_t theCount, int theItemBytes) {
    // Multiplied in 64 bits, since a large count times the item size could overflow 32 and pass.
    return theCount >= 0 && static_cast<int64_t>(theCount) * theItemBytes <= theFile.BytesLeftToRead();
  };
  if (!aFits(2, 4) || theFile.ReadLong() != gSaveGameVersion) return false;
  const int32_t aListCount = theFile.ReadLong();
  if (!aFits(aListCount, kListBytes)) return false;
  GauntletHSTable aTable;
  for (int32_t i = 0; i < aListCount; ++i) {
    // Checked again for each list: names vary in length, so earlier entries may have used up bytes
    // the first check counted on.
    if (!aFits(1, kListBytes)) return false;
    const int32_t aKey = theFile.ReadLong();
    const int32_t anEntryCount = theFile.ReadLong();
    if (!aFits(anEntryCount, kEntryBytes)) return false;
    GauntletHSList aList;
    aList.reserve(static_cast<size_t>(anEntryCount));
    for (int32_t j = 0; j < anEntryCount; ++j) {
      std::string aName;
      if (!aFits(1, kEntryBytes)) return false;
      const int32_t aScore = theFile.ReadLong();
      if (!ReadSizedString(theFile, &aName)) return false;
      aList.emplace_back(aScore, DecodePlayerName(aName));
    }
    aTable[aKey] = std::move(aList);
  }
  *theTable = std::move(aTable);
  return true;
}

}  // namespace Fayn
