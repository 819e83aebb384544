// The Level element: its attributes, its place in a zone, its curves, and the processing when it closes.
#include "BorlLib/MathUtils.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

#include <cstdint>
#include <limits>

namespace Fayn {

namespace {

constexpr int kMaxCurves = 4;
constexpr int32_t kBossLevelNumber = std::numeric_limits<int32_t>::max();

// The attributes stored as they are; either name of a pair sets the field.
struct LevelAttribute {
  // Compared as a whole name, ignoring case; the first matching row is the one used.
  const wchar_t* mName;
  // Null means OpenLevel deals with the value itself, because it belongs in the parse state and
  // not in the level.
  void (*mSet)(Level& theLevel, const FaynString& theValue);
};

// Lookup here comes before the substring tests in OpenLevel. That matters for "drawcurve" and
// "curvedata": both contain "curve" and would be taken for curve definitions if their rows were
// missing.
const LevelAttribute kLevelAttributes[] = {
    {L"id", [](Level& l, const FaynString& v) { l.mId = ToString(v); }},
    {L"challengepoints", [](Level& l, const FaynString& v) { l.mChallengePoints = LevelAttrToInt(v); }},
    {L"acechallenge", [](Level& l, const FaynString& v) { l.mAceChallengePoints = LevelAttrToInt(v); }},
    {L"OffscreenClearBonus",
     [](Level& l, const FaynString& v) { l.mOffscreenClearBonus = LevelAttrToBool(v); }},
    {L"gauntlet", [](Level& l, const FaynString& v) { l.mGauntletLevel = LevelAttrToInt(v); }},
    {L"gauntletlevel", [](Level& l, const FaynString& v) { l.mGauntletLevel = LevelAttrToInt(v); }},
    {L"dispname", [](Level& l, const FaynString& v) { l.mDisplayName = v; }},
    {L"endsequence", [](Level& l, const FaynString& v) { l.mEndSequence = LevelAttrToInt(v); }},
    {L"hurryamt", [](Level& l, const FaynString& v) { l.mHurryAmt = LevelAttrToFloat(v); }},
    {L"soundscape", [](Level& l, const FaynString& v) { l.mSoundscapeName = ToString(v); }},
    {L"ironfrog", [](Level& l, const FaynString& v) { l.mIronFrog = LevelAttrToBool(v); }},
    {L"torchtime", [](Level& l, const FaynString& v) { l.mTorchTime = LevelAttrToInt(v); }},
    {L"bossfreeze", [](Level& l, const FaynString& v) { l.mBossFreeze = LevelAttrToInt(v); }},
    {L"frogshield", [](Level& l, const FaynString& v) { l.mFrogShield = LevelAttrToInt(v); }},
    {L"drawcurve", [](Level& l, const FaynString& v) { l.mDrawCurve = LevelAttrToBool(v); }},
    {L"background", [](Level& l, const FaynString& v) { l.mBackground = ToString(v); }},
    {L"psd", [](Level& l, const FaynString& v) { l.mPsd = LevelAttrToBool(v); }},
    {L"nobackground", [](Level& l, const FaynString& v) { l.mNoBackground = LevelAttrToBool(v); }},
    {L"noflip", [](Level& l, const FaynString& v) { l.mNoFlip = LevelAttrToBool(v); }},
    {L"edgerotate", [](Level& l, const FaynString& v) { l.mEdgeRotate = LevelAttrToBool(v); }},
    {L"suckmode", [](Level& l, const FaynString& v) { l.mSuckMode = LevelAttrToBool(v); }},
    {L"curvedata", nullptr},  // the loop keeps it until the level closes
    {L"tfreq", [](Level& l, const FaynString& v) { l.mTreasureFreq = LevelAttrToInt(v); }},
    {L"time", [](Level& l, const FaynString& v) { l.mTime = LevelAttrToInt(v); }},
    {L"partime", [](Level& l, const FaynString& v) { l.mParTime = LevelAttrToInt(v); }},
    {L"par", [](Level& l, const FaynString& v) { l.mParTime = LevelAttrToInt(v); }},
    {L"endless", [](Level& l, const FaynString& v) { l.mEndless = LevelAttrToBool(v); }},
    {L"loopatend", [](Level& l, const FaynString& v) { l.mLoopAtEnd = LevelAttrToBool(v); }},
    {L"loop", [](Level& l, const FaynString& v) { l.mLoopAtEnd = LevelAttrToBool(v); }},
    {L"inverttime", [](Level& l, const FaynString& v) { l.mInvertTime = LevelAttrToInt(v); }},
    {L"potpct", [](Level& l, const FaynString& v) { l.mPotPct = float(LevelAttrToDouble(v) / 100.0); }},
    {L"NextLevelText", [](Level& l, const FaynString& v) { l.mNextLevelText = v; }},
    {L"finallevel", [](Level& l, const FaynString& v) { l.mFinalLevel = LevelAttrToBool(v); }},
    {L"popup", [](Level& l, const FaynString& v) { l.mPopupText = v; }},
};

const LevelAttribute* FindLevelAttribute(const FaynString& theName) {
  for (const LevelAttribute& anAttribute : kLevelAttributes)
    if (BorlLib::StrEquals(theName, anAttribute.mName, true)) return &anAttribute;
  return nullptr;
}

bool Contains(const std::string& theText, const std::string& theFind) {
  return BorlLib::StrFindNoCase(theText, theFind) != -1;
}

std::string CurveRangeText() { return StrFormat("Curve number must be in the range from 1-%d", kMaxCurves); }

}  // namespace

// The new level joins mLevels before its attributes are read. The manager therefore owns it even
// when an attribute fails, and the readers of the elements inside it find it as mLevels.back().
bool LevelMgr::OpenLevel(XMLElement& theElement, ParseState& theState) {
  Level* aLevel = new Level();
  mLevels.push_back(aLevel);
  aLevel->mIndex = int32_t(mLevels.size()) - 1;
  // -1 stands for "not given" and lets PlaceInZone fill in the zone's points. A -1 written in the
  // file is replaced in the same way.
  aLevel->mChallengePoints = -1;
  aLevel->mAceChallengePoints = -1;
  theState.mInLevel = true;
  // Attributes arrive in ascending name order, so when both names of a pair are present the later
  // one wins: "partime" overrides "par", and "gauntletlevel" overrides "gauntlet".
  for (const auto& [aWideName, aValue] : theElement.mAttributes) {
    if (const LevelAttribute* anAttribute = FindLevelAttribute(aWideName)) {
      // The file counts curves from 1, so "2" is kept as slot 1. The slot is checked only in
      // CloseLevel, since the number of curves is not settled until every attribute has been read.
      if (anAttribute->mSet != nullptr)
        anAttribute->mSet(*aLevel, aValue);
      else
        theState.mCurveData = int64_t(LevelAttrToInt(aValue)) - 1;
      continue;
    }
    const std::string aName = ToString(aWideName);
    // This test comes first, so a name containing both "effect" and "curve" adds an effect. Only
    // the value is stored.
    if (Contains(aName, "effect")) {
      aLevel->mEffectNames.push_back(ToString(aValue));
    } else if (aName.find("curve") != std::string::npos) {
      // This must be tested before the plain curve case: SetupCurveInfoFromXML would read
      // "curve2skullangle" as curve number 2 and define a curve. Here the name selects angle slot
      // 1, and a value of 180 degrees is stored as about 3.14159.
      if (aName.find("skullangle") != std::string::npos) {
        // The sixth character picks the curve; any other would index past the four angles.
        const char aSlot = aName.size() > 5 ? aName[5] : '\0';
        if (aSlot < '1' || aSlot > '0' + kMaxCurves) return Fail(CurveRangeText());
        aLevel->mSkullAngle[aSlot - '1'] = BorlLib::DegreesToRadians(LevelAttrToFloat(aValue));
      } else if (!SetupCurveInfoFromXML(aName, ToString(aValue), aLevel)) {
        return false;
      }
    } else {
      aLevel->ParseUnknownAttribute(aName, ToString(aValue));
    }
  }
  // Placement waits for the whole attribute list because it depends on the id, the iron-frog and
  // final flags, and whether points were given.
  PlaceInZone(aLevel, theState);
  return true;
}

// Numbers levels by their order in the file: the cursor and count in theState carry over from one
// level to the next. A level whose id is zone 2's start id sets the cursor to 1 and becomes zone
// 2, number 1; the next ordinary level becomes zone 2, number 2.
void LevelMgr::PlaceInZone(Level* theLevel, ParseState& theState) {
  // Iron-frog levels leave the cursor and count alone, so one placed among a zone's levels does
  // not shift their numbers. Their own zone and number are set by NumberIronFrogLevels once the
  // file is read.
  if (theLevel->mIronFrog) {
    const ZoneInfo& anIronFrog = mZones[kNumZones - 1];
    if (theLevel->mChallengePoints == -1) theLevel->mChallengePoints = anIronFrog.mChallengePoints;
    if (theLevel->mAceChallengePoints == -1) theLevel->mAceChallengePoints = anIronFrog.mAceChallengePoints;
  } else if (!Contains(theLevel->mId, "debug")) {
    // Levels with "debug" in the id skip this block: they do not advance the count and take no
    // points from a zone.
    bool isBossLevel = false;
    // Only the first six records are searched; the seventh is the iron-frog set. The lowest
    // matching zone wins, and within a zone the start id is tried before the boss name.
    for (int i = 0; i < 6; ++i) {
      if (BorlLib::StrEquals(theLevel->mId, mZones[i].mStartLevelId, true)) {
        theState.mZoneCursor = i;
        // The count is incremented before use below, so zero makes this level number 1.
        theState.mZoneCount = 0;
        break;
      }
      // A boss name may stand anywhere in the id. Records without a boss name are passed over so
      // that they cannot claim a level.
      if (!mZones[i].mBossName.empty() && Contains(theLevel->mId, mZones[i].mBossName)) {
        theState.mZoneCursor = i;
        isBossLevel = true;
        break;
      }
    }
    // Must be computed before the boss branch clears the cursor, or the boss level would lose its
    // zone.
    theLevel->mZone = theState.mZoneCursor + 1;
    if (isBossLevel) {
      theLevel->mNumInZone = kBossLevelNumber;
      theState.mZoneCount = 0;
      theState.mZoneCursor = -1;
    } else {
      theLevel->mNumInZone = ++theState.mZoneCount;
    }
    // A level after a boss level belongs to no zone (zone 0): it takes a fresh record's defaults.
    const ZoneInfo aNoZone;
    const ZoneInfo& aZone = theLevel->mZone >= 1 ? mZones[theLevel->mZone - 1] : aNoZone;
    if (theLevel->mChallengePoints == -1) theLevel->mChallengePoints = aZone.mChallengePoints;
    if (theLevel->mAceChallengePoints == -1) theLevel->mAceChallengePoints = aZone.mAceChallengePoints;
  }
  // Runs last and overrides the placement above, for debug levels too. The points have already
  // been chosen by then, so they come from the earlier placement and not from zone 6.
  if (theLevel->mFinalLevel || Contains(theLevel->mId, "boss6")) {
    theLevel->mNumInZone = kBossLevelNumber;
    theLevel->mZone = 6;
  }
}

// Completes the last level in the list. The steps depend on one another: the check for missing
// curves must pass before curve data is shared, because the sharing dereferences every slot below
// the count.
bool LevelMgr::CloseLevel(ParseState& theState) {
  theState.mInLevel = false;
  Level* aLevel = mLevels.back();
  const std::string aFolder = gApp->GetResImagesDir() + "levels/" + aLevel->mId + "/";
  // For a level "a1", an empty background becomes ".../levels/a1/a1" and "sky" becomes
  // ".../levels/a1/sky". A value containing "images/levels" is taken as a full path and kept.
  if (aLevel->mBackground.empty())
    aLevel->mBackground = aFolder + aLevel->mId;
  else if (aLevel->mBackground.find("images/levels") == std::string::npos)
    aLevel->mBackground = aFolder + aLevel->mBackground;
  // Empty paths stay empty; with the prefix they would turn into the bare folder.
  for (LillyPadImageInfo& aPad : aLevel->mLillyPadImages)
    if (!aPad.mImagePath.empty()) aPad.mImagePath = aFolder + aPad.mImagePath;

  // Every slot below the count is used by the shared curve data and by each copy.
  for (int i = 0; i < aLevel->mNumCurves; ++i)
    if (aLevel->mCurveMgr[i] == nullptr) return Fail(StrFormat("Curve number %d is missing", i + 1));
  // With three curves and curvedata "2", slot 1 is copied into slots 0 and 2. With "9" the source
  // is 8, which is outside the count and fails the load.
  if (theState.mCurveData != -1) {
    const int64_t aSource = theState.mCurveData;
    if (aSource < 0 || aSource >= aLevel->mNumCurves)
      return Fail(StrFormat("Invalid number set for parameter \"curvedata\": %lld", (long long)aSource));
    for (int i = 0; i < aLevel->mNumCurves; ++i)
      if (i != aSource) aLevel->mCurveMgr[i]->CopyCurveDataFrom(aLevel->mCurveMgr[aSource]);
    // The state outlives the level, so without this the next level would inherit the shared curve.
    theState.mCurveData = -1;
  }
  if (!mHadError) aLevel->SetupHiddenHoles();

  // A level that names this effect itself, in any letter case, keeps its own parameters. The
  // return skips everything below, so a step meant for all levels has to go above this loop.
  for (const std::string& aName : aLevel->mEffectNames)
    if (BorlLib::StrEquals(aName, "Lavashader", true)) return true;
  aLevel->mEffectNames.push_back("LavaShader");
  // Parameters refer to their effect by list position. If the level already had two effects, the
  // new one is at 2 and all five parameters carry 2.
  const int anIndex = int(aLevel->mEffectNames.size()) - 1;
  for (const auto& [aName, aValue] : {std::pair<const char*, const char*>{"fullscene", "true"},
                                      {"distamt", "0.001"},
                                      {"scale", "0.5"},
                                      {"scroll", "0.05"},
                                      {"mumu", "true"}})
    aLevel->mEffectParams.push_back(EffectParams{aName, aValue, anIndex});
  return true;
}

// Takes everything after the fifth character as the number, so "curve3" fills slot 2. The caller
// only checks that "curve" occurs somewhere: "mycurve1" leaves "ve1", which reads as 0 and fails
// the range test.
bool LevelMgr::SetupCurveInfoFromXML(std::string theName, std::string theValue, Level* theLevel) {
  const std::string aNumber = theName.size() > 5 ? theName.substr(5) : std::string();
  if (aNumber.empty())
    return Fail("Expected \"curve\" followed by a number, like \"curve1\" instead of just \"curve\".");
  const int aCurveNum = LevelAttrToInt(aNumber);
  if (aCurveNum < 1 || aCurveNum > kMaxCurves) return Fail(CurveRangeText());
  // Different names can reach the same slot, such as "curve1" and "curve01". Failing here keeps
  // the first curve from being overwritten and its pointer lost.
  if (theLevel->mCurveMgr[aCurveNum - 1] != nullptr)
    return Fail(StrFormat("Curve number %d is already defined", aCurveNum));
  // This is the highest number seen, not a tally. "curve3" alone gives 3 with slots 0 and 1 still
  // null, a gap that CloseLevel reports.
  if (theLevel->mNumCurves < aCurveNum) theLevel->mNumCurves = aCurveNum;
  CurveMgr* aCurve = new CurveMgr(nullptr, aCurveNum - 1);
  theLevel->mCurveMgr[aCurveNum - 1] = aCurve;
  aCurve->mLevel = theLevel;
  aCurve->SetPath(mIsHardMode ? theValue + "_hard" : theValue);
  return true;
}

}  // namespace Fayn
