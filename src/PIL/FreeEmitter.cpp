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

FreeEmitter::FreeEmitter() {
  mSettingsTimeLine.mCurrentSettings = new FreeEmitterSettings();
  mVarianceTimeLine.mCurrentSettings = new FreeEmitterVariance();
}

FreeEmitter::FreeEmitter(const FreeEmitter& theOther) : FreeEmitter() { *this = theOther; }

FreeEmitter::~FreeEmitter() {
  delete mTemplate;
  DeleteLifePctSettings();
}

void FreeEmitter::DeleteLifePctSettings() {
  for (LifePctSetting& aSetting : mLifePctSettings) delete aSetting.second;
  mLifePctSettings.clear();
}

FreeEmitter& FreeEmitter::operator=(const FreeEmitter& theOther) {
  if (this == &theOther) return *this;
  mSettingsTimeLine = theOther.mSettingsTimeLine;
  mVarianceTimeLine = theOther.mVarianceTimeLine;
  mKeepAspect = theOther.mKeepAspect;
  if (theOther.mTemplate == nullptr) {
    delete mTemplate;
    mTemplate = nullptr;
  } else if (mTemplate != nullptr) {
    *mTemplate = *theOther.mTemplate;
  } else {
    mTemplate = new Emitter(*theOther.mTemplate);
  }
  DeleteLifePctSettings();
  for (const LifePctSetting& aSetting : theOther.mLifePctSettings)
    AddLifetimeKeyFrame(aSetting.first, new LifetimeSettings(*aSetting.second), -1.0f, false);
  return *this;
}

FreeEmitterSettings* FreeEmitter::AddSettingsKeyFrame(int theFrame, FreeEmitterSettings* theSettings,
                                                      int theSecondFrame, bool returnCopy) {
  return AddKeyFrames(mSettingsTimeLine, theFrame, theSettings, theSecondFrame, returnCopy);
}

FreeEmitterVariance* FreeEmitter::AddVarianceKeyFrame(int theFrame, FreeEmitterVariance* theVariance,
                                                      int theSecondFrame, bool returnCopy) {
  return AddKeyFrames(mVarianceTimeLine, theFrame, theVariance, theSecondFrame, returnCopy);
}

LifetimeSettings* FreeEmitter::AddLifetimeKeyFrame(float theLifeFraction, LifetimeSettings* theSettings,
                                                   float theSecondFraction, bool returnCopy) {
  return AddLifePctSetting(mLifePctSettings, theLifeFraction, theSettings, theSecondFraction, returnCopy,
                           true);
}

const FreeEmitterSettings& FreeEmitter::CurrentSettings() const {
  return static_cast<const FreeEmitterSettings&>(*mSettingsTimeLine.mCurrentSettings);
}

const FreeEmitterVariance& FreeEmitter::CurrentVariance() const {
  return static_cast<const FreeEmitterVariance&>(*mVarianceTimeLine.mCurrentSettings);
}

void FreeEmitter::GetCreationParams(int theFrame, int* theLife, float* theInterval,
                                    FreeEmitterSettings* theSettings, FreeEmitterVariance* theVariance) {
  mSettingsTimeLine.Update(theFrame);
  mVarianceTimeLine.Update(theFrame);
  TakeCurrent(mSettingsTimeLine, theSettings);
  TakeCurrent(mVarianceTimeLine, theVariance);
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
  WriteLong(theBuffer, int32_t(mLifePctSettings.size()));
  for (const LifePctSetting& aSetting : mLifePctSettings) {
    WriteFloat(theBuffer, aSetting.first);
    aSetting.second->Serialize(theBuffer);
  }
  // The reader always makes a template; an empty one stands in for none.
  if (mTemplate != nullptr)
    mTemplate->Serialize(theBuffer, theImageToId);
  else
    Emitter().Serialize(theBuffer, theImageToId);
}

bool FreeEmitter::Deserialize(StreamReader& theReader, const IdToImage& theIdToImage) {
  // A fraction and ten values of 2 bytes at least.
  constexpr int kLeastLifePctBytes = 22;
  mSettingsTimeLine.Deserialize(theReader, FreeEmitterSettings::Instantiate);
  mVarianceTimeLine.Deserialize(theReader, FreeEmitterVariance::Instantiate);
  mKeepAspect = theReader.ReadBool();
  mIndex = theReader.ReadLong();
  DeleteLifePctSettings();
  const int32_t aCount = theReader.ReadCount(kLeastLifePctBytes);
  // Every emitter made takes a copy of these.
  if (aCount > ParticleType::kMaxSavedLifePctSettings) return theReader.Fail();
  for (int32_t i = 0; i < aCount && theReader.Ok(); ++i) {
    const float aFraction = theReader.ReadFloat();
    LifetimeSettings* aSettings = new LifetimeSettings();
    mLifePctSettings.emplace_back(aFraction, aSettings);
    aSettings->Deserialize(theReader);
  }
  std::stable_sort(mLifePctSettings.begin(), mLifePctSettings.end(), LifePctSort);
  if (!theReader.Ok()) return false;
  delete mTemplate;
  mTemplate = new Emitter();
  return mTemplate->Deserialize(theReader, DeflectorMap(), FreeEmitterMap(), theIdToImage);
}

}  // namespace PIL
