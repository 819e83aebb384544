// The stone head in its fight: its hit reaction, the blink, the eyes that take and aim the shots, the
// bouncing eye shots, and its transformation into the volcano at 50 (or its plain death without one).
#include "FinalZoneBossFixture.h"

#include "Corvane/Board/Board.h"

#include <gtest/gtest.h>

namespace {

using StoneHeadTest = FinalZoneBossTest;

TEST_F(StoneHeadTest, AHitDropsSixRocksAndStartsTheSteamWhetherItCounts) {
  for (const float aDamage : {5.0f, 0.0f}) {
    SCOPED_TRACE(aDamage);
    Fayn::BossStoneHead& aHead = StartHead();
    aHead.mHPDecPerHit = aDamage;
    const int aHits = Plays(Fayn::SOUND_BOSS_STONE_HIT);
    EXPECT_EQ(aHead.DoHit(nullptr, false), aDamage > 0);
    // The second round's sound falls within the first's minimum gap.
    if (aDamage > 0) {
      EXPECT_EQ(Plays(Fayn::SOUND_BOSS_STONE_HIT), aHits + 1);
    }
    EXPECT_EQ(aHead.mSteamTimer, 200);
    ASSERT_EQ(aHead.mRocks.size(), 6u);
    // Corner (260, 49): three rows 50 apart, the even chunks 100 to the right.
    for (int i = 0; i < 6; ++i) {
      const Fayn::RockChunk& r = aHead.mRocks[size_t(i)];
      EXPECT_EQ(r.mX, i % 2 == 0 ? 350.0f : 250.0f);
      EXPECT_EQ(r.mY, float(49 + (i / 2) * 50));
      EXPECT_TRUE(r.mCel >= 0 && r.mCel < 4);
      EXPECT_TRUE(r.mVY >= 3.0f && r.mVY <= 4.0f);
    }
    // Two puffs every even update while the head is fully shown; none while it fades, though the old ones
    // move on.
    Run(aHead, 2);
    EXPECT_EQ(aHead.mSteam.size(), 2u);
    EXPECT_EQ(aHead.mSteam[0].mVX + aHead.mSteam[1].mVX, 0.0f);
    aHead.mAlpha = 200;
    const float aY = aHead.mSteam[0].mY;
    Run(aHead, 4);
    EXPECT_EQ(aHead.mSteam.size(), 2u);
    EXPECT_LT(aHead.mSteam[0].mY, aY);
  }
}

TEST_F(StoneHeadTest, RocksOfAMissingPictureTakeCelZero) {
  Fayn::BossStoneHead& aHead = StartHead();
  Fayn::GetImageRefById(Fayn::IMAGE_BOSS_STONEHEAD_ROCKS_ID) = nullptr;
  aHead.DoHit(nullptr, false);
  aHead.DoDeathRockExplosionThing();
  ASSERT_EQ(aHead.mRocks.size(), 51u);
  for (const Fayn::RockChunk& r : aHead.mRocks) EXPECT_EQ(r.mCel, 0);
}

TEST_F(StoneHeadTest, ABlinkClosesAndOpensEveryFifthUpdate) {
  Fayn::BossStoneHead& aHead = StartHead();
  aHead.mBlinking = true;
  aHead.mUpdateCount = 0;
  std::vector<int> aCels;
  for (int i = 0; i < 30; ++i) {
    Run(aHead, 5);
    aCels.push_back(aHead.mEyeCel);
    if (!aHead.mBlinking) break;
  }
  EXPECT_EQ(aCels, (std::vector<int>{1, 2, 2, 1, 0, 0}));
}

TEST_F(StoneHeadTest, ChargedEyesTakeTwoShotsAndAimThemWhileAThirdWaits) {
  Fayn::BossStoneHead& aHead = StartHead();
  for (int i = 0; i < 3; ++i) {
    aHead.mBullets.push_back(aHead.CreateBossBullet());
    aHead.mBullets.back().mShotType = i == 2 ? Fayn::kStraightShot : Fayn::kAimedShot;
  }
  aHead.DidFire();
  EXPECT_TRUE(aHead.mFiring);
  EXPECT_TRUE(aHead.mLeftEye.mActive && aHead.mRightEye.mActive);
  // 64 updates of charging at 4 a step: the shots wait at the centre, undrawn and harmless.
  Run(aHead, 63);
  EXPECT_EQ(aHead.mGlowAlpha, 252.0f);
  for (const Fayn::BossBullet& b : aHead.mBullets) EXPECT_EQ(b.mUserInt1, 0);
  const int aLasers = Plays(Fayn::SOUND_BOSS_STONE_EYE_LASER);
  Run(aHead, 2);
  EXPECT_EQ(aHead.mBullets[0].mUserInt1, -1);
  EXPECT_EQ(aHead.mBullets[1].mUserInt1, 1);
  EXPECT_EQ(aHead.mBullets[2].mUserInt1, 0);
  EXPECT_GT(Plays(Fayn::SOUND_BOSS_STONE_EYE_LASER), aLasers);
  const Fayn::EyeBullet& aLeft = *Fayn::BossStoneHead::EyeOf(aHead.mBullets[0]);
  const Fayn::EyeBullet& aRight = *Fayn::BossStoneHead::EyeOf(aHead.mBullets[1]);
  EXPECT_EQ(aLeft.mOffsetX, 49);
  EXPECT_EQ(aRight.mOffsetX, 89);
  EXPECT_EQ(aLeft.mOffsetY, 55);
  // Aimed from the eye at the frog (320, 400): the left eye is left of the frog, so the shot goes right.
  EXPECT_GT(aHead.mBullets[0].mVX, 0.0f);
  EXPECT_GT(aHead.mBullets[0].mVY, 0.0f);
  EXPECT_EQ(aHead.mBullets[0].mTargetVX, aHead.mBullets[0].mVX);
}

TEST_F(StoneHeadTest, AShotGoneBeforeItsFlightFreedItsEyeFreesItThen) {
  Fayn::BossStoneHead& aHead = StartHead();
  for (const int anUpdates : {10, 51}) {
    aHead.mBullets.push_back(aHead.CreateBossBullet());
    Fayn::BossBullet& b = aHead.mBullets.back();
    b.mUserInt1 = 1;
    b.mUpdateCount = anUpdates;
    aHead.mRightEyeBusy = true;
    b.mDead = true;
    Run(aHead, 1);
    // Past 50 updates the eye was freed already and may serve a newer shot.
    EXPECT_EQ(aHead.mRightEyeBusy, anUpdates > 50) << anUpdates;
  }
}

TEST_F(StoneHeadTest, ARetaliationShotGetsItsEyeShotBeforeTheEyeStep) {
  Fayn::BossStoneHead& aHead = StartHead();
  aHead.mBullets.emplace_back();  // as the base's retaliation volley appends it
  aHead.mGlowAlpha = 255;
  aHead.mFiring = true;
  Run(aHead, 1);
  ASSERT_EQ(aHead.mBullets.size(), 1u);
  ASSERT_NE(aHead.mBullets[0].mUserPtr, nullptr);
  EXPECT_EQ(aHead.mBullets[0].mUserInt1, -1);
  EXPECT_EQ(Fayn::BossStoneHead::EyeOf(aHead.mBullets[0])->mOffsetX, 49);
}

TEST_F(StoneHeadTest, AnEyeShotBouncesOffTheEdgesAndEndsAtItsLastBounce) {
  Fayn::BossStoneHead& aHead = StartHead();
  ASSERT_EQ(aHead.mMaxBounces, 2);
  aHead.mBullets.push_back(aHead.CreateBossBullet());
  Fayn::BossBullet& b = aHead.mBullets.back();
  b.mUserInt1 = -1;
  b.mBouncesLeft = 2;
  b.mX = 100;
  b.mY = 10;
  b.mVY = -70;
  b.mCanHitPlayer = false;
  const int aBounces = Plays(Fayn::SOUND_BOSS_STONE_EYE_LASER_BOUNCE);
  Run(aHead, 1);
  ASSERT_EQ(aHead.mBullets.size(), 1u);
  EXPECT_EQ(aHead.mBullets[0].mBouncesLeft, 1);
  EXPECT_GT(aHead.mBullets[0].mVY, 0.0f);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS_STONE_EYE_LASER_BOUNCE), aBounces + 1);
  aHead.mBullets[0].mY = 590;
  aHead.mBullets[0].mVY = 30;
  Run(aHead, 1);
  ASSERT_EQ(aHead.mBullets.size(), 1u);
  EXPECT_EQ(aHead.mBullets[0].mBouncesLeft, 0);  // its sound within the first's minimum gap
  // Without an explosion to play (no effect file here) the shot has played out at once and goes.
  Run(aHead, 2);
  EXPECT_TRUE(aHead.mBullets.empty());
}

TEST_F(StoneHeadTest, TheHitThatBringsHealthTo50StartsTheTransformation) {
  struct Case {
    float mFrom;
    float mDamage;
    bool mTransforms;
  };
  const Case kCases[] = {{60, 15, true}, {60, 8, false}, {55, 5, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mFrom - c.mDamage);
    Fayn::BossStoneHead& aHead = StartHead();
    aHead.mFreezeMovement = false;
    aHead.SetXY(301.7f, 140.6f);
    aHead.mBullets.push_back(aHead.CreateBossBullet());
    aHead.mHPDecPerHit = c.mDamage;
    EXPECT_TRUE(HitAt(aHead, c.mFrom));
    EXPECT_EQ(aHead.mTransforming, c.mTransforms);
    EXPECT_EQ(aHead.CanTaunt(), !c.mTransforms);
    Fayn::BossVolcano* aVolcano = LevelVolcano();
    ASSERT_NE(aVolcano, nullptr);
    if (!c.mTransforms) {
      EXPECT_EQ(aHead.mVolcanoBoss, nullptr);
      EXPECT_FALSE(aVolcano->mHeld);
      EXPECT_TRUE(aHead.CanFire());
      continue;
    }
    EXPECT_EQ(aHead.mVolcanoBoss, aVolcano);
    EXPECT_TRUE(aVolcano->mHeld);
    EXPECT_EQ(aVolcano->mX, 301.0f);
    EXPECT_EQ(aVolcano->mY, 140.0f);
    EXPECT_TRUE(mBoard->mPlayHeld);
    EXPECT_TRUE(aHead.mFreezeMovement);
    EXPECT_TRUE(aHead.mBullets[0].mDead);
    EXPECT_FALSE(aHead.CanFire() || aHead.CanSpawnHulaDancers() || aHead.AllowFrogToFire());
    // A hit now does nothing at all.
    const int aHits = Plays(Fayn::SOUND_BOSS_STONE_HIT);
    const size_t aRocks = aHead.mRocks.size();
    EXPECT_FALSE(aHead.DoHit(nullptr, false));
    EXPECT_EQ(Plays(Fayn::SOUND_BOSS_STONE_HIT), aHits);
    EXPECT_EQ(aHead.mRocks.size(), aRocks);
  }
}

TEST_F(StoneHeadTest, TheTransformationShakesSwellsBreaksAndHandsTheFightToTheVolcano) {
  Fayn::BossStoneHead& aHead = StartHead();
  ASSERT_NE(aHead.mBreakComp, nullptr);
  aHead.mBreakComp->SetMaxDuration(200);
  aHead.mHPDecPerHit = 8;
  ASSERT_TRUE(HitAt(aHead, 55));  // to 47
  Fayn::BossVolcano& aVolcano = *LevelVolcano();
  aHead.mRocks.clear();
  Run(aHead, 150);
  EXPECT_FALSE(aHead.mTextVisible);
  EXPECT_EQ(aHead.mXShake, 3);  // at 250, 200 and 150
  Run(aHead, 1);
  EXPECT_TRUE(aHead.mTextVisible);
  EXPECT_EQ(aHead.mTextAlpha, 0.0f);
  Run(aHead, 149);
  EXPECT_EQ(aHead.mDeathTimer, 0);
  EXPECT_NEAR(aHead.mTextAlpha, 417.2f, 0.01f);
  EXPECT_EQ(aHead.mXShake, 6);
  EXPECT_GT(aHead.mStretch, 1.0f);  // the first step of the swelling comes with the timer's last
  int aSwell = 1;
  while (aHead.mStretch < Fayn::MAX_STONE_HEAD_STRETCH && aSwell < 100) {
    Run(aHead, 1);
    ++aSwell;
  }
  EXPECT_NEAR(aSwell, 25, 1);
  EXPECT_EQ(aHead.mShakeX, 0);
  EXPECT_EQ(aHead.mBreakComp->GetUpdateCount(), 1);
  // The burst of 45 chunks at the break's update 35; the volcano counts its held updates from 150.
  Run(aHead, 33);
  EXPECT_EQ(aHead.mRocks.size(), 0u);
  Run(aHead, 1);
  EXPECT_EQ(aHead.mRocks.size(), 45u);
  const int aVolcanoCount = aVolcano.mUpdateCount;
  Run(aHead, 115);
  EXPECT_EQ(aVolcano.mUpdateCount, aVolcanoCount + 1);
  EXPECT_EQ(mBoard->mLevel->mBoss, &aHead);
  // The break is done at 200, but the lines are still fading: the handover waits for them.
  Run(aHead, 50);
  EXPECT_TRUE(aHead.mBreakComp->Done());
  EXPECT_EQ(mBoard->mLevel->mBoss, &aHead);
  while (mBoard->mLevel->mBoss == &aHead && aHead.mTextAlpha > -5) Run(aHead, 1);
  EXPECT_LE(aHead.mTextAlpha, 0.0f);
  EXPECT_EQ(mBoard->mLevel->mBoss, &aVolcano);
  EXPECT_EQ(mBoard->mLevel->mPrimaryBoss, &aHead);
  EXPECT_FALSE(aVolcano.mHeld);
  EXPECT_FALSE(mBoard->mPlayHeld);
  EXPECT_EQ(aVolcano.mHP, 47.0f);
  EXPECT_EQ(aVolcano.GetX(), aHead.GetX());
}

TEST_F(StoneHeadTest, WithoutAVolcanoTheHeadFightsOnToZero) {
  Fayn::BossStoneHead& aHead = StartHead("stoneheadalone");
  aHead.mHPDecPerHit = 10;
  EXPECT_TRUE(HitAt(aHead, 55));
  EXPECT_FALSE(aHead.mTransforming);
  EXPECT_TRUE(HitAt(aHead, 10));
  EXPECT_LE(aHead.mHP, 0.0f);
  EXPECT_FALSE(aHead.mTransforming);
}

TEST_F(StoneHeadTest, UpdateDeathSequenceKeepsAnsweringTrueAndMovingChunksOnceSwelled) {
  Fayn::BossStoneHead& aHead = StartHead();
  aHead.mDeathTimer = 0;
  aHead.mStretch = Fayn::MAX_STONE_HEAD_STRETCH;
  aHead.DoDeathRockExplosionThing();
  const float aY = aHead.mRocks[0].mY;
  EXPECT_TRUE(aHead.UpdateDeathSequence());
  EXPECT_TRUE(aHead.UpdateDeathSequence());
  EXPECT_NE(aHead.mRocks[0].mY, aY);
  EXPECT_EQ(aHead.mStretch, Fayn::MAX_STONE_HEAD_STRETCH);
  // The corner moves out by half the stretch's growth only.
  EXPECT_EQ(aHead.GetTopLeftX(), int(320.0f - 120.0f * 1.001f / 2.0f));
}

}  // namespace
