#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FaynAppFramework/Foundation/Bezier.h"

using Fayn::Bezier;
using P = Fayn::TPoint<double>;

namespace {

// A straight line of length 30 as a single segment, controls at the thirds.
Bezier StraightLine() {
  P pts[] = {P(0, 0), P(30, 0)};
  P ctl[] = {P(10, 0), P(20, 0)};
  float times[] = {0, 1};
  Bezier b;
  EXPECT_TRUE(b.Init(pts, ctl, times, 2));
  return b;
}

// A quarter circle of radius 100 approximated by four cubic segments over times 0..4, plus closed forms.
Bezier Wavy() {
  P pts[] = {P(0, 0), P(10, 20), P(30, -10), P(50, 5), P(60, 0)};
  float times[] = {0, 1, 2.5f, 3, 4};
  Bezier b;
  EXPECT_TRUE(b.Init(pts, times, 5));
  return b;
}

}  // namespace

TEST(BezierTest, StraightSegmentEvaluatesAndMeasures) {
  Bezier b = StraightLine();
  P mid = b.Evaluate(0.5f);
  EXPECT_DOUBLE_EQ(mid.mX, 15);
  EXPECT_DOUBLE_EQ(mid.mY, 0);
  P v = b.Velocity(0.5f, false);
  EXPECT_NEAR(v.mX, 30, 1e-9);
  EXPECT_NEAR(b.GetTotalLength(), 30, 0.05);
  EXPECT_NEAR(b.ArcLength(0.25f, 0.75f), 15, 0.05);
  EXPECT_NEAR(b.Acceleration(0.5f).mX, 0, 1e-9);

  // Outside the key times.
  EXPECT_DOUBLE_EQ(b.Evaluate(-1).mX, 0);
  EXPECT_DOUBLE_EQ(b.Evaluate(2).mX, 30);
  EXPECT_DOUBLE_EQ(b.Velocity(-1, false).mX, 0);
  EXPECT_DOUBLE_EQ(b.Velocity(2, true).mX, 30);
  EXPECT_DOUBLE_EQ(b.Acceleration(2).mX, 30);
  EXPECT_EQ(b.ArcLength(1.5f, 3), 0);
  EXPECT_EQ(b.ArcLength(0.7f, 0.2f), 0);
}

TEST(BezierTest, ArcLengthMatchesClosedFormOfACircle) {
  // The standard four-segment cubic circle, radius 100; its perimeter is within 0.03% of 2·π·r.
  const double r = 100, k = 0.5522847498 * r;
  P pts[] = {P(r, 0), P(0, r), P(-r, 0), P(0, -r), P(r, 0)};
  P ctl[] = {P(r, k), P(k, r), P(-k, r), P(-r, k), P(-r, -k), P(-k, -r), P(k, -r), P(r, -k)};
  float times[] = {0, 1, 2, 3, 4};
  Bezier b;
  ASSERT_TRUE(b.Init(pts, ctl, times, 5));
  EXPECT_NEAR(b.GetTotalLength(), 2 * M_PI * r, 0.0005 * 2 * M_PI * r);
  EXPECT_NEAR(b.ArcLength(0.5f, 2.5f), M_PI * r, 0.001 * M_PI * r);
}

TEST(BezierTest, ArcLengthIsAdditive) {
  Bezier b = Wavy();
  const float splits[][3] = {
      {0.2f, 0.5f, 0.9f}, {0.2f, 1.0f, 3.7f}, {0.5f, 2.7f, 4.0f}, {1.0f, 2.5f, 3.0f}, {-1.0f, 2.0f, 9.0f}};
  for (const auto& s : splits)
    EXPECT_NEAR(b.ArcLength(s[0], s[2]), b.ArcLength(s[0], s[1]) + b.ArcLength(s[1], s[2]), 0.05)
        << s[0] << " " << s[1] << " " << s[2];
  EXPECT_NEAR(b.ArcLength(0, 4), b.GetTotalLength(), 0.01);
  // Interior key points are passed through at their times.
  EXPECT_NEAR(b.Evaluate(2.5f).mX, 30, 1e-9);
  EXPECT_NEAR(b.Evaluate(2.5f).mY, -10, 1e-9);
}

TEST(BezierTest, InitRefusalsAndCopies) {
  P pts[] = {P(0, 0), P(3, 3), P(6, 0)};
  float times[] = {0, 1, 2};
  Bezier b;
  EXPECT_FALSE(b.Init(pts, times, 1));
  EXPECT_FALSE(b.Init(nullptr, times, 3));
  EXPECT_FALSE(b.Init(pts, nullptr, nullptr, 3));
  EXPECT_FALSE(b.IsInitialized());
  EXPECT_DOUBLE_EQ(b.Evaluate(0.5f).mX, 0);
  EXPECT_EQ(b.ArcLength(0, 1), 0);
  EXPECT_EQ(b.SegmentArcLength(0, 0, 1), 0);

  ASSERT_TRUE(b.Init(pts, times, 3));
  float len = b.GetTotalLength();
  P other[] = {P(0, 0), P(100, 0)};
  EXPECT_FALSE(b.Init(other, times, 2));
  EXPECT_EQ(b.GetTotalLength(), len);

  Bezier c(b);
  Bezier d;
  d = b;
  Bezier& alias = d;
  d = alias;  // self-assignment must keep the curve
  EXPECT_EQ(c.GetTotalLength(), len);
  EXPECT_DOUBLE_EQ(d.Evaluate(1.5f).mY, b.Evaluate(1.5f).mY);
  b.Clean();
  EXPECT_FALSE(b.IsInitialized());
  EXPECT_EQ(b.GetTotalLength(), 0);
  EXPECT_TRUE(c.IsInitialized());
  d = b;
  EXPECT_FALSE(d.IsInitialized());
}

TEST(BezierTest, DerivedControlsOfTwoPointsStartFromTheOrigin) {
  // Stored curves rely on this shape: the end rules run on controls still at the origin.
  P pts[] = {P(3, 6), P(9, 12)};
  float times[] = {0, 1};
  Bezier b;
  ASSERT_TRUE(b.Init(pts, times, 2));
  EXPECT_DOUBLE_EQ(b.GetControl(0).mX, -2);
  EXPECT_DOUBLE_EQ(b.GetControl(0).mY, -2);
  EXPECT_DOUBLE_EQ(b.GetControl(1).mX, 0);
  EXPECT_DOUBLE_EQ(b.GetControl(1).mY, 0);
}

TEST(BezierTest, DegenerateInputStaysBounded) {
  Bezier b = StraightLine();
  EXPECT_EQ(b.SegmentArcLength(0, -2, -1), 0);
  EXPECT_EQ(b.SegmentArcLength(0, -1, 0), 0);
  EXPECT_EQ(b.SegmentArcLength(5, 0, 1), 0);
  EXPECT_EQ(b.SegmentArcLength(0, std::nanf(""), 1), 0);
  const float inf = std::numeric_limits<float>::infinity();
  P bad[] = {P(0, 0), P(inf, 1), P(2, 2)};
  float times[] = {0, 1, 2};
  Bezier c;
  // Non-finite points would recurse without end; the measurement is cut off instead.
  EXPECT_TRUE(c.Init(bad, times, 3));
  const double huge = 1e30;
  P far[] = {P(0, 0), P(huge, -huge), P(-huge, huge), P(1, 1)};
  EXPECT_GE(c.SubdivideLength(far[0], far[1], far[2], far[3]), 0.0f);
}
