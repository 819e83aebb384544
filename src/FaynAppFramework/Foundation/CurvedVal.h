// A value that moves over time along a shape: an input runs over an input range and the output is mapped
// from it through a ramp (linear, sine/cosine eases, or a designer-drawn curve) onto an output range.
//
// Drawn curves arrive as printable curve strings:
//   version ('a' = 0, 'b' = 1), for version 1 a base-90 flags character, then comma-ended decimal numbers
//   (output minimum, output maximum, increment rate per update, and for version 1 the input maximum), then
//   the point data: per point a base-90 y fraction, for Hermite curves three base-90 digits of tangent angle,
//   and a step to the next x (each space adds 0.1, the next character adds 0.1 times its fraction).
// Each distinct point text is sampled once into a process-wide cache.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/FaynMathHermite.h"

namespace Fayn {

class CurvedVal {
 public:
  enum { MODE_CLAMP, MODE_REPEAT, MODE_PING_PONG };

  enum {
    RAMP_NONE,
    RAMP_LINEAR,
    RAMP_SLOW_TO_FAST,
    RAMP_FAST_TO_SLOW,
    RAMP_SLOW_FAST_SLOW,
    RAMP_FAST_SLOW_FAST,
    RAMP_CURVEDATA
  };

  // Bits of the version-1 flags character.
  enum {
    DFLAG_NOCLIP = 1,
    DFLAG_SINGLETRIGGER = 2,
    DFLAG_OUTPUTSYNC = 4,
    DFLAG_HERMITE = 8,
    DFLAG_AUTOINC = 16
  };

  static const int CV_NUM_SPLINE_POINTS = 8192;
  // More points than any editor produces; the rest of a longer string is ignored.
  static const int kMaxCurvePoints = 256;

  struct DataPoint {
    float mX;
    float mY;
    float mAngleDeg;
  };

  struct CurveCacheRecord {
    float mTable[CV_NUM_SPLINE_POINTS];
    FaynMathHermite mHermiteCurve;
    std::string mDataStr;
  };

  // Point text -> record. Records are never removed and never move, so values keep plain pointers.
  static std::map<std::string, CurveCacheRecord> mCurveCacheMap;
  static std::mutex mCurveCacheLock;

  int mMode;
  int mRamp;
  double mIncRate;
  double mOutMin;
  double mOutMax;
  // When set, the curve is re-read whenever the pointer it points to changes (compared as pointers).
  const char* const* mCurveSource;
  const char* mLastCurveText;
  int mInitAppUpdateCount;
  CurvedVal* mLinkedVal;
  CurveCacheRecord* mCurveCacheRecord;
  double mCurOutVal;
  double mPrevOutVal;
  double mInMin;
  double mInMax;
  bool mNoClip;
  bool mSingleTrigger;
  bool mOutputSync;
  bool mTriggered;
  bool mIsHermite;
  bool mAutoInc;
  double mPrevInVal;
  double mInVal;

  CurvedVal();

  void SetCurve(const char* data, CurvedVal* linkedVal = nullptr);
  void SetCurve(const std::string& data, CurvedVal* linkedVal = nullptr);
  void SetCurve(const char* const* dataP, CurvedVal* linkedVal = nullptr);
  void SetConstant(double value);
  bool IsInitialized() const { return mRamp != RAMP_NONE; }

  void SetMode(int mode) { mMode = mode; }
  void SetRamp(int ramp) { mRamp = ramp; }
  void SetOutRange(double outMin, double outMax) {
    mOutMin = outMin;
    mOutMax = outMax;
  }
  void SetInRange(double inMin, double inMax) {
    mInMin = inMin;
    mInMax = inMax;
  }

  double GetInVal();
  double GetOutVal();
  double GetOutVal(double in);
  double GetOutValDelta();

  // True while the input moves inside its range; false when it clamps at the end (see the single-trigger
  // flag for later calls).
  bool IncInVal();
  bool IncInVal(double step);
  bool SetInVal(double in);

  bool HasBeenTriggered();
  void ClearTrigger() { mTriggered = false; }
  // True when the latest step crossed x: previous < x <= current.
  bool CheckInThreshold(double x);
  double GetInValAtUpdate(int updateCount) const { return mIncRate * updateCount + mInMin; }
  int GetLengthInUpdates() const;
  bool CheckUpdatesFromEndThreshold(int updates);

  operator double() { return GetOutVal(); }
  operator Color() { return Color(255, 255, 255, static_cast<int>(255 * GetOutVal())); }

  // Samples the points' interpolating spline into the table; exposed for the cache and for tests.
  static void GenerateTable(const DataPoint* points, int numPoints, float* table, int tableSize, bool noClip);

 private:
  void ParseDataString(const char* data);
  void CheckCurveChange();
  bool CheckClamping();
  bool StepResult(bool inRange);
};

}  // namespace Fayn
