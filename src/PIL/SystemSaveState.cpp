// A whole particle system in its save form, and back: the header, the forces, the deflectors and every
// emitter with its frame counter and id. The bytes come from saved games and are read as hostile.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "PIL/Deflector.h"
#include "PIL/Emitter.h"
#include "PIL/Force.h"
#include "PIL/System.h"

#include <limits>
#include <memory>
#include <set>

namespace PIL {

namespace {

// The fewest bytes each saved entry takes; counts beyond what the bytes left could hold are refused.
constexpr int kLeastForceBytes = 60;
constexpr int kLeastDeflectorBytes = 140;
constexpr int kLeastEmitterEntryBytes = 280;

}  // namespace

void System::Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const {
  WriteLong(theBuffer, mPoolGrowBy);
  WriteLong(theBuffer, mInitialPoolSize);
  WriteFloat(theBuffer, mSoftwareSpawnFactor);
  for (int32_t aValue : {mEmitterCursor, mForceCursor, mDeflectorCursor, mUpdateCount, mLife, mMinSpawnFrame,
                         mMaxParticleCount})
    WriteLong(theBuffer, aValue);
  WriteFloat(theBuffer, mLastX);
  WriteFloat(theBuffer, mLastY);
  WriteBool(theBuffer, mWaitForEmitters);
  WriteBool(theBuffer, mForceStopEmitting);
  WriteFloat(theBuffer, mOpacityFactor);
  WriteFloat(theBuffer, mDrawScale);
  WriteLong(theBuffer, mLastEmitterId);

  WriteLong(theBuffer, int32_t(mForces.size()));
  for (const Force* aForce : mForces) aForce->Serialize(theBuffer);
  WriteLong(theBuffer, int32_t(mDeflectors.size()));
  for (const Deflector* aDeflector : mDeflectors) aDeflector->Serialize(theBuffer);
  WriteLong(theBuffer, int32_t(mEmitters.size()));
  for (const auto& [anEmitter, aFrame] : mEmitters) {
    anEmitter->Serialize(theBuffer, theImageToId);
    WriteLong(theBuffer, aFrame);
    int32_t anId = -1;
    for (const auto& [aKey, aMapped] : mEmittersById) {
      if (aMapped == anEmitter) {
        anId = aKey;
        break;
      }
    }
    WriteLong(theBuffer, anId);
  }
}

System* System::Deserialize(const Fayn::Buffer& theBuffer, const IdToImage& theIdToImage) {
  StreamReader aReader(theBuffer);
  const int32_t aGrowBy = aReader.ReadLong();
  const int32_t aPoolSize = aReader.ReadLong();
  if (!aReader.Ok() || aPoolSize < 0 || aPoolSize > kMaxSavedPoolSize || aGrowBy > kMaxSavedPoolSize)
    return nullptr;
  std::unique_ptr<System> aSystem(new System(aPoolSize, aGrowBy));
  if (!aSystem->ReadBody(aReader, theIdToImage)) return nullptr;
  return aSystem.release();
}

bool System::ReadBody(StreamReader& theReader, const IdToImage& theIdToImage) {
  mSoftwareSpawnFactor = theReader.ReadFloat();
  for (int32_t* aValue : {&mEmitterCursor, &mForceCursor, &mDeflectorCursor}) *aValue = theReader.ReadLong();
  for (int32_t* aValue : {&mUpdateCount, &mLife, &mMinSpawnFrame, &mMaxParticleCount})
    *aValue = theReader.ReadCounter();
  mLastX = theReader.ReadFloat();
  mLastY = theReader.ReadFloat();
  mWaitForEmitters = theReader.ReadBool();
  mForceStopEmitting = theReader.ReadBool();
  mOpacityFactor = theReader.ReadFloat();
  mDrawScale = theReader.ReadFloat();
  mLastEmitterId = theReader.ReadLong();
  // Ids go on from the last one handed out, which must leave room for the next.
  if (mEmitterCursor < 0 || mForceCursor < 0 || mDeflectorCursor < 0 || mLastEmitterId < 0 ||
      mLastEmitterId == std::numeric_limits<int32_t>::max())
    return theReader.Fail();

  const int32_t aForces = theReader.ReadCount(kLeastForceBytes);
  for (int32_t i = 0; i < aForces && theReader.Ok(); ++i) {
    Force* aForce = new Force();
    mForces.push_back(aForce);
    aForce->mSystem = this;
    aForce->Deserialize(theReader);
  }

  DeflectorMap aDeflectors;
  const int32_t aDeflectorCount = theReader.ReadCount(kLeastDeflectorBytes);
  for (int32_t i = 0; i < aDeflectorCount && theReader.Ok(); ++i) {
    Deflector* aDeflector = new Deflector();
    mDeflectors.push_back(aDeflector);
    aDeflector->mSystem = this;
    if (!aDeflector->Deserialize(theReader)) break;
    // Objects remember deflectors by id: two of one id would make that memory ambiguous.
    if (!aDeflectors.emplace(aDeflector->mId, aDeflector).second) return theReader.Fail();
  }

  const FreeEmitterMap aNoFreeEmitters;
  const int32_t anEmitters = theReader.ReadCount(kLeastEmitterEntryBytes);
  for (int32_t i = 0; i < anEmitters && theReader.Ok(); ++i) {
    Emitter* anEmitter = new Emitter();
    anEmitter->mSystem = this;
    mEmitters.emplace_back(anEmitter, 0);
    if (!anEmitter->Deserialize(theReader, aDeflectors, aNoFreeEmitters, theIdToImage)) break;
    mEmitters.back().second = theReader.ReadCounter();
    const int32_t anId = theReader.ReadLong();
    if (anId == -1) continue;
    if (anId <= 0 || anId > mLastEmitterId || !mEmittersById.emplace(anId, anEmitter).second)
      return theReader.Fail();
  }
  return theReader.Ok();
}

}  // namespace PIL
