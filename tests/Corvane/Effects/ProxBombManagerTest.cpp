// Proximity-bomb explosions: the two booms as built, the shared system that runs only while a bomb does,
// each bomb's particles going with its emitters, the board's update, drawing and reset, and the two
// distortion maps the manager holds.
#include "ParticleEffectsFixture.h"

#include "Corvane/Effects/ProxBombManager.h"

#include "FaynAppFramework/Renderer/SharedRenderTarget.h"
#include "PIL/Emitter.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fayn::ProxBombManager;

class ProxBombManagerTest : public ParticleEffectsTest {
 protected:
  void SetUp() override {
    ParticleEffectsTest::SetUp();
    mGame->mProxBombManager = new ProxBombManager();
    mManager = mGame->mProxBombManager;
  }
  void TearDown() override {
    delete mGame->mProxBombManager;
    mGame->mProxBombManager = nullptr;
    ParticleEffectsTest::TearDown();
  }
  int Particles(int theEmitterId) const {
    const PIL::Emitter* anEmitter = mManager->mSystem->GetEmitter(theEmitterId);
    return anEmitter != nullptr ? anEmitter->NumParticles() : -1;
  }
  ProxBombManager* mManager = nullptr;  // the application's
};

// Both booms: shared settings, then each particle type's name, image and blending.
TEST_F(ProxBombManagerTest, TheBoomsAreBuiltAsAuthored) {
  struct Type {
    const char* mName;
    Fayn::Image* mImage;
    bool mAdditive;
  };
  const std::unique_ptr<PIL::Emitter> aBack(Fayn::NewBackBoomEmitter());
  const std::unique_ptr<PIL::Emitter> aTop(Fayn::NewTopBoomEmitter());
  const std::vector<std::pair<PIL::Emitter*, std::vector<Type>>> kBooms = {
      {aBack.get(),
       {{"outsiderim", Fayn::IMAGE_PARTICLE_CLOUD, false}, {"outsiderim", Fayn::IMAGE_PARTICLE_CLOUD, true}}},
      {aTop.get(),
       {{"Copy of flasher", Fayn::IMAGE_PARTICLE_WAVE, true},
        {"sparks", Fayn::IMAGE_PARTICLE_FLAME_STREAK, true},
        {"flames", Fayn::IMAGE_PARTICLE_CLOUD_ANIM, false}}}};
  for (const auto& [anEmitter, aTypes] : kBooms) {
    SCOPED_TRACE(anEmitter->mName);
    EXPECT_EQ(anEmitter->mEmitterType, PIL::Emitter::kPoint);
    EXPECT_EQ(anEmitter->mKillRect, Fayn::TRect<int>(0, 0, 800, 600));
    EXPECT_TRUE(anEmitter->mContinuousSpawn && anEmitter->mKillFadedParticles &&
                anEmitter->mKillOnlySeenParticles && anEmitter->mRelativeEmission &&
                anEmitter->mSequentialPoints);
    EXPECT_EQ(anEmitter->mPreRollUpdates, 20);
    EXPECT_EQ(anEmitter->mTimeOffset, 20);
    EXPECT_EQ(anEmitter->mNumPoints, 16);
    ASSERT_EQ(anEmitter->GetNumParticleTypes(), int(aTypes.size()));
    for (size_t i = 0; i < aTypes.size(); ++i) {
      const PIL::ParticleType* aType = anEmitter->GetParticleType(int(i));
      EXPECT_EQ(aType->mName, aTypes[i].mName);
      EXPECT_EQ(aType->mImage, aTypes[i].mImage);
      EXPECT_EQ(aType->mAdditive, aTypes[i].mAdditive) << i;
    }
  }
  EXPECT_EQ(aBack->mName, "Back Boom");
  EXPECT_EQ(aTop->mName, "Top Boom");
  const PIL::ParticleType* aFlames = aTop->GetParticleType(2);
  EXPECT_EQ(aFlames->mCelInterval, 3);
  EXPECT_TRUE(aFlames->mRandomStartCel);
  // The sparks' pivot is authored for the large art.
  EXPECT_EQ(aTop->GetParticleType(1)->mImageOffsetX, -125);
  EXPECT_EQ(aTop->GetParticleType(1)->mDrawOffsetX, 0);
}

TEST_F(ProxBombManagerTest, EachBombEndsAfter68UpdatesWhileTheOthersGoOn) {
  // No bomb: the shared system neither runs nor draws.
  mManager->Update();
  EXPECT_EQ(mManager->mSystem->GetUpdateCount(), 0);
  EXPECT_TRUE(Drawn(*mManager).empty());

  mManager->AddBomb(200, 150);
  const int aFirst = mManager->mExplosions[0].mEmitterIds[0];
  for (int i = 0; i < 10; ++i) mManager->Update();
  // Pre-run, the clouds ring out, the flames and the flash shine.
  const std::vector<Fayn::Image*> aBooming = Drawn(*mManager);
  EXPECT_GT(CountOf(aBooming, Fayn::IMAGE_PARTICLE_CLOUD), 0);
  EXPECT_GT(CountOf(aBooming, Fayn::IMAGE_PARTICLE_CLOUD_ANIM), 0);
  EXPECT_GT(CountOf(aBooming, Fayn::IMAGE_PARTICLE_WAVE), 0);
  for (int i = 10; i < 30; ++i) mManager->Update();
  mManager->AddBomb(600, 450);
  ASSERT_EQ(mManager->mExplosions.size(), 2u);
  const int aSecond = mManager->mExplosions[1].mEmitterIds[0];
  EXPECT_EQ(mManager->mSystem->GetEmitter(aSecond)->GetX(), 600.0f);
  for (int i = 30; i < 67; ++i) mManager->Update();
  EXPECT_GT(Particles(aFirst), 0);
  mManager->Update();
  ASSERT_EQ(mManager->mExplosions.size(), 1u) << "the first goes at its 68th update";
  EXPECT_EQ(Particles(aFirst), -1) << "its emitters and their particles with it";
  EXPECT_GT(Particles(aSecond), 0);
  const int aCount = mManager->mSystem->GetUpdateCount();
  for (int i = 0; i < 30; ++i) mManager->Update();
  EXPECT_TRUE(mManager->mExplosions.empty());
  mManager->Update();
  EXPECT_EQ(mManager->mSystem->GetUpdateCount(), aCount + 30) << "stopped with the last bomb";
  EXPECT_EQ(mManager->mSystem->GetTotalParticles(), 0);
}

// The board runs the bombs in each update it does not cut short, and ends them at a level reset.
TEST_F(ProxBombManagerTest, TheBoardRunsAndClearsTheBombs) {
  mBoard->AddProxBombExplosion(300, 300);
  ASSERT_EQ(mManager->mExplosions.size(), 1u);
  for (int i = 0; i < 20; ++i) mBoard->Update();
  EXPECT_EQ(mManager->mSystem->GetUpdateCount(), 20);
  EXPECT_GT(mManager->mSystem->GetTotalParticles(), 0);
  mBoard->mPauseCount = 1;
  mBoard->Update();
  mBoard->mPauseCount = 0;
  EXPECT_EQ(mManager->mSystem->GetUpdateCount(), 20) << "not while paused";
  mBoard->Reset(false, true, false, false);
  EXPECT_TRUE(mManager->mExplosions.empty());
  EXPECT_EQ(mManager->mSystem->GetTotalParticles(), 0) << "cleared at once";
}

// Two half-screen maps, held for the manager's life and cleared to mid grey on the 3D display.
TEST_F(ProxBombManagerTest, TheDistortionMapsAreHeldAndClearedToGrey) {
  delete mGame->mProxBombManager;
  mGame->mProxBombManager = nullptr;
  m3D->mDevice.mCalls.clear();
  {
    ProxBombManager aManager;
    ASSERT_NE(aManager.mWaveMap, nullptr);
    ASSERT_NE(aManager.mHeightMap, nullptr);
    const int w = mGame->mWidth / 2;
    const int h = mGame->mHeight / 2;
    EXPECT_EQ(aManager.mWaveMap->GetWidth(), w + mGame->DownScaleNum(160));
    EXPECT_EQ(aManager.mWaveMap->GetHeight(), h);
    EXPECT_EQ(aManager.mHeightMap->GetWidth(), w);
    EXPECT_EQ(aManager.mHeightMap->GetHeight(), h);
    EXPECT_TRUE(aManager.mHeightMap->HasImageFlag(8));
    std::vector<std::string> aNames;
    for (const auto& anEntry : mGame->GetSharedRenderTargetPool()->mEntries)
      if (anEntry.mLockOwner != nullptr) aNames.push_back(anEntry.mLockDesc);
    EXPECT_EQ(aNames, (std::vector<std::string>{"WS Prox Height", "Prox Height"}));
    const double aGrey = Support::CallRecorder::Packed(Fayn::Color(128, 128, 128, 255));
    EXPECT_EQ(m3D->mDevice.CallsNamed("ClearColorBuffer"),
              (std::vector<Support::CallRecorder::Call>{{"ClearColorBuffer", {aGrey}},
                                                        {"ClearColorBuffer", {aGrey}}}));
  }
  for (const auto& anEntry : mGame->GetSharedRenderTargetPool()->mEntries)
    EXPECT_EQ(anEntry.mLockOwner, nullptr) << "given back";

  // A target that could not be had leaves its map null, and nothing is cleared.
  m3D->mDevice.mCalls.clear();
  ProxBombManager::ClearDistortionMap(nullptr, nullptr);
  EXPECT_TRUE(m3D->mDevice.mCalls.empty());
}

}  // namespace
