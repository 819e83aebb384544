/*
 * Keeps the life-fraction records of what an emitter makes in a list sorted by fraction, which
 * owns its heap records. Adding, copying and loading put records in, and a copy or load first
 * deletes those already there. Saving writes the count ahead of the records, and loading checks it
 * against a limit before allocating.
 */
#include "PIL/CreationKeys.h"

#include "PIL/FreeEmitterSettings.h"
#include "PIL/FreeEmitterVariance.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/PILStream.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleVariance.h"

#include <algorithm>

namespace PIL {

bool LifePctSort(const LifePctSetting& a, const LifePctSetting& b) { return a.first < b.first; }

LifetimeSettings* AddLifePctSetting(std::vector<LifePctSetting>& theList, float theLifeFraction,
                                    LifetimeSettings* theSettings, float theSecondFraction, bool returnCopy,
                                    bool marksFraction) {
  if (theSettings == nullptr) return nullptr;
  if (marksFraction) theSettings->mLifePct = theLifeFraction;
  theList.emplace_back(theLifeFraction, theSettings);
  std::stable_sort(theList.begin(), theList.end(), LifePctSort);
  // A negative second fraction ends the work here, so returnCopy counts only together with a real
  // second fraction.
  if (theSecondFraction < 0) return nullptr;
  // The -1 stops the recursion after one level. With 0.2, 0.8 and marksFraction, the copy starts
  // with an mLifePct of 0.2 and is then marked 0.8.
  AddLifePctSetting(theList, theSecondFraction, new LifetimeSettings(*theSettings), -1.0f, false,
                    marksFraction);
  return returnCopy ? new LifetimeSettings(*theSettings) : nullptr;
}

template <class Settings, class Variance>
void CreationKeys<Settings, Variance>::CopyCreationKeys(const CreationKeys& theOther, bool marksFraction) {
  mSettingsTimeLine = theOther.mSettingsTimeLine;
  mVarianceTimeLine = theOther.mVarianceTimeLine;
  // theOther must be another object: its list is read only after this one's records are gone.
  DeleteLifePctSettings();
  for (const LifePctSetting& aSetting : theOther.mLifePctSettings)
    AddLifePctSetting(mLifePctSettings, aSetting.first, new LifetimeSettings(*aSetting.second), -1.0f, false,
                      marksFraction);
}

template <class Settings, class Variance>
void CreationKeys<Settings, Variance>::DeleteLifePctSettings() {
  for (LifePctSetting& aSetting : mLifePctSettings) delete aSetting.second;
  mLifePctSettings.clear();
}

template <class Settings, class Variance>
void CreationKeys<Settings, Variance>::SerializeLifePctSettings(Fayn::Buffer& theBuffer) const {
  WriteLong(theBuffer, int32_t(mLifePctSettings.size()));
  for (const LifePctSetting& aSetting : mLifePctSettings) {
    WriteFloat(theBuffer, aSetting.first);
    aSetting.second->Serialize(theBuffer);
  }
}

template <class Settings, class Variance>
bool CreationKeys<Settings, Variance>::DeserializeLifePctSettings(StreamReader& theReader) {
  // A fraction and ten values of 2 bytes at least.
  constexpr int kLeastLifePctBytes = 22;
  DeleteLifePctSettings();
  const int32_t aCount = theReader.ReadCount(kLeastLifePctBytes);
  if (aCount > kMaxSavedLifePctSettings) return theReader.Fail();
  for (int32_t i = 0; i < aCount && theReader.Ok(); ++i) {
    const float aFraction = theReader.ReadFloat();
    LifetimeSettings* aSettings = new LifetimeSettings();
    // Listed before it is read, so a record whose read fails still has an owner that deletes it.
    mLifePctSettings.emplace_back(aFraction, aSettings);
    aSettings->Deserialize(theReader);
  }
  std::stable_sort(mLifePctSettings.begin(), mLifePctSettings.end(), LifePctSort);
  return true;
}

// The member bodies stand in this source file, so the pairs used elsewhere have to be instantiated
// here.
template class CreationKeys<ParticleSettings, ParticleVariance>;
template class CreationKeys<FreeEmitterSettings, FreeEmitterVariance>;

}  // namespace PIL
