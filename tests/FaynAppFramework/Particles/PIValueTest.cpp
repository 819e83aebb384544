// The curves behind every animated parameter of an effect: linear keys, over-life curves read from their
// sampled table, timeline curves searched along their Bezier, points, velocities and colours.
#include "FaynAppFramework/Particles/PIValue.h"
#include "Support/PIEffectBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Fayn::PIValue;
using Fayn::PIValue2D;
using Fayn::PIValuePoint;
using Fayn::TPoint;
using TestSupport::MakeBezierValue;
using TestSupport::MakeBezierValue2D;
using TestSupport::MakeEasedValue;
using TestSupport::MakeInterpolator;
using TestSupport::MakeLinearValue;
using TestSupport::MakeLinearValue2D;

TEST(PIValueTest, LinearKeysAnswerExactly) {
  struct Case {
    const char* mName;
    std::vector<PIValuePoint> mKeys;
    float mTime;
    float mDefault;
    float mExpected;
  };
  const std::vector<PIValuePoint> kHill = {{0, 0}, {10, 10}, {20, 0}};
  const Case kCases[] = {
      {"no keys: the caller's default", {}, 3, 0, 0},
      {"no keys: a multiplying curve's default", {}, 3, 1, 1},
      {"one key, long before it", {{5, 7}}, -100, 0, 7},
      {"one key, long after it", {{5, 7}}, 1e6f, 0, 7},
      {"two keys: between them", {{0, 2}, {10, 12}}, 5, 0, 7},
      {"two keys: after the second, its value", {{0, 2}, {10, 12}}, 25, 0, 12},
      {"two keys: before the first, along their line", {{0, 2}, {10, 12}}, -5, 0, -3},
      {"two keys at one time: the second", {{4, 2}, {4, 12}}, 1, 0, 12},
      {"between two keys", kHill, 15, 0, 5},
      {"on a key", kHill, 10, 0, 10},
      {"after the last key: its value", kHill, 30, 0, 0},
      {"before the first key: along the last segment", kHill, -10, 0, 30},
      {"a segment of no length at its time: its end key", {{5, 3}, {5, 7}, {10, 9}}, 5, 0, 7},
      {"a last segment of no length before the first key: its end key", {{0, 1}, {4, 4}, {4, 8}}, -2, 0, 8},
  };
  for (const Case& c : kCases) {
    PIValue aCurve;
    aCurve.mValuePointVector = c.mKeys;
    EXPECT_EQ(aCurve.GetValueAt(c.mTime, c.mDefault), c.mExpected) << c.mName;
  }
}

TEST(PIValueTest, ASecondQueryAtTheSameTimeEvaluatesNothing) {
  PIValue aCurve = MakeLinearValue({{0, 0}, {10, 10}});
  EXPECT_EQ(aCurve.GetValueAt(5), 5);
  aCurve.mValuePointVector[1].mValue = 20;
  EXPECT_EQ(aCurve.GetValueAt(5), 5);
  EXPECT_EQ(aCurve.GetValueAt(6), 12);
  // A copy carries the cache as it stands.
  PIValue aCopy = aCurve;
  aCopy.mValuePointVector[1].mValue = 30;
  EXPECT_EQ(aCopy.GetValueAt(6), 12);
}

TEST(PIValueTest, KeyframeLookupsFindTheKeysAroundATime) {
  const PIValue aCurve = MakeLinearValue({{0, 1}, {10, 2}, {20, 3}});
  EXPECT_EQ(aCurve.GetNextKeyframeIdx(10), 1);
  EXPECT_EQ(aCurve.GetNextKeyframeIdx(11), 2);
  EXPECT_EQ(aCurve.GetNextKeyframeIdx(21), -1);
  EXPECT_EQ(aCurve.GetNextKeyframeTime(11), 20);
  EXPECT_EQ(aCurve.GetNextKeyframeTime(21), 0);
  EXPECT_EQ(aCurve.GetLastKeyframeTime(15), 10);
  EXPECT_EQ(aCurve.GetLastKeyframe(15), 2);
  EXPECT_EQ(aCurve.GetLastKeyframe(20), 3);
  EXPECT_EQ(aCurve.GetLastKeyframeTime(-1), 0);
  EXPECT_EQ(aCurve.GetLastKeyframe(-1), 0);
}

// y = 2 + 4 (3s² − 2s³) over the life fraction s.
float EasedOverLife(float theLife) {
  return 2 + 4 * (3 * theLife * theLife - 2 * theLife * theLife * theLife);
}

TEST(PIValueTest, AnOverLifeCurveIsSampledOnceIntoATableWithItsKeysExact) {
  PIValue aCurve = MakeEasedValue({{0, 2}, {1, 6}});
  EXPECT_TRUE(aCurve.mQuantTable.empty());
  aCurve.GetValueAt(0.3f);
  ASSERT_EQ(aCurve.mQuantTable.size(), 256u);
  EXPECT_EQ(aCurve.mQuantTable[0], 2);
  EXPECT_EQ(aCurve.mQuantTable[255], 6);
  // Each entry holds the curve within half an entry of its place; the slope is at most 6.
  for (int k = 0; k < 256; ++k)
    EXPECT_NEAR(aCurve.mQuantTable[size_t(k)], EasedOverLife(float(k) / 255), 6 * 0.5 / 255 + 1e-4) << k;

  // Curves that are never read from a table get none: linear keys, and timeline keys with tangents.
  PIValue aLinear = MakeLinearValue({{0, 2}, {1, 6}});
  aLinear.QuantizeCurve();
  EXPECT_TRUE(aLinear.mQuantTable.empty());
  EXPECT_EQ(aLinear.GetValueAt(0.5f), 4);
  PIValue aTimeline = MakeEasedValue({{0, 2}, {30, 6}});
  aTimeline.QuantizeCurve();
  aTimeline.GetValueAt(0.5f);
  EXPECT_TRUE(aTimeline.mQuantTable.empty());
}

TEST(PIValueTest, TheTableIsReadHalfAnEntryOnWithTheEndKeysOnlyOffTheTable) {
  PIValue aCurve = MakeEasedValue({{0, 2}, {1, 6}});
  aCurve.QuantizeCurve();
  const std::vector<float>& q = aCurve.mQuantTable;
  struct Case {
    const char* mName;
    float mTime;
    float mExpected;
  };
  const Case kCases[] = {
      {"position at most 0: the first key", -0.01f, 2},
      {"position 0.245, before the first key: still read from the table", -0.001f,
       q[0] * (1 - 0.245f) + q[1] * 0.245f},
      {"at the first key: half-way between entries 0 and 1", 0, q[0] * 0.5f + q[1] * 0.5f},
      {"position 254.5", 254.0f / 255, q[254] * 0.5f + q[255] * 0.5f},
      {"at the last key, position 255.5: the last key", 1, 6},
  };
  for (const Case& c : kCases) {
    PIValue aQuery = aCurve;
    aQuery.mLastTime = -1;
    EXPECT_NEAR(aQuery.GetValueAt(c.mTime), c.mExpected, 1e-6) << c.mName;
  }
  // The table is never interpolated towards the first key's value from inside the life span.
  PIValue aQuery = aCurve;
  EXPECT_GT(aQuery.GetValueAt(0), 2);
}

TEST(PIValueTest, ATimelineCurveIsSearchedAlongItsBezierWithinItsTolerance) {
  // Frames 0 to 100: the tolerance is 0.1 frames; time runs evenly with the parameter.
  PIValue aCurve = MakeEasedValue({{0, 10}, {100, 50}});
  EXPECT_EQ(aCurve.GetValueAt(-5), 10);
  EXPECT_EQ(aCurve.GetValueAt(0), 10);
  EXPECT_EQ(aCurve.GetValueAt(100), 50);
  EXPECT_EQ(aCurve.GetValueAt(250), 50);
  // The end keys skip the search and leave its memory alone.
  EXPECT_EQ(aCurve.mLastCurveT, 0);
  EXPECT_EQ(aCurve.mLastCurveTDelta, 0.01f);

  // Slowly increasing times, then jumps back and forth.
  std::vector<float> aTimes;
  for (float t = 0.5f; t < 100; t += 0.5f) aTimes.push_back(t);
  for (float t : {10.0f, 90.0f, 5.0f, 99.9f}) aTimes.push_back(t);
  for (float t : aTimes) {
    const float aValue = aCurve.GetValueAt(t);
    const TPoint<double> aFound = aCurve.mBezier.Evaluate(aCurve.mLastCurveT);
    EXPECT_LE(std::fabs(aFound.mX - t), 0.1 + 1e-6) << t;
    EXPECT_EQ(aValue, static_cast<float>(aFound.mY)) << t;
    const float s = t / 100;
    EXPECT_NEAR(aValue, 10 + 40 * (3 * s * s - 2 * s * s * s), 0.1) << t;
  }
}

TEST(PIValueTest, ASearchThatCannotMeetItsToleranceGivesUpOnTheLastPointItEvaluated) {
  // Far from 0 the parameter moves in steps of 0.125 frames, and the curve's time runs three times as
  // fast as its parameter in the middle: no parameter lands within the tolerance of 0.064 frames.
  const float aStart = 1048576;
  PIValue aCurve = MakeBezierValue({{aStart, 0, {}, {-64, 0}}, {aStart + 64, 1, {64, 0}, {}}});
  const float aTime = aStart + 32.125f;
  const float aValue = aCurve.GetValueAt(aTime);
  const TPoint<double> aLast = aCurve.mBezier.Evaluate(aCurve.mLastCurveT);
  ASSERT_GT(std::fabs(aLast.mX - aTime), 0.064);
  EXPECT_EQ(aValue, static_cast<float>(aLast.mY));
  EXPECT_GE(aCurve.mLastCurveT, aStart);
  EXPECT_LE(aCurve.mLastCurveT, aStart + 64);
}

TEST(PIValueTest, ABezierWhoseEndKeysShareATimeAnswersItsFirstKey) {
  for (float aKeyTime : {0.5f, 50.0f}) {
    PIValue aCurve = MakeBezierValue({{aKeyTime, 3, {}, {0, 1}}, {aKeyTime, 9, {0, -1}, {}}});
    for (float t : {aKeyTime - 1, aKeyTime, aKeyTime + 1}) {
      aCurve.mLastTime = -1;
      EXPECT_EQ(aCurve.GetValueAt(t), 3) << aKeyTime << " at " << t;
    }
  }
}

// From (0, 0) at time 0 to (30, 60) at time 10, its control points a third and two thirds along: a
// straight path whose speed along its parameter is (30, 60) throughout.
PIValue2D StraightCubic() { return MakeBezierValue2D({{0, {0, 0}}, {10, {30, 60}}}, {{10, 20}, {20, 40}}); }

TEST(PIValue2DTest, PointsFollowTheKeysOrTheirBezier) {
  PIValue2D aNone;
  EXPECT_EQ(aNone.GetValueAt(4), TPoint<double>(0, 0));
  PIValue2D aOne = MakeLinearValue2D({{3, {7, -7}}});
  EXPECT_EQ(aOne.GetValueAt(-50), TPoint<double>(7, -7));

  struct Case {
    float mTime;
    TPoint<double> mExpected;
  };
  const Case kCases[] = {
      {5, {5, -10}},
      {40, {30, 0}},
      // Before the first key: along the last segment.
      {-10, {-10, -40}},
  };
  PIValue2D aLinear = MakeLinearValue2D({{0, {0, 0}}, {10, {10, -20}}, {30, {30, 0}}});
  for (const Case& c : kCases) EXPECT_EQ(aLinear.GetValueAt(c.mTime), c.mExpected) << c.mTime;
  PIValue2D aJump = MakeLinearValue2D({{5, {1, 1}}, {5, {2, 2}}, {9, {3, 3}}});
  EXPECT_EQ(aJump.GetValueAt(5), TPoint<double>(2, 2));

  // With a Bezier the time is its parameter: no search.
  PIValue2D aCurved = StraightCubic();
  ASSERT_TRUE(aCurved.mBezier.IsInitialized());
  EXPECT_EQ(aCurved.GetValueAt(5), TPoint<double>(15, 30));
  EXPECT_EQ(aCurved.GetValueAt(12), TPoint<double>(30, 60));
}

TEST(PIValue2DTest, AVelocityIsTheSegmentsWholeChange) {
  PIValue2D aLinear = MakeLinearValue2D({{0, {0, 0}}, {50, {10, -20}}});
  EXPECT_EQ(aLinear.GetVelocityAt(25), TPoint<double>(10, -20));
  EXPECT_EQ(aLinear.GetVelocityAt(0), TPoint<double>(10, -20));
  PIValue2D aOne = MakeLinearValue2D({{0, {4, 4}}});
  EXPECT_EQ(aOne.GetVelocityAt(1), TPoint<double>(0, 0));

  PIValue2D aCurved = StraightCubic();
  ASSERT_TRUE(aCurved.mBezier.IsInitialized());
  // Per unit of the segment's own parameter, and nothing at or past its ends.
  EXPECT_EQ(aCurved.GetVelocityAt(5), TPoint<double>(30, 60));
  EXPECT_EQ(aCurved.GetVelocityAt(10), TPoint<double>(0, 0));
  // Cached by time.
  EXPECT_EQ(aCurved.GetVelocityAt(5), TPoint<double>(30, 60));
  aCurved.mBezier.Clean();
  aCurved.mValuePoint2DVector[1].mValue = TPoint<double>(40, 0);
  EXPECT_EQ(aCurved.GetVelocityAt(5), TPoint<double>(30, 60));
  EXPECT_EQ(aCurved.GetVelocityAt(6), TPoint<double>(40, 0));
}

TEST(PIInterpolatorTest, ColoursBlendOverTheKeysSpan) {
  EXPECT_EQ(MakeInterpolator({}).GetValueAt(0.5f), 0u);
  EXPECT_EQ(MakeInterpolator({{0xFF123456u, 3}}).GetValueAt(0.9f), 0xFF123456u);

  const auto aFade = MakeInterpolator({{0xFF000000u, 2}, {0xFFFFFFFFu, 4}});
  struct Case {
    float mFraction;
    uint32_t mExpected;
  };
  const Case kCases[] = {{0, 0xFF000000u}, {0.5f, 0xFF7F7F7Fu}, {1, 0xFFFFFFFFu}, {2, 0xFFFFFFFFu}};
  for (const Case& c : kCases) EXPECT_EQ(aFade.GetValueAt(c.mFraction), c.mExpected) << c.mFraction;
  // Keys at one time: the second.
  EXPECT_EQ(MakeInterpolator({{0xFF0000FFu, 5}, {0xFFFF0000u, 5}}).GetValueAt(0.3f), 0xFFFF0000u);
}

TEST(PIInterpolatorTest, KeysAreNumberedModuloTheirCountAsUnsigned) {
  const auto aKeys = MakeInterpolator({{10, 0.0f}, {20, 0.5f}, {30, 1.0f}});
  EXPECT_EQ(aKeys.GetKeyframeNum(4), 20);
  EXPECT_EQ(aKeys.GetKeyframeTime(4), 0.5f);
  // 0xFFFFFFFF mod 3 is 0.
  EXPECT_EQ(aKeys.GetKeyframeNum(-1), 10);
  EXPECT_EQ(MakeInterpolator({}).GetKeyframeNum(2), 0);
  EXPECT_EQ(MakeInterpolator({}).GetKeyframeTime(2), 0);
}

}  // namespace
