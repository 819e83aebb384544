// How the shooting boss moves: destinations in its patrol range, travel and hover, strafing, following
// the frog, warp points, teleporting, the enrage standstill, berserk movements, and the states in which it
// holds still.
#include "BossFixture.h"

#include "FaynAppFramework/Foundation/MTRand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BossShootMovementTest : public BossTest {
 protected:
  // A boss patrolling x from 120 to 520 at speed 2, at (theX, 100), between moves, never teleporting.
  Fayn::BossShoot& Patrolling(float theX = 320) {
    Fayn::BossShoot& aBoss = StartShooter();
    aBoss.mStartX = 120;
    aBoss.mEndX = 520;
    aBoss.mStartY = aBoss.mEndY = 0;
    aBoss.SetXY(theX, 100);
    aBoss.mMoveSpeed = 2;
    aBoss.mMinHover = aBoss.mMaxHover = 50;
    aBoss.mMinFire = aBoss.mMaxFire = 500;
    aBoss.mHoverTimer = aBoss.mFireTimer = 0;
    aBoss.mTeleportTimer = -1;
    aBoss.mDestX = theX;
    aBoss.mMoveVelocity = 2;
    return aBoss;
  }
};

TEST_F(BossShootMovementTest, DestinationsKeepTheirDistanceInsideTheRange) {
  struct Case {
    float mX;
    int mLow, mHigh;  // every draw lands in one of the two bands
    int mLow2, mHigh2;
  };
  // Half the width is 73: from 150 only the right has room, from 480 only the left (its low end kept 10
  // inside the range), from 320 either side by a coin (the right's low end kept 10 inside too).
  const Case kCases[] = {{150, 323, 520, 323, 520}, {480, 130, 307, 130, 307}, {320, 130, 147, 510, 520}};
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mX);
    Fayn::BossShoot& aBoss = Patrolling(aCase.mX);
    bool aBandSeen[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
      const int x = aBoss.GetMinXDist(100);
      const bool isFirst = x >= aCase.mLow && x <= aCase.mHigh;
      const bool isSecond = x >= aCase.mLow2 && x <= aCase.mHigh2;
      ASSERT_TRUE(isFirst || isSecond) << x;
      aBandSeen[isFirst ? 0 : 1] = true;
    }
    EXPECT_TRUE(aBandSeen[0]);
    EXPECT_EQ(aBandSeen[1], aCase.mLow != aCase.mLow2);
  }
  // On y, from near the top: only below.
  Fayn::BossShoot& aBoss = Patrolling();
  aBoss.mStartX = aBoss.mEndX = 0;
  aBoss.mStartY = 60;
  aBoss.mEndY = 400;
  aBoss.SetXY(320, 80);
  for (int i = 0; i < 20; ++i) {
    const int y = aBoss.GetMinYDist(50);
    EXPECT_GE(y, 80 + 62 + 50);
    EXPECT_LE(y, 400);
  }
}

TEST_F(BossShootMovementTest, TheBossTravelsThenHoversWithABobAndFires) {
  Fayn::BossShoot& aBoss = Patrolling(200);
  aBoss.mDestX = 260;
  aBoss.mMinFire = aBoss.mMaxFire = 80;  // longer than the hover: half the hover instead
  Run(aBoss, 29);
  EXPECT_FLOAT_EQ(aBoss.mX, 258);
  EXPECT_EQ(aBoss.mHoverTimer, 0);
  aBoss.Update(1);
  EXPECT_FLOAT_EQ(aBoss.mX, 260);
  EXPECT_EQ(aBoss.mHoverTimer, 50);
  EXPECT_EQ(aBoss.mFireTimer, 25);
  // Hovering: it stays, bobs and counts down to its volley.
  Run(aBoss, 10);
  EXPECT_FLOAT_EQ(aBoss.mX, 260);
  const float c = float(aBoss.mUpdateCount);
  EXPECT_EQ(aBoss.mHoverOffsetX, int(2.0f - 9.0f * std::cos(c * 3.14159f / 180.0f)));
  EXPECT_EQ(aBoss.mHoverOffsetY, int(3.0f + 6.0f * std::sin(2.0f * c * 3.14159f / 180.0f)));
  EXPECT_EQ(aBoss.mFireTimer, 15);
  Run(aBoss, 15);
  EXPECT_EQ(aBoss.mBullets.size(), 1u);
  // At the hover's end the bob stops and a new move begins.
  Run(aBoss, 25);
  EXPECT_EQ(aBoss.mHoverTimer, 0);
  EXPECT_EQ(aBoss.mHoverOffsetX, 0);
  EXPECT_FALSE(aBoss.AtDest());
}

TEST_F(BossShootMovementTest, AStrafingBossSweepsFromEndToEnd) {
  Fayn::BossShoot& aBoss = Patrolling(500);
  aBoss.mStrafe = true;
  aBoss.CalcDestX(100);
  EXPECT_FLOAT_EQ(aBoss.mDestX, 520);
  Run(aBoss, 10);
  EXPECT_FLOAT_EQ(aBoss.mX, 520);
  EXPECT_FLOAT_EQ(aBoss.mDestX, 120);
  Run(aBoss, 10);
  EXPECT_FLOAT_EQ(aBoss.mX, 500);
  EXPECT_EQ(aBoss.mHoverOffsetX, 0);
}

TEST_F(BossShootMovementTest, AFollowingBossTakesItsDestinationAfterTheMoveDelay) {
  Fayn::BossShoot& aBoss = Patrolling();
  aBoss.mMoveMode = 1;
  aBoss.mMoveDelay = 3;
  aBoss.mAccel = 10;
  aBoss.mDestX = aBoss.mX = 320;
  aBoss.SetDestX(400);
  Run(aBoss, 2);
  EXPECT_FLOAT_EQ(aBoss.mX, 320);
  // A new x while the delay runs replaces the pending one without restarting the delay.
  aBoss.SetDestX(345);
  aBoss.Update(1);
  EXPECT_FLOAT_EQ(aBoss.mX, 330);
  Run(aBoss, 5);
  EXPECT_FLOAT_EQ(aBoss.mX, 345);
  // Without a delay the next x is taken at the next update.
  aBoss.mMoveDelay = 0;
  aBoss.SetDestX(300);
  aBoss.Update(1);
  EXPECT_FLOAT_EQ(aBoss.mX, 335);
}

TEST_F(BossShootMovementTest, WarpPointsAreJumpedBetweenAfterAHoverOrAHit) {
  Fayn::BossShoot& aBoss = Patrolling();
  aBoss.mWarpPoints = {{150, 90}};
  for (int i = 0; i < 3; ++i) {
    aBoss.WarpToPoint(false);
    EXPECT_FLOAT_EQ(aBoss.mX, 150);
    EXPECT_EQ(aBoss.mLastWarpIndex, 0);
  }
  aBoss.mWarpPoints = {{150, 90}, {450, 120}};
  aBoss.mHoverTimer = 3;
  Run(aBoss, 3);
  EXPECT_FLOAT_EQ(aBoss.mX, 450);
  EXPECT_FLOAT_EQ(aBoss.mY, 120);
  EXPECT_EQ(aBoss.mHoverTimer, 50);
  // A hit that ends the hover forces the next warp 300 updates later.
  aBoss.EndHoverOnHit();
  EXPECT_EQ(aBoss.mWarpTimer, 300);
  Run(aBoss, 299);
  EXPECT_FLOAT_EQ(aBoss.mX, 450);
  aBoss.Update(1);
  EXPECT_FLOAT_EQ(aBoss.mX, 150);
  EXPECT_EQ(aBoss.mHoverTimer, 50);
}

TEST_F(BossShootMovementTest, ATeleportVanishesAndReappearsElsewhereOnX) {
  Fayn::BossShoot& aBoss = Patrolling(200);
  aBoss.mTeleportMinTime = aBoss.mTeleportMaxTime = 400;
  aBoss.mTeleportTimer = 1;
  aBoss.mHoverTimer = 1000;
  aBoss.mFireTimer = 100;
  aBoss.Update(1);
  EXPECT_EQ(aBoss.mTeleportState, -1);
  int aVanish = 1;
  while (aBoss.mTeleportState == -1 && aVanish < 30) {
    aBoss.Update(1);
    ++aVanish;
  }
  EXPECT_NEAR(aVanish, 20, 1);
  EXPECT_EQ(aBoss.mTeleportState, 1);
  EXPECT_GE(aBoss.mX, 200 + 73 + 100);
  // Neither hovering nor firing while it is away.
  EXPECT_EQ(aBoss.mFireTimer, 100);
  int anAppear = 0;
  while (aBoss.mTeleportState == 1 && anAppear < 30) {
    aBoss.Update(1);
    ++anAppear;
  }
  EXPECT_NEAR(anAppear, 20, 1);
  EXPECT_EQ(aBoss.mTeleportTimer, 400);
  // A hit while teleporting is on starts the next vanishing at once; without it the boss never goes.
  aBoss.EndHoverOnHit();
  EXPECT_EQ(aBoss.mTeleportState, -1);
  Fayn::BossShoot& aStaying = Patrolling();
  aStaying.mTeleportMinTime = 0;
  aStaying.mTeleportMaxTime = 400;
  aStaying.ReInit();
  EXPECT_EQ(aStaying.mTeleportTimer, -1);
  aStaying.mHoverTimer = 10;
  aStaying.EndHoverOnHit();
  EXPECT_EQ(aStaying.mTeleportState, 0);
  EXPECT_FALSE(aStaying.AtDest());
}

TEST_F(BossShootMovementTest, StunnedFadingOrFrozenBossesHoldStillWhileTheirShotsFly) {
  struct Case {
    const char* mWhat;
    int mStun;
    float mAlpha;
    bool mFrozen;
    bool mShotMoves;
  };
  const Case kCases[] = {
      {"stunned", 50, 255, false, true}, {"fading", 0, 200, false, false}, {"frozen", 0, 255, true, true}};
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    Fayn::BossShoot& aBoss = Patrolling(200);
    aBoss.mDestX = 300;
    aBoss.mBullets.emplace_back();
    aBoss.mBullets[0].mX = 200;
    aBoss.mBullets[0].mY = 100;
    aBoss.mBullets[0].mVY = 1;
    aBoss.mStunTimer = aCase.mStun;
    aBoss.mFreezeMovement = aCase.mFrozen;
    aBoss.mFireTimer = 0;
    aBoss.mHoverTimer = 5;
    aBoss.mAlpha = aCase.mAlpha;  // fades in by 3 an update
    Run(aBoss, 4);
    EXPECT_FLOAT_EQ(aBoss.mX, 200);
    EXPECT_EQ(aBoss.mHoverTimer, 5);
    EXPECT_EQ(aBoss.mBullets.size(), 1u);
    EXPECT_FLOAT_EQ(aBoss.mBullets[0].mY, aCase.mShotMoves ? 104 : 100);
  }
  // Until every chain has rolled out the boss neither moves nor fires.
  Fayn::BossShoot& aWaiting = Patrolling(200);
  mBoard->mLevel->mAllCurvesAtRolloutPoint = false;
  aWaiting.mDestX = 300;
  Run(aWaiting, 5);
  EXPECT_FLOAT_EQ(aWaiting.mX, 200);
}

TEST_F(BossShootMovementTest, ABerserkTierPausesTheBossAndMayGiveItANewMovement) {
  Fayn::BossBerserkMovement aRange;
  aRange.mHealthLimit = 60;
  aRange.mStartY = 80;
  aRange.mEndY = 300;
  aRange.mStartX = 100;
  aRange.mEndX = 500;
  Fayn::BossBerserkMovement aSecond = aRange;
  aSecond.mStartY = 0;
  Fayn::BossBerserkMovement aWarp;
  aWarp.mHealthLimit = 40;
  aWarp.mWarpPoints = {{111, 99}};
  Fayn::BossBerserkMovement aJump;
  aJump.mHealthLimit = 20;
  aJump.mX = 250;

  Fayn::BossShoot& aBoss = Patrolling(300);
  aBoss.mEnrageDelay = 30;
  for (const Fayn::BossBerserkMovement& aMove : {aRange, aSecond, aWarp, aJump})
    aBoss.AddBerserkMovement(aMove);
  aBoss.mDestX = 400;
  // The first movement of the tier: a vertical range picks its first destination on y.
  aBoss.BerserkActivated(60);
  EXPECT_EQ(aBoss.mEnrageTimer, 30);
  EXPECT_EQ(aBoss.mStartY, 80);
  EXPECT_GE(aBoss.mDestY, 80);
  EXPECT_FLOAT_EQ(aBoss.mDestX, 400);
  // The standstill: no travel for 30 updates.
  Run(aBoss, 29);
  EXPECT_FLOAT_EQ(aBoss.mX, 300);
  // New warp points where there were none: a jump there and a hover.
  aBoss.BerserkActivated(40);
  EXPECT_FLOAT_EQ(aBoss.mX, 111);
  EXPECT_EQ(aBoss.mHoverTimer, 50);
  // Only x and y: the range falls to 0..0, the warp points go, and the boss stands at the new x.
  aBoss.BerserkActivated(20);
  EXPECT_FLOAT_EQ(aBoss.mX, 250);
  EXPECT_EQ(aBoss.mEndX, 0);
  EXPECT_TRUE(aBoss.mWarpPoints.empty());
  EXPECT_EQ(aBoss.mLastWarpIndex, -1);
  EXPECT_EQ(aBoss.mHoverTimer, 0);
  // A tier without a movement still pauses the boss.
  aBoss.mEnrageTimer = 0;
  aBoss.BerserkActivated(10);
  EXPECT_EQ(aBoss.mEnrageTimer, 30);
}

}  // namespace
