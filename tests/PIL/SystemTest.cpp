/*
 * Drives PIL::System one update at a time and checks what it does with its emitters: the ids it
 * hands out, how its position carries over to them, when they spawn, when it counts as done and
 * what it draws. A test builds an Emitter, often with a type from Support::SampleType, passes it
 * to AddEmitter and never deletes it itself. It then calls Update a set number of times and
 * compares counts, positions or recorded image calls with worked values. Settings that decide
 * spawning are made before the first Update, because frames count from 1.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "PIL/Emitter.h"
#include "PIL/Particle.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"
#include "Support/ParticleSystemSamples.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using PIL::Emitter;
using PIL::System;

// A point emitter making one particle every update, each living theLife updates (tenths of seconds x 10).
Emitter* OnePerUpdate(int theLifeTenths = 100, bool single = false) {
  // With the default of 100 a particle lives 1000 updates, so none expires in the tests that use
  // it.
  Emitter* anEmitter = new Emitter();
  PIL::ParticleType* aType = Support::SampleType(nullptr, 100, theLifeTenths);
  aType->mSingleParticle = single;
  anEmitter->AddParticleType(aType);
  return anEmitter;
}

// The total covers live particles, so it equals the number spawned only while none has expired.
int Spawned(const System& theSystem) { return theSystem.GetTotalParticles(); }

TEST(ParticleSystem, IdsGrowAndAreNeverReused) {
  System aSystem(10, 10);
  EXPECT_EQ(aSystem.AddEmitter(new Emitter()), 1);
  EXPECT_EQ(aSystem.AddEmitter(new Emitter()), 2);
  aSystem.DeleteEmitter(1);
  EXPECT_EQ(aSystem.GetEmitter(1), nullptr);
  EXPECT_NE(aSystem.GetEmitter(2), nullptr);
  EXPECT_EQ(aSystem.AddEmitter(new Emitter()), 3);
  aSystem.DeleteEmitter(99);  // never handed out
  // Looks in the map itself, since a delete that searched with operator[] would leave an empty
  // entry for 99 behind.
  EXPECT_EQ(aSystem.mEmittersById.count(99), 0u);
  EXPECT_EQ(aSystem.mEmitters.size(), 2u);
  EXPECT_EQ(aSystem.GetEmitter(3)->mLinkId, 3);
}

TEST(ParticleSystem, AnEmitterBuiltAtTheOriginStartsAtTheSystem) {
  System aSystem(10, 10);
  // Set before the emitter is added: AddEmitter shifts the emitter by the system's position, so
  // (0, 0) becomes (100, 50).
  aSystem.SetPos(100, 50);
  Emitter* anEmitter = new Emitter();
  aSystem.AddEmitter(anEmitter);
  EXPECT_EQ(anEmitter->GetX(), 100.0f);
  EXPECT_EQ(anEmitter->GetY(), 50.0f);
  // Emitters move along by the same step: x is 100 + 5 = 105, and the system's y is 50 - 5 = 45.
  aSystem.Move(5, -5);
  EXPECT_EQ(anEmitter->GetX(), 105.0f);
  EXPECT_EQ(aSystem.GetLastY(), 45.0f);
}

TEST(ParticleSystem, LifeMinimumFrameStopAndCapDecideSpawning) {
  struct Case {
    const char* mName;
    std::function<void(System&, Emitter&)> mSetUp;
    int mUpdates;
    int mParticles;  // live after the updates
    bool mDone;
  };
  // With a life of 10, frame 10 no longer spawns, so nine particles exist. They live on, and only
  // a system told not to wait for them is done. Spawning stops once the count exceeds the cap: at
  // 100 particles the 101st is still made, at 101 nothing more is.
  const Case kCases[] = {
      {"life 10 spawns in frames 1 to 9", [](System& s, Emitter&) { s.SetLife(10); }, 12, 9, false},
      {"done at once without waiting",
       [](System& s, Emitter&) {
         s.SetLife(10);
         s.WaitForEmitters(false);
       },
       10, 9, true},
      {"nothing before the minimum spawn frame", [](System& s, Emitter&) { s.SetMinSpawnFrame(5); }, 4, 0,
       false},
      {"spawning from the minimum spawn frame", [](System& s, Emitter&) { s.SetMinSpawnFrame(5); }, 5, 1,
       false},
      {"life -1 is never done", [](System&, Emitter&) {}, 30, 30, false},
      {"stopping ends the life", [](System& s, Emitter&) { s.ForceStopEmitting(true); }, 3, 0, true},
      {"a cap of 100 against 100", [](System& s, Emitter&) { s.mParticleCap = 100; }, 101, 101, false},
      {"a cap of 100 against 101", [](System& s, Emitter&) { s.mParticleCap = 100; }, 102, 101, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    System aSystem(16, 16);
    Emitter* anEmitter = OnePerUpdate();
    aSystem.AddEmitter(anEmitter);
    // Applied before the first update, so the limits already hold in frame 1.
    c.mSetUp(aSystem, *anEmitter);
    for (int i = 0; i < c.mUpdates; ++i) aSystem.Update();
    EXPECT_EQ(Spawned(aSystem), c.mParticles);
    EXPECT_EQ(aSystem.Done(), c.mDone);
  }
}

TEST(ParticleSystem, DoneFollowsTheParticlesButNotSingleOnes) {
  System aSystem(16, 16);
  aSystem.AddEmitter(OnePerUpdate(2));  // 20 updates each
  aSystem.AddEmitter(OnePerUpdate(2, true));
  aSystem.SetLife(10);
  int aDoneAt = -1;
  // Bounded at 40, so a system that never finishes leaves aDoneAt at -1 and fails the check below
  // instead of looping forever.
  for (int i = 1; i <= 40 && aDoneAt < 0; ++i) {
    aSystem.Update();
    // Updates 1 to 9 still spawn, so the system cannot be done yet.
    if (i < 10) {
      EXPECT_FALSE(aSystem.Done());
    }
    if (aSystem.Done()) aDoneAt = i;
  }
  // The last particle, made in update 9, is 20 updates old and goes in update 28; the single one stays.
  EXPECT_EQ(aDoneAt, 28);
  EXPECT_EQ(Spawned(aSystem), 1);
}

TEST(ParticleSystem, PreRollGivesFramesOneToThirtyThenThirtyOne) {
  System aSystem(64, 64);
  Emitter* anEmitter = OnePerUpdate();
  anEmitter->mPreRollUpdates = 30;
  aSystem.AddEmitter(anEmitter);
  aSystem.Update();
  EXPECT_EQ(anEmitter->mPreRollUpdates, 0);
  // The pair's second value is the emitter's own frame number: 30 pre-roll frames plus the one of
  // this update. The system's count rises by one only.
  EXPECT_EQ(aSystem.mEmitters[0].second, 31);
  EXPECT_EQ(aSystem.GetUpdateCount(), 1);
  int anOldest = 0;
  for (const PIL::Particle* p : anEmitter->mParticles) anOldest = std::max(anOldest, p->mUpdateCount);
  // A particle is also updated in the frame that makes it, so the one from frame 1 has had 31
  // updates after frame 31.
  EXPECT_EQ(anOldest, 31);
}

TEST(ParticleSystem, DrawCountsEveryDrawAndDrawsEmittersInOrder) {
  // Declared before the system and so destroyed after it, because the particle types are given
  // only a raw pointer to the picture.
  const auto anImage = Support::ParticlePicture();
  System aSystem(16, 16);
  Support::RecordingImage aTarget(200, 200);
  Fayn::Graphics g(&aTarget);
  // With no emitters the draw is counted all the same, yet nothing reaches the target.
  aSystem.Draw(&g, false, 0, 0);
  EXPECT_EQ(aSystem.mDrawsSinceMeasure, 1);
  EXPECT_TRUE(aTarget.mCalls.empty());

  aSystem.SetPos(50, 60);
  Emitter* aFirst = new Emitter();
  aFirst->AddParticleType(Support::SampleType(anImage.get(), 100, 50, 0));
  aSystem.AddEmitter(aFirst);
  // This earlier update gives the first emitter two particles by the time of the second draw,
  // against one for the second emitter: three images in all.
  aSystem.Update();
  Emitter* aSecond = new Emitter();
  aSecond->SetPos(100, 100);  // added at the system's (50, 60) on top
  aSecond->AddParticleType(Support::SampleType(anImage.get(), 100, 50, 0));
  aSystem.AddEmitter(aSecond);
  aSystem.Update();
  aSystem.mOpacityFactor = 0.5f;
  aTarget.mCalls.clear();
  aSystem.Draw(&g, true, 0, 0);
  EXPECT_EQ(aSystem.mDrawsSinceMeasure, 2);
  // Only the particles draw images: the debug panel's font draws nothing on this host.
  std::vector<double> aXs;
  for (const Support::CallRecorder::Call& aCall : aTarget.mCalls)
    if (aCall.mName.rfind("Blt", 0) == 0) aXs.push_back(aCall.mArgs[4]);
  ASSERT_EQ(aXs.size(), 3u);
  // The first emitter sits at x 50 and the second at 100 + 50 = 150, so 100 tells their particles
  // apart and the sequence shows the drawing order.
  EXPECT_LT(aXs[0], 100);
  EXPECT_LT(aXs[1], 100);
  EXPECT_GT(aXs[2], 100);
  EXPECT_EQ(aTarget.CallsNamed("WinFillRect").size(), 1u);
}

TEST(ParticleSystem, IteratorsShareOneCursorPerListAndStartAgainAtTheEnd) {
  System aSystem(4, 4);
  aSystem.AddEmitter(new Emitter());
  aSystem.AddEmitter(new Emitter());
  int anIndex = -1;
  // The cursor is kept by the system; anIndex only receives the position. The calls with nullptr
  // further down therefore carry on from here.
  EXPECT_EQ(aSystem.GetNextEmitter(&anIndex), aSystem.GetEmitter(1));
  EXPECT_EQ(anIndex, 0);
  EXPECT_EQ(aSystem.GetNextEmitter(&anIndex), aSystem.GetEmitter(2));
  EXPECT_EQ(anIndex, 1);
  // The end of the list gives null once and rewinds the cursor, so the next call returns the first
  // emitter again.
  EXPECT_EQ(aSystem.GetNextEmitter(nullptr), nullptr);
  EXPECT_EQ(aSystem.GetNextEmitter(nullptr), aSystem.GetEmitter(1));
  EXPECT_EQ(aSystem.GetNextForce(), nullptr);
  EXPECT_EQ(aSystem.GetNextDeflector(), nullptr);
}

TEST(ParticleSystem, ANamedImageReplacesTheFirstTypeAndItsLiveParticles) {
  const auto anOld = Support::ParticlePicture(4);
  auto aNew = Support::ParticlePicture(16);
  System aSystem(16, 16);
  Emitter* anEmitter = new Emitter();
  PIL::ParticleType* aType = Support::SampleType(nullptr, 100, 50);
  aType->mImageName = "Star";
  // The type owns its image: the replacement deletes it (ASan sees a leak or a double delete otherwise).
  aType->mImage = new Fayn::MemoryImage(*anOld);
  aType->mOwnsImage = true;
  anEmitter->AddParticleType(aType);
  aSystem.AddEmitter(anEmitter);
  aSystem.Update();
  aSystem.SetImageName("no such", aNew.get());
  EXPECT_NE(aType->mImage, aNew.get());
  // Case does not matter in the match: STAR finds the type named Star.
  aSystem.SetImageName("STAR", aNew.get());
  EXPECT_EQ(aType->mImage, aNew.get());
  ASSERT_EQ(anEmitter->mParticles.size(), 1u);
  // A particle keeps an image pointer of its own, so one made before the change has to be switched
  // too, or it would still point at the deleted image.
  EXPECT_EQ(anEmitter->mParticles[0]->mImage, aNew.get());
  aType->mOwnsImage = false;  // aNew stays the test's
}

}  // namespace
