/*
 * Keeps records sorted by frame and blends the two around an asked frame into one output record.
 * Update copies the earlier record into mCurrentSettings, then moves its ints and floats part of
 * the way to the later one. The owner must set mCurrentSettings beforehand: without it Update only
 * finds the neighbours and Deserialize fails. Whatever changes the key frames resets the neighbour
 * pointers to null until the next Update.
 */
#include "PIL/TimeLine.h"

#include "BorlLib/MathUtils.h"
#include "PIL/KeyFrameData.h"
#include "PIL/PILStream.h"

#include <algorithm>
#include <limits>

namespace PIL {

namespace {

// Hostile key values may lie the whole int range apart: the difference is taken wide and the sum held
// inside int.
int32_t Interpolate(int32_t theCurrent, int32_t thePrev, int32_t theNext, float t) {
  // Only the step is truncated, not the sum: from 10 to 13 at t = 0.5 the step 1.5 becomes 1 and
  // gives 11; from 13 to 10 it becomes -1 and gives 12.
  const float aStep = float(int64_t(theNext) - int64_t(thePrev)) * t;
  const int64_t aSum = int64_t(theCurrent) + BorlLib::TruncToInt(aStep);
  return int32_t(
      std::clamp<int64_t>(aSum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool KeyFrameSort(const KeyFrame& a, const KeyFrame& b) { return a.first < b.first; }

TimeLine::~TimeLine() { Clear(); }

void TimeLine::Clear() {
  for (KeyFrame& aKeyFrame : mKeyFrames) delete aKeyFrame.second;
  mKeyFrames.clear();
  delete mCurrentSettings;
  mCurrentSettings = nullptr;
  mPrevKeyFrame = nullptr;
  mNextKeyFrame = nullptr;
}

TimeLine& TimeLine::operator=(const TimeLine& theOther) {
  // Self-assignment must leave here, as Clear would delete the records about to be copied.
  if (this == &theOther) return *this;
  Clear();
  mCurrentSettings = theOther.mCurrentSettings != nullptr ? theOther.mCurrentSettings->Copy() : nullptr;
  mLoop = theOther.mLoop;
  for (const KeyFrame& aKeyFrame : theOther.mKeyFrames)
    AddKeyFrame(aKeyFrame.first, aKeyFrame.second->Copy());
  return *this;
}

void TimeLine::AddKeyFrame(int theFrame, KeyFrameData* theRecord) {
  if (theRecord == nullptr) return;
  mKeyFrames.emplace_back(theFrame, theRecord);
  std::stable_sort(mKeyFrames.begin(), mKeyFrames.end(), KeyFrameSort);
  // The insertion and the sort move entries, so pointers into the vector may no longer name the
  // same key frames.
  mPrevKeyFrame = nullptr;
  mNextKeyFrame = nullptr;
}

void TimeLine::Update(int theFrame) {
  mPrevKeyFrame = nullptr;
  mNextKeyFrame = nullptr;
  if (mKeyFrames.empty()) return;

  // Key frames that all lie at frame 0 have no length to repeat: such a line does not loop.
  const int32_t aLength = mKeyFrames.back().first;
  // With key frames at 0, 10 and 20, frame 25 becomes 5 and frame 20 becomes 0. A length of -1 is
  // answered directly, because the lowest int % -1 overflows.
  if (mLoop && mKeyFrames.size() > 1 && aLength != 0) theFrame = aLength == -1 ? 0 : theFrame % aLength;

  for (KeyFrame& aKeyFrame : mKeyFrames) {
    // Strictly greater: a key frame on the asked frame counts as the previous one, and among equal
    // frames the last added wins. This also keeps the divisor of t above zero.
    if (aKeyFrame.first > theFrame) {
      mNextKeyFrame = &aKeyFrame;
      break;
    }
    mPrevKeyFrame = &aKeyFrame;
  }
  // A frame before the first key frame has nothing to start from: the current values stay.
  if (mPrevKeyFrame == nullptr || mCurrentSettings == nullptr) return;
  *mCurrentSettings = *mPrevKeyFrame->second;
  if (mNextKeyFrame == nullptr) return;

  const KeyFrameData& aPrev = *mPrevKeyFrame->second;
  const KeyFrameData& aNext = *mNextKeyFrame->second;
  const float t = float(int64_t(theFrame) - mPrevKeyFrame->first) /
                  float(int64_t(mNextKeyFrame->first) - mPrevKeyFrame->first);
  KeyFrameData& aCurrent = *mCurrentSettings;
  // The records may differ in their counts; the smallest keeps each index inside all three arrays.
  const int aInts = std::min({aCurrent.mNumInts, aPrev.mNumInts, aNext.mNumInts});
  for (int i = 0; i < aInts; ++i) {
    int32_t* aValue = aCurrent.mIntMembers[i];
    if (aValue != nullptr && aPrev.mIntMembers[i] != nullptr && aNext.mIntMembers[i] != nullptr)
      *aValue = Interpolate(*aValue, *aPrev.mIntMembers[i], *aNext.mIntMembers[i], t);
  }
  const int aFloats = std::min({aCurrent.mNumFloats, aPrev.mNumFloats, aNext.mNumFloats});
  for (int i = 0; i < aFloats; ++i) {
    float* aValue = aCurrent.mFloatMembers[i];
    if (aValue != nullptr && aPrev.mFloatMembers[i] != nullptr && aNext.mFloatMembers[i] != nullptr)
      *aValue = (*aNext.mFloatMembers[i] - *aPrev.mFloatMembers[i]) * t + *aValue;
  }
}

void TimeLine::Serialize(Fayn::Buffer& theBuffer) const {
  WriteBool(theBuffer, mLoop);
  if (mCurrentSettings != nullptr) {
    mCurrentSettings->Serialize(theBuffer);
  } else {
    // No record of any kind: counts that no reader's class has.
    for (int i = 0; i < 3; ++i) WriteLong(theBuffer, -1);
  }
  WriteLong(theBuffer, int32_t(mKeyFrames.size()));
  for (const KeyFrame& aKeyFrame : mKeyFrames) {
    WriteLong(theBuffer, aKeyFrame.first);
    aKeyFrame.second->Serialize(theBuffer);
  }
}

bool TimeLine::Deserialize(StreamReader& theReader, KeyFrameFactory theFactory) {
  // A frame and the three counts of its record at least.
  constexpr int kLeastKeyFrameBytes = 16;
  // Clear would also delete mCurrentSettings, which is still needed to be read in place.
  for (KeyFrame& aKeyFrame : mKeyFrames) delete aKeyFrame.second;
  mKeyFrames.clear();
  mPrevKeyFrame = nullptr;
  mNextKeyFrame = nullptr;
  mLoop = theReader.ReadBool();
  if (mCurrentSettings == nullptr || !mCurrentSettings->Deserialize(theReader)) return theReader.Fail();
  const int32_t aCount = theReader.ReadCount(kLeastKeyFrameBytes);
  for (int32_t i = 0; i < aCount && theReader.Ok(); ++i) {
    const int32_t aFrame = theReader.ReadCounter();
    KeyFrameData* aRecord = theFactory();
    // Stored before it is read, so a record whose read fails is already owned and gets deleted
    // with the others.
    mKeyFrames.emplace_back(aFrame, aRecord);
    aRecord->Deserialize(theReader);
  }
  std::stable_sort(mKeyFrames.begin(), mKeyFrames.end(), KeyFrameSort);
  return theReader.Ok();
}

}  // namespace PIL
