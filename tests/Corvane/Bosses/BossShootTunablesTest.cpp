// The shooting boss's named tunables: every name and alias reaches its member of the play copy, in any
// case, and difficulty ranges and berserk modifiers reach them by name.
#include "BossFixture.h"

#include "Corvane/LevelRuntime/DDS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

using BossShootTunablesTest = BossTest;

// The table holds addresses, not values: a lookup passes only if it returns the address of the
// very member in the started boss, so a name wired to a neighbour of the same type and value still
// fails.
TEST_F(BossShootTunablesTest, EveryNameReachesItsMemberOfThePlayCopyInAnyCase) {
  Fayn::BossShoot& b = StartShooter();
  struct Row {
    const wchar_t* mName;
    // Untyped because the rows mix int, float and bool members; it is only compared, never read
    // through.
    void* mMember;
  };
  // An alias gets a row of its own with the same address: FrogStun and stun both point at
  // mFrogStun.
  const Row kRows[] = {
      {L"WallDownTime", &b.mWallDownTime},
      {L"HPDecPerHit", &b.mHPDecPerHit},
      {L"HPDecPerProxBomb", &b.mHPDecPerProxBomb},
      {L"TikiHealthRespawn", &b.mTikiHealthRespawn},
      {L"ColorHelp", &b.mColorHelp},
      {L"FrogStun", &b.mFrogStun},
      {L"stun", &b.mFrogStun},
      {L"FrogPoison", &b.mFrogPoison},
      {L"FrogHallucinate", &b.mFrogHallucinate},
      {L"hallucinate", &b.mFrogHallucinate},
      {L"poison", &b.mFrogPoison},
      {L"SlowShot", &b.mSlowShot},
      {L"ShotDelay", &b.mShotDelay},
      {L"flightspeed", &b.mFlightSpeed},
      {L"minflightdist", &b.mMinFlightDist},
      {L"VampHealthInc", &b.mVampHealthInc},
      {L"VampColorChangeMin", &b.mVampColorChangeMin},
      {L"VampColorChangeMax", &b.mVampColorChangeMax},
      {L"HomingSpeed", &b.mHomingSpeed},
      {L"MinHover", &b.mMinHover},
      {L"MaxHover", &b.mMaxHover},
      {L"MinFire", &b.mMinFire},
      {L"MaxFire", &b.mMaxFire},
      {L"MinBullet", &b.mMinBullet},
      {L"MaxBullet", &b.mMaxBullet},
      {L"MaxBullets", &b.mMaxBullets},
      {L"Retaliation", &b.mRetaliation},
      {L"MinSineShotTime", &b.mMinSineShotTime},
      {L"MaxSineShotTime", &b.mMaxSineShotTime},
      {L"MinAmp", &b.mMinAmp},
      {L"MaxAmp", &b.mMaxAmp},
      {L"MinFreq", &b.mMinFreq},
      {L"MaxFreq", &b.mMaxFreq},
      {L"MaxSineYInc", &b.mMaxSineYInc},
      {L"MinSineYInc", &b.mMinSineYInc},
      {L"MaxSineXInc", &b.mMaxSineXInc},
      {L"MinSineXInc", &b.mMinSineXInc},
      {L"MoveSpeed", &b.mMoveSpeed},
      {L"Strafe", &b.mStrafe},
      {L"EndHoverOnHit", &b.mEndHoverOnHit},
      {L"RetalSpeedMin", &b.mRetalSpeedMin},
      {L"RetalSpeedMax", &b.mRetalSpeedMax},
      {L"ShotType", &b.mShotType},
      {L"TeleportMinTime", &b.mTeleportMinTime},
      {L"TeleportMaxTime", &b.mTeleportMaxTime},
      {L"Accel", &b.mAccel},
      {L"MoveDelay", &b.mMoveDelay},
      {L"MoveMode", &b.mMoveMode},
      {L"UseShield", &b.mUseShield},
      {L"ShieldRotSpeed", &b.mShieldRotSpeed},
      {L"ShieldRespawnTime", &b.mShieldRespawnTime},
      {L"ShieldPauseTime", &b.mShieldPauseTime},
      {L"ShieldHP", &b.mShieldHP},
      {L"BallShieldDamage", &b.mBallShieldDamage},
  };
  // Catches names missing from the table: the three maps together must hold exactly one entry per
  // row, aliases included, so registering a new tunable needs a new row here.
  EXPECT_EQ(b.mIntParams.size() + b.mFloatParams.size() + b.mBoolParams.size(), std::size(kRows));
  for (const Row& aRow : kRows) {
    std::wstring aName = aRow.mName;
    std::wstring anUpper = aName;
    std::transform(anUpper.begin(), anUpper.end(), anUpper.begin(),
                   [](wchar_t c) { return wchar_t(std::towupper(c)); });
    for (const std::wstring& aSpelling : {aName, anUpper}) {
      // Narrowing character by character loses nothing, as the names are plain ASCII.
      SCOPED_TRACE(std::string(aSpelling.begin(), aSpelling.end()));
      // A name lives in one of three maps by type, so null here only means "not an int" and the
      // next map is tried. If all three miss, null meets a real address and the row fails.
      void* aFound = b.FindIntTunable(aSpelling);
      if (aFound == nullptr) aFound = b.FindFloatTunable(aSpelling);
      if (aFound == nullptr) aFound = b.FindBoolTunable(aSpelling);
      EXPECT_EQ(aFound, aRow.mMember);
    }
  }
  // The definition registers nothing: nothing written by name can land in it.
  EXPECT_TRUE(static_cast<Fayn::BossShoot&>(Definition()).mIntParams.empty());
}

// Ranges and modifiers are registered before StartShooter, so the boss starts with them.
TEST_F(BossShootTunablesTest, RangesAndBerserkModifiersReachShootingNames) {
  // Fatal, since the next lines dereference the pointer.
  ASSERT_NE(Fayn::gDDS, nullptr);
  // Both ends of the range are equal, so the expected value is exact: 4 here, 2.5 below.
  Fayn::gDDS->AddBossParam(L"boss1", L"MaxBullets", 4, 4, -1, -1);
  Fayn::gDDS->AddBossParam(L"boss1", L"MinBullet", 2.5f, 2.5f, -1, -1);
  const std::string aThree = "3";
  // The lower-case name must still find Retaliation. The hit below brings it from 0 to 2; the 3
  // passed alongside does not replace that value.
  Definition().AddBerserkValue(80, L"retaliation", "2", nullptr, &aThree, false);
  Definition().AddBerserkValue(80, L"Strafe", "true", nullptr, nullptr, true);
  Fayn::BossShoot& aBoss = StartShooter(25);
  EXPECT_EQ(aBoss.mMaxBullets, 4);
  EXPECT_FLOAT_EQ(aBoss.mMinBullet, 2.5f);
  EXPECT_EQ(aBoss.mRetaliation, 0);
  // Retaliation is still 0 before this hit, which shows the modifiers wait for damage instead of
  // applying at the start.
  aBoss.DoHit(nullptr, false);
  EXPECT_EQ(aBoss.mRetaliation, 2);
  EXPECT_TRUE(aBoss.mStrafe);
  // The definition kept its own values.
  EXPECT_EQ(static_cast<Fayn::BossShoot&>(Definition()).mMaxBullets, 1);
  // gDDS is global, so boss1's ranges would otherwise carry over into later tests.
  Fayn::gDDS->mBossVals.erase(L"boss1");
}

}  // namespace
