#include "BorlLib/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using BorlLib::FloatRange;

TEST(MathUtilsTest, TruncToIntSaturatesAndReadsNaNAsZero) {
  struct Case {
    double mValue;
    int mInt;
  };
  const Case kCases[] = {{2.9, 2},
                         {-2.9, -2},
                         {0.0, 0},
                         {1e10, 2147483647},
                         {-1e10, -2147483647 - 1},
                         {INFINITY, 2147483647},
                         {-INFINITY, -2147483647 - 1},
                         {NAN, 0},
                         {2147483647.0, 2147483647},
                         {-2147483648.0, -2147483647 - 1},
                         {2147483647.5, 2147483647},
                         {2147483648.0, 2147483647},
                         {-2147483648.5, -2147483647 - 1},
                         {-2147483649.0, -2147483647 - 1},
                         {-0.5, 0}};
  for (const Case& aCase : kCases) EXPECT_EQ(BorlLib::TruncToInt(aCase.mValue), aCase.mInt) << aCase.mValue;
  EXPECT_EQ(BorlLib::TruncToInt(3.99f), 3);
}

TEST(MathUtilsTest, ComparisonsAndAngles) {
  EXPECT_TRUE(BorlLib::_eq(1.0f, 1.0000005f, BorlLib::EPSILON));
  EXPECT_FALSE(BorlLib::_geq(0.999f, 1.0f, BorlLib::EPSILON));
  EXPECT_TRUE(BorlLib::_leq(0.999f, 1.0f, BorlLib::EPSILON));
  EXPECT_EQ(BorlLib::Sign(0.0f), 1.0f);
  EXPECT_EQ(BorlLib::Sign(-0.0f), 1.0f);
  EXPECT_EQ(BorlLib::Sign(-2.0f), -1.0f);
  EXPECT_FLOAT_EQ(BorlLib::AngleBetweenPoints(0, 0, 0, 10), -3.14159265f / 2);
  EXPECT_EQ(BorlLib::DegreesToRadians(180.0f), 180.0f * 0.017452938f);
  EXPECT_EQ(BorlLib::Distance(0, 0, 3, 4, false), 25.0f);
  EXPECT_EQ(BorlLib::Distance(0, 0, 3, 4, true), 5.0f);
  float squared = 0;
  EXPECT_FALSE(BorlLib::CirclesIntersect(0, 0, 3, 4, 5, &squared));
  EXPECT_EQ(squared, 25.0f);
  EXPECT_TRUE(BorlLib::CirclesIntersect(0, 0, 3, 4, 5.01f, nullptr));

  Fayn::FaynVector2 turned =
      BorlLib::RotatePoint(3.14159265f / 2, Fayn::FaynVector2(1, 0), Fayn::FaynVector2(0, 0));
  EXPECT_NEAR(turned.x, 0, 1e-6);
  EXPECT_NEAR(turned.y, -1, 1e-6);
  float x = 2, y = 1;
  BorlLib::RotatePoint(3.14159265f, &x, &y, 1, 1);
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, 1, 1e-6);
}

TEST(MathUtilsTest, FloatRangeStaysInsideItsBounds) {
  EXPECT_EQ(FloatRange(2.5f, 2.5f), 2.5f);
  struct {
    float low, high;
  } spans[] = {{0, 1}, {0.1f, 0.3f}, {-5, -4}, {0, 21.5f}, {-1000, 1000}, {0, 1e9f}, {3, 1}};
  for (auto s : spans) {
    float lo = std::min(s.low, s.high), hi = std::max(s.low, s.high);
    float seenMin = hi, seenMax = lo;
    for (int i = 0; i < 3000; ++i) {
      float v = FloatRange(s.low, s.high);
      ASSERT_GE(v, lo) << s.low << ".." << s.high;
      ASSERT_LE(v, hi) << s.low << ".." << s.high;
      seenMin = std::min(seenMin, v);
      seenMax = std::max(seenMax, v);
    }
    // The draws spread over the range rather than sticking to one end.
    EXPECT_LT(seenMin, lo + (hi - lo) * 0.2f);
    EXPECT_GT(seenMax, lo + (hi - lo) * 0.8f);
  }
}

TEST(MathUtilsTest, CircleCrossings) {
  float xa = 9, ya = 9, xb = 9, yb = 9;
  ASSERT_TRUE(BorlLib::CircleCircleIntersection(0, 0, 5, 8, 0, 5, &xa, &ya, &xb, &yb));
  EXPECT_FLOAT_EQ(xa, 4);
  EXPECT_FLOAT_EQ(ya, 3);
  EXPECT_FLOAT_EQ(xb, 4);
  EXPECT_FLOAT_EQ(yb, -3);
  xa = ya = xb = yb = 9;
  EXPECT_FALSE(BorlLib::CircleCircleIntersection(0, 0, 1, 3, 0, 1, &xa, &ya, &xb, &yb));
  EXPECT_FALSE(BorlLib::CircleCircleIntersection(0, 0, 5, 1, 0, 1, &xa, &ya, &xb, &yb));  // one inside
  EXPECT_FALSE(BorlLib::CircleCircleIntersection(2, 2, 5, 2, 2, 5, &xa, &ya, &xb, &yb));  // same circle
  EXPECT_EQ(xa, 9);
  EXPECT_EQ(yb, 9);
}

TEST(MathUtilsTest, PointToSegment) {
  float t = -1;
  EXPECT_FLOAT_EQ(BorlLib::DistFromPointToLine(Fayn::TPoint<int>(0, 0), Fayn::TPoint<int>(10, 0),
                                               Fayn::TPoint<int>(5, 5), &t),
                  25);
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_FLOAT_EQ(BorlLib::DistFromPointToLine(Fayn::TPoint<double>(0, 0), Fayn::TPoint<double>(10, 0),
                                               Fayn::TPoint<double>(-3, 4), &t),
                  25);
  EXPECT_EQ(t, 0);
  EXPECT_FLOAT_EQ(BorlLib::DistFromPointToLine(Fayn::TPoint<int>(0, 0), Fayn::TPoint<int>(10, 0),
                                               Fayn::TPoint<int>(13, 4), &t),
                  25);
  EXPECT_EQ(t, 1);
}

TEST(MathUtilsTest, RotatedRectangles) {
  Fayn::TRect<int> a(0, 0, 10, 10), b(5, 5, 10, 10), far(20, 0, 10, 10);
  EXPECT_TRUE(BorlLib::RotatedRectsIntersect(a, 0, b, 0));
  EXPECT_FALSE(BorlLib::RotatedRectsIntersect(a, 0, far, 0));
  for (float angle : {0.3f, 1.0f, 2.5f}) {
    EXPECT_TRUE(BorlLib::RotatedRectsIntersect(a, angle, b, angle)) << angle;
    EXPECT_FALSE(BorlLib::RotatedRectsIntersect(a, angle, far, angle)) << angle;
  }
  // Quarter turns make vertical edges (no horizontal extent); the answer stays defined.
  Fayn::TRect<int> wide(0, 0, 40, 4), tall(18, -20, 4, 40);
  EXPECT_TRUE(BorlLib::RotatedRectsIntersect(wide, 0, tall, 0));
  EXPECT_TRUE(BorlLib::RotatedRectsIntersect(wide, 3.14159265f / 2, wide, 0));
  EXPECT_FALSE(BorlLib::RotatedRectsIntersect(wide, 3.14159265f / 2, Fayn::TRect<int>(100, 0, 40, 4), 0));
}

}  // namespace
