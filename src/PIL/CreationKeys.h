// What an emitter makes things from, shared by particle types and free emitters: creation settings and their
// random spread keyed over the emitter's frames, and factors at fractions of each made thing's life.
#pragma once

#include "PIL/TimeLine.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Fayn {
class Buffer;
}  // namespace Fayn

namespace PIL {

class LifetimeSettings;
class StreamReader;

using LifePctSetting = std::pair<float, LifetimeSettings*>;

// True when a's fraction is below b's.
bool LifePctSort(const LifePctSetting& a, const LifePctSetting& b);

// Adds theSettings (owned by theList from now on) at theLifeFraction, keeping theList in order, and a copy at
// theSecondFraction unless it is negative; then a further copy for the caller when asked for, else null.
// With marksFraction each added record also keeps its fraction in mLifePct.
LifetimeSettings* AddLifePctSetting(std::vector<LifePctSetting>& theList, float theLifeFraction,
                                    LifetimeSettings* theSettings, float theSecondFraction, bool returnCopy,
                                    bool marksFraction);

template <class Settings, class Variance>
class CreationKeys {
 public:
  // The most life-fraction settings a saved owner may bring: every thing made takes a copy of them.
  static constexpr int kMaxSavedLifePctSettings = 64;

  TimeLine mSettingsTimeLine;  // Settings by the emitter's frame
  TimeLine mVarianceTimeLine;  // Variance by the emitter's frame
  // Ascending by fraction; the records are owned.
  std::vector<LifePctSetting> mLifePctSettings;

  CreationKeys() {
    mSettingsTimeLine.mCurrentSettings = new Settings();
    mVarianceTimeLine.mCurrentSettings = new Variance();
  }
  CreationKeys(const CreationKeys&) = delete;
  CreationKeys& operator=(const CreationKeys&) = delete;
  ~CreationKeys() { DeleteLifePctSettings(); }

  // Takes ownership and keys the record at theFrame. With a second frame other than -1 a copy is keyed
  // there too, and with returnCopy a further copy comes back for the caller to fill and add; else null.
  Settings* AddSettingsKeyFrame(int theFrame, Settings* theSettings, int theSecondFrame, bool returnCopy) {
    return AddKeyFrames(mSettingsTimeLine, theFrame, theSettings, theSecondFrame, returnCopy);
  }
  Variance* AddVarianceKeyFrame(int theFrame, Variance* theVariance, int theSecondFrame, bool returnCopy) {
    return AddKeyFrames(mVarianceTimeLine, theFrame, theVariance, theSecondFrame, returnCopy);
  }

  const Settings& CurrentSettings() const {
    return static_cast<const Settings&>(*mSettingsTimeLine.mCurrentSettings);
  }
  const Variance& CurrentVariance() const {
    return static_cast<const Variance&>(*mVarianceTimeLine.mCurrentSettings);
  }

 protected:
  // Both time lines brought to the frame; their records copied out where asked for.
  void UpdateCreationKeys(int theFrame, Settings* theSettings, Variance* theVariance) {
    mSettingsTimeLine.Update(theFrame);
    mVarianceTimeLine.Update(theFrame);
    TakeCurrent(mSettingsTimeLine, theSettings);
    TakeCurrent(mVarianceTimeLine, theVariance);
  }
  // The other's time lines and copies of its life-fraction settings, added as AddLifePctSetting adds them.
  void CopyCreationKeys(const CreationKeys& theOther, bool marksFraction);
  void DeleteLifePctSettings();
  // The count, then each fraction with its record.
  void SerializeLifePctSettings(Fayn::Buffer& theBuffer) const;
  // Replaces the settings; more than kMaxSavedLifePctSettings fails the reader.
  bool DeserializeLifePctSettings(StreamReader& theReader);
};

}  // namespace PIL
