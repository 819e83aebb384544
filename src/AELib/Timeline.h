// One keyframed property of a layer: keyframes sorted by frame, read with linear interpolation, optionally
// looping or ping-ponging past the last keyframe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AELib {

struct Keyframe {
  int32_t mFrame = 0;
  float mValue1 = 0;
  float mValue2 = 0;  // unused by single-valued properties
};

inline bool KeyframeSort(const Keyframe& a, const Keyframe& b) { return a.mFrame < b.mFrame; }

class Timeline {
 public:
  enum { LOOP_NONE = -1, LOOP_CYCLE = 10, LOOP_PING_PONG = 11 };

  std::vector<Keyframe> mKeyframes;  // sorted by frame
  bool mPingPongForward = false;     // the first pass after the end runs backwards
  int32_t mLastFrame = -1;           // the frame of the previous ping-pong reading
  int32_t mLoopMode = LOOP_NONE;
  int32_t mLoopStart = -1;

 public:
  // Room for what a file announces (its baked samples), so that reading them does not reallocate.
  void Reserve(size_t theCount) { mKeyframes.reserve(theCount); }
  // Replaces the values of a keyframe at that frame, else inserts one in frame order.
  void AddKeyframe(int theFrame, float theValue1, float theValue2);
  // Leaves the outputs unchanged when there is no keyframe; theValue2 may be null.
  void GetValue(int theFrame, float* theValue1, float* theValue2);
  void Reset() {
    mPingPongForward = false;
    mLastFrame = -1;
  }
  bool HasInitialValue() const { return !mKeyframes.empty() && mKeyframes.front().mFrame == 0; }
};

}  // namespace AELib
