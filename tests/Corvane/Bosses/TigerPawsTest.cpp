// The tiger's paws: which paw takes a waiting shot, one throw from lift to settle, the skulls of shots that
// are removed, and the shots cancelled when a skull hits a frog that may not be attacked again.
#include "BossFixture.h"

#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/Levels/LevelMgr.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class TigerPawsTest : public BossTest {
 protected:
  // The tiger still at (320, 100), making no volleys of its own, its shots slow; the frog at (theFrogX, 240).
  Fayn::BossTiger& StillTiger(float theFrogX = 320) {
    Fayn::BossTiger& aTiger = StartTiger();
    aTiger.mFreezeMovement = true;
    aTiger.SetXY(320, 100);
    aTiger.mMinBullet = aTiger.mMaxBullet = 0.5f;
    LevelFrog().SetPos(theFrogX, 240);
    return aTiger;
  }
  // A shot waiting inside the tiger for a paw.
  static Fayn::BossBullet& Waiting(Fayn::BossTiger& theTiger, int theId) {
    Fayn::BossBullet& aShot = theTiger.mBullets.emplace_back();
    aShot.mX = theTiger.mX;
    aShot.mY = theTiger.mY;
    aShot.mId = theId;
    return aShot;
  }
  static Fayn::Skull* SkullOf(const Fayn::BossBullet& theShot) {
    return static_cast<Fayn::Skull*>(theShot.mUserPtr);
  }
};

TEST_F(TigerPawsTest, TheRightPawHasTheFirstClaimAndNeitherThrowsBeyondItsSide) {
  // The tiger's left edge is 222: the right paw serves a frog up to 222 + 151, the left one beyond 222 - 4.
  struct Case {
    float mFrogX;
    int mFirstSide;   // the paw of the first shot: 1 left, 2 right
    int mSecondSide;  // of the second, while the first is busy; 0 waits
  };
  for (const Case& c : {Case{100, 2, 0}, Case{320, 2, 1}, Case{373, 2, 1}, Case{500, 1, 0}}) {
    Fayn::BossTiger& aTiger = StillTiger(c.mFrogX);
    Waiting(aTiger, 101);
    Waiting(aTiger, 102);
    aTiger.Update(1);
    const Fayn::BossBullet& aFirst = aTiger.mBullets[0];
    const Fayn::BossBullet& aSecond = aTiger.mBullets[1];
    EXPECT_EQ(aFirst.mUserInt1, 1) << c.mFrogX;
    EXPECT_EQ(aFirst.mUserInt2, c.mFirstSide) << c.mFrogX;
    ASSERT_NE(SkullOf(aFirst), nullptr);
    EXPECT_EQ(SkullOf(aFirst)->mSide, c.mFirstSide);
    EXPECT_EQ(SkullOf(aFirst)->mIsLeft, c.mFirstSide == 1);
    EXPECT_EQ(aTiger.mLeanDir, c.mFirstSide == 1 ? -1 : 1);
    EXPECT_EQ(aSecond.mUserInt1, c.mSecondSide != 0 ? 1 : 0) << c.mFrogX;
    EXPECT_EQ(aSecond.mUserInt2, c.mSecondSide) << c.mFrogX;
    const Fayn::BossFiringState& aPaw = c.mFirstSide == 1 ? aTiger.mLeftPaw : aTiger.mRightPaw;
    EXPECT_EQ(aPaw.mBulletId, 101);
    EXPECT_EQ(aPaw.mStage, 1);
    EXPECT_FLOAT_EQ(aPaw.mAngleStep, aPaw.mTargetAngle / 12);
    // Held shots neither move nor hit: the target velocity is the aimed one.
    EXPECT_EQ(aFirst.mX, 320);
    EXPECT_EQ(aFirst.mTargetVX, aFirst.mVX);
    EXPECT_NEAR(std::hypot(aFirst.mVX, aFirst.mVY), 0.5f, 1e-4);
    UsePlainShooter();
  }
}

TEST_F(TigerPawsTest, EachPawThrowsAndGrowsANewSkull) {
  for (const float aFrogX : {320.0f, 500.0f}) {
    Fayn::BossTiger& aTiger = StillTiger(aFrogX);
    Waiting(aTiger, 7);
    aTiger.Update(1);
    const bool isLeft = aFrogX > 373;
    const Fayn::BossFiringState& aPaw = isLeft ? aTiger.mLeftPaw : aTiger.mRightPaw;
    const int aDir = isLeft ? -1 : 1;
    ASSERT_EQ(aPaw.mStage, 1);
    // Each stage's run of updates, and what holds on leaving it.
    std::vector<std::pair<int, int>> aRuns;
    std::vector<int> aCelChanges;
    int aLastCel = 0;
    bool isThrown = false;
    for (int i = 0; i < 200 && !(aRuns.size() > 1 && aPaw.mStage == 0); ++i) {
      const int aStage = aPaw.mStage;
      if (aRuns.empty() || aRuns.back().first != aStage) aRuns.emplace_back(aStage, 0);
      ++aRuns.back().second;
      if (aStage == 2) {
        EXPECT_EQ(aPaw.mRaise, -15);
      }
      aTiger.Update(1);
      if (aPaw.mStage == 4 && aPaw.mSwipeCel != aLastCel && aPaw.mTimer == 0) aCelChanges.push_back(i);
      aLastCel = aPaw.mSwipeCel;
      if (!isThrown && aTiger.mBullets[0].mUserInt1 == 2) {
        isThrown = true;
        const Fayn::BossBullet& aShot = aTiger.mBullets[0];
        EXPECT_TRUE(SkullOf(aShot)->mFlying);
        EXPECT_EQ(aPaw.mSwipeCel, 4);  // the last of the swipe's five cels
        EXPECT_EQ(aPaw.mTimer, 15);
        EXPECT_EQ(aPaw.mSkullScale, 0);
        EXPECT_EQ(aPaw.mAngle, 0);
        EXPECT_EQ(aPaw.mBulletId, 7);
        EXPECT_NE(aShot.mY, 100);  // released from where the swing carried it
        EXPECT_EQ(aTiger.mLeanDir, aDir);
      }
    }
    ASSERT_TRUE(isThrown);
    std::vector<int> aStages;
    for (const auto& [aStage, aLength] : aRuns) aStages.push_back(aStage);
    EXPECT_EQ(aStages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(aRuns[0].second, 6);      // raise: 3 an update past -15
    EXPECT_EQ(aRuns[1].second, 5);      // hold
    EXPECT_EQ(aRuns[2].second, 8);      // lower: 2 an update
    EXPECT_EQ(aRuns[5].second, 15);     // regrow to 1.1
    EXPECT_EQ(aRuns[6].second, 16);     // settle to 1
    ASSERT_EQ(aCelChanges.size(), 4u);  // the fifth step throws, staying on the last cel
    for (size_t k = 1; k < aCelChanges.size(); ++k) EXPECT_EQ(aCelChanges[k] - aCelChanges[k - 1], 4);
    EXPECT_EQ(aPaw.mStage, 0);
    EXPECT_EQ(aPaw.mSkullScale, 1);
    EXPECT_EQ(aPaw.mTilt, 0);
    EXPECT_EQ(aTiger.mLeanDir, 0);
    UsePlainShooter();
  }
}

TEST_F(TigerPawsTest, ARemovedShotsSkullBurnsOutAndItsPawLetsGo) {
  Fayn::BossTiger& aTiger = StillTiger();
  Waiting(aTiger, 5);
  aTiger.Update(1);
  for (int i = 0; i < 40 && aTiger.mBullets[0].mUserInt1 < 2; ++i) aTiger.Update(1);
  ASSERT_EQ(aTiger.mBullets[0].mUserInt1, 2);
  for (int i = 0; i < 10; ++i) aTiger.Update(1);
  Fayn::Skull* aSkull = SkullOf(aTiger.mBullets[0]);
  ASSERT_GT(aSkull->mFlameA->GetTotalParticles(), 0);
  aTiger.mBullets[0].mDead = true;
  aTiger.Update(1);
  const float aLastX = aSkull->mLastX;
  EXPECT_TRUE(aTiger.mBullets.empty());
  EXPECT_EQ(aTiger.mRightPaw.mStage, 0);
  EXPECT_EQ(aTiger.mRightPaw.mSkullScale, 1);
  ASSERT_EQ(aTiger.mDeadSkulls.size(), 1u);
  EXPECT_EQ(aTiger.mDeadSkulls.front(), aSkull);
  EXPECT_TRUE(aSkull->mDying);
  // Frozen where it was until its particles are gone, then deleted (ASan sees any use after).
  aTiger.Update(1);
  EXPECT_EQ(aSkull->mLastX, aLastX);
  for (int i = 0; i < 300 && !aTiger.mDeadSkulls.empty(); ++i) aTiger.Update(1);
  EXPECT_TRUE(aTiger.mDeadSkulls.empty());
}

TEST_F(TigerPawsTest, DeletingAllShotsResetsBothPaws) {
  Fayn::BossTiger& aTiger = StillTiger();
  Waiting(aTiger, 1);
  Waiting(aTiger, 2);
  aTiger.Update(1);
  aTiger.Update(1);
  ASSERT_NE(aTiger.mLeftPaw.mStage, 0);
  ASSERT_NE(aTiger.mRightPaw.mStage, 0);
  aTiger.DeleteAllBullets();
  EXPECT_EQ(aTiger.mLeftPaw.mStage + aTiger.mRightPaw.mStage, 0);
  EXPECT_EQ(aTiger.mDeadSkulls.size(), 2u);
}

TEST_F(TigerPawsTest, ASkullAtAFrogThatMayNotBeAttackedCancelsTheShotsNotYetThrown) {
  for (const bool mayAttack : {true, false}) {
    mGame->GetLevelMgr()->mBossesCanAttackAffectedFrog = mayAttack;
    Fayn::BossTiger& aTiger = StillTiger();
    Waiting(aTiger, 1).mUserInt1 = 2;  // thrown
    Waiting(aTiger, 2).mUserInt1 = 1;  // held
    Waiting(aTiger, 3);                // waiting
    Waiting(aTiger, 4).mFireDelay = 9;
    aTiger.mBullets[0].mUserPtr = new Fayn::Skull(false);
    aTiger.BulletHitPlayer(aTiger.mBullets[0]);
    EXPECT_TRUE(SkullOf(aTiger.mBullets[0])->mHitFrog);
    std::vector<bool> aDead;
    for (const Fayn::BossBullet& aShot : aTiger.mBullets) aDead.push_back(aShot.mDead);
    EXPECT_EQ(aDead, (std::vector<bool>{false, !mayAttack, !mayAttack, !mayAttack})) << mayAttack;
    UsePlainShooter();
  }
}

TEST_F(TigerPawsTest, AShotsRectangleIsThreeQuartersOfTheSkull) {
  Fayn::BossTiger& aTiger = StillTiger();
  Fayn::BossBullet aShot;
  aShot.mX = 100;
  aShot.mY = 50;
  // The left skull is 40 x 36: 30 x 27 about the shot.
  EXPECT_EQ(aTiger.GetBulletRect(aShot), Fayn::TRect<int>(85, 37, 30, 27));
  EXPECT_EQ(aTiger.GetBulletById(99), nullptr);
  Waiting(aTiger, 4);
  Waiting(aTiger, 6);
  EXPECT_EQ(aTiger.GetBulletById(6)->mId, 6);
  EXPECT_EQ(aTiger.GetBulletById(99)->mId, 4);
}

}  // namespace
