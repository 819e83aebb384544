#include "Support/PlayfieldFixture.h"
#include "Support/Scoped3DDevice.h"

#include "Corvane/Chains/BallDrawer.h"
#include "Corvane/Chains/BallGlobals.h"
#include "Corvane/Effects/BlendedImage.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::kWhite;

class BallDrawingTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    m3D = std::make_unique<Support::Scoped3DDevice>();
    mTarget = std::make_unique<Support::RenderTargetImage>();
    mBall.mRadius = 18;
    mBall.mColorType = 2;
    mBall.SetPos(100.5f, 50.25f);
  }
  void TearDown() override {
    mTarget.reset();
    m3D.reset();
    Fayn::gHideBalls = false;
    // The curves go with the board.
    mBall.mCurve = nullptr;
    ChainScenarioTest::TearDown();
  }
  // The image draws since the last clear, with the state pushes around them.
  std::vector<Support::CallRecorder::Call> Draws() const {
    std::vector<Support::CallRecorder::Call> aDraws;
    for (const auto& aCall : m3D->mDevice.mCalls)
      if (aCall.mName.rfind("Blt", 0) == 0 || aCall.mName == "PushState" || aCall.mName == "PopState")
        aDraws.push_back(aCall);
    return aDraws;
  }
  static std::vector<std::string> Names(const std::vector<Support::CallRecorder::Call>& theCalls) {
    std::vector<std::string> aNames;
    for (const auto& aCall : theCalls) aNames.push_back(aCall.mName);
    return aNames;
  }
  void Clear() { m3D->mDevice.mCalls.clear(); }

  std::unique_ptr<Support::Scoped3DDevice> m3D;
  std::unique_ptr<Fayn::MemoryImage> mTarget;
  Fayn::Ball mBall;
};

// The plain ball at both art sets: its cel turned about its centre at the scaled sub-pixel position,
// remembered as the last frame, and the context left normal.
TEST_F(BallDrawingTest, PlainBallDrawsItsCelCentredAtTheScaledPosition) {
  for (bool isHighRes : {false, true}) {
    SCOPED_TRACE(isHighRes);
    Fayn::SetGameUsesHighResArt(isHighRes);
    const double k = isHighRes ? 2 : 1;
    mBall.mWayPoint = 7;
    Fayn::Graphics g(mTarget.get());
    Clear();
    mBall.Draw(&g);
    const auto aDraws = Draws();
    ASSERT_EQ(aDraws.size(), 1u);
    EXPECT_EQ(aDraws[0].mName, "BltMatrix");
    // Cel 7 of the 50-row strip, 4 x 4 pixels a cel in the fixture.
    EXPECT_EQ(aDraws[0].mArgs, (std::vector<double>{0, 28, 4, 4, 100.5 * k, 50.25 * k, kWhite, 0, 0}));
    EXPECT_EQ(mBall.mLastFrame, 7);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(g.GetDrawMode(), 0);
  }
}

// Without a 3D device the ball draws from its pre-blended copies, unturned, its top-left at the scaled
// corner of its circle: a quarter-pixel move shows as a quarter-pixel move of what is drawn.
TEST_F(BallDrawingTest, SoftwarePathGlidesAtQuarterPixelsFromThePreBlendedBall) {
  Fayn::MemoryImage aStrip;
  aStrip.Create(4, 200);
  std::fill(aStrip.GetBits(), aStrip.GetBits() + 4 * 200, 0xFFFF0000u);
  aStrip.BitsChanged();
  aStrip.mRows = 50;
  Fayn::Image*& aGlobal = Fayn::GetImageRefById(Fayn::IMAGE_RED_BALL_ID);
  Fayn::Image* anOld = aGlobal;
  aGlobal = &aStrip;
  // The copies are shifted by 0.1 + 0.225 per quarter, the cel starting one pixel in.
  const double kOffsets[] = {0.1, 0.325, 0.55, 0.775};
  for (float x : {100.5f, 100.75f, 101.0f, 101.25f}) {
    SCOPED_TRACE(x);
    mBall.SetPos(x, 50.25f);
    Fayn::MemoryImage aScreen;
    aScreen.Create(200, 200);
    {
      Fayn::Graphics g(&aScreen);
      mBall.Draw(&g);
    }
    double aSum = 0, aX = 0, aY = 0;
    for (int j = 0; j < 200; ++j) {
      for (int i = 0; i < 200; ++i) {
        const double a = double(aScreen.GetBits()[j * 200 + i] >> 24);
        aSum += a;
        aX += a * (i + 0.5);
        aY += a * (j + 0.5);
      }
    }
    ASSERT_GT(aSum, 0);
    const double aLeft = x - 18;
    const int aQuarter = int(4 * (aLeft - std::floor(aLeft)));
    EXPECT_NEAR(aX / aSum, std::floor(aLeft) + 1 + kOffsets[aQuarter] + 2, 0.05);
    EXPECT_NEAR(aY / aSum, 32 + 1 + kOffsets[1] + 2, 0.05);
  }
  aGlobal = anOld;
}

// A power fade flashes the ball on bit 4 of the count (bit 2 for a multiplier); a blinking ball and a
// flashing curve flash too. The flash is a second, additive drawing.
TEST_F(BallDrawingTest, FadesAndBlinksFlashAdditively) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 100));
  struct Case {
    const char* mName;
    int mFadeTimer;
    Fayn::PowerType mDest;
    bool mBlink;
    int mBarCountdown;
    int mDraws;
  };
  const Case kCases[] = {
      {"fade bit 4 set", 16, Fayn::PowerType_Bomb, false, 0, 2},
      {"fade bit 4 clear", 15, Fayn::PowerType_Bomb, false, 0, 1},
      {"multiplier bit 2 set", 4, Fayn::PowerType_Multiplier, false, 0, 2},
      {"multiplier bit 2 clear", 3, Fayn::PowerType_Multiplier, false, 0, 1},
      {"blinking", 0, Fayn::PowerType_None, true, 0, 2},
      {"flashing curve flashes over a fade", 15, Fayn::PowerType_Bomb, false, 50, 2},
      {"flashing curve", 0, Fayn::PowerType_None, false, 50, 2},
  };
  mBall.mCurve = &aCurve;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    mBall.mPowerFadeTimer = c.mFadeTimer;
    mBall.mDestPowerType = c.mDest;
    mBall.mBlink = c.mBlink;
    mBall.mBlinkTimer = 5;
    aCurve.mBarFilledCountdown = c.mBarCountdown;
    Fayn::Graphics g(mTarget.get());
    Clear();
    mBall.Draw(&g);
    const auto aDraws = Draws();
    ASSERT_EQ(int(aDraws.size()), c.mDraws);
    EXPECT_EQ(aDraws.back().mArgs[7], c.mDraws == 2 ? 1 : 0);
    EXPECT_EQ(g.GetDrawMode(), 0);
  }
}

// Colour -1 is a ball that is not drawn: no pass draws anything, whatever looks it carries.
TEST_F(BallDrawingTest, ColourMinusOneDrawsNothingInAnyPass) {
  mBall.mColorType = -1;
  mBall.mPowerType = Fayn::PowerType_Reverse;
  mBall.mOverlayPulse = {BorlLib::Component(255, 255, 0, 100)};
  mBall.mElectricOverlay = {BorlLib::Component(128, 128, 0, 100)};
  mBall.mPulseIconCel = 4;
  Fayn::Graphics g(mTarget.get());
  Clear();
  mBall.DrawShadow(&g);
  mBall.DrawBottomLayer(&g);
  mBall.Draw(&g);
  mBall.DrawTopLayer(&g);
  mBall.DrawAboveBalls(&g);
  mBall.DrawMultPowerup(&g);
  mBall.DrawStandardPower(&g, Fayn::IMAGE_POWERUPS_BLUE_ID, 4, Fayn::PowerType_Reverse);
  EXPECT_TRUE(Draws().empty());
  mBall.mPowerType = Fayn::PowerType_None;
}

// The multiplier's cross-fade: in over the first five cels, out over the last five.
TEST_F(BallDrawingTest, MultiplierAlphaFadesAtBothEndsOfTheAnimation) {
  Fayn::IMAGE_MULTIPLIER_BALL_BLUE->mRows = 3;
  Fayn::IMAGE_MULTIPLIER_BALL_BLUE->mColumns = 10;
  const int kFrames[] = {0, 1, 4, 5, 25, 26, 29};
  const int kAlphas[] = {0, 51, 204, 255, 255, 204, 51};
  for (size_t i = 0; i < std::size(kFrames); ++i)
    EXPECT_EQ(Fayn::Ball::GetMultAlpha(kFrames[i]), kAlphas[i]) << kFrames[i];
}

// The electric burst of a ball exploding in a tunnel draws in its top layer, one outside a tunnel above
// all balls; each inside its own pushed state, additive, with the overlays' alphas.
TEST_F(BallDrawingTest, ElectricBurstDrawsInTopLayerOnlyWhenInLayer) {
  mBall.mIsExploding = true;
  mBall.mElectricExplode.mAlpha3 = {BorlLib::Component(100, 100, 0, 100)};
  mBall.mElectricExplode.mScale3 = {BorlLib::Component(2, 2, 0, 100)};
  for (bool inLayer : {true, false}) {
    SCOPED_TRACE(inLayer);
    mBall.mInLayerExplosion = inLayer;
    Fayn::Graphics g(mTarget.get());
    Clear();
    mBall.DrawTopLayer(&g);
    const auto aTop = Draws();
    Clear();
    mBall.DrawAboveBalls(&g);
    const auto anAbove = Draws();
    const auto& aBurst = inLayer ? aTop : anAbove;
    EXPECT_TRUE((inLayer ? anAbove : aTop).empty());
    ASSERT_EQ(Names(aBurst), (std::vector<std::string>{"PushState", "Blt", "BltStretched", "PopState"}));
    // The second overlay at full alpha (no colour), centred with integer halves of its 4 x 4 cel.
    EXPECT_EQ(aBurst[1].mArgs, (std::vector<double>{0, 0, 4, 4, 98, 48, kWhite, 1}));
    // The third stretched to 8 x 8 about the centre, at alpha 100.
    EXPECT_EQ(std::vector<double>(aBurst[2].mArgs.begin(), aBurst[2].mArgs.begin() + 4),
              (std::vector<double>{96, 46, 8, 8}));
    EXPECT_EQ(aBurst[2].mArgs[8], double(0x64FFFFFFu));
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(g.GetDrawMode(), 0);
  }
}

// The glow needs a power or a pulse, never shows in colour-blind mode, and draws inside its own state.
TEST_F(BallDrawingTest, GlowIsAbsentInColourBlindMode) {
  mBall.mOverlayPulse = {BorlLib::Component(200, 200, 0, 100)};
  for (bool isColorblind : {false, true}) {
    SCOPED_TRACE(isColorblind);
    mGame->mColorblind = isColorblind;
    Fayn::Graphics g(mTarget.get());
    Clear();
    mBall.DrawTopLayer(&g);
    if (isColorblind) {
      EXPECT_TRUE(Draws().empty());
    } else {
      ASSERT_EQ(Names(Draws()), (std::vector<std::string>{"PushState", "BltF", "PopState"}));
      // Red glow at the pulse's alpha, additive.
      EXPECT_EQ(Draws()[1].mArgs[6], double(0xC8FF0000u));
      EXPECT_EQ(Draws()[1].mArgs[7], 1);
    }
  }
  mGame->mColorblind = false;
}

// Each kind of each layer holds 1024 entries: a fuller frame drops the rest (a debug build stops), and
// layers outside 0 to 4 are ignored.
TEST_F(BallDrawingTest, DrawerDropsWhatDoesNotFit) {
  auto aDrawer = std::make_unique<Fayn::BallDrawer>();
  aDrawer->Reset();
  aDrawer->AddBall(&mBall, -1);
  aDrawer->AddBall(&mBall, 5);
  for (int i = 0; i < Fayn::BallDrawer::kMaxPerLayer; ++i) aDrawer->AddShadow(&mBall, 2);
  EXPECT_DEBUG_DEATH(aDrawer->AddShadow(&mBall, 2), "full");
  for (int L = 0; L < Fayn::BallDrawer::kNumLayers; ++L)
    EXPECT_EQ(aDrawer->mCounts[Fayn::BallDrawer::Kind_Ball][L], 0);
  EXPECT_EQ(aDrawer->mCounts[Fayn::BallDrawer::Kind_Shadow][2], Fayn::BallDrawer::kMaxPerLayer);
  aDrawer->Reset();
  EXPECT_EQ(aDrawer->mCounts[Fayn::BallDrawer::Kind_Shadow][2], 0);
}

// A board that logs the tunnel drawing and a level that logs its art, so a frame's order shows.
class LoggingBoard : public Fayn::Board {
 public:
  std::vector<std::string>* mLog;
  LoggingBoard(Fayn::GameApp* theApp, std::vector<std::string>* theLog) : Board(theApp, -1), mLog(theLog) {}
  void DrawTunnelMasks(Fayn::Graphics*, int L) override { mLog->push_back("mask " + std::to_string(L)); }
  void DrawTunnels(Fayn::Graphics*, int L, bool f) override {
    mLog->push_back("tunnels " + std::to_string(L) + (f ? " unflagged" : " flagged"));
  }
};
class LoggingLevel : public Fayn::Level {
 public:
  std::vector<std::string>* mLog = nullptr;
  void DrawPriority(Fayn::Graphics*, int L) override { mLog->push_back("art " + std::to_string(L)); }
};
class LoggingBall : public Fayn::Ball {
 public:
  std::vector<std::string>* mLog = nullptr;
  std::string mName;
  void Draw(Fayn::Graphics*, int, int) override { mLog->push_back(mName); }
};

// Two crossing curves: each ball draws in the layer of its way point, after that layer's tunnels without
// the flag and art, and the rear ball's shadow falls into the lower layer of the touching ball ahead.
// With the balls hidden, only the unflagged tunnels and the art remain.
TEST_F(BallDrawingTest, DrawerInterleavesLayersOfCrossingCurves) {
  std::vector<std::string> aLog;
  auto* aBoard = new LoggingBoard(mGame, &aLog);
  delete mGame->mBoard;
  mGame->mBoard = mBoard = aBoard;
  auto* aLevel = new LoggingLevel();
  aLevel->mLog = &aLog;
  aLevel->mBoard = mBoard;
  mBoard->mLevel = aLevel;
  std::vector<Fayn::PathPoint> aBridge = CurveRun(100, 100, 1, 0, 200);
  for (int i = 0; i < 100; ++i) aBridge[size_t(i)].mPriority = 3;
  std::vector<Fayn::PathPoint> aLow = CurveRun(150, 50, 0, 1, 200);
  Fayn::CurveMgr& aFirst = AddCurveOnPoints(aBridge);
  Fayn::CurveMgr& aSecond = AddCurveOnPoints(aLow);
  auto Add = [&](Fayn::CurveMgr& theCurve, const char* theName, float theWayPoint, bool touches) {
    auto* aBall = new LoggingBall();
    aBall->mLog = &aLog;
    aBall->mName = theName;
    aBall->mWayPoint = theWayPoint;
    aBall->InsertInList(&theCurve.mBallList, theCurve.mBallList.end(), &theCurve);
    aBall->SetCollidesWithNext(touches);
    return aBall;
  };
  Fayn::Ball* aRear = Add(aFirst, "rear", 70, true);
  Add(aFirst, "front", 130, false);
  Add(aSecond, "cross", 50, false);

  auto aDrawer = std::make_unique<Fayn::BallDrawer>();
  aDrawer->Reset();
  aFirst.DrawBalls(*aDrawer);
  aSecond.DrawBalls(*aDrawer);
  EXPECT_EQ(aDrawer->mEntries[Fayn::BallDrawer::Kind_Shadow][0][0], aRear);
  EXPECT_EQ(aDrawer->mCounts[Fayn::BallDrawer::Kind_Ball][3], 1);

  Fayn::Graphics g(mTarget.get());
  aDrawer->Draw(&g, mBoard);
  const std::vector<std::string> kFrame = {"mask 1",
                                           "art 0",
                                           "tunnels 0 flagged",
                                           "front",
                                           "cross",
                                           "mask 2",
                                           "tunnels 1 unflagged",
                                           "art 1",
                                           "tunnels 1 flagged",
                                           "mask 3",
                                           "tunnels 2 unflagged",
                                           "art 2",
                                           "tunnels 2 flagged",
                                           "mask 4",
                                           "tunnels 3 unflagged",
                                           "art 3",
                                           "tunnels 3 flagged",
                                           "rear",
                                           "mask 5",
                                           "tunnels 4 unflagged",
                                           "art 4",
                                           "tunnels 4 flagged"};
  EXPECT_EQ(aLog, kFrame);

  aLog.clear();
  Fayn::gHideBalls = true;
  aDrawer->Draw(&g, mBoard);
  const std::vector<std::string> kHidden = {"mask 1",
                                            "art 0",
                                            "mask 2",
                                            "tunnels 1 unflagged",
                                            "art 1",
                                            "mask 3",
                                            "tunnels 2 unflagged",
                                            "art 2",
                                            "mask 4",
                                            "tunnels 3 unflagged",
                                            "art 3",
                                            "mask 5",
                                            "tunnels 4 unflagged",
                                            "art 4"};
  EXPECT_EQ(aLog, kHidden);
}

// A warning light draws nothing while dark; lit, the lamp and its flash draw turned across the path in
// their own state. Ink blots wait out their delay, then stretch downward as they fade.
TEST_F(BallDrawingTest, WarningLightsAndInkBlots) {
  Fayn::WarningLight aLight(200, 100);
  Fayn::Graphics g(mTarget.get());
  Clear();
  aLight.Draw(&g);
  EXPECT_TRUE(Draws().empty());
  aLight.mAlpha = 128;
  aLight.mLitAlpha = 64;
  aLight.Draw(&g);
  ASSERT_EQ(Names(Draws()), (std::vector<std::string>{"PushState", "BltRotated", "BltRotated", "PopState"}));
  EXPECT_EQ(Draws()[1].mArgs[6], double(0x80FFFFFFu));
  EXPECT_EQ(Draws()[2].mArgs[6], double(0x40FFFFFFu));
  EXPECT_FALSE(g.GetColorizeImages());

  Fayn::CurveMgr& aCurve = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 100));
  Fayn::InkBlot aBlot;
  aBlot.mX = 300;
  aBlot.mY = 200;
  aBlot.mSize = 8;
  aBlot.mDelay = 3;
  aCurve.mInkBlots.push_back(aBlot);
  Clear();
  aCurve.DrawTopLevel(&g);
  EXPECT_TRUE(Draws().empty());
  aCurve.mInkBlots[0].mDelay = 0;
  aCurve.mInkBlots[0].mAlpha = 0;
  aCurve.DrawTopLevel(&g);
  ASSERT_EQ(Names(Draws()), (std::vector<std::string>{"BltMatrix"}));
  // Faded out: centred half the splat's height lower, at alpha 0.
  const double aHalfHeight = Fayn::IMAGE_BOSS_SQUID_SPLAT->GetHeight() / 2.0;
  EXPECT_EQ(Draws()[0].mArgs[4], 300);
  EXPECT_EQ(Draws()[0].mArgs[5], 200 + aHalfHeight);
  EXPECT_EQ(Draws()[0].mArgs[6], double(0x00FFFFFFu));
  EXPECT_FALSE(g.GetColorizeImages());
}

// Each colour's pre-blended ball is made once and kept, the colour-blind green and purple in slots of
// their own; a power's likewise by type and colour; all are freed at shutdown.
TEST_F(BallDrawingTest, PreBlendedImagesAreMadeOncePerSlotAndFreedAtShutdown) {
  std::vector<std::unique_ptr<Fayn::MemoryImage>> anImages;
  for (Fayn::ResourceId anId :
       {Fayn::IMAGE_BLUE_BALL_ID, Fayn::IMAGE_YELLOW_BALL_ID, Fayn::IMAGE_RED_BALL_ID,
        Fayn::IMAGE_GREEN_BALL_ID, Fayn::IMAGE_PURPLE_BALL_ID, Fayn::IMAGE_WHITE_BALL_ID,
        Fayn::IMAGE_GREEN_BALL_CBM_ID, Fayn::IMAGE_PURPLE_BALL_CBM_ID}) {
    anImages.push_back(std::make_unique<Fayn::MemoryImage>());
    anImages.back()->Create(4, 8);
    anImages.back()->mRows = 2;
    InstallImage(anId, 1, 1);  // remembers the global, which the test replaces
    Fayn::GetImageRefById(anId) = anImages.back().get();
  }
  Fayn::BlendedImage* aPlain[6] = {};
  for (int c = 0; c < 6; ++c) {
    aPlain[c] = Fayn::Ball::CreateBlendedBall(c);
    ASSERT_NE(aPlain[c], nullptr) << c;
    EXPECT_EQ(Fayn::Ball::CreateBlendedBall(c), aPlain[c]) << "made once";
    EXPECT_EQ(Fayn::gBlendedBalls[c], aPlain[c]);
  }
  EXPECT_EQ(Fayn::Ball::CreateBlendedBall(-1), nullptr);
  EXPECT_EQ(Fayn::Ball::CreateBlendedBall(6), nullptr);
  mGame->mColorblind = true;
  EXPECT_EQ(Fayn::Ball::CreateBlendedBall(2), aPlain[2]);
  Fayn::BlendedImage* aGreen = Fayn::Ball::CreateBlendedBall(3);
  Fayn::BlendedImage* aPurple = Fayn::Ball::CreateBlendedBall(4);
  EXPECT_EQ(aGreen, Fayn::gBlendedBalls[6]);
  EXPECT_EQ(aPurple, Fayn::gBlendedBalls[7]);
  EXPECT_NE(aGreen, aPlain[3]);
  EXPECT_NE(aPurple, aPlain[4]);
  mGame->mColorblind = false;

  Fayn::Image* aPowers = anImages[0].get();
  Fayn::BlendedImage* aBomb = Fayn::Ball::CreateBlendedPowerup(Fayn::PowerType_Bomb, 1, aPowers, 0);
  ASSERT_NE(aBomb, nullptr);
  EXPECT_EQ(Fayn::Ball::CreateBlendedPowerup(Fayn::PowerType_Bomb, 1, aPowers, 1), aBomb) << "keeps its cel";
  EXPECT_EQ(Fayn::gBlendedPowerups[Fayn::PowerType_Bomb][1], aBomb);
  EXPECT_NE(Fayn::Ball::CreateBlendedPowerup(Fayn::PowerType_Multiplier, 1, aPowers, 0), aBomb);
  EXPECT_EQ(Fayn::Ball::CreateBlendedPowerup(15, 1, aPowers, 0), nullptr);

  Fayn::Ball::DeleteBallGlobals();
  for (Fayn::BlendedImage* anImage : Fayn::gBlendedBalls) EXPECT_EQ(anImage, nullptr);
  for (auto& aRow : Fayn::gBlendedPowerups)
    for (Fayn::BlendedImage* anImage : aRow) EXPECT_EQ(anImage, nullptr);
}

// Drawing changes no game state: a run drawing after every update and one drawing after every third end
// in the same chain and the same random generator.
TEST_F(BallDrawingTest, DrawingEveryUpdateOrEveryThirdEndsInTheSameState) {
  auto Run = [&](int theDrawEvery) {
    NewBoard();
    Fayn::CurveMgr& aCurve = AddStandinCurve("lose");
    StartCurves();
    auto aDrawer = std::make_unique<Fayn::BallDrawer>();
    Fayn::Graphics g(mTarget.get());
    TickRecord aLast;
    // Until the chain has rolled well in.
    for (int i = 1; i <= 1500 && (aLast.mCurves.empty() || aLast.mCurves[0].mIds.size() < 20); ++i) {
      aLast = StepLevel();
      if (i % theDrawEvery != 0) continue;
      aDrawer->Reset();
      aCurve.DrawBalls(*aDrawer);
      aDrawer->Draw(&g, mBoard);
      aCurve.DrawTopLevel(&g);
    }
    return std::make_pair(aLast, Fayn::Rand());
  };
  const auto [anEvery, aRandEvery] = Run(1);
  const auto [aThird, aRandThird] = Run(3);
  ASSERT_GE(anEvery.mCurves[0].mIds.size(), 20u);
  EXPECT_EQ(anEvery.mTick, aThird.mTick);
  EXPECT_EQ(anEvery.mCurves[0].mIds, aThird.mCurves[0].mIds);
  EXPECT_EQ(anEvery.mCurves[0].mColors, aThird.mCurves[0].mColors);
  EXPECT_EQ(anEvery.mCurves[0].mPositions, aThird.mCurves[0].mPositions);
  EXPECT_EQ(aRandEvery, aRandThird);
}

}  // namespace
