// The named tunables and the berserk tiers: the difficulty settings and the level's tiers reach a boss's
// settings through case-insensitive names.
#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/LevelRuntime/DDS.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/StringUtils.h"

namespace Fayn {

// Changes a boss's settings by name once its health falls past a limit. AddBerserkValue files each
// change, still as text, in a tier; PostInstantiationHook registers the fields a name may reach,
// and InitParamPointers writes the level's values to them and then ties each change to its field.
// CheckIfShouldGoBerserk applies the changes of a crossed tier and has ReInit recompute the
// figures derived from them. Names must be registered before InitParamPointers runs, as it gives a
// change with an unknown name no target.
void BerserkModifier::AddPointer(float* theTarget) {
  mKind = kFloat;
  mTarget = theTarget;
  mFloatAmount = BorlLib::StrToFloat(mAmount);
  if (mHasMin) mFloatMin = BorlLib::StrToFloat(mMin);
  if (mHasMax) mFloatMax = BorlLib::StrToFloat(mMax);
}

void BerserkModifier::AddPointer(int32_t* theTarget) {
  mKind = kInt;
  mTarget = theTarget;
  mIntAmount = BorlLib::StrToInt(mAmount);
  if (mHasMin) mIntMin = BorlLib::StrToInt(mMin);
  if (mHasMax) mIntMax = BorlLib::StrToInt(mMax);
}

void BerserkModifier::AddPointer(bool* theTarget) {
  mKind = kBool;
  mTarget = theTarget;
  mBoolAmount = BorlLib::StrToBool(mAmount);
}

namespace {

// An override ignores the bounds: amount 5 with a maximum of 3 still stores 5. Otherwise the
// amount is added first and the sum then bounded, so 2 plus 3 with a maximum of 4 ends as 4.
template <typename T>
void Modify(T* theTarget, T theAmount, bool isOverride, bool hasMin, T theMin, bool hasMax, T theMax) {
  if (isOverride) {
    *theTarget = theAmount;
    return;
  }
  *theTarget += theAmount;
  if (hasMin && *theTarget < theMin)
    *theTarget = theMin;
  else if (hasMax && *theTarget > theMax)
    *theTarget = theMax;
}

}  // namespace

// The target is an untyped pointer, so mKind must be the one set by the same AddPointer call, or
// the cast would write the wrong type.
void BerserkModifier::ModifyVariable() const {
  if (mTarget == nullptr) return;
  switch (mKind) {
    case kFloat:
      Modify(static_cast<float*>(mTarget), mFloatAmount, mOverride, mHasMin, mFloatMin, mHasMax, mFloatMax);
      break;
    case kInt: {
      // Wrapping rather than overflowing: the amounts come from the level file.
      int32_t* aTarget = static_cast<int32_t*>(mTarget);
      if (mOverride) {
        *aTarget = mIntAmount;
        break;
      }
      *aTarget = int32_t(uint32_t(*aTarget) + uint32_t(mIntAmount));
      // The bounds see the sum after wrapping: 2147483647 plus 1 is -2147483648 here, which meets
      // the minimum and not the maximum.
      if (mHasMin && *aTarget < mIntMin)
        *aTarget = mIntMin;
      else if (mHasMax && *aTarget > mIntMax)
        *aTarget = mIntMax;
      break;
    }
    // A bool can't be added to, so the amount replaces it with or without the override flag.
    case kBool:
      *static_cast<bool*>(mTarget) = mBoolAmount;
      break;
    default:
      break;
  }
}

void Boss::AddBerserkValue(int theHealthLimit, const FaynString& theName, const std::string& theAmount,
                           const std::string* theMin, const std::string* theMax, bool theOverride) {
  // Tiers stay sorted from the highest limit down, one for each limit. With 75, 50 and 25 present,
  // 60 stops at 50 and is inserted before it, while 50 finds its own tier and adds to that.
  auto anIt = mBerserkTiers.begin();
  while (anIt != mBerserkTiers.end() && anIt->mHealthLimit > theHealthLimit) ++anIt;
  if (anIt == mBerserkTiers.end() || anIt->mHealthLimit != theHealthLimit) {
    BerserkTier aTier;
    aTier.mHealthLimit = theHealthLimit;
    anIt = mBerserkTiers.insert(anIt, std::move(aTier));
  }
  // A tier without changes is still useful: crossing it calls BerserkActivated and ReInit all the
  // same.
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

// The pointer's type picks the map. Registering a name again replaces its earlier pointer.
void Boss::AddParamPointer(const FaynString& theName, int32_t* theValue) { mIntParams[theName] = theValue; }
void Boss::AddParamPointer(const FaynString& theName, float* theValue) { mFloatParams[theName] = theValue; }
void Boss::AddParamPointer(const FaynString& theName, bool* theValue) { mBoolParams[theName] = theValue; }

void Boss::PostInstantiationHook(Boss* theDefinition) {
  // The maps hold addresses of one boss's fields, so they are rebuilt for this object; entries
  // taken over from another boss would write into that one.
  mFloatParams.clear();
  mIntParams.clear();
  mBoolParams.clear();
  AddParamPointer(L"WallDownTime", &mWallDownTime);
  AddParamPointer(L"HPDecPerHit", &mHPDecPerHit);
  AddParamPointer(L"HPDecPerProxBomb", &mHPDecPerProxBomb);
  AddParamPointer(L"TikiHealthRespawn", &mTikiHealthRespawn);
  if (theDefinition == nullptr) return;
  // Every copy starts its tikis afresh from the definition's bands.
  std::vector<Tiki> aDefinitionTikis;
  // The bands are copied out before mTikis is cleared, so the source survives even if the
  // definition is this same boss.
  for (const Tiki& aTiki : theDefinition->mTikis) aDefinitionTikis.push_back(aTiki);
  mTikis.clear();
  for (const Tiki& aTiki : aDefinitionTikis)
    AddTiki(int(aTiki.mX), int(aTiki.mY), aTiki.mIndex, int(int64_t(aTiki.mRight) - aTiki.mLeft),
            int(int64_t(aTiki.mBottom) - aTiki.mTop), aTiki.mTime);
}

void Boss::InitParamPointers() {
  if (gDDS != nullptr) {
    for (auto& [aName, aValue] : mFloatParams)
      if (gDDS->HasBossParam(aName)) *aValue = gDDS->GetBossParam(aName);
    // A range's value saturates rather than overflowing the int.
    for (auto& [aName, aValue] : mIntParams)
      if (gDDS->HasBossParam(aName)) *aValue = BorlLib::TruncToInt(gDDS->GetBossParam(aName));
  }
  for (BerserkTier& aTier : mBerserkTiers) {
    for (BerserkModifier& aModifier : aTier.mModifiers) {
      // The first map that knows the name wins, in the order float, int, bool.
      if (auto aFloat = mFloatParams.find(aModifier.mName); aFloat != mFloatParams.end())
        aModifier.AddPointer(aFloat->second);
      else if (auto anInt = mIntParams.find(aModifier.mName); anInt != mIntParams.end())
        aModifier.AddPointer(anInt->second);
      else if (auto aBool = mBoolParams.find(aModifier.mName); aBool != mBoolParams.end())
        aModifier.AddPointer(aBool->second);
    }
  }
}

void Boss::CheckIfShouldGoBerserk(float theOldHP) {
  for (const BerserkTier& aTier : mBerserkTiers) {
    const float aLimit = float(aTier.mHealthLimit);
    // The limit must lie above the new health and not above the old. With a limit of 50, a hit
    // from 60 to 50 does nothing, the next from 50 to 40 sets it off, and one from 40 to 30
    // doesn't repeat it.
    if (theOldHP >= aLimit && aLimit > mHP) {
      // The changes go in before ReInit, which reads mHPDecPerHit and mHPDecPerProxBomb, both open
      // to change by name.
      for (const BerserkModifier& aModifier : aTier.mModifiers) aModifier.ModifyVariable();
      BerserkActivated(aTier.mHealthLimit);
      ReInit();
      return;
    }
  }
}

void Boss::BerserkActivated(int theHealthLimit) {
  gBerserkTextAlpha = 255;
  gBerserkTextY = float((gApp != nullptr ? gApp->mHeight : 600) / 2);
  mBerserkDrawing = true;
  PlaySoundA(1);
  for (const HulaEntry& anEntry : mHulaEntries) {
    // The first entry whose mBerserk equals this limit takes over; with no match the current entry
    // stays.
    if (anEntry.mBerserk == theHealthLimit) {
      mCurHulaEntry = anEntry;
      break;
    }
  }
}

// Hostile damage values saturate instead of overflowing the conversion.
void Boss::ReInit() {
  // The heart's 20 cels are shared out over the hits the boss can take: 100 health at 10 a hit is
  // 10 hits, so 2 cels each. At 12 a hit it is 2.4, cut to 2.
  mHeartCelsPerHit = BorlLib::TruncToInt(20.0f / (mMaxHP / mHPDecPerHit));
  mHeartCelsPerProxBomb = BorlLib::TruncToInt(20.0f / (mMaxHP / mHPDecPerProxBomb));
}

}  // namespace Fayn
