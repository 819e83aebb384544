// The aim guides: where the line of fire ends (balls, walls, the treasure), the guide ball and its marks,
// and how the accuracy band is drawn with and without a 3D device.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingImage.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Board/BoardGlobals.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/LevelRuntime/Wall.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Fayn::Ball;
using Fayn::CurveMgr;
using Fayn::FaynVector3;

class BoardGuideTest : public ChainScenarioTest {
 protected:
  // The frog at (400, 300) facing down the screen: its mouth is at (399, 333) and the line runs along +y.
  static constexpr float kMouthX = 399;
  static constexpr float kMouthY = 333;

  void SetUp() override {
    ChainScenarioTest::SetUp();
    PlayLevel();
    NewGun(400, 300, 2, 0);
  }

  // A curve across the screen at theY (way point i at x = 50 + i) with a ball of each colour at each x.
  CurveMgr& CurveAcross(float theY, const std::vector<float>& theXs, const std::vector<int>& theColors) {
    CurveMgr& aCurve = AddCurveOnPoints(CurveRun(50, theY, 1, 0, 700));
    std::vector<float> aPoints;
    for (float x : theXs) aPoints.push_back(x - 50);
    PlaceBalls(aCurve, aPoints, theColors);
    return aCurve;
  }

  void AddWall(float x, float y, float theWidth, float theHeight) {
    Fayn::Wall aWall;
    aWall.mX = x, aWall.mY = y, aWall.mWidth = theWidth, aWall.mHeight = theHeight;
    aWall.mStrength = -1;
    PlayLevel().mWalls.push_back(aWall);
  }

  // How far past the mouth guide 0's end lies (it runs straight down).
  float EndDistance(int theGuide = 0) const {
    const FaynVector3& anEnd = mBoard->mGuideCenter[theGuide];
    EXPECT_NEAR(anEnd.x, kMouthX, 0.01f);
    return anEnd.y - kMouthY;
  }

  // How far below the mouth the chain's own ray test meets its ball on the line x = kMouthX.
  static float HitDistance(CurveMgr& theCurve) {
    float t = 1e7f;
    EXPECT_NE(theCurve.CheckBallIntersection(FaynVector3(kMouthX, kMouthY, 0), FaynVector3(0, 1, 0), t, true),
              nullptr);
    return t;
  }

  static bool Electrified(const Ball* theBall) {
    return !theBall->mElectricOverlay.empty() && theBall->mElectricOverlay.back().mEndValue == 255;
  }
};

TEST_F(BoardGuideTest, TheLineEndsAtTheFirstBallOrWallOrAThousandUnitsOn) {
  struct Case {
    const char* mName;
    bool mBall;      // a red ball on the line 167 below the mouth
    float mWallTop;  // -1: no wall
    float mLength;   // mGuideLength
    float mEnd;      // end distance from the mouth; -1: the ball's hit distance + 20
    bool mGuideBall;
  };
  const Case kCases[] = {
      {"nothing in line", false, -1, -1, 1020, false},
      {"a ball", true, -1, -1, -1, true},
      // The first multiple of 5 whose point lies in the wall; the ball behind it is not chosen.
      {"a wall 12 past the mouth", true, kMouthY + 12, 15, 35, false},
      {"a wall behind the ball", true, 520, -1, -1, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    NewBoard();
    PlayLevel();
    NewGun(400, 300, 2, 0);
    CurveMgr& aCurve =
        CurveAcross(kMouthY + 167, c.mBall ? std::vector<float>{399} : std::vector<float>{}, {2});
    if (c.mWallTop >= 0) AddWall(380, c.mWallTop, 40, 50);
    const float anEnd = c.mEnd >= 0 ? c.mEnd : HitDistance(aCurve) + 20;
    mBoard->UpdateGuide(false);
    EXPECT_FLOAT_EQ(mBoard->mGuideLength, c.mLength);
    EXPECT_NEAR(EndDistance(), anEnd, 0.01f);
    EXPECT_TRUE(mBoard->mGuideOn);
    EXPECT_FALSE(mBoard->mGuideDirty[0]);
    ASSERT_EQ(mBoard->GetGuideBall() != nullptr, c.mGuideBall);
    if (c.mGuideBall) {
      EXPECT_EQ(mBoard->GetGuideBall(), aCurve.mBallList.front());
      EXPECT_TRUE(mBoard->GetGuideBall()->mIsGuideBall);
    }
    if (c.mWallTop >= 0 && !c.mGuideBall) {
      EXPECT_NEAR(mBoard->mGuideTarget.y, kMouthY + 15, 0.01f);
      EXPECT_FALSE(aCurve.mBallList.front()->mIsGuideBall);
    }
    // Guide 0 is 28 wide at the mouth and 30 at its end, in screen pixels.
    const Fayn::TPoint<int>* p = mBoard->mGuidePoints[0];
    const int anEndY = int(kMouthY + anEnd);
    EXPECT_EQ(p[0].mX - p[1].mX, 28);
    EXPECT_EQ(p[0].mY, int(kMouthY));
    EXPECT_EQ(p[3].mX - p[2].mX, 30);
    EXPECT_NEAR(p[2].mY, anEndY, 1);
  }
}

TEST_F(BoardGuideTest, TheBandIsRebuiltOnlyWhenItsEndMovesTwentyOrItIsDirty) {
  CurveMgr& aCurve = CurveAcross(kMouthY + 167, {399}, {2});
  mBoard->UpdateGuide(false);
  const float aFirst = mBoard->mGuideCenter[0].y;
  Ball* aBall = aCurve.mBallList.front();

  // The ball goes 10 further: the band stays; 30 further: it follows.
  aBall->SetPos(399, kMouthY + 177);
  mBoard->UpdateGuide(false);
  EXPECT_FLOAT_EQ(mBoard->mGuideCenter[0].y, aFirst);
  mBoard->mGuideDirty[0] = true;
  mBoard->UpdateGuide(false);
  EXPECT_NEAR(mBoard->mGuideCenter[0].y, aFirst + 10, 0.5f);

  // Deleting the guide ball forgets it and marks both guides dirty; another ball does nothing.
  Ball anOther;
  mBoard->CheckShouldClearGuideBall(&anOther);
  EXPECT_EQ(mBoard->GetGuideBall(), aBall);
  mBoard->CheckShouldClearGuideBall(aBall);
  EXPECT_EQ(mBoard->GetGuideBall(), nullptr);
  EXPECT_TRUE(mBoard->mGuideDirty[0]);
  EXPECT_TRUE(mBoard->mGuideDirty[1]);

  // The ball leaves the line: the mark comes off it and the band runs to its full length.
  mBoard->UpdateGuide(false);
  aBall->SetPos(200, kMouthY + 167);
  mBoard->UpdateGuide(false);
  EXPECT_FALSE(aBall->mIsGuideBall);
  EXPECT_EQ(mBoard->GetGuideBall(), nullptr);
  EXPECT_NEAR(EndDistance(), 1020, 0.5f);
}

TEST_F(BoardGuideTest, ALightningGuideMovesTheColoursMarkToTheCurveItPointsAt) {
  // Curve 0 lies across the whole screen; curve 1 above it only on the right.
  CurveMgr& aFirst = CurveAcross(kMouthY + 167, {399, 599, 650}, {2, 2, 0});
  CurveMgr& aSecond = CurveAcross(kMouthY + 100, {599, 680}, {2, 2});
  mBoard->mGun->SetFrogType(Fayn::FrogType_Lightning, true);

  mBoard->UpdateGuide(true);
  EXPECT_EQ(mBoard->GetGuideBall(), BallAt(aFirst, 0));
  EXPECT_TRUE(Electrified(BallAt(aFirst, 0)));
  EXPECT_TRUE(Electrified(BallAt(aFirst, 1)));
  EXPECT_FALSE(Electrified(BallAt(aFirst, 2)));  // blue
  EXPECT_FALSE(Electrified(BallAt(aSecond, 0)));

  // The frog moves right: the line meets curve 1's red ball first.
  mBoard->mGun->SetPos(600, 300);
  mBoard->UpdateGuide(true);
  EXPECT_EQ(mBoard->GetGuideBall(), BallAt(aSecond, 0));
  EXPECT_FALSE(BallAt(aFirst, 0)->mIsGuideBall);
  EXPECT_FALSE(Electrified(BallAt(aFirst, 0)));
  EXPECT_FALSE(Electrified(BallAt(aFirst, 1)));
  EXPECT_TRUE(Electrified(BallAt(aSecond, 0)));
  EXPECT_TRUE(Electrified(BallAt(aSecond, 1)));
  // Guide 1 ends past the ball; guide 0 is untouched.
  int x = 0, y = 0;
  mBoard->GetGuideTargetCenter(&x, &y, true);
  EXPECT_EQ(x, 599);
  aSecond.mBallList.front()->SetPos(399, kMouthY + 100);
  EXPECT_EQ(y, int(kMouthY + HitDistance(aSecond) + 20));
  EXPECT_FLOAT_EQ(mBoard->mGuideCenter[0].y, 0);
}

TEST_F(BoardGuideTest, TheTreasureBlocksTheLaserLineBeforeAnyBall) {
  CurveMgr& aCurve = CurveAcross(kMouthY + 167, {399}, {2});
  Fayn::Gun& aGun = *mBoard->mGun;
  aGun.DoLazerFrog(3, false);
  aGun.SetFrogType(Fayn::FrogType_Laser, true);
  aGun.Update();  // the laser's strength rises above 0
  ASSERT_TRUE(aGun.LaserMode());
  mBoard->UpdateGuide(true);
  Ball* aBall = aCurve.mBallList.front();
  EXPECT_EQ(mBoard->GetGuideBall(), aBall);
  EXPECT_FALSE(mBoard->mGuideBlocked);

  // A treasure centred 10 to the left of the line, 67 below the mouth (radius 20 with low-resolution art).
  Fayn::TreasurePoint aSpot;
  aSpot.mX = 389;
  aSpot.mY = int(kMouthY) + 67;
  mBoard->mTreasurePoint = &aSpot;
  mBoard->mGuideDirty[1] = true;
  mBoard->UpdateGuide(true);
  EXPECT_TRUE(mBoard->mGuideBlocked);
  EXPECT_EQ(mBoard->GetGuideBall(), nullptr);
  EXPECT_FALSE(aBall->mIsGuideBall);
  EXPECT_LT(mBoard->mGuideCenter[1].y, kMouthY + 67 + 20);

  // A treasure already hit does not stop the line.
  mBoard->mTreasureHit = true;
  mBoard->UpdateGuide(true);
  EXPECT_FALSE(mBoard->mGuideBlocked);
  EXPECT_EQ(mBoard->GetGuideBall(), aBall);
  mBoard->mTreasurePoint = nullptr;
}

TEST_F(BoardGuideTest, TheTreasureHitTestTakesTheNearerCrossingInsideTheLimit) {
  Fayn::TreasurePoint aSpot;
  aSpot.mX = 100;
  aSpot.mY = 100;
  mBoard->mTreasurePoint = &aSpot;
  struct Case {
    float mOriginX, mOriginY, mDirX, mDirY, mLimit;
    bool mHit;
    float mT;  // the limit after the call
  };
  const Case kCases[] = {
      {100, 0, 0, 1, 1000, true, 80},      // straight through: enters at 100 - 20
      {100, 0, 0, 2, 1000, true, 40},      // the direction's length scales the distance
      {100, 0, 0, 1, 50, false, 50},       // beyond the limit
      {100, 0, 0, -1, 1000, false, 1000},  // behind the origin
      {125, 0, 0, 1, 1000, false, 1000},   // passes beside it
      {100, 0, 0, 0, 1000, false, 1000},   // no direction
  };
  for (const Case& c : kCases) {
    float t = c.mLimit;
    EXPECT_EQ(
        mBoard->LazerHitTreasure(FaynVector3(c.mOriginX, c.mOriginY, 0), FaynVector3(c.mDirX, c.mDirY, 0), t),
        c.mHit)
        << c.mOriginX << " " << c.mDirY << " " << c.mLimit;
    EXPECT_NEAR(t, c.mT, 0.01f);
  }
  mBoard->mTreasurePoint = nullptr;
}

TEST_F(BoardGuideTest, SuckModeChoosesTheGuideBallButDrawsNothingWithoutAccuracy) {
  CurveMgr& aCurve = CurveAcross(kMouthY + 167, {399}, {2});
  Fayn::gSuckMode = true;
  mBoard->mGun->EmptyBullets(false);
  mBoard->UpdateGuide(false);
  EXPECT_EQ(mBoard->GetGuideBall(), aCurve.mBallList.front());
  NewGun(400, 300, 2, 0);
  Support::RecordingImage aTarget(800, 600);
  Fayn::Graphics g(&aTarget);
  mBoard->DrawGuide(&g);
  EXPECT_TRUE(aTarget.mCalls.empty());
  Fayn::gSuckMode = false;
}

class BoardGuideDrawTest : public BoardGuideTest {
 protected:
  void SetUp() override {
    BoardGuideTest::SetUp();
    InstallImage(Fayn::IMAGE_FROG_ACCURACY_GUIDE_ID, 1, 1);
    CurveAcross(kMouthY + 167, {}, {});
    mBoard->UpdateGuide(false);
  }

  // The calls of one DrawGuide at the next widget update.
  template <typename Recorder>
  std::vector<Support::CallRecorder::Call> Draw(Fayn::Graphics& g, Recorder& theRecorder) {
    ++mBoard->mUpdateCount;
    theRecorder.mCalls.clear();
    mBoard->DrawGuide(&g);
    return theRecorder.mCalls;
  }
};

TEST_F(BoardGuideDrawTest, In3DTheBandIsAStripDrawnNormalThenAdditiveFadingOverTheLast300Updates) {
  Support::Scoped3DDevice a3D;
  mGame->mDDInterface->mAspect = Fayn::Ratio(4, 3);
  Support::RenderTargetImage aTarget;
  Fayn::Graphics g(&aTarget);
  struct Case {
    int mTimer;
    int mLoaded;
    bool mColorblind;
    uint32_t mColor;  // packed ARGB of both draws
  };
  const Case kCases[] = {
      {301, 2, false, 0x80FF0000}, {300, 2, false, 0x80FF0000}, {150, 2, false, 0x44FF0000},
      {1, 2, false, 0x08FF0000},   {300, 1, false, 0x40FFFF00}, {150, 1, false, 0x22FFFF00},
      {1, 1, false, 0x04FFFF00},   {300, 0, false, 0x800050FF}, {300, 3, true, 0x80808080},
      {300, 4, true, 0x801E1E1E},  {300, 3, false, 0x8000C800},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mTimer * 100 + c.mLoaded);
    mBoard->mGun->SetBulletType(c.mLoaded);
    mBoard->mAccuracyTimer = c.mTimer;
    mGame->mColorblind = c.mColorblind;
    a3D.mDevice.mBltImages.clear();
    std::vector<Support::CallRecorder::Call> aDraws;
    for (const Support::CallRecorder::Call& aCall : Draw(g, a3D.mDevice))
      if (aCall.mName == "BltTriangles") aDraws.push_back(aCall);
    ASSERT_EQ(aDraws.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(aDraws[i].mArgs[0], 2);  // two triangles
      EXPECT_EQ(uint32_t(aDraws[i].mArgs[1]), c.mColor);
      EXPECT_EQ(aDraws[i].mArgs[2], i);  // normal, then additive
      EXPECT_EQ(aDraws[i].mArgs[3], 0);  // no margin on a 4:3 display
      EXPECT_EQ(a3D.mDevice.mBltImages[size_t(i)], Fayn::IMAGE_FROG_ACCURACY_GUIDE);
    }
  }
  mGame->mColorblind = false;

  // The strip's order: corner 0, 3, 1, 2 with their texture corners.
  const std::vector<Fayn::FaynVertex2D>& v = a3D.mDevice.mTriangleVertices;
  ASSERT_EQ(v.size(), 6u);
  const Fayn::TPoint<int>* p = mBoard->mGuidePoints[0];
  const int kOrder[4] = {0, 3, 1, 2};
  const float kUV[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[size_t(i)].x, float(p[kOrder[i]].mX));
    EXPECT_EQ(v[size_t(i)].y, float(p[kOrder[i]].mY));
    EXPECT_EQ(v[size_t(i)].u, kUV[i][0]);
    EXPECT_EQ(v[size_t(i)].v, kUV[i][1]);
  }
  EXPECT_EQ(v[5].x, float(p[2].mX));

  // A wide display draws the band where a narrow one does: the context's translation alone places the
  // board inside its margin. A second draw in one update draws nothing.
  mGame->mDDInterface->mAspect = Fayn::Ratio(16, 10);
  g.Translate(80, 0);
  std::vector<Support::CallRecorder::Call> aCalls = Draw(g, a3D.mDevice);
  const auto aTris = std::find_if(aCalls.begin(), aCalls.end(), [](const Support::CallRecorder::Call& c) {
    return c.mName == "BltTriangles";
  });
  ASSERT_NE(aTris, aCalls.end());
  EXPECT_EQ(aTris->mArgs[3], 80);
  a3D.mDevice.mCalls.clear();
  mBoard->DrawGuide(&g);
  EXPECT_TRUE(a3D.mDevice.mCalls.empty());
}

TEST_F(BoardGuideDrawTest, Without3DTheBandIsAPolygonInTheBallColourAndIsSkippedWhenNotWanted) {
  Support::RecordingImage aTarget(800, 600);
  aTarget.mForward = false;
  Fayn::Graphics g(&aTarget);
  struct Case {
    const char* mName;
    int mTimer;
    int mLoaded;  // -1: no loaded ball
    bool mPaused;
    uint32_t mColor;  // 0: nothing drawn
  };
  const Case kCases[] = {
      {"blue, full", 300, 0, false, 0x801980FF}, {"yellow is not halved", 150, 1, false, 0x44FFFF00},
      {"green", 1, 3, false, 0x0800FF00},        {"no accuracy left", 0, 2, false, 0},
      {"no loaded ball", 300, -1, false, 0},     {"paused", 300, 2, true, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    NewGun(400, 300, c.mLoaded < 0 ? 0 : c.mLoaded, 0);
    if (c.mLoaded < 0) mBoard->mGun->EmptyBullets(false);
    mBoard->mAccuracyTimer = c.mTimer;
    mBoard->mPauseCount = c.mPaused ? 1 : 0;
    std::vector<uint32_t> aColors;
    for (const Support::CallRecorder::Call& aCall : Draw(g, aTarget))
      if (aCall.mName == "FillScanLines" || aCall.mName == "FillScanLinesWithCoverage")
        aColors.push_back(uint32_t(aCall.mArgs[1]));
    if (c.mColor == 0) {
      EXPECT_TRUE(aColors.empty());
      continue;
    }
    ASSERT_FALSE(aColors.empty());
    EXPECT_EQ(aColors.front(), c.mColor);
  }
  mBoard->mPauseCount = 0;
}

}  // namespace
