// The squid's ink: shots held in a hand until that arm's throw lets them go as globs, the splat, droplets
// and cloud of a glob on the frog, and the blobs' and clouds' lives.
#include "SquidFixture.h"

#include "Corvane/Chains/Gun.h"
#include "Corvane/Levels/LevelMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

class SquidInkTest : public SquidTest {};

TEST_F(SquidInkTest, ShotsTakeAFreeHandAndLeaveItAsGlobsAtTheReleaseCel) {
  Fayn::BossSquid& aSquid = StartSquid();
  aSquid.mFreezeMovement = true;
  // The frog straight below: the right arm takes the first shot, the left the second, the third waits.
  Fayn::Gun& aFrog = LevelFrog();
  aFrog.SetPos(int(aSquid.mX), 400);
  aFrog.SetPos(2 * int(aSquid.mX) - aFrog.GetCenterX(), 400);
  ASSERT_EQ(aFrog.GetCenterX(), int(aSquid.mX));
  aSquid.mBullets.reserve(10);
  Fayn::BossBullet& aFirst = NewShot(aSquid);
  NewShot(aSquid, Fayn::kStraightShot);
  NewShot(aSquid);
  // Throw cels step on update counts that are multiples of 6: the arms start on count 1.
  aSquid.mUpdateCount = 0;
  Run(aSquid, 1);
  EXPECT_EQ(aSquid.mBullets[0].mUserInt1, 1);
  EXPECT_EQ(aSquid.mBullets[1].mUserInt1, -1);
  EXPECT_EQ(aSquid.mBullets[2].mUserInt1, 0);
  EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kThrowing);
  EXPECT_EQ(aSquid.mBullets[0].mVX, 0);
  EXPECT_EQ(aFirst.mX, aSquid.mX) << "held unmoving at the centre";
  // On count 6 both arms reach cel 1 and let go; the shots leave from the hands the next update.
  Run(aSquid, 5);
  EXPECT_EQ(aSquid.mRightThrowCel, 1);
  EXPECT_EQ(aSquid.mBullets[0].mUserInt1, 2);
  Run(aSquid, 1);
  const Fayn::BossBullet& anAimed = aSquid.mBullets[0];
  const Fayn::BossBullet& aStraight = aSquid.mBullets[1];
  EXPECT_EQ(anAimed.mUserInt1, 3);
  EXPECT_EQ(aStraight.mUserInt1, -3);
  const float aLeftEdge = aSquid.mX - float(aSquid.mWidth / 2);
  const float aTop = aSquid.mY - float(aSquid.mHeight / 2);
  EXPECT_NEAR(anAimed.mX, aLeftEdge + 153 + anAimed.mVX, 1e-3);
  EXPECT_NEAR(anAimed.mY, aTop + 105 + anAimed.mVY, 1e-3);
  EXPECT_GT(anAimed.mVY, 0) << "towards the frog below";
  EXPECT_LT(anAimed.mVX, 0) << "from the right hand to the frog's centre";
  EXPECT_EQ(aStraight.mVX, 0);
  EXPECT_GE(aStraight.mVY, 2);
  EXPECT_NEAR(aStraight.mX, aLeftEdge + 15, 1e-3);
  const Fayn::InkParticle* aGlob = Fayn::BossSquid::GlobOf(aStraight);
  ASSERT_NE(aGlob, nullptr);
  EXPECT_NEAR(aGlob->mAngle, 0, 1e-5) << "a straight glob falls upright";
  EXPECT_EQ(aGlob->mImage, Fayn::IMAGE_BOSS_SQUID_GLOBULE1);
  EXPECT_EQ(aGlob->mSpeed, aStraight.mSpeed);
  EXPECT_NEAR(aGlob->mScaleX, 0.61f, 1e-5) << "grown once from 0.57";
  EXPECT_NEAR(aGlob->mX, aStraight.mX, 1e-5);
  EXPECT_NE(Fayn::BossSquid::GlobOf(anAimed), nullptr);
  // The third shot takes the arm that finishes first: both throws end at cel 4 of 4.
  EXPECT_EQ(aSquid.mBullets[2].mUserInt1, 0);
  Run(aSquid, 18);
  EXPECT_NE(aSquid.mBullets.back().mUserInt1, 0);
  for (int i = 0; i < 100; ++i) Run(aSquid, 1);
  EXPECT_EQ(aSquid.mArmState, Fayn::BossSquid::kArmsIdle);
  EXPECT_EQ(aSquid.mLeftThrowCel, -1);
  EXPECT_EQ(aSquid.mRightThrowCel, -1);
}

TEST_F(SquidInkTest, AThrowPictureWithoutItsCelsStillReleasesTheShot) {
  Fayn::BossSquid& aSquid = StartSquid();
  aSquid.mFreezeMovement = true;
  InstallImage(Fayn::IMAGE_BOSS_SQUID_THROW_RIGHT_ID, 1, 1)->mColumns = 0;
  LevelFrog().SetPos(0, 400);
  NewShot(aSquid);
  Run(aSquid, 30);
  ASSERT_FALSE(aSquid.mBullets.empty());
  EXPECT_EQ(aSquid.mBullets[0].mUserInt1, 3);
}

TEST_F(SquidInkTest, AGlobOnTheFrogSplatsIntoDropletsAndACloudAndInksIt) {
  Fayn::BossSquid& aSquid = StartSquid();
  Fayn::Gun& aFrog = LevelFrog();
  Fayn::BossBullet& aThrown = ThrownShot(aSquid, 300, 350);
  aSquid.mInkFrogMgr->GetComposition("Main")->Update();
  const int aHits = Plays(aSquid.mSounds[4]);
  aSquid.BulletHitPlayer(aThrown);
  EXPECT_EQ(aThrown.mUserPtr, nullptr);
  ASSERT_EQ(aSquid.mInkParticles.size(), 9u);
  EXPECT_TRUE(aSquid.mInkParticles[0]->IsGlob());
  for (int i = 1; i <= 8; ++i) {
    const Fayn::InkParticle& d = *aSquid.mInkParticles[size_t(i)];
    EXPECT_FALSE(d.IsGlob());
    EXPECT_EQ(d.mImage, Fayn::IMAGE_BOSS_SQUID_GLOBULE2);
    EXPECT_NEAR(d.mAngle, 0.785398f + float(i - 1) * 3.141593f * 190 / 180 / 8, 1e-4);
    EXPECT_NEAR(d.mVX, 3.5f * std::cos(d.mAngle), 1e-4);
    EXPECT_EQ(d.mScaleDir, i % 2 == 1 ? 1 : -1);
    EXPECT_EQ(d.mScaleX, d.mScaleY);
    EXPECT_GE(d.mScaleX, 0.25f);
    EXPECT_LE(d.mScaleX, 0.75f);
  }
  ASSERT_EQ(aSquid.mInkClouds.size(), 1u);
  EXPECT_TRUE(aSquid.mInkClouds[0].mFadingIn);
  EXPECT_EQ(aSquid.mInkClouds[0].mX, 300);
  EXPECT_EQ(aFrog.mOverlayDir, 1) << "the frog's ink fades in";
  EXPECT_EQ(aSquid.mInkFrogMgr->GetComposition("Main")->GetUpdateCount(), 0) << "the splash starts over";
  EXPECT_EQ(Plays(aSquid.mSounds[4]), aHits + (aSquid.mSounds[4] >= 0 ? 1 : 0));
  // A shot still in the hand carries no glob: no ink at all.
  Fayn::BossBullet& aHeld = NewShot(aSquid);
  aHeld.mUserInt1 = 1;
  aSquid.BulletHitPlayer(aHeld);
  EXPECT_EQ(aSquid.mInkParticles.size(), 9u);
  EXPECT_EQ(aSquid.mInkClouds.size(), 1u);
}

// The game's squid met again, or in heroic mode, throws its globs at the frog at the level's gun point:
// each leaves its hand aimed at the frog's centre, and the first to reach the frog splats, inks it and
// clouds the screen. On a first meeting it throws nothing until a bomb breaches its shield.
TEST_F(SquidInkTest, TheGamesSquidThrowsItsGlobsAtTheFrogAndTheFirstInksIt) {
  struct Case {
    const char* mName;
    int mKills;
    bool mHeroic;
    bool mThrows;
  };
  for (const Case& c : {Case{"met again", 1, false, true}, Case{"heroic", 0, true, true},
                        Case{"first meeting", 0, false, false}}) {
    SCOPED_TRACE(c.mName);
    Fayn::BossSquid& aSquid = StartLevelFileSquid(c.mKills, c.mHeroic);
    const Fayn::Gun& aFrog = LevelFrog();
    const float aFrogX = float(aFrog.GetCenterX());
    const float aFrogY = float(aFrog.GetCenterY());
    std::set<int32_t> aThrown;
    // A volley falls due within the file's longest fire time; its globs fly some 200 units at 2 or more.
    for (int i = 0; i < 600 && aSquid.mInkClouds.empty(); ++i) {
      Run(aSquid, 1);
      for (const Fayn::BossBullet& aShot : aSquid.mBullets) {
        const Fayn::InkParticle* aGlob = Fayn::BossSquid::GlobOf(aShot);
        if (aGlob == nullptr || !aThrown.insert(aShot.mId).second) continue;
        // Just thrown, one step from the hand: its course runs through the frog's centre.
        const float dx = aFrogX - (aShot.mX - aShot.mVX);
        const float dy = aFrogY - (aShot.mY - aShot.mVY);
        const float aLength = std::hypot(dx, dy);
        EXPECT_NEAR((aShot.mVX * dy - aShot.mVY * dx) / aLength, 0, 1e-3) << "aimed at the frog";
        EXPECT_GT(aShot.mVX * dx + aShot.mVY * dy, 0) << "towards it";
      }
    }
    if (!c.mThrows) {
      EXPECT_TRUE(aThrown.empty());
      EXPECT_TRUE(aSquid.mBullets.empty());
      EXPECT_EQ(aFrog.mOverlayDir, 0) << "no ink on the frog";
      continue;
    }
    ASSERT_FALSE(aSquid.mInkClouds.empty()) << aThrown.size() << " globs thrown, none reached the frog";
    const Fayn::InkCloud& aCloud = aSquid.mInkClouds[0];
    EXPECT_LT(std::hypot(aCloud.mX - (aFrogX + 2), aCloud.mY - (aFrogY - 5)), 40) << "on the frog";
    ASSERT_FALSE(aSquid.mInkParticles.empty());
    EXPECT_TRUE(aSquid.mInkParticles[0]->IsGlob()) << "the splat";
    EXPECT_EQ(aFrog.mOverlayDir, 1) << "the frog's ink fades in";
  }
}

TEST_F(SquidInkTest, WhenBossesMayNotAttackAnAfflictedFrogAHitDropsTheShotsStillInHand) {
  for (const bool mayAttack : {true, false}) {
    Fayn::BossSquid& aSquid = StartSquid();
    LevelFrog();
    mGame->GetLevelMgr()->mBossesCanAttackAffectedFrog = mayAttack;
    aSquid.mBullets.reserve(3);
    Fayn::BossBullet& aHit = ThrownShot(aSquid, 300, 350);
    ThrownShot(aSquid, 100, 300);
    NewShot(aSquid).mUserInt1 = -1;
    aSquid.BulletHitPlayer(aHit);
    EXPECT_EQ(aSquid.mBullets[0].mDead, !mayAttack) << "the shot that hit";
    EXPECT_FALSE(aSquid.mBullets[1].mDead) << "a glob in flight flies on";
    EXPECT_EQ(aSquid.mBullets[2].mDead, !mayAttack) << "the shot in hand";
  }
  mGame->GetLevelMgr()->mBossesCanAttackAffectedFrog = true;
}

TEST_F(SquidInkTest, SplatsFlattenDropletsFallAndFadeAndCloudsFadeInThenOut) {
  Fayn::BossSquid& aSquid = StartSquid();
  aSquid.mFreezeMovement = true;
  LevelFrog();
  aSquid.BulletHitPlayer(ThrownShot(aSquid, 300, 350));
  const Fayn::InkParticle aDroplet = *aSquid.mInkParticles[1];
  Run(aSquid, 1);
  const Fayn::InkParticle& aSplat = *aSquid.mInkParticles[0];
  EXPECT_NEAR(aSplat.mScaleX, 0.7f + 0.041f, 1e-5);
  EXPECT_NEAR(aSplat.mScaleY, 0.8f - 0.08f, 1e-5);
  EXPECT_EQ(aSplat.mUpdateCount, 1);
  const Fayn::InkParticle& aMoved = *aSquid.mInkParticles[1];
  EXPECT_NEAR(aMoved.mX, aDroplet.mX + aDroplet.mVX, 1e-4);
  EXPECT_NEAR(aMoved.mVY, aDroplet.mVY + aDroplet.mGravity, 1e-4);
  EXPECT_EQ(aMoved.mAlpha, 253);
  EXPECT_NEAR(aMoved.mScaleX, std::clamp(aDroplet.mScaleX + aDroplet.mScaleRate, 0.25f, 0.75f), 1e-4);
  // From the hit on: the splat is flat after about 10 updates, the droplets fade in 128, the cloud
  // fades in over 51 and out over 64.
  int t = 1;
  auto aRunTo = [&](int theUpdate) {
    Run(aSquid, theUpdate - t);
    t = theUpdate;
  };
  aRunTo(9);
  EXPECT_TRUE(aSquid.mInkParticles[0]->IsGlob());
  aRunTo(11);
  EXPECT_EQ(aSquid.mInkParticles.size(), 8u) << "the splat is gone";
  aRunTo(50);
  EXPECT_EQ(aSquid.mInkClouds[0].mAlpha, 250);
  EXPECT_TRUE(aSquid.mInkClouds[0].mFadingIn);
  aRunTo(51);
  EXPECT_EQ(aSquid.mInkClouds[0].mAlpha, 255);
  EXPECT_FALSE(aSquid.mInkClouds[0].mFadingIn);
  aRunTo(114);
  EXPECT_EQ(aSquid.mInkClouds.size(), 1u);
  aRunTo(115);
  EXPECT_TRUE(aSquid.mInkClouds.empty());
  aRunTo(127);
  EXPECT_EQ(aSquid.mInkParticles.size(), 8u);
  aRunTo(128);
  EXPECT_TRUE(aSquid.mInkParticles.empty());
}

}  // namespace
