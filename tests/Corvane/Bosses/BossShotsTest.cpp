// The shooting boss's volleys and shots: each shot type's flight, bounces, the retaliation volley, what a
// shot does to the frog, and when shots go.
#include "BossFixture.h"

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

class BossShotsTest : public BossTest {
 protected:
  // A boss hovering at (200, 100) on a horizontal patrol, with its next volley due at the next update.
  template <typename T>
  static T& Hovering(T& theBoss) {
    theBoss.mStartX = 120;
    theBoss.mEndX = 520;
    theBoss.mStartY = theBoss.mEndY = 0;
    theBoss.SetXY(200, 100);
    theBoss.mMinBullet = theBoss.mMaxBullet = 3;
    theBoss.mMinFire = theBoss.mMaxFire = 5000;
    theBoss.mMinHover = theBoss.mMaxHover = theBoss.mHoverTimer = 5000;
    theBoss.mFireTimer = 0;
    theBoss.mTeleportTimer = -1;
    theBoss.mSubType = 1;
    theBoss.mMaxBullets = 1;
    theBoss.mShotDelay = 0;
    theBoss.mHomingSpeed = 0.05f;
    return theBoss;
  }

  float FrogX() { return float(LevelFrog().GetCenterX()); }
  float FrogY() { return float(LevelFrog().GetCenterY()); }
};

TEST_F(BossShotsTest, EachShotTypeFliesItsWay) {
  struct Case {
    int mType;
    bool mVerticalPatrol;
    float mVX;  // NAN: aimed at the frog
    float mVY;
    bool mSine;
    bool mHoming;
    bool mVolcano;
  };
  const Case kCases[] = {
      {Fayn::kStraightShot, false, 0, 3, false, false, false},
      {Fayn::kStraightShot, true, 3, 0, false, false, false},
      {Fayn::kAimedShot, false, NAN, NAN, false, false, false},
      {Fayn::kHomingShot, false, NAN, NAN, false, true, false},
      {Fayn::kVolcanoShot, false, 0, -3, false, false, true},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mType);
    Fayn::BossShoot& aBoss = Hovering(StartShooter());
    if (aCase.mVerticalPatrol) {
      aBoss.mStartX = aBoss.mEndX = 0;
      aBoss.mStartY = 60;
      aBoss.mEndY = 200;
    }
    aBoss.mShotType = aCase.mType;
    aBoss.Update(1);
    ASSERT_EQ(aBoss.mBullets.size(), 1u);
    const Fayn::BossBullet& b = aBoss.mBullets[0];
    EXPECT_EQ(b.mShotType, aCase.mType);
    EXPECT_EQ(b.mId, Fayn::gLastBulletId);
    EXPECT_EQ(b.mBoss, &aBoss);
    EXPECT_EQ(b.mSine, aCase.mSine);
    EXPECT_EQ(b.mHoming, aCase.mHoming);
    EXPECT_EQ(b.mVolcano, aCase.mVolcano);
    EXPECT_EQ(aBoss.mFireTimer, 5000);
    if (std::isnan(aCase.mVX)) {
      // Aimed at the frog at speed 3, and steered toward that same velocity.
      const float dx = FrogX() - 200, dy = FrogY() - 100;
      EXPECT_NEAR(std::hypot(b.mVX, b.mVY), 3.0f, 1e-4);
      EXPECT_NEAR(b.mVX * dy, b.mVY * dx, 1e-3);
      EXPECT_FLOAT_EQ(b.mTargetVX, b.mVX);
    } else {
      EXPECT_FLOAT_EQ(b.mVY, aCase.mVY);
      // A shot never given a target velocity loses its sideways speed at the homing rate.
      EXPECT_NEAR(b.mVX, aCase.mVX == 0 ? 0 : aCase.mVX - 0.05f, 1e-5);
    }
  }
}

TEST_F(BossShotsTest, WaveShotsSwaySidewaysAsTheyFall) {
  Fayn::BossShoot& aBoss = Hovering(StartShooter());
  aBoss.mShotType = Fayn::kWaveShot;
  aBoss.mMinAmp = aBoss.mMaxAmp = 3;
  aBoss.mMinSineYInc = aBoss.mMaxSineYInc = 2;
  aBoss.Update(1);
  ASSERT_EQ(aBoss.mBullets.size(), 1u);
  const Fayn::BossBullet& b = aBoss.mBullets[0];
  EXPECT_TRUE(b.mSine);
  float x = 200;
  for (int n = 1; n <= 30; ++n) {
    if (n > 1) aBoss.Update(1);
    x += 3.0f * std::cos(0.04f * float(n));
  }
  EXPECT_NEAR(b.mX, x, 1e-3);
  EXPECT_NEAR(b.mY, 100 + 30 * 2, 1e-3);

  // A flipped wave sways the other way: retaliation shots alternate.
  Fayn::BossShoot& aFlipped = Hovering(StartShooter());
  aFlipped.mMinAmp = aFlipped.mMaxAmp = 3;
  aFlipped.mSineRetaliation = true;
  aFlipped.mRetaliation = 2;
  aFlipped.mMinFire = aFlipped.mMaxFire = aFlipped.mFireTimer = 5000;
  ASSERT_TRUE(aFlipped.DoHit(nullptr, false));
  ASSERT_EQ(aFlipped.mBullets.size(), 2u);
  EXPECT_FLOAT_EQ(aFlipped.mBullets[0].mAmplitude, 3);
  EXPECT_FLOAT_EQ(aFlipped.mBullets[1].mAmplitude, -3);
}

TEST_F(BossShotsTest, LobsLandOnTheFrogOrAreDroppedWhenNoneFits) {
  // Straight above the frog, a lob falling onto its y: it lands within its flight time.
  {
    Support::TestBoss& aBoss = Hovering(StartRecordingShooter());
    aBoss.mStartX = aBoss.mEndX = 0;
    aBoss.mStartY = 60;
    aBoss.mEndY = 200;
    aBoss.SetXY(FrogX(), 100);
    aBoss.mShotType = Fayn::kWaveShot;
    aBoss.mSineShotsTargetPlayer = true;
    aBoss.mMinSineShotTime = aBoss.mMaxSineShotTime = 100;
    aBoss.Update(1);
    ASSERT_EQ(aBoss.mBullets.size(), 1u);
    EXPECT_FALSE(aBoss.mBullets[0].mSine);
    EXPECT_FLOAT_EQ(aBoss.mBullets[0].mLobAccel, 0.04f);
    for (int i = 0; i < 110 && !aBoss.mBullets.empty(); ++i) aBoss.Update(1);
    EXPECT_EQ(aBoss.CallsOf("BulletHitPlayer"), 1);
  }
  // Sideways, accelerating back toward the boss's side: x fitted so that it would end on the frog.
  {
    Fayn::BossShoot& aBoss = Hovering(StartShooter());
    aBoss.mRetaliation = 1;
    aBoss.mSineRetaliation = aBoss.mSineShotsTargetPlayer = true;
    aBoss.mMinSineShotTime = aBoss.mMaxSineShotTime = 100;
    aBoss.mMinFire = aBoss.mMaxFire = aBoss.mFireTimer = 5000;
    ASSERT_TRUE(aBoss.DoHit(nullptr, false));
    ASSERT_EQ(aBoss.mBullets.size(), 1u);
    const Fayn::BossBullet& b = aBoss.mBullets[0];
    const float a = b.mLobAccel;
    EXPECT_FLOAT_EQ(std::fabs(a), 0.08f);
    EXPECT_NEAR(b.mVY, (FrogY() - 100) / 100, 1e-5);
    EXPECT_NEAR(b.mVX, ((FrogX() - 200) - 0.5f * a * 100 * 100) / 100, 1e-4);
  }
  // Every flight time turns far above the screen, and the steps of 5 from 600 pass below 592: no lob, no
  // sound, another try next update (a drawn time of 592 itself would be taken; the seed draws another).
  {
    Support::TestBoss& aBoss = Hovering(StartRecordingShooter());
    aBoss.mStartX = aBoss.mEndX = 0;
    aBoss.mStartY = 60;
    aBoss.mEndY = 200;
    aBoss.mShotType = Fayn::kWaveShot;
    aBoss.mSineShotsTargetPlayer = true;
    aBoss.mMinSineShotTime = 592;
    aBoss.mMaxSineShotTime = 600;
    Fayn::SRand(1);
    aBoss.Update(1);
    EXPECT_TRUE(aBoss.mBullets.empty());
    EXPECT_EQ(aBoss.CallsOf("DidFire"), 0);
    EXPECT_EQ(aBoss.mFireTimer, 0);
  }
}

TEST_F(BossShotsTest, HomingShotsTurnTowardTheFrog) {
  Fayn::BossShoot& aBoss = Hovering(StartShooter());
  aBoss.mShotType = Fayn::kHomingShot;
  aBoss.Update(1);
  ASSERT_EQ(aBoss.mBullets.size(), 1u);
  const float aStartVX = aBoss.mBullets[0].mVX;
  EXPECT_GT(aStartVX, 0);
  // The frog moves far left: the shot's sideways speed turns, 0.05 an update.
  LevelFrog().SetPos(20, 240);
  aBoss.Update(1);
  EXPECT_LT(aBoss.mBullets[0].mTargetVX, 0);
  EXPECT_NEAR(aBoss.mBullets[0].mVX, aStartVX - 0.05f, 1e-5);
}

TEST_F(BossShotsTest, VolcanoShotsWaitAboveTheScreenThenFallOnTheFrog) {
  Fayn::BossShoot& aBoss = Hovering(StartShooter());
  aBoss.mShotType = Fayn::kVolcanoShot;
  aBoss.mVolcanoOffscreenDelay = 30;
  aBoss.mMinBullet = aBoss.mMaxBullet = 50;
  aBoss.Update(1);
  ASSERT_EQ(aBoss.mBullets.size(), 1u);
  const Fayn::BossBullet& b = aBoss.mBullets[0];
  Run(aBoss, 8);  // 100 - 8 x 50 = -300: above -305 only at the next step
  EXPECT_FLOAT_EQ(b.mY, -350);
  Run(aBoss, 30);
  EXPECT_FLOAT_EQ(b.mY, -350);
  EXPECT_FLOAT_EQ(b.mVY, 50);
  EXPECT_FLOAT_EQ(b.mX, FrogX());
  // It passes the frog's rectangle test only by the circle; far below the screen it goes.
  aBoss.mCircleHitTest = false;
  Run(aBoss, 25);
  EXPECT_EQ(aBoss.mBullets.size(), 0u);
}

TEST_F(BossShotsTest, VolleysOfManyShotsAreSpacedAndCapped) {
  // Any type: every type once among five, then the pool starts afresh.
  Fayn::BossShoot& anAny = Hovering(StartShooter());
  anAny.mShotType = Fayn::kAnyShot;
  anAny.mMaxBullets = 7;
  anAny.mShotDelay = 10;
  anAny.mMinSineShotTime = anAny.mMaxSineShotTime = 100;
  anAny.Update(1);
  ASSERT_EQ(anAny.mBullets.size(), 7u);
  std::set<int> aFirstFive;
  for (int i = 0; i < 5; ++i) aFirstFive.insert(anAny.mBullets[size_t(i)].mShotType);
  EXPECT_EQ(aFirstFive.size(), 5u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(anAny.mBullets[size_t(i)].mFireDelay, std::max(0, i * 10 - (i > 0)));
  // A shot waiting to leave is put where the boss is when its delay ends.
  anAny.SetXY(300, 100);
  Run(anAny, 9);
  EXPECT_FLOAT_EQ(anAny.mBullets[1].mX, 300);

  // A count from a hostile file makes at most the list's reserved size.
  Fayn::BossShoot& aHuge = Hovering(StartShooter());
  aHuge.mShotType = Fayn::kAimedShot;
  aHuge.mMaxBullets = 1000000000;
  aHuge.Update(1);
  EXPECT_EQ(aHuge.mBullets.size(), 100u);

  // Subtype 0: one aimed shot whatever the settings.
  Fayn::BossShoot& aSingle = Hovering(StartShooter());
  aSingle.mSubType = 0;
  aSingle.mShotType = Fayn::kVolcanoShot;
  aSingle.mMaxBullets = 4;
  aSingle.Update(1);
  ASSERT_EQ(aSingle.mBullets.size(), 1u);
  EXPECT_FALSE(aSingle.mBullets[0].mVolcano);
  EXPECT_GT(aSingle.mBullets[0].mVY, 0);
}

TEST_F(BossShotsTest, BouncingShotsTurnAtTheEdgesUntilTheirBouncesAreSpent) {
  Support::TestBoss& aBoss = Hovering(StartRecordingShooter());
  aBoss.mShotType = Fayn::kStraightShot;
  aBoss.mMaxBounces = 2;
  aBoss.mMinBullet = aBoss.mMaxBullet = 20;
  aBoss.SetXY(200, 560);
  aBoss.Update(1);
  ASSERT_EQ(aBoss.mBullets.size(), 1u);
  const Fayn::BossBullet& b = aBoss.mBullets[0];
  // Down into the bottom edge: back up from where it was.
  aBoss.mBullets[0].mVY = 20;
  for (int i = 0; i < 10 && b.mVY > 0; ++i) aBoss.Update(1);
  EXPECT_LT(b.mVY, 0);
  EXPECT_LT(b.mY, 600);
  EXPECT_EQ(b.mBouncesLeft, 1);
  EXPECT_EQ(aBoss.CallsOf("ShotBounced"), 1);
  // Off the top edge at -50 and back: bounces spent, it flies on and is never removed.
  Run(aBoss, 40);
  EXPECT_EQ(b.mBouncesLeft, 0);
  EXPECT_EQ(aBoss.CallsOf("ShotBounced"), 2);
  Run(aBoss, 200);
  EXPECT_EQ(aBoss.mBullets.size(), 1u);
  // Until its boss ends it, once.
  aBoss.mBullets[0].mDead = true;
  aBoss.Update(1);
  aBoss.Update(1);
  EXPECT_TRUE(aBoss.mBullets.empty());
  EXPECT_EQ(aBoss.CallsOf("BossBulletDestroyed 1"), 1);
  EXPECT_EQ(aBoss.CallsOf("BulletErased 0"), 1);
}

TEST_F(BossShotsTest, ShotsLeavingTheScreenGo) {
  Support::TestBoss& aBoss = Hovering(StartRecordingShooter());
  aBoss.mShotType = Fayn::kStraightShot;
  aBoss.mMinBullet = aBoss.mMaxBullet = 40;
  aBoss.Update(1);
  aBoss.mBullets[0].mVY = -40;
  Run(aBoss, 6);
  EXPECT_TRUE(aBoss.mBullets.empty());
  EXPECT_EQ(aBoss.CallsOf("BossBulletDestroyed 1"), 1);
  EXPECT_EQ(aBoss.CallsOf("BulletHitPlayer"), 0);
}

TEST_F(BossShotsTest, AHitGivesTheFirstAfflictionOnly) {
  struct Case {
    int mStun, mPoison, mHallucinate, mSlow, mInk;
    const char* mWhat;
  };
  const Case kCases[] = {{50, 60, 70, 80, 2, "stun"},
                         {0, 60, 70, 80, 2, "poison"},
                         {0, 0, 70, 80, 2, "hallucinate"},
                         {0, 0, 0, 80, 2, "slow"},
                         {0, 0, 0, 0, 2, "ink"}};
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    Support::TestBoss& aBoss = Hovering(StartRecordingShooter());
    aBoss.mShotType = Fayn::kAimedShot;
    aBoss.mMinBullet = aBoss.mMaxBullet = 10;
    aBoss.mFrogStun = aCase.mStun;
    aBoss.mFrogPoison = aCase.mPoison;
    aBoss.mFrogHallucinate = aCase.mHallucinate;
    aBoss.mSlowShot = aCase.mSlow;
    aBoss.mMinInkNum = aBoss.mMaxInkNum = aCase.mInk;
    aBoss.mMinInkRad = aBoss.mMaxInkRad = 20;
    mGame->GetLevelMgr()->mBossAttackDelayAfterHitFrog = 77;
    mBoard->mHallucinateTimer = 0;
    Fayn::Gun& aFrog = LevelFrog();
    Run(aBoss, 30);
    ASSERT_EQ(aBoss.CallsOf("BulletHitPlayer"), 1);
    EXPECT_TRUE(aBoss.mBullets.empty());
    EXPECT_GT(aBoss.mHulaSpawnDelay, 50);
    EXPECT_GT(aBoss.mAttackDelayTimer, 0);
    EXPECT_EQ(aFrog.IsStunned(), aCase.mStun > 0);
    EXPECT_EQ(mBoard->mLevel->mPoisonTimer > 0, aCase.mStun == 0 && aCase.mPoison > 0);
    EXPECT_EQ(mBoard->GetHallucinateTimer() > 0, aCase.mStun + aCase.mPoison == 0 && aCase.mHallucinate > 0);
    EXPECT_EQ(aFrog.IsSlow(), aCase.mSlow > 0 && aCase.mStun + aCase.mPoison + aCase.mHallucinate == 0);
    EXPECT_EQ(aBoss.CallsOf("AppliedSlowTimer"), aFrog.IsSlow() ? 1 : 0);
    const bool isInked = aCase.mStun + aCase.mPoison + aCase.mHallucinate + aCase.mSlow == 0;
    EXPECT_EQ(mBoard->mLevel->mCurveMgr[0]->mInkBlots.size(), isInked ? 2u : 0u);
  }
}

TEST_F(BossShotsTest, AnAfflictedFrogIsSparedVolleysOnlyWhenTheDefaultsSaySo) {
  for (const bool mayAttack : {true, false}) {
    SCOPED_TRACE(mayAttack);
    Fayn::BossShoot& aBoss = Hovering(StartShooter());
    mGame->GetLevelMgr()->mBossesCanAttackAffectedFrog = mayAttack;
    LevelFrog().SetSlowTimer(500);
    aBoss.Update(1);
    EXPECT_EQ(aBoss.mBullets.size(), mayAttack ? 1u : 0u);
  }
}

TEST_F(BossShotsTest, ADamagingHitStrikesBackAndEnragesTheBoss) {
  Support::TestBoss& aBoss = Hovering(StartRecordingShooter(10));
  aBoss.mRetaliation = 3;
  aBoss.mRetalShotDelay = 5;
  aBoss.mRetalSpeedMin = aBoss.mRetalSpeedMax = 4;
  aBoss.mRetalEnrageAmt = 20;
  aBoss.mEnrageAmt = 10;
  aBoss.mMinFire = aBoss.mMaxFire = aBoss.mFireTimer = 5000;
  ASSERT_TRUE(aBoss.DoHit(nullptr, false));
  ASSERT_EQ(aBoss.mBullets.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const Fayn::BossBullet& b = aBoss.mBullets[size_t(k)];
    EXPECT_EQ(b.mFireDelay, 5 * k);
    EXPECT_EQ(b.mBoss, nullptr);
    EXPECT_NEAR(std::hypot(b.mVX, b.mVY), 4, 1e-4);
    EXPECT_FLOAT_EQ(b.mTargetVX, b.mVX);
  }
  EXPECT_EQ(aBoss.CallsOf("DidRetaliate 3"), 1);
  EXPECT_GE(Plays(Fayn::SOUND_BOSS_RETALIATE), 1);
  EXPECT_EQ(aBoss.mMaxBullets, 2);  // 10 damage of 10
  EXPECT_EQ(aBoss.mRetaliation, 3);
  ASSERT_TRUE(aBoss.DoHit(nullptr, false));
  EXPECT_EQ(aBoss.mRetaliation, 4);
  // A stunned boss does not strike back; a hit that does no damage does nothing.
  aBoss.mBullets.clear();
  aBoss.mStunTimer = 10;
  ASSERT_TRUE(aBoss.DoHit(nullptr, false));
  EXPECT_TRUE(aBoss.mBullets.empty());
  aBoss.mStunTimer = 0;
  aBoss.mHPDecPerHit = 0;
  EXPECT_FALSE(aBoss.DoHit(nullptr, false));
  EXPECT_TRUE(aBoss.mBullets.empty());
}

TEST_F(BossShotsTest, ShotsOnTheirWayAreDrawnAsWhiteDiscs) {
  Fayn::BossShoot& aBoss = Hovering(StartShooter());
  aBoss.mBullets.resize(2);
  aBoss.mBullets[0].mX = 100;
  aBoss.mBullets[0].mY = 400;
  aBoss.mBullets[1].mX = 600;
  aBoss.mBullets[1].mY = 400;
  aBoss.mBullets[1].mFireDelay = 5;  // still inside the boss
  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  aBoss.Draw(&g);
  const uint32_t* aBits = aScreen.GetBits();
  EXPECT_EQ(aBits[400 * 800 + 100] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(aBits[400 * 800 + 100 + 20] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_NE(aBits[400 * 800 + 100 + 30] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_NE(aBits[400 * 800 + 600] & 0xFFFFFFu, 0xFFFFFFu);
  // A dying boss's shots are not drawn.
  aBoss.mDying = true;
  Support::RecordingImage aDying(800, 600);
  Fayn::Graphics aDyingG(&aDying);
  aBoss.Draw(&aDyingG);
  EXPECT_NE(aDying.GetBits()[400 * 800 + 100] & 0xFFFFFFu, 0xFFFFFFu);
}

}  // namespace
