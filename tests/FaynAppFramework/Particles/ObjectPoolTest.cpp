// The pools that hold an effect's particles and free emitters: slots handed out from the top of the free
// stack, a freed slot reused at once, and the count of live particle records.
#include "FaynAppFramework/Particles/ObjectPool.h"
#include "FaynAppFramework/Particles/PILayer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using Fayn::ObjectPool;
using Fayn::PIFreeEmitterInstance;
using Fayn::PIParticleInstance;

template <typename T>
std::byte* SlotAddress(ObjectPool<T>& thePool, int theBlock, int thePlace) {
  return thePool.mDataPools[size_t(theBlock)].get() + size_t(thePlace) * sizeof(T);
}

TEST(ObjectPoolTest, SlotsComeFromTheTopOfTheFreeStackBlockByBlock) {
  ObjectPool<PIParticleInstance> aPool;
  const int n = aPool.ObjectsPerBlock();
  ASSERT_EQ(n, 0x8000 / int(sizeof(PIParticleInstance)));
  EXPECT_EQ(aPool.mNumPools, 0);

  std::vector<PIParticleInstance*> aParticles{aPool.Alloc()};
  EXPECT_EQ(aPool.mNumPools, 1);
  EXPECT_EQ(aPool.mNumAvailObjects, n - 1);
  EXPECT_EQ(reinterpret_cast<std::byte*>(aParticles[0]), SlotAddress(aPool, 0, n - 1));
  EXPECT_EQ(reinterpret_cast<std::byte*>(aPool.Alloc()), SlotAddress(aPool, 0, n - 2));

  // The block's remaining n - 2 slots, then the first of a second block: again its last slot.
  for (int i = 0; i < n - 2; ++i) aParticles.push_back(aPool.Alloc());
  EXPECT_EQ(aPool.mNumPools, 1);
  EXPECT_EQ(aPool.mNumAvailObjects, 0);
  EXPECT_EQ(reinterpret_cast<std::byte*>(aParticles.back()), SlotAddress(aPool, 0, 0));
  aParticles.push_back(aPool.Alloc());
  EXPECT_EQ(aPool.mNumPools, 2);
  EXPECT_EQ(reinterpret_cast<std::byte*>(aParticles.back()), SlotAddress(aPool, 1, n - 1));

  // A freed slot is the next one handed out, in whichever block it lies.
  PIParticleInstance* aMiddle = aParticles[size_t(n / 2)];
  aPool.Free(aMiddle);
  EXPECT_EQ(aPool.Alloc(), aMiddle);
  for (PIParticleInstance* aParticle : aParticles) aPool.Free(aParticle);
  EXPECT_EQ(aPool.mNumAvailObjects, 2 * n - 1);
}

TEST(ObjectPoolTest, EveryRecordBuiltOrFreedIsCountedAndAForeignOneIsOnlyDestroyed) {
  const int aBefore = PIParticleInstance::mCount;
  ObjectPool<PIParticleInstance> aParticles;
  ObjectPool<PIParticleInstance> anOtherPool;
  ObjectPool<PIFreeEmitterInstance> aFreeEmitters;
  PIParticleInstance* aParticle = aParticles.Alloc();
  PIParticleInstance* aForeign = anOtherPool.Alloc();
  PIFreeEmitterInstance* aFreeEmitter = aFreeEmitters.Alloc();
  // A free emitter is a particle record too, holding the particles it emits.
  EXPECT_EQ(PIParticleInstance::mCount, aBefore + 3);
  EXPECT_TRUE(aFreeEmitter->mEmitterPart.mParticleGroup.mWasEmitted);
  aFreeEmitter->mEmitterPart.mParticleDefInstanceVector.resize(3);
  {
    PIParticleInstance aCopy(*aParticle);
    EXPECT_EQ(PIParticleInstance::mCount, aBefore + 4);
  }
  EXPECT_EQ(PIParticleInstance::mCount, aBefore + 3);

  // Built in another pool's block: no slot of this pool, but destroyed all the same.
  const int aFree = aParticles.mNumAvailObjects;
  aParticles.Free(aForeign);
  EXPECT_EQ(aParticles.mNumAvailObjects, aFree);
  EXPECT_EQ(anOtherPool.mNumAvailObjects, anOtherPool.ObjectsPerBlock() - 1);
  EXPECT_EQ(PIParticleInstance::mCount, aBefore + 2);

  // The address checker sees the free emitter's own vector released once.
  aFreeEmitters.Free(aFreeEmitter);
  aParticles.Free(aParticle);
  EXPECT_EQ(aParticles.mNumAvailObjects, aFree + 1);
  EXPECT_EQ(aFreeEmitters.mNumAvailObjects, aFreeEmitters.ObjectsPerBlock());
  EXPECT_EQ(PIParticleInstance::mCount, aBefore);
}

}  // namespace
