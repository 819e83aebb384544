// The child elements of a Boss element: berserk tiers and movements, hints, hula dancers, the skeleton
// boss's emitter and the difficulty ranges of the boss's tunables.
#include "BorlLib/StringUtils.h"
#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/Levels/BossReading.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

namespace {

// A shot-type name as the amount of a ShotType modifier becomes its digit; anything else stays.
std::string ShotTypeAmount(const std::string& theAmount) {
  // A negative index means no shot type has that name, so the text passes through as written; a
  // name found at index 2 becomes "2".
  const int aType = BossShotTypeByName(ToFaynString(theAmount));
  return aType < 0 ? theAmount : std::to_string(aType);
}

}  // namespace

// Everything is read and checked before the boss is touched, so a tier that fails adds nothing to
// it. A movement tier needs no amount and is built as a struct of numbers; any other value goes to
// the boss as text.
bool LevelMgr::DoParseBossBerserk(XMLElement& theElement, Boss* theBoss) {
  FaynString aName;
  if (!GetAttribute(theElement, L"value", aName)) return Fail("Expected /value/ tag in <Berserk> section");
  const bool isMovement = BorlLib::StrEquals(aName, L"movement", true);
  FaynString aValue;
  std::string anAmount;
  if (!isMovement) {
    if (!GetAttribute(theElement, L"amount", aValue))
      return Fail("Expected /amount/ tag in <Berserk> section");
    anAmount = ToString(aValue);
  }
  if (!GetAttribute(theElement, L"HealthLimit", aValue))
    return Fail("Expected /HealthLimit/ tag in <Berserk> section");
  const int aLimit = LevelAttrToInt(aValue);
  // An absent bound stays an empty string, and its address is still passed on below, so the boss
  // gets empty text rather than null for it.
  std::string aMin;
  std::string aMax;
  if (GetAttribute(theElement, L"min", aValue)) aMin = ToString(aValue);
  if (GetAttribute(theElement, L"max", aValue)) aMax = ToString(aValue);
  const bool isOverride = GetAttribute(theElement, L"override", aValue) && LevelAttrToBool(aValue);
  // Only the amount is translated; min and max stay as the file has them, even for a shot type.
  if (BorlLib::StrEquals(aName, L"ShotType", true)) anAmount = ShotTypeAmount(anAmount);

  if (!isMovement) {
    theBoss->AddBerserkValue(aLimit, aName, anAmount, &aMin, &aMax, isOverride);
    return true;
  }
  BossBerserkMovement aMovement;
  // Pairs an attribute name with the member it fills, so one loop serves all six edges.
  struct Edge {
    const wchar_t* mName;
    int32_t BossBerserkMovement::*mField;
  };
  static const Edge kEdges[] = {
      {L"startx", &BossBerserkMovement::mStartX}, {L"endx", &BossBerserkMovement::mEndX},
      {L"starty", &BossBerserkMovement::mStartY}, {L"endy", &BossBerserkMovement::mEndY},
      {L"x", &BossBerserkMovement::mX},           {L"y", &BossBerserkMovement::mY}};
  // An edge missing from the element keeps the value the new struct started with.
  for (const Edge& anEdge : kEdges)
    if (GetAttribute(theElement, anEdge.mName, aValue)) aMovement.*anEdge.mField = LevelAttrToInt(aValue);
  // Warp points are numbered from 1, and the first missing x ends the list: x1, y1, x3, y3 give
  // one point, as x3 is never looked up. An x without its y fails the whole tier.
  for (int n = 1; GetAttribute(theElement, StrFormat(L"x%d", n), aValue); ++n) {
    const int anX = LevelAttrToInt(aValue);
    if (!GetAttribute(theElement, StrFormat(L"y%d", n), aValue))
      return Fail(
          "You must have an x<num> for every y<num> and v.v (error in <Berserk value=\"movement\"...> tag)");
    aMovement.mWarpPoints.emplace_back(anX, LevelAttrToInt(aValue));
  }
  aMovement.mHealthLimit = aLimit;
  // Only a shooting boss moves by tiers; every boss class is one.
  if (auto* aShooter = dynamic_cast<BossShoot*>(theBoss)) aShooter->AddBerserkMovement(aMovement);
  // A movement tier also files its health limit among the berserk values, with an empty name and
  // amount and null bounds.
  theBoss->AddBerserkValue(aLimit, FaynString(), std::string(), nullptr, nullptr, false);
  return true;
}

// The hint is filled as a local and appended last, so a failure at any attribute leaves the boss's
// list as it was. Text, condition, deaths and delay are required; mintime depends on the
// condition.
bool LevelMgr::DoParseBossHintText(XMLElement& theElement, Boss* theBoss) {
  TauntText aHint;
  FaynString aValue;
  if (!GetAttribute(theElement, L"text", aHint.mText)) return Fail("Expected /text/ tag in <Hint> section");
  struct Field {
    const wchar_t* mName;
    int32_t TauntText::*mField;
  };
  static const Field kFields[] = {{L"condition", &TauntText::mCondition},
                                  {L"deaths", &TauntText::mDeaths},
                                  {L"delay", &TauntText::mDelay}};
  for (const Field& aField : kFields) {
    if (!GetAttribute(theElement, aField.mName, aValue))
      return Fail("Expected /" + ToString(aField.mName) + "/ tag in <Hint> section");
    aHint.*aField.mField = LevelAttrToInt(aValue);
  }
  aHint.mMinTime = 0;
  // This needs the condition read by the loop above. With condition="2" a mintime must follow;
  // with condition="0", or text without a leading number, which converts to 0, a given mintime is
  // ignored and stays 0.
  if (aHint.mCondition > 0) {
    if (!GetAttribute(theElement, L"mintime", aValue))
      return Fail("Expected /mintime/ tag for <Hint> sections using a /condition/ value greater than 0");
    aHint.mMinTime = LevelAttrToInt(aValue);
  }
  aHint.mTimer = 0;
  theBoss->mHints.push_back(aHint);
  return true;
}

// Only the six names in the table are required; a missing range, effect or amnesty counts as 0.
// The boss gets one entry, and only after every required value was found.
bool LevelMgr::DoParseHula(XMLElement& theElement, Boss* theBoss) {
  FaynString aValue;
  // The six required values, in reading order.
  const wchar_t* const kRequired[] = {L"vx", L"projvy", L"spawn", L"spawny", L"projchance", L"berserk"};
  float aFloats[2] = {};
  int anInts[4] = {};
  for (int i = 0; i < 6; ++i) {
    if (!GetAttribute(theElement, kRequired[i], aValue))
      return Fail("Expected /" + ToString(kRequired[i]) + "/ tag in <Hula> section");
    // The position in the table decides the type and the slot: the first two are floats, the rest
    // integers shifted down by two, so "spawny" at index 3 lands in anInts[1]. Reordering the
    // names would send values to other arguments of AddHulaEntry.
    if (i < 2)
      aFloats[i] = LevelAttrToFloat(aValue);
    else
      anInts[i - 2] = LevelAttrToInt(aValue);
  }
  const int aProjRange = GetAttribute(theElement, L"projrange", aValue) ? LevelAttrToInt(aValue) : 0;
  struct Effect {
    const wchar_t* mName;
    int mKind;
  };
  static const Effect kEffects[] = {{L"hallucinate", kHulaHallucinate},
                                    {L"stun", kHulaStun},
                                    {L"poison", kHulaPoison},
                                    {L"slow", kHulaSlow}};
  int anEffect = kHulaNone;
  int aDuration = 0;
  // An entry carries one effect at most, and the attribute's value is its duration. The first
  // match in table order wins, whatever the order in the file: with slow="50" and stun="200" the
  // result is stun for 200.
  for (const Effect& anEntry : kEffects) {
    if (GetAttribute(theElement, anEntry.mName, aValue)) {
      anEffect = anEntry.mKind;
      aDuration = LevelAttrToInt(aValue);
      break;
    }
  }
  const int anAmnesty = GetAttribute(theElement, L"amnesty", aValue) ? LevelAttrToInt(aValue) : 0;
  theBoss->AddHulaEntry(aFloats[0], aFloats[1], anInts[0], anInts[1], anInts[2], anInts[3], aProjRange,
                        anEffect, aDuration, anAmnesty);
  return true;
}

// The caller passes the result of a dynamic_cast, so null here means the enclosing boss is of
// another class. Values are written into the boss as they are read, so a later failure leaves the
// earlier ones set.
bool LevelMgr::DoParseBossSkeletonEmitter(XMLElement& theElement, BossSkeleton* theBoss) {
  if (theBoss == nullptr) return Fail("Found <Skeleton> section but boss isn't a skeleton boss");
  FaynString aValue;
  struct Field {
    const wchar_t* mName;
    int32_t BossSkeleton::*mField;
  };
  static const Field kFields[] = {{L"NumPerGroup", &BossSkeleton::mNumPerGroup},
                                  {L"GroupDelay", &BossSkeleton::mGroupDelay},
                                  {L"DelayAfterEmit", &BossSkeleton::mDelayAfterEmit}};
  for (const Field& aField : kFields) {
    if (!GetAttribute(theElement, aField.mName, aValue))
      return Fail("Expected /" + ToString(aField.mName) + "/ tag in <Skeleton> section");
    theBoss->*aField.mField = LevelAttrToInt(aValue);
  }
  // The results of these two lookups are not needed, because an absent attribute leaves its string
  // empty. One velocity is enough: vx="3" alone gives 3 and 0, since empty text converts to 0. An
  // attribute present but empty counts as missing.
  FaynString aVX;
  FaynString aVY;
  GetAttribute(theElement, L"vx", aVX);
  GetAttribute(theElement, L"vy", aVY);
  if (aVX.empty() && aVY.empty()) return Fail("Expected /vx/ or /vy/ tag in <Skeleton> section");
  theBoss->mEmitVX = LevelAttrToFloat(aVX);
  theBoss->mEmitVY = LevelAttrToFloat(aVY);
  if (!GetAttribute(theElement, L"x", aValue)) return Fail("Expected /x/ tag in <Skeleton> section");
  theBoss->mEmitX = LevelAttrToFloat(aValue);
  if (!GetAttribute(theElement, L"y", aValue)) return Fail("Expected /y/ tag in <Skeleton> section");
  theBoss->mEmitY = LevelAttrToFloat(aValue);
  return true;
}

// The value names the tunable; min and max are required, while the ddsmin and ddsmax pair is
// optional.
bool LevelMgr::DoParseBossDDS(XMLElement& theElement, const std::string& theLevelId, Level*) {
  FaynString aName;
  FaynString aValue;
  if (!GetAttribute(theElement, L"value", aName)) return Fail("Expected /value/ tag in <DDS> section");
  if (!GetAttribute(theElement, L"min", aValue)) return Fail("Expected /min/ tag in <DDS> section");
  const float aMin = LevelAttrToFloat(aValue);
  if (!GetAttribute(theElement, L"max", aValue)) return Fail("Expected /max/ tag in <DDS> section");
  const float aMax = LevelAttrToFloat(aValue);
  // An absent percentage is passed on as -1. A given one becomes a fraction, so ddsmin="25" is
  // stored as 0.25.
  float aDDSMin = -1.0f;
  float aDDSMax = -1.0f;
  if (GetAttribute(theElement, L"ddsmin", aValue)) aDDSMin = LevelAttrToFloat(aValue) / 100.0f;
  if (GetAttribute(theElement, L"ddsmax", aValue)) aDDSMax = LevelAttrToFloat(aValue) / 100.0f;
  // Ranges are filed under the id of the level whose boss holds them.
  FaynString aKey(theLevelId.begin(), theLevelId.end());
  // Where char is signed, a byte above 127 widens to a wrong wide character, so it is cut back to
  // its byte value: 0xE9 ends as 0xE9 and not as a sign-extended number. Plain ASCII ids are
  // unchanged.
  for (wchar_t& aChar : aKey) aChar = wchar_t(static_cast<unsigned char>(aChar));
  // Without a difficulty object the element is still checked for its required attributes, but the
  // range is dropped and the read succeeds.
  if (gDDS != nullptr) gDDS->AddBossParam(aKey, aName, aMin, aMax, aDDSMin, aDDSMax);
  return true;
}

}  // namespace Fayn
