/*
 * Answers time queries on key-framed curves: floats, points and packed colours. The inline getters
 * in the header handle repeated times and simple curves, and pass the rest to the Evaluate methods
 * here, which store the time and the answer for the next call. A float curve with tangents is read
 * from a table if it is an over-life curve, and is otherwise searched for the parameter whose x
 * equals the time. Curves without tangents share one linear segment lookup.
 */
#include "FaynAppFramework/Particles/PIValue.h"

#include "FaynAppFramework/Particles/PIEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

const int kQuantTableSize = 256;
const int kMaxSearchIterations = 1000;
// The sampling walks the span in 512 steps; a curve whose keys are not finite never reaches its end.
const int kMaxQuantizeSamples = 4 * 512;

// The segment of linear keys that a query at theTime uses: the first whose keys enclose the time, else
// the last (so a time before the first key extrapolates along the last segment), with the time's place
// in it, at most 1. A segment of no length answers its end key rather than dividing by zero.
template <typename Key>
bool FindLinearSegment(const std::vector<Key>& theKeys, float theTime, size_t& theEnd, float& thePlace) {
  // The test on the last index makes two or more keys always yield a segment, even for a time
  // outside them; only fewer than two return false.
  for (size_t i = 1; i < theKeys.size(); ++i) {
    const Key& a = theKeys[i - 1];
    const Key& b = theKeys[i];
    if ((a.mTime <= theTime && theTime <= b.mTime) || i == theKeys.size() - 1) {
      theEnd = i;
      thePlace = SegmentPlace(a.mTime, b.mTime, theTime);
      return true;
    }
  }
  return false;
}

// The table entry of a time on the span, or -1 off the table.
int QuantIndex(double theTime, double theFirst, double theLast) {
  // Adding 0.5 before truncating rounds to the nearest entry: half-way along the span gives 0.5 +
  // 127.5 = 128, and the ends give 0 and 255.
  const double anIndex = std::trunc(0.5 + (theTime - theFirst) / (theLast - theFirst) * 255);
  // Written as a negated range test so that a NaN index also gives -1 instead of reaching the
  // cast.
  if (!(anIndex >= 0 && anIndex < kQuantTableSize)) return -1;
  return static_cast<int>(anIndex);
}

}  // namespace

// The previous time is saved before it is overwritten because the Bezier search needs it to tell a
// small advance from a jump.
float PIValue::Evaluate(float theTime, float theDefault) {
  const float aPrevTime = mLastTime;
  mLastTime = theTime;

  const size_t aCount = mValuePointVector.size();
  float aValue = theDefault;
  if (aCount == 1) {
    aValue = mValuePointVector[0].mValue;
  } else if (aCount > 1 && mBezier.IsInitialized()) {
    const float aFirst = mValuePointVector.front().mTime;
    const float aLast = mValuePointVector.back().mTime;
    if (aLast == aFirst) {
      // No span to place a time on.
      aValue = mValuePointVector.front().mValue;
    } else if (aLast <= kOverLifeEnd) {
      // Built on the first query only; later ones are served by the inline getter. If keys change
      // afterwards, the table keeps the old curve until it is emptied or QuantizeCurve runs again.
      if (mQuantTable.empty()) QuantizeCurve();
      aValue = ReadQuantTable(theTime, aFirst, aLast);
    } else if (theTime <= aFirst) {
      aValue = mValuePointVector.front().mValue;
    } else if (theTime >= aLast) {
      aValue = mValuePointVector.back().mValue;
    } else {
      // A thousandth of the span, capped at 0.1: keys 50 frames apart are matched to within 0.05
      // frame, keys 500 apart to within 0.1.
      const float aTolerance = std::min(0.1f, (aLast - aFirst) / 1000);
      float aLo = aFirst;
      float aHi = aLast;
      // Going back in time is never a jump.
      const bool isJump = (theTime - aPrevTime) / (aLast - aFirst) > 0.05f;
      static const float kNearTolerance[4] = {0.1f, 0.1f, 0.1f, 0.5f};
      static const float kNearGuess[3] = {1.0f, 0.75f, 1.25f};
      float aGuess = aLo;
      TPoint<double> aPoint;
      for (int n = 0; n < kMaxSearchIterations; ++n) {
        // The early guesses must fit more tightly, so a near miss from extrapolation is not
        // accepted at once: with a tolerance of 0.05 the first three need 0.005 and the fourth
        // 0.025.
        const float aStepTolerance = (!isJump && n < 4) ? aTolerance * kNearTolerance[n] : aTolerance;
        if (!isJump && n < 3 && mLastCurveTDelta != 0)
          aGuess = mLastCurveT + kNearGuess[n] * mLastCurveTDelta;
        else
          aGuess = aLo + (aHi - aLo) / 2;
        // A guess outside the bracket is dropped but still uses up its turn, so the loop moves on
        // to the next factor and then to bisection.
        if (aGuess < aLo || aGuess > aHi) continue;
        aPoint = mBezier.Evaluate(aGuess);
        const float aDiff = static_cast<float>(aPoint.mX - double(theTime));
        if (std::fabs(aDiff) <= aStepTolerance) break;
        // Narrowing the bracket this way relies on x growing with the parameter.
        if (aDiff < 0)
          aLo = aGuess;
        else
          aHi = aGuess;
      }
      // Averages the old step with the distance just moved: a step of 1 followed by a move of 2
      // becomes 1.5, the first offset tried by the next near search.
      mLastCurveTDelta = 0.5f * mLastCurveTDelta + 0.5f * (aGuess - mLastCurveT);
      mLastCurveT = aGuess;
      aValue = static_cast<float>(aPoint.mY);
    }
  } else {
    size_t anEnd = 0;
    float aPlace = 0;
    if (FindLinearSegment(mValuePointVector, theTime, anEnd, aPlace))
      aValue = LineValue(mValuePointVector[anEnd - 1], mValuePointVector[anEnd], theTime);
  }
  mLastValue = aValue;
  return aValue;
}

void PIValue::QuantizeCurve() {
  const size_t aCount = mValuePointVector.size();
  if (aCount < 2 || !mBezier.IsInitialized()) return;
  const float aFirst = mValuePointVector.front().mTime;
  const float aLast = mValuePointVector.back().mTime;
  if (!(aLast <= kOverLifeEnd) || aLast == aFirst) return;
  mQuantTable.assign(kQuantTableSize, 0.0f);

  float u = aFirst;
  // Half a table entry's width in the parameter, so an evenly moving x gives about two samples per
  // entry.
  const float aStep = (aLast - aFirst) / 256 / 2;
  size_t aSegment = 0;
  int aPrevIndex = 0;
  double aPrevValue = 0;
  bool isFirstSample = true;
  for (int aSample = 0; aSample < kMaxQuantizeSamples; ++aSample) {
    const TPoint<double> aPoint = mBezier.Evaluate(u);
    bool isPastEnd = false;
    // Segments are followed by the sampled x, not by u, since tangents make the two differ. One
    // sample may pass several keys.
    while (aPoint.mX >= mValuePointVector[aSegment + 1].mTime) {
      if (++aSegment == aCount - 1) {
        isPastEnd = true;
        break;
      }
    }
    if (isPastEnd) break;
    if (aPoint.mX >= mValuePointVector[aSegment].mTime) {
      // The time lies in [first, last) here, so the index is on the table.
      const int k = QuantIndex(aPoint.mX, aFirst, aLast);
      if (k >= 0) {
        if (isFirstSample || aPrevIndex + 1 >= k) {
          mQuantTable[size_t(k)] = static_cast<float>(aPoint.mY);
        } else {
          // x moved fast enough to skip entries, so they are filled along a straight line: from
          // entry 10 with value 1 to entry 13 with value 4, entries 11 and 12 get 2 and 3.
          for (int j = aPrevIndex; j <= k; ++j) {
            const double w = double(j - aPrevIndex) / double(k - aPrevIndex);
            mQuantTable[size_t(j)] = static_cast<float>(w * aPoint.mY + (1 - w) * aPrevValue);
          }
        }
        aPrevIndex = k;
        aPrevValue = aPoint.mY;
      }
    }
    isFirstSample = false;
    u += aStep;
  }

  // Written last so that the entries nearest the keys hold exact key values, including entry 255,
  // since sampling stops once x reaches the last key.
  for (const PIValuePoint& aKey : mValuePointVector) {
    const int k = QuantIndex(aKey.mTime, aFirst, aLast);
    if (k >= 0) mQuantTable[size_t(k)] = aKey.mValue;
  }
}

int PIValue::GetNextKeyframeIdx(float theTime) const {
  for (size_t i = 0; i < mValuePointVector.size(); ++i)
    if (mValuePointVector[i].mTime >= theTime) return static_cast<int>(i);
  return -1;
}

float PIValue::GetNextKeyframeTime(float theTime) const {
  const int i = GetNextKeyframeIdx(theTime);
  return i < 0 ? 0.0f : mValuePointVector[size_t(i)].mTime;
}

float PIValue::GetLastKeyframeTime(float theTime) const {
  // Scans backwards, so among keys sharing a time the last one wins. The test decrements after
  // comparing, which keeps the unsigned index from wrapping on an empty vector.
  for (size_t i = mValuePointVector.size(); i-- > 0;)
    if (mValuePointVector[i].mTime <= theTime) return mValuePointVector[i].mTime;
  return 0;
}

float PIValue::GetLastKeyframe(float theTime) const {
  for (size_t i = mValuePointVector.size(); i-- > 0;)
    if (mValuePointVector[i].mTime <= theTime) return mValuePointVector[i].mValue;
  return 0;
}

TPoint<double> PIValue2D::Evaluate(float theTime) {
  mLastTime = theTime;
  TPoint<double> aPoint;
  size_t anEnd = 0;
  float aPlace = 0;
  if (mValuePoint2DVector.size() == 1) {
    aPoint = mValuePoint2DVector[0].mValue;
  } else if (mValuePoint2DVector.size() > 1 && mBezier.IsInitialized()) {
    // No search is needed as in the float curve, because here the parameter itself is the time.
    aPoint = mBezier.Evaluate(theTime);
  } else if (FindLinearSegment(mValuePoint2DVector, theTime, anEnd, aPlace)) {
    const TPoint<double>& a = mValuePoint2DVector[anEnd - 1].mValue;
    const TPoint<double>& b = mValuePoint2DVector[anEnd].mValue;
    aPoint = a + (b - a) * double(aPlace);
  }
  mLastPoint = aPoint;
  return aPoint;
}

// For linear keys this is the plain difference of the end points: (0, 0) at frame 0 and (30, 0) at
// frame 10 give (30, 0), not 3 per frame.
TPoint<double> PIValue2D::GetVelocityAt(float theTime) {
  if (theTime == mLastVelocityTime) return mLastVelocity;
  mLastVelocityTime = theTime;
  if (mValuePoint2DVector.size() < 2) return TPoint<double>();
  TPoint<double> aVelocity;
  size_t anEnd = 0;
  float aPlace = 0;
  if (mBezier.IsInitialized())
    aVelocity = mBezier.Velocity(theTime, false);
  else if (FindLinearSegment(mValuePoint2DVector, theTime, anEnd, aPlace))
    aVelocity = mValuePoint2DVector[anEnd].mValue - mValuePoint2DVector[anEnd - 1].mValue;
  mLastVelocity = aVelocity;
  return aVelocity;
}

uint32_t PIInterpolator::GetValueAt(float theFraction) const {
  const std::vector<PIInterpolatorPoint>& aKeys = mInterpolatorPointVector;
  if (aKeys.empty()) return 0;
  if (aKeys.size() == 1) return aKeys[0].mValue;
  // Maps the fraction onto the keys' own times: with keys from 10 to 30, a fraction of 0.5 looks
  // up time 20.
  const float aTime = aKeys.front().mTime + (aKeys.back().mTime - aKeys.front().mTime) * theFraction;
  size_t anEnd = 0;
  float aPlace = 0;
  // The result can be ignored because at least two keys are present here, so a segment is found
  // and anEnd is at least 1.
  FindLinearSegment(aKeys, aTime, anEnd, aPlace);
  return InterpColor(aKeys[anEnd - 1].mValue, aKeys[anEnd].mValue, aPlace);
}

float PIInterpolator::GetKeyframeTime(int theIndex) const {
  if (mInterpolatorPointVector.empty()) return 0;
  // The unsigned cast keeps the remainder in range for negative indices, but -1 is not always the
  // last key: it picks key 3 of 4, yet key 0 of 3.
  return mInterpolatorPointVector[size_t(uint32_t(theIndex) % mInterpolatorPointVector.size())].mTime;
}

int PIInterpolator::GetKeyframeNum(int theIndex) const {
  if (mInterpolatorPointVector.empty()) return 0;
  return static_cast<int>(
      mInterpolatorPointVector[size_t(uint32_t(theIndex) % mInterpolatorPointVector.size())].mValue);
}

}  // namespace Fayn
