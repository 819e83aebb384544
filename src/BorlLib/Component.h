// A value track: one value moving linearly from a start to an end value between a start and an end frame,
// one step per update. A vector of components covers successive frame ranges; GetComponentValue reads it
// at a frame and UpdateComponentVec advances it. Game objects save components through the stream.
#pragma once

#include <utility>
#include <vector>

namespace Fayn {
class DataSync;
class Image;
}  // namespace Fayn

namespace BorlLib {

class Component {
 public:
  float mValue = 0;
  float mStartValue = 0;
  float mEndValue = 0;
  int mStartFrame = 0;
  int mEndFrame = 0;
  float mStep = 0;

 public:
  Component() = default;
  // A constant.
  explicit Component(float theValue);
  // The step is 0 when both frames are equal.
  Component(float theStart, float theEnd, int theStartFrame, int theEndFrame);

  // One step; a step that would pass the end value stops on it.
  void Update();
  bool Active(int theFrame) const { return mStartFrame <= theFrame && theFrame <= mEndFrame; }
  void SyncState(Fayn::DataSync& theSync);
};

// The first component whose range has not started at theFrame or contains it, else the last one; the
// default for an empty track.
float GetComponentValue(const std::vector<Component>& theTrack, float theDefault, int theFrame);

// Updates the first component active at theFrame and answers false. With none active: true when theFrame
// is at or past every component's start (so true for an empty track), false while a range is still ahead.
bool UpdateComponentVec(std::vector<Component>& theTrack, int theFrame);
bool UpdateComponentVec(std::vector<std::pair<Component, Fayn::Image*>>& theTrack, int theFrame);

}  // namespace BorlLib
