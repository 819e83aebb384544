#include "AELib/Timeline.h"

#include <algorithm>

namespace AELib {

void Timeline::AddKeyframe(int theFrame, float theValue1, float theValue2) {
  const Keyframe aKey{theFrame, theValue1, theValue2};
  // Baked samples arrive in order: appending is the common case.
  if (mKeyframes.empty() || mKeyframes.back().mFrame < theFrame) {
    mKeyframes.push_back(aKey);
    return;
  }
  auto it = std::lower_bound(mKeyframes.begin(), mKeyframes.end(), aKey, KeyframeSort);
  if (it != mKeyframes.end() && it->mFrame == theFrame) {
    it->mValue1 = theValue1;
    it->mValue2 = theValue2;
    return;
  }
  mKeyframes.insert(it, aKey);
}

void Timeline::GetValue(int theFrame, float* theValue1, float* theValue2) {
  if (mKeyframes.empty()) return;
  if (mKeyframes.size() == 1) {
    if (theValue1 != nullptr) *theValue1 = mKeyframes[0].mValue1;
    if (theValue2 != nullptr) *theValue2 = mKeyframes[0].mValue2;
    return;
  }
  const int64_t aLast = mKeyframes.back().mFrame;
  int64_t f = theFrame;
  // A loop of no length (its start at or past the last keyframe) does not loop.
  const int64_t aLength = aLast - mLoopStart;
  if (f > aLast && aLength > 0) {
    if (mLoopMode == LOOP_CYCLE) {
      // The modulo is of the frame itself, not of its distance from the loop start.
      f = mLoopStart + f % aLength;
    } else if (mLoopMode == LOOP_PING_PONG) {
      f = mLoopStart + f % aLength;
      if (mLastFrame > f) mPingPongForward = !mPingPongForward;
      mLastFrame = static_cast<int32_t>(f);
      if (!mPingPongForward)
        f = aLast - f + mLoopStart;
      else if (f >= aLast)
        mPingPongForward = !mPingPongForward;
    }
  }
  // The first keyframe after the frame. Baked samples put one on every frame, so the keyframe as many
  // places on as the frame is past the first is tried before halving.
  auto aNext = mKeyframes.end();
  const int64_t aGuess = f - mKeyframes.front().mFrame + 1;
  if (aGuess >= 1 && aGuess < int64_t(mKeyframes.size()) && mKeyframes[size_t(aGuess)].mFrame > f &&
      mKeyframes[size_t(aGuess) - 1].mFrame <= f)
    aNext = mKeyframes.begin() + aGuess;
  else
    aNext = std::upper_bound(mKeyframes.begin() + 1, mKeyframes.end(), f,
                             [](int64_t theFrame, const Keyframe& k) { return theFrame < k.mFrame; });
  if (aNext != mKeyframes.end()) {
    const Keyframe& k = *aNext;
    const Keyframe& p = *(aNext - 1);
    const float t = float(f - p.mFrame) / float(int64_t(k.mFrame) - p.mFrame);
    if (theValue1 != nullptr) *theValue1 = k.mValue1 * t + (1 - t) * p.mValue1;
    if (theValue2 != nullptr) *theValue2 = k.mValue2 * t + (1 - t) * p.mValue2;
    return;
  }
  if (theValue1 != nullptr) *theValue1 = mKeyframes.back().mValue1;
  if (theValue2 != nullptr) *theValue2 = mKeyframes.back().mValue2;
}

}  // namespace AELib
