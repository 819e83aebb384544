// The Boss element of a level: the class its art names, its place on the level, its number, its two
// attribute groups and its child elements up to the end tag.
#include "BorlLib/SafeRand.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/Bosses/BossClasses.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/BossReading.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Parsers/XMLParser.h"

namespace Fayn {

namespace {

BossShoot* MakeBossByArt(const FaynString& theArt) {
  struct BossClass {
    const wchar_t* mArt;
    BossShoot* (*mMake)();
  };
  static const BossClass kClasses[] = {
      {L"tiger", []() -> BossShoot* { return new BossTiger(); }},
      {L"skeleton", []() -> BossShoot* { return new BossSkeleton(); }},
      {L"doctor", []() -> BossShoot* { return new BossDoctor(); }},
      {L"squid", []() -> BossShoot* { return new BossSquid(); }},
      {L"mosquito", []() -> BossShoot* { return new BossMosquito(); }},
      {L"stonehead", []() -> BossShoot* { return new BossStoneHead(); }},
      {L"lame", []() -> BossShoot* { return new BossLame(); }},
      {L"volcano", []() -> BossShoot* { return new BossVolcano(); }},
      {L"darkfrog", []() -> BossShoot* { return new BossDarkFrog(); }},
  };
  // A boss made from the level file may draw numbers as it is built (the squid's first delays): they come
  // from a generator of the reading's own, started alike for each, so loading the levels leaves the game's
  // sequence (and with it every recorded demo) as it was.
  MTRand aReadingRand;
  BorlLib::ScopedThreadRand aBind(&aReadingRand);
  for (const BossClass& aClass : kClasses)
    if (BorlLib::StrEquals(theArt, aClass.mArt, true)) return aClass.mMake();
  return nullptr;
}

// The first boss is the one fought; a later one is the secondary, replacing (and deleting) any before it.
void PlaceBoss(Level* theLevel, Boss* theBoss) {
  if (theLevel->mBoss == nullptr) {
    theLevel->mPrimaryBoss = theBoss;
    theLevel->mBoss = theBoss;
    return;
  }
  delete theLevel->mSecondaryBoss;
  theLevel->mSecondaryBoss = theBoss;
}

}  // namespace

bool LevelMgr::DoParseBoss(XMLElement& theElement, Level* theLevel) {
  FaynString aValue;
  if (!GetAttribute(theElement, L"type", aValue)) return Fail("Unable to find \"type\" in \"Boss\" tag");
  const int aType = LevelAttrToInt(aValue);
  BossShoot* aBoss = nullptr;
  if (GetAttribute(theElement, L"art", aValue)) aBoss = MakeBossByArt(aValue);
  if (aBoss == nullptr) return Fail(StrFormat("Invalid boss type: %d. Only type 3 is valid", aType));
  if (GetAttribute(theElement, L"sepia", aValue)) aBoss->mIntroImageName = ToString(aValue);

  PlaceBoss(theLevel, aBoss);
  if (BorlLib::StrFindNoCase(theLevel->mId, "debug") < 0) ++gBossNum;
  aBoss->mBossNum = gBossNum;

  BossReading aReading{*this, theElement, *aBoss, dynamic_cast<BossSkeleton*>(aBoss), FaynString(), false};
  if (!ReadBossHealthGroup(aReading) || !ReadBossShotGroup(aReading)) return false;
  return ReadBossChildren(theLevel, aBoss);
}

bool LevelMgr::ReadBossChildren(Level* theLevel, BossShoot* theBoss) {
  XMLElement aChild;
  // The input may end inside the element; the load then reports the level as not closed.
  while (mXMLParser->NextElement(&aChild)) {
    if (aChild.mType == XMLElement::TypeEnd) {
      if (BorlLib::StrEquals(aChild.mValue, L"Boss", true)) return true;
      continue;
    }
    if (aChild.mType != XMLElement::TypeStart) continue;
    const FaynString& aName = aChild.mValue;
    bool isRead = true;
    if (BorlLib::StrEquals(aName, L"DDS", true))
      isRead = DoParseBossDDS(aChild, theLevel->mId, theLevel);
    else if (BorlLib::StrEquals(aName, L"Berserk", true))
      isRead = DoParseBossBerserk(aChild, theBoss);
    else if (BorlLib::StrEquals(aName, L"Hint", true))
      isRead = DoParseBossHintText(aChild, theBoss);
    else if (BorlLib::StrEquals(aName, L"Hula", true))
      isRead = DoParseHula(aChild, theBoss);
    else if (BorlLib::StrEquals(aName, L"Skeleton", true))
      isRead = DoParseBossSkeletonEmitter(aChild, dynamic_cast<BossSkeleton*>(theBoss));
    else if (BorlLib::StrEquals(aName, L"DeathText", true))
      isRead = DoParseDeathText(aChild, theBoss);
    if (!isRead) return false;
  }
  return true;
}

bool LevelMgr::DoParseDeathText(XMLElement& theElement, Boss* theBoss) {
  FaynString aLine;
  if (!GetAttribute(theElement, L"line", aLine) && !GetAttribute(theElement, L"value", aLine))
    return Fail("<DeathText> section needs a /line/ or /value/ tag");
  theBoss->mDeathText.emplace_back(aLine);
  return true;
}

}  // namespace Fayn
