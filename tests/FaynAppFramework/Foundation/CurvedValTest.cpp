/*
 * Tests a value that maps an input position to an output through a constant, a ramp or a curve
 * parsed from text. SetCurve reads a header of flags and numbers, then base-90 digits that become
 * points in a shared cache record holding a table and a Hermite curve. The input moves by explicit
 * steps, by the application's update count or through a linked value, and the mode decides whether
 * it stops, wraps or folds at the end. Many checks use exact equality, because curve ends must be
 * hit without rounding error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

using Fayn::CurvedVal;

namespace {

const char* const kExample = "b+0,1,0.005,1,####   L####      T~P##";

}  // namespace

TEST(CurvedValTest, Base90DigitsAsSinglePointCurves) {
  // A one-point curve holds its y everywhere, so the output is the digit's fraction.
  struct Case {
    const char* text;
    int digit;
  };
  // Digits count up from '#' as 0. The backslash shares 56 with '[', so characters after it are
  // one lower than their distance from '#', which makes '~' 90 and the fraction exactly 1.
  const Case cases[] = {{"a0,1,0,#", 0},  {"a0,1,0,[", 56}, {"a0,1,0,\\", 56},
                        {"a0,1,0,]", 57}, {"a0,1,0,~", 90}, {"a0,1,0,L", 41}};
  for (const Case& c : cases) {
    CurvedVal v;
    v.SetCurve(c.text);
    for (double in : {0.0, 0.4, 1.0})
      EXPECT_FLOAT_EQ(static_cast<float>(v.GetOutVal(in)), c.digit / 90.0f) << c.text << " at " << in;
  }
}

TEST(CurvedValTest, ExampleCurveLandsExactlyOnItsEnds) {
  CurvedVal v;
  v.SetCurve(kExample);
  EXPECT_TRUE(v.mIsHermite);
  EXPECT_FALSE(v.mNoClip);
  // The header number passes through float, so the expected value has to be rounded the same way.
  EXPECT_DOUBLE_EQ(v.mIncRate, static_cast<float>(0.005));
  EXPECT_EQ(v.mInMax, 1.0);
  ASSERT_NE(v.mCurveCacheRecord, nullptr);
  const Fayn::FaynMathHermite& h = v.mCurveCacheRecord->mHermiteCurve;
  ASSERT_EQ(h.mPoints.size(), 3u);
  // The x position accumulates from point to point: a space adds 0.1 and a digit up to 0.1 more.
  // Three spaces and L (41) give 0.3 + 0.1 * 41 / 90; six more spaces and T (49) complete the sum
  // to 1.
  EXPECT_FLOAT_EQ(h.mPoints[1].mX, 0.3f + 0.1f * 41 / 90);
  EXPECT_EQ(h.mPoints[2].mX, 1.0f);
  EXPECT_EQ(h.mPoints[2].mY, 1.0f);
  EXPECT_NEAR(h.mPoints[2].mTangent, std::tan(3.1415927f), 1e-6);
  EXPECT_EQ(v.mCurveCacheRecord->mTable[0], 0.0f);
  EXPECT_EQ(v.mCurveCacheRecord->mTable[CurvedVal::CV_NUM_SPLINE_POINTS - 1], 1.0f);
  EXPECT_EQ(v.mCurveCacheRecord->mDataStr, kExample);

  EXPECT_EQ(v.GetOutVal(0.0), 0.0);
  EXPECT_EQ(v.GetOutVal(1.0), 1.0);
  EXPECT_EQ(v.GetOutVal(), 0.0);
  for (double in = 0; in <= 1.0; in += 0.05) {
    double out = v.GetOutVal(in);
    EXPECT_GE(out, 0.0);
    EXPECT_LE(out, 1.0);
  }

  // The same points drawn through the table instead of the Hermite curve.
  CurvedVal t;
  // The letter a has no flags character after it, unlike b, and here selects the table.
  t.SetCurve("a0,1,0.01,#   L#      T~");
  EXPECT_FALSE(t.mIsHermite);
  EXPECT_EQ(t.GetOutVal(0.0), 0.0);
  EXPECT_EQ(t.GetOutVal(1.0), 1.0);
  const float* table = t.mCurveCacheRecord->mTable;
  for (int i = 0; i < CurvedVal::CV_NUM_SPLINE_POINTS; i++) {
    ASSERT_GE(table[i], 0.0f) << i;
    ASSERT_LE(table[i], 1.0f) << i;
  }
  // Inputs outside the range read the ends, never outside the table.
  EXPECT_EQ(t.GetOutVal(-0.5), 0.0);
  EXPECT_EQ(t.GetOutVal(7.0), 1.0);
}

TEST(CurvedValTest, HeaderParsing) {
  CurvedVal v;
  // A text that ends after its first letter yields the default range, no curve record and an
  // output of 0.
  v.SetCurve("a");
  EXPECT_EQ(v.mIncRate, 0);
  EXPECT_EQ(v.mOutMin, 0);
  EXPECT_EQ(v.mOutMax, 1);
  EXPECT_TRUE(v.mIsHermite);
  EXPECT_FALSE(v.mAutoInc);
  EXPECT_EQ(v.mCurveCacheRecord, nullptr);
  EXPECT_EQ(v.GetOutVal(0.5), 0.0);

  // Flags '5' = 18: single trigger and auto increment; numbers go through single precision.
  v.SetCurve("b52,-3.5,0.1,4,#~");
  EXPECT_TRUE(v.mSingleTrigger);
  EXPECT_TRUE(v.mAutoInc);
  EXPECT_FALSE(v.mIsHermite);
  EXPECT_FALSE(v.mNoClip);
  EXPECT_EQ(v.mOutMin, 2);
  EXPECT_EQ(v.mOutMax, -3.5);
  EXPECT_EQ(v.mIncRate, static_cast<double>(0.1f));
  EXPECT_EQ(v.mInMax, 4);

  // A number without its comma stops the parse with what was read.
  CurvedVal w;
  // 0.5 is followed by a comma and is taken; 0.75 is not, so the output maximum remains 1 and no
  // digits are reached.
  w.SetCurve("a0.5,0.75");
  EXPECT_EQ(w.mOutMin, 0.5);
  EXPECT_EQ(w.mOutMax, 1);
  EXPECT_EQ(w.mCurveCacheRecord, nullptr);
  // Unparsable numbers read as 0.
  w.SetCurve("ax,1e3,2,#");
  EXPECT_EQ(w.mOutMin, 0);
  EXPECT_EQ(w.mOutMax, 0);
  EXPECT_EQ(w.mIncRate, 2);
}

TEST(CurvedValTest, UnreachedEntriesHoldTheEndValues) {
  // The points stop at x = 0.3; beyond them the curve holds the last y.
  CurvedVal v;
  // The first digit is the y at x = 0. Three spaces and '#' then lead to x = 0.3, where '~' sets y
  // to 1.
  v.SetCurve("a0,1,0,#   #~");
  EXPECT_EQ(v.GetOutVal(0.0), 0.0);
  EXPECT_EQ(v.GetOutVal(0.3), 1.0);
  EXPECT_EQ(v.GetOutVal(0.8), 1.0);
  EXPECT_EQ(v.GetOutVal(1.0), 1.0);

  // Two points at one x and degenerate Hermite pieces give finite values.
  for (const char* text : {"a0,1,0,##~", "b+0,1,0,####~###", "b+0,1,0,~###"}) {
    CurvedVal d;
    d.SetCurve(text);
    for (double in : {0.0, 0.5, 1.0}) EXPECT_TRUE(std::isfinite(d.GetOutVal(in))) << text;
  }
}

TEST(CurvedValTest, RampsAndConstants) {
  CurvedVal c;
  c.SetConstant(0.7);
  for (int mode : {0, 1, 2}) {
    c.SetMode(mode);
    EXPECT_DOUBLE_EQ(c.GetOutVal(), 0.7);
    EXPECT_DOUBLE_EQ(c.GetOutVal(0.5), 0.7);
    c.IncInVal(0.3);
    EXPECT_DOUBLE_EQ(c.GetOutVal(), 0.7);
  }

  struct Case {
    int ramp;
    double t, want;
  };
  // Must be this five-decimal value. With a fuller pi, ramp 3 at 0.5 would differ by about 5e-7,
  // far beyond the 1e-9 tolerance.
  const double pi = 3.14159;
  const Case cases[] = {
      {1, 0.25, 0.25},
      {2, 0.5, 1 - std::cos(pi / 4)},
      {3, 0.5, std::sin(pi / 4)},
      {4, 0.5, (1 - std::cos(pi / 2)) / 2},
      {4, 1.0, (1 - std::cos(pi)) / 2},
      {5, 0.25, std::sin(pi / 4) / 2},
      {5, 0.75, (2 - std::sin(3 * pi / 4)) / 2},
      {7, 0.5, 0.0},
  };
  for (const Case& k : cases) {
    CurvedVal v;
    v.SetRamp(k.ramp);
    EXPECT_NEAR(v.GetOutVal(k.t), k.want, 1e-9) << "ramp " << k.ramp << " at " << k.t;
    // An empty input range has no position: every ramp answers the output minimum.
    v.SetInRange(0.5, 0.5);
    v.SetOutRange(2, 3);
    EXPECT_EQ(v.GetOutVal(0.5), 2) << "ramp " << k.ramp;
  }

  CurvedVal ping;
  ping.SetRamp(1);
  ping.SetMode(2);
  // Mode 2 runs up and back within one input range: 0.25 doubles to 0.5, and 0.75 becomes 2 - 1.5
  // = 0.5.
  EXPECT_DOUBLE_EQ(ping.GetOutVal(0.25), 0.5);
  EXPECT_DOUBLE_EQ(ping.GetOutVal(0.75), 0.5);
  // Folded once by the input and once by the ramp.
  ping.SetInVal(0.25);
  EXPECT_DOUBLE_EQ(ping.GetOutVal(), 1.0);

  CurvedVal colour;
  colour.SetConstant(0.5);
  // The conversion makes white with the output as alpha: 0.5 * 255 cut to 127.
  Fayn::Color col = colour;
  EXPECT_EQ(col.mAlpha, 127);
  EXPECT_EQ(col.mRed, 255);
}

TEST(CurvedValTest, SteppingTriggersAndWraps) {
  for (bool single : {false, true}) {
    CurvedVal v;
    v.SetRamp(1);
    v.mIncRate = 0.25;
    v.mSingleTrigger = single;
    // Landing exactly on the end still counts as a successful step; the fifth call, which would
    // pass it, is the first to return false.
    for (int i = 0; i < 4; i++) EXPECT_TRUE(v.IncInVal()) << i;
    EXPECT_EQ(v.GetInVal(), 1.0);
    EXPECT_FALSE(v.IncInVal());
    EXPECT_EQ(v.GetInVal(), 1.0);
    EXPECT_TRUE(v.HasBeenTriggered());
    // Once the end has been reported, a single-trigger value answers true again, while the other
    // kind keeps answering false.
    EXPECT_EQ(v.IncInVal(), single);
  }

  CurvedVal r;
  r.SetRamp(1);
  r.SetMode(1);
  r.SetInVal(0.9);
  // 0.9 + 0.3 = 1.2 wraps to 0.2. The delta is taken from the value before the wrap, so it is
  // negative.
  EXPECT_TRUE(r.IncInVal(0.3));
  EXPECT_NEAR(r.GetInVal(), 0.2, 1e-12);
  EXPECT_NEAR(r.GetOutValDelta(), 0.2 - 0.9, 1e-12);

  // Repeat over an empty range stays on its start instead of producing NaN.
  r.SetInRange(0.5, 0.5);
  EXPECT_TRUE(r.IncInVal(0.3));
  EXPECT_EQ(r.GetInVal(), 0.5);

  CurvedVal s;
  s.SetRamp(1);
  EXPECT_TRUE(s.SetInVal(0.5));
  // An input past the range is pulled back to its end, and false tells the caller so.
  EXPECT_FALSE(s.SetInVal(1.5));
  EXPECT_EQ(s.GetInVal(), 1.0);
  EXPECT_FALSE(s.IncInVal());

  CurvedVal len;
  len.mIncRate = 0.003;
  // 1 / 0.003 is 333.3, rounded up because a partial last step still takes an update. A rate of 0
  // never arrives and gives -1.
  EXPECT_EQ(len.GetLengthInUpdates(), 334);
  len.mIncRate = 0;
  EXPECT_EQ(len.GetLengthInUpdates(), -1);

  // Threshold crossing: previous < x <= current.
  CurvedVal th;
  th.SetRamp(1);
  th.mIncRate = 0.1;
  th.IncInVal();
  th.IncInVal();
  EXPECT_TRUE(th.CheckInThreshold(0.2));
  EXPECT_FALSE(th.CheckInThreshold(0.1));
  // Eight steps of 0.1 before the end is x = 0.2, the step just taken; seven would be 0.3, not yet
  // reached.
  EXPECT_TRUE(th.CheckUpdatesFromEndThreshold(8));
  EXPECT_FALSE(th.CheckUpdatesFromEndThreshold(7));
}

TEST(CurvedValTest, AutoIncrementFollowsTheUpdateCount) {
  Fayn::FaynAppBase app;
  // The count must be set before SetCurve, which takes it as the starting point: at 60 the input
  // is (60 - 10) * 0.01 = 0.5.
  app.mUpdateCount = 10;
  CurvedVal v;
  v.SetCurve("b30,1,0.01,1,#         ~~");
  EXPECT_TRUE(v.mAutoInc);
  app.mUpdateCount = 60;
  EXPECT_NEAR(v.GetInVal(), 0.5, 1e-6);
  EXPECT_FALSE(v.HasBeenTriggered());
  EXPECT_TRUE(v.CheckInThreshold(0.49));
  app.mUpdateCount = 500;
  EXPECT_EQ(v.GetInVal(), 1.0);
  EXPECT_TRUE(v.HasBeenTriggered());

  // A linked value takes its input from the other one.
  CurvedVal linked;
  linked.SetCurve("a0,1,0,#         ~~", &v);
  EXPECT_EQ(linked.GetInVal(), 1.0);
  EXPECT_EQ(linked.GetOutVal(), 1.0);
}

TEST(CurvedValTest, CurveSourceIsReReadWhenItsPointerChanges) {
  const char* text = "a0,1,0,#";
  CurvedVal v;
  // Passes the address of the pointer, not the text, so the variable has to outlive the reads from
  // v.
  v.SetCurve(&text);
  EXPECT_EQ(v.GetOutVal(0.5), 0.0);
  text = "a0,1,0,~";
  EXPECT_EQ(v.GetOutVal(0.5), 1.0);
}

TEST(CurvedValTest, CacheIsSharedAcrossThreads) {
  // Sized before the threads start, so the captured references stay valid. Records are keyed by
  // the digits without the header, and all eight values must end up sharing one.
  std::vector<CurvedVal> values(8);
  std::vector<std::thread> threads;
  for (CurvedVal& v : values) threads.emplace_back([&v] { v.SetCurve("a0,1,0,#  (   Z  5  ~"); });
  for (std::thread& t : threads) t.join();
  for (const CurvedVal& v : values) EXPECT_EQ(v.mCurveCacheRecord, values[0].mCurveCacheRecord);
  EXPECT_EQ(CurvedVal::mCurveCacheMap.count("#  (   Z  5  ~"), 1u);
}

TEST(HermiteTest, PiecesInterpolatePointsAndTangents) {
  Fayn::FaynMathHermite h;
  EXPECT_EQ(h.Evaluate(0.5f), 0.0f);
  // Points are x, y and tangent. The first piece has slope 1 at both ends and is a straight line,
  // hence 0.5 at 0.5; past the last point its y is held.
  h.mPoints = {{0, 0, 1}, {1, 1, 1}, {2, 0, 0}};
  h.Rebuild();
  EXPECT_FLOAT_EQ(h.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(h.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(h.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(h.Evaluate(2), 0);
  EXPECT_FLOAT_EQ(h.Evaluate(5), 0);
  // Slope at the second piece's start follows the tangent 1.
  EXPECT_NEAR((h.Evaluate(1.001f) - h.Evaluate(1)) / 0.001f, 1, 0.01);
  EXPECT_EQ(h.mPieces.size(), 2u);
}
