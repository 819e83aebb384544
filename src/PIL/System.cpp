/*
 * Runs a particle system: it owns the emitters, forces, deflectors and pooled particles, and
 * advances them together once per Update. Update lets forces and deflectors act on the emitters
 * first, then steps each emitter with its own frame counter and a verdict on whether it may spawn.
 * Emitters draw their particles from one shared pool, whose first mPoolUsed entries are the live
 * ones; allocation, return and the search for the oldest all rest on that order. Draw counts its
 * calls, which the frame-rate measurement at the end of Update uses.
 */
#include "PIL/System.h"

#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "PIL/Deflector.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterSettings.h"
#include "PIL/Force.h"
#include "PIL/FrameCount.h"
#include "PIL/Particle.h"
#include "PIL/ParticleType.h"

#include <algorithm>
#include <limits>

namespace PIL {

System::System(int theInitialPoolSize, int theGrowBy)
    : mPoolGrowBy(theGrowBy), mInitialPoolSize(theInitialPoolSize) {
  AddPoolParticles(theInitialPoolSize);
}

System::~System() {
  delete mDebugFont;
  mDebugFont = nullptr;
  // Clean empties every list it deletes from, so running it here after an explicit call deletes
  // nothing twice.
  Clean();
}

void System::Clean() {
  // The emitters give their particles back to the pool, so they go first.
  for (auto& [anEmitter, aFrame] : mEmitters) delete anEmitter;
  mEmitters.clear();
  for (Force* aForce : mForces) delete aForce;
  for (Deflector* aDeflector : mDeflectors) delete aDeflector;
  mForces.clear();
  mDeflectors.clear();
  mPool.clear();
  mPool.shrink_to_fit();
  mPoolBlocks.clear();
}

void System::AddPoolParticles(int theCount) {
  if (theCount <= 0) return;
  // Each growth gets a block of its own, so particles already handed out keep their addresses;
  // only the pointer list may be reallocated.
  mPoolBlocks.push_back(std::make_unique<Particle[]>(size_t(theCount)));
  Particle* aBlock = mPoolBlocks.back().get();
  mPool.reserve(mPool.size() + size_t(theCount));
  for (int i = 0; i < theCount; ++i) mPool.push_back(&aBlock[i]);
  mPoolSize = int32_t(mPool.size());
}

void System::ForceStopEmitting(bool stop) {
  mForceStopEmitting = stop;
  if (stop) mLife = 0;
}

Particle* System::AllocateParticle() {
  // A step of 0 or less would hand out a slot past the pool.
  if (mPoolUsed >= mPoolSize) AddPoolParticles(std::max(mPoolGrowBy, 1));
  // The live entries come first, so the slot at mPoolUsed is the first free one. With 2 of 2 in
  // use and a growth step of 4, the pool becomes 6, slot 2 is handed out and mPoolUsed becomes 3.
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
  // Swapping keeps the live entries contiguous without shifting the rest. With A B C D live,
  // returning B leaves A D C live and B in the first free slot. B keeps its old index 1, but that
  // slot now holds D, so returning B again fails the test above.
  Particle* aLast = mPool[size_t(mPoolUsed - 1)];
  mPool[size_t(mPoolUsed - 1)] = theParticle;
  mPool[size_t(anIndex)] = aLast;
  aLast->mPoolIndex = anIndex;
  --mPoolUsed;
}

void System::GetOldestParticles(int theCount, std::vector<Particle*>& theOut) const {
  if (theCount <= 0) return;
  // The sort works on a copy because each live particle's mPoolIndex must go on matching its slot
  // in mPool.
  std::vector<Particle*> aLive(mPool.begin(), mPool.begin() + mPoolUsed);
  // Stable, so particles of one age keep their pool order and a replay thins the same ones.
  std::stable_sort(aLive.begin(), aLive.end(),
                   [](const Particle* a, const Particle* b) { return a->mUpdateCount > b->mUpdateCount; });
  const size_t n = std::min(size_t(theCount), aLive.size());
  theOut.resize(n);
  std::copy(aLive.begin(), aLive.begin() + std::ptrdiff_t(n), theOut.begin());
}

int System::AddEmitter(Emitter* theEmitter) {
  // Ownership has passed even on failure, so the emitter is deleted and the caller must not use it
  // after -1. The largest id is refused because the next increment would overflow.
  if (theEmitter == nullptr || mLastEmitterId == std::numeric_limits<int32_t>::max()) {
    delete theEmitter;
    return -1;
  }
  theEmitter->mSystem = this;
  theEmitter->Move(mLastX, mLastY);
  mEmitters.emplace_back(theEmitter, 0);
  ++mLastEmitterId;
  mEmittersById[mLastEmitterId] = theEmitter;
  theEmitter->mId = mLastEmitterId;
  theEmitter->mLinkId = mLastEmitterId;
  return mLastEmitterId;
}

void System::AddForce(Force* theForce) {
  if (theForce == nullptr) return;
  mForces.push_back(theForce);
  theForce->mSystem = this;
}

void System::AddDeflector(Deflector* theDeflector) {
  if (theDeflector == nullptr) return;
  mDeflectors.push_back(theDeflector);
  theDeflector->mSystem = this;
  // The id is the position in the list, starting at 0. Loading a saved system refuses two
  // deflectors with the same id.
  theDeflector->mId = int32_t(mDeflectors.size()) - 1;
}

Emitter* System::GetEmitter(int theId) const {
  const auto aFound = mEmittersById.find(theId);
  return aFound != mEmittersById.end() ? aFound->second : nullptr;
}

void System::DeleteEmitter(int theId) {
  const auto anEntry = std::find_if(mEmitters.begin(), mEmitters.end(),
                                    [theId](const auto& theEntry) { return theEntry.first->mId == theId; });
  if (anEntry != mEmitters.end()) {
    delete anEntry->first;
    mEmitters.erase(anEntry);
  }
  // An id never handed out gains no entry.
  const auto aFound = mEmittersById.find(theId);
  // The key stays with a null value, so GetEmitter answers null for a deleted emitter just as for
  // an unknown id.
  if (aFound != mEmittersById.end()) aFound->second = nullptr;
}

namespace {

// The element at the cursor, which then moves on; at the end (or a cursor out of the list) null, and the
// cursor starts again.
template <typename T, typename Get>
auto NextOf(const std::vector<T>& theList, int32_t& theCursor, int* theIndex, Get theGet) {
  // With two elements, successive calls give the first, the second, then null, and the next call
  // starts over. A walk abandoned early resumes where it stopped. The decltype only names the
  // pointer type and never evaluates theList[0], so an empty list is not read.
  if (theCursor < 0 || size_t(theCursor) >= theList.size()) {
    theCursor = 0;
    return decltype(theGet(theList[0]))(nullptr);
  }
  if (theIndex != nullptr) *theIndex = theCursor;
  return theGet(theList[size_t(theCursor++)]);
}

}  // namespace

Emitter* System::GetNextEmitter(int* theIndex) {
  return NextOf(mEmitters, mEmitterCursor, theIndex, [](const auto& e) { return e.first; });
}

Force* System::GetNextForce() {
  return NextOf(mForces, mForceCursor, nullptr, [](Force* f) { return f; });
}

Deflector* System::GetNextDeflector() {
  return NextOf(mDeflectors, mDeflectorCursor, nullptr, [](Deflector* d) { return d; });
}

void System::SetImageName(const std::string& theName, Fayn::Image* theImage) {
  for (auto& [anEmitter, aFrame] : mEmitters) {
    for (auto& [aType, aLastSpawn] : anEmitter->mParticleTypes) {
      if (!BorlLib::StrEquals(aType->mImageName, theName, true)) continue;
      Fayn::Image* anOld = aType->mImage;
      // Passing the image the type already has must not delete it. mOwnsImage is left as it was,
      // so the new image is owned exactly when the old one was.
      if (aType->mOwnsImage && anOld != nullptr && anOld != theImage) delete anOld;
      aType->mImage = theImage;
      // The live particles drew the old image, which may be gone now.
      for (Particle* aParticle : anEmitter->mParticles)
        if (aParticle->mType == aType) aParticle->mImage = theImage;
      return;
    }
  }
}

void System::Update() {
  if (!mFPSTimer.IsRunning()) mFPSTimer.Start();
  for (Force* aForce : mForces) {
    aForce->Update(mUpdateCount);
    for (auto& [anEmitter, aFrame] : mEmitters) anEmitter->ApplyForce(aForce);
  }
  for (Deflector* aDeflector : mDeflectors) {
    aDeflector->Update(mUpdateCount);
    for (auto& [anEmitter, aFrame] : mEmitters) anEmitter->ApplyDeflector(aDeflector);
  }
  for (auto& [anEmitter, aFrame] : mEmitters) {
    // Pre-roll runs an emitter's waiting updates at once, and only once, since the count is then
    // zeroed. With 3 waiting and a counter of 0, it runs frames 1 to 3 here and frame 4 below.
    // Neither mTimeOffset nor the particle cap applies here.
    const int aPreRoll = anEmitter->mPreRollUpdates;
    for (int i = 0; i < aPreRoll; ++i) {
      aFrame = AddFrames(aFrame, 1);
      const bool aMaySpawn =
          !mForceStopEmitting && (mLife < 0 || aFrame < mLife) && mUpdateCount >= mMinSpawnFrame;
      anEmitter->Update(aFrame, aMaySpawn);
    }
    if (aPreRoll > 0) anEmitter->mPreRollUpdates = 0;
  }
  // Counted once before the loop, so every emitter is judged by the same total. With a cap of 100,
  // spawning goes on at 100 particles and stops at 101.
  const int aTotal = GetTotalParticles();
  mUpdateCount = AddFrames(mUpdateCount, 1);
  for (auto& [anEmitter, aFrame] : mEmitters) {
    aFrame = AddFrames(aFrame, 1);
    // The offset shifts only the frame passed on and tested against the life; the stored counter
    // advances by one regardless.
    const int32_t f = AddFrames(aFrame, anEmitter->mTimeOffset);
    bool aMaySpawn = !mForceStopEmitting && (mLife < 0 || f < mLife);
    if (mUpdateCount < mMinSpawnFrame || (mParticleCap > 0 && aTotal > mParticleCap)) aMaySpawn = false;
    anEmitter->Update(f, aMaySpawn);
  }
  MeasureFrameRate();
}

void System::Draw(Fayn::Graphics* g, bool debug, int x, int y) {
  ++mDrawsSinceMeasure;
  for (auto& [anEmitter, aFrame] : mEmitters) anEmitter->Draw(g, 1.0f, 1.0f);
  if (!debug) return;
  if (mDebugFont == nullptr) mDebugFont = new Fayn::SysFont("Courier", 14, false, false, false);
  g->SetFont(mDebugFont);
  const Fayn::FaynString aFirst = Fayn::StrFormat(L"^FF0000^Max Particles: %d, ^FFFF00^Current Particles: %d",
                                                  GetMaxParticleCount(), GetTotalParticles());
  const Fayn::FaynString aSecond = Fayn::StrFormat(L"^0000FF^Num emitters: %d", int(mEmitters.size()));
  const int aHeight = mDebugFont->GetHeight();
  const int anAscent = mDebugFont->GetAscent();
  g->SetColor(Fayn::Color(0, 0, 0, 128));
  // The box leaves a margin of 2 pixels around two text lines. With y 10, height 16 and ascent 12,
  // it is 36 high and the lines are written at 24 and 40.
  g->WinFillRect(x, y, mDebugFont->StringWidth(aFirst) + 4, 2 * aHeight + 4);
  g->WriteString(aFirst, x + 2, y + anAscent + 2, -1, -1, true, 0, -1, -1);
  g->WriteString(aSecond, x + 2, y + aHeight + anAscent + 2, -1, -1, true, 0, -1, -1);
}

void System::SetPos(float theX, float theY) {
  // AddEmitter moves later emitters by this position, so it must be kept up to date even while the
  // list is empty.
  mLastX = theX;
  mLastY = theY;
  for (auto& [anEmitter, aFrame] : mEmitters) anEmitter->SetPos(theX, theY);
}

void System::Move(float theDX, float theDY) {
  mLastX += theDX;
  mLastY += theDY;
  for (auto& [anEmitter, aFrame] : mEmitters) anEmitter->Move(theDX, theDY);
}

bool System::Done() const {
  // A negative life never ends. ForceStopEmitting sets it to 0, which leaves only the wait for
  // particles.
  if (mLife < 0 || mUpdateCount < mLife) return false;
  if (!mWaitForEmitters) return true;
  return std::none_of(mEmitters.begin(), mEmitters.end(), [](const auto& theEntry) {
    // Single particles are left out of the count: an emitter with 3 particles, all single, does
    // not hold the system back, while a fourth ordinary one does.
    return theEntry.first->NumParticles() - theEntry.first->GetNumSingleParticles() >= 1;
  });
}

int System::GetTotalParticles() const {
  int aTotal = 0;
  for (const auto& [anEmitter, aFrame] : mEmitters) aTotal += anEmitter->NumParticles();
  return aTotal;
}

int System::CountSpawnedEmitters() const {
  int aCount = 0;
  for (const auto& [anEmitter, aFrame] : mEmitters) aCount += anEmitter->CountSpawnedEmitters();
  return aCount;
}

}  // namespace PIL
