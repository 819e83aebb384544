// The volcano in its fight: the hit animation, the jaw, hands and wings, its fireballs from launch to
// burst, what a burst does to the frog, its death, and its effects given back to the pool exactly once.
#include "FinalZoneBossFixture.h"

#include "Corvane/App/CachedEffects.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Levels/LevelMgr.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <gtest/gtest.h>

namespace {

// Tests put shots straight into the volcano's list with AddShot, overwrite the fields that pick a
// stage of a shot's life, and advance with Run. The stage is in mUserInt1: kWaiting, then kFlying,
// then kExploding.
class VolcanoTest : public FinalZoneBossTest {
 protected:
  // A shot as the base fires it: rising from the boss, waiting theWait updates above the screen.
  Fayn::BossBullet& AddShot(Fayn::BossVolcano& theVolcano, int theWait = 20) {
    // The effects test needs the mUserPtr that CreateBossBullet fills in. The returned reference
    // points into a vector, so use it only until the next AddShot or the removal of a shot, and
    // index mBullets after that.
    theVolcano.mBullets.push_back(theVolcano.CreateBossBullet());
    Fayn::BossBullet& b = theVolcano.mBullets.back();
    b.mX = theVolcano.mX;
    b.mY = theVolcano.mY;
    b.mVY = -6;
    b.mOffscreenDelay = theWait;
    b.mVolcano = true;
    b.mShotType = Fayn::kVolcanoShot;
    return b;
  }
  float FrogY() const { return mBoard->mGun->GetCenterY(); }
  float FrogX() const { return mBoard->mGun->GetCenterX(); }
  // Effects the application loads from their files: a duplicate each time the pool has none free.
  void MakeEffectFilesLoadable() {
    for (const char* aName : {"DEVIL PROJECTILE", "DEVIL EXPLOSION"}) {
      const std::string aPath = std::string("IMAGES/1200/PARTICLES/") + aName + "/" + aName + ".PPF";
      // Added only when missing, so a second call does not overwrite, and leak, an effect already
      // in the map.
      if (mGame->mPIEffects.count(aPath) == 0) mGame->mPIEffects[aPath] = new Fayn::PIEffect();
    }
    mGame->mLoadingThreadCompleted = true;
  }
};

TEST_F(VolcanoTest, EdgeCasesOfTheFight) {
  {
    SCOPED_TRACE("a hit the base does not count still starts the animation, which no hit restarts");
    Fayn::BossVolcano& v = StartVolcano();
    v.mHPDecPerHit = 0;
    EXPECT_FALSE(v.DoHit(nullptr, false));
    EXPECT_EQ(v.mHitCel, 0);
    // Cel 2 tells a restart, which would give 0, from an animation left running.
    v.mHitCel = 2;
    v.mHPDecPerHit = 5;
    const int aHits = Plays(Fayn::SOUND_BOSS_DEVIL_HIT);
    EXPECT_TRUE(v.DoHit(nullptr, false));
    EXPECT_EQ(v.mHitCel, 2);
    EXPECT_EQ(Plays(Fayn::SOUND_BOSS_DEVIL_HIT), aHits + 1);
  }
  {
    SCOPED_TRACE("the first cel can be short; past the last column the animation ends");
    Fayn::BossVolcano& v = StartVolcano();
    // The cel steps when the update counter reaches a multiple of 8, wherever the hit fell: from
    // 6, cel 0 lasts 2 updates, and the next steps come at 16 and 24.
    v.mUpdateCount = 6;
    v.mHitCel = 0;
    Run(v, 2);  // the counter reaches 8
    EXPECT_EQ(v.mHitCel, 1);
    Run(v, 8);
    EXPECT_EQ(v.mHitCel, 2);
    Run(v, 8);
    EXPECT_EQ(v.mHitCel, 3);
    // The counter goes to 15, no multiple of 8, so cel 3 is cleared without waiting for the next
    // step.
    v.mUpdateCount = 14;
    Run(v, 1);
    EXPECT_EQ(v.mHitCel, -1);
  }
  {
    SCOPED_TRACE("at 0 hit points wings, hands and jaw starts stop, a running chatter finishes");
    Fayn::BossVolcano& v = StartVolcano();
    v.mHP = 0;
    // Starting from frame 1, both a further step and a reset to 0 would show.
    v.mWingFrame = 1;
    v.mHandsFlapping = true;
    v.mLeftHandFrame = 1;
    v.mJawVelocity = -1;
    Run(v, 40);
    EXPECT_EQ(v.mWingFrame, 1);
    EXPECT_EQ(v.mLeftHandFrame, 1);
    EXPECT_EQ(v.mJawVelocity, 0.0f);
    EXPECT_EQ(v.mJawOffset, 0.0f);
    EXPECT_EQ(v.mJawBounces, 0);
  }
  {
    SCOPED_TRACE("nothing is launched while the volcano fades in");
    Fayn::BossVolcano& v = StartVolcano();
    AddShot(v);
    v.mAlpha = 200;
    Run(v, 3);
    EXPECT_EQ(v.mBullets[0].mUserInt1, Fayn::BossVolcano::kWaiting);
  }
  {
    SCOPED_TRACE("launched at x + 5 or + 30 by the direction, held at x + 5 from its first flight on");
    // With the boss at x 320, a target at 100 gives 325 and one at 500 gives 350; the second
    // update brings both to 325.
    for (const float aDest : {100.0f, 500.0f}) {
      Fayn::BossVolcano& v = StartVolcano();
      v.mDestX = aDest;
      AddShot(v);
      Run(v, 1);
      EXPECT_EQ(v.mBullets[0].mUserInt1, Fayn::BossVolcano::kFlying);
      EXPECT_EQ(v.mBullets[0].mX, aDest < 320 ? 325.0f : 350.0f);
      EXPECT_FALSE(v.mBullets[0].mCanHitPlayer);
      Run(v, 1);
      EXPECT_EQ(v.mBullets[0].mX, 325.0f);
    }
  }
  {
    SCOPED_TRACE("a shot bursts at the frog's height and the burst hurts once");
    Fayn::BossVolcano& v = StartVolcano();
    Fayn::BossBullet& b = AddShot(v, 0);
    b.mUserInt1 = Fayn::BossVolcano::kFlying;
    b.mVY = 6;
    b.mX = FrogX();
    b.mY = FrogY() - 70;
    // False beforehand, so the true found after the run must come from the burst.
    b.mCanHitPlayer = false;
    // At 6 an update, 11 updates cover 66 of the 70 and the twelfth passes the frog's height, so
    // the run stops on the bursting update, before the frog is hurt.
    Run(v, 12);
    ASSERT_EQ(v.mBullets.size(), 1u);
    EXPECT_EQ(v.mBullets[0].mUserInt1, Fayn::BossVolcano::kExploding);
    EXPECT_TRUE(v.mBullets[0].mCanHitPlayer);
    EXPECT_EQ(Plays(Fayn::SOUND_BOSS_DEVIL_EXPLODES), 1);
    const int aBurns = Plays(Fayn::SOUND_NEW_FIREHITFROG);
    Run(v, 2);
    EXPECT_EQ(Plays(Fayn::SOUND_NEW_FIREHITFROG), aBurns + 1);
    EXPECT_TRUE(v.mBullets.empty());
  }
  {
    SCOPED_TRACE("without BossesCanAttackAffectedFrog a hit deletes the rising and waiting shots only");
    Fayn::BossVolcano& v = StartVolcano();
    mGame->GetLevelMgr()->mBossesCanAttackAffectedFrog = false;
    AddShot(v, 20);
    AddShot(v, 0);
    // The shots differ only in their wait: the one with 20 left is marked dead, and the one with
    // 0, which made the hit, stays.
    v.BulletHitPlayer(v.mBullets[1]);
    EXPECT_TRUE(v.mBullets[0].mDead);
    EXPECT_FALSE(v.mBullets[1].mDead);
    mGame->GetLevelMgr()->mBossesCanAttackAffectedFrog = true;
  }
}

TEST_F(VolcanoTest, ABurstHitsTheFrogStrictlyWithin80) {
  Fayn::BossVolcano& v = StartVolcano();
  Fayn::BossBullet b;
  for (const float aDistance : {79.9f, 80.0f}) {
    // Distance is measured from a point 2 to the right of the frog's centre and 5 above it; with y
    // equal, it is just the x difference, 79.9 or 80.
    b.mX = FrogX() + 2 + aDistance;
    b.mY = FrogY() - 5;
    EXPECT_EQ(v.CheckBulletHitPlayer(b), aDistance < 80) << aDistance;
  }
  b.mX = FrogX() + 2;
  b.mCanHitPlayer = false;
  EXPECT_FALSE(v.CheckBulletHitPlayer(b));
}

TEST_F(VolcanoTest, ItsDeathMarksTheBoardToContinueAtTheNextLevel) {
  Fayn::BossVolcano& v = StartVolcano();
  // Cleared first, so that the killing hit must be what sets it.
  mBoard->mContinueOnLoad = false;
  EXPECT_TRUE(HitAt(v, 5));
  EXPECT_LE(v.mHP, 0.0f);
  EXPECT_TRUE(mBoard->mContinueOnLoad);
  EXPECT_EQ(Plays(Fayn::SOUND_BOSS_DEVIL_DEATH), 1);
}

// ASan's leak and double-free checks carry this test: with the pool empty every effect is the volcano's.
TEST_F(VolcanoTest, EffectsGoBackToThePoolOrAreDeletedExactlyOnce) {
  MakeEffectFilesLoadable();
  for (const bool isPooled : {false, true}) {
    SCOPED_TRACE(isPooled ? "pooled" : "pool empty");
    mGame->mVolcanoEffects.clear();
    // The records hold plain pointers while this vector owns the effects, so a pooled effect
    // deleted by the volcano would be freed twice. The vector must outlive the volcano, which goes
    // at StartHead.
    std::vector<std::unique_ptr<Fayn::PIEffect>> aPoolEffects;
    if (isPooled) {
      for (int i = 0; i < 2; ++i) {
        Fayn::CachedVolcanoEffect aRecord;
        aPoolEffects.push_back(std::make_unique<Fayn::PIEffect>());
        aRecord.mProjectile = aPoolEffects.back().get();
        aPoolEffects.push_back(std::make_unique<Fayn::PIEffect>());
        aRecord.mExplosion = aPoolEffects.back().get();
        mGame->mVolcanoEffects.push_back(aRecord);
      }
    }
    Fayn::BossVolcano& v = StartVolcano();
    Fayn::BossBullet& aBursting = AddShot(v, 0);
    ASSERT_NE(aBursting.mUserPtr, nullptr);
    aBursting.mUserInt1 = Fayn::BossVolcano::kFlying;
    aBursting.mVY = 0;
    aBursting.mX = 0;  // far from the frog: the burst plays out without a hit
    aBursting.mY = FrogY() + 1;
    // Added while the first shot still holds record 0, so it takes record 1; the checks below rely
    // on that order.
    AddShot(v, 20);  // still rising when the volcano is deleted
    Run(v, 3);
    EXPECT_EQ(v.mBullets.size(), 1u);
    if (isPooled) {
      EXPECT_FALSE(mGame->mVolcanoEffects[0].mProjectileInUse);
      EXPECT_FALSE(mGame->mVolcanoEffects[0].mExplosionInUse);
      EXPECT_TRUE(mGame->mVolcanoEffects[1].mProjectileInUse);
    }
    StartHead();  // deletes the level and its volcano, with the rising shot
    if (isPooled) {
      EXPECT_FALSE(mGame->mVolcanoEffects[1].mProjectileInUse);
    }
    // Emptied before aPoolEffects goes at the end of the pass, so that no record is left pointing
    // at a deleted effect.
    mGame->mVolcanoEffects.clear();
  }
}

}  // namespace
