// What the Boss element's readers share while one element is read: the element, the boss being filled,
// and the lookups and failures that go through the level manager.
#pragma once

#include "Corvane/Levels/LevelAttributes.h"
#include "Corvane/Levels/LevelMgr.h"

#include <string>
#include <vector>

namespace Fayn {

class BossShoot;
class BossSkeleton;

struct BossReading {
  LevelMgr& mMgr;
  XMLElement& mElement;
  BossShoot& mBoss;
  BossSkeleton* mSkeleton;  // the boss when the art made a skeleton boss
  FaynString mValue;        // the last value found
  bool mHadWallDownTime = false;

  bool Get(const FaynString& theName) { return GetAttribute(mElement, theName, mValue); }
  int Int() const { return LevelAttrToInt(mValue); }
  float Float() const { return LevelAttrToFloat(mValue); }
  bool Flag() const { return LevelAttrToBool(mValue); }
  bool Fail(const std::string& theText) { return mMgr.Fail(theText); }
  // Fails with the missing-attribute text when the attribute is absent.
  bool Require(const FaynString& theName) {
    return Get(theName) || Fail("Unable to find \"" + ToString(theName) + "\" in \"Boss\" tag");
  }
};

// A shot type by its name in the file (ignoring case), -1 for none.
int BossShotTypeByName(const FaynString& theName);

// The two attribute groups of the Boss element, in reading order; false after a failure.
bool ReadBossHealthGroup(BossReading& theReading);
bool ReadBossShotGroup(BossReading& theReading);

}  // namespace Fayn
