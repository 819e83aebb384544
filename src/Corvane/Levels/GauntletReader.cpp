// The Gauntlet element: a challenge table for one curve count, whose Difficulty entries switch on at a
// challenge time or a score. The entries go to the difficulty object, which outlasts the level managers.
#include "BorlLib/StringUtils.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GauntletVals.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

namespace {

constexpr int kMaxTables = 4;

// One value attribute of a Difficulty entry, in the order they are read.
struct EntryValue {
  const wchar_t* mName;
  void (*mSet)(Gauntlet_Vals& theVals, const FaynString& theValue);
};

const EntryValue kEntryValues[] = {
    {L"speed", [](Gauntlet_Vals& g, const FaynString& v) { g.mSpeed = BorlLib::StrToFloat(v); }},
    {L"startdist", [](Gauntlet_Vals& g, const FaynString& v) { g.mStartDist = BorlLib::StrToInt(v); }},
    {L"vimuscore", [](Gauntlet_Vals& g, const FaynString& v) { g.mVimuScore = BorlLib::StrToInt(v); }},
    {L"ballrepeat", [](Gauntlet_Vals& g, const FaynString& v) { g.mBallRepeat = BorlLib::StrToInt(v); }},
    {L"powerup", [](Gauntlet_Vals& g, const FaynString& v) { g.mPowerup = BorlLib::StrToInt(v); }},
    {L"colors", [](Gauntlet_Vals& g, const FaynString& v) { g.mColors = BorlLib::StrToInt(v); }},
    {L"rollback", [](Gauntlet_Vals& g, const FaynString& v) { g.mRollback = BorlLib::StrToInt(v); }},
    {L"dangerratio", [](Gauntlet_Vals& g, const FaynString& v) { g.mDangerRatio = BorlLib::StrToFloat(v); }},
    {L"maxclumps", [](Gauntlet_Vals& g, const FaynString& v) { g.mMaxClumps = BorlLib::StrToInt(v); }},
    {L"maxsingles", [](Gauntlet_Vals& g, const FaynString& v) { g.mMaxSingles = BorlLib::StrToInt(v); }},
    {L"rollbackduration",
     [](Gauntlet_Vals& g, const FaynString& v) { g.mRollbackDuration = BorlLib::StrToInt(v); }},
};

}  // namespace

bool LevelMgr::DoParseGauntletMode(XMLElement& theElement) {
  FaynString aValue;
  if (!GetAttribute(theElement, L"NumCurves", aValue))
    return Fail("Unable to find \"NumCurves\" in \"Gauntlet\" tag");
  // There are four tables, one per curve count.
  const int aNumCurves = BorlLib::StrToInt(aValue);
  if (aNumCurves < 1 || aNumCurves > kMaxTables)
    return Fail(StrFormat("\"NumCurves\" in \"Gauntlet\" tag must be from 1 to %d", kMaxTables));
  int aHurryDist = 25;
  float aHurrySpeed = 0.0f;
  if (GetAttribute(theElement, L"HurryDist", aValue)) aHurryDist = BorlLib::StrToInt(aValue);
  if (GetAttribute(theElement, L"HurrySpeed", aValue)) aHurrySpeed = BorlLib::StrToFloat(aValue);

  // Depth is not tracked: a Difficulty element anywhere below the table is an entry of it.
  XMLElement anEntry;
  Gauntlet_Vals aVals;
  while (mXMLParser->NextElement(&anEntry)) {
    if (anEntry.mType == XMLElement::TypeEnd && BorlLib::StrEquals(anEntry.mValue, L"Gauntlet", true)) break;
    if (anEntry.mType != XMLElement::TypeStart || !BorlLib::StrEquals(anEntry.mValue, L"Difficulty", true))
      continue;
    if (GetAttribute(anEntry, L"time", aValue)) {
      aVals.mThreshold = BorlLib::StrToInt(aValue);
      aVals.mIsTime = true;
    } else if (GetAttribute(anEntry, L"points", aValue)) {
      aVals.mThreshold = BorlLib::StrToInt(aValue);
      aVals.mIsTime = false;
    } else {
      return Fail("Unable to find \"time\" or \"points\" tag in \"Difficulty\" section for gauntlet mode.");
    }
    for (const EntryValue& anEntryValue : kEntryValues) {
      if (!GetAttribute(anEntry, anEntryValue.mName, aValue))
        return Fail("Unable to find \"" + ToString(FaynString(anEntryValue.mName)) +
                    "\" in \"Difficulty\" tag for Gauntlet mode setting");
      anEntryValue.mSet(aVals, aValue);
    }
    aVals.mHurryDist = aHurryDist;
    aVals.mHurrySpeed = aHurrySpeed;
    if (gDDS != nullptr) gDDS->AddGauntletVals(aVals, aNumCurves);
  }
  // The end of the input, or a fault the reader records itself, ends the table too.
  return true;
}

}  // namespace Fayn
