// A percentage that bounces between a high and a low target a given number of times, each turn at a
// lower rate, and settles on a final target. A plain value: its owner updates it once per update.
#pragma once

#include <cstdint>

namespace BorlLib {

class Bouncy {
 public:
  int32_t mCount = 0;           // turns made
  int32_t mNumBounces = 0;      // turns before the final target
  float mPct = 0;               // current value
  float mHighTarget = 0;        // target while rising
  float mLowTarget = 0;         // target while falling
  float mFinalTarget = 0;       // target of the last movement
  float mRate = 0;              // change per update
  float mRateDivFactor = 2.0f;  // the rate is divided by this at each turn
  bool mRising = true;
  bool mDone = false;
  float mInitialPct = 0;  // restored by Reset
  float mInitialRate = 0;
  bool mInitialRising = true;

 public:
  void SetPct(float thePct, bool isRising);
  void SetTargetPercents(float theLow, float theHigh, float theFinal);
  void SetRate(float theRate);
  void SetRateDivFactor(float theFactor) { mRateDivFactor = theFactor; }
  void SetNumBounces(int theNum) { mNumBounces = theNum; }
  float GetPct() const { return mPct; }
  int GetCount() const { return mCount; }
  bool IsDone() const { return mDone; }
  // Back to the value, rate and direction last set, with no turns made.
  void Reset();
  void Update();
};

}  // namespace BorlLib
