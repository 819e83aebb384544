// The challenge side of the difficulty object: choosing a table entry by clock or score, and blending the
// entries around the clock when a level starts.
#include "BorlLib/MathUtils.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Fayn {

// The difference is taken in 64 bits so that extreme ints cannot overflow it. t is not held to
// theSpan, so a larger t carries on along the slope: a 10, b 20, t 15, span 10 gives 25.
int LERPint(int a, int b, int t, int theSpan) {
  if (theSpan == 0) return a;
  const float aStep = static_cast<float>(int64_t(b) - a) / static_cast<float>(theSpan);
  return BorlLib::TruncToInt(static_cast<float>(a) + aStep * static_cast<float>(t));
}

float LERPfloat(float a, float b, int t, int theSpan) {
  if (theSpan == 0) return a;
  return static_cast<float>(t) * ((b - a) / static_cast<float>(theSpan)) + a;
}

// Table n sits in slot n - 1. An empty table is reported as null, which is why callers take
// front() after a null check alone.
const std::vector<Gauntlet_Vals>* DDS::GetTable(int theNumCurves) const {
  if (theNumCurves < 1 || theNumCurves > kNumCurveSlots) return nullptr;
  const std::vector<Gauntlet_Vals>& aTable = mGauntletTables[theNumCurves - 1];
  return aTable.empty() ? nullptr : &aTable;
}

const std::vector<Gauntlet_Vals>* DDS::GetCurrentTable() const {
  const Level* aLevel = GetRunningLevel();
  return aLevel != nullptr ? GetTable(aLevel->mNumCurves) : nullptr;
}

// The first entry's mIsTime decides for the whole table. The scan runs from the back and takes the
// first threshold reached, so thresholds must ascend: with 0, 1000 and 5000, a score of 1200 picks
// index 1. True means the index changed; the reset at zero returns false.
bool DDS::SetGauntletPoints(int thePoints) {
  const std::vector<Gauntlet_Vals>* aTable = GetCurrentTable();
  if (aTable == nullptr || aTable->front().mIsTime) return false;
  if (thePoints == 0) {
    mGauntletIdx = 0;
    mCurGauntletVals = aTable->front();
    return false;
  }
  for (size_t i = aTable->size(); i-- > 0;) {
    if ((*aTable)[i].mThreshold <= thePoints) {
      const bool aChanged = int64_t(i) != mGauntletIdx;
      mGauntletIdx = static_cast<int32_t>(i);
      mCurGauntletVals = (*aTable)[i];
      return aChanged;
    }
  }
  return false;
}

bool DDS::SetGauntletTime(int theTime) {
  const std::vector<Gauntlet_Vals>* aTable = GetCurrentTable();
  if (aTable == nullptr || !aTable->front().mIsTime) return false;
  if (theTime == 0) {
    mGauntletIdx = 0;
    mCurGauntletVals = aTable->front();
    mMultiplierTime = 0;
    mGauntletTime = 0;
    return false;
  }
  // Added multiplier time counts towards the choice of entry: time 3000 with 2000 added is looked
  // up as 5000. The sum is 64-bit because both parts may be near the int limit.
  const int64_t aClock = int64_t(theTime) + mMultiplierTime;
  for (size_t i = aTable->size(); i-- > 0;) {
    if ((*aTable)[i].mThreshold <= aClock) {
      const bool aChanged = int64_t(i) != mGauntletIdx;
      mGauntletIdx = static_cast<int32_t>(i);
      mCurGauntletVals = (*aTable)[i];
      // Stored without the multiplier time, since AddMultiplierTime passes it back in here and the
      // sum would otherwise count that time twice.
      mGauntletTime = theTime;
      return aChanged;
    }
  }
  return false;
}

bool DDS::AddMultiplierTime(int theTime) {
  if (GetCurrentTable() == nullptr) return false;
  mMultiplierTime =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t(mMultiplierTime) + theTime, INT32_MIN, INT32_MAX));
  return SetGauntletTime(mGauntletTime);
}

int DDS::GetGauntletHurryDist(int theNumCurves) const {
  const std::vector<Gauntlet_Vals>* aTable = GetTable(theNumCurves);
  return aTable != nullptr ? aTable->front().mHurryDist : 0;
}

float DDS::GetGauntletHurryMaxSpeed(int theNumCurves) const {
  const std::vector<Gauntlet_Vals>* aTable = GetTable(theNumCurves);
  return aTable != nullptr ? aTable->front().mHurrySpeed : 0;
}

void DDS::GetLERPedValues() {
  const int v = mGauntletTime;
  const std::vector<Gauntlet_Vals>* aTable = GetCurrentTable();
  if (v == -1 || aTable == nullptr) return;
  size_t anUpper = aTable->size();
  for (size_t i = 0; i < aTable->size(); ++i) {
    if ((*aTable)[i].mThreshold == v) {
      mCurGauntletVals = (*aTable)[i];
      return;
    }
    if ((*aTable)[i].mThreshold > v) {
      anUpper = i;
      break;
    }
  }
  // Past the last entry the last two set the slope; before the first there is nothing to blend from.
  if (anUpper == aTable->size()) anUpper = aTable->size() - 1;
  // A one-entry table whose threshold has passed also ends here, as its clamped index is 0.
  if (anUpper == 0) return;
  const Gauntlet_Vals& lo = (*aTable)[anUpper - 1];
  const Gauntlet_Vals& hi = (*aTable)[anUpper];
  const int64_t d = int64_t(v) - lo.mThreshold;
  const int64_t aSpan = std::llabs(int64_t(hi.mThreshold) - lo.mThreshold);
  // Both numbers are narrowed to int below, so anything that would not fit leaves the current
  // values untouched.
  if (aSpan == 0 || aSpan > INT32_MAX || d < INT32_MIN || d > INT32_MAX) return;
  const int t = static_cast<int>(d);
  const int aSpanInt = static_cast<int>(aSpan);
  Gauntlet_Vals& c = mCurGauntletVals;
  c.mSpeed = LERPfloat(lo.mSpeed, hi.mSpeed, t, aSpanInt);
  c.mDangerRatio = LERPfloat(lo.mDangerRatio, hi.mDangerRatio, t, aSpanInt);
  c.mStartDist = LERPint(lo.mStartDist, hi.mStartDist, t, aSpanInt);
  c.mVimuScore = LERPint(lo.mVimuScore, hi.mVimuScore, t, aSpanInt);
  c.mBallRepeat = LERPint(lo.mBallRepeat, hi.mBallRepeat, t, aSpanInt);
  c.mPowerup = LERPint(lo.mPowerup, hi.mPowerup, t, aSpanInt);
  c.mRollback = LERPint(lo.mRollback, hi.mRollback, t, aSpanInt);
  c.mMaxClumps = LERPint(lo.mMaxClumps, hi.mMaxClumps, t, aSpanInt);
  c.mMaxSingles = LERPint(lo.mMaxSingles, hi.mMaxSingles, t, aSpanInt);
  c.mRollbackDuration = LERPint(lo.mRollbackDuration, hi.mRollbackDuration, t, aSpanInt);
  c.mThreshold = v;
  c.mColors = lo.mColors;
  // Extrapolating past the last entry can leave the usable range, so the limits come after the
  // blend: 5 falling to 1 over span 10 is -3 at t 20, and becomes 1.
  if (c.mPowerup < 1) c.mPowerup = 1;
  if (c.mBallRepeat < 1) c.mBallRepeat = 1;
  if (c.mStartDist > 95) c.mStartDist = 95;
}

}  // namespace Fayn
