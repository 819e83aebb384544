/*
 * Tests cutting a simple polygon into triangles by removing ears, corner by corner. Results go
 * into a caller-supplied array with a count, which can also be meaningful after a failure. The
 * checks cover vertex order, winding, total area and the limits on input and output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FaynAppFramework/Foundation/DividePoly.h"

using Fayn::DividePoly;
using P = Fayn::TPoint<double>;

namespace {

// Twice the triangle's area; the sign gives the winding. (0,0), (10,0), (10,10) yields +100, and
// reversing the order yields -100.
double SignedArea(const P& a, const P& b, const P& c) {
  return (b.mX - a.mX) * (c.mY - a.mY) - (c.mX - a.mX) * (b.mY - a.mY);
}

bool Same(const P& a, double x, double y) { return a.mX == x && a.mY == y; }

}  // namespace

TEST(DividePolyTest, SquareInBothWindings) {
  P square[] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
  P tri[4][3];
  int count = -1;
  ASSERT_TRUE(DividePoly(square, 4, tri, 4, &count));
  ASSERT_EQ(count, 2);
  // The ear at the first vertex is cut first, between its neighbours (0,10) and (10,0); the
  // remaining three points form the last triangle.
  EXPECT_TRUE(Same(tri[0][0], 0, 10) && Same(tri[0][1], 0, 0) && Same(tri[0][2], 10, 0));
  EXPECT_TRUE(Same(tri[1][0], 10, 0) && Same(tri[1][1], 10, 10) && Same(tri[1][2], 0, 10));

  P reversed[] = {P(0, 10), P(10, 10), P(10, 0), P(0, 0)};
  ASSERT_TRUE(DividePoly(reversed, 4, tri, 4, &count));
  ASSERT_EQ(count, 2);
  for (int i = 0; i < 2; i++) EXPECT_LT(SignedArea(tri[i][0], tri[i][1], tri[i][2]), 0);
}

TEST(DividePolyTest, ConcaveShapeKeepsOutOfTheNotch) {
  // An L: the notch is the square (5..10, 5..10).
  P ell[] = {P(0, 0), P(10, 0), P(10, 5), P(5, 5), P(5, 10), P(0, 10)};
  P tri[8][3];
  int count = 0;
  ASSERT_TRUE(DividePoly(ell, 6, tri, 8, &count));
  // Six vertices give 6 - 2 = 4 triangles, and their areas must add up to 100 - 25 = 75.
  ASSERT_EQ(count, 4);
  double area = 0;
  for (int i = 0; i < count; i++) {
    double a = SignedArea(tri[i][0], tri[i][1], tri[i][2]);
    EXPECT_GT(a, 0) << "triangle " << i << " keeps the polygon's winding";
    area += a / 2;
    // The notch's centre lies in no triangle.
    P c(7.5, 7.5);
    bool inside = SignedArea(tri[i][0], tri[i][1], c) > 0 && SignedArea(tri[i][1], tri[i][2], c) > 0 &&
                  SignedArea(tri[i][2], tri[i][0], c) > 0;
    EXPECT_FALSE(inside) << "triangle " << i;
  }
  EXPECT_DOUBLE_EQ(area, 75);
}

TEST(DividePolyTest, LimitsAndFailures) {
  P tri[4][3];
  int count = -1;
  P triangle[] = {P(0, 0), P(4, 0), P(0, 3)};
  ASSERT_TRUE(DividePoly(triangle, 3, tri, 4, &count));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(Same(tri[0][1], 4, 0));

  P square[] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
  // Two triangles are needed but there is room for one: the call fails, yet the one stored is
  // counted.
  EXPECT_FALSE(DividePoly(square, 4, tri, 1, &count));
  EXPECT_EQ(count, 1);

  std::vector<P> many(101, P(1, 1));
  count = 42;
  // Too many points are refused before the count is touched, whereas too few set it to 0.
  EXPECT_FALSE(DividePoly(many.data(), 101, tri, 4, &count));
  EXPECT_EQ(count, 42);

  for (int n : {0, 1, 2}) {
    count = 42;
    EXPECT_FALSE(DividePoly(square, n, tri, 4, &count));
    EXPECT_EQ(count, 0);
  }

  // A self-crossing outline runs out of ears; the triangles cut before that are reported.
  P crossed[] = {P(0, 0), P(10, 0), P(0, 10), P(10, 10), P(20, 5), P(-10, 5)};
  P out[8][3];
  count = 42;
  EXPECT_FALSE(DividePoly(crossed, 6, out, 8, &count));
  EXPECT_EQ(count, 2);
}
