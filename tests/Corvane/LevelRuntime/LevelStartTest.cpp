// Starting, resetting and restarting a level copy of the fixture level file: the zone groups, the curves
// and their skull angles, the bar's set-up, the effects and their parameters, the pads, and the bosses a
// restart makes afresh.
#include "Support/PlayfieldFixture.h"
#include "Support/RecordingEffect.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Levels/LevelMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using TestSupport::RecordingEffect;

class LevelStartTest : public PlayfieldTest {};

TEST_F(LevelStartTest, EachZoneLoadsItsGroupAndLetsTheOtherGo) {
  TestSupport::TestResourceManager& aResources = UseFixtureResources();
  struct Step {
    const char* mId;
    bool mGrotto;
    bool mBoss6;
    bool mCommonBoss;
  };
  // In this order: a grotto level, the final-boss level of zone 6, back to the grotto, then zone 1.
  const Step kSteps[] = {{"grotto1", true, false, false},
                         {"temple1", false, true, true},
                         {"grotto1", true, false, true},
                         {"plain", false, false, true}};
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.mId);
    StartFixtureLevel(s.mId);
    EXPECT_EQ(aResources.IsGroupLoaded("GrottoSounds"), s.mGrotto);
    EXPECT_EQ(aResources.IsGroupLoaded("Boss6Common"), s.mBoss6);
    EXPECT_EQ(aResources.IsGroupLoaded("CommonBoss"), s.mCommonBoss);
  }
  EXPECT_TRUE(mGame->mPopups.empty());
}

TEST_F(LevelStartTest, StartReadiesCurvesHolesAndTheBar) {
  struct Case {
    const char* mId;
    int mBarTarget;  // 295 with a boss or a time limit, else 0 as Reset leaves it
    float mSlider1X;
    int mTimeLeft;
  };
  const Case kCases[] = {{"plain", 0, 231, -1}, {"timed", 295, 251, 3000}, {"boss1", 295, 251, -1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mId);
    Fayn::gAddBalls = true;
    Fayn::Level& aLevel = StartFixtureLevel(c.mId);
    EXPECT_EQ(aLevel.mBarTarget, c.mBarTarget);
    EXPECT_EQ(aLevel.mSlider1X, c.mSlider1X);
    EXPECT_EQ(aLevel.mSlider2X, c.mBarTarget != 0 ? 510 : 530);
    EXPECT_EQ(aLevel.mSlider3X, c.mBarTarget != 0 ? 505 : 541);
    EXPECT_EQ(aLevel.mBarValue, 0);
    EXPECT_EQ(aLevel.mTimeLeft, c.mTimeLeft);
    EXPECT_EQ(aLevel.mPvtTimer, 250);
    EXPECT_FALSE(Fayn::gAddBalls);
    EXPECT_TRUE(aLevel.mCurveMgr[0]->mPathHilite);
  }

  // Skull angles: curve 1's 90 degrees on plain; on pair only curve 2 sets one.
  Fayn::Level& aPlain = StartFixtureLevel("plain");
  ASSERT_GE(aPlain.mHoleMgr->GetNumHoles(), 1);
  EXPECT_NEAR(aPlain.mHoleMgr->GetHole(0)->mRotation, 3.14159f / 2, 1e-4);
  Fayn::Level& aPair = StartFixtureLevel("pair");
  ASSERT_EQ(aPair.mNumCurves, 2);
  EXPECT_TRUE(aPair.mCurveMgr[0]->mPathHilite);
  EXPECT_FALSE(aPair.mCurveMgr[1]->mPathHilite);
  for (int i = 0; i < aPair.mHoleMgr->GetNumHoles(); ++i) {
    const Fayn::HoleInfo* aHole = aPair.mHoleMgr->GetHole(i);
    if (aHole->mCurveNum == 1) {
      EXPECT_NEAR(aHole->mRotation, 3.14159f / 4, 1e-4);
    }
  }
}

TEST_F(LevelStartTest, TheFinalBossLevelStartsItsOpeningSceneOnce) {
  Fayn::Level& aLevel = StartFixtureLevel("temple1");
  EXPECT_TRUE(aLevel.mFinalBossIntro);
  EXPECT_EQ(aLevel.mFinalBossState, 0);
  EXPECT_TRUE(mBoard->mPlayHeld);
  // Once the scene has run, a fresh start does not begin it again; neither does any other level.
  aLevel.mFinalBossState = 6;
  aLevel.StartLevel(nullptr, false, false);
  EXPECT_EQ(aLevel.mFinalBossState, 6);
  EXPECT_EQ(StartFixtureLevel("plain").mFinalBossState, -1);
}

TEST_F(LevelStartTest, ChallengeStartTakesTheMultiplierBase) {
  mBoard->mGauntletMode = true;
  EXPECT_EQ(StartFixtureLevel("plain").mMultThreshold, 20);
  mBoard->mGauntletMode = false;
  EXPECT_EQ(StartFixtureLevel("plain").mMultThreshold, 0);
}

TEST_F(LevelStartTest, ACurveNotLoadedYetIsLoadedAtTheStart) {
  LoadFixtureLevels();
  Fayn::Level& aLevel = CopyFixtureLevel("plain");
  aLevel.mCurveMgr[0]->mCurveLoaded = false;
  aLevel.mCurveMgr[0]->mWayPointMgr->mWayPoints.clear();
  aLevel.StartLevel(nullptr, false, false);
  EXPECT_TRUE(aLevel.mCurveMgr[0]->mCurveLoaded);
  EXPECT_EQ(aLevel.mCurveMgr[0]->mWayPointMgr->GetNumPoints(), 600);
  EXPECT_TRUE(mGame->mPopups.empty());
}

TEST_F(LevelStartTest, PadsLoadOnceAndAPadThatFailsKeepsNoImage) {
  UseFixtureResources();
  Fayn::Level& aLevel = StartFixtureLevel("plain");
  // Pad 1 names a picture file that is not there, pad 2 a resource the manifest holds.
  EXPECT_EQ(aLevel.mLillyPadImages[0].mImage, nullptr);
  Fayn::Image* aPad = aLevel.mLillyPadImages[1].mImage;
  ASSERT_NE(aPad, nullptr);
  EXPECT_EQ(aPad->mRows, 2);
  aLevel.ReInit();
  aLevel.StartLevel(nullptr, false, true);
  EXPECT_EQ(aLevel.mLillyPadImages[1].mImage, aPad);
}

TEST_F(LevelStartTest, RestartKeepsTheEffectsAndStartsThemNoMore) {
  Fayn::Level& aLevel = StartFixtureLevel("timed");
  RecordingEffect anEffect;
  aLevel.mEffects = {&anEffect};
  aLevel.ReInit();
  aLevel.StartLevel(nullptr, true, true);
  EXPECT_EQ(aLevel.mEffects, std::vector<Fayn::Effect*>{&anEffect});
  EXPECT_EQ(anEffect.mCalls, std::vector<std::string>{});
  // ReInit dropped the time limit, so the restarted copy runs without one and without its bar.
  EXPECT_EQ(aLevel.mTime, -1);
  EXPECT_EQ(aLevel.mTimeLeft, -1);
  EXPECT_EQ(aLevel.mBarTarget, 0);
  EXPECT_FALSE(Fayn::gAddBalls);

  // A fresh start builds the list again from the names: the level file gave it only the default lava.
  aLevel.StartLevel(nullptr, false, false);
  ASSERT_EQ(aLevel.mEffects.size(), 1u);
  EXPECT_EQ(aLevel.mEffects[0]->GetName(), "LavaShader");
}

TEST_F(LevelStartTest, ResetGivesParametersOnlyToEffectsThatExist) {
  // The pair level names "Glow" (effect 1, with its parameters) and the default "LavaShader" (effect 2,
  // five parameters); with one effect in the list the shader's parameters reach nothing.
  Fayn::Level& aLevel = StartFixtureLevel("pair");
  RecordingEffect anEffect;
  aLevel.mEffects = {&anEffect};
  aLevel.Reset(true);
  EXPECT_EQ(anEffect.mCalls, (std::vector<std::string>{"NukeParams", "SetParams num=1",
                                                       "SetParams strength=3", "Reset pair"}));

  // In challenge mode the parameters are not given again; neither by a Reset that keeps the effects.
  anEffect.mCalls.clear();
  aLevel.Reset(false);
  mBoard->mGauntletMode = true;
  aLevel.Reset(true);
  EXPECT_TRUE(anEffect.mCalls.empty());
  aLevel.mEffects.clear();
}

TEST_F(LevelStartTest, ResetReturnsTheRunningCountersAndTheBar) {
  Fayn::Level& aLevel = StartFixtureLevel("timed");
  aLevel.mBarValue = 120;
  aLevel.mBarState = 4;
  aLevel.mMultThreshold = 7;
  aLevel.mGoldBallCel = 3;
  aLevel.mVimuAchieved = true;
  aLevel.mSlider1VX = 3;
  aLevel.Reset(false);
  EXPECT_EQ(aLevel.mBarValue, 0);
  EXPECT_EQ(aLevel.mBarTarget, 0);
  EXPECT_EQ(aLevel.mBarState, -1);
  EXPECT_EQ(aLevel.mMultThreshold, 0);
  EXPECT_EQ(aLevel.mGoldBallCel, 0);
  EXPECT_FALSE(aLevel.mVimuAchieved);
  EXPECT_EQ(aLevel.mSlider1X, 231);
  EXPECT_EQ(aLevel.mSlider1VX, 0.5f);
}

TEST_F(LevelStartTest, RestartMakesTheBossAfreshWhereTheOldOneStood) {
  Fayn::Level& aLevel = StartFixtureLevel("boss1");
  Fayn::Boss* anOld = aLevel.mBoss;
  ASSERT_NE(anOld, nullptr);
  ASSERT_EQ(anOld, aLevel.mPrimaryBoss);
  anOld->SetXY(111.7f, 222.2f);
  anOld->SetHP(10);
  aLevel.ReInit();
  ASSERT_NE(aLevel.mBoss, nullptr);
  EXPECT_EQ(aLevel.mBoss, aLevel.mPrimaryBoss);
  EXPECT_EQ(aLevel.mBoss->GetX(), 111);
  EXPECT_EQ(aLevel.mBoss->GetY(), 222);
  EXPECT_EQ(aLevel.mBoss->GetHP(), 100);
  EXPECT_EQ(aLevel.mBoss->mLevel, &aLevel);
  EXPECT_EQ(aLevel.mBoss->mDisplayName, L"Boss");

  // A copy from another mode's level set, which has no level of this id, keeps its boss.
  Fayn::Boss* aKept = aLevel.mBoss;
  aLevel.mId = "elsewhere";
  aLevel.ReInit();
  EXPECT_EQ(aLevel.mBoss, aKept);
}

}  // namespace
