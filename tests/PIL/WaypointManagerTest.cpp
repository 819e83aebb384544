/*
 * Runs PIL::WaypointManager along small paths and compares the point it reports with positions
 * worked out by hand. Waypoints go in through AddPoint, Init builds the curve from them,
 * Update(frame) moves along it, and GetLastPoint and AtEnd report the outcome. Without Init there
 * is no curve for Update to follow.
 */
#include "PIL/WaypointManager.h"

#include "PIL/Waypoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Fayn::FaynVector2;
using PIL::WaypointManager;

void ExpectAt(const WaypointManager& thePath, float x, float y) {
  EXPECT_NEAR(thePath.GetLastPoint().x, x, 1e-3f);
  EXPECT_NEAR(thePath.GetLastPoint().y, y, 1e-3f);
}

// Two waypoints at frames 0 and 45 that bend through one control point, as a trail to a target does.
void Arc(WaypointManager& thePath) {
  const FaynVector2 aControl(50, -100);
  thePath.AddPoint(0, {0, 0}, false, &aControl);
  thePath.AddPoint(45, {100, 0}, false, &aControl);
  thePath.Init(false);
}

TEST(WaypointManager, TwoPointsWithAControlReachTheEndAtTheLastFrame) {
  WaypointManager aPath;
  Arc(aPath);
  EXPECT_EQ(aPath.GetNumPoints(), 2);
  EXPECT_EQ(aPath.mTotalFrames, 45);
  // Frames count as hundredths of a second: 45 / 100 = 0.45.
  EXPECT_FLOAT_EQ(aPath.mTotalTime, 0.45f);
  // The second control lies opposite the given one across the waypoint: 0 - (-100) = 100.
  EXPECT_FLOAT_EQ(aPath.mPoints[1]->mControl2.y, 100);
  aPath.Update(22);
  EXPECT_LT(aPath.GetLastPoint().y, -10.0f);  // bent toward the control point
  EXPECT_FALSE(aPath.AtEnd());
  aPath.Update(44);
  EXPECT_FALSE(aPath.AtEnd());
  aPath.Update(45);
  EXPECT_TRUE(aPath.AtEnd());
  ExpectAt(aPath, 100, 0);
  // Past the last frame the path stays at its end point.
  aPath.Update(70);
  ExpectAt(aPath, 100, 0);
  EXPECT_TRUE(aPath.AtEnd());
}

TEST(WaypointManager, ALoopingPathStartsOverAfterItsLastFrame) {
  WaypointManager aLooping;
  Arc(aLooping);
  aLooping.mLoop = true;
  WaypointManager aOnce;
  Arc(aOnce);
  aOnce.Update(5);
  // At its last frame a looping path reports the end and is already back at the start. Frame 50
  // then equals frame 5 of a path that runs once, since 50 - 45 = 5.
  aLooping.Update(45);
  EXPECT_TRUE(aLooping.AtEnd());
  ExpectAt(aLooping, 0, 0);
  aLooping.Update(50);
  ExpectAt(aLooping, aOnce.GetLastPoint().x, aOnce.GetLastPoint().y);
}

TEST(WaypointManager, AutomaticControlsPassThroughEveryWaypointOnStraightSegments) {
  const int kFrames[] = {0, 10, 30, 45, 60, 80, 100};
  const FaynVector2 kPoints[] = {{0, 0}, {40, 10}, {80, -20}, {60, 60}, {10, 40}, {-30, 0}, {0, 100}};
  WaypointManager aPath;
  for (int i = 0; i < 7; ++i) aPath.AddPoint(kFrames[i], kPoints[i], true, nullptr);
  aPath.Init(false);
  ASSERT_EQ(aPath.GetNumPoints(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    aPath.Update(kFrames[i]);
    ExpectAt(aPath, kPoints[i].x, kPoints[i].y);
  }
  // Halfway through a segment's time the path is halfway along it.
  aPath.Update(20);
  // Frame 20 is midway between 10 and 30, so the point is midway between (40, 10) and (80, -20).
  ExpectAt(aPath, 60, -5);
}

TEST(WaypointManager, APathWithoutACurveNeverMoves) {
  WaypointManager aSingle;
  aSingle.AddPoint(0, {5, 5}, true, nullptr);
  aSingle.Init(false);
  WaypointManager anUnbuilt;
  anUnbuilt.AddPoint(0, {5, 5}, true, nullptr);
  anUnbuilt.AddPoint(10, {9, 9}, true, nullptr);
  for (WaypointManager* aPath : {&aSingle, &anUnbuilt}) {
    // A curve takes at least two waypoints and a call to Init. Until it exists the count is 0,
    // although waypoints were added, and the last point stays at (0, 0).
    EXPECT_EQ(aPath->GetNumPoints(), 0);
    aPath->Update(10);
    ExpectAt(*aPath, 0, 0);
    EXPECT_FALSE(aPath->AtEnd());
  }
}

TEST(WaypointManager, APathWhoseWaypointsAllLieAtFrameZeroStaysAtItsFirstPoint) {
  WaypointManager aPath;
  aPath.AddPoint(0, {5, 6}, true, nullptr);
  aPath.AddPoint(0, {9, 9}, true, nullptr);
  aPath.Init(false);
  for (int aFrame : {0, 3, 10}) {
    aPath.Update(aFrame);
    ExpectAt(aPath, 5, 6);
  }
  // A path of 0 frames has no time to divide by; it stays put and counts as being at its end.
  EXPECT_TRUE(aPath.AtEnd());
}

TEST(WaypointManager, CopiesAreIndependent) {
  WaypointManager aSource;
  Arc(aSource);
  aSource.Update(45);
  WaypointManager aCopy(aSource);
  EXPECT_TRUE(aCopy.AtEnd());
  ExpectAt(aCopy, 100, 0);
  aCopy.mPoints[0]->mPoint = {-1, -1};
  EXPECT_EQ(aSource.mPoints[0]->mPoint.x, 0.0f);
  EXPECT_NE(aCopy.mCurve, aSource.mCurve);
  aCopy.Update(0);
  // Still (0, 0) and not (-1, -1): the curve was built by Init, and changing a waypoint afterwards
  // does not alter it.
  ExpectAt(aCopy, 0, 0);
  ExpectAt(aSource, 100, 0);
}

}  // namespace
