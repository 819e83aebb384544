// The frame of the adventure: zones, tips, score tips, map dots and difficulty tiers, and the zone tables.
#include "BorlLib/SafeRand.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

namespace {

constexpr int kNumMapZones = 6;
const char* const kZoneStartIds[kNumMapZones] = {"jungle1", "village1", "city1",
                                                 "coast1",  "grotto1",  "volcano1"};
const char* const kTerseZoneNames[LevelMgr::kNumZones] = {"Jungle", "Village", "City",     "Coast",
                                                          "Grotto", "Volcano", "Iron Frog"};
// The first score tips are shown by other means; the chosen ones start here.
constexpr size_t kFirstChosenScoreTip = 7;

}  // namespace

// Reads into locals first, so a tag without num, start or boss returns before the record is
// touched; fruit is checked only after the other fields are stored. A second tag with the same num
// overwrites the first.
bool LevelMgr::DoParseZone(XMLElement& theElement) {
  FaynString aValue;
  if (!GetAttribute(theElement, L"num", aValue)) return Fail("<Zone> section must contain /num/ parameter");
  const int aNum = LevelAttrToInt(aValue);
  // The number picks one of the seven records.
  if (aNum < 1 || aNum > kNumZones) return Fail("<Zone> section /num/ must be from 1 to 7");
  FaynString aStart;
  if (!GetAttribute(theElement, L"start", aStart))
    return Fail("<Zone> section must contain /start/ parameter");
  const int aPoints = GetAttribute(theElement, L"challengepoints", aValue) ? LevelAttrToInt(aValue) : 100;
  const int anAcePoints = GetAttribute(theElement, L"acechallenge", aValue) ? LevelAttrToInt(aValue) : 1000;
  FaynString aBoss;
  if (!GetAttribute(theElement, L"boss", aBoss)) return Fail("<Zone> section must contain /boss/ parameter");
  FaynString aRating;
  FaynString aCup;
  GetAttribute(theElement, L"rating", aRating);
  GetAttribute(theElement, L"cup", aCup);

  ZoneInfo& aZone = mZones[aNum - 1];
  aZone.mBossName = ToString(aBoss);
  aZone.mStartLevelId = ToString(aStart);
  aZone.mNum = aNum;
  aZone.mChallengePoints = aPoints;
  aZone.mAceChallengePoints = anAcePoints;
  aZone.mRating = aRating;
  aZone.mCup = aCup;
  // The attributes count from 1 and the array from 0: BossTaunt1 fills entry 0, BossTaunt10 entry
  // 9. A missing taunt gets the placeholder, which also replaces one left by an earlier tag.
  for (int i = 1; i <= 10; ++i) {
    if (!GetAttribute(theElement, StrFormat(L"BossTaunt%d", i), aZone.mBossTaunts[i - 1]))
      aZone.mBossTaunts[i - 1] = LocalizedText(531, L"Placeholder quip. Someone write something.");
  }
  if (!GetAttribute(theElement, L"fruit", aValue))
    return Fail("<Zone> section must contain /fruit/ parameter");
  aZone.mFruit = ToString(aValue);
  return true;
}

bool LevelMgr::DoParseTip(XMLElement& theElement) {
  FaynString aText;
  if (!GetAttribute(theElement, L"text", aText))
    return Fail("<Tip> section must contain /text/ parameter only");
  mTips.push_back(aText);
  return true;
}

bool LevelMgr::DoParseScoreTip(XMLElement& theElement) {
  FaynString aText;
  if (!GetAttribute(theElement, L"text", aText))
    return Fail("<ScoreTip> section must contain /text/ parameter only");
  FaynString aValue;
  const int aMinLevel = GetAttribute(theElement, L"minlevel", aValue) ? LevelAttrToInt(aValue) : -1;
  mScoreTips.emplace_back(aText, aMinLevel);
  return true;
}

// An absent attribute reads as 0 here, so a dot without num fails the range check, while one
// without x or y is stored with 0 for it.
bool LevelMgr::DoParseDot(XMLElement& theElement) {
  // Looked up by their exact names.
  auto Read = [&](const wchar_t* theName) {
    const auto anIt = theElement.mAttributes.find(theName);
    return anIt == theElement.mAttributes.end() ? 0 : LevelAttrToInt(anIt->second);
  };
  const int aNum = Read(L"num");
  if (aNum < 1 || aNum > kMaxMapDots) return Fail("<Dot> section /num/ must be from 1 to 1000");
  // The list only grows. If dot 5 comes first, the list gets five entries, with dots 1 to 4 at
  // (-1, -1) until their own tags arrive; a later dot 3 then overwrites entry 2 without a resize.
  if (mMapDots.size() < size_t(aNum)) mMapDots.resize(size_t(aNum), TPoint<int>(-1, -1));
  mMapDots[size_t(aNum) - 1] = TPoint<int>(Read(L"x"), Read(L"y"));
  return true;
}

// All checks come before the first push, so a refused tag leaves the four mDDS lists equally long,
// with tier n at entry n - 1 in each.
bool LevelMgr::DoParseDDS(XMLElement& theElement) {
  FaynString aValue;
  if (!GetAttribute(theElement, L"tier", aValue)) return Fail("Expected /tier/ tag in <DDS> section");
  const int aTier = LevelAttrToInt(aValue);
  if (!GetAttribute(theElement, L"powerpct", aValue)) return Fail("Expected /powerpct/ tag in <DDS> section");
  const float aPower = LevelAttrToFloat(aValue);
  if (!GetAttribute(theElement, L"slowadd", aValue)) return Fail("Expected /slowadd/ tag in <DDS> section");
  const int aSlowAdd = LevelAttrToInt(aValue);
  // With two tiers stored, only tier 3 is accepted; a repeat or a gap is refused. The sum is taken
  // in 64 bits so that it cannot overflow.
  if (int64_t(aTier) != int64_t(mNumDDSTiers) + 1)
    return Fail("You must add DDS tiers in order, starting with tier 1");
  const float aSpeed = GetAttribute(theElement, L"speedpct", aValue) ? LevelAttrToFloat(aValue) : 100.0f;
  const float aBar = GetAttribute(theElement, L"vimupct", aValue) ? LevelAttrToFloat(aValue) / 100.0f : 0.0f;
  mNumDDSTiers = aTier;
  mDDSPowerPct.push_back(aPower / 100.0f);
  mDDSSlowAdd.push_back(aSlowAdd);
  mDDSSpeedPct.push_back(aSpeed / 100.0f);
  mDDSVimuPct.push_back(aBar);
  return true;
}

// A zone above 6 shares the sixth record's fruit, so 7 reads mZones[5]; below 1 the result is
// empty.
std::string LevelMgr::GetZoneFruitId(int theZone) const {
  if (theZone < 1) return std::string();
  return mZones[theZone <= kNumMapZones ? theZone - 1 : kNumMapZones - 1].mFruit;
}

// Answers from the fixed table, not from the start ids DoParseZone stored, and gives an empty
// string for zone 7.
std::string LevelMgr::GetZoneStartId(int theZone) const {
  return theZone >= 1 && theZone <= kNumMapZones ? kZoneStartIds[theZone - 1] : std::string();
}

FaynString LevelMgr::GetZoneName(int theZone) const {
  static const wchar_t* const kNames[kNumZones] = {
      L"Jungle of Mystery", L"Quiet Village",   L"Lost City", L"Mosquito Coast",
      L"Undersea Grotto",   L"Volcanic Temple", L"Iron Frog"};
  if (theZone < 1 || theZone > kNumZones) return FaynString();
  // Zone 1 takes text 532 and zone 7 text 538; 531 itself is the taunt placeholder in DoParseZone.
  return LocalizedText(531 + theZone, kNames[theZone - 1]);
}

std::string LevelMgr::GetTerseZoneName(int theZone) const {
  return theZone >= 1 && theZone <= kNumZones ? kTerseZoneNames[theZone - 1] : std::string();
}

// Returns an index into mScoreTips, not the text; 0 means that no tip from kFirstChosenScoreTip on
// suits the level.
int LevelMgr::GetScoreTipIdx(int theLevel) const {
  std::vector<int> aCandidates;
  for (size_t i = kFirstChosenScoreTip; i < mScoreTips.size(); ++i)
    if (mScoreTips[i].mMinLevel <= theLevel) aCandidates.push_back(int(i));
  if (aCandidates.empty()) return 0;
  // An empty list has returned already, so the divisor is never 0, and the unsigned remainder
  // keeps the index within the list.
  return aCandidates[size_t(BorlLib::SafeRand()) % aCandidates.size()];
}

}  // namespace Fayn
