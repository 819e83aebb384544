// The challenge high scores: one list of scores and names per challenge level key (zone × 10 + level - 10),
// kept in descending order and never trimmed, shared by every profile and stored in "users/hs.dat". A
// level with fewer than five scores is filled up from seven built-in names.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Fayn {

class GauntletHSInfo {
 public:
  int32_t mScore;
  FaynString mName;

 public:
  GauntletHSInfo(int32_t theScore, const FaynString& theName) : mScore(theScore), mName(theName) {}
  GauntletHSInfo(const GauntletHSInfo&) = default;
  GauntletHSInfo& operator=(const GauntletHSInfo&) = default;
  ~GauntletHSInfo() = default;
};

typedef std::vector<GauntletHSInfo> GauntletHSList;
typedef std::map<int, GauntletHSList> GauntletHSTable;

// True when a scored more than b.
bool HSSort(const GauntletHSInfo& a, const GauntletHSInfo& b);

extern const wchar_t* const gDefaultHighScoreNames[7];
// Appends built-in entries (14000 down by 1000, the names in order) until the list has five.
void FillDefaultHighScores(GauntletHSList* theList);
// Fills and sorts the list, then puts the score before the first entry that is not higher; its position.
int InsertHighScore(GauntletHSList* theList, int theScore, const FaynString& theName);
// Removes every entry of the name (ignoring letter case) from every list; the rest keep their order.
void RemoveHighScoresOf(GauntletHSTable* theTable, const FaynString& theName);

// The hs.dat form: version, list count, then per key its entries' scores and UTF-8 names.
Buffer WriteHighScoreFile(const GauntletHSTable& theTable);
// False, with the table empty, when the file is of another version or damaged: cut short, or counting
// more lists or entries than its bytes can hold.
bool ReadHighScoreFile(const Buffer& theFile, GauntletHSTable* theTable);

}  // namespace Fayn
