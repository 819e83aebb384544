// The tiger's flaming skull: its six systems as the table builds them, what runs while held, thrown and
// after a hit, and a dead skull kept until its particles are gone.
#include "BossFixture.h"

#include "Corvane/Bosses/TigerSkull.h"
#include "OmbLib/OmbCommon.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// These tests drive a Skull with no tiger or shot around it: they set its flags by hand, call
// Update with a position and angle, and read particle counts and positions back from its systems.
class TigerSkullTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    InstallTigerArt();
  }
  // Names come out in emitter order and, within an emitter, in type order, so comparing the list
  // checks order and number too. It does not show how types are split among emitters, so the
  // chunks need their separate emitter count.
  static std::vector<std::string> TypeImages(const PIL::System* theSystem) {
    std::vector<std::string> aNames;
    for (const auto& [anEmitter, aFrame] : theSystem->mEmitters)
      for (const auto& [aType, aTypeFrame] : anEmitter->mParticleTypes) aNames.push_back(aType->mImageName);
    return aNames;
  }
  // The cast is unchecked, so this fits a scale time line only. The indexing checks no bounds
  // either: the system needs an emitter with at least one key frame.
  static const PIL::EmitterScale& ScaleAt0(const PIL::System* theSystem) {
    return *static_cast<const PIL::EmitterScale*>(
        theSystem->mEmitters[0].first->mScaleTimeLine.mKeyFrames[0].second);
  }
  // theType is an index into the first emitter's types, not a type's own id.
  static const PIL::ParticleSettings& SettingsAt0(const PIL::System* theSystem, size_t theType) {
    const PIL::ParticleType* aType = theSystem->mEmitters[0].first->mParticleTypes[theType].first;
    return *static_cast<const PIL::ParticleSettings*>(aType->mSettingsTimeLine.mKeyFrames[0].second);
  }
};

TEST_F(TigerSkullTest, TheSixSystemsAreBuiltFromTheTable) {
  const Fayn::Skull aLeft(true);
  const Fayn::Skull aRight(false);
  const std::string kFuzzy = "IMAGE_PARTICLE_FUZZY_CIRCLE";
  EXPECT_EQ(TypeImages(aLeft.mFlameA), (std::vector<std::string>{kFuzzy, kFuzzy}));
  EXPECT_EQ(TypeImages(aLeft.mFlameB), (std::vector<std::string>{kFuzzy, kFuzzy}));
  EXPECT_EQ(TypeImages(aLeft.mGhostTrail), std::vector<std::string>{"IMAGE_BOSS_TIGER_SKULL_LEFT_PARTICLE"});
  EXPECT_EQ(TypeImages(aRight.mGhostTrail),
            std::vector<std::string>{"IMAGE_BOSS_TIGER_SKULL_RIGHT_PARTICLE"});
  EXPECT_EQ(TypeImages(aRight.mHitGhost), std::vector<std::string>{"IMAGE_BOSS_TIGER_SKULL_RIGHT_PARTICLE"});
  EXPECT_EQ(TypeImages(aLeft.mHitChunks),
            (std::vector<std::string>{"IMAGE_BOSS_TIGER_CHUNK1", "IMAGE_BOSS_TIGER_CHUNK2",
                                      "IMAGE_BOSS_TIGER_CHUNK3"}));
  EXPECT_EQ(TypeImages(aLeft.mHitSmoke),
            (std::vector<std::string>{"IMAGE_PARTICLE_ROUND", "IMAGE_PARTICLE_ROUND"}));
  EXPECT_EQ(aLeft.mHitChunks->mEmitters.size(), 3u);
  EXPECT_EQ(aLeft.mFlameEmitterA, aLeft.mFlameA->mEmitters[0].first->mId);
  EXPECT_EQ(aLeft.mGhostEmitter, aLeft.mGhostTrail->mEmitters[0].first->mId);
  EXPECT_EQ(aLeft.mGhostTypeId, 0);

  EXPECT_FLOAT_EQ(ScaleAt0(aLeft.mFlameA).mNumberScale, 2.01f);
  EXPECT_FLOAT_EQ(ScaleAt0(aLeft.mFlameB).mSizeYScale, 0.9f);
  EXPECT_FLOAT_EQ(ScaleAt0(aLeft.mGhostTrail).mSizeXScale, 0.89f);
  EXPECT_FLOAT_EQ(ScaleAt0(aLeft.mHitGhost).mZoom, 1.61f);
  EXPECT_FLOAT_EQ(ScaleAt0(aLeft.mHitSmoke).mSizeXScale, 3.7f);
  EXPECT_EQ(SettingsAt0(aLeft.mFlameA, 0).mLife, 21);
  EXPECT_EQ(SettingsAt0(aLeft.mFlameA, 1).mNumber, 40);
  EXPECT_EQ(SettingsAt0(aLeft.mHitChunks, 0).mVelocity, 250);
  EXPECT_EQ(SettingsAt0(aLeft.mHitSmoke, 1).mLife, 59);
  for (const Fayn::Skull* aSkull : {&aLeft, &aRight})
    for (int i = 0; i < Fayn::Skull::kNumSystems; ++i) {
      // Systems is not const and returns the address of the skull's pointer, hence the cast and
      // the outer dereference; the loop only reads through it.
      const PIL::System* aSystem = *const_cast<Fayn::Skull*>(aSkull)->Systems(i);
      EXPECT_TRUE(aSystem->mWaitForEmitters);
      for (const auto& [anEmitter, aFrame] : aSystem->mEmitters)
        EXPECT_EQ(anEmitter->mKillRect, Fayn::TRect<int>(0, 0, 800, 600)) << i;
    }
}

TEST_F(TigerSkullTest, FlamesRunOnlyOnceThrownAndBurstsOnlyAfterAHit) {
  Fayn::Skull aSkull(true);
  for (int i = 0; i < 30; ++i) aSkull.Update(100, 200, 0.5f);
  // Thirty updates from 0 give 30 x 5 = 150. Neither count below can be negative, so their zero
  // sum means that both systems are empty.
  EXPECT_EQ(aSkull.mAlpha, 150);  // fading in by 5 an update while held
  EXPECT_EQ(aSkull.mFlameA->GetTotalParticles() + aSkull.mGhostTrail->GetTotalParticles(), 0);

  aSkull.mFlying = true;
  for (int i = 0; i < 20; ++i) aSkull.Update(100, 200, 0.5f);
  EXPECT_GT(aSkull.mFlameA->GetTotalParticles(), 0);
  EXPECT_GT(aSkull.mGhostTrail->GetTotalParticles(), 0);
  EXPECT_EQ(aSkull.mHitChunks->GetTotalParticles(), 0);
  // Flame A trails the skull by 11 along the flight angle and flame B by 16: at angle 0.5, x is
  // 100 - 9.65 = 90.35 for A and y is 200 - 7.67 = 192.33 for B.
  EXPECT_FLOAT_EQ(aSkull.mFlameA->GetLastX(), 100 - 11 * std::cos(0.5f));
  EXPECT_FLOAT_EQ(aSkull.mFlameB->GetLastY(), 200 - 16 * std::sin(0.5f));
  // The flames and ghosts are aimed against the flight angle.
  const float r = -Fayn::GetCanonicalAngleRad(0.5f);
  EXPECT_FLOAT_EQ(aSkull.mFlameA->mEmitters[0].first->mParticleTypes[1].first->mAngle, r);
  EXPECT_FLOAT_EQ(aSkull.mGhostTrail->mEmitters[0].first->mParticleTypes[0].first->mAngle, r);

  // After a hit the flames stay where the skull was; the bursts play.
  aSkull.mHitFrog = true;
  // mHitFrog is set by hand here, so the test also has to place the bursts.
  for (PIL::System* aBurst : {aSkull.mHitGhost, aSkull.mHitChunks, aSkull.mHitSmoke})
    aBurst->SetPos(300, 300);
  aSkull.mDying = true;
  aSkull.StopEmitting();
  for (int i = 0; i < 40; ++i) aSkull.Update(400, 400, 1.0f);
  // The last updates passed 400, 400, yet the dying skull's trail keeps its last flying position.
  // Unlike the flames it has no offset, so x is exactly 100.
  EXPECT_FLOAT_EQ(aSkull.mGhostTrail->GetLastX(), 100);
  EXPECT_GT(aSkull.mHitChunks->GetTotalParticles(), 0);
  EXPECT_FALSE(aSkull.ParticlesGone());
  // The bound ends the loop if a particle never dies; the check after it then fails instead of the
  // test hanging.
  for (int i = 0; i < 3000 && !aSkull.ParticlesGone(); ++i) aSkull.Update(0, 0, 0);
  EXPECT_TRUE(aSkull.ParticlesGone());
}

}  // namespace
