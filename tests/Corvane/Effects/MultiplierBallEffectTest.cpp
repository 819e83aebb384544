// The multiplier ball's particles: the systems as built, the glow and beam while the ball rolls, the burst
// when it goes, and what a ball freed under the effect leaves behind.
#include "ParticleEffectsFixture.h"

#include "Corvane/Chains/Ball.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Effects/MultiplierBallSystems.h"
#include "Corvane/Effects/ProxBombExplosion.h"

#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"
#include "PIL/Waypoint.h"
#include "PIL/WaypointManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::MultiplierBallEffect;

// Multiplier balls on a chain of the playfield.
class MultiplierBallTest : public ParticleEffectsTest {
 protected:
  void SetUp() override {
    ParticleEffectsTest::SetUp();
    mCurve.mBoard = mBoard;
  }
  void TearDown() override {
    mBalls.clear();
    ParticleEffectsTest::TearDown();
  }

  Fayn::Ball* NewBall(int theColor, float x, float y) {
    auto aBall = std::make_unique<Fayn::Ball>();
    aBall->SetColorType(theColor);
    aBall->SetPos(x, y);
    aBall->InsertInList(&mList, mList.end(), &mCurve);
    mBalls.push_back(std::move(aBall));
    return mBalls.back().get();
  }

  Fayn::CurveMgr mCurve{nullptr, 0};
  Fayn::BallList mList;
  std::vector<std::unique_ptr<Fayn::Ball>> mBalls;
};

const PIL::Emitter& OnlyEmitter(const PIL::System& theSystem) {
  EXPECT_EQ(theSystem.mEmitters.size(), 1u);
  return *theSystem.mEmitters.front().first;
}

float ScaleAt(const PIL::Emitter& theEmitter, int theFrame) {
  for (const auto& [aFrame, aRecord] : theEmitter.mScaleTimeLine.mKeyFrames)
    if (aFrame == theFrame) return static_cast<const PIL::EmitterScale*>(aRecord)->mSizeXScale;
  return -1;
}

int SizeAt(PIL::ParticleType& theType, int theFrame) {
  const auto* aSettings = static_cast<const PIL::ParticleSettings*>(theType.GetSettingsKeyFrame(theFrame));
  return aSettings != nullptr ? aSettings->mSizeX : -1;
}

// The builders at the high-resolution art set: every system's pool, spawning life and rate limits, each
// emitter's shape and flags, each particle type's image, and values at listed keyframes.
TEST_F(MultiplierBallTest, SystemsAreBuiltAsAuthored) {
  Fayn::SetGameUsesHighResArt(true);
  const Fayn::SpawnEffect aSpawn(2);
  const Fayn::TriggeredEffect aBurst(100, 100);
  struct Expected {
    const char* mName;
    const PIL::System* mSystem;
    int mPool;
    int mLife;
    int mShape;
    std::vector<Fayn::Image*> mImages;
  };
  const Expected kSystems[] = {
      {"spawn 1", aSpawn.mSystem1, 100, 100, 0, {Fayn::IMAGE_PARTICLE_RING}},
      {"spawn 2", aSpawn.mSystem2, 100, 56, 2, {Fayn::IMAGE_PARTICLE_STARBURST}},
      {"burst 1", aBurst.mSystem1, 50, 44, 0, {Fayn::IMAGE_PARTICLE_RING}},
      {"burst 2", aBurst.mSystem2, 50, 100, 0, {Fayn::IMAGE_PARTICLE_BEAM}},
      {"burst 3", aBurst.mSystem3, 50, 200, 0, {Fayn::IMAGE_PARTICLE_SPIKEYCIRCLE, Fayn::IMAGE_PARTICLE_GAS}},
      {"burst 4",
       aBurst.mSystem4,
       50,
       -1,
       0,
       {Fayn::IMAGE_PARTICLE_STARBURST, Fayn::IMAGE_PARTICLE_BIG_STAR}},
      {"burst 5", aBurst.mSystem5, 150, 200, 0, {Fayn::IMAGE_PARTICLE_BIG_STAR, Fayn::IMAGE_PARTICLE_ROUND}},
  };
  for (const Expected& e : kSystems) {
    SCOPED_TRACE(e.mName);
    EXPECT_EQ(e.mSystem->mInitialPoolSize, e.mPool);
    EXPECT_EQ(e.mSystem->mPoolGrowBy, 50);
    EXPECT_EQ(e.mSystem->mLife, e.mLife);
    EXPECT_EQ(e.mSystem->mLowFPS, 60);
    EXPECT_EQ(e.mSystem->mHighFPS, 80);
    EXPECT_EQ(e.mSystem->mFPSCallback, &PIL::System::FadeParticlesFPSCallback);
    EXPECT_TRUE(e.mSystem->mWaitForEmitters);
    EXPECT_EQ(e.mSystem->mDrawScale, 2.0f);
    const PIL::Emitter& anEmitter = OnlyEmitter(*e.mSystem);
    EXPECT_EQ(anEmitter.mEmitterType, e.mShape);
    EXPECT_TRUE(anEmitter.mKillFadedParticles);
    EXPECT_EQ(anEmitter.mKillRect, Fayn::TRect<int>(0, 0, 400, 300)) << "the screen in layout units";
    ASSERT_EQ(anEmitter.GetNumParticleTypes(), int(e.mImages.size()));
    for (int i = 0; i < anEmitter.GetNumParticleTypes(); ++i)
      EXPECT_EQ(anEmitter.GetParticleType(i)->mImage, e.mImages[size_t(i)]) << i;
  }
  EXPECT_EQ(aSpawn.mSystem1->mSoftwareSpawnFactor, 0.3f);
  EXPECT_EQ(aBurst.mSystem1->mSoftwareSpawnFactor, 1.0f);
  EXPECT_FLOAT_EQ(ScaleAt(OnlyEmitter(*aSpawn.mSystem1), 52), 1.87f);
  EXPECT_EQ(OnlyEmitter(*aSpawn.mSystem1).mTint, Fayn::gSpawnColors[2].mRing);
  const PIL::Emitter& aStars = OnlyEmitter(*aSpawn.mSystem2);
  EXPECT_TRUE(aStars.mRelativeEmission && aStars.mSequentialPoints);
  EXPECT_EQ(aStars.mNumPoints, 20);
  EXPECT_EQ(aStars.mTint, Fayn::gSpawnColors[2].mStars);
  // The burst's ring is authored for the large art: twice the glow's 69 there.
  EXPECT_EQ(SizeAt(*OnlyEmitter(*aSpawn.mSystem1).GetParticleType(0), 0), 69);
  EXPECT_EQ(SizeAt(*OnlyEmitter(*aBurst.mSystem1).GetParticleType(0), 0), 138);
  const PIL::ParticleType& aBeam = *OnlyEmitter(*aBurst.mSystem2).GetParticleType(0);
  EXPECT_FALSE(aBeam.mKeepAspect);
  EXPECT_TRUE(aBeam.mAdditive && aBeam.mNormalAndAdditive);
  EXPECT_FALSE(OnlyEmitter(*aBurst.mSystem3).GetParticleType(1)->mAdditive) << "the gas is drawn plainly";
  EXPECT_TRUE(OnlyEmitter(*aBurst.mSystem5).GetParticleType(1)->mSingleParticle);
  Fayn::SetGameUsesHighResArt(false);
  const Fayn::TriggeredEffect aSmallBurst(100, 100);
  EXPECT_EQ(SizeAt(*OnlyEmitter(*aSmallBurst.mSystem1).GetParticleType(0), 0), 69);
}

// The trail bends away from the nearer edges: right from the left half, down from the upper half; it ends
// above the frog as it stood when the burst began.
TEST_F(MultiplierBallTest, TheTrailBendsByScreenQuarterTowardsTheFrog) {
  mBoard->GetGun()->mCenterX = 500;
  mBoard->GetGun()->mCenterY = 400;
  struct Case {
    float mX, mY, mControlX, mControlY;
  };
  for (const Case& c : {Case{100, 100, 250, 350}, Case{700, 100, 550, 350}, Case{100, 500, 250, 250},
                        Case{700, 500, 550, 250}}) {
    SCOPED_TRACE(testing::Message() << c.mX << "," << c.mY);
    const Fayn::TriggeredEffect aBurst(c.mX, c.mY);
    const PIL::WaypointManager& aPath = *OnlyEmitter(*aBurst.mSystem5).mWaypoints;
    ASSERT_EQ(aPath.mPoints.size(), 2u);
    EXPECT_EQ(aPath.mPoints[0]->mPoint.x, c.mX);
    EXPECT_EQ(aPath.mPoints[0]->mControl1.x, c.mControlX);
    EXPECT_EQ(aPath.mPoints[0]->mControl1.y, c.mControlY);
    EXPECT_EQ(aPath.mPoints[1]->mFrame, 45);
    EXPECT_EQ(aPath.mPoints[1]->mPoint.x, 500.0f);
    EXPECT_EQ(aPath.mPoints[1]->mPoint.y, 350.0f);
    EXPECT_EQ(aPath.mPoints[1]->mControl1.x, 649.0f);
    EXPECT_GT(aPath.GetNumPoints(), 0) << "built";
  }
  EXPECT_EQ(Fayn::max(3.5, 2.0f), 3.5);
  EXPECT_EQ(Fayn::max(-1.0, 2.5f), 2.5);
}

// The glow: one beam, at update 30, that rises and falls away; the systems show from update 50; the burst
// at the ball's last place once it goes.
TEST_F(MultiplierBallTest, TheBallGlowsBeamsOnceAndBurstsWhenItGoes) {
  Fayn::Ball* aBall = NewBall(3, 300, 200);
  MultiplierBallEffect anEffect(aBall, true);
  ASSERT_NE(anEffect.mSpawn, nullptr);
  EXPECT_EQ(anEffect.mTriggered, nullptr);
  for (int i = 1; i <= 29; ++i) anEffect.Update();
  EXPECT_TRUE(anEffect.mBeams.empty());
  EXPECT_TRUE(Drawn(anEffect).empty()) << "nothing shows before update 50";
  anEffect.Update();
  ASSERT_EQ(anEffect.mBeams.size(), 1u);
  EXPECT_EQ(anEffect.mBeams[0].first.mColor.ToColor(), Fayn::Color(0, 236, 51, 6));
  const std::vector<Fayn::Image*> aBeamOnly = Drawn(anEffect);
  EXPECT_EQ(CountOf(aBeamOnly, Fayn::IMAGE_PARTICLE_BEAM), 2) << "plain and added";
  EXPECT_EQ(aBeamOnly.size(), 2u);
  aBall->SetPos(310, 220);
  for (int i = 31; i <= 97; ++i) anEffect.Update();
  EXPECT_EQ(anEffect.mBeams.size(), 1u) << "only one beam: 60 is past 49";
  EXPECT_TRUE(anEffect.mBeams[0].second) << "falling";
  EXPECT_EQ(anEffect.mX, 310.0f);
  EXPECT_GT(anEffect.mSpawn->mSystem1->GetTotalParticles(), 0);
  EXPECT_GT(CountOf(Drawn(anEffect), Fayn::IMAGE_PARTICLE_RING), 0);
  anEffect.Update();
  EXPECT_TRUE(anEffect.mBeams.empty()) << "gone 69 updates after it came";

  aBall->SetPos(320, 240);
  anEffect.BallDestroyed(aBall);
  EXPECT_EQ(anEffect.GetBall(), nullptr);
  ASSERT_NE(anEffect.mTriggered, nullptr);
  const Fayn::TriggeredEffect* aBurst = anEffect.mTriggered.get();
  anEffect.InitTriggeredEffects();
  EXPECT_EQ(anEffect.mTriggered.get(), aBurst) << "a second burst changes nothing";
  const PIL::WaypointManager& aPath = *OnlyEmitter(*aBurst->mSystem5).mWaypoints;
  EXPECT_EQ(aPath.mPoints.size(), 2u);
  int anUpdates = 0;
  while (!anEffect.Done() && anUpdates < 2000) {
    anEffect.Update();
    ++anUpdates;
    if (anUpdates == 16) {
      EXPECT_EQ(aBurst->mSystem2->GetUpdateCount(), 0) << "the beams wait";
    }
    if (anUpdates == 17) {
      EXPECT_EQ(aBurst->mSystem2->GetUpdateCount(), 1);
    }
  }
  EXPECT_TRUE(anEffect.Done()) << "the endless sparkle is not waited for";
  EXPECT_GT(anUpdates, 100);
}

TEST_F(MultiplierBallTest, WithoutABallOrWithoutSpawningThereIsNoGlow) {
  MultiplierBallEffect aLone(nullptr, true);
  EXPECT_EQ(aLone.mSpawn, nullptr);
  aLone.Update();
  EXPECT_TRUE(aLone.Done());

  // Fired at once: the burst is there already, and the ball is only forgotten later.
  Fayn::Ball* aBall = NewBall(0, 600, 450);
  MultiplierBallEffect aFired(aBall, false);
  EXPECT_EQ(aFired.mSpawn, nullptr);
  ASSERT_NE(aFired.mTriggered, nullptr);
  const Fayn::TriggeredEffect* aBurst = aFired.mTriggered.get();
  aFired.BallDestroyed(aBall);
  EXPECT_EQ(aFired.mTriggered.get(), aBurst);
  EXPECT_EQ(aFired.GetBall(), nullptr);
}

// A multiplier ball freed while the game plays (not losing) leaves its effect without a ball and without
// a burst; the effect goes on where the ball was.
TEST_F(MultiplierBallTest, ABallFreedOutsideTheLosingStateIsForgotten) {
  Fayn::Ball* aBall = NewBall(1, 250, 150);
  mBoard->MultiplierBallAdded(aBall);
  ASSERT_EQ(mBoard->mMultiplierBallEffects.size(), 1u);
  MultiplierBallEffect* anEffect = mBoard->mMultiplierBallEffects.front();
  for (int i = 0; i < 10; ++i) anEffect->Update();
  mBoard->mMultiplierBalls.clear();
  mBalls.clear();  // the ball's destructor tells the board
  EXPECT_EQ(anEffect->GetBall(), nullptr);
  EXPECT_EQ(anEffect->mTriggered, nullptr);
  EXPECT_EQ(anEffect->mX, 250.0f);
  for (int i = 0; i < 60; ++i) anEffect->Update();
  EXPECT_TRUE(anEffect->mBeams.empty()) << "no ball at update 30, no beam";

  // While losing, the same freeing starts the burst.
  mBoard->mGameState = 2;
  Fayn::Ball* aLost = NewBall(1, 100, 100);
  mBoard->MultiplierBallAdded(aLost);
  MultiplierBallEffect* aLostEffect = mBoard->mMultiplierBallEffects.back();
  mBoard->mMultiplierBalls.clear();
  mBalls.clear();
  EXPECT_NE(aLostEffect->mTriggered, nullptr);
}

}  // namespace
