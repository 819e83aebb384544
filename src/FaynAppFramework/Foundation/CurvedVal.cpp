/*
 * Maps an input value to an output value through a simple ramp or a curve described by a compact
 * text. SetCurve parses the text into ranges, flags and points, and the points become a lookup
 * table and a Hermite curve in a cache shared by all instances under one lock. The input is then
 * stepped by IncInVal, set by SetInVal, derived from the application's update count or taken from
 * a linked value, and GetOutVal evaluates the curve there. Stepping also records the previous
 * input and output, which the delta and threshold queries depend on.
 */
#include "FaynAppFramework/Foundation/CurvedVal.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "FaynAppFramework/Foundation/BSpline.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Foundation/FaynMath.h"

namespace Fayn {

// Instances keep raw pointers to these records. Inserting into a std::map does not move existing
// entries, which a switch to a container that relocates its elements would break.
std::map<std::string, CurvedVal::CurveCacheRecord> CurvedVal::mCurveCacheMap;
std::mutex CurvedVal::mCurveCacheLock;

namespace {

// With only five decimals, a ramp can end slightly short of its limit: RAMP_SLOW_TO_FAST at t = 1
// reaches about 0.9999987 of the output span.
const double PI = 3.14159;

// '\' and '[' share a digit so the printable range skips the backslash.
int Base90Digit(char c) {
  // '#' is digit 0, '[' and '\' are both 56, ']' is 57 and '~' is 90, so the matching fractions
  // run from 0 to exactly 1.
  if (c > '[') c--;
  return c - 35;
}

float Base90Fraction(char c) { return static_cast<float>(Base90Digit(c)) / 90.0f; }

// Each point is one character for y, then three for the angle if hermite is set. The step to the
// next x follows: 0.1 for each space, then one character for a further fraction of 0.1. Without
// angles, "# ~~" gives y 0 at x 0 and y 1 at x 0.2.
std::vector<CurvedVal::DataPoint> ParsePoints(const char* data, bool hermite) {
  std::vector<CurvedVal::DataPoint> points;
  const size_t len = std::strlen(data);
  size_t pos = 0;
  float x = 0.0f;
  while (pos < len && static_cast<int>(points.size()) < CurvedVal::kMaxCurvePoints) {
    CurvedVal::DataPoint p;
    p.mX = x;
    p.mY = Base90Fraction(data[pos++]);
    p.mAngleDeg = 0;
    if (hermite) {
      // A point whose angle is cut short is dropped along with its y.
      if (len - pos < 3) break;
      // Three base-90 digits divide a full turn into 90 * 90 * 90 = 729000 steps: "P##" is 45 *
      // 8100 = 364500, or 180 degrees.
      int d = (Base90Digit(data[pos]) * 90 + Base90Digit(data[pos + 1])) * 90 + Base90Digit(data[pos + 2]);
      pos += 3;
      p.mAngleDeg = static_cast<float>(d) * 360.0f / 729000.0f;
    }
    points.push_back(p);

    while (pos < len && data[pos] == ' ') {
      x += 0.1f;
      pos++;
    }
    if (pos >= len) break;
    x += 0.1f * Base90Fraction(data[pos++]);
    // Repeated additions of 0.1f can creep past 1, and GenerateTable pins only points whose x lies
    // within 0 to 1.
    if (x > 1.0f) x = 1.0f;
  }
  return points;
}

int RoundIndex(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace

// Until a curve is set, RAMP_NONE evaluates like a linear ramp, so the input range 0 to 1 maps
// onto itself.
CurvedVal::CurvedVal()
    : mMode(MODE_CLAMP),
      mRamp(RAMP_NONE),
      mIncRate(0),
      mOutMin(0),
      mOutMax(1),
      mCurveSource(nullptr),
      mLastCurveText(nullptr),
      mInitAppUpdateCount(0),
      mLinkedVal(nullptr),
      mCurveCacheRecord(nullptr),
      mCurOutVal(0),
      mPrevOutVal(0),
      mInMin(0),
      mInMax(1),
      mNoClip(false),
      mSingleTrigger(false),
      mOutputSync(false),
      mTriggered(false),
      mIsHermite(false),
      mAutoInc(false),
      mPrevInVal(0),
      mInVal(0) {}

// Fills the table in three passes: samples along the spline, then the control points themselves,
// then whatever entries are still unwritten. The order matters because later writes replace
// earlier ones.
void CurvedVal::GenerateTable(const DataPoint* points, int numPoints, float* table, int tableSize,
                              bool noClip) {
  const int last = tableSize - 1;
  // Every entry gets a value: those no point reaches hold the nearest end's y.
  const float firstY = numPoints > 0 ? points[0].mY : 0.0f;
  const float lastY = numPoints > 0 ? points[numPoints - 1].mY : 0.0f;
  std::vector<bool> written(tableSize, false);
  // Indexes outside the table are ignored. Only spline samples ask for clamping, since a spline
  // can overshoot between points.
  auto put = [&](int i, float y, bool clamp) {
    if (i < 0 || i > last) return;
    if (clamp && !noClip) y = y < 0.0f ? 0.0f : (y > 1.0f ? 1.0f : y);
    table[i] = y;
    written[i] = true;
  };

  if (numPoints >= 2) {
    BSpline spline;
    for (int k = 0; k < numPoints; k++) spline.AddPoint(points[k].mX, points[k].mY);
    spline.CalculateSpline(false);

    bool haveLast = false;
    int lastIndex = 0;
    float lastSampleY = 0;
    // The spline parameter runs from k - 1 to k between neighbouring points: for k = 1 with
    // indexes 0 to 4, s = 1 samples at t = 0.25.
    for (int k = 1; k < numPoints; k++) {
      const int a = RoundIndex(points[k - 1].mX * last);
      const int b = RoundIndex(points[k].mX * last);
      for (int s = a; s <= b; s++) {
        // Points that round to one index have no span to divide; sample the pair's end point.
        const float t =
            b > a ? static_cast<float>(s - a) / static_cast<float>(b - a) + static_cast<float>(k - 1)
                  : static_cast<float>(k);
        const float y = spline.GetYPoint(t);
        const float x = spline.GetXPoint(t);
        // Rounded as add 0.5 and truncate; NaN and far-off values never reach the conversion.
        const float xi = x * last + 0.5f;
        // Samples that bulge past the index of the pair's end point are skipped too.
        if (!(xi > -1.0f) || xi >= static_cast<float>(b + 1)) continue;
        const int i = static_cast<int>(xi);
        // The walk never goes back, so a spline that doubles back in x cannot overwrite entries to
        // its left.
        if (i < lastIndex) continue;
        if (haveLast) {
          // Skipped indexes are filled linearly: from 0.2 at index 10 to 0.6 at index 14, index 12
          // gets 0.4.
          if (i > lastIndex + 1) {
            for (int j = lastIndex; j <= i; j++) {
              float f = static_cast<float>(j - lastIndex) / static_cast<float>(i - lastIndex);
              put(j, lastSampleY + (y - lastSampleY) * f, true);
            }
          } else
            put(i, y, true);
        }
        // The first sample only starts the walk; its own entry is left to the passes below.
        haveLast = true;
        lastIndex = i;
        lastSampleY = y;
      }
    }
  }

  // Written last and unclamped, so the table holds the exact y of the control points. Where two
  // share an index, the later one wins.
  for (int k = 0; k < numPoints; k++) {
    float x = points[k].mX;
    if (x >= 0.0f && x <= 1.0f) put(RoundIndex(x * last), points[k].mY, false);
  }

  // If nothing was written, firstWritten ends past the table and every entry takes firstY, which
  // is 0 without points.
  int firstWritten = 0;
  while (firstWritten <= last && !written[firstWritten]) firstWritten++;
  int lastWritten = last;
  while (lastWritten >= 0 && !written[lastWritten]) lastWritten--;
  // Must run left to right: a gap copies the entry before it, which is already final by then.
  for (int i = 0; i <= last; i++) {
    if (i < firstWritten)
      table[i] = firstY;
    else if (i > lastWritten)
      table[i] = lastY;
    else if (!written[i])
      table[i] = table[i - 1];
  }
}

// The text is a version character, a flags character if that was 'b', comma-terminated numbers and
// then the points. Flags, rate and output range are reset first, but mInMin is left alone.
void CurvedVal::ParseDataString(const char* data) {
  if (data == nullptr) data = "";
  mIncRate = 0;
  mOutMin = 0;
  mOutMax = 1;
  mNoClip = false;
  mSingleTrigger = false;
  mOutputSync = false;
  mIsHermite = false;
  mAutoInc = false;

  const size_t len = std::strlen(data);
  size_t pos = 0;
  int version = 0;
  if (pos < len) version = data[pos++] == 'b' ? 1 : 0;
  if (version == 1 && pos < len) {
    int flags = Base90Digit(data[pos++]);
    mNoClip = (flags & DFLAG_NOCLIP) != 0;
    mSingleTrigger = (flags & DFLAG_SINGLETRIGGER) != 0;
    mOutputSync = (flags & DFLAG_OUTPUTSYNC) != 0;
    mIsHermite = (flags & DFLAG_HERMITE) != 0;
    mAutoInc = (flags & DFLAG_AUTOINC) != 0;
  }

  // Without a comma there are no numbers or points, so the output range stays 0 to 1 and the cache
  // record is not changed.
  if (std::strchr(data + pos, ',') == nullptr) {
    mIsHermite = true;
    return;
  }

  double* targets[] = {&mOutMin, &mOutMax, &mIncRate, &mInMax};
  // The older form carries no input maximum, so mInMax keeps its current value.
  const int numbers = version == 1 ? 4 : 3;
  for (int n = 0; n < numbers; n++) {
    const char* comma = std::strchr(data + pos, ',');
    if (comma == nullptr) return;
    double v = 0;
    // A number that cannot be parsed counts as 0 and parsing goes on with the next one.
    if (!StringToDouble(std::string(data + pos, comma), &v)) v = 0;
    *targets[n] = static_cast<float>(v);
    pos = static_cast<size_t>(comma - data) + 1;
  }

  // The table holds fractions that GetOutVal scales to the output range, so the numbers before the
  // points need not be part of the key.
  const std::string pointText(data + pos);
  std::lock_guard<std::mutex> lock(mCurveCacheLock);
  auto found = mCurveCacheMap.find(pointText);
  if (found != mCurveCacheMap.end()) {
    mCurveCacheRecord = &found->second;
    return;
  }
  // The entry is in the map before it is filled, so the lock must be held until the curve is
  // built.
  CurveCacheRecord& record = mCurveCacheMap[pointText];
  std::vector<DataPoint> points = ParsePoints(pointText.c_str(), mIsHermite);
  GenerateTable(points.data(), static_cast<int>(points.size()), record.mTable, CV_NUM_SPLINE_POINTS, mNoClip);
  record.mDataStr = data;
  // Angles become slopes, 45 degrees giving about 1. Points parsed without angles get slope 0.
  for (const DataPoint& p : points)
    record.mHermiteCurve.mPoints.push_back(
        FaynMathHermite::SPoint{p.mX, p.mY, std::tan(FaynMath::DegToRad(p.mAngleDeg))});
  record.mHermiteCurve.Rebuild();
  // Built here, under the lock, so threads sharing the record only ever read it.
  record.mHermiteCurve.BuildCurve();
  mCurveCacheRecord = &record;
}

// Rewinds the input to mInMin and restarts the update count that automatic stepping measures from.
// linkedVal is kept as a pointer and must outlive its use here.
void CurvedVal::SetCurve(const char* data, CurvedVal* linkedVal) {
  mCurveSource = nullptr;
  mLastCurveText = nullptr;
  if (gFaynAppBase != nullptr) mInitAppUpdateCount = gFaynAppBase->mUpdateCount;
  mTriggered = false;
  mLinkedVal = linkedVal;
  mRamp = RAMP_CURVEDATA;
  ParseDataString(data);
  mInVal = mInMin;
}

void CurvedVal::SetCurve(const std::string& data, CurvedVal* linkedVal) { SetCurve(data.c_str(), linkedVal); }

// Also remembers where the text pointer is stored, so that CheckCurveChange can follow it; dataP
// must therefore stay valid. The source is set after the inner call because that call clears it.
void CurvedVal::SetCurve(const char* const* dataP, CurvedVal* linkedVal) {
  SetCurve(dataP != nullptr ? *dataP : nullptr, linkedVal);
  mCurveSource = dataP;
  mLastCurveText = dataP != nullptr ? *dataP : nullptr;
}

// The empty input range makes GetOutVal return mOutMin for any input.
void CurvedVal::SetConstant(double value) {
  mOutMin = value;
  mOutMax = value;
  mInMin = 0;
  mInMax = 0;
  mInVal = 0;
  mRamp = RAMP_LINEAR;
  mTriggered = false;
  mLinkedVal = nullptr;
}

// Compares pointers, not characters: pointing the source at another text triggers a new parse,
// while editing the text in place does not. The current input is kept.
void CurvedVal::CheckCurveChange() {
  if (mCurveSource != nullptr && *mCurveSource != mLastCurveText) {
    mLastCurveText = *mCurveSource;
    ParseDataString(mLastCurveText);
  }
}

// A linked value takes precedence over automatic stepping and supplies its output if its
// mOutputSync is set, otherwise its input. Links are followed recursively, so they must not form a
// cycle.
double CurvedVal::GetInVal() {
  double in = mInVal;
  const double range = mInMax - mInMin;
  if (mLinkedVal != nullptr)
    in = mLinkedVal->mOutputSync ? mLinkedVal->GetOutVal() : mLinkedVal->GetInVal();
  else if (mAutoInc) {
    // The input is computed from elapsed updates rather than accumulated, so mInVal does not move.
    // Without an application object mInVal is used.
    if (gFaynAppBase != nullptr) in = mIncRate * (gFaynAppBase->mUpdateCount - mInitAppUpdateCount) + mInMin;
    if (mMode == MODE_REPEAT || mMode == MODE_PING_PONG)
      in = range != 0 ? mInMin + std::fmod(in - mInMin, range) : mInMin;
    else if (mMode == MODE_CLAMP && in > mInMax)
      in = mInMax;
  }

  if (mMode == MODE_PING_PONG) {
    if (range == 0) return mInMin;
    float f = static_cast<float>((in - mInMin) / range);
    f = f <= 0.5f ? 2 * f : 2 * (1 - f);
    return mInMin + range * f;
  }
  return in;
}

double CurvedVal::GetOutVal() {
  mCurOutVal = GetOutVal(GetInVal());
  return mCurOutVal;
}

double CurvedVal::GetOutVal(double in) {
  const double range = mInMax - mInMin;
  // For an empty range this is infinite or NaN; the range checks below return before it is used.
  const double t = (in - mInMin) / range;
  const double delta = mOutMax - mOutMin;
  const bool pingPong = mMode == MODE_PING_PONG;

  // An empty input range has no position to ease along.
  if (range == 0 && mRamp >= RAMP_NONE && mRamp <= RAMP_FAST_SLOW_FAST) return mOutMin;

  switch (mRamp) {
    case RAMP_NONE:
    case RAMP_LINEAR:
      if (pingPong) return in - mInMin <= range / 2 ? mOutMin + delta * 2 * t : mOutMin + delta * 2 * (1 - t);
      return mOutMin + delta * t;

    case RAMP_SLOW_TO_FAST: {
      // A quarter cosine: t = 0.5 gives about 0.29 of the span. In ping-pong mode the doubled
      // angle is folded back at PI / 2.
      double a = t * PI / 2;
      if (pingPong) a *= 2;
      if (a > PI / 2) a = PI - a;
      return mOutMin + delta * (1 - std::cos(a));
    }

    case RAMP_FAST_TO_SLOW: {
      // No fold is needed for ping-pong, as the sine falls again by itself past PI / 2.
      double a = t * PI / 2;
      if (pingPong) a *= 2;
      return mOutMin + delta * std::sin(a);
    }

    case RAMP_SLOW_FAST_SLOW: {
      double a = t * PI;
      if (pingPong) a *= 2;
      return mOutMin + delta * (1 - std::cos(a)) / 2;
    }

    case RAMP_FAST_SLOW_FAST: {
      // Two quarter sines joined at the middle: t = 0.25 gives about 0.35, 0.5 gives 0.5 and 0.75
      // gives about 0.65.
      double a = t * PI;
      if (pingPong) a *= 2;
      if (a > PI) a = 2 * PI - a;
      if (a < PI / 2) return mOutMin + delta * std::sin(a) / 2;
      return mOutMin + delta * (2 - std::sin(a)) / 2;
    }

    case RAMP_CURVEDATA: {
      CheckCurveChange();
      if (mCurveCacheRecord == nullptr || range == 0) return 0.0;
      float u = static_cast<float>(t);
      // The table has nothing before its start: inputs below the range read its first entry.
      if (!(u > 0.0f)) u = 0.0f;
      if (u > 1.0f) u = 1.0f;
      if (pingPong) u = u > 0.5f ? 2 * (1 - u) : 2 * u;

      if (mIsHermite) {
        double out = mOutMin + delta * mCurveCacheRecord->mHermiteCurve.Evaluate(u);
        if (!mNoClip) {
          // mOutMin may be the larger of the two for a falling curve, so the bounds are sorted
          // before clamping.
          double lo = mOutMin < mOutMax ? mOutMin : mOutMax;
          double hi = mOutMin < mOutMax ? mOutMax : mOutMin;
          out = out < lo ? lo : (out > hi ? hi : out);
        }
        return out;
      }

      const float f = (CV_NUM_SPLINE_POINTS - 1) * u;
      const int i = static_cast<int>(f);
      const float* table = mCurveCacheRecord->mTable;
      // The last entry has no right neighbour to blend with, so u = 1 must return here.
      if (i >= CV_NUM_SPLINE_POINTS - 1) return mOutMin + delta * table[CV_NUM_SPLINE_POINTS - 1];
      const float frac = f - static_cast<float>(i);
      const float v = table[i] * (1 - frac) + table[i + 1] * frac;
      return mOutMin + delta * v;
    }

    default:
      return mOutMin;
  }
}

// Measures the change since just before the last IncInVal with a nonzero rate or step, or the last
// SetInVal.
double CurvedVal::GetOutValDelta() { return GetOutVal() - mPrevOutVal; }

// Returns false only when MODE_CLAMP had to pull the input back; landing exactly on a limit still
// counts as inside. The other modes wrap and report true.
bool CurvedVal::CheckClamping() {
  CheckCurveChange();
  const double range = mInMax - mInMin;
  switch (mMode) {
    case MODE_CLAMP:
      if (mInVal < mInMin) {
        mInVal = mInMin;
        return false;
      }
      if (mInVal > mInMax) {
        mInVal = mInMax;
        return false;
      }
      return true;

    case MODE_REPEAT:
    case MODE_PING_PONG:
      // Adding range first handles inputs up to one range below the minimum: for 0 to 10, -3
      // becomes 7 and 13 becomes 3.
      if (mInVal < mInMin || mInVal > mInMax)
        mInVal = range != 0 ? mInMin + std::fmod(mInVal - mInMin + range, range) : mInMin;
      return true;

    default:
      return true;
  }
}

// The first step that hits a limit sets mTriggered and returns false. Further clamped steps return
// mSingleTrigger, so with that flag the end is reported once.
bool CurvedVal::StepResult(bool inRange) {
  if (inRange) return true;
  if (mTriggered) return mSingleTrigger;
  mTriggered = true;
  return false;
}

bool CurvedVal::IncInVal() {
  if (mIncRate == 0) return false;
  return IncInVal(mIncRate);
}

// The old output must be read before mInVal moves, or GetOutValDelta would see no change.
bool CurvedVal::IncInVal(double step) {
  mPrevOutVal = GetOutVal();
  mPrevInVal = mInVal;
  mInVal += step;
  return StepResult(CheckClamping());
}

// Rearms the trigger. The previous input is set to the new one, so a jump within the range crosses
// no threshold in CheckInThreshold.
bool CurvedVal::SetInVal(double in) {
  mPrevOutVal = GetOutVal();
  mTriggered = false;
  mPrevInVal = in;
  mInVal = in;
  return StepResult(CheckClamping());
}

bool CurvedVal::HasBeenTriggered() {
  // The exact comparison works in MODE_CLAMP because GetInVal assigns mInMax itself once the input
  // passes it.
  if (mAutoInc) mTriggered = GetInVal() == mInMax;
  return mTriggered;
}

// The interval excludes its start and includes its end, so consecutive manual steps do not both
// report a threshold they meet at. Automatic stepping has no stored previous input and looks back
// 1.5 steps: at 0.5 with rate 0.1 the window starts at 0.35.
bool CurvedVal::CheckInThreshold(double x) {
  double current, previous;
  if (mAutoInc) {
    current = GetInVal();
    previous = current - 1.5 * mIncRate;
  } else {
    current = mInVal;
    previous = mPrevInVal;
  }
  return previous < x && x <= current;
}

// Rounds up, so a range of 1 at rate 0.3 takes 4 updates; -1 means the input does not advance by
// itself.
int CurvedVal::GetLengthInUpdates() const {
  if (mIncRate == 0) return -1;
  return static_cast<int>(std::ceil((mInMax - mInMin) / mIncRate));
}

// Counts back from the end: with a length of 100, passing 10 tests the input belonging to update
// 90.
bool CurvedVal::CheckUpdatesFromEndThreshold(int updates) {
  return CheckInThreshold(GetInValAtUpdate(GetLengthInUpdates() - updates));
}

}  // namespace Fayn
