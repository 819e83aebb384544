// The shooting boss's named tunables: difficulty ranges and berserk modifiers reach its settings by these
// names. Each play copy registers pointers into itself; a definition's maps stay empty.
#include "Corvane/Bosses/BossShoot.h"

namespace Fayn {

// Ties text names to this object's own fields and finds them again by name. The hook registers
// each field through AddParamPointer, and the three finders at the end search one map per value
// type, without regard to letter case. What a finder returns is the live field and not a copy, so
// a write through it changes this boss at once. The pointers hold only as long as the object they
// point into.
void BossShoot::PostInstantiationHook(Boss* theDefinition) {
  Boss::PostInstantiationHook(theDefinition);
  AddParamPointer(L"ColorHelp", &mColorHelp);
  // Stun, poison and hallucination each go by two names for one field, so a change made under
  // either name is seen under both.
  AddParamPointer(L"FrogStun", &mFrogStun);
  AddParamPointer(L"stun", &mFrogStun);
  AddParamPointer(L"FrogPoison", &mFrogPoison);
  AddParamPointer(L"FrogHallucinate", &mFrogHallucinate);
  AddParamPointer(L"hallucinate", &mFrogHallucinate);
  AddParamPointer(L"poison", &mFrogPoison);
  AddParamPointer(L"SlowShot", &mSlowShot);
  AddParamPointer(L"ShotDelay", &mShotDelay);
  AddParamPointer(L"flightspeed", &mFlightSpeed);
  AddParamPointer(L"minflightdist", &mMinFlightDist);
  AddParamPointer(L"VampHealthInc", &mVampHealthInc);
  AddParamPointer(L"VampColorChangeMin", &mVampColorChangeMin);
  AddParamPointer(L"VampColorChangeMax", &mVampColorChangeMax);
  AddParamPointer(L"HomingSpeed", &mHomingSpeed);
  AddParamPointer(L"MinHover", &mMinHover);
  AddParamPointer(L"MaxHover", &mMaxHover);
  AddParamPointer(L"MinFire", &mMinFire);
  AddParamPointer(L"MaxFire", &mMaxFire);
  AddParamPointer(L"MinBullet", &mMinBullet);
  AddParamPointer(L"MaxBullet", &mMaxBullet);
  AddParamPointer(L"MaxBullets", &mMaxBullets);
  AddParamPointer(L"Retaliation", &mRetaliation);
  AddParamPointer(L"MinSineShotTime", &mMinSineShotTime);
  AddParamPointer(L"MaxSineShotTime", &mMaxSineShotTime);
  AddParamPointer(L"MinAmp", &mMinAmp);
  AddParamPointer(L"MaxAmp", &mMaxAmp);
  AddParamPointer(L"MinFreq", &mMinFreq);
  AddParamPointer(L"MaxFreq", &mMaxFreq);
  AddParamPointer(L"MaxSineYInc", &mMaxSineYInc);
  AddParamPointer(L"MinSineYInc", &mMinSineYInc);
  AddParamPointer(L"MaxSineXInc", &mMaxSineXInc);
  AddParamPointer(L"MinSineXInc", &mMinSineXInc);
  AddParamPointer(L"MoveSpeed", &mMoveSpeed);
  AddParamPointer(L"Strafe", &mStrafe);
  AddParamPointer(L"EndHoverOnHit", &mEndHoverOnHit);
  AddParamPointer(L"RetalSpeedMin", &mRetalSpeedMin);
  AddParamPointer(L"RetalSpeedMax", &mRetalSpeedMax);
  AddParamPointer(L"ShotType", &mShotType);
  AddParamPointer(L"TeleportMinTime", &mTeleportMinTime);
  AddParamPointer(L"TeleportMaxTime", &mTeleportMaxTime);
  AddParamPointer(L"Accel", &mAccel);
  AddParamPointer(L"MoveDelay", &mMoveDelay);
  AddParamPointer(L"MoveMode", &mMoveMode);
  AddParamPointer(L"UseShield", &mUseShield);
  AddParamPointer(L"ShieldRotSpeed", &mShieldRotSpeed);
  AddParamPointer(L"ShieldRespawnTime", &mShieldRespawnTime);
  AddParamPointer(L"ShieldPauseTime", &mShieldPauseTime);
  AddParamPointer(L"ShieldHP", &mShieldHP);
  AddParamPointer(L"BallShieldDamage", &mBallShieldDamage);
}

namespace {

// Searches with find and not the index operator, which would add a null entry for each unknown
// name. An unknown name gives null, so the caller must test the result before writing through it.
template <typename T>
T* FindTunable(const std::map<FaynString, T*, WStringLessNoCase>& theMap, const FaynString& theName) {
  const auto anIt = theMap.find(theName);
  return anIt != theMap.end() ? anIt->second : nullptr;
}

}  // namespace

// Null here can also mean that the name belongs to another type: a name held only in the int map
// is not found in the float map.
float* BossShoot::FindFloatTunable(const FaynString& theName) { return FindTunable(mFloatParams, theName); }
int32_t* BossShoot::FindIntTunable(const FaynString& theName) { return FindTunable(mIntParams, theName); }
bool* BossShoot::FindBoolTunable(const FaynString& theName) { return FindTunable(mBoolParams, theName); }

}  // namespace Fayn
