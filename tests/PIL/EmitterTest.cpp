/*
 * Runs emitters inside a small System, one update at a time, and checks how many particles they
 * make, which ones they drop, and how those particles follow, draw and copy. An update stands for
 * a hundredth of a second, so a type of 100 a second adds one particle per update, and most
 * expected counts rest on that. Emitters, types and settings are made with new and handed over to
 * their owner, so no test deletes them. Still supplies the particle type for the tests that need
 * one.
 */
#include "PIL/Emitter.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/Particle.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"
#include "Support/ParticleSystemSamples.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using PIL::Emitter;
using PIL::ParticleType;
using PIL::System;

// A type of theNumber particles a second that live long and stand still.
ParticleType* Still(int theNumber, Fayn::Image* theImage = nullptr) {
  // The image may be left null by tests that only count particles.
  ParticleType* aType = new ParticleType();
  aType->mImage = theImage;
  auto* aSettings = new PIL::ParticleSettings();
  aSettings->mNumber = theNumber;
  aSettings->mLife = 1000;
  aSettings->mSizeX = aSettings->mSizeY = 8;
  // Has to remain the type's first key frame: two tests reach back into mKeyFrames[0] to give
  // these particles a velocity.
  aType->AddSettingsKeyFrame(0, aSettings, -1, false);
  return aType;
}

// The system's particle count after each of theUpdates updates.
std::vector<int> CountsPerUpdate(System& theSystem, int theUpdates) {
  // The counts are running totals. Particles of Still outlast these short runs, so the step from
  // one entry to the next is what that update made, unless the emitter dropped some.
  std::vector<int> aCounts;
  for (int i = 0; i < theUpdates; ++i) {
    theSystem.Update();
    aCounts.push_back(theSystem.GetTotalParticles());
  }
  return aCounts;
}

TEST(Emitter, SpawnCountsFollowTheNumberAndItsScale) {
  struct Case {
    const char* mName;
    int mNumber;
    float mNumberScale;
    bool mContinuous;
    std::vector<int> mCounts;
  };
  // At 250 a second 2.5 particles are due per update, which comes out as 3, and half of that as 1.
  // At 50 a second one is due every second update. The scale changes how many are made and not
  // when: 10 a second scaled to a hundredth still waits for the tenth update and then makes one.
  // In continuous mode fractions are saved up instead, and a number of 1 yields a particle every
  // seventh update.
  const Case kCases[] = {
      {"250 a second: 3 an update", 250, 1, false, {3, 6, 9}},
      {"50 a second: every second update", 50, 1, false, {0, 1, 1, 2, 2}},
      {"half of 250", 250, 0.5f, false, {1, 2, 3}},
      {"a hundredth of 10 still makes one when due", 10, 0.01f, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"continuous 1: the 7th and 14th", 1, 1, true, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    System aSystem(16, 16);
    Emitter* anEmitter = new Emitter();
    anEmitter->mContinuousSpawn = c.mContinuous;
    auto* aScale = new PIL::EmitterScale();
    aScale->mNumberScale = c.mNumberScale;
    anEmitter->AddScaleKeyFrame(0, aScale, -1, false);
    anEmitter->AddParticleType(Still(c.mNumber));
    aSystem.AddEmitter(anEmitter);
    EXPECT_EQ(CountsPerUpdate(aSystem, int(c.mCounts.size())), c.mCounts);
  }
}

TEST(Emitter, TheSoftwareFactorCutsSpawningOnlyWithout3D) {
  // An interval of 0.1 updates makes ten particles due. The fifth argument says whether 3D is on;
  // without it the factor of 0.3 leaves three.
  EXPECT_EQ(Emitter::IntervalSpawnCount(0.1f, 1, 1, false, true, 0.3f), 10);
  EXPECT_EQ(Emitter::IntervalSpawnCount(0.1f, 1, 1, false, false, 0.3f), 3);
  // Cut to nothing, a due type still makes one.
  EXPECT_EQ(Emitter::IntervalSpawnCount(0.4f, 1, 1, false, false, 0.3f), 1);
  // With the fourth argument true a single particle is made, although more than one is due at this
  // interval.
  EXPECT_EQ(Emitter::IntervalSpawnCount(0.4f, 1, 1, true, true, 1), 1);
  // A zero as the second argument yields none at all, so the minimum of one for a due type does
  // not apply to it.
  EXPECT_EQ(Emitter::IntervalSpawnCount(0.4f, 0, 1, false, true, 1), 0);
  Emitter anEmitter;
  // The three calls save up 0.3, then 0.6, then 0.6. The total of 1.5 passes one only at the third
  // call, which makes one particle and keeps 0.5 for later.
  EXPECT_EQ(anEmitter.ContinuousSpawnCount(1.0f, false, 0.3f), 0);
  EXPECT_EQ(anEmitter.ContinuousSpawnCount(2.0f, false, 0.3f), 0);
  EXPECT_EQ(anEmitter.ContinuousSpawnCount(2.0f, false, 0.3f), 1);
  EXPECT_NEAR(anEmitter.mSpawnAccumulator, 0.5f, 1e-5f);
  // A damaged number cannot make a system run away in one update.
  EXPECT_EQ(Emitter::IntervalSpawnCount(1e-9f, 1, 1, false, true, 1), Emitter::kMaxSpawnsPerUpdate);
}

TEST(Emitter, InactiveSettingsDropEveryParticleUntilActiveAgain) {
  System aSystem(16, 16);
  Emitter* anEmitter = new Emitter();
  anEmitter->AddSettingsKeyFrame(0, new PIL::EmitterSettings(), -1, false);
  auto* anOff = new PIL::EmitterSettings();
  anOff->mActive = false;
  anEmitter->AddSettingsKeyFrame(5, anOff, -1, false);
  anEmitter->AddSettingsKeyFrame(8, new PIL::EmitterSettings(), -1, false);
  anEmitter->AddParticleType(Still(100));
  aSystem.AddEmitter(anEmitter);
  // The nth update runs at frame n. The fifth reaches the inactive key and removes all four
  // particles at once rather than letting them age, and the eighth starts again from one.
  EXPECT_EQ(CountsPerUpdate(aSystem, 9), (std::vector<int>{1, 2, 3, 4, 0, 0, 0, 1, 2}));
}

TEST(Emitter, KillRectangleAndFadedParticlesAreCulled) {
  const auto anImage = Support::ParticlePicture(4);
  struct Case {
    const char* mName;
    Fayn::TRect<int> mKillRect;
    bool mKillFaded;
    bool mOnlySeen;
    float mVisibility;  // the emitter's: at 0 its particles never show
    int mLeft;  // after 10 updates of particles 8 pixels wide flying right from x = 0 at 2 pixels an update
  };
  // Ten particles are made in ten updates, so 10 left means that none was culled. The rectangle
  // reaches from -10 to 10. After ten updates the particles stand at x = 2, 4, up to 20, and each
  // reaches 4 pixels to either side. The one at 12 still overlaps with its left edge at 8, while
  // the one at 14 starts at 10 and is gone, which leaves six. mKillOnlySeenParticles spares
  // particles that never showed, so at visibility 0 it keeps all ten.
  const Case kCases[] = {
      {"no rectangle culls nothing", PIL::ZERO_RECT, false, false, 0, 10},
      {"leaving the rectangle", Fayn::TRect<int>(-10, -10, 20, 20), false, false, 1, 6},
      // The newest particle counts as shown from its reset until its first update ends.
      {"invisible once ended", PIL::ZERO_RECT, true, false, 0, 1},
      {"invisible but never seen", PIL::ZERO_RECT, true, true, 0, 10},
      {"shown", PIL::ZERO_RECT, true, false, 1, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    System aSystem(16, 16);
    Emitter* anEmitter = new Emitter();
    auto* aSettings = new PIL::EmitterSettings();
    aSettings->mEmissionRange = 0;
    aSettings->mVisibility = c.mVisibility;
    anEmitter->AddSettingsKeyFrame(0, aSettings, -1, false);
    anEmitter->mKillRect = c.mKillRect;
    anEmitter->mKillFadedParticles = c.mKillFaded;
    anEmitter->mKillOnlySeenParticles = c.mOnlySeen;
    ParticleType* aType = Still(100, anImage.get());
    // Time line entries are held by a base type, hence the cast. 200 a second is 2 pixels an
    // update.
    static_cast<PIL::ParticleSettings*>(aType->mSettingsTimeLine.mKeyFrames[0].second)->mVelocity = 200;
    anEmitter->AddParticleType(aType);
    aSystem.AddEmitter(anEmitter);
    // Never drawn: what shows is the updates' business alone.
    for (int i = 0; i < 10; ++i) aSystem.Update();
    EXPECT_EQ(aSystem.GetTotalParticles(), c.mLeft);
  }
}

// Which particles live never depends on how often they are drawn: a system drawn after every update and
// one never drawn lose their faded particles at the same updates.
TEST(Emitter, FadedParticlesDieAtTheSameUpdatesDrawnOrNot) {
  const auto anImage = Support::ParticlePicture(4);
  Support::RecordingImage aTarget(64, 64);
  Fayn::Graphics g(&aTarget);
  std::vector<int> aCounts[2];
  // Both passes build the same system from scratch, so the Draw call is the only difference
  // between them.
  for (int isDrawn = 0; isDrawn < 2; ++isDrawn) {
    System aSystem(16, 16);
    Emitter* anEmitter = new Emitter();
    auto* aSettings = new PIL::EmitterSettings();
    aSettings->mVisibility = 0;  // nothing shows
    anEmitter->AddSettingsKeyFrame(0, aSettings, -1, false);
    anEmitter->mKillFadedParticles = true;
    anEmitter->AddParticleType(Still(100, anImage.get()));
    aSystem.AddEmitter(anEmitter);
    for (int i = 0; i < 8; ++i) {
      aSystem.Update();
      if (isDrawn == 1) aSystem.Draw(&g, false, 0, 0);
      aCounts[isDrawn].push_back(aSystem.GetTotalParticles());
    }
  }
  EXPECT_EQ(aCounts[0], aCounts[1]);
  // Without this the two runs could also agree by culling nothing. Only the newest particle may be
  // left.
  EXPECT_EQ(aCounts[0].back(), 1);
}

TEST(Emitter, ParticlesFollowTheEmitterByTheirTypesFollowFactors) {
  System aSystem(16, 16);
  Emitter* anEmitter = new Emitter();
  ParticleType* aHalf = Still(100);
  // The factor is the share of the emitter's movement that a particle takes over. The second type
  // keeps the default and does not follow at all.
  aHalf->mFollowFactor = 0.5f;
  anEmitter->AddParticleType(aHalf);
  anEmitter->AddParticleType(Still(100));
  ParticleType* aSingle = Still(100);
  aSingle->mSingleParticle = true;
  anEmitter->AddParticleType(aSingle);
  aSystem.AddEmitter(anEmitter);
  for (int i = 0; i < 5; ++i) aSystem.Update();
  std::vector<PIL::Particle*> aHalves, aStill, aSingles;
  // Types are numbered in the order in which they were added.
  anEmitter->GetParticlesOfType(0, aHalves);
  anEmitter->GetParticlesOfType(1, aStill);
  anEmitter->GetParticlesOfType(2, aSingles);
  ASSERT_EQ(aSingles.size(), 1u);  // one over the emitter's life
  // Not set by this test: a single-particle type is made to follow fully, whatever the default.
  EXPECT_EQ(aSingle->mFollowFactor, 1.0f);
  EXPECT_EQ(anEmitter->GetNumSingleParticles(), 1);
  const float aHalfX = aHalves[0]->mX;
  const float aStillX = aStill[0]->mX;
  const float aSingleX = aSingles[0]->mX;
  // Moves the living particles at once, without an update. A shift of 10 gives 5 at factor 0.5,
  // nothing for the default type and the full 10 for the single particle.
  aSystem.SetPos(10, 0);
  EXPECT_FLOAT_EQ(aHalves[0]->mX, aHalfX + 5);
  EXPECT_FLOAT_EQ(aStill[0]->mX, aStillX);
  EXPECT_FLOAT_EQ(aSingles[0]->mX, aSingleX + 10);
  EXPECT_EQ(aSingles[0]->mVelX, 0.0f);
  // Replaces the life of 1000 that Still gave the type, since the single particle lasts as long as
  // its emitter.
  EXPECT_EQ(aSingles[0]->mLife, -1);
}

TEST(Emitter, APathBindsTheEmitterAgainstMoveButNotSetPos) {
  Emitter anEmitter;
  anEmitter.mWaypoints->AddPoint(0, Fayn::FaynVector2(10, 10), true, nullptr);
  anEmitter.mWaypoints->AddPoint(100, Fayn::FaynVector2(110, 10), true, nullptr);
  anEmitter.mWaypoints->Init(false);
  // With a path in place Move is ignored, so x is still 0; SetPos below is obeyed.
  anEmitter.Move(50, 50);
  EXPECT_EQ(anEmitter.mX, 0.0f);
  anEmitter.SetPos(50, 50);
  EXPECT_EQ(anEmitter.mX, 50.0f);
  EXPECT_FALSE(anEmitter.CanInteract());
  // The path takes over again from the position set by hand: frame 50 is halfway from x = 10 to x
  // = 110, which is 60.
  anEmitter.Update(50, false);
  EXPECT_NEAR(anEmitter.GetX(), 60.0f, 1.0f);
}

TEST(Emitter, DrawsInCreationOrderWithTheSystemsOpacityAndScale) {
  const auto anImage = Support::ParticlePicture(8);
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    System aSystem(16, 16);
    aSystem.mOpacityFactor = 0.5f;
    aSystem.mDrawScale = 2.0f;
    Emitter* anEmitter = new Emitter();
    anEmitter->mDrawReversed = reversed;
    auto* aSettings = new PIL::EmitterSettings();
    aSettings->mEmissionRange = 0;
    anEmitter->AddSettingsKeyFrame(0, aSettings, -1, false);
    ParticleType* aType = Still(100, anImage.get());
    static_cast<PIL::ParticleSettings*>(aType->mSettingsTimeLine.mKeyFrames[0].second)->mVelocity = 100;
    anEmitter->AddParticleType(aType);
    aSystem.AddEmitter(anEmitter);
    aSystem.Update();
    aSystem.Update();
    Support::RecordingImage aTarget(100, 100);
    Fayn::Graphics g(&aTarget);
    aSystem.Draw(&g, false, 0, 0);
    std::vector<Support::CallRecorder::Call> aDraws;
    // Other recorded calls are left out, so that the indices below count drawn particles only.
    for (const Support::CallRecorder::Call& aCall : aTarget.mCalls)
      if (aCall.mName.rfind("Blt", 0) == 0) aDraws.push_back(aCall);
    // Unturned and scaled, each particle is stretched into its box: x, y, width, height, the source
    // rectangle, then the colour.
    ASSERT_EQ(aDraws.size(), 2u);
    for (const Support::CallRecorder::Call& aDraw : aDraws) {
      EXPECT_EQ(aDraw.mName, "BltStretched");
      EXPECT_EQ(aDraw.mArgs[2], 16.0);                   // 8 pixels, twice over
      // Half of the full alpha of 255 is 127, or 0x7F; the colour itself stays white. The colour
      // is argument 8 because the box and the source rectangle take four values each.
      EXPECT_EQ(uint32_t(aDraw.mArgs[8]), 0x7FFFFFFFu);  // opaque white at half the system's opacity
    }
    // The older particle has flown one pixel further, two at the draw scale.
    const double anOlderLeft = 2 * 2.0 - 8, aNewerLeft = 2 * 1.0 - 8;
    // The older particle is at x = 2, which doubles to 4 and less half the drawn width gives -4;
    // the newer one comes to -6. Reversing swaps the order of drawing and not the positions.
    EXPECT_EQ(aDraws[0].mArgs[0], reversed ? aNewerLeft : anOlderLeft);
    EXPECT_EQ(aDraws[1].mArgs[0], reversed ? anOlderLeft : aNewerLeft);
  }
}

TEST(Emitter, ACopyHasNoParticlesNameOrIds) {
  System aSystem(16, 16);
  Emitter* anEmitter = new Emitter();
  anEmitter->mName = "sparks";
  anEmitter->mNumPoints = 7;
  anEmitter->AddParticleType(Still(100));
  aSystem.AddEmitter(anEmitter);
  aSystem.Update();
  // The copy is taken while the original has a living particle, so an empty list shows that
  // particles are left behind on purpose. The plain values and the link to the system are carried
  // over.
  Emitter aCopy(*anEmitter);
  EXPECT_TRUE(aCopy.mParticles.empty());
  EXPECT_TRUE(aCopy.mName.empty());
  EXPECT_EQ(aCopy.mId, -1);
  EXPECT_EQ(aCopy.mLinkId, -1);
  EXPECT_EQ(aCopy.mNumPoints, 7);
  EXPECT_EQ(aCopy.mSystem, &aSystem);
  ASSERT_EQ(aCopy.GetNumParticleTypes(), 1);
  // Types are copied as objects of their own, so changing a type in the copy does not touch the
  // original.
  EXPECT_NE(aCopy.GetParticleType(0), anEmitter->GetParticleType(0));
  EXPECT_EQ(aCopy.GetParticleType(0)->mIndex, 0);
}

}  // namespace
