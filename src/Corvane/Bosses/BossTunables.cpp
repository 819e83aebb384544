// The named tunables of a boss: difficulty ranges and berserk modifiers reach its settings by these names.
#include "BorlLib/StringUtils.h"
#include "Corvane/Bosses/BossShoot.h"

namespace Fayn {

namespace {

template <typename T>
struct Tunable {
  const wchar_t* mName;
  T BossShoot::*mField;
};

const Tunable<float> kFloatTunables[] = {
    {L"HPDecPerHit", &Boss::mHPDecPerHit},
    {L"HPDecPerProxBomb", &Boss::mHPDecPerProxBomb},
    {L"flightspeed", &BossShoot::mFlightSpeed},
    {L"HomingSpeed", &BossShoot::mHomingSpeed},
    {L"MinBullet", &BossShoot::mMinBullet},
    {L"MaxBullet", &BossShoot::mMaxBullet},
    {L"MinAmp", &BossShoot::mMinAmp},
    {L"MaxAmp", &BossShoot::mMaxAmp},
    {L"MinFreq", &BossShoot::mMinFreq},
    {L"MaxFreq", &BossShoot::mMaxFreq},
    {L"MinSineYInc", &BossShoot::mMinSineYInc},
    {L"MaxSineYInc", &BossShoot::mMaxSineYInc},
    {L"MinSineXInc", &BossShoot::mMinSineXInc},
    {L"MaxSineXInc", &BossShoot::mMaxSineXInc},
    {L"MoveSpeed", &BossShoot::mMoveSpeed},
    {L"RetalSpeedMin", &BossShoot::mRetalSpeedMin},
    {L"RetalSpeedMax", &BossShoot::mRetalSpeedMax},
    {L"Accel", &BossShoot::mAccel},
    {L"ShieldRotSpeed", &BossShoot::mShieldRotSpeed},
};

const Tunable<int32_t> kIntTunables[] = {
    {L"WallDownTime", &Boss::mWallDownTime},
    {L"TikiHealthRespawn", &Boss::mTikiHealthRespawn},
    {L"ColorHelp", &BossShoot::mColorHelp},
    {L"FrogStun", &BossShoot::mFrogStun},
    {L"stun", &BossShoot::mFrogStun},
    {L"FrogPoison", &BossShoot::mFrogPoison},
    {L"poison", &BossShoot::mFrogPoison},
    {L"FrogHallucinate", &BossShoot::mFrogHallucinate},
    {L"hallucinate", &BossShoot::mFrogHallucinate},
    {L"SlowShot", &BossShoot::mSlowShot},
    {L"ShotDelay", &BossShoot::mShotDelay},
    {L"minflightdist", &BossShoot::mMinFlightDist},
    {L"VampHealthInc", &BossShoot::mVampHealthInc},
    {L"VampColorChangeMin", &BossShoot::mVampColorChangeMin},
    {L"VampColorChangeMax", &BossShoot::mVampColorChangeMax},
    {L"MinHover", &BossShoot::mMinHover},
    {L"MaxHover", &BossShoot::mMaxHover},
    {L"MinFire", &BossShoot::mMinFire},
    {L"MaxFire", &BossShoot::mMaxFire},
    {L"MaxBullets", &BossShoot::mMaxBullets},
    {L"Retaliation", &BossShoot::mRetaliation},
    {L"MinSineShotTime", &BossShoot::mMinSineShotTime},
    {L"MaxSineShotTime", &BossShoot::mMaxSineShotTime},
    {L"ShotType", &BossShoot::mShotType},
    {L"TeleportMinTime", &BossShoot::mTeleportMinTime},
    {L"TeleportMaxTime", &BossShoot::mTeleportMaxTime},
    {L"MoveDelay", &BossShoot::mMoveDelay},
    {L"MoveMode", &BossShoot::mMoveMode},
    {L"ShieldRespawnTime", &BossShoot::mShieldRespawnTime},
    {L"ShieldPauseTime", &BossShoot::mShieldPauseTime},
    {L"ShieldHP", &BossShoot::mShieldHP},
    {L"BallShieldDamage", &BossShoot::mBallShieldDamage},
};

const Tunable<bool> kBoolTunables[] = {
    {L"Strafe", &BossShoot::mStrafe},
    {L"EndHoverOnHit", &BossShoot::mEndHoverOnHit},
    {L"UseShield", &BossShoot::mUseShield},
};

template <typename T, size_t N>
T* Find(BossShoot& theBoss, const Tunable<T> (&theTable)[N], const FaynString& theName) {
  for (const Tunable<T>& aTunable : theTable)
    if (BorlLib::StrEquals(theName, aTunable.mName, true)) return &(theBoss.*aTunable.mField);
  return nullptr;
}

}  // namespace

float* BossShoot::FindFloatTunable(const FaynString& theName) { return Find(*this, kFloatTunables, theName); }
int32_t* BossShoot::FindIntTunable(const FaynString& theName) { return Find(*this, kIntTunables, theName); }
bool* BossShoot::FindBoolTunable(const FaynString& theName) { return Find(*this, kBoolTunables, theName); }

}  // namespace Fayn
