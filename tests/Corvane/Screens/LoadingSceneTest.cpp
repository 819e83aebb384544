// The storm scene behind the loading panel: the raft's rocking, the lightning, the volcano's effects, the
// clouds' fade and the waving flag.
#include "LoadingScreenFixture.h"

#include "Support/PlayingEffect.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"

#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectBuilder.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Fayn::LoadingScreen;

class LoadingSceneTest : public LoadingScreenTest {
 protected:
  void SetUp() override {
    LoadingScreenTest::SetUp();
    for (auto [aGlobal, aLastFrame] : {std::pair{&Fayn::PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME, 0},
                                       std::pair{&Fayn::PIEFFECT_NONRESIZE_LS_VOLCANO_SMOKE, 0},
                                       std::pair{&Fayn::PIEFFECT_NONRESIZE_LS_VOLCANO_PROJECTILE, 5}}) {
      mEffects.push_back(std::make_unique<Fayn::PIEffect>());
      mEffects.back()->mLastFrameNum = aLastFrame;
      mReplacedEffects.emplace_back(aGlobal, *aGlobal);
      *aGlobal = mEffects.back().get();
    }
  }
  void TearDown() override {
    for (auto& [aGlobal, anOld] : mReplacedEffects) *aGlobal = anOld;
    Fayn::gIs3D = mWas3D;
    LoadingScreenTest::TearDown();
  }
  // Steps until the sky has begun to clear after loading.
  void RunToClearing() {
    RunToLoading();
    CompleteLoading();
    for (int i = 0; i < 200 && mScreen->mSkyClear == 0; ++i) Step();
    ASSERT_GT(mScreen->mSkyClear, 0);
  }
  // The calls of one frame drawn into an 800 x 600 target on the recording device.
  std::vector<Support::CallRecorder::Call> RecordFrame(Support::Scoped3DDevice& the3D) {
    Support::RenderTargetImage aTarget;
    Fayn::Graphics g(&aTarget);
    the3D.mDevice.mCalls.clear();
    the3D.mDevice.mBltImages.clear();
    mScreen->Draw(&g);
    return the3D.mDevice.mCalls;
  }
  static int Count(const std::vector<Fayn::Image*>& theImages, Fayn::Image* theImage) {
    return int(std::count(theImages.begin(), theImages.end(), theImage));
  }

  std::vector<std::unique_ptr<Fayn::PIEffect>> mEffects;
  std::vector<std::pair<Fayn::PIEffect**, Fayn::PIEffect*>> mReplacedEffects;
  bool mWas3D = Fayn::gIs3D;
};

TEST_F(LoadingSceneTest, TheRaftRocksWithinItsLimitWhichNarrowsOnceTheSkyHasCleared) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  float aLowest = 0, aHighest = 0;
  for (int i = 0; i < 3000; ++i) {
    Step();
    aLowest = std::min(aLowest, aScreen.mSway);
    aHighest = std::max(aHighest, aScreen.mSway);
  }
  EXPECT_FLOAT_EQ(aLowest, -0.08726f);
  EXPECT_FLOAT_EQ(aHighest, 0.08726f);
  // Each swing down runs at a new speed from 0.0015 to 0.003, and back up at the same.
  EXPECT_GE(std::fabs(aScreen.mSwayStep), 0.0015f);
  EXPECT_LE(std::fabs(aScreen.mSwayStep), 0.003f);

  CompleteLoading();
  for (int i = 0; i < 1000 && aScreen.mSkyClear < 1; ++i) Step();
  ASSERT_EQ(aScreen.mSkyClear, 1);
  EXPECT_FLOAT_EQ(Fayn::gLoadingSwayLimit, 0.08726f);
  // The limit narrows at the next top of a swing; from the turn after it the raft stays within it.
  for (int i = 0; i < 5000 && !(aScreen.mSwayFalling && aScreen.mSway == 0.08726f); ++i) Step();
  ASSERT_FLOAT_EQ(aScreen.mSway, 0.08726f);
  EXPECT_FLOAT_EQ(Fayn::gLoadingSwayLimit, 0.04313f);
  for (int i = 0; i < 5000 && aScreen.mSwayFalling; ++i) Step();
  EXPECT_FLOAT_EQ(aScreen.mSway, -0.04313f);
  for (int i = 0; i < 5000; ++i) {
    Step();
    ASSERT_LE(std::fabs(aScreen.mSway), 0.04313f + 1e-6f);
  }
  // The rocking slowed while the sky cleared, and the raft stops at the first step past 0.8.
  EXPECT_GT(aScreen.mSwayDivisor, 1.0f);
  aScreen.mRaftProgress = 0.79995f;
  Step(3);
  EXPECT_FLOAT_EQ(aScreen.mRaftProgress, 0.80005f);
}

TEST_F(LoadingSceneTest, EachCloudHasOneBoltAtATimeAndNoneStartsOnceTheSkyClears) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  int aBolts = 0;
  for (int i = 0; i < 5000; ++i) {
    int aLeft[3];
    for (int n = 0; n < 3; ++n) aLeft[n] = aScreen.mClouds[n].mBoltLeft;
    Step();
    for (int n = 0; n < 3; ++n) {
      const Fayn::LoadingCloud& aCloud = aScreen.mClouds[n];
      if (aCloud.mBoltLeft > aLeft[n]) {
        ++aBolts;
        EXPECT_EQ(aLeft[n], 0) << "a new bolt while one ran";
        EXPECT_GE(aCloud.mBoltDuration, 10);
        EXPECT_LE(aCloud.mBoltDuration, 25);
        EXPECT_EQ(aCloud.mBoltLeft, aCloud.mBoltDuration - 1);
        EXPECT_FLOAT_EQ(aCloud.mBoltScale, 0.75f - 0.15f * float(n));
        EXPECT_TRUE(aCloud.mBoltImage == Fayn::IMAGE_LS_LIGHT1 ||
                    aCloud.mBoltImage == Fayn::IMAGE_LS_LIGHT2 || aCloud.mBoltImage == Fayn::IMAGE_LS_LIGHT3);
      }
      EXPECT_EQ(aCloud.mBoltImage != nullptr, aCloud.mBoltLeft > 0);
    }
  }
  EXPECT_GT(aBolts, 20);
  CompleteLoading();
  while (aScreen.mSkyClear == 0) Step();
  for (int i = 0; i < 3000; ++i) {
    int aLeft[3];
    for (int n = 0; n < 3; ++n) aLeft[n] = aScreen.mClouds[n].mBoltLeft;
    Step();
    for (int n = 0; n < 3; ++n)
      ASSERT_LE(aScreen.mClouds[n].mBoltLeft, aLeft[n]) << "a bolt started after the sky began to clear";
  }
  for (const Fayn::LoadingCloud& aCloud : aScreen.mClouds) EXPECT_EQ(aCloud.mBoltImage, nullptr);
}

TEST_F(LoadingSceneTest, TheVolcanoThrowsAtMostThreeAndAThrowEndsOnlyWhenPlayedOut) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  EXPECT_EQ(aScreen.mVolcanoSmoke, nullptr);
  CompleteLoading();
  for (Fayn::PIEffect* anEffect :
       {aScreen.mTorchFlameLeft, aScreen.mTorchFlameRight, aScreen.mVolcanoSmoke}) {
    ASSERT_NE(anEffect, nullptr);
    EXPECT_TRUE(anEffect->mEmitAfterTimeline);
  }
  for (const Fayn::VolcanoProjectile& aProjectile : aScreen.mProjectiles) {
    ASSERT_NE(aProjectile.mEffect, nullptr);
    EXPECT_FALSE(aProjectile.mActive);
  }
  // Inert effects never reach their last frame: thrown ones stay in the air.
  for (int i = 0; i < 3000; ++i) {
    Step();
    const int anActive = int(aScreen.mProjectiles[0].mActive) + int(aScreen.mProjectiles[1].mActive) +
                         int(aScreen.mProjectiles[2].mActive);
    ASSERT_LE(anActive, 3);
  }
  for (const Fayn::VolcanoProjectile& aProjectile : aScreen.mProjectiles) {
    ASSERT_TRUE(aProjectile.mActive);
    ASSERT_EQ(aProjectile.mEffect->mRandSeeds.size(), 1u);
    EXPECT_LT(aProjectile.mEffect->mRandSeeds[0], 1000);
  }
  // The small art draws the effects at half size, placed at half their 1200-art places.
  EXPECT_FLOAT_EQ(aScreen.mTorchFlameRight->mDrawTransform.m[0][0], 0.5f);
  EXPECT_FLOAT_EQ(aScreen.mTorchFlameRight->mDrawTransform.m[0][2], 679);
  EXPECT_FLOAT_EQ(aScreen.mTorchFlameRight->mDrawTransform.m[1][2], 212);
  EXPECT_FLOAT_EQ(aScreen.mProjectiles[2].mEffect->mDrawTransform.m[1][2], 75);

  // The second one plays out: at its last frame with live particles it stays, without them it is free.
  Fayn::PIEffect* aSecond = aScreen.mProjectiles[1].mEffect;
  aSecond->mFrameNum = 5;
  // Four particles of a second, on an emitter that stays on.
  Fayn::PIEffectBuilder aBuilder(*aSecond);
  aBuilder.AddEmitterInstance(aBuilder.AddLayer("Main"), "Emitter", aBuilder.AddEmitter("Emitter"));
  aBuilder.Def().mLayerDefVector.back().mEmitterInstanceDefVector[0].mValues[Fayn::EMITTER_ACTIVE] =
      TestSupport::Constant(1);
  aBuilder.Finish();
  aBuilder.AddParticles(0, 0, 4);
  Fayn::PIParticleGroup& aLiving = aSecond->mLayerVector[0].mEmitterInstanceVector[0].mParticleGroup;
  for (Fayn::PIParticleInstance* r = aLiving.mHead; r != nullptr; r = r->mNext) r->mLifetime = 100;
  Step(20);
  EXPECT_TRUE(aScreen.mProjectiles[1].mActive);
  EXPECT_EQ(aSecond->mCurNumParticles, 4);
  for (Fayn::PIParticleInstance* r = aLiving.mHead; r != nullptr; r = r->mNext) r->mLifetime = 0;
  Step();
  EXPECT_FALSE(aScreen.mProjectiles[1].mActive);
  for (int i = 0; i < 2000 && !aScreen.mProjectiles[1].mActive; ++i) Step();
  EXPECT_TRUE(aScreen.mProjectiles[1].mActive) << "a free projectile is thrown again";
  EXPECT_LT(aSecond->mFrameNum, 1) << "rewound";
}

TEST_F(LoadingSceneTest, MissingEffectsAreSkipped) {
  for (auto& [aGlobal, anOld] : mReplacedEffects) *aGlobal = nullptr;
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  CompleteLoading();
  EXPECT_EQ(aScreen.mTorchFlameLeft, nullptr);
  Support::Scoped3DDevice a3D;
  for (int i = 0; i < 600; ++i) {
    Step();
    if (i % 50 == 0) RecordFrame(a3D);
  }
  EXPECT_EQ(Stage(), 3);
}

TEST_F(LoadingSceneTest, TheCloudsFadeOutBy455UpdatesAfterLoadingAndStopDrifting) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  Support::Scoped3DDevice a3D;
  RecordFrame(a3D);
  EXPECT_EQ(aScreen.mCloudDrift, 0) << "the clouds drift only after loading";
  CompleteLoading();
  Step(454);
  RecordFrame(a3D);
  EXPECT_EQ(Count(a3D.mDevice.mBltImages, Fayn::IMAGE_LS_CLOUD2A), 1) << "the middle cloud, on screen";
  const int aDrift = aScreen.mCloudDrift;
  EXPECT_EQ(aDrift, 1) << "once a drawn frame";
  Step();
  RecordFrame(a3D);
  for (Fayn::Image* aCloud : {Fayn::IMAGE_LS_CLOUD1A, Fayn::IMAGE_LS_CLOUD2A, Fayn::IMAGE_LS_CLOUD3A})
    EXPECT_EQ(Count(a3D.mDevice.mBltImages, aCloud), 0);
  EXPECT_EQ(aScreen.mCloudDrift, aDrift);
}

TEST_F(LoadingSceneTest, BeforeLoadingEndsNeitherSwellsNorEffectsAreDrawnAndTheFlagIsTheWavingCloth) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  Support::Scoped3DDevice a3D;
  Fayn::gIs3D = true;
  RecordFrame(a3D);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Count(a3D.mDevice.mBltImages, Fayn::GetImageById(Fayn::IMAGE_LS_CALM_WAVE_1_ID + i)), 0);
  EXPECT_EQ(Count(a3D.mDevice.mBltImages, Fayn::IMAGE_LS_RAFTANIM_RAFT), 1);
  EXPECT_EQ(Count(a3D.mDevice.mBltImages, Fayn::IMAGE_LS_RAFTANIM_FROG), 1);
  EXPECT_EQ(Count(a3D.mDevice.mBltImages, Fayn::IMAGE_LS_RAFTANIM_PANTS01), 0) << "the flag is a strip";
  int aStrips = 0;
  for (const auto& aCall : a3D.mDevice.mCalls)
    if (aCall.mName == "DrawPrimitiveEx") ++aStrips;
  EXPECT_EQ(aStrips, 1);
  // After loading the swells fade in as the sky clears.
  CompleteLoading();
  while (aScreen.mSkyClear == 0) Step();
  RecordFrame(a3D);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Count(a3D.mDevice.mBltImages, Fayn::GetImageById(Fayn::IMAGE_LS_CALM_WAVE_1_ID + i)), 1);
}

// The flag's 20 vertices, two per column, for a still raft and a tilted one.
TEST_F(LoadingSceneTest, TheFlagStripLeansWithTheRaftAndWavesAlongTheCloth) {
  Fayn::Image* aFlag = Fayn::IMAGE_LS_RAFTANIM_PANTS01;
  aFlag->mWidth = 36;
  aFlag->mHeight = 20;
  struct Case {
    float mSway;
    float mPhase;
  };
  for (const Case& aCase : {Case{0, 0}, Case{0.05f, 3}, Case{-0.08f, 11}}) {
    SCOPED_TRACE(aCase.mSway);
    LoadingScreen& aScreen = MakeScreen();
    RunToLoading();
    aScreen.mSway = aCase.mSway;
    aScreen.mFlagPhase = aCase.mPhase;
    Support::Scoped3DDevice a3D;
    Fayn::gIs3D = true;
    const auto aCalls = RecordFrame(a3D);
    const Support::CallRecorder::Call* aStrip = nullptr;
    for (const auto& aCall : aCalls)
      if (aCall.mName == "DrawPrimitiveEx") aStrip = &aCall;
    ASSERT_NE(aStrip, nullptr);
    // Format, a triangle strip of 18 triangles, white, drawn at the raft point.
    EXPECT_EQ(aStrip->mArgs[0], Fayn::FaynVertex2D::kFormat);
    EXPECT_EQ(aStrip->mArgs[1], 5);
    EXPECT_EQ(aStrip->mArgs[2], 18);
    EXPECT_EQ(uint32_t(aStrip->mArgs[3]), 0xFFFFFFFFu);
    // No travel yet: the raft point is ScaleNum(100) left of the screen.
    EXPECT_EQ(aStrip->mArgs[5], -100);
    ASSERT_EQ(a3D.mDevice.mPrimitiveBytes.size(), 20 * sizeof(Fayn::FaynVertex2D));
    Fayn::FaynVertex2D v[20];
    std::memcpy(v, a3D.mDevice.mPrimitiveBytes.data(), sizeof(v));
    const float q = std::sin(aCase.mSway);
    const float aTop = 10 - 50 * q;
    // Column 0 is held at the pole: no wave, no lean.
    EXPECT_FLOAT_EQ(v[0].x, 47 + 20 * q);
    EXPECT_FLOAT_EQ(v[0].y, aTop);
    EXPECT_FLOAT_EQ(v[1].x, 47 + 85 * q);
    EXPECT_FLOAT_EQ(v[1].y, aTop + 20);
    // The last column: its wave at full strength and the lean of -80 q; the bottom edge drops by the
    // whole of max(0, -70 q) when the raft tilts back.
    const float aFlutter = std::sin(0.2f * aCase.mPhase) * 1.2f;
    const float a9 = std::sin(0.75f * 9 + 0.35f * aCase.mPhase) * 1.2f;
    EXPECT_NEAR(v[18].x, 47 + 20 * q + 36 + 10 * q + aFlutter, 1e-3);
    EXPECT_NEAR(v[18].y, aTop + a9 - 80 * q, 1e-3);
    EXPECT_NEAR(v[19].x, 47 + 85 * q + 36 + 80 * q + aFlutter, 1e-3);
    EXPECT_NEAR(
        v[19].y,
        aTop + float(int(std::max(0.0f, a9 - 0.1f))) + float(int(std::max(0.0f, -70 * q))) + 20 - 80 * q,
        1e-3);
    for (int k = 0; k < 10; ++k) {
      EXPECT_FLOAT_EQ(v[2 * k].u, float(k) / 9);
      EXPECT_EQ(v[2 * k].v, 0);
      EXPECT_EQ(v[2 * k + 1].v, 1);
    }
  }
}

}  // namespace
