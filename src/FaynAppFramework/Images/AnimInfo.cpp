/*
 * Maps a time to a cel in two stages: the time picks a step from the delays, and the step picks a
 * cel through the optional frame map. Compute prepares the step count, delays and total time that
 * GetCel reads, so mType, mFrameDelay and any map or delays must be set before it runs.
 */
#include "FaynAppFramework/Images/AnimInfo.h"

#include <algorithm>
#include <climits>

namespace Fayn {

void AnimInfo::Compute(int theCelCount, int theBeginDelay, int theEndDelay) {
  mCelCount = std::clamp(theCelCount, 1, kMaxCels);
  if (mFrameDelay <= 0) mFrameDelay = 1;

  if (mType == AnimType_PingPong && mCelCount > 1) {
    // Runs up and back without repeating either end: 4 cels give 0 1 2 3 2 1, which is 2 × 4 - 2 =
    // 6 steps.
    mFrameMap.resize(size_t(2) * size_t(mCelCount) - 2);
    int anIndex = 0;
    for (int i = 0; i < mCelCount; ++i) mFrameMap[anIndex++] = i;
    for (int i = mCelCount - 2; i >= 1; --i) mFrameMap[anIndex++] = i;
  }

  // From here on mCelCount counts steps rather than cels when there is a map; the end delay below
  // needs it to find the last step.
  if (!mFrameMap.empty()) mCelCount = int32_t(std::min<size_t>(mFrameMap.size(), size_t(2) * kMaxCels));

  if (theBeginDelay > 0) SetPerFrameDelay(0, theBeginDelay);
  if (theEndDelay > 0) SetPerFrameDelay(mCelCount - 1, theEndDelay);

  int64_t aTotal = 0;
  if (!mPerFrameDelays.empty()) {
    // Steps added here start at 0 and so take mFrameDelay in the loop.
    mPerFrameDelays.resize(size_t(mCelCount));
    for (int32_t& aDelay : mPerFrameDelays) {
      if (aDelay < 1) aDelay = mFrameDelay;
      aTotal += aDelay;
    }
  } else {
    aTotal = int64_t(mFrameDelay) * mCelCount;
  }
  mTotalTime = int32_t(std::min<int64_t>(aTotal, INT32_MAX));

  if (!mFrameMap.empty()) mFrameMap.resize(size_t(mCelCount));
}

void AnimInfo::SetPerFrameDelay(int theStep, int theDelay) {
  if (theStep < 0 || theStep >= 2 * kMaxCels) return;
  if (mPerFrameDelays.size() < size_t(theStep) + 1) mPerFrameDelays.resize(size_t(theStep) + 1, 0);
  mPerFrameDelays[size_t(theStep)] = theDelay;
}

// Returns a step, not yet a cel: with delays 100 and 50, time 120 leaves 20 after the first and
// falls below zero in the second, giving step 1.
int AnimInfo::GetPerFrameCel(int theTime) const {
  int64_t aTime = theTime;
  for (size_t i = 0; i < mPerFrameDelays.size(); ++i) {
    aTime -= mPerFrameDelays[i];
    if (aTime < 0) return int(i);
  }
  return mCelCount - 1;
}

int AnimInfo::CelOfStep(int theStep) const {
  if (mFrameMap.empty()) return theStep;
  if (theStep < 0 || size_t(theStep) >= mFrameMap.size()) return mFrameMap.front();
  return mFrameMap[size_t(theStep)];
}

int AnimInfo::GetCel(int theTime) const {
  if (theTime < 0 || mTotalTime <= 0) return CelOfStep(0);
  // Only this type holds its last cel; the others wrap round by the modulo below.
  if (mType == AnimType_Once && theTime >= mTotalTime)
    return mFrameMap.empty() ? mCelCount - 1 : mFrameMap.back();

  const int aTime = theTime % mTotalTime;
  int aStep;
  if (!mPerFrameDelays.empty())
    aStep = GetPerFrameCel(aTime);
  else
    aStep = (aTime / std::max(mFrameDelay, 1)) % std::max(mCelCount, 1);
  return CelOfStep(aStep);
}

}  // namespace Fayn
