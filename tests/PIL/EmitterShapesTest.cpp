/*
 * Pins down where an emitter puts its points and at which angle it launches them, shape by shape.
 * ShapeEmitter fixes the position, the size and an emission range of 0, so that the angle does not
 * hang on chance. The table tests build a fresh emitter for each case, because a sequential
 * emitter remembers how far it has got. Line points are keyed first and then placed by
 * UpdateLineEmitter, before GetEmissionCoord or GetLaunchSettings is asked for a point.
 */
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterSettings.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using PIL::Emitter;

using TestSupport::kPi;

struct Point {
  float mX, mY;
};

// An emitter at (100, 100) of theShape, its settings' size given, launching straight at angle 0.
struct ShapeEmitter : Emitter {
  // Writes straight into mSettings, which the base constructor must already have created. No
  // settings key frame is added, so these tests call the shape code directly and never run a full
  // Update.
  ShapeEmitter(int theShape, float theWidth, float theHeight) {
    SetEmitterType(theShape);
    mX = 100;
    mY = 100;
    mSettings->mWidth = theWidth;
    mSettings->mHeight = theHeight;
    mSettings->mEmissionRange = 0;
  }
  // The calls share one emitter, so in sequential mode each point continues from the one before.
  // The angle is thrown away; LaunchAnglesAreTurnedByTheShape checks it.
  std::vector<Point> Points(int theCount) {
    std::vector<Point> aPoints;
    for (int i = 0; i < theCount; ++i) {
      float x = 0, y = 0, a = 0;
      GetEmissionCoord(&x, &y, &a);
      aPoints.push_back({x, y});
    }
    return aPoints;
  }
};

// The size check guards the indexing below. A failed ASSERT leaves only this helper, so the
// calling test goes on to its next case. The index is printed with a mismatch to tell which point
// of the sequence went wrong.
void ExpectPoints(const std::vector<Point>& theActual, const std::vector<Point>& theExpected) {
  ASSERT_EQ(theActual.size(), theExpected.size());
  for (size_t i = 0; i < theActual.size(); ++i) {
    EXPECT_NEAR(theActual[i].mX, theExpected[i].mX, 1e-3) << i;
    EXPECT_NEAR(theActual[i].mY, theExpected[i].mY, 1e-3) << i;
  }
}

TEST(EmitterShapes, SequentialPointsOfEachShape) {
  struct Case {
    const char* mName;
    int mShape;
    float mWidth, mHeight;
    // For an area these are the columns and rows of the grid; for a line or ring only mNumPoints
    // counts.
    int mNumPoints, mNumRows;
    std::vector<std::vector<Fayn::TPoint<int>>> mLine;  // each point's position, keyed at frame 0
    // Listing more points than the shape has checks that the sequence starts over.
    std::vector<Point> mPoints;
  };
  // Line and ring points are expected around (0, 0), while point and area ones include the
  // emitter's (100, 100). Three points on the line from (0, 0) to (10, 0) lie at 0, 5 and 10, and
  // the fourth call is back at 0. The ring's 10 and 5 are radii, and its second point has y = -5
  // because angles turn up the screen. A 40 x 20 grid reaches from 100 - 20 = 80 to 120 and from
  // 90 to 110, but a single column stands in the middle, at x = 100.
  const Case kCases[] = {
      {"point", Emitter::kPoint, 0, 0, 0, 0, {}, {{100, 100}, {100, 100}}},
      {"line of one point", Emitter::kLine, 0, 0, 3, 0, {{{7, 9}}}, {{7, 9}, {7, 9}}},
      {"even points by squared length",
       Emitter::kLine,
       0,
       0,
       3,
       0,
       {{{0, 0}}, {{10, 0}}},
       {{0, 0}, {5, 0}, {10, 0}, {0, 0}, {5, 0}}},
      {"segments weighed by squared length",
       Emitter::kLine,
       0,
       0,
       2,
       0,
       {{{0, 0}}, {{3, 0}}, {{10, 0}}},
       {{0, 0}, {10, 0}}},
      {"a segment of no length", Emitter::kLine, 0, 0, 2, 0, {{{4, 4}}, {{4, 4}}}, {{4, 4}, {4, 4}}},
      {"ring of four", Emitter::kEllipse, 10, 5, 4, 0, {}, {{10, 0}, {0, -5}, {-10, 0}, {0, 5}}},
      {"grid of one column", Emitter::kArea, 40, 100, 1, 3, {}, {{100, 50}, {100, 100}, {100, 150}}},
      {"grid of two by two", Emitter::kArea, 40, 20, 2, 2, {}, {{80, 90}, {120, 110}, {80, 90}}},
      {"area less than a pixel", Emitter::kArea, 0.5f, 0, 0, 0, {}, {{100, 100}, {100, 100}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ShapeEmitter anEmitter(c.mShape, c.mWidth, c.mHeight);
    anEmitter.mNumPoints = c.mNumPoints;
    anEmitter.mNumRows = c.mNumRows;
    anEmitter.mSequentialPoints = true;
    for (size_t i = 0; i < c.mLine.size(); ++i)
      for (const Fayn::TPoint<int>& aPoint : c.mLine[i]) anEmitter.AddLineEmitterKeyFrame(0, int(i), aPoint);
    // Places the line points for frame 0. Shapes without a line have no points here, and the call
    // must cope with that.
    anEmitter.UpdateLineEmitter(0);
    ExpectPoints(anEmitter.Points(int(c.mPoints.size())), c.mPoints);
  }
}

// The upper bounds stop one short of the far edge: a width of 100 around x = 100 gives 50 to 149,
// and a height of 50 gives 75 to 124.
TEST(EmitterShapes, RandomAreaPointsStayInsideTheArea) {
  ShapeEmitter anEmitter(Emitter::kArea, 100, 50);
  for (const Point& p : anEmitter.Points(500)) {
    EXPECT_GE(p.mX, 50);
    EXPECT_LE(p.mX, 149);
    EXPECT_GE(p.mY, 75);
    EXPECT_LE(p.mY, 124);
  }
}

TEST(EmitterShapes, LinePointsMoveByTheirKeyFrames) {
  ShapeEmitter anEmitter(Emitter::kLine, 0, 0);
  anEmitter.AddLineEmitterKeyFrame(10, 0, Fayn::TPoint<int>(20, 0));
  anEmitter.AddLineEmitterKeyFrame(20, 0, Fayn::TPoint<int>(40, 10));
  // Keying point 2 straight after point 0 has to create point 1 as well, which is why three points
  // are expected.
  anEmitter.AddLineEmitterKeyFrame(0, 2, Fayn::TPoint<int>(5, 5));  // point 1 gets no key frames
  ASSERT_EQ(anEmitter.mLinePoints.size(), 3u);
  // Set by hand to show that UpdateLineEmitter leaves a point without key frames where it is.
  anEmitter.mLinePoints[1].mX = 3;
  // Frame 0 lies before the first key, frame 15 halfway between (20, 0) and (40, 10), hence (30,
  // 5), and frame 99 past the last key, whose position holds.
  for (const auto& [aFrame, anX, aY] : {std::tuple{0, 20.0f, 0.0f}, {15, 30.0f, 5.0f}, {99, 40.0f, 10.0f}}) {
    SCOPED_TRACE(aFrame);
    anEmitter.UpdateLineEmitter(aFrame);
    // Before its first key frame a point stands at that key frame's position.
    EXPECT_FLOAT_EQ(anEmitter.mLinePoints[0].mX, anX);
    EXPECT_FLOAT_EQ(anEmitter.mLinePoints[0].mY, aY);
    EXPECT_FLOAT_EQ(anEmitter.mLinePoints[1].mX, 3);
  }
  anEmitter.mLinePoints[0].mX = 0;
  anEmitter.mLinePoints[1].mX = 2.7f;
  anEmitter.mLinePoints[0].mY = anEmitter.mLinePoints[1].mY = 0;
  float x = 0, y = 0;
  // Halfway from 0 to 2.7 would be 1.35, but the difference is cut to 2 first, which gives 1.
  anEmitter.GetXYFromLineIdx(0, 0.5f, &x, &y);
  EXPECT_FLOAT_EQ(x, 1.0f);  // the difference is taken as a whole 2
}

TEST(EmitterShapes, MasksEmitFromTheirPixelsInsideTheArea) {
  // A 4 x 2 mask whose left half is opaque.
  Fayn::MemoryImage aMask;
  aMask.Create(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) aMask.GetBits()[y * 4 + x] = x < 2 ? 0xFF000000 : 0x00FFFFFF;
  struct Case {
    const char* mName;
    bool mInvert;
    float mAreaWidth;
    float mMinX, mMaxX;  // of the emitted points
    bool mEmits;
  };
  // The mask is centred on the emitter, so its four columns fall on x = 98 to 101: the opaque half
  // on 98 and 99, the clear half on 100 and 101. With an area width of 0 nothing may be emitted,
  // so that case's bounds are never read.
  const Case kCases[] = {
      {"opaque pixels", false, 10, 98, 99, true},
      {"clear pixels when inverted", true, 10, 100, 101, true},
      {"points outside the area", false, 0, 0, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ShapeEmitter anEmitter(Emitter::kArea, c.mAreaWidth, 10);
    anEmitter.SetAreaMask(&aMask, c.mInvert);
    // Half of the eight pixels emit either way round. The count is the same for the area of no
    // width, so the area is applied at launch and not when the mask is read.
    EXPECT_EQ(anEmitter.mNumMaskPoints, 4);
    // Pixel 0 is opaque and pixel 3 clear, so the index picks a pixel that emits in this case.
    EXPECT_EQ(anEmitter.mMaskCopy->GetBits()[c.mInvert ? 3 : 0], 0x99FFFFFFu);
    for (int i = 0; i < 50; ++i) {
      float a = 0, x = 0, y = 0;
      EXPECT_EQ(anEmitter.GetLaunchSettings(&a, &x, &y), c.mEmits);
      if (!c.mEmits) continue;
      EXPECT_GE(x, c.mMinX);
      EXPECT_LE(x, c.mMaxX);
    }
  }
  ShapeEmitter anEmpty(Emitter::kArea, 10, 10);
  Fayn::MemoryImage aClear;
  aClear.Create(2, 2);
  anEmpty.SetAreaMask(&aClear, false);
  float a = 0, x = 0, y = 0;
  EXPECT_EQ(anEmpty.mNumMaskPoints, 0);
  EXPECT_FALSE(anEmpty.GetLaunchSettings(&a, &x, &y));  // no emitting pixel: nothing
  // Taking the mask away drops the copy, and the emitter launches from its plain area again.
  anEmpty.SetAreaMask(nullptr, false);
  EXPECT_EQ(anEmpty.mMaskCopy, nullptr);
  EXPECT_TRUE(anEmpty.GetLaunchSettings(&a, &x, &y));
}

TEST(EmitterShapes, LaunchAnglesAreTurnedByTheShape) {
  struct Case {
    const char* mName;
    int mShape;
    // In these cases 0 adds the emission angle to the line's direction and 1 subtracts it. On the
    // ring, 0 and 1 choose between the two tangents. With 2 the emission angle is used as it is,
    // plus the rotation: 0.3 + 0.5 = 0.8.
    int mLaunchMode;
    float mEmissionAngle;
    float mRotation;
    float mExpected;
  };
  // A line from (0, 0) to (0, -10) runs up the screen: pi/2.
  const Case kCases[] = {
      {"a point takes the emission angle", Emitter::kPoint, 2, 0.3f, 0, 0.3f},
      {"and the rotation", Emitter::kArea, 2, 0.3f, 0.5f, 0.8f},
      {"along the line", Emitter::kLine, 0, 0.3f, 0, kPi / 2 + 0.3f},
      {"mirrored about the line", Emitter::kLine, 1, 0.3f, 0, kPi / 2 - 0.3f},
      {"the ring's tangent ahead", Emitter::kEllipse, 1, 0, 0, kPi / 2},
      {"the ring's tangent behind", Emitter::kEllipse, 0, 0, 0, -kPi / 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    ShapeEmitter anEmitter(c.mShape, 10, 10);
    anEmitter.mLaunchMode = c.mLaunchMode;
    anEmitter.mSettings->mEmissionAngle = c.mEmissionAngle;
    anEmitter.mSettings->mRotation = c.mRotation;
    anEmitter.mNumPoints = 4;
    anEmitter.mSequentialPoints = true;  // the ring's first point lies at angle 0
    // The two line points are keyed for every shape to keep the loop simple; only the line cases
    // depend on them.
    anEmitter.AddLineEmitterKeyFrame(0, 0, Fayn::TPoint<int>(0, 0));
    anEmitter.AddLineEmitterKeyFrame(0, 1, Fayn::TPoint<int>(0, -10));
    anEmitter.UpdateLineEmitter(0);
    float a = 0, x = 0, y = 0;
    ASSERT_TRUE(anEmitter.GetLaunchSettings(&a, &x, &y));
    EXPECT_NEAR(a, c.mExpected, 1e-5);
  }
}

// The first ring point is (10, 0) as it stands, and (110, 100) once the emitter's own position is
// added.
TEST(EmitterShapes, LineAndRingPointsAreOffsetsOnlyWhenRelative) {
  for (const bool relative : {false, true}) {
    ShapeEmitter anEmitter(Emitter::kEllipse, 10, 5);
    anEmitter.mNumPoints = 4;
    anEmitter.mSequentialPoints = true;
    anEmitter.mRelativeEmission = relative;
    const float anOffset = relative ? 100.0f : 0.0f;
    ExpectPoints(anEmitter.Points(1), {{10 + anOffset, anOffset}});
  }
}

}  // namespace
