/*
 * Checks small value types by comparing their fields with results worked out by hand: rectangles
 * and points, reduced ratios, and minimum and maximum across mixed types. The cases lean on edges,
 * such as touching rectangles, zero denominators and conversions that lose a fraction. ExpectRect
 * compares the four fields one by one, so a failure shows which one differs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FaynAppFramework/Foundation/Insets.h"
#include "FaynAppFramework/Foundation/MinMax.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Foundation/Rect.h"

using Fayn::Ratio;
using Fayn::TRect;

namespace {

void ExpectRect(const TRect<int>& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.mX, x);
  EXPECT_EQ(r.mY, y);
  EXPECT_EQ(r.mWidth, w);
  EXPECT_EQ(r.mHeight, h);
}

}  // namespace

TEST(RectTest, IntersectionAndEdges) {
  TRect<int> a(0, 0, 10, 10);
  // The right and bottom edges are exclusive: a covers x from 0 to 9, so a rectangle starting at
  // 10 only touches it.
  EXPECT_FALSE(a.Intersects(TRect<int>(10, 0, 5, 5)));
  // Touching rectangles keep their shared edge, with width 0 and height 5, while separate ones
  // below give four zeros.
  ExpectRect(a.Intersection(TRect<int>(10, 0, 5, 5)), 10, 0, 0, 5);
  EXPECT_FALSE(a.Intersects(TRect<int>(20, 20, 5, 5)));
  ExpectRect(a.Intersection(TRect<int>(20, 20, 5, 5)), 0, 0, 0, 0);
  EXPECT_TRUE(a.Intersects(TRect<int>(5, -5, 10, 10)));
  ExpectRect(a.Intersection(TRect<int>(5, -5, 10, 10)), 5, 0, 5, 5);
  EXPECT_FALSE(a.Contains(10, 5));
  EXPECT_TRUE(a.Contains(0, 0));
  EXPECT_TRUE(a.Contains(9, 9));

  TRect<double> d(0.5, 0.5, 1.7, 1.7);
  // The right edge comes from the sum 0.5 + 1.7 = 2.2, cut to 2. Cutting both terms first would
  // give 0 + 1 = 1.
  RECT r = d.ToRECT();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 2);
  EXPECT_EQ(r.bottom, 2);
  EXPECT_TRUE(d.Intersects(TRect<double>(2.1, 2.1, 1, 1)));

  TRect<int> g(10, 10, 4, 4);
  // Inflate grows both sides, so x is 10 - 2 = 8 and the width 4 + 2 * 2 = 8. It changes g itself,
  // as the next check shows.
  ExpectRect(g.Inflate(2, 3), 8, 7, 8, 10);
  ExpectRect(g, 8, 7, 8, 10);
  ExpectRect(g.Offset(-8, 3), 0, 10, 8, 10);
  RECT w = {5, 6, 15, 10};
  ExpectRect(TRect<int>(w), 5, 6, 10, 4);
  EXPECT_TRUE(TRect<int>(w) == TRect<int>(5, 6, 10, 4));
}

TEST(PointTest, Arithmetic) {
  Fayn::TPoint<double> p(3, 4);
  EXPECT_DOUBLE_EQ(p.Magnitude(), 5.0);
  Fayn::TPoint<double> q = (p - Fayn::TPoint<double>(1, 1)) * 2.0 / 4.0;
  EXPECT_DOUBLE_EQ(q.mX, 1.0);
  EXPECT_DOUBLE_EQ(q.mY, 1.5);
  Fayn::TPoint<int> i(1, 2);
  i += Fayn::TPoint<int>(3, 4);
  i -= Fayn::TPoint<int>(1, 1);
  EXPECT_EQ(i.mX, 3);
  EXPECT_EQ(i.mY, 5);
  Fayn::Insets in(1, 2, 3, 4);
  EXPECT_EQ(in.mRight, 3);
}

TEST(RatioTest, ReductionAndComparison) {
  struct Case {
    int n, d, wantN, wantD;
  };
  // A lone minus sign ends up in the denominator, and two cancel out. 5/0 becomes 1/0, and 0/0
  // becomes 1/1.
  const Case cases[] = {
      {1920, 1200, 8, 5}, {-1, 2, 1, -2}, {1, -2, 1, -2}, {-2, -4, 1, 2},
      {5, 0, 1, 0},       {0, 0, 1, 1},   {0, 7, 0, 1},
  };
  for (const Case& c : cases) {
    Ratio r(c.n, c.d);
    EXPECT_EQ(r.mNumerator, c.wantN) << c.n << "/" << c.d;
    EXPECT_EQ(r.mDenominator, c.wantD) << c.n << "/" << c.d;
  }
  EXPECT_TRUE(Ratio(4, 3) < Ratio(16, 10));
  EXPECT_FALSE(Ratio(16, 10) < Ratio(4, 3));
  EXPECT_TRUE(Ratio(16, 10) > Ratio(4, 3));
  EXPECT_TRUE(Ratio(8, 5) == Ratio(16, 10));
  EXPECT_FALSE(Ratio(8, 5) < Ratio(16, 10));
  EXPECT_FALSE(Ratio(8, 5) > Ratio(16, 10));
  // Negative and zero denominators compare by value without dividing.
  EXPECT_TRUE(Ratio(-1, 2) < Ratio(1, 3));
  EXPECT_TRUE(Ratio(16, 9) < Ratio(5, 0));
  EXPECT_TRUE(Ratio(5, 0) > Ratio(16, 9));
  EXPECT_FALSE(Ratio(5, 0) < Ratio(5, 0));
  // Large values must not overflow the cross products.
  EXPECT_TRUE(Ratio(2000000000, 1999999999) < Ratio(1999999999, 1999999998));

  Ratio wide(16, 9);
  EXPECT_EQ(900 * wide, 1600);
  EXPECT_EQ(1600 / wide, 900);
  // Dividing by a zero ratio, or multiplying by one with a zero denominator, yields 0 instead of
  // trapping.
  EXPECT_EQ(7 / Ratio(0, 3), 0);
  EXPECT_EQ(7 * Ratio(5, 0), 0);

  Ratio a(4, 3), b(8, 6);
  // std::max returns its first argument on a tie, so the address shows that 4/3 and 8/6 are
  // equivalent.
  EXPECT_EQ(&std::max(a, b), &a);
  EXPECT_EQ(std::max(Ratio(4, 3), Ratio(16, 9)), Ratio(16, 9));
}

TEST(MinMaxTest, MixedTypes) {
  // The result takes the first type, so 2.9 wins the comparison and is then cut to 2.
  EXPECT_EQ((Fayn::min<int, float>(3, 2.9f)), 2);
  EXPECT_EQ((Fayn::max<int, float>(3, 3.0f)), 3);
  EXPECT_EQ((Fayn::max<int, float>(3, 3.5f)), 3);
  EXPECT_EQ((Fayn::max<int, float>(2, 3.5f)), 3);
  // The comparison is unsigned here: -1 turns into a huge value, which leaves 5 as the minimum.
  EXPECT_EQ((Fayn::min<int, unsigned long>(-1, 5)), 5);
  EXPECT_FLOAT_EQ((Fayn::min<float, int>(2.5f, 2)), 2.0f);
  EXPECT_DOUBLE_EQ((Fayn::min<double, float>(0.1, 0.5f)), 0.1);
  EXPECT_EQ((Fayn::min<int, double>(4, -1.7)), -1);
  EXPECT_FLOAT_EQ((Fayn::max<float, int>(1.5f, 1)), 1.5f);
  EXPECT_EQ((Fayn::max<int, double>(1, 1.9)), 1);
}
