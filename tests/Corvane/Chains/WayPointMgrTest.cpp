// Curves as way points: loading (with the dummy curve for a file that cannot be used), the direction of
// each point, smoothing, the edge answers, and the curve band and tunnels as drawn.
#include "Corvane/Chains/CurveData.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/CurveFileWriter.h"
#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Fayn::PathPoint;
using Fayn::WayPointMgr;

using TestSupport::kHalfPi;

PathPoint Point(float x, float y, bool inTunnel = false, uint8_t thePriority = 0) {
  PathPoint p;
  p.mX = x;
  p.mY = y;
  p.mInTunnel = inTunnel;
  p.mPriority = thePriority;
  return p;
}

std::vector<PathPoint> Join(std::vector<PathPoint> a, const std::vector<PathPoint>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class WayPointMgrTest : public PlayfieldTest {
 protected:
  // Writes the points as the curve file theName (below the data folder; ".dat" added to a name without a
  // dot) and loads it as the game does.
  void LoadFile(const std::string& theName, const std::vector<PathPoint>& thePoints,
                Fayn::MirrorType theMirror = Fayn::MirrorType_None) {
    TestSupport::CurveFile aFile;
    aFile.mPoints = thePoints;
    for (PathPoint& p : aFile.mPoints) p.mAbsolute = true;
    WriteDataFile(theName.find('.') == std::string::npos ? theName + ".dat" : theName, aFile.Bytes());
    EXPECT_TRUE(mCurve.LoadCurve(theName, &mDesc, theMirror));
  }
  bool IsDummy() const {
    if (mCurve.GetNumPoints() != WayPointMgr::kDummyPoints) return false;
    for (int i = 0; i < mCurve.GetNumPoints(); ++i) {
      const Fayn::WayPoint& p = mCurve.GetWayPointList()[size_t(i)];
      if (p.mX != float(i) || p.mY != 100.0f || p.mInTunnel || p.mPriority != 0) return false;
    }
    return true;
  }

  WayPointMgr mCurve;
  Fayn::CurveDesc mDesc;
};

TEST_F(WayPointMgrTest, NamesWithoutADotGetTheExtension) {
  LoadFile("levels/a/curve.dat", CurveRun(0, 0, 1, 0, 10));
  ASSERT_TRUE(mCurve.LoadCurve("levels/a/curve", &mDesc, Fayn::MirrorType_None));
  EXPECT_EQ(mCurve.GetNumPoints(), 10);
  LoadFile("levels/a/curve.crv", CurveRun(0, 0, 1, 0, 12));
  EXPECT_EQ(mCurve.GetNumPoints(), 12);
  EXPECT_TRUE(mGame->mMessageBoxes.empty());
}

// Every file the game cannot play on shows one message box and yields the straight dummy curve with
// the file's default tuning.
TEST_F(WayPointMgrTest, UnusableFilesGiveTheDummyCurve) {
  TestSupport::CurveFile aNoPoints;
  TestSupport::CurveFile anOnePoint;
  anOnePoint.mPoints = {Point(5, 5)};
  TestSupport::CurveFile aCorrupt;
  aCorrupt.mPoints = CurveRun(0, 0, 1, 0, 10);
  const struct {
    const char* mName;
    std::string mBytes;
  } kCases[] = {{"missing", ""},
                {"nopoints", aNoPoints.Bytes()},
                {"onepoint", anOnePoint.Bytes()},
                {"corrupt", aCorrupt.Bytes().substr(0, 150)}};
  for (const auto& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    const std::string aName = std::string("levels/bad/") + aCase.mName;
    if (!aCase.mBytes.empty()) WriteDataFile(aName + ".dat", aCase.mBytes);
    mGame->mMessageBoxes.clear();
    mDesc = Fayn::CurveDesc();
    mCurve.mWayPoints = {Fayn::WayPoint(1, 1)};
    EXPECT_TRUE(mCurve.LoadCurve(aName, &mDesc, Fayn::MirrorType_None));
    ASSERT_EQ(mGame->mMessageBoxes.size(), 1u);
    EXPECT_EQ(mGame->mMessageBoxes[0],
              "Message: Unabled to load level file: " + aName + ".\nMaybe you don't care?");
    EXPECT_TRUE(IsDummy());
    EXPECT_EQ(mDesc.mBallRepeat, 50);  // the file's default, not the constructor's 40
    EXPECT_EQ(mDesc.mSlowDistance, 200);
    EXPECT_EQ(mDesc.mTunnelExitPoint, 15 - 17);
  }
}

TEST_F(WayPointMgrTest, LoadingSetsTunnelExitPriorityAndMirroring) {
  std::vector<PathPoint> aPoints = CurveRun(100, 200, 1, 0, 40);
  for (int i = 0; i < 20; ++i) aPoints[size_t(i)].mInTunnel = true;
  aPoints[25].mInTunnel = true;
  aPoints[30].mPriority = 9;
  aPoints[31].mPriority = 3;
  LoadFile("levels/t/tunnel", aPoints);
  EXPECT_EQ(mDesc.mTunnelExitPoint, 20 - 17);
  EXPECT_EQ(mCurve.GetPriority(30), 4);
  EXPECT_EQ(mCurve.GetPriority(31), 3);
  EXPECT_EQ(mDesc.mNumColors, 4);

  const struct {
    Fayn::MirrorType mMirror;
    float mX;
    float mY;
  } kMirrors[] = {{Fayn::MirrorType_None, 101, 200},
                  {Fayn::MirrorType_X, 800 - 101, 200},
                  {Fayn::MirrorType_Y, 101, 600 - 200},
                  {Fayn::MirrorType_Both, 800 - 101, 600 - 200}};
  mGame->mWidth = 800;
  mGame->mHeight = 600;
  for (const auto& aCase : kMirrors) {
    ASSERT_TRUE(mCurve.LoadCurve("levels/t/tunnel", &mDesc, aCase.mMirror));
    EXPECT_EQ(mCurve.GetWayPointList()[1].mX, aCase.mX) << aCase.mMirror;
    EXPECT_EQ(mCurve.GetWayPointList()[1].mY, aCase.mY) << aCase.mMirror;
  }
}

TEST_F(WayPointMgrTest, EdgesOfTheCurveAnswerSafely) {
  // Nothing loaded: every question has an answer.
  EXPECT_EQ(mCurve.GetRotationForPoint(3), 0.0f);
  EXPECT_EQ(mCurve.GetPointPos(3).x, 0.0f);
  EXPECT_TRUE(mCurve.InTunnel(-1));
  EXPECT_FALSE(mCurve.InTunnel(0));
  EXPECT_FALSE(mCurve.CheckDiscontinuity(0, 10));

  SetCurvePoints(mCurve, CurveRun(10, 10, 1, 0, 20));
  mCurve.mWayPoints[0].mInTunnel = true;
  mCurve.mWayPoints[19].mPriority = 2;
  const int n = mCurve.GetNumPoints();
  EXPECT_TRUE(mCurve.InTunnel(-1));
  EXPECT_TRUE(mCurve.InTunnel(0));
  EXPECT_FALSE(mCurve.InTunnel(1));
  EXPECT_FALSE(mCurve.InTunnel(n));
  EXPECT_EQ(mCurve.GetPriority(-1), 0);
  EXPECT_EQ(mCurve.GetPriority(n - 1), 2);
  EXPECT_EQ(mCurve.GetPriority(n), 0);
  EXPECT_EQ(mCurve.GetPointPos(-5.5f).x, 10.0f);
  EXPECT_EQ(mCurve.GetPointPos(7.9f).x, 17.0f);
  EXPECT_EQ(mCurve.GetPointPos(1e30f).x, 29.0f);
  EXPECT_EQ(mCurve.GetPointPos(std::nanf("")).x, 10.0f);
  EXPECT_EQ(mCurve.GetEndPoint(), n - 1);

  // A gap of more than 10 (|dx| + |dy|) between neighbours is a discontinuity, looked for only in range:
  // 9 to 10 is one (12), 10 to 11 is not (10).
  mCurve.mWayPoints[10].mX += 6;
  mCurve.mWayPoints[10].mY += 5;
  const struct {
    int mStart;
    int mCount;
    bool mFound;
  } kRanges[] = {{0, n, true},    {10, 5, false},   {9, 2, true},   {0, 10, false}, {11, 100, false},
                 {-50, 61, true}, {-50, 60, false}, {5, -3, false}, {n, 5, false},  {0, 2147483647, true}};
  for (const auto& r : kRanges)
    EXPECT_EQ(mCurve.CheckDiscontinuity(r.mStart, r.mCount), r.mFound) << r.mStart << " " << r.mCount;
}

TEST_F(WayPointMgrTest, RotationFollowsTheDirectionOfTravel) {
  const struct {
    float mDx;
    float mDy;
    float mRotation;
  } kDirections[] = {{1, 0, kHalfPi}, {0, 1, 0}, {-1, 0, 6.28318f - kHalfPi}, {0, -1, 3.14159265f}};
  for (const auto& d : kDirections) {
    SetCurvePoints(mCurve, CurveRun(300, 300, d.mDx, d.mDy, 5));
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(mCurve.GetRotationForPoint(i), d.mRotation, 1e-4f) << d.mDx << "," << d.mDy << " at " << i;
      const Fayn::FaynVector3 aPerpendicular = mCurve.CalcPerpendicular(float(i));
      EXPECT_NEAR(aPerpendicular.x, d.mDy, 1e-6f);
      EXPECT_NEAR(aPerpendicular.y, -d.mDx, 1e-6f);
    }
  }

  // Before a jump a point looks backwards; equal neighbours take the nearest earlier perpendicular, or
  // rotation 0 at the start: never NaN, whichever point is asked first.
  SetCurvePoints(mCurve,
                 Join(Join(CurveRun(3, 3, 0, 0, 3), CurveRun(10, 10, 1, 0, 4)), CurveRun(10, 300, 0, -1, 3)));
  mCurve.mWayPoints.emplace_back(10, 298);
  const float kPi = 3.14159265f;
  const float kExpected[] = {0, 0, 0, kHalfPi, kHalfPi, kHalfPi, kHalfPi, kPi, kPi, kPi, kPi, kPi};
  // Steps so small that their squares underflow count as no step at all.
  mCurve.mWayPoints.emplace_back(10 + 1e-40f, 298);
  ASSERT_EQ(mCurve.GetNumPoints(), 12);
  for (int i = mCurve.GetNumPoints() - 1; i >= 0; --i) {
    const float aRotation = mCurve.GetRotationForPoint(i);
    EXPECT_NEAR(aRotation, kExpected[i], 1e-4f) << i;
    EXPECT_NEAR(mCurve.CalcPerpendicular(float(i)).Magnitude(), 1.0f, 1e-6f) << i;
  }
}

TEST_F(WayPointMgrTest, SmoothingEasesIntoATurnButNotAcrossAJump) {
  // Right, then down from point 29 on (it already heads down); the other curve jumps at 30 instead.
  const std::vector<PathPoint> aCorner = Join(CurveRun(100, 100, 1, 0, 30), CurveRun(129, 101, 0, 1, 30));
  const std::vector<PathPoint> aJump = Join(CurveRun(100, 100, 1, 0, 30), CurveRun(400, 400, 0, 1, 30));
  for (const auto& [aPoints, isJump] : {std::pair{aCorner, false}, std::pair{aJump, true}}) {
    SetCurvePoints(mCurve, aPoints);
    // Far from the turn the rotation stays as it is.
    mCurve.CalcAvgRotationForPoint(5);
    EXPECT_NEAR(mCurve.mWayPoints[5].mAvgRotation, kHalfPi, 1e-4f);
    // At 25 the window 15..35 meets the turn of -pi/2 at 29: (1 - 14 / 20) of it is taken.
    mCurve.CalcAvgRotationForPoint(25);
    EXPECT_TRUE(mCurve.mWayPoints[25].mAvgRotationDone);
    if (isJump) {
      // Point 29 looks back from the jump, and the turn at 30 lies across it: no turn is taken.
      EXPECT_NEAR(mCurve.mWayPoints[25].mAvgRotation, kHalfPi, 1e-4f);
    } else {
      EXPECT_NEAR(mCurve.mWayPoints[25].mAvgRotation, kHalfPi - 0.3f * kHalfPi, 1e-4f);
    }
  }
  EXPECT_NEAR(Fayn::GetCanonicalAngle(6.0f), 6.0f - 6.28318f, 1e-6f);
  EXPECT_NEAR(Fayn::GetCanonicalAngle(-9.0f), -9.0f + 6.28318f, 1e-5f);
  EXPECT_NEAR(Fayn::GetCanonicalAngle(3.2f), 3.2f - 6.28318f, 1e-6f);
  EXPECT_EQ(Fayn::GetCanonicalAngle(3.14159f), 3.14159f);
  EXPECT_EQ(Fayn::GetCanonicalAngle(0.0f), 0.0f);
}

// What the recording device was asked to fill: each span of a polygon arrives as a one-row rectangle.
struct Filled {
  int mLeft = 1 << 30;
  int mRight = -1;
  int mTop = 1 << 30;
  int mBottom = -1;
  std::set<int> mColumns;
  std::set<uint32_t> mColors;
};

Filled FilledBy(Support::RecordingRenderDevice& theDevice) {
  Filled f;
  for (const auto& aCall : theDevice.CallsNamed("WinFillRect")) {
    const int x = int(aCall.mArgs[0]);
    const int y = int(aCall.mArgs[1]);
    const int w = int(aCall.mArgs[2]);
    f.mLeft = std::min(f.mLeft, x);
    f.mRight = std::max(f.mRight, x + w - 1);
    f.mTop = std::min(f.mTop, y);
    f.mBottom = std::max(f.mBottom, y);
    for (int i = x; i < x + w; ++i) f.mColumns.insert(i);
    f.mColors.insert(uint32_t(aCall.mArgs[4]));
  }
  theDevice.mCalls.clear();
  return f;
}

// The band of a curve piece is a quadrilateral 2 x half width across, at both art sizes; pieces across a
// jump and tunnels of other layers are left out.
TEST_F(WayPointMgrTest, CurveAndTunnelsAreDrawnPieceByPiece) {
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(1700, 1300);

  SetCurvePoints(mCurve, Join(CurveRun(100, 100, 1, 0, 6), CurveRun(300, 100, 1, 0, 4)));
  for (int i : {0, 1, 2, 7}) mCurve.mWayPoints[size_t(i)].mInTunnel = true;
  mCurve.mWayPoints[7].mPriority = 2;

  for (int aScale : {1, 2}) {
    SCOPED_TRACE(aScale);
    Fayn::SetGameUsesHighResArt(aScale == 2);
    Fayn::Graphics g(&aTarget);
    a3D.mDevice.mCalls.clear();
    mCurve.DrawCurve(&g, Fayn::Color(10, 20, 30), 999);
    Filled f = FilledBy(a3D.mDevice);
    EXPECT_EQ(f.mColors, std::set<uint32_t>{0xFF0A141E});
    EXPECT_EQ(f.mLeft, 100 * aScale);
    EXPECT_EQ(f.mRight, 303 * aScale - 1);
    EXPECT_EQ(f.mTop, 100 * aScale - 5);
    EXPECT_EQ(f.mBottom, 100 * aScale + 4);
    EXPECT_FALSE(f.mColumns.count(150 * aScale));

    // Point 0 has no piece; 1 and 2 are the tunnel of layer 0, half width 25.
    mCurve.DrawTunnel(&g, 0);
    f = FilledBy(a3D.mDevice);
    EXPECT_EQ(f.mColors, std::set<uint32_t>{0xA0000000});
    EXPECT_EQ(f.mLeft, 100 * aScale);
    EXPECT_EQ(f.mRight, 102 * aScale - 1);
    EXPECT_EQ(f.mTop, 100 * aScale - 25);
    EXPECT_EQ(f.mBottom, 100 * aScale + 24);
    mCurve.DrawTunnel(&g, 2);
    f = FilledBy(a3D.mDevice);
    EXPECT_EQ(f.mLeft, 300 * aScale);
    EXPECT_EQ(f.mRight, 301 * aScale - 1);
    mCurve.DrawTunnel(&g, 1);
    EXPECT_TRUE(a3D.mDevice.mCalls.empty());
    mCurve.DrawCurvePiece(&g, 6, 5);  // across the jump
    mCurve.DrawCurvePiece(&g, 0, 5);
    mCurve.DrawCurvePiece(&g, 10, 5);
    EXPECT_TRUE(a3D.mDevice.mCalls.empty());
  }
}

}  // namespace
