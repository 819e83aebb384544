#include "PIL/System.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "PIL/Deflector.h"
#include "PIL/Force.h"
#include "PIL/Particle.h"

#include <algorithm>
#include <bit>

namespace PIL {

namespace {
// Pool sizes beyond this are not a saved system but corrupt bytes: a pool is built in full on loading.
constexpr int32_t kMaxPoolSize = 1 << 16;
constexpr int kSavedBytes = 20;
}  // namespace

System::System(int theInitialPoolSize, int theGrowBy)
    : mPoolGrowBy(theGrowBy), mInitialPoolSize(theInitialPoolSize) {
  AddPoolParticles(theInitialPoolSize);
}

System::~System() {
  delete mDebugFont;
  mDebugFont = nullptr;
  Clean();
}

void System::Clean() {
  for (Force* aForce : mForces) delete aForce;
  for (Deflector* aDeflector : mDeflectors) delete aDeflector;
  for (Particle* aParticle : mPool) delete aParticle;
  mForces.clear();
  mDeflectors.clear();
  mPool.clear();
  mPool.shrink_to_fit();
}

void System::AddPoolParticles(int theCount) {
  if (theCount <= 0) return;
  mPool.reserve(mPool.size() + size_t(theCount));
  for (int i = 0; i < theCount; ++i) mPool.push_back(new Particle());
  mPoolSize = int32_t(mPool.size());
}

void System::ForceStopEmitting(bool stop) {
  mForceStopEmitting = stop;
  if (stop) mLife = 0;
}

Particle* System::AllocateParticle() {
  // A step of 0 or less would hand out a slot past the pool.
  if (mPoolUsed >= mPoolSize) AddPoolParticles(std::max(mPoolGrowBy, 1));
  Particle* aParticle = mPool[size_t(mPoolUsed)];
  aParticle->mPoolIndex = mPoolUsed;
  ++mPoolUsed;
  mMaxParticleCount = std::max(mMaxParticleCount, mPoolUsed);
  return aParticle;
}

void System::DeleteParticle(Particle* theParticle) {
  // Only a live particle in its own slot may come back; anything else would corrupt the live list.
  if (theParticle == nullptr) return;
  const int32_t anIndex = theParticle->mPoolIndex;
  if (anIndex < 0 || anIndex >= mPoolUsed || mPool[size_t(anIndex)] != theParticle) return;
  Particle* aLast = mPool[size_t(mPoolUsed - 1)];
  mPool[size_t(mPoolUsed - 1)] = theParticle;
  mPool[size_t(anIndex)] = aLast;
  aLast->mPoolIndex = anIndex;
  --mPoolUsed;
}

void System::GetOldestParticles(int theCount, std::vector<Particle*>& theOut) const {
  if (theCount <= 0) return;
  std::vector<Particle*> aLive(mPool.begin(), mPool.begin() + mPoolUsed);
  // Stable, so particles of one age keep their pool order and a replay thins the same ones.
  std::stable_sort(aLive.begin(), aLive.end(),
                   [](const Particle* a, const Particle* b) { return a->mUpdateCount > b->mUpdateCount; });
  const size_t n = std::min(size_t(theCount), aLive.size());
  theOut.resize(n);
  std::copy(aLive.begin(), aLive.begin() + std::ptrdiff_t(n), theOut.begin());
}

void System::Serialize(Fayn::Buffer& theBuffer, const std::function<int(Fayn::Image*)>&) const {
  theBuffer.WriteLong(mInitialPoolSize);
  theBuffer.WriteLong(mPoolGrowBy);
  theBuffer.WriteLong(mUpdateCount);
  theBuffer.WriteLong(std::bit_cast<int32_t>(mOpacityFactor));
  theBuffer.WriteLong(std::bit_cast<int32_t>(mDrawScale));
}

System* System::Deserialize(const Fayn::Buffer& theBuffer, const std::function<Fayn::Image*(int)>&) {
  if (theBuffer.BytesLeftToRead() < kSavedBytes) return nullptr;
  const int32_t aPoolSize = theBuffer.ReadLong();
  const int32_t aGrowBy = theBuffer.ReadLong();
  const int32_t anUpdateCount = theBuffer.ReadLong();
  const float anOpacity = std::bit_cast<float>(theBuffer.ReadLong());
  const float aDrawScale = std::bit_cast<float>(theBuffer.ReadLong());
  if (aPoolSize < 0 || aPoolSize > kMaxPoolSize || aGrowBy < 0 || aGrowBy > kMaxPoolSize || anUpdateCount < 0)
    return nullptr;
  System* aSystem = new System(aPoolSize, aGrowBy);
  aSystem->mUpdateCount = anUpdateCount;
  aSystem->mOpacityFactor = anOpacity;
  aSystem->mDrawScale = aDrawScale;
  return aSystem;
}

}  // namespace PIL
