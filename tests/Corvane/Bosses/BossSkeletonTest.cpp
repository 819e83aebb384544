// The skeleton boss: the jaw, throw and hit animations and the heads they release, cannon damage, groups
// of mini skeletons and the power orbs they free, its drawing and its saved state.
#include "BossFixture.h"

#include "Corvane/Bosses/BossClasses.h"
#include "Support/ParticleSystemSamples.h"
#include "Support/RecordingImage.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "OmbLib/DataReaderException.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class BossSkeletonTest : public BossTest {
 protected:
  // The fixture's skeleton in play with no volley or group due, its art installed: a jaw of 4 cels, a
  // throw of 8, a hit of 4, 4 x 4-pixel heads, a burst of 3 and an explosion of 6.
  Fayn::BossSkeleton& StartSkeleton() {
    auto& aBoss = dynamic_cast<Fayn::BossSkeleton&>(StartShooter(5, "skeleton"));
    aBoss.mFireTimer = aBoss.mMinFire = aBoss.mMaxFire = 100000;
    aBoss.mMinHover = aBoss.mMaxHover = aBoss.mHoverTimer = 100000;
    aBoss.mTeleportTimer = -1;
    aBoss.mEmitTimer = 100000;
    InstallImage(Fayn::IMAGE_BOSS_SKELETON_JAW_ID, 1, 4);
    InstallImage(Fayn::IMAGE_BOSS_SKELETON_THROW_ID, 1, 8);
    InstallImage(Fayn::IMAGE_BOSS_SKELETON_HIT_ID, 1, 4);
    InstallImage(Fayn::IMAGE_BOSS_SKELETON_BODY_ID, 1, 1);
    InstallImage(Fayn::IMAGE_BOSS_SKELETON_HEAD_BURST_ID, 1, 3);
    InstallImage(Fayn::IMAGE_BOSS_SKELETON_MINI_SKELETON_ID, 1, 1);
    InstallImage(Fayn::IMAGE_BOSS_SKELETON_MINI_SKELE_EXPLODE_ID, 1, 6);
    Fayn::gHeadImages[0] = InstallImage(Fayn::IMAGE_BOSS_SKELETON_SHRUNK_HEAD1_ID, 1, 1);
    Fayn::gHeadImages[1] = InstallImage(Fayn::IMAGE_BOSS_SKELETON_SHRUNK_HEAD2_ID, 1, 1);
    return aBoss;
  }

  // A shot waiting inside the boss, to be thrown to the left, away from the frog.
  static Fayn::BossBullet& WaitingHead(Fayn::BossSkeleton& theBoss, int theId) {
    Fayn::BossBullet& b = theBoss.mBullets.emplace_back();
    b.mId = theId;
    b.mX = theBoss.mX;
    b.mY = theBoss.mY;
    b.mVX = -3;
    return b;
  }

  // A skeleton at (x, y), walking right unless a test says otherwise.
  static Fayn::Skeleton& AddSkeleton(Fayn::BossSkeleton& theBoss, float x, float y, bool hasOrb) {
    auto& s = *theBoss.mSkeletons.emplace_back(std::make_unique<Fayn::Skeleton>());
    s.mX = x;
    s.mY = y;
    s.mVX = 0.01f;
    s.mHasPowerOrb = hasOrb;
    return s;
  }

  Fayn::Bullet& Cannon(float x, float y) {
    Fayn::Bullet& aBall = Shot(x, y);
    aBall.mIsCannon = true;
    return aBall;
  }
};

TEST_F(BossSkeletonTest, AThrowOpensTheJawLiftsTheHeadAndReleasesItAtCelSix) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  WaitingHead(aBoss, 7);
  aBoss.Update(1);
  EXPECT_EQ(aBoss.mAnimState, Fayn::BossSkeleton::kThrowing);
  EXPECT_EQ(aBoss.mBullets[0].mUserInt1, Fayn::BossSkeleton::kHeadHeld);
  // The jaw opens a cel every 6 updates, then the head rises 5 an update to 60.
  std::vector<int> aJawOpenAt;
  int aLiftedAt = -1;
  int aReleasedAt = -1;
  int anEndAt = -1;
  for (int i = 0; i < 200 && anEndAt < 0; ++i) {
    const int aJaw = aBoss.mJawCel;
    const int aCel = aBoss.mAnimCel;
    aBoss.Update(1);
    if (aBoss.mJawCel != aJaw) aJawOpenAt.push_back(aBoss.mAnimCounter);
    if (aCel == 1 && aBoss.mAnimCel == 2) aLiftedAt = aBoss.mAnimCounter;
    if (aCel == 6 && aBoss.mAnimCel == 7) {
      aReleasedAt = aBoss.mAnimCounter;
      ASSERT_EQ(aBoss.mBullets.size(), 1u);
      const Fayn::BossBullet& aHead = aBoss.mBullets[0];
      EXPECT_EQ(aHead.mUserInt1, Fayn::BossSkeleton::kHeadThrown);
      // From the mouth: the boss's box is at (222, y - 97), the head 4 x 4 pixels, lifted 60.
      const int aTop = int(aBoss.mY - 97);
      EXPECT_EQ(aHead.mX, float(int(aBoss.mX - 98) + 70 + 2));
      EXPECT_EQ(aHead.mY, float(aTop + 94 - 2) + 60);
      ASSERT_EQ(aBoss.mShotTrails.size(), 1u);
      EXPECT_EQ(aBoss.mShotTrails[0].second, 7);
      // The trail starts on its head, not at the origin.
      EXPECT_FLOAT_EQ(aBoss.mShotTrails[0].first->GetLastX(), aHead.mX - 15);
      EXPECT_FLOAT_EQ(aBoss.mShotTrails[0].first->GetLastY(), aHead.mY);
    }
    if (aBoss.mAnimState == Fayn::BossSkeleton::kIdle) anEndAt = aBoss.mAnimCounter;
  }
  EXPECT_EQ(aJawOpenAt, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(aLiftedAt, 30);
  EXPECT_EQ(aReleasedAt, 48);
  EXPECT_EQ(anEndAt, 50);
  EXPECT_EQ(aBoss.mThrowLift, 0);
  // The trail follows its head, 15 behind.
  aBoss.Update(1);
  EXPECT_FLOAT_EQ(aBoss.mShotTrails[0].first->GetLastX(), aBoss.mBullets[0].mX - 15);
  // Idle, the jaw closes a cel every 12 updates.
  for (int i = 0; i < 12 * 3; ++i) aBoss.Update(1);
  EXPECT_EQ(aBoss.mJawCel, 0);
}

// A thrown head's plume puffs from the short line behind it, wherever the head is, never from the screen's
// top-left corner.
TEST_F(BossSkeletonTest, AHeadsTrailPuffsFromBehindTheHead) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  Fayn::BossBullet& aHead = WaitingHead(aBoss, 3);
  aHead.mX = 400;
  aHead.mY = 300;
  aBoss.AddParticleSystem(aHead);
  PIL::System& aTrail = *aBoss.mShotTrails.back().first;
  size_t aMost = 0;
  float aFarthest = 0;
  for (int i = 0; i < 40; ++i) {
    aTrail.Update();
    aMost = std::max(aMost, Support::Particles(aTrail).size());
    aFarthest = std::max(aFarthest, Support::FarthestParticle(aTrail, 400, 300));
  }
  EXPECT_GT(aMost, 0u);
  EXPECT_LT(aFarthest, 80.0f);
}

TEST_F(BossSkeletonTest, AHitMidThrowSendsTheHeadBackAndHoldsFireUntilItsFlinchEnds) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  WaitingHead(aBoss, 1);
  WaitingHead(aBoss, 2);
  for (int i = 0; i < 25; ++i) aBoss.Update(1);
  ASSERT_EQ(aBoss.mAnimState, Fayn::BossSkeleton::kThrowing);
  ASSERT_GT(aBoss.mThrowLift, 0);
  // Only one head is taken at a time.
  EXPECT_EQ(aBoss.mBullets[1].mUserInt1, Fayn::BossSkeleton::kHeadWaiting);
  aBoss.DoHit(&Shot(320, 100), false);
  EXPECT_EQ(aBoss.mAnimState, Fayn::BossSkeleton::kHitReaction);
  EXPECT_EQ(aBoss.mJawCel, 0);
  EXPECT_EQ(aBoss.mThrowLift, 0);
  EXPECT_EQ(aBoss.mBullets[0].mUserInt1, Fayn::BossSkeleton::kHeadWaiting);
  EXPECT_FALSE(aBoss.CanFire());
  // The flinch steps a cel every other update through its four cels; then the head is taken again.
  int anUpdates = 0;
  while (aBoss.mAnimState == Fayn::BossSkeleton::kHitReaction && anUpdates < 100) {
    aBoss.Update(1);
    ++anUpdates;
  }
  EXPECT_LE(anUpdates, 9);
  EXPECT_TRUE(aBoss.CanFire());
  aBoss.Update(1);
  EXPECT_EQ(aBoss.mAnimState, Fayn::BossSkeleton::kThrowing);
  EXPECT_EQ(aBoss.mBullets[0].mUserInt1, Fayn::BossSkeleton::kHeadHeld);
}

TEST_F(BossSkeletonTest, ACannonBallTakesFiveAndFlashesThenNormalDamageIsBack) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  aBoss.mHPDecPerHit = 2;
  const int32_t aHeartCels = aBoss.mHeartCelsPerHit;
  EXPECT_TRUE(aBoss.DoHit(&Cannon(320, 100), false));
  EXPECT_EQ(aBoss.mHP, 95);
  EXPECT_EQ(aBoss.mHitFlash, 255);
  EXPECT_EQ(aBoss.mHPDecPerHit, 2);
  EXPECT_EQ(aBoss.mHeartCelsPerHit, aHeartCels);
  aBoss.mAnimState = Fayn::BossSkeleton::kIdle;
  EXPECT_TRUE(aBoss.DoHit(&Shot(320, 100), false));
  EXPECT_EQ(aBoss.mHP, 93);
  aBoss.Update(1);
  EXPECT_EQ(aBoss.mHitFlash, 253);
}

TEST_F(BossSkeletonTest, GroupsComeAsTheLevelAsksUpToAHundred) {
  const struct {
    const char* mName;
    int32_t mNumPerGroup;
    bool mCannonLoaded;
    bool mWhilePoweredUp;
    size_t mCount;
    bool mOrbs;
  } kCases[] = {
      {"no skeleton section", 0, false, false, 0, false},
      {"-1 makes one", -1, false, false, 1, true},
      {"three with orbs", 3, false, false, 3, true},
      {"a loaded cannon ball makes the group plain", 3, true, false, 3, false},
      {"unless the level says otherwise", 3, true, true, 3, true},
      {"a billion is a hundred", 1000000000, false, false, 100, true},
  };
  for (const auto& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Fayn::BossSkeleton& aBoss = StartSkeleton();
    aBoss.mNumPerGroup = aCase.mNumPerGroup;
    aBoss.mSpawnPowerupWhilePoweredUp = aCase.mWhilePoweredUp;
    aBoss.mChanceToSpawnPowerup = 100;
    aBoss.mGroupDelay = 20;
    LevelFrog().GetBullet()->mIsCannon = aCase.mCannonLoaded;
    aBoss.mEmitTimer = 1;
    aBoss.Update(1);
    ASSERT_EQ(aBoss.mSkeletons.size(), aCase.mCount);
    for (size_t i = 0; i < aBoss.mSkeletons.size(); ++i) {
      const Fayn::Skeleton& s = *aBoss.mSkeletons[i];
      EXPECT_EQ(s.mHasPowerOrb, aCase.mOrbs);
      EXPECT_EQ(s.mX, aBoss.mEmitX + (i == 0 ? aBoss.mEmitVX : 0));
      EXPECT_EQ(s.mDelay, i == 0 ? 0 : int32_t(20 * i - 1));
    }
    if (aCase.mCount > 0) {
      EXPECT_EQ(aBoss.mEmitTimer, aBoss.mDelayAfterEmit);
    }
  }
}

TEST_F(BossSkeletonTest, BreakingAnOrbCarrierArmsTheFrog) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  Fayn::Gun& aFrog = LevelFrog();
  Fayn::Skeleton& aCarrier = AddSkeleton(aBoss, 100, 200, true);
  Fayn::Skeleton& aPlain = AddSkeleton(aBoss, 300, 200, false);
  // The body's box is (132, 211, 45, 79); a ball just outside it misses.
  aBoss.Collides(&Shot(120, 250));
  EXPECT_FALSE(aCarrier.mHit);
  EXPECT_TRUE(aBoss.Collides(&Shot(150, 250)));
  EXPECT_TRUE(aCarrier.mHit);
  ASSERT_NE(aCarrier.mRings[0], nullptr);
  EXPECT_EQ(aCarrier.mGlowShrink, 0.02f);
  EXPECT_TRUE(aFrog.CannonMode() || aFrog.GetBullet()->GetIsCannon());
  EXPECT_EQ(aFrog.mPowerOrbs.size(), 1u);
  EXPECT_EQ(aFrog.mPowerRings.size(), 2u);
  EXPECT_FLOAT_EQ(aFrog.GetDestAngle(), -3.14159f);
  EXPECT_EQ(Plays(Fayn::SOUND_SKELETON_HIT), 1);
  // A cannon ball breaks what it passes and flies on.
  EXPECT_FALSE(aBoss.Collides(&Cannon(350, 250)));
  EXPECT_TRUE(aPlain.mHit);
  // A broken plain skeleton bursts through its six cels and goes; the carrier once its rings are done.
  for (int i = 0; i < 14; ++i) aBoss.Update(1);
  ASSERT_EQ(aBoss.mSkeletons.size(), 1u);
  EXPECT_EQ(aBoss.mSkeletons[0].get(), &aCarrier);
  for (int i = 0; i < 2000 && !aBoss.mSkeletons.empty(); ++i) aBoss.Update(1);
  EXPECT_TRUE(aBoss.mSkeletons.empty());
}

TEST_F(BossSkeletonTest, SkeletonsLeavingAnyEdgeAreRemovedUnbroken) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  const struct {
    float mX, mY, mVX, mVY;
  } kWalks[] = {{799, 200, 2, 0}, {-3, 200, -2, 0}, {300, 599, 0, 2}, {300, -3, 0, -2}, {300, 200, 1, 0}};
  for (const auto& aWalk : kWalks) {
    Fayn::Skeleton& s = AddSkeleton(aBoss, aWalk.mX, aWalk.mY, false);
    s.mVX = aWalk.mVX;
    s.mVY = aWalk.mVY;
  }
  aBoss.Update(1);
  ASSERT_EQ(aBoss.mSkeletons.size(), 1u);
  EXPECT_EQ(aBoss.mSkeletons[0]->mX, 301);
}

TEST_F(BossSkeletonTest, DrawsBodyJawHeadsAndThrowInOrderAndNothingWhilePaused) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  aBoss.SetXY(320, 100);
  WaitingHead(aBoss, 3).mUserInt1 = Fayn::BossSkeleton::kHeadThrown;
  Support::RecordingImage aScreen(800, 600);
  Fayn::Graphics g(&aScreen);
  aBoss.DrawBossSpecificArt(&g);
  // The box is at (222, 3): body, jaw, the thrown head about its place, then the throw cel.
  std::vector<std::vector<double>> aPlaces;
  for (const auto& aCall : aScreen.CallsNamed("Blt")) aPlaces.push_back({aCall.mArgs[4], aCall.mArgs[5]});
  EXPECT_EQ(aPlaces, (std::vector<std::vector<double>>{{260, 81}, {295, 99}, {318, 98}, {222, 3}}));
  aBoss.mAnimState = Fayn::BossSkeleton::kHitReaction;
  Support::RecordingImage aHit(800, 600);
  Fayn::Graphics aHitG(&aHit);
  aBoss.DrawBossSpecificArt(&aHitG);
  EXPECT_EQ(aHit.CallsNamed("Blt").size(), 2u);

  mBoard->mPauseCount = 1;
  Support::RecordingImage aPaused(800, 600);
  Fayn::Graphics aPausedG(&aPaused);
  aBoss.DrawBullets(&aPausedG);
  EXPECT_EQ(aPaused.CallNames(), (std::vector<std::string>{"PushState", "PopState"}));
  mBoard->mPauseCount = 0;
}

class BossSkeletonSaveTest : public BossSkeletonTest {};

TEST_F(BossSkeletonSaveTest, SkeletonsRingsAndTrailsComeBackAsTheyWere) {
  Fayn::BossSkeleton& aBoss = StartSkeleton();
  WaitingHead(aBoss, 4);
  for (int i = 0; i < 60; ++i) aBoss.Update(1);
  ASSERT_EQ(aBoss.mShotTrails.size(), 1u);
  AddSkeleton(aBoss, 100, 200, true);
  AddSkeleton(aBoss, 300, 200, false).mDelay = 7;
  aBoss.Collides(&Shot(150, 250));
  for (int i = 0; i < 5; ++i) aBoss.Update(1);
  const std::vector<uint8_t> aBytes = Save(aBoss);
  WriteSeed("skeleton-mid-fight", aBytes);
  const Fayn::Skeleton& aCarrier = *aBoss.mSkeletons[0];
  const float aCarrierX = aCarrier.mX;
  const float aHeadOffset = aCarrier.mHeadOffset;
  const int32_t aRibsCel = aCarrier.mRibsCel;
  const int32_t aPlainDelay = aBoss.mSkeletons[1]->mDelay;
  const float aRingAngle = aBoss.mSkeletons[0]->mRings[1]->mAngle;
  const float aTrailX = aBoss.mShotTrails[0].first->GetLastX();
  const int32_t aCounter = aBoss.mAnimCounter;

  Fayn::BossSkeleton& aLoaded = StartSkeleton();
  LoadInto(aLoaded, aBytes);
  EXPECT_EQ(aLoaded.mAnimCounter, aCounter);
  ASSERT_EQ(aLoaded.mSkeletons.size(), 2u);
  const Fayn::Skeleton& s = *aLoaded.mSkeletons[0];
  EXPECT_TRUE(s.mHit);
  EXPECT_EQ(s.mX, aCarrierX);
  EXPECT_EQ(s.mHeadOffset, aHeadOffset);
  EXPECT_EQ(s.mRibsCel, aRibsCel);
  ASSERT_NE(s.mRings[1], nullptr);
  EXPECT_EQ(s.mRings[1]->mAngle, aRingAngle);
  EXPECT_EQ(aLoaded.mSkeletons[1]->mRings[0], nullptr);
  EXPECT_EQ(aLoaded.mSkeletons[1]->mDelay, aPlainDelay);
  ASSERT_EQ(aLoaded.mShotTrails.size(), 1u);
  EXPECT_EQ(aLoaded.mShotTrails[0].second, 4);
  EXPECT_EQ(aLoaded.mShotTrails[0].first->GetLastX(), aTrailX);
}

TEST_F(BossSkeletonSaveTest, HostileRecordsAreRefused) {
  struct Case {
    const char* mName;
    void (*mSpoil)(Fayn::BossSkeleton&);
  };
  const Case kCases[] = {
      {"an unknown animation", [](Fayn::BossSkeleton& b) { b.mAnimState = 3; }},
      {"a negative jaw cel", [](Fayn::BossSkeleton& b) { b.mJawCel = -1; }},
      {"a third head image", [](Fayn::BossSkeleton& b) { WaitingHead(b, 1).mUserInt2 = 2; }},
      {"a skeleton nowhere",
       [](Fayn::BossSkeleton& b) { AddSkeleton(b, std::numeric_limits<float>::quiet_NaN(), 0, false); }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Fayn::BossSkeleton& aSpoilt = StartSkeleton();
    aCase.mSpoil(aSpoilt);
    const std::vector<uint8_t> aBytes = Save(aSpoilt);
    Fayn::BossSkeleton& aLoaded = StartSkeleton();
    EXPECT_THROW(LoadInto(aLoaded, aBytes), Fayn::DataReaderException);
  }
  // A skeleton count beyond the bytes left: the count before the empty trail list replaced.
  std::vector<uint8_t> aBytes = Save(StartSkeleton());
  ASSERT_GE(aBytes.size(), 8u);
  aBytes.erase(aBytes.end() - 8, aBytes.end());
  aBytes.insert(aBytes.end(), {0xA1, 0x86, 0x01, 0x00, 0, 0, 0, 0});
  Fayn::BossSkeleton& aLoaded = StartSkeleton();
  EXPECT_THROW(LoadInto(aLoaded, aBytes), Fayn::DataReaderException);
}

}  // namespace
