// Writes curve files of any version, 1 to 15, as the editors of each version wrote them, so readers can
// be tested on old files; the game's own writer knows only the newest version. Header-only; also used by
// the curve fuzz target's seed maker.
#pragma once

#include "Corvane/Chains/CurveTuning.h"
#include "Corvane/Chains/PathPoint.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct CurveFile {
  int32_t mVersion = 15;
  Fayn::CurveTuning mTuning;
  bool mEditorFlag1 = true;
  bool mEditorFlag2 = false;
  // Power entries written; entries past the 14 of the table carry kExtraWeight and kExtraCap.
  int32_t mPowerCount = Fayn::kNumPowerTypes;
  bool mNoEditorData = false;
  bool mPointDetails = true;
  int32_t mEditorValue = 0;
  std::string mEditorBytes;
  // Written as absolute when mAbsolute is set, or as the first point; else as a delta, truncated like
  // the saver does (keep deltas within -1.28..1.27).
  std::vector<Fayn::PathPoint> mPoints;
  // The point count as written, when not the number of points.
  std::optional<int32_t> mPointCountOverride;

  static constexpr int32_t kExtraWeight = 777;
  static constexpr int32_t kExtraCap = 888;

  std::string Bytes() const {
    std::string b = "CURV";
    Long(b, mVersion);
    if (mVersion >= 8) Byte(b, mEditorFlag2);
    if (mVersion >= 7) Tuning(b);
    if (mVersion >= 3) {
      Byte(b, mNoEditorData);
      Byte(b, mPointDetails);
    }
    if (mVersion < 3 || !mNoEditorData) {
      Long(b, mEditorValue);
      Long(b, int32_t(mEditorBytes.size()));
      b += mEditorBytes;
    }
    Long(b, mPointCountOverride.value_or(int32_t(mPoints.size())));
    Points(b);
    return b;
  }

  static void Byte(std::string& b, int theValue) { b += char(uint8_t(theValue)); }
  static void Long(std::string& b, int32_t theValue) {
    for (int i = 0; i < 4; ++i) Byte(b, int((uint32_t(theValue) >> (8 * i)) & 0xFF));
  }
  static void Float(std::string& b, float theValue) {
    int32_t aBits;
    std::memcpy(&aBits, &theValue, 4);
    Long(b, aBits);
  }

 private:
  void Tuning(std::string& b) const {
    const Fayn::CurveTuning& t = mTuning;
    for (int32_t v : {t.mStartDistance, t.mNumBalls, t.mBallRepeat, t.mMaxSingles, t.mNumColors}) Long(b, v);
    if (mVersion <= 10) {
      Long(b, 12345);
      Float(b, 6.5f);
    }
    Float(b, t.mSpeed);
    Long(b, t.mSlowDistance);
    Float(b, t.mAcceleration);
    Float(b, t.mMaxSpeed);
    for (int32_t v : {t.mVimuScore, t.mHoleAngle, t.mVimuBack, t.mVimuSlow}) Long(b, v);
    if (mVersion >= 13) Float(b, t.mSlowFactor);
    if (mVersion >= 14) Long(b, t.mMaxClumps);
    Long(b, mPowerCount);
    for (int32_t i = 0; i < mPowerCount; ++i) {
      const bool isExtra = i >= Fayn::kNumPowerTypes;
      Long(b, isExtra ? kExtraWeight : t.mPowerFreq[i]);
      if (mVersion >= 12) Long(b, isExtra ? kExtraCap : t.mPowerMax[i]);
    }
    if (mVersion >= 12) Long(b, t.mOverallPowerupChance);
    for (bool aFlag : {mEditorFlag1, t.mReserved, t.mDestroyAll}) Byte(b, aFlag);
    if (mVersion >= 9) Byte(b, t.mShowHole);
    if (mVersion >= 10) Byte(b, t.mDieAtEnd);
  }

  void Points(std::string& b) const {
    float aX = 0;
    float anY = 0;
    for (size_t i = 0; i < mPoints.size(); ++i) {
      const Fayn::PathPoint& p = mPoints[i];
      bool isAbsolute = mVersion == 1 || i == 0 || (mVersion >= 4 && p.mAbsolute);
      if (mVersion >= 4) {
        Byte(b, (p.mInTunnel ? 1 : 0) | (isAbsolute ? 2 : 0));
        if (mPointDetails || mVersion == 15) Byte(b, p.mPriority);
      }
      if (isAbsolute) {
        Float(b, p.mX);
        Float(b, p.mY);
        aX = p.mX;
        anY = p.mY;
      } else {
        const int8_t dx = int8_t(int(100.0f * (p.mX - aX)));
        const int8_t dy = int8_t(int(100.0f * (p.mY - anY)));
        Byte(b, uint8_t(dx));
        Byte(b, uint8_t(dy));
        aX += dx * 0.01f;
        anY += dy * 0.01f;
      }
      if (mVersion <= 3 && (mVersion == 1 || mPointDetails)) {
        Byte(b, p.mInTunnel);
        Byte(b, p.mPriority);
      }
    }
  }
};

}  // namespace TestSupport
