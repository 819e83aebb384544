/*
 * Moves values along frame ranges by adding a fixed step per update, not by computing them from
 * the frame number. A value is therefore right only if the track is updated once for each frame;
 * reading a track changes nothing.
 */
#include "BorlLib/Component.h"

#include "OmbLib/DataSync.h"

namespace BorlLib {

Component::Component(float theValue) : mValue(theValue), mStartValue(theValue), mEndValue(theValue) {}

Component::Component(float theStart, float theEnd, int theStartFrame, int theEndFrame)
    : mValue(theStart),
      mStartValue(theStart),
      mEndValue(theEnd),
      mStartFrame(theStartFrame),
      mEndFrame(theEndFrame) {
  // In double: hostile frame pairs must not overflow the int difference.
  const double aFrames = static_cast<double>(theEndFrame) - static_cast<double>(theStartFrame);
  // From 0 to 10 over frames 20 to 25 the step is 2.
  mStep = aFrames == 0 ? 0.0f : (theEnd - theStart) / static_cast<float>(aFrames);
}

void Component::Update() {
  mValue += mStep;
  // Active includes both end frames, so frames 20 to 25 bring six updates for five steps; this
  // holds the sixth at the end value.
  if ((mStep > 0 && mValue > mEndValue) || (mStep < 0 && mValue < mEndValue)) mValue = mEndValue;
}

void Component::SyncState(Fayn::DataSync& theSync) {
  // Loading depends on this field order matching the one used when saving.
  theSync.SyncFloat(mValue);
  theSync.SyncFloat(mStartValue);
  theSync.SyncFloat(mEndValue);
  theSync.SyncLong(mStartFrame);
  theSync.SyncLong(mEndFrame);
  theSync.SyncFloat(mStep);
}

float GetComponentValue(const std::vector<Component>& theTrack, float theDefault, int theFrame) {
  if (theTrack.empty()) return theDefault;
  for (const Component& aComponent : theTrack) {
    // In a gap between ranges, the upcoming component's value is used.
    if (theFrame < aComponent.mStartFrame || aComponent.Active(theFrame)) return aComponent.mValue;
  }
  return theTrack.back().mValue;
}

namespace {

Component& ComponentOf(Component& theComponent) { return theComponent; }
Component& ComponentOf(std::pair<Component, Fayn::Image*>& thePair) { return thePair.first; }

template <typename Track>
bool UpdateTrack(Track& theTrack, int theFrame) {
  bool allStarted = true;
  for (auto& anEntry : theTrack) {
    Component& aComponent = ComponentOf(anEntry);
    if (aComponent.Active(theFrame)) {
      aComponent.Update();
      // Where ranges share a frame, only the earlier entry moves.
      return false;
    }
    allStarted = allStarted && theFrame >= aComponent.mStartFrame;
  }
  return allStarted;
}

}  // namespace

bool UpdateComponentVec(std::vector<Component>& theTrack, int theFrame) {
  return UpdateTrack(theTrack, theFrame);
}

bool UpdateComponentVec(std::vector<std::pair<Component, Fayn::Image*>>& theTrack, int theFrame) {
  return UpdateTrack(theTrack, theFrame);
}

}  // namespace BorlLib
