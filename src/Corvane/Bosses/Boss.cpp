#include "Corvane/Bosses/Boss.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Boss::ShowAllDeathText() {
  if (gApp != nullptr) gApp->__SetCursor(CURSOR_HAND);
  for (BossText& aText : mDeathText) aText.mAlpha = 255;
}

// A definition (no level) has no chains to wait for.
bool Boss::AllowFrogToFire() { return mLevel == nullptr || mLevel->HasReachedCruisingSpeed(); }

void Boss::AddWall(int theX, int theY, int theWidth, int theHeight, int theIndex) {
  mWalls.push_back(BossWall{theX, theY, theWidth, theHeight, theIndex, true});
}

void Boss::AddTiki(int theX, int theY, int theIndex, int theWidth, int theHeight, int theTime) {
  Tiki aTiki;
  aTiki.mIndex = theIndex;
  aTiki.mLeft = theX;
  aTiki.mTop = theY;
  // The file's numbers are hostile: the far edges wrap rather than overflow.
  aTiki.mRight = int32_t(uint32_t(theX) + uint32_t(theWidth));
  aTiki.mBottom = int32_t(uint32_t(theY) + uint32_t(theHeight));
  aTiki.mTime = theTime;
  if (theTime != 0) aTiki.mStep = float(theWidth) / float(theTime);
  mTikis.push_back(aTiki);
}

void Boss::AddHulaEntry(float theVX, float theProjVY, int theSpawn, int theSpawnY, int theProjChance,
                        int theBerserk, int theProjRange, int theEffect, int theEffectDuration,
                        int theAmnesty) {
  HulaEntry anEntry;
  anEntry.mBerserk = theBerserk;
  anEntry.mAmnesty = theAmnesty;
  anEntry.mVX = theVX;
  anEntry.mProjVY = theProjVY;
  anEntry.mSpawnY = theSpawnY;
  anEntry.mSpawn = theSpawn;
  anEntry.mProjChance = theProjChance;
  anEntry.mEffect = theEffect;
  anEntry.mEffectDuration = theEffectDuration;
  anEntry.mProjRange = theProjRange;
  mHulaEntries.push_back(anEntry);
}

void Boss::AddBerserkValue(int theHealthLimit, const FaynString& theName, const std::string& theAmount,
                           const std::string* theMin, const std::string* theMax, bool theOverride) {
  auto anIt = mBerserkTiers.begin();
  while (anIt != mBerserkTiers.end() && anIt->mHealthLimit > theHealthLimit) ++anIt;
  if (anIt == mBerserkTiers.end() || anIt->mHealthLimit != theHealthLimit) {
    BerserkTier aTier;
    aTier.mHealthLimit = theHealthLimit;
    anIt = mBerserkTiers.insert(anIt, std::move(aTier));
  }
  if (theName.empty()) return;
  BerserkModifier aModifier;
  aModifier.mName = theName;
  aModifier.mAmount = theAmount;
  if (theMin != nullptr) aModifier.mMin = *theMin;
  aModifier.mHasMin = !aModifier.mMin.empty();
  if (theMax != nullptr) aModifier.mMax = *theMax;
  aModifier.mHasMax = !aModifier.mMax.empty();
  aModifier.mOverride = theOverride;
  anIt->mModifiers.push_back(std::move(aModifier));
}

}  // namespace Fayn
