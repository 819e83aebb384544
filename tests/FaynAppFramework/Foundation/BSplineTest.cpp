#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FaynAppFramework/Foundation/BSpline.h"
#include "FaynAppFramework/Foundation/EquationSystem.h"

using Fayn::BSpline;

TEST(BSplineTest, CubicPassesThroughPointsWithFlatEnds) {
  BSpline s;
  s.AddPoint(0, 0);
  s.AddPoint(1, 1);
  s.AddPoint(2, 0);
  s.CalculateSpline(false);
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(s.GetXPoint(float(i)), float(i), 1e-5);
    EXPECT_NEAR(s.GetYPoint(float(i)), i == 1 ? 1 : 0, 1e-5);
  }
  // Zero slope at both ends.
  EXPECT_NEAR(s.mYCoef[2], 0, 1e-6);
  EXPECT_NEAR(3 * s.mYCoef[4] + 2 * s.mYCoef[5] + s.mYCoef[6], 0, 1e-5);
  // Smooth joint: equal slope and curvature from both sides of t = 1.
  EXPECT_NEAR(3 * s.mXCoef[0] + 2 * s.mXCoef[1] + s.mXCoef[2], s.mXCoef[6], 1e-5);
  EXPECT_NEAR(6 * s.mXCoef[0] + 2 * s.mXCoef[1], 2 * s.mXCoef[5], 1e-5);

  // Clamped outside the range, including non-finite parameters.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(s.GetXPoint(-3), s.GetXPoint(0));
  EXPECT_EQ(s.GetXPoint(3 + 5), s.GetXPoint(2));
  EXPECT_EQ(s.GetXPoint(inf), s.GetXPoint(2));
  EXPECT_EQ(s.GetXPoint(-inf), s.GetXPoint(0));
  EXPECT_EQ(s.GetXPoint(std::nanf("")), s.GetXPoint(0));
}

TEST(BSplineTest, LinearAndRoundedCornerForms) {
  BSpline s;
  s.AddPoint(0, 0);
  s.AddPoint(10, 4);
  s.CalculateSpline(true);
  EXPECT_FLOAT_EQ(s.GetXPoint(0.5f), 5);
  EXPECT_FLOAT_EQ(s.GetYPoint(0.5f), 2);
  EXPECT_FLOAT_EQ(s.mArcLengths[0], std::sqrt(116.0f));

  std::vector<float> v = {0, 10, 0};
  std::vector<float> coef;
  s.CalculateSplinePrvSemiLinear(v, coef);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0], 0);
  EXPECT_NEAR(v[1], 7, 1e-5);
  EXPECT_NEAR(v[2], 7, 1e-5);
  EXPECT_FLOAT_EQ(v[3], 0);
  ASSERT_EQ(coef.size(), 12u);
  EXPECT_NEAR(coef[4], 0, 1e-5);
  EXPECT_NEAR(coef[5], -7, 1e-5);
  EXPECT_NEAR(coef[6], 7, 1e-5);
  EXPECT_NEAR(coef[7], 7, 1e-5);
  // The rounded corner peaks at 8.75 (u = 0.5) instead of reaching 10.
  float peak = coef[5] * 0.25f + coef[6] * 0.5f + coef[7];
  EXPECT_NEAR(peak, 8.75f, 1e-5);
}

TEST(BSplineTest, StepWalksOneUnitAtATime) {
  BSpline s;
  s.AddPoint(0, 0);
  s.AddPoint(100, 0);
  s.CalculateSpline(true);
  float x = 0, y = 0, t = 0;
  ASSERT_TRUE(s.GetNextPoint(x, y, t));
  // Steps of 0.0001 along a chord of 100 move 0.01 each; the hundredth reaches one unit.
  EXPECT_NEAR(t, 0.01f, 0.0002f);
  EXPECT_GE(x, 1.0f - 1e-4f);
  EXPECT_LT(x, 1.02f);

  int steps = 1;
  while (s.GetNextPoint(x, y, t)) steps++;
  EXPECT_NEAR(steps, 100, 2);
  EXPECT_FALSE(s.GetNextPoint(x, y, t));
  EXPECT_FLOAT_EQ(x, 100);

  float neg = -1;
  EXPECT_FALSE(s.GetNextPoint(x, y, neg));
  EXPECT_EQ(neg, -1);
}

TEST(BSplineTest, DegenerateSplinesAnswerWithoutReadingPastTheData) {
  BSpline empty;
  EXPECT_EQ(empty.GetXPoint(0.5f), 0);
  float x = 9, y = 9, t = 0;
  EXPECT_FALSE(empty.GetNextPoint(x, y, t));

  BSpline one;
  one.AddPoint(3, 4);
  one.CalculateSpline(false);
  EXPECT_EQ(one.GetXPoint(2), 3);
  EXPECT_EQ(one.GetYPoint(-2), 4);

  BSpline uncalculated;
  uncalculated.AddPoint(0, 0);
  uncalculated.AddPoint(1, 1);
  EXPECT_EQ(uncalculated.GetXPoint(0.5f), 0);

  // A segment of zero chord still advances and ends.
  BSpline flat;
  flat.AddPoint(5, 5);
  flat.AddPoint(5, 5);
  flat.AddPoint(8, 5);
  flat.CalculateSpline(false);
  t = 0;
  int guard = 0;
  while (flat.GetNextPoint(x, y, t) && guard < 100000) guard++;
  EXPECT_LT(guard, 100000);
  EXPECT_NEAR(x, 8, 1e-4);

  // A parameter so large that a small step would not change it must still move on.
  BSpline longSpline;
  for (int i = 0; i < 40000; i += 1000) longSpline.AddPoint(float(i), 0);
  longSpline.CalculateSpline(true);
  longSpline.mArcLengths[30] = 1e9f;
  t = 30.5f;
  EXPECT_TRUE(longSpline.GetNextPoint(x, y, t));
  EXPECT_GT(t, 30.5f);
}

TEST(EquationSystemTest, SolvesWithPivoting) {
  // 0·a + 2b = 4; 3a + b = 5 needs a row swap.
  Fayn::EquationSystem eq(2);
  eq.SetCoefficient(1, 2);
  eq.SetConstantTerm(4);
  eq.NextEquation();
  eq.SetCoefficient(0, 3);
  eq.SetCoefficient(1, 1);
  eq.SetConstantTerm(5);
  eq.Solve();
  EXPECT_FLOAT_EQ(eq.mSolution[0], 1);
  EXPECT_FLOAT_EQ(eq.mSolution[1], 2);
}
