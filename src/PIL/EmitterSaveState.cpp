// An emitter in the particle library's save form, with its types, particles, free emitters and the
// emitters they made, and back. Indices that name nothing are refused, as are nestings deeper than the
// reader allows.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/FreeEmitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/Particle.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"

#include <limits>

namespace PIL {

namespace {

// The fewest bytes each saved entry takes; counts beyond what the bytes left could hold are refused.
constexpr int kLeastLinePointBytes = 8;
// A key is three 32-bit numbers, its frame, x and y, so 12 bytes is its exact size.
constexpr int kLeastPointKeyBytes = 12;
constexpr int kLeastTypeEntryBytes = 150;
constexpr int kLeastParticleBytes = 150;
constexpr int kLeastFreeEmitterEntryBytes = 300;
constexpr int kLeastEmitterBytes = 280;
constexpr int kLeastSettingsEntryBytes = 16;

// The order x, y, width, height is the one ReadRect expects.
void WriteRect(Fayn::Buffer& theBuffer, const Fayn::TRect<int>& theRect) {
  for (int32_t aValue : {theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight})
    WriteLong(theBuffer, aValue);
}

// A rectangle whose far edges lie inside the int range; damaged ones are refused.
bool ReadRect(StreamReader& theReader, Fayn::TRect<int>& theRect) {
  for (int* aValue : {&theRect.mX, &theRect.mY, &theRect.mWidth, &theRect.mHeight})
    *aValue = theReader.ReadLong();
  // The sums are taken in 64 bits because the fields come straight from the stream: an x of
  // 2147483000 with a width of 1000 gives 2147484000, past the int limit of 2147483647, and is
  // refused instead of wrapping to a negative edge.
  const int64_t aRight = int64_t(theRect.mX) + theRect.mWidth;
  const int64_t aBottom = int64_t(theRect.mY) + theRect.mHeight;
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (theRect.mWidth < 0 || theRect.mHeight < 0 || aRight > kMax || aBottom > kMax || aRight < kMin ||
      aBottom < kMin)
    return theReader.Fail();
  // An empty rectangle passes, since only negative sizes are refused above. A failure from an
  // earlier read shows here too.
  return theReader.Ok();
}

// The settings records of the listed types (or free emitters) that have one, each with its owner's index.
template <class Owner, class Record>
void WriteSettings(Fayn::Buffer& theBuffer, const std::vector<std::pair<Owner*, int32_t>>& theList,
                   const std::map<Owner*, Record*>& theSettings) {
  // The reader needs the count before the entries, and the list may be longer than the number of
  // records, so owners that have one are counted first.
  int32_t aCount = 0;
  for (const auto& anEntry : theList)
    if (theSettings.count(anEntry.first) != 0) ++aCount;
  WriteLong(theBuffer, aCount);
  // The map is sorted by the owners' addresses, which differ from run to run, so it serves only
  // for lookups and the list sets the order.
  for (const auto& anEntry : theList) {
    const auto aFound = theSettings.find(anEntry.first);
    if (aFound == theSettings.end()) continue;
    WriteLong(theBuffer, anEntry.first->mIndex);
    aFound->second->Serialize(theBuffer);
  }
}

}  // namespace

// The sequence of writes is the format itself: there are no tags, so Deserialize must read the
// same fields in the same order, and a field added here needs its read at the same place there.
// Spawned emitters are written by the same method, so a whole tree of emitters nests inside its
// root.
void Emitter::Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const {
  MovableObject::Serialize(theBuffer);
  WriteLong(theBuffer, mId);
  WriteBool(theBuffer, mQuadRepDisabled);
  WriteBool(theBuffer, mContinuousSpawn);
  WriteFloat(theBuffer, mSpawnAccumulator);
  WriteLong(theBuffer, mTimeOffset);
  WriteBool(theBuffer, mKillOnlySeenParticles);

  WriteLong(theBuffer, int32_t(mLinePoints.size()));
  for (const LineEmitterPoint& aPoint : mLinePoints) {
    WriteFloat(theBuffer, aPoint.mX);
    WriteFloat(theBuffer, aPoint.mY);
    WriteLong(theBuffer, int32_t(aPoint.mKeyFrames.size()));
    for (const PointKeyFrame& aKey : aPoint.mKeyFrames) {
      WriteLong(theBuffer, aKey.first);
      WriteLong(theBuffer, aKey.second.mX);
      WriteLong(theBuffer, aKey.second.mY);
    }
  }
  mScaleTimeLine.Serialize(theBuffer);
  mSettingsTimeLine.Serialize(theBuffer);

  // Types go before particles because Deserialize hands the finished type map to each particle it
  // reads. The frame saved with a type is the one at which SpawnParticles last found it due.
  WriteLong(theBuffer, int32_t(mParticleTypes.size()));
  for (const auto& [aType, aFrame] : mParticleTypes) {
    aType->Serialize(theBuffer, theImageToId);
    WriteLong(theBuffer, aFrame);
  }
  WriteLong(theBuffer, int32_t(mParticles.size()));
  for (const Particle* aParticle : mParticles) aParticle->Serialize(theBuffer);
  // Free emitters go before the spawned ones, which name the free emitter they came from by its
  // index in this list.
  WriteLong(theBuffer, int32_t(mFreeEmitters.size()));
  for (const auto& [aFree, aFrame] : mFreeEmitters) {
    aFree->Serialize(theBuffer, theImageToId);
    WriteLong(theBuffer, aFrame);
  }
  WriteLong(theBuffer, int32_t(mSpawnedEmitters.size()));
  for (const Emitter* anEmitter : mSpawnedEmitters) anEmitter->Serialize(theBuffer, theImageToId);

  // In list order, so that one system always gives the same bytes.
  WriteSettings(theBuffer, mParticleTypes, mTypeSettings);
  WriteSettings(theBuffer, mFreeEmitters, mFreeEmitterSettings);
  mSettings->Serialize(theBuffer);
  mScale->Serialize(theBuffer);

  // An id of -1 stands for no mask; the reader then leaves the mask empty.
  if (mMaskImage != nullptr)
    WriteImage(theBuffer, mMaskImage, theImageToId);
  else
    WriteLong(theBuffer, -1);
  WriteBool(theBuffer, mInvertMask);
  for (int32_t aValue : {mFrameOffset, mEmitterType, mPointCounterX, mPointCounterY})
    WriteLong(theBuffer, aValue);
  // The reader takes in a waypoint manager whether or not there was one, so an empty one is
  // written to keep the fields after it in place.
  if (mWaypoints != nullptr) {
    mWaypoints->Serialize(theBuffer);
  } else {
    WaypointManager().Serialize(theBuffer);
  }
  WriteRect(theBuffer, mKillRect);
  WriteRect(theBuffer, mClipRect);
  WriteString(theBuffer, mName);
  for (bool aValue : {mDrawReversed, mWaitForParticles, mKillFadedParticles, mRelativeEmission})
    WriteBool(theBuffer, aValue);
  for (int32_t aValue : {mPreRollUpdates, mLaunchMode, mNumPoints, mNumRows, mLinkId})
    WriteLong(theBuffer, aValue);
  WriteBool(theBuffer, mSequentialPoints);
  WriteColor(theBuffer, mTint);
  // Pointers are saved as numbers: the free emitter by its index in the maker's list, the maker by
  // its link id. In both, -1 means none.
  WriteLong(theBuffer, mParentFreeEmitter != nullptr ? mParentFreeEmitter->mIndex : -1);
  WriteLong(theBuffer, mSuperEmitter != nullptr ? mSuperEmitter->mLinkId : -1);
}

// Returns false as soon as a failure is noticed, leaving the emitter partly filled. New objects
// join their lists before they are read, so a failed read leaves none of them outside the emitter.
// Nested reads do not have their results tested one by one: a failure stays in the reader, ends
// the loops through Ok() and is caught by the checks further down.
bool Emitter::Deserialize(StreamReader& theReader, const DeflectorMap& theDeflectors,
                          const FreeEmitterMap& theFreeEmitters, const IdToImage& theIdToImage) {
  if (!theReader.Enter()) return false;
  // Leave() has to match the successful Enter() on every way out, and there are many early
  // returns; the destructor sees to it. It is declared after the test, so a refused Enter() is not
  // undone.
  struct Nesting {
    StreamReader& mReader;
    ~Nesting() { mReader.Leave(); }
  } aNesting{theReader};

  MovableObject::Deserialize(theReader, theDeflectors);
  Clear();
  mId = theReader.ReadLong();
  mQuadRepDisabled = theReader.ReadBool();
  mContinuousSpawn = theReader.ReadBool();
  mSpawnAccumulator = theReader.ReadFloat();
  mTimeOffset = theReader.ReadCounter();
  mKillOnlySeenParticles = theReader.ReadBool();
  Init();

  mLinePoints.clear();
  // With 80 bytes left, at most 10 line points are believed, so a damaged count cannot make the
  // loop grow the list without end.
  const int32_t aLinePoints = theReader.ReadCount(kLeastLinePointBytes);
  for (int32_t i = 0; i < aLinePoints && theReader.Ok(); ++i) {
    LineEmitterPoint& aPoint = mLinePoints.emplace_back();
    aPoint.mX = theReader.ReadFloat();
    aPoint.mY = theReader.ReadFloat();
    const int32_t aKeys = theReader.ReadCount(kLeastPointKeyBytes);
    for (int32_t j = 0; j < aKeys && theReader.Ok(); ++j) {
      const int32_t aFrame = theReader.ReadCounter();
      const int32_t x = theReader.ReadLong();
      const int32_t y = theReader.ReadLong();
      aPoint.mKeyFrames.emplace_back(aFrame, Fayn::TPoint<int>(x, y));
    }
    // UpdateLineEmitter stops at the first key later than the current frame, which only works on
    // keys in rising order. The stable sort keeps keys of one frame in their saved order.
    std::stable_sort(aPoint.mKeyFrames.begin(), aPoint.mKeyFrames.end(), SortPointKeyFrames);
  }
  mScaleTimeLine.Deserialize(theReader, EmitterScale::Instantiate);
  mSettingsTimeLine.Deserialize(theReader, EmitterSettings::Instantiate);

  // A type's index is its place in the list, as AddParticleType gave it.
  ParticleTypeMap aTypes;
  const int32_t aTypeCount = theReader.ReadCount(kLeastTypeEntryBytes);
  for (int32_t i = 0; i < aTypeCount && theReader.Ok(); ++i) {
    ParticleType* aType = new ParticleType();
    mParticleTypes.emplace_back(aType, 0);
    aType->Deserialize(theReader, theIdToImage);
    mParticleTypes.back().second = theReader.ReadCounter();
    // Particles and settings records refer to types by index, so an index that differs from the
    // place in the list would tie them to the wrong type.
    if (aType->mIndex != i) return theReader.Fail();
    aTypes[i] = aType;
  }

  const int32_t aParticles = theReader.ReadCount(kLeastParticleBytes);
  // Particles come from the system's pool, so an emitter without a system can only load a save
  // that holds none.
  if (aParticles > 0 && mSystem == nullptr) return theReader.Fail();
  for (int32_t i = 0; i < aParticles && theReader.Ok(); ++i) {
    Particle* aParticle = mSystem->AllocateParticle();
    mParticles.push_back(aParticle);
    aParticle->Deserialize(theReader, theDeflectors, aTypes);
  }

  FreeEmitterMap aFreeEmitters;
  const int32_t aFreeCount = theReader.ReadCount(kLeastFreeEmitterEntryBytes);
  for (int32_t i = 0; i < aFreeCount && theReader.Ok(); ++i) {
    FreeEmitter* aFree = new FreeEmitter();
    mFreeEmitters.emplace_back(aFree, 0);
    aFree->Deserialize(theReader, theIdToImage);
    mFreeEmitters.back().second = theReader.ReadCounter();
    // The same rule as for types: spawned emitters and settings records find their free emitter by
    // this index.
    if (aFree->mIndex != i) return theReader.Fail();
    aFreeEmitters[i] = aFree;
  }

  const int32_t aSpawned = theReader.ReadCount(kLeastEmitterBytes);
  for (int32_t i = 0; i < aSpawned && theReader.Ok(); ++i) {
    Emitter* anEmitter = new Emitter();
    // The system must be set before the read, since a nested emitter with particles is refused
    // without one.
    anEmitter->mSystem = mSystem;
    mSpawnedEmitters.push_back(anEmitter);
    // The nested emitter gets this emitter's own free emitters, not theFreeEmitters, because its
    // saved parent index counts within this list.
    anEmitter->Deserialize(theReader, theDeflectors, aFreeEmitters, theIdToImage);
  }

  const int32_t aTypeSettings = theReader.ReadCount(kLeastSettingsEntryBytes);
  for (int32_t i = 0; i < aTypeSettings && theReader.Ok(); ++i) {
    const auto aType = aTypes.find(theReader.ReadLong());
    if (!theReader.Ok() || aType == aTypes.end()) return theReader.Fail();
    // The reference is to the map's own slot, so a new record is stored at once. If an index comes
    // twice, the second entry is read into the first one's record and nothing is leaked.
    ParticleSettings*& aRecord = mTypeSettings[aType->second];
    if (aRecord == nullptr) aRecord = new ParticleSettings();
    aRecord->Deserialize(theReader);
  }
  const int32_t aFreeSettings = theReader.ReadCount(kLeastSettingsEntryBytes);
  for (int32_t i = 0; i < aFreeSettings && theReader.Ok(); ++i) {
    const auto aFree = aFreeEmitters.find(theReader.ReadLong());
    if (!theReader.Ok() || aFree == aFreeEmitters.end()) return theReader.Fail();
    FreeEmitterSettings*& aRecord = mFreeEmitterSettings[aFree->second];
    if (aRecord == nullptr) aRecord = new FreeEmitterSettings();
    aRecord->Deserialize(theReader);
  }
  mSettings->Deserialize(theReader);
  mScale->Deserialize(theReader);

  const int32_t aMaskId = theReader.ReadLong();
  const bool invert = theReader.ReadBool();
  // Stops before an id from a failed read can be used to look up a picture.
  if (!theReader.Ok()) return false;
  mMaskImage = nullptr;
  mInvertMask = invert;
  // The lookup function may be empty; the mask then stays null while the invert flag is still
  // taken over.
  if (aMaskId != -1 && theIdToImage) {
    Fayn::Image* aMask = theIdToImage(aMaskId);
    // Only a picture with pixels can say where to emit.
    SetAreaMask(aMask != nullptr ? aMask->AsMemoryImage() : nullptr, invert);
  }

  mFrameOffset = theReader.ReadCounter();
  mEmitterType = theReader.ReadLong();
  for (int32_t* aValue : {&mPointCounterX, &mPointCounterY}) *aValue = theReader.ReadCounter();
  mWaypoints->Deserialize(theReader);
  // The results are not tested here, as a refused rectangle marks the reader as failed and the
  // Ok() check below returns false.
  ReadRect(theReader, mKillRect);
  ReadRect(theReader, mClipRect);
  mName = theReader.ReadString();
  for (bool* aValue : {&mDrawReversed, &mWaitForParticles, &mKillFadedParticles, &mRelativeEmission})
    *aValue = theReader.ReadBool();
  mPreRollUpdates = theReader.ReadCounter();
  mLaunchMode = theReader.ReadLong();
  for (int32_t* aValue : {&mNumPoints, &mNumRows}) *aValue = theReader.ReadCounter();
  mLinkId = theReader.ReadLong();
  mSequentialPoints = theReader.ReadBool();
  mTint = theReader.ReadColor();
  // A pre-roll runs at once within one update: a damaged one must not stall the game.
  if (mPreRollUpdates > kMaxSavedPreRoll) return theReader.Fail();

  const int32_t aParent = theReader.ReadLong();
  // Only the number can be kept for now: the maker is still in the middle of its own read, and its
  // link id comes after its spawned emitters in the stream.
  mSuperEmitterId = theReader.ReadLong();
  if (!theReader.Ok()) return false;
  mParentFreeEmitter = nullptr;
  // The index is looked up in the map the caller gave, which for a nested emitter holds its
  // maker's free emitters.
  if (aParent != -1) {
    const auto aFound = theFreeEmitters.find(aParent);
    if (aFound == theFreeEmitters.end()) return theReader.Fail();
    mParentFreeEmitter = aFound->second;
  }
  // The emitters this one made name it by its link id, read only now: without the link a save made after
  // loading would say they have no maker.
  for (Emitter* aMade : mSpawnedEmitters) {
    // If this emitter's link id is 7, a child that saved 7 is tied to it and its pending id goes
    // back to -1. A child with another id keeps it pending.
    if (aMade->mSuperEmitterId == -1 || aMade->mSuperEmitterId != mLinkId) continue;
    aMade->mSuperEmitter = this;
    aMade->mSuperEmitterId = -1;
  }
  return true;
}

}  // namespace PIL
