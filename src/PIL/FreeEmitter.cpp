/*
 * Holds what is needed to spawn emitters from an emitter: keyed settings and variances, lifetime
 * settings and an owned template. GetCreationParams first brings the current records to a frame,
 * then derives the life and the spawn interval from them. Copying is deep for the template, and
 * loading replaces it with a new one.
 */
#include "PIL/FreeEmitter.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "PIL/Emitter.h"
#include "PIL/FreeEmitterSettings.h"
#include "PIL/FreeEmitterVariance.h"
#include "PIL/LifetimeSettings.h"

#include <algorithm>
#include <limits>

namespace PIL {

namespace {

// Half a remainder by v when v is beyond -1..1, else nothing.
int64_t HalfSpread(int64_t v) { return v < -1 || v > 1 ? (int64_t(Fayn::Rand()) % v) / 2 : 0; }

}  // namespace

FreeEmitter::FreeEmitter() = default;

// Delegating to the default constructor makes mTemplate null first, so the assignment does not
// take an unset pointer for a template to reuse.
FreeEmitter::FreeEmitter(const FreeEmitter& theOther) : FreeEmitter() { *this = theOther; }

FreeEmitter::~FreeEmitter() { delete mTemplate; }

// An existing template is assigned in place, otherwise one is made or removed to match the other
// side. mIndex is not copied: it is a place in an owner's list, and a newly constructed copy has
// -1.
FreeEmitter& FreeEmitter::operator=(const FreeEmitter& theOther) {
  if (this == &theOther) return *this;
  CopyCreationKeys(theOther, true);
  mKeepAspect = theOther.mKeepAspect;
  if (theOther.mTemplate == nullptr) {
    delete mTemplate;
    mTemplate = nullptr;
  } else if (mTemplate != nullptr) {
    *mTemplate = *theOther.mTemplate;
  } else {
    mTemplate = new Emitter(*theOther.mTemplate);
  }
  return *this;
}

LifetimeSettings* FreeEmitter::AddLifetimeKeyFrame(float theLifeFraction, LifetimeSettings* theSettings,
                                                   float theSecondFraction, bool returnCopy) {
  return AddLifePctSetting(mLifePctSettings, theLifeFraction, theSettings, theSecondFraction, returnCopy,
                           true);
}

void FreeEmitter::GetCreationParams(int theFrame, int* theLife, float* theInterval,
                                    FreeEmitterSettings* theSettings, FreeEmitterVariance* theVariance) {
  // Has to come first, because the life and the interval below are read from the current records.
  // With mNumber 25 the interval is 100 / 25 = 4 updates.
  UpdateCreationKeys(theFrame, theSettings, theVariance);
  if (theLife != nullptr) *theLife = GetRandomizedLife();
  // With no number the interval is infinite: never due.
  if (theInterval != nullptr) *theInterval = 100.0f / float(CurrentSettings().mNumber);
}

int FreeEmitter::GetRandomizedLife() const {
  const int64_t v = CurrentVariance().mLifeVar;
  const int64_t d1 = HalfSpread(v);
  const int64_t d2 = HalfSpread(v);
  const int64_t aLife = (int64_t(CurrentSettings().mLife) - d1 + d2) * 10;
  return int(
      std::clamp<int64_t>(aLife, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void FreeEmitter::Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const {
  mSettingsTimeLine.Serialize(theBuffer);
  mVarianceTimeLine.Serialize(theBuffer);
  WriteBool(theBuffer, mKeepAspect);
  WriteLong(theBuffer, mIndex);
  SerializeLifePctSettings(theBuffer);
  // The reader always makes a template; an empty one stands in for none.
  if (mTemplate != nullptr)
    mTemplate->Serialize(theBuffer, theImageToId);
  else
    Emitter().Serialize(theBuffer, theImageToId);
}

bool FreeEmitter::Deserialize(StreamReader& theReader, const IdToImage& theIdToImage) {
  mSettingsTimeLine.Deserialize(theReader, FreeEmitterSettings::Instantiate);
  mVarianceTimeLine.Deserialize(theReader, FreeEmitterVariance::Instantiate);
  mKeepAspect = theReader.ReadBool();
  mIndex = theReader.ReadLong();
  // A failure up to here leaves the previous template in place.
  if (!DeserializeLifePctSettings(theReader) || !theReader.Ok()) return false;
  delete mTemplate;
  // The member owns the new template before it is read, so the destructor frees it even when
  // reading fails.
  mTemplate = new Emitter();
  return mTemplate->Deserialize(theReader, DeflectorMap(), FreeEmitterMap(), theIdToImage);
}

}  // namespace PIL
