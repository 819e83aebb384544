// What the chains ask of their neighbours, as far as those are built: the level's curve paths and
// hooks, the difficulty object's answers, the board's score, bar, click and guide, the frog's bubbles,
// a bubble's drift, and a warning light's fade and flash.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WarningLight.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"

#include <climits>

namespace {

using ChainNeighboursTest = ChainScenarioTest;

TEST_F(ChainNeighboursTest, LevelNamesCurveFilesAndAnswersForItsCurves) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mId = "jungle3";
  Fayn::CurveMgr& aFirst = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 100));
  Fayn::CurveMgr& aSecond = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 100));
  const std::pair<const char*, const char*> kPaths[] = {
      {"spiral", "levels/jungle3/spiral"},
      {"shared/loop.dat", "levels/shared/loop.dat"},
      {"old\\bridge", "levels/old\\bridge"},
  };
  for (const auto& [aName, aPath] : kPaths) {
    aSecond.SetPath(aName);
    EXPECT_EQ(aLevel.GetCurvePath(1), aPath);
  }

  int aCurve = 7;
  EXPECT_EQ(aLevel.GetFarthestBallPercent(&aCurve, true), 0);
  EXPECT_EQ(aCurve, 7);  // untouched while every curve is at 0
  PlaceChain(aFirst, 40, 1, 0);
  PlaceChain(aSecond, 40, 1, 0);
  EXPECT_EQ(aLevel.GetFarthestBallPercent(&aCurve, true), 40);
  EXPECT_EQ(aCurve, 0);  // the first of equals

  EXPECT_TRUE(aLevel.CanAdvanceBalls());
  class StillBoss : public Fayn::Boss {
   public:
    Fayn::Boss* Instantiate() override { return new StillBoss(*this); }
    bool CanAdvanceBalls() override { return false; }
  };
  aLevel.mBoss = aLevel.mPrimaryBoss = new StillBoss();
  EXPECT_FALSE(aLevel.CanAdvanceBalls());
  for (int i = 0; i < 50; ++i) {
    const int aColor = aLevel.GetRandomPendingBallColor(3);
    EXPECT_TRUE(aColor >= 0 && aColor < 3) << aColor;
  }
  EXPECT_FALSE(aLevel.IsFinalBossLevel());
}

TEST_F(ChainNeighboursTest, DifficultyAnswersWithTheCurvesOwnTuning) {
  ASSERT_NE(Fayn::gDDS, nullptr);
  EXPECT_EQ(Fayn::gDDS->mBoard, mBoard);
  // No level yet: a fresh tuning block's values.
  EXPECT_EQ(Fayn::gDDS->GetSpeed(0, false), Fayn::CurveDesc().mSpeed);
  Fayn::CurveTuning aTuning = PlainTuning();
  aTuning.mSpeed = 1.25f;
  aTuning.mStartDistance = 40;
  aTuning.mSlowDistance = 321;
  aTuning.mSlowFactor = 3;
  aTuning.mBallRepeat = 77;
  aTuning.mMaxClumps = 4;
  aTuning.mMaxSingles = 2;
  aTuning.mVimuBack = 111;
  aTuning.mVimuSlow = 222;
  aTuning.mVimuScore = 3333;
  aTuning.mOverallPowerupChance = 444;
  aTuning.mPowerFreq[9] = 55;
  AddCurveOnPoints(CurveRun(0, 0, 1, 0, 10));
  Fayn::CurveMgr& aCurve = AddCurve(aTuning, ScreenPath(300));
  const Fayn::DDS& d = *Fayn::gDDS;
  EXPECT_EQ(d.GetSpeed(1, false), 1.25f);
  EXPECT_EQ(d.GetStartDistance(1), 40);
  EXPECT_EQ(d.GetSlowDistance(1), 321);
  EXPECT_EQ(d.GetSlowFactor(1), 3.0f);
  EXPECT_EQ(d.GetBallRepeat(1), 77);
  EXPECT_EQ(d.GetMaxClumps(1), 4);
  EXPECT_EQ(d.GetMaxSingles(1), 2);
  EXPECT_EQ(d.GetVimuBack(1), 111);
  EXPECT_EQ(d.GetVimuSlow(1), 222);
  EXPECT_EQ(d.GetVimuScore(1), 3333);
  EXPECT_EQ(d.GetOverallPowerupChance(1), 444);
  EXPECT_EQ(d.GetPowerFreq(9, 1), 55);
  EXPECT_EQ(d.GetPowerFreq(14, 1), 0);
  EXPECT_EQ(d.GetSpeed(3, false), Fayn::CurveDesc().mSpeed);  // an empty slot
  aCurve.mCurveDesc->mSpeed = 2;
  aCurve.mCurveDesc->mSlowFactor = 5;
  EXPECT_EQ(d.GetSpeed(1, false), 1.25f);  // fixed at level start
  EXPECT_EQ(d.GetSlowFactor(1), 5.0f);     // read at each call
  StartDifficulty();
  EXPECT_EQ(d.GetSpeed(1, false), 2.0f);

  // The board leaves the difficulty object when it goes.
  RemoveBoard();
  EXPECT_EQ(Fayn::gDDS->mBoard, nullptr);
}

TEST_F(ChainNeighboursTest, BoardScoresFillsTheBarAndThrottlesTheClick) {
  Fayn::Level& aLevel = PlayLevel();
  mBoard->mBarTargetScore = 100;
  mBoard->IncScore(0, false, true);
  mBoard->IncScore(-5, false, true);
  mBoard->IncScore(60, false, false);  // reaches the roller only
  EXPECT_EQ(mBoard->mScore, 0);
  mBoard->IncScore(60, true, true);
  EXPECT_EQ(mBoard->mScore, 60);
  EXPECT_FALSE(mBoard->HasAchievedVimu());
  mBoard->IncScore(40, true, true);
  EXPECT_TRUE(mBoard->HasAchievedVimu());
  mBoard->mGauntletMode = true;
  EXPECT_FALSE(mBoard->HasAchievedVimu());  // never in challenge mode
  mBoard->mGauntletMode = false;
  aLevel.mBoss = aLevel.mPrimaryBoss = new Support::TestBoss();
  mBoard->IncScore(10, true, true);  // ball points on a boss level
  EXPECT_EQ(mBoard->mScore, 100);
  mBoard->IncScore(10, false, true);
  EXPECT_EQ(mBoard->mScore, 110);

  mBoard->DoClearCurveBonus(2);
  EXPECT_EQ(mBoard->mClearCurveBonuses, std::vector<int32_t>{2});

  // The click plays at most once in 250 ms of board time (10 ms an update); a click stored in an earlier
  // game state lies ahead of the clock and does not hold the next one back.
  mBoard->mStateCount = 100;
  mBoard->PlayBallClick(Fayn::SOUND_BALLCLICK1);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_BALLCLICK1), 1);
  EXPECT_EQ(mBoard->mLastBallClickTime, 1000u);
  mBoard->mStateCount = 124;
  mBoard->PlayBallClick(Fayn::SOUND_BALLCLICK1);
  EXPECT_EQ(mBoard->mLastBallClickTime, 1000u);
  mBoard->mStateCount = 125;
  mBoard->PlayBallClick(Fayn::SOUND_BALLCLICK1);
  EXPECT_EQ(mBoard->mLastBallClickTime, 1250u);
  mBoard->mStateCount = 3;
  mBoard->PlayBallClick(Fayn::SOUND_BALLCLICK1);
  EXPECT_EQ(mBoard->mLastBallClickTime, 30u);

  Fayn::Ball aBall;
  Fayn::Ball anOther;
  mBoard->mGuideBall = &aBall;
  mBoard->CheckShouldClearGuideBall(&anOther);
  EXPECT_EQ(mBoard->GetGuideBall(), &aBall);
  mBoard->CheckShouldClearGuideBall(&aBall);
  EXPECT_EQ(mBoard->GetGuideBall(), nullptr);

  // The level definitions in force follow the heroic switch.
  auto* aHard = new Fayn::LevelMgr();
  mGame->mHardLevelMgr = aHard;
  EXPECT_EQ(mGame->GetLevelMgr(), mGame->mLevelMgr);
  mGame->mHardModeSelected = true;
  EXPECT_EQ(mGame->GetLevelMgr(), aHard);
  mGame->mHardModeSelected = false;
}

TEST_F(ChainNeighboursTest, FrogKeepsOnlyTheBubblesItMayShow) {
  Fayn::Level& aLevel = PlayLevel();
  delete mBoard->mGun;  // the board comes with a frog of its own
  mBoard->mGun = new Fayn::Gun(mBoard);
  Fayn::Gun& aGun = *mBoard->GetGun();
  EXPECT_FALSE(aGun.LaserMode() || aGun.LightningMode());
  aGun.AddBubble(new Fayn::Bubble());
  EXPECT_EQ(aGun.mBubbles.size(), 1u);
  // Refused bubbles are deleted (the leak checker would see one kept by nobody).
  mBoard->mGameState = 2;
  aGun.AddBubble(new Fayn::Bubble());
  mBoard->mGameState = 1;
  aLevel.mBoss = aLevel.mPrimaryBoss = new Support::TestBoss();
  aLevel.mZone = 3;
  aGun.AddBubble(new Fayn::Bubble());
  EXPECT_EQ(aGun.mBubbles.size(), 1u);
  aLevel.mZone = 5;  // the underwater zone has bubbles on its boss level too
  aGun.AddBubble(new Fayn::Bubble());
  EXPECT_EQ(aGun.mBubbles.size(), 2u);
}

TEST_F(ChainNeighboursTest, BubbleWaitsThenDriftsSwayingAndFades) {
  Fayn::Bubble aBubble;
  EXPECT_EQ(aBubble.GetAlpha(), 255);
  aBubble.Init(0.5f, -1, 2, 1);
  aBubble.SetAlphaFade(3);
  aBubble.SetDelay(2);
  aBubble.Update();
  aBubble.Update();
  EXPECT_EQ(aBubble.mX, 0);
  EXPECT_EQ(aBubble.GetAlpha(), 255);
  // A sway period of 1 turns every update: x zigzags by one sway step about the drift.
  const float kX[] = {2.5f, 1.0f, 3.5f, 2.0f};
  for (float x : kX) {
    aBubble.Update();
    EXPECT_EQ(aBubble.mX, x);
  }
  EXPECT_EQ(aBubble.mY, -4);
  EXPECT_EQ(aBubble.GetAlpha(), 255 - 12);
}

TEST_F(ChainNeighboursTest, WarningLightFadesInWholeStepsAndFlashesOnce) {
  Fayn::WarningLight aLight(10, 20);
  EXPECT_EQ(aLight.mWayPoint, -1);
  aLight.mFadeDir = 1;
  aLight.mLitStep = 10;
  int anUpdates = 0;
  while (aLight.mFadeDir != 0 && anUpdates < 100) {
    EXPECT_FALSE(aLight.Update());
    ++anUpdates;
  }
  EXPECT_EQ(anUpdates, 51);
  EXPECT_EQ(aLight.mAlpha, 255);
  EXPECT_EQ(aLight.mLitAlpha, 0);  // no flash while fading
  // The flash rises by 20 to 255, peaks once, then falls by 10 to 0.
  int aPeaks = 0;
  for (int i = 0; i < 13; ++i) aPeaks += aLight.Update() ? 1 : 0;
  EXPECT_EQ(aPeaks, 1);
  EXPECT_EQ(aLight.mLitAlpha, 255);
  EXPECT_EQ(aLight.mLitStep, -10);
  for (int i = 0; i < 26; ++i) EXPECT_FALSE(aLight.Update());
  EXPECT_EQ(aLight.mLitAlpha, 0);
  EXPECT_EQ(aLight.mLitStep, 0);
  EXPECT_EQ(aLight.mUpdateCount, 51 + 13 + 26);
}

}  // namespace
