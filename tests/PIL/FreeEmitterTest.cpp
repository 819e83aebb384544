/*
 * Checks free emitters, which launch whole emitters the way a particle type launches particles.
 * Maker builds one around a template, and Spawner gives it to an emitter in a System. As the
 * system updates, that emitter fills mSpawnedEmitters with copies of the template, each with a
 * life, velocity and scales of its own, and these make particles in turn. The tests follow the
 * copies through birth, scaling, random variation and removal, and check that the template stays
 * as it was.
 */
#include "PIL/FreeEmitter.h"

#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/FreeEmitterVariance.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/System.h"
#include "Support/ParticleSystemSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using PIL::Emitter;
using PIL::FreeEmitter;
using PIL::System;

// A free emitter making theNumber emitters a second, each living theLife tenths of a second and making
// particles of its own.
FreeEmitter* Maker(int theNumber, int theLife, int theSize = 100, int theVelocity = 0) {
  auto* aFree = new FreeEmitter();
  aFree->mTemplate = new Emitter();
  // Gives the size something to act on: it is applied to the scale key frames of the made
  // emitters, and the tests read the first of them.
  aFree->mTemplate->AddScaleKeyFrame(0, new PIL::EmitterScale(), -1, false);
  aFree->mTemplate->AddParticleType(Support::SampleType(nullptr, 100, 1000));
  auto* aSettings = new PIL::FreeEmitterSettings();
  aSettings->mNumber = theNumber;
  aSettings->mLife = theLife;
  aSettings->mSize = theSize;
  aSettings->mVelocity = theVelocity;
  // No variance is keyed here, so number, life, size and velocity come out exactly as given unless
  // a test adds one.
  aFree->AddSettingsKeyFrame(0, aSettings, -1, false);
  return aFree;
}

// A system at (100, 100) whose one point emitter launches straight right and owns theFree.
Emitter* Spawner(System& theSystem, FreeEmitter* theFree) {
  // The emitter gets no particle types of its own, so all particles in the system come from the
  // emitters it makes.
  Emitter* anEmitter = new Emitter();
  auto* aSettings = new PIL::EmitterSettings();
  // With no spread the launch direction is fixed, which lets the tests expect exact velocities.
  aSettings->mEmissionRange = 0;
  anEmitter->AddSettingsKeyFrame(0, aSettings, -1, false);
  anEmitter->AddFreeEmitter(theFree);
  theSystem.SetPos(100, 100);
  theSystem.AddEmitter(anEmitter);
  return anEmitter;
}

TEST(FreeEmitter, MakesEmittersByItsNumber) {
  struct Case {
    int mNumber;
    std::vector<int> mEmitters;  // after each update
  };
  // 100 a second makes one emitter at each update, 25 one at every fourth, and 0 none. The life of
  // 100 tenths is 1000 updates, so no emitter ends during the count.
  const Case kCases[] = {{100, {1, 2, 3, 4}}, {25, {0, 0, 0, 1, 1, 1, 1, 2}}, {0, {0, 0, 0}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mNumber);
    System aSystem(16, 16);
    Emitter* anEmitter = Spawner(aSystem, Maker(c.mNumber, 100));
    std::vector<int> aCounts;
    for (size_t i = 0; i < c.mEmitters.size(); ++i) {
      aSystem.Update();
      aCounts.push_back(int(anEmitter->mSpawnedEmitters.size()));
    }
    EXPECT_EQ(aCounts, c.mEmitters);
  }
}

TEST(FreeEmitter, MadeEmittersSpawnParticlesAndGoWhenTheirLifeEnds) {
  System aSystem(16, 16);
  FreeEmitter* aFree = Maker(100, 1);  // 10 updates each
  Emitter* anEmitter = Spawner(aSystem, aFree);
  for (int i = 0; i < 5; ++i) aSystem.Update();
  ASSERT_EQ(anEmitter->mSpawnedEmitters.size(), 5u);
  const Emitter* aFirst = anEmitter->mSpawnedEmitters[0];
  EXPECT_EQ(aFirst->mLife, 10);
  EXPECT_EQ(aFirst->mParentFreeEmitter, aFree);
  EXPECT_EQ(aFirst->mSuperEmitter, anEmitter);
  EXPECT_EQ(aFirst->mSystem, &aSystem);
  EXPECT_GT(aFirst->NumParticles(), 0);
  // NumParticles of the outer emitter takes in the particles of the emitters it made.
  EXPECT_EQ(anEmitter->NumParticles(), aSystem.GetTotalParticles());
  EXPECT_EQ(aSystem.CountSpawnedEmitters(), 5);

  // Stops new emitters from being made. The youngest of the five has at most 10 updates to live,
  // so 12 are enough to see all of them off, and their particles must go with them.
  aSystem.ForceStopEmitting(true);
  for (int i = 0; i < 12; ++i) aSystem.Update();
  EXPECT_TRUE(anEmitter->mSpawnedEmitters.empty());
  EXPECT_EQ(aSystem.GetTotalParticles(), 0);
  EXPECT_EQ(aSystem.mPoolUsed, 0);  // every particle went back to the pool
}

TEST(FreeEmitter, SizeScalesTheLaunchAndTheMadeEmittersScales) {
  System aSystem(16, 16);
  FreeEmitter* aFree = Maker(100, 100, 50, 400);
  Emitter* anEmitter = Spawner(aSystem, aFree);
  aSystem.Update();
  ASSERT_EQ(anEmitter->mSpawnedEmitters.size(), 1u);
  const Emitter& aMade = *anEmitter->mSpawnedEmitters[0];
  // 400 a second is 4 pixels an update, and a size of 50 percent halves it.
  EXPECT_FLOAT_EQ(aMade.mVelX, 2.0f);  // 400 a second at half size
  EXPECT_NEAR(aMade.mVelY, 0.0f, 1e-6f);
  // The template's scales start at 1, so each value shows the size factor of 0.5 alone.
  const auto& aScale = static_cast<const PIL::EmitterScale&>(*aMade.mScaleTimeLine.mKeyFrames[0].second);
  EXPECT_FLOAT_EQ(aScale.mSizeXScale, 0.5f);
  EXPECT_FLOAT_EQ(aScale.mSizeYScale, 0.5f);
  EXPECT_FLOAT_EQ(aScale.mVelocityScale, 0.5f);
  EXPECT_FLOAT_EQ(aScale.mZoom, 0.5f);
  // The template itself is not changed.
  const auto& aTemplate =
      static_cast<const PIL::EmitterScale&>(*aFree->mTemplate->mScaleTimeLine.mKeyFrames[0].second);
  // The scaling must work on a copy of the key frame. If it reached the template, every further
  // emitter would come out at half the size of the one before.
  EXPECT_FLOAT_EQ(aTemplate.mSizeXScale, 1.0f);
}

TEST(FreeEmitter, EveryScaleKeyFrameOfEveryMadeEmitterVariesOnItsOwn) {
  System aSystem(16, 16);
  FreeEmitter* aFree = Maker(100, 100);
  // Together with the key frame from Maker this makes three, each of which should get a draw of
  // its own.
  aFree->mTemplate->AddScaleKeyFrame(50, new PIL::EmitterScale(), -1, false);
  aFree->mTemplate->AddScaleKeyFrame(90, new PIL::EmitterScale(), -1, false);
  auto* aVariance = new PIL::FreeEmitterVariance();
  // Only x is given a variance. A variance of 40 means up to 20 hundredths either way, so a scale
  // of 1 stays between 0.8 and 1.2.
  aVariance->mSizeXVar = 40;
  aFree->AddVarianceKeyFrame(0, aVariance, -1, false);
  Emitter* anEmitter = Spawner(aSystem, aFree);
  for (int i = 0; i < 20; ++i) aSystem.Update();
  std::vector<float> aSizesX;
  int aDiffering = 0;
  for (const Emitter* aMade : anEmitter->mSpawnedEmitters) {
    for (const PIL::KeyFrame& aKey : aMade->mScaleTimeLine.mKeyFrames) {
      const auto& s = static_cast<const PIL::EmitterScale&>(*aKey.second);
      // Two draws of up to 20 hundredths each way; with the aspect kept, y varies by the same variance.
      EXPECT_GE(s.mSizeXScale, 0.8f - 1e-5f);
      EXPECT_LE(s.mSizeXScale, 1.2f + 1e-5f);
      EXPECT_GE(s.mSizeYScale, 0.8f - 1e-5f);
      EXPECT_LE(s.mSizeYScale, 1.2f + 1e-5f);
      // The two sizes share a variance but not a draw, so they should rarely be equal.
      if (s.mSizeXScale != s.mSizeYScale) ++aDiffering;
      aSizesX.push_back(s.mSizeXScale);
    }
  }
  // Twenty updates make twenty emitters with three scale key frames each.
  ASSERT_EQ(aSizesX.size(), 60u);
  // The draws are random, so this and the spread below ask for far less than is likely: half of
  // the 60 pairs, and 0.1 out of a possible 0.4.
  EXPECT_GT(aDiffering, 30);
  EXPECT_GT(
      *std::max_element(aSizesX.begin(), aSizesX.end()) - *std::min_element(aSizesX.begin(), aSizesX.end()),
      0.1f);
}

TEST(FreeEmitter, ACopyCopiesTheTemplateAndTheLifeFractions) {
  FreeEmitter* aFree = Maker(10, 3);
  // The key is a fraction of the emitter's life and not a frame number: 0.25 is a quarter of the
  // way through.
  aFree->AddLifetimeKeyFrame(0.25f, new PIL::LifetimeSettings(), -1, false);
  aFree->mKeepAspect = false;
  aFree->mIndex = 4;
  FreeEmitter aCopy(*aFree);
  ASSERT_NE(aCopy.mTemplate, nullptr);
  EXPECT_NE(aCopy.mTemplate, aFree->mTemplate);
  EXPECT_EQ(aCopy.mTemplate->GetNumParticleTypes(), 1);
  ASSERT_EQ(aCopy.mLifePctSettings.size(), 1u);
  EXPECT_FLOAT_EQ(aCopy.mLifePctSettings[0].second->mLifePct, 0.25f);
  EXPECT_FALSE(aCopy.mKeepAspect);
  // The index of 4 is not carried over, as the copy has not been added to an emitter.
  EXPECT_EQ(aCopy.mIndex, -1);
  int aLife = 0;
  float anInterval = 0;
  PIL::FreeEmitterSettings s;
  PIL::FreeEmitterVariance v;
  // Shows that the copied settings work without the original's: 3 tenths of a second are 30
  // updates, and 10 a second means one every 10 updates.
  aCopy.GetCreationParams(0, &aLife, &anInterval, &s, &v);
  EXPECT_EQ(aLife, 30);
  EXPECT_FLOAT_EQ(anInterval, 10.0f);
  // Never handed to an emitter, so the test has to free it itself.
  delete aFree;
}

}  // namespace
