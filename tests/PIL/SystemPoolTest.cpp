/*
 * Checks the particle pool of a system, an array whose first mPoolUsed slots hold the live
 * particles and whose other slots hold free ones. Allocating hands out the first free slot and
 * grows the array when there is none; deleting swaps the particle with the last live one, so the
 * live part stays without gaps. The tests follow pointers, slots and counts through both, then
 * look at the age ordering and at stopping the emission.
 */
#include "PIL/Particle.h"
#include "PIL/System.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PIL::Particle;
using PIL::System;

// The pool index of every live particle is its slot.
void ExpectConsistent(const System& theSystem) {
  // A failed ASSERT leaves only this helper, but that is enough to keep the loop off a vector of
  // the wrong size. Free slots are not checked, since their particles may carry an old index.
  ASSERT_EQ(int(theSystem.mPool.size()), theSystem.mPoolSize);
  for (int i = 0; i < theSystem.mPoolUsed; ++i) EXPECT_EQ(theSystem.mPool[size_t(i)]->mPoolIndex, i);
}

TEST(ParticlePool, GrowsByItsStepWhenExhaustedAndRecordsItsHighWaterMark) {
  System aSystem(2, 3);
  EXPECT_EQ(aSystem.mPoolSize, 2);
  Particle* aFirst = aSystem.AllocateParticle();
  aSystem.AllocateParticle();
  EXPECT_EQ(aSystem.mPoolSize, 2);
  aSystem.AllocateParticle();
  EXPECT_EQ(aSystem.mPoolSize, 5);
  // Growth from 2 to 2 + 3 = 5 leaves particles already handed out at their addresses, so pointers
  // held by callers stay valid.
  EXPECT_EQ(aSystem.mPool[0], aFirst);
  EXPECT_EQ(aSystem.GetMaxParticleCount(), 3);
  aSystem.DeleteParticle(aFirst);
  EXPECT_EQ(aSystem.mPoolUsed, 2);
  EXPECT_EQ(aSystem.GetMaxParticleCount(), 3);
  aSystem.ResetMaxParticleCount();
  // The mark drops to 0 even though two particles are still live.
  EXPECT_EQ(aSystem.GetMaxParticleCount(), 0);
  ExpectConsistent(aSystem);
}

TEST(ParticlePool, DeletingSwapsTheLastLiveParticleIntoTheSlot) {
  System aSystem(4, 4);
  Particle* a = aSystem.AllocateParticle();
  Particle* b = aSystem.AllocateParticle();
  Particle* c = aSystem.AllocateParticle();
  // The slots go from a, b, c to a, c, b with two live, so b becomes the first free particle.
  aSystem.DeleteParticle(b);
  EXPECT_EQ(aSystem.mPoolUsed, 2);
  EXPECT_EQ(aSystem.mPool[1], c);
  EXPECT_EQ(c->mPoolIndex, 1);
  EXPECT_EQ(aSystem.mPool[2], b);
  EXPECT_EQ(b->mPoolIndex, 1);  // kept until handed out again
  aSystem.DeleteParticle(c);
  EXPECT_EQ(aSystem.mPool[0], a);
  // c was the last live particle when deleted, so it kept slot 1 and is the next one handed out.
  EXPECT_EQ(aSystem.AllocateParticle(), c);
  ExpectConsistent(aSystem);
}

TEST(ParticlePool, AnExhaustedPoolWithoutAGrowthStepStillGrows) {
  for (int aGrowBy : {0, -5}) {
    SCOPED_TRACE(aGrowBy);
    System aSystem(1, aGrowBy);
    std::vector<Particle*> aParticles;
    for (int i = 0; i < 4; ++i) aParticles.push_back(aSystem.AllocateParticle());
    // A step of 0 or less counts as growth by one: four allocations from a pool of 1 end at
    // exactly 4.
    EXPECT_EQ(aSystem.mPoolSize, 4);
    for (size_t i = 0; i < aParticles.size(); ++i)
      for (size_t j = i + 1; j < aParticles.size(); ++j) EXPECT_NE(aParticles[i], aParticles[j]);
    ExpectConsistent(aSystem);
  }
  // A negative initial size is taken as 0, and the first allocation then has to grow the pool.
  System anEmpty(-3, 2);
  EXPECT_EQ(anEmpty.mPoolSize, 0);
  EXPECT_NE(anEmpty.AllocateParticle(), nullptr);
}

TEST(ParticlePool, ParticlesThatAreNotLiveAreNotTakenBack) {
  System aSystem(4, 4);
  Particle* a = aSystem.AllocateParticle();
  Particle* b = aSystem.AllocateParticle();
  Particle* c = aSystem.AllocateParticle();
  aSystem.DeleteParticle(c);
  Particle aStranger;
  // Index 0 is a live slot of aSystem, so the index alone can't prove that a particle belongs
  // there; the slot must also hold this very pointer. The other system's particle poses the same
  // question.
  aStranger.mPoolIndex = 0;
  System anOther(2, 2);
  Particle* anOthers = anOther.AllocateParticle();
  for (Particle* aWrong : {c, &aStranger, anOthers, static_cast<Particle*>(nullptr)})
    aSystem.DeleteParticle(aWrong);
  EXPECT_EQ(aSystem.mPoolUsed, 2);
  EXPECT_EQ(aSystem.mPool[0], a);
  EXPECT_EQ(aSystem.mPool[1], b);
  ExpectConsistent(aSystem);
}

TEST(ParticlePool, OldestParticlesComeOldestFirstUpToTheLiveCount) {
  System aSystem(8, 8);
  const int kAges[] = {3, 9, 3, 7};
  std::vector<Particle*> aLive;
  for (int anAge : kAges) {
    Particle* p = aSystem.AllocateParticle();
    p->mUpdateCount = anAge;
    aLive.push_back(p);
  }
  // The vector starts with an entry to show that a request for 0 or fewer leaves it alone, while a
  // positive request replaces its contents.
  std::vector<Particle*> anOut = {aLive[0]};
  aSystem.GetOldestParticles(0, anOut);
  aSystem.GetOldestParticles(-2, anOut);
  EXPECT_EQ(anOut, std::vector<Particle*>({aLive[0]}));
  aSystem.GetOldestParticles(10, anOut);
  // Equal ages keep their pool order.
  EXPECT_EQ(anOut, std::vector<Particle*>({aLive[1], aLive[3], aLive[0], aLive[2]}));
  aSystem.GetOldestParticles(2, anOut);
  EXPECT_EQ(anOut, std::vector<Particle*>({aLive[1], aLive[3]}));
}

TEST(ParticleSystem, StoppingTheEmissionEndsTheLifeForGood) {
  System aSystem(0, 10);
  EXPECT_EQ(aSystem.mLife, -1);
  aSystem.ForceStopEmitting(true);
  EXPECT_EQ(aSystem.mLife, 0);
  // Lifting the stop clears the flag but doesn't bring back the unlimited life of -1.
  aSystem.ForceStopEmitting(false);
  EXPECT_FALSE(aSystem.mForceStopEmitting);
  EXPECT_EQ(aSystem.mLife, 0);
}

}  // namespace
