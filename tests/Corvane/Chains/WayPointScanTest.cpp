// The first curve point near a place: the answer must not depend on where the point falls in the walk's
// rounds of several points, nor on the points after it.
#include "Corvane/Chains/WayPointScan.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// theCount points 100 units apart along x, at y = 50.
std::vector<Fayn::WayPoint> SpacedPoints(int theCount) {
  std::vector<Fayn::WayPoint> aPoints;
  for (int i = 0; i < theCount; ++i) aPoints.emplace_back(100.0f * float(i), 50.0f);
  return aPoints;
}

TEST(WayPointScanTest, FindsTheFirstNearPointWhereverItFallsInTheWalk) {
  for (int aCount = 0; aCount <= 20; ++aCount) {
    const std::vector<Fayn::WayPoint> aPoints = SpacedPoints(aCount);
    for (int aTarget = 0; aTarget < aCount; ++aTarget) {
      const float x = 100.0f * float(aTarget) + 3;  // 3 * 3 + 4 * 4 = 25 from the target
      const int aFromOne = aTarget >= 1 ? aTarget : -1;
      EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 1, x, 54, 26), aFromOne) << aCount << " " << aTarget;
      EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 0, x, 54, 26), aTarget) << aCount << " " << aTarget;
      EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 0, x, 54, 25), -1) << "strictly within";
    }
    // Every point near: the first from the start wins, whatever follows.
    EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 1, 0, 50, 1e9f), aCount > 1 ? 1 : -1) << aCount;
    EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, aCount, 0, 50, 1e9f), -1) << aCount;
  }
}

TEST(WayPointScanTest, TheFirstOfSeveralNearPointsAndNoNumbersFindNothing) {
  std::vector<Fayn::WayPoint> aPoints = SpacedPoints(19);
  aPoints[13] = Fayn::WayPoint(700, 50);
  aPoints[9] = Fayn::WayPoint(701, 50);
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 1, 700, 50, 4), 7);
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 8, 700, 50, 4), 9);
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 10, 700, 50, 4), 13);
  const float aNaN = std::numeric_limits<float>::quiet_NaN();
  const float anInf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 1, aNaN, 50, 1e9f), -1);
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 1, 700, 50, aNaN), -1);
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 1, anInf, 50, anInf), -1);
  aPoints[3].mY = aNaN;  // a damaged point is never near, the next one still is
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 1, 300, 50, 1e9f), 1);
  EXPECT_EQ(Fayn::FirstWayPointWithin(aPoints, 3, 300, 50, 1e9f), 4);
}

}  // namespace
