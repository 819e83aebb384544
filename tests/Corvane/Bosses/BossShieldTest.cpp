// The shooting boss's shield quadrants and vampire colour: which quadrant a point meets as the shield
// turns, what balls and bombs do to quadrants, and which ball colours hurt or heal the boss.
#include "BossFixture.h"

#include "Corvane/Chains/Gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class BossShieldTest : public BossTest {
 protected:
  // A shielded boss at (300, 200): every quadrant of two points, back 100 active updates after breaking.
  template <typename T>
  static T& Shielded(T& theBoss) {
    T& aBoss = theBoss;
    aBoss.SetXY(300, 200);
    aBoss.mUseShield = true;
    aBoss.mShieldHP = 2;
    aBoss.mBallShieldDamage = 1;
    aBoss.mShieldRespawnTime = 100;
    aBoss.mShieldAngle = 0;
    for (Fayn::ShieldQuadrant& aQuadrant : aBoss.mShieldQuadrants)
      aQuadrant = Fayn::ShieldQuadrant{0, 2, nullptr};
    aBoss.mMinHover = aBoss.mMaxHover = aBoss.mHoverTimer = 5000;
    aBoss.mMinFire = aBoss.mMaxFire = aBoss.mFireTimer = 5000;
    return aBoss;
  }

  // A point at theDist from the boss in the direction theAngle (radians, counter-clockwise from the right).
  static std::pair<float, float> At(const Fayn::BossShoot& theBoss, float theAngle, float theDist) {
    return {theBoss.mX + theDist * std::cos(theAngle), theBoss.mY - theDist * std::sin(theAngle)};
  }

  // A ball of theColor on the shield's ring in the direction theAngle.
  Fayn::Bullet& RingBall(const Fayn::BossShoot& theBoss, float theAngle, int theColor = 0) {
    const auto [x, y] = At(theBoss, theAngle, float(theBoss.mShieldRadius));
    Fayn::Bullet& aBall = Shot(x, y);
    aBall.SetColorType(theColor);
    return aBall;
  }
};

TEST_F(BossShieldTest, EachPointMeetsTheQuadrantTurnedOverIt) {
  struct Case {
    float mShieldAngle;
    float mPointAngle;
    int mQuadrant;
  };
  const Case kCases[] = {
      {0, 0.3f, 0},
      {0, 2.0f, 1},
      {0, 4.0f, 2},
      {0, 5.5f, 3},
      // A quarter-step turn: the last quadrant runs past a full turn and covers the start of the next.
      {1.570795f, 2.0f, 0},
      {1.570795f, 0.3f, 3},
      // Turned continuously: the range across a full turn covers both of its sides.
      {1.0f, 6.0f, 3},
      {1.0f, 0.5f, 3},
      {1.0f, 1.5f, 0},
      {5.0f, 5.5f, 0},
      {5.0f, 0.2f, 0},
      {5.0f, 1.0f, 1},
      {5.0f, 3.0f, 2},
  };
  Fayn::BossShoot& aBoss = Shielded(StartShooter(10));
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(testing::Message() << aCase.mShieldAngle << " " << aCase.mPointAngle);
    aBoss.mShieldAngle = aCase.mShieldAngle;
    const auto [x, y] = At(aBoss, aCase.mPointAngle, 120);
    std::vector<int> aCovering;
    for (int q = 0; q < 4; ++q)
      if (aBoss.QuadrantCovers(q, x, y)) aCovering.push_back(q);
    EXPECT_EQ(aCovering, std::vector<int>{aCase.mQuadrant});
  }
}

TEST_F(BossShieldTest, TheShieldTurnsInQuarterStepsOrContinuously) {
  Fayn::BossShoot& aBoss = Shielded(StartShooter(10));
  aBoss.mShieldPauseTime = 10;
  aBoss.mShieldPauseTimer = 10;
  Run(aBoss, 10);
  EXPECT_NEAR(aBoss.mShieldTargetAngle, 1.570795f, 1e-6);
  EXPECT_NEAR(aBoss.mShieldAngle, 0.0628318f, 1e-6);
  Run(aBoss, 26);  // a quarter turn in about 25 updates, then the pause again
  EXPECT_NEAR(aBoss.mShieldAngle, 1.570795f, 1e-5);
  EXPECT_GE(aBoss.mShieldPauseTimer, 8);
  Run(aBoss, 5);
  EXPECT_NEAR(aBoss.mShieldAngle, 1.570795f, 1e-5);

  Fayn::BossShoot& aTurning = Shielded(StartShooter(10));
  aTurning.mShieldRotSpeed = 0.5f;
  Run(aTurning, 13);
  EXPECT_NEAR(aTurning.mShieldAngle, 6.5f - 6.2831855f, 1e-4);
}

TEST_F(BossShieldTest, BallsWearQuadrantsDownUntilTheyBreakAndRespawn) {
  Support::TestBoss& aBoss = Shielded(StartRecordingShooter(10));
  aBoss.mBossRadius = 120;  // balls on the ring touch the boss once nothing stands between
  const float anHP = aBoss.mHP;
  EXPECT_TRUE(aBoss.Collides(&RingBall(aBoss, 2.0f)));
  EXPECT_EQ(aBoss.mShieldQuadrants[1].mHP, 1);
  EXPECT_EQ(aBoss.CallsOf("ShieldQuadrantHit 1"), 1);
  EXPECT_TRUE(aBoss.Collides(&RingBall(aBoss, 2.0f)));
  EXPECT_EQ(aBoss.mShieldQuadrants[1].mRespawnTimer, 100);
  EXPECT_EQ(aBoss.mShieldQuadrants[1].mHP, 2);
  EXPECT_FLOAT_EQ(aBoss.mHP, anHP);
  // The next ball through the gap reaches the boss.
  EXPECT_TRUE(aBoss.Collides(&RingBall(aBoss, 2.0f)));
  EXPECT_FLOAT_EQ(aBoss.mHP, anHP - 10);
  // Held while the boss says so, then back after its respawn time.
  aBoss.mFreezeShieldRespawn = true;
  Run(aBoss, 10);
  EXPECT_EQ(aBoss.mShieldQuadrants[1].mRespawnTimer, 100);
  aBoss.mFreezeShieldRespawn = false;
  Run(aBoss, 100);
  EXPECT_TRUE(aBoss.mShieldQuadrants[1].IsPresent());
  // Without ball damage a quadrant absorbs for ever.
  aBoss.mBallShieldDamage = 0;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(aBoss.Collides(&RingBall(aBoss, 4.0f)));
  EXPECT_TRUE(aBoss.mShieldQuadrants[2].IsPresent());
  EXPECT_FLOAT_EQ(aBoss.mHP, anHP - 10);
}

TEST_F(BossShieldTest, BombsBreakQuadrantsPresentOrAboutToReturn) {
  Support::TestBoss& aBoss = Shielded(StartRecordingShooter(10));
  aBoss.mHPDecPerProxBomb = 10;
  aBoss.ReInit();
  aBoss.mShieldQuadrants[0].mRespawnTimer = 30;  // back within 50 updates
  aBoss.mShieldQuadrants[2].mRespawnTimer = 40;  // not where the bomb reaches
  aBoss.mShieldQuadrants[3].mRespawnTimer = 60;
  // A bomb above the boss crosses its circle on either side of straight up: quadrants 0 and 1.
  const auto [x, y] = At(aBoss, 1.5708f, 60);
  const float anHP = aBoss.mHP;
  aBoss.ProximityBombActivated(x, y, 40);
  EXPECT_EQ(aBoss.CallsOf("QuadHitByProxBomb 0"), 1);
  EXPECT_EQ(aBoss.CallsOf("QuadHitByProxBomb 1"), 1);
  EXPECT_EQ(aBoss.mShieldQuadrants[0].mRespawnTimer, 100);
  EXPECT_EQ(aBoss.mShieldQuadrants[1].mRespawnTimer, 100);
  EXPECT_EQ(aBoss.mShieldQuadrants[2].mRespawnTimer, 40);
  EXPECT_EQ(aBoss.mShieldQuadrants[3].mRespawnTimer, 60);
  EXPECT_FLOAT_EQ(aBoss.mHP, anHP - 10);  // the bomb hurts the boss as well

  aBoss.DisableShields();
  for (const Fayn::ShieldQuadrant& aQuadrant : aBoss.mShieldQuadrants) {
    EXPECT_EQ(aQuadrant.mRespawnTimer, 100);
    EXPECT_EQ(aQuadrant.mHP, 2);
  }
  // A berserk tier restores them all only when the level says so.
  aBoss.BerserkActivated(50);
  EXPECT_FALSE(aBoss.mShieldQuadrants[0].IsPresent());
  aBoss.mEnrageShieldRestore = true;
  aBoss.BerserkActivated(40);
  for (const Fayn::ShieldQuadrant& aQuadrant : aBoss.mShieldQuadrants) EXPECT_TRUE(aQuadrant.IsPresent());
}

TEST_F(BossShieldTest, TheVampireColourDecidesWhichBallsHurtOrHeal) {
  Fayn::BossShoot& aBoss = StartShooter(10);
  aBoss.SetXY(300, 200);
  aBoss.mColorVampire = true;
  aBoss.mVampColor = 2;
  aBoss.mVampColorChangeMin = aBoss.mVampColorChangeMax = 300;
  const float anHP = aBoss.mHP;
  // Only the vampire colour hurts.
  EXPECT_TRUE(aBoss.Collides(&Shot(300, 200)));
  EXPECT_FLOAT_EQ(aBoss.mHP, anHP);
  Fayn::Bullet& aRed = Shot(300, 200);
  aRed.SetColorType(2);
  EXPECT_TRUE(aBoss.Collides(&aRed));
  EXPECT_FLOAT_EQ(aBoss.mHP, anHP - 10);
  // A damaging hit draws another colour.
  EXPECT_NE(aBoss.mVampColor, 2);
  EXPECT_EQ(aBoss.mVampColorTimer, 300);

  // Avoid-colour mode: the vampire colour heals, even at full health, and refills the hearts from the last.
  aBoss.mAvoidColor = true;
  aBoss.mVampHealthInc = 15;
  aBoss.mVampHeartCels = 4;
  aBoss.mVampColor = 3;
  const int kHearts[5] = {0, 0, 0, 2, 3};
  std::copy(std::begin(kHearts), std::end(kHearts), std::begin(aBoss.mHearts));
  Fayn::Bullet& aPurple = Shot(300, 200);
  aPurple.SetColorType(3);
  EXPECT_TRUE(aBoss.Collides(&aPurple));
  EXPECT_FLOAT_EQ(aBoss.mHP, anHP);
  EXPECT_EQ(std::vector<int>(std::begin(aBoss.mHearts), std::end(aBoss.mHearts)),
            (std::vector<int>{0, 0, 0, 1, 0}));

  // Colour help: after a hit the new colour is the frog's next ball's.
  Fayn::BossShoot& aHelped = StartShooter(10);
  aHelped.SetXY(300, 200);
  aHelped.mColorVampire = true;
  aHelped.mColorHelp = 100;
  aHelped.mVampColor = 0;
  Fayn::Bullet& aBlue = Shot(300, 200);
  aBlue.SetColorType(0);
  EXPECT_TRUE(aHelped.Collides(&aBlue));
  ASSERT_NE(LevelFrog().GetNextBullet(), nullptr);
  EXPECT_EQ(aHelped.mVampColor, LevelFrog().GetNextBullet()->GetColorType());
}

}  // namespace
