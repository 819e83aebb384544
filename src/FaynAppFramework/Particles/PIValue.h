// The key-framed curves behind every animated parameter of a particle effect: a float over time
// (timeline keys in frames, or over-life keys from 0 to 1), a point over time, and a packed colour over a
// normalised span. Queries remember their last answer, and an over-life curve with tangents is sampled once
// into a table; both live in the curve, so querying changes it: curves are queried only on the thread that
// plays the effects, never while being copied.
#pragma once

#include "FaynAppFramework/Foundation/Bezier.h"
#include "FaynAppFramework/Foundation/Point.h"

#include <cstdint>
#include <vector>

namespace Fayn {

struct PIValuePoint {
  float mTime = 0;
  float mValue = 0;
};

// Where theTime lies between two key times, at most 1 (so later times hold the second key); a segment of
// no length answers its end rather than dividing by zero.
inline float SegmentPlace(float theStart, float theEnd, float theTime) {
  if (theEnd == theStart) return 1;
  const float aPlace = (theTime - theStart) / (theEnd - theStart);
  return aPlace > 1 ? 1 : aPlace;
}

class PIValue {
 public:
  // Empty until the first table query, then 256 entries. Only an over-life curve with tangents is read
  // from a table: two or more keys, the last at most at kOverLifeEnd and after the first. Any other curve
  // keeps its table empty.
  std::vector<float> mQuantTable;
  // Ascending time.
  std::vector<PIValuePoint> mValuePointVector;
  // Keys as points (x time, y value) with the key times as parameters; empty when the keys have no
  // tangents.
  Bezier mBezier;
  float mLastTime = -1;
  float mLastValue = 0;
  // Where the last search on the Bezier ended, and its smoothed step, so slowly advancing queries start
  // near their answer.
  float mLastCurveT = 0;
  float mLastCurveTDelta = 0.01f;

 public:
  // theDefault answers a curve without keys. Every live particle reads several over-life curves on every
  // update, so the common curves are read here, inline: the last answer again, a built table, one key, and
  // two keys without tangents (a straight line, as Evaluate draws it).
  [[gnu::always_inline]] float GetValueAt(float theTime, float theDefault = 0) {
    if (theTime == mLastTime) return mLastValue;
    if (!mQuantTable.empty()) {
      mLastTime = theTime;
      mLastValue = ReadQuantTable(theTime, mValuePointVector.front().mTime, mValuePointVector.back().mTime);
      return mLastValue;
    }
    const size_t aCount = mValuePointVector.size();
    if (aCount == 1) {
      mLastTime = theTime;
      mLastValue = mValuePointVector[0].mValue;
      return mLastValue;
    }
    if (aCount == 2 && !mBezier.IsInitialized()) {
      mLastTime = theTime;
      mLastValue = LineValue(mValuePointVector[0], mValuePointVector[1], theTime);
      return mLastValue;
    }
    return Evaluate(theTime, theDefault);
  }
  // Samples the Bezier into mQuantTable; nothing for a curve that is not read from a table.
  void QuantizeCurve();
  // The first key at or after the time; -1 when none.
  int GetNextKeyframeIdx(float theTime) const;
  // Its time; 0 when none.
  float GetNextKeyframeTime(float theTime) const;
  // The time of the last key at or before the time; 0 when none.
  float GetLastKeyframeTime(float theTime) const;
  // That key's value; 0 when none.
  float GetLastKeyframe(float theTime) const;

 private:
  // Over-life curves end at 1; beyond this the keys are frames and the Bezier is searched instead.
  static constexpr float kOverLifeEnd = 1.001f;

  // A query that the last one does not answer.
  float Evaluate(float theTime, float theDefault);
  // On the line through two keys at theTime, held at the second key past it.
  static float LineValue(const PIValuePoint& a, const PIValuePoint& b, float theTime) {
    return a.mValue + (b.mValue - a.mValue) * SegmentPlace(a.mTime, b.mTime, theTime);
  }
  // Half an entry on: a query at the first key reads half-way between entries 0 and 1, and only a place
  // before the table gives the first key's value.
  float ReadQuantTable(float theTime, float theFirst, float theLast) const {
    const float aPos = 0.5f + 255 * (theTime - theFirst) / (theLast - theFirst);
    if (!(aPos > 0)) return mValuePointVector.front().mValue;
    if (aPos >= 255) return mValuePointVector.back().mValue;
    const int i = static_cast<int>(aPos);
    const float f = aPos - float(i);
    return mQuantTable[size_t(i)] * (1 - f) + mQuantTable[size_t(i) + 1] * f;
  }
};

struct PIValuePoint2D {
  float mTime = 0;
  TPoint<double> mValue;
};

class PIValue2D {
 public:
  std::vector<PIValuePoint2D> mValuePoint2DVector;
  // Built from the key points and key times when the keys have tangents; its parameter is the time.
  Bezier mBezier;
  float mLastTime = -1;
  TPoint<double> mLastPoint;
  float mLastVelocityTime = -1;
  TPoint<double> mLastVelocity;

 public:
  // (0, 0) without keys. The layer's offset is read for every particle on every update: the last answer is
  // given here, inline.
  TPoint<double> GetValueAt(float theTime) {
    if (theTime == mLastTime) return mLastPoint;
    return Evaluate(theTime);
  }
  // The change over the segment holding the time, per segment, not per frame.
  TPoint<double> GetVelocityAt(float theTime);

 private:
  // A query that the last one does not answer.
  TPoint<double> Evaluate(float theTime);
};

struct PIInterpolatorPoint {
  // A packed colour, or an alpha from 0 to 255.
  uint32_t mValue = 0;
  float mTime = 0;
};

class PIInterpolator {
 public:
  std::vector<PIInterpolatorPoint> mInterpolatorPointVector;

 public:
  // The keys' span stretched over 0 to 1; 0 without keys.
  uint32_t GetValueAt(float theFraction) const;
  // Of key (index modulo the key count, the index taken as unsigned); 0 without keys.
  float GetKeyframeTime(int theIndex) const;
  int GetKeyframeNum(int theIndex) const;
};

}  // namespace Fayn
