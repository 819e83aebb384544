#include "LevelEffectsFixture.h"

#include "Corvane/Effects/WillOWisp.h"
#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class WillOWispTest : public LevelEffectsTest {
 protected:
  void SetUp() override {
    LevelEffectsTest::SetUp();
    // A glow of four 4 x 4 cels and its core.
    InstallImage(Fayn::IMAGE_FX_CRITTER_WISP_GLOW_ID, 1, 4);
    InstallImage(Fayn::IMAGE_FX_CRITTER_WISP_DOT_ID, 1, 1);
  }
  // A wisp standing still at (x, y), flying with plenty of time left.
  static Fayn::Critter StillWisp(float x, float y) {
    Fayn::Critter aCritter;
    aCritter.mImage = Fayn::IMAGE_FX_CRITTER_WISP_GLOW;
    aCritter.mX = x;
    aCritter.mY = y;
    aCritter.mTimer = 100000;
    aCritter.mAnimDelay = 12;
    return aCritter;
  }
};

TEST_F(WillOWispTest, ASwarmNeverRestsAndFliesTenTo24UpdatesAfterEveryTurn) {
  Fayn::WillOWisp aWisps;
  aWisps.Init();
  ASSERT_GE(aWisps.mCritters.size(), 10u);
  ASSERT_LE(aWisps.mCritters.size(), 14u);
  EXPECT_EQ(Fayn::WillOWisp::mSpawnCounter, int32_t(aWisps.mCritters.size()));
  for (const Fayn::Critter& c : aWisps.mCritters) {
    EXPECT_GE(c.mSpeed, 0.05f - 1e-6f);
    EXPECT_LE(c.mSpeed, 0.14f + 1e-6f);
    EXPECT_NE(c.mColorFader.mTargetColor, c.mColorFader.mColor);
  }
  int aTurnsEnded = 0;
  std::vector<int32_t> aStates;
  for (const Fayn::Critter& c : aWisps.mCritters) aStates.push_back(c.mState);
  for (int n = 0; n < 3000; ++n) {
    aWisps.Update();
    for (size_t i = 0; i < aWisps.mCritters.size(); ++i) {
      const Fayn::Critter& c = aWisps.mCritters[i];
      ASSERT_TRUE(c.mState == Fayn::Critter::kFlying || c.mState == Fayn::Critter::kRotating) << c.mState;
      if (aStates[i] == Fayn::Critter::kRotating && c.mState == Fayn::Critter::kFlying &&
          c.mUpdateCount > 1) {
        ++aTurnsEnded;
        EXPECT_GE(c.mTimer, 10);
        EXPECT_LE(c.mTimer, 24);
      }
      aStates[i] = c.mState;
    }
  }
  EXPECT_GT(aTurnsEnded, 0);
}

TEST_F(WillOWispTest, EnteringTheAvoidedRectangleTurnsBackAtOnceAndThenHoldsTheHeading) {
  Fayn::WillOWisp aWisps;
  Fayn::Critter c = StillWisp(95, 300);
  c.mSpeed = 2;
  c.mVX = 2;  // heading 0, towards the rectangle (100, 100, 600, 400)
  c.mTimer = 5;
  aWisps.UpdateStateFlying(c);
  ASSERT_EQ(c.mState, Fayn::Critter::kRotating);
  EXPECT_EQ(c.mTimer, 100);
  EXPECT_EQ(c.mHold, 100);
  EXPECT_FLOAT_EQ(c.mTargetAngle, -3.14159f);
  // The turn's last update, with the hold set, turns no further.
  for (int i = 0; i < 100; ++i) aWisps.UpdateStateRotating(c);
  EXPECT_NEAR(c.mAngle, -3.14159f * 0.99f, 1e-4f);
  EXPECT_EQ(c.mHold, 99);
  // Then straight on, the new heading kept, until it leaves the screen and comes in from an edge.
  const float aVX = c.mVX;
  for (int i = 0; i < 50; ++i) aWisps.UpdateStateRotating(c);
  EXPECT_NEAR(c.mAngle, -3.14159f * 0.99f, 1e-4f);
  EXPECT_EQ(c.mHold, 99);
  EXPECT_FLOAT_EQ(c.mVX, aVX);
  EXPECT_LT(aVX, 0);

  // Out of time while outside the inner screen: straight on until inside it.
  Fayn::Critter anOutside = StillWisp(-3, 50);
  anOutside.mSpeed = 0.1f;
  anOutside.mVX = 0.1f;
  anOutside.mTimer = 0;
  aWisps.UpdateStateFlying(anOutside);
  EXPECT_EQ(anOutside.mState, Fayn::Critter::kFlying);
}

TEST_F(WillOWispTest, AWispOverABallFadesTo63AndComesBack) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(800, 0));
  // Balls from x 250 to 420 along y 40, above the avoided rectangle; the first curve point near the wisp
  // (34 units back) lies under the first of them.
  PlaceChain(aCurve, 200, 6, 34, {0});
  Fayn::WillOWisp aWisps;
  aWisps.Init();
  aWisps.mCritters = {StillWisp(284, 40)};
  std::vector<int> anAlphas;
  for (int i = 0; i < 60; ++i) {
    aWisps.Update();
    anAlphas.push_back(int(aWisps.mCritters[0].mAlpha));
  }
  EXPECT_EQ(anAlphas[0], 251);
  EXPECT_EQ(anAlphas[47], 63);
  EXPECT_EQ(anAlphas[59], 63);
  EXPECT_TRUE(aWisps.mCritters[0].mHidden);
  aCurve.DeleteBalls();
  for (int i = 0; i < 48; ++i) aWisps.Update();
  EXPECT_EQ(aWisps.mCritters[0].mAlpha, 255);
  EXPECT_FALSE(aWisps.mCritters[0].mHidden);
  // The frog hides it too.
  NewGun(284, 40);
  aWisps.Update();
  EXPECT_TRUE(aWisps.mCritters[0].mHidden);
}

TEST_F(WillOWispTest, AWispPulsesOver400UpdatesAndDrawsItsCoreAndGlowAdditive) {
  const struct {
    int mCount;
    float mScale;
  } kPulse[] = {{0, 1.0f}, {100, 0.75f}, {200, 0.5f}, {300, 0.75f}, {400, 1.0f}, {500, 0.75f}};
  for (const auto& p : kPulse) EXPECT_FLOAT_EQ(Fayn::WillOWisp::PulseScale(p.mCount), p.mScale) << p.mCount;

  Fayn::WillOWisp aWisps;
  aWisps.mCritters = {StillWisp(300, 40)};
  const auto aDraws = Draws([&](Fayn::Graphics* g) { aWisps.DrawAboveBalls(g); });
  ASSERT_EQ(aDraws.size(), 2u);
  EXPECT_TRUE(aDraws[0].mAdditive);
  EXPECT_EQ(aDraws[1].mSrcWidth, 4) << "one cel of the glow";
}

TEST_F(WillOWispTest, WithoutABoardOrItsPictureThereIsNoSwarm) {
  Fayn::WillOWisp aWisps;
  mGame->mBoard = nullptr;
  aWisps.Init();
  aWisps.Update();
  EXPECT_TRUE(aWisps.mCritters.empty());
  EXPECT_EQ(aWisps.mBoard, nullptr);
  mGame->mBoard = mBoard;

  Fayn::GetImageRefById(Fayn::IMAGE_FX_CRITTER_WISP_GLOW_ID)->mColumns = 0;
  aWisps.Init();
  EXPECT_TRUE(aWisps.mCritters.empty());
  Fayn::GetImageRefById(Fayn::IMAGE_FX_CRITTER_WISP_GLOW_ID) = nullptr;
  aWisps.Init();
  EXPECT_TRUE(aWisps.mCritters.empty());
  aWisps.Update();
  EXPECT_TRUE(Draws([&](Fayn::Graphics* g) { aWisps.DrawAboveBalls(g); }).empty());
}

}  // namespace
