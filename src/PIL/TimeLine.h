// Key frames of one kind of record over an owner's frames. Each update writes the values for the asked
// frame into the current record, which the owner reads: ints interpolate truncated toward zero, floats
// linearly, bools step at the next key frame.
#pragma once

#include "PIL/KeyFrameData.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Fayn {
class Buffer;
}  // namespace Fayn

namespace PIL {

class StreamReader;

// Makes a default record of one concrete class: what a loader is handed to rebuild key frames.
using KeyFrameFactory = KeyFrameData* (*)();

using KeyFrame = std::pair<int32_t, KeyFrameData*>;

// True when a's frame is below b's; nothing else is compared.
bool KeyFrameSort(const KeyFrame& a, const KeyFrame& b);

class TimeLine {
 public:
  // Ascending by frame; every record owned.
  std::vector<KeyFrame> mKeyFrames;
  // Entries of mKeyFrames found by the last Update; invalid once a key frame is added.
  KeyFrame* mPrevKeyFrame = nullptr;
  KeyFrame* mNextKeyFrame = nullptr;
  // The output record, owned; its owner gives it the right concrete class.
  KeyFrameData* mCurrentSettings = nullptr;
  bool mLoop = false;

  TimeLine() = default;
  TimeLine(const TimeLine&) = delete;
  virtual ~TimeLine();
  // A deep copy: the other's current record and key frames copied.
  TimeLine& operator=(const TimeLine& theOther);

  // Takes ownership; equal frames keep the order in which they were added. A null record is ignored.
  void AddKeyFrame(int theFrame, KeyFrameData* theRecord);
  void Update(int theFrame);
  // Deletes every key frame and the current record.
  void Clear();

  // The loop flag, the current record, then every key frame with its frame.
  void Serialize(Fayn::Buffer& theBuffer) const;
  // Replaces the key frames with records made by theFactory; the current record is read in place. Key
  // frames that come out of order are sorted.
  bool Deserialize(StreamReader& theReader, KeyFrameFactory theFactory);
};

// Keys the record and, with a second frame (not -1), a copy there; a further copy comes back when asked
// for. The owners' Add...KeyFrame calls all work this way.
template <class Record>
Record* AddKeyFrames(TimeLine& theTimeLine, int theFrame, Record* theRecord, int theSecondFrame,
                     bool returnCopy) {
  if (theRecord == nullptr) return nullptr;
  theTimeLine.AddKeyFrame(theFrame, theRecord);
  if (theSecondFrame == -1) return nullptr;
  theTimeLine.AddKeyFrame(theSecondFrame, new Record(*theRecord));
  return returnCopy ? new Record(*theRecord) : nullptr;
}

// The time line's current record, reset to Record's defaults when there are no key frames; copied out
// when asked for.
template <class Record>
void TakeCurrent(TimeLine& theTimeLine, Record* theOut) {
  KeyFrameData& aCurrent = *theTimeLine.mCurrentSettings;
  if (theTimeLine.mKeyFrames.empty()) aCurrent = Record();
  if (theOut != nullptr) *theOut = static_cast<const Record&>(aCurrent);
}

}  // namespace PIL
