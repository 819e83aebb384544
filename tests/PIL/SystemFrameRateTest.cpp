/*
 * Checks how a particle system thins itself out when drawing is slow, and how it measures the
 * drawing rate. Two tests fill a system, hand the fade or kill callback a chosen rate directly,
 * and count what it marked and what became of the particle cap. The last test installs a recording
 * callback and steps a fake clock between draws and updates, so the measured rates don't depend on
 * the machine.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "PIL/Emitter.h"
#include "PIL/Particle.h"
#include "PIL/System.h"
#include "Support/FakeClock.h"
#include "Support/ParticleSystemSamples.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using PIL::Emitter;
using PIL::Particle;
using PIL::System;

// A system with thresholds 60 and 80 whose one emitter holds theCount still particles of ages 1 to
// theCount, made one an update.
std::unique_ptr<System> Holding(int theCount) {
  auto aSystem = std::make_unique<System>(theCount + 1, 16);
  aSystem->mLowFPS = 60;
  aSystem->mHighFPS = 80;
  Emitter* anEmitter = new Emitter();
  anEmitter->AddParticleType(Support::SampleType(nullptr, 100, 10000, 0));
  aSystem->AddEmitter(anEmitter);
  // Distinct ages make "the oldest 20" one definite set. With a count of 0 no update runs and the
  // system stays empty.
  for (int i = 0; i < theCount; ++i) aSystem->Update();
  return aSystem;
}

struct Thinned {
  int mCount = 0;
  float mRate = 0;
  int mYoungestAge = 1 << 30;
};

// Killed particles are told by their flag, fading ones by a nonzero fade rate. The rate returned
// is that of the last marked particle in the pool; with none marked the youngest age keeps its
// huge starting value.
Thinned Marked(const System& theSystem, bool killed) {
  Thinned aResult;
  for (int i = 0; i < theSystem.mPoolUsed; ++i) {
    const Particle* p = theSystem.mPool[size_t(i)];
    if (killed ? !p->mKilled : p->mFadeRate == 0) continue;
    ++aResult.mCount;
    aResult.mRate = p->mFadeRate;
    aResult.mYoungestAge = std::min(aResult.mYoungestAge, p->mUpdateCount);
  }
  return aResult;
}

TEST(ParticleThinning, FadingMarksTheOldestAndSteersTheCap) {
  struct Case {
    int mFPS;
    int mCapBefore;
    int mCapAfter;
    int mMarked;
    float mRate;
  };
  // One emitter holding all 200 particles.
  const Case kCases[] = {
      {70, -1, 200, 20, 10}, {65, -1, 199, 30, 10}, {40, -1, 198, 106, 10 + 10.0f / 3},
      {90, -1, -1, 0, 0},    {90, 150, 151, 0, 0},  {80, 150, 150, 0, 0},
  };
  // The rates 70 and 65 lie 10 and 15 below the upper threshold of 80 and mark 10 and 15 percent
  // of the 200. At 40, below the lower threshold too, 106 are marked, not the 80 this proportion
  // would give.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mFPS);
    auto aSystem = Holding(200);
    aSystem->mParticleCap = c.mCapBefore;
    System::FadeParticlesFPSCallback(aSystem.get(), c.mFPS);
    EXPECT_EQ(aSystem->mParticleCap, c.mCapAfter);
    const Thinned aThinned = Marked(*aSystem, false);
    EXPECT_EQ(aThinned.mCount, c.mMarked);
    if (c.mMarked == 0) continue;
    EXPECT_NEAR(aThinned.mRate, c.mRate, 1e-4);
    // With 20 marked the ages must be 181 to 200, so the youngest is 200 - 20 + 1 = 181.
    EXPECT_EQ(aThinned.mYoungestAge, 200 - c.mMarked + 1);  // the oldest ones
  }
}

TEST(ParticleThinning, KillingMarksWithoutTouchingTheCapAndNoParticlesChangeNothing) {
  auto aSystem = Holding(200);
  System::KillParticlesFPSCallback(aSystem.get(), 40);
  EXPECT_EQ(Marked(*aSystem, true).mCount, 106);
  EXPECT_EQ(aSystem->mParticleCap, -1);
  aSystem->Update();
  // The update removes the 106 killed particles while the emitter adds one more, which leaves 95.
  EXPECT_EQ(aSystem->GetTotalParticles(), 200 - 106 + 1);

  auto anEmpty = Holding(0);
  for (const auto aCallback : {System::FadeParticlesFPSCallback, System::KillParticlesFPSCallback}) {
    aCallback(anEmpty.get(), 20);
    EXPECT_EQ(anEmpty->mParticleCap, -1);
  }
}

std::vector<int> gMeasured;
// A plain function can't capture anything, so the rates go to a global that the test clears first.
void Record(System*, int theFPS) { gMeasured.push_back(theFPS); }

TEST(ParticleThinning, TheDrawingRateIsMeasuredOnTheInjectedClock) {
  FakeClock aClock;
  gMeasured.clear();
  System aSystem(4, 4);
  aSystem.mFPSCallback = Record;
  Support::RecordingImage aTarget(8, 8);
  Fayn::Graphics g(&aTarget);
  aSystem.Update();  // starts the stopwatch
  for (int i = 0; i < 6; ++i) aSystem.Draw(&g, false, 0, 0);
  aClock.AdvanceMs(99);
  aSystem.Update();
  EXPECT_TRUE(gMeasured.empty());
  aClock.AdvanceMs(2);
  aSystem.Update();
  // 6 draws in 101 ms make 59.4 a second, reported as 60; further down, 3 draws in 200 ms make 15,
  // reported as 20.
  EXPECT_EQ(gMeasured, std::vector<int>{60});  // 6 draws in 101 ms
  EXPECT_EQ(aSystem.mDrawsSinceMeasure, 0);
  for (int i = 0; i < 3; ++i) aSystem.Draw(&g, false, 0, 0);
  aClock.AdvanceMs(200);
  aSystem.Update();
  EXPECT_EQ(gMeasured, (std::vector<int>{60, 20}));

  // While a demo records or plays, nothing depends on the real clock.
  Fayn::FaynAppBase anApp;
  for (const bool recording : {true, false}) {
    anApp.mRecordingDemoBuffer = recording;
    anApp.mPlayingDemoBuffer = !recording;
    // A draw and 150 ms would be enough for a third measurement if neither demo flag were set.
    aSystem.Draw(&g, false, 0, 0);
    aClock.AdvanceMs(150);
    aSystem.Update();
    EXPECT_EQ(gMeasured.size(), 2u);
  }
}

}  // namespace
