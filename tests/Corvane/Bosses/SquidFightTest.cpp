// The squid's fight: it holds its fire on a first meeting until a bomb breaches its shield, stops the game
// for its outburst until a damaging ball, and sweats, opens its mouth and blinks as it fights.
#include "SquidFixture.h"

#include "Corvane/LevelRuntime/Level.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SquidFightTest : public SquidTest {
 protected:
  // A bomb going off just below the squid, through the level as the curves set it off.
  void BombBelow(Fayn::BossSquid& theSquid) {
    mBoard->mLevel->ProximityBombActivated(theSquid.mX, theSquid.mY + 90, 50);
  }

  // Lets a volley fall due and runs the squid; true when it made a shot.
  static bool FiresWithin(Fayn::BossSquid& theSquid, int theUpdates) {
    theSquid.mFireTimer = 1;
    Run(theSquid, theUpdates);
    return !theSquid.mBullets.empty();
  }
};

TEST_F(SquidFightTest, AFirstMeetingHoldsFireUntilABombBreachAndItsPauseEndsOnlyOnADamagingBall) {
  Fayn::BossSquid& aSquid = StartSquid(0);
  EXPECT_FALSE(aSquid.CanFire());
  EXPECT_FALSE(FiresWithin(aSquid, 200));
  aSquid.mActiveTaunts.resize(3);
  aSquid.mActiveTaunts[0].mText = L"on screen";
  const float anHP = aSquid.mHP;
  BombBelow(aSquid);
  EXPECT_LT(aSquid.mHP, anHP) << "the bomb hurts it too";
  EXPECT_TRUE(aSquid.mShieldBreached);
  EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kBreachPause);
  ASSERT_EQ(aSquid.mActiveTaunts.size(), 3u);
  EXPECT_EQ(aSquid.mActiveTaunts[0].mText, L"on screen");
  EXPECT_EQ(aSquid.mActiveTaunts[1].mText, L"MY SHIELD BREACHED! UNTHINKABLE!");
  EXPECT_EQ(aSquid.mActiveTaunts[1].mDelay, 300);
  EXPECT_EQ(aSquid.mActiveTaunts[2].mDelay, 1000);
  EXPECT_TRUE(mBoard->mPlayHeld);
  EXPECT_TRUE(aSquid.mFreezeMovement);
  EXPECT_TRUE(aSquid.mFreezeShieldRespawn);
  int aBroken = 0;
  for (const Fayn::ShieldQuadrant& q : aSquid.mShieldQuadrants) aBroken += q.mRespawnTimer > 0 ? 1 : 0;
  EXPECT_GT(aBroken, 0) << "the bomb broke the quadrants below";
  // Frozen: it neither moves, fires nor lets a quadrant come back.
  const float x = aSquid.mX;
  const int32_t aTimer = aSquid.mShieldQuadrants[1].mRespawnTimer;
  EXPECT_FALSE(FiresWithin(aSquid, 100));
  EXPECT_EQ(aSquid.mX, x);
  EXPECT_EQ(aSquid.mShieldQuadrants[1].mRespawnTimer, aTimer);
  // A ball that takes no health makes it sweat but leaves the pause running.
  aSquid.mHPDecPerHit = 0;
  EXPECT_FALSE(aSquid.DoHit(&Shot(aSquid.mX, aSquid.mY), false));
  EXPECT_EQ(aSquid.mSweatTimer, Fayn::BossSquid::kSweatTime);
  EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kBreachPause);
  aSquid.mHPDecPerHit = 5;
  EXPECT_TRUE(aSquid.DoHit(&Shot(aSquid.mX, aSquid.mY), false));
  EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kArmsIdle);
  EXPECT_FALSE(mBoard->mPlayHeld);
  EXPECT_FALSE(aSquid.mFreezeMovement);
  EXPECT_FALSE(aSquid.mFreezeShieldRespawn);
  EXPECT_EQ(aSquid.mShieldPauseTime, 0) << "the shield turns without stopping from now on";
  for (const Fayn::ShieldQuadrant& q : aSquid.mShieldQuadrants) {
    EXPECT_EQ(q.mRespawnTimer, 0);
    EXPECT_EQ(q.mHP, aSquid.mShieldHP);
  }
  EXPECT_TRUE(FiresWithin(aSquid, 2));
  // A later breach of the same fight starts nothing.
  BombBelow(aSquid);
  EXPECT_NE(aSquid.mArmState, Fayn::BossSquid::kBreachPause);
  EXPECT_FALSE(mBoard->mPlayHeld);
}

// A blast wholly inside the circle the shield meets bombs on reaches no quadrant: the squid is hurt but not
// breached, so no pause holds the chains behind a whole shield. The next bomb that breaks one breaches it.
TEST_F(SquidFightTest, ABombRightByTheSquidHurtsItWithoutABreach) {
  Fayn::BossSquid& aSquid = StartSquid(0);
  const float anHP = aSquid.mHP;
  mBoard->mLevel->ProximityBombActivated(aSquid.mX, aSquid.mY + 20, 56);
  EXPECT_LT(aSquid.mHP, anHP);
  for (const Fayn::ShieldQuadrant& q : aSquid.mShieldQuadrants) EXPECT_EQ(q.mRespawnTimer, 0);
  EXPECT_FALSE(aSquid.mShieldBreached);
  EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kArmsIdle);
  EXPECT_FALSE(mBoard->mPlayHeld);
  EXPECT_FALSE(aSquid.CanFire());
  BombBelow(aSquid);
  EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kBreachPause);
}

TEST_F(SquidFightTest, LaterMeetingsAndHeroicModeFireFromTheStartAndNeverPause) {
  const struct {
    const char* mName;
    int mKills;
    bool mHeroic;
    bool mBreachedAfterBomb;
  } kCases[] = {{"beaten before", 1, false, true}, {"heroic", 0, true, false}, {"both", 2, true, true}};
  for (const auto& c : kCases) {
    Fayn::BossSquid& aSquid = StartSquid(c.mKills, c.mHeroic);
    aSquid.mActiveTaunts.clear();
    EXPECT_TRUE(aSquid.CanFire()) << c.mName;
    BombBelow(aSquid);
    EXPECT_EQ(aSquid.mShieldBreached, c.mBreachedAfterBomb) << c.mName;
    EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kArmsIdle) << c.mName;
    EXPECT_TRUE(aSquid.mActiveTaunts.empty()) << c.mName;
    EXPECT_FALSE(mBoard->mPlayHeld) << c.mName;
    EXPECT_TRUE(FiresWithin(aSquid, 2)) << c.mName;
  }
}

TEST_F(SquidFightTest, SweatsAfterEveryBallHitAndItsDropsFlyUntilTheirLastCel) {
  Fayn::BossSquid& aSquid = StartSquid();
  aSquid.mHPDecPerHit = 0;
  aSquid.DoHit(&Shot(aSquid.mX, aSquid.mY), false);
  EXPECT_EQ(aSquid.mSweatTimer, 300);
  for (int i = 0; i < 20 && aSquid.mSweat.empty(); ++i) Run(aSquid, 1);
  EXPECT_EQ(aSquid.mUpdateCount % 20, 0);
  ASSERT_EQ(aSquid.mSweat.size(), 2u) << "two drops every 20 updates";
  for (const Fayn::SquidSweat& aDrop : aSquid.mSweat) {
    EXPECT_GE(aDrop.mAngle, 0.785f);
    EXPECT_LE(aDrop.mAngle, 2.34f);
    EXPECT_LT(aDrop.mVY, 0) << "upwards";
    EXPECT_NEAR(aDrop.mY, aSquid.mY - 70 + aDrop.mVY, 1e-3);
  }
  // A squirt of 3 cels: a drop is gone on its third cel step; none start once the timer is at 128.
  aSquid.mSweatTimer = 129;
  Run(aSquid, 18);
  EXPECT_TRUE(aSquid.mSweat.empty());
  EXPECT_EQ(aSquid.mSweatTimer, 111);
}

TEST_F(SquidFightTest, MouthAndBlinkComeOnTheirDelaysAndTheAnimationsLoop) {
  Fayn::BossSquid& aSquid = StartSquid();
  EXPECT_GE(aSquid.mMouthDelay, 1);
  EXPECT_LE(aSquid.mMouthDelay, 50);
  EXPECT_GE(aSquid.mBlinkDelay, 1);
  EXPECT_LE(aSquid.mBlinkDelay, 150);
  aSquid.mUpdateCount = 0;
  aSquid.mMouthDelay = 7;
  aSquid.mBlinkDelay = 11;
  Run(aSquid, 7);
  EXPECT_GE(aSquid.mMouthTimer, 20);
  EXPECT_LE(aSquid.mMouthTimer, 69);
  aSquid.mMouthTimer = 1;
  Run(aSquid, 1);
  EXPECT_GE(aSquid.mMouthDelay, 400) << "the next opening comes later";
  Run(aSquid, 3);
  EXPECT_EQ(aSquid.mBlinkCel, 0);
  EXPECT_GE(aSquid.mBlinkDelay, 300);
  // Three eye cels, a step every 15 updates: the blink ends at the counter's 45.
  Run(aSquid, 48);
  EXPECT_EQ(aSquid.mBlinkCel, -1);
  // Body: cels 0, 1, 2, 1, 0 for 10, 10, 16, 10 and 33 updates, then round again.
  Fayn::SquidAnim aBody = aSquid.mBodyAnim;
  aBody.mCurCel = aBody.mUpdateCount = 0;
  for (int i = 0; i < 78; ++i) aBody.Update();
  EXPECT_EQ(aBody.mCurCel, 4);
  aBody.Update();
  EXPECT_EQ(aBody.mCurCel, 0);
  Fayn::SquidAnim aOne;
  aOne.AddAnimInfo(3, 2);
  for (int i = 0; i < 5; ++i) aOne.Update();
  EXPECT_EQ(aOne.mCurCel, 0);
  EXPECT_EQ(aOne.mUpdateCount, 1);
}

TEST_F(SquidFightTest, APlayCopyOwnsNothingOfItsDefinitionAndStartsWithItsOwnArt) {
  Fayn::BossSquid& aSquid = StartSquid();
  EXPECT_EQ(aSquid.mWidth, 185);
  EXPECT_EQ(aSquid.mHeight, 172);
  EXPECT_EQ(aSquid.mBallRadius, 140);
  EXPECT_EQ(aSquid.mShieldRadius, 100);
  EXPECT_EQ(aSquid.mDeathImage, Fayn::IMAGE_BOSS_SQUID_BANDAGED);
  EXPECT_FALSE(aSquid.mDrawHeartsBeforeMisc);
  ASSERT_NE(aSquid.mInkFrogMgr, nullptr);
  for (int q = 0; q < Fayn::BossShoot::kNumQuadrants; ++q) {
    ASSERT_NE(aSquid.QuadData(q), nullptr);
    EXPECT_EQ(aSquid.mShieldQuadrants[q].mData, aSquid.QuadData(q));
    for (int r = 0; r < q; ++r) EXPECT_NE(aSquid.QuadData(q)->mCompMgr, aSquid.QuadData(r)->mCompMgr);
  }
  EXPECT_EQ(aSquid.mBodyAnim.mImage, Fayn::IMAGE_BOSS_SQUID_BODY);
  EXPECT_EQ(aSquid.mRightLegAnim.mCels.size(), 11u);
  const auto& aDefinition = dynamic_cast<Fayn::BossSquid&>(Definition("squid"));
  EXPECT_EQ(aDefinition.QuadData(0), nullptr);
  EXPECT_EQ(aDefinition.mShieldQuadrants[0].mData, nullptr);
  EXPECT_EQ(aDefinition.mInkFrogMgr, nullptr);
  EXPECT_EQ(mGame->mCompositionPaths.size(), 5u);
  EXPECT_EQ(mGame->mCompositionPaths.back(), "pax/ink frog.pax");
}

}  // namespace
