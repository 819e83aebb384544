// The level's play update (light trails and the roll-in, the challenge bar, the speed-up and the pressure
// after a full bar, torches), its firing rules, the frog's turn when it is handed over, and its lookups.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/VimuTip.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A boss that says whether the frog may fire early and remembers the frog it was given.
class FiringBoss : public Fayn::Boss {
 public:
  Fayn::Boss* Instantiate() override { return new FiringBoss(*this); }
  bool mAllows = false;
  Fayn::Gun* mFrog = nullptr;
  int mFrogCalls = 0;
  bool AllowFrogToFire() override { return mAllows; }
  void FrogInitialized(Fayn::Gun* theGun) override {
    mFrog = theGun;
    ++mFrogCalls;
  }
};

class LevelPlayTest : public ChainScenarioTest {
 protected:
  void TearDown() override {
    mGame->mProfile = nullptr;
    ChainScenarioTest::TearDown();
  }

  // The level of the playfield with theCount curves of theLength points, started as the level starts
  // them: the first curve's light trail on, balls held back.
  Fayn::Level& StartedLevel(int theCount, int theLength) {
    for (int i = 0; i < theCount; ++i) AddCurve(PlainTuning(), ScreenPath(theLength));
    StartCurves();
    PlayLevel().mCurveMgr[0]->mPathHilite = true;
    Fayn::gAddBalls = false;
    return PlayLevel();
  }

  Fayn::UserProfile mProfile;
};

// With two curves the second trail starts in the update in which the first reaches its end; balls roll
// in only once every sparkle has gone and no tutorial tip holds the start, and the trails are then off.
TEST_F(LevelPlayTest, LightTrailsRunInTurnThenBallsRollIn) {
  Fayn::Level& aLevel = StartedLevel(2, 200);  // a trail of 20 updates on each curve
  Fayn::CurveMgr& aFirst = *aLevel.mCurveMgr[0];
  Fayn::CurveMgr& aSecond = *aLevel.mCurveMgr[1];
  int aSecondStart = 0;
  int aSecondEnd = 0;
  for (int aTick = 1; aTick <= 40; ++aTick) {
    aLevel.UpdatePlaying();
    if (aSecondStart == 0 && aSecond.mPathHilite) aSecondStart = aTick;
    if (aSecondEnd == 0 && aSecond.mSkullPathAlphaDelta != 0) aSecondEnd = aTick;
  }
  EXPECT_EQ(aSecondStart, 20);
  EXPECT_EQ(aSecondEnd, 39);  // it lit its first point in the update it started
  EXPECT_TRUE(aFirst.mPathHilite);

  // A tutorial tip now holds the start: the sparkles die out, yet no ball may enter.
  mBoard->mPlayHeld = true;
  int aTicks = 0;
  while ((!aFirst.mPathSparkles.empty() || !aSecond.mPathSparkles.empty()) && aTicks < 500) {
    aLevel.UpdatePlaying();
    ++aTicks;
  }
  for (int i = 0; i < 5; ++i) aLevel.UpdatePlaying();
  EXPECT_FALSE(Fayn::gAddBalls);
  mBoard->mPlayHeld = false;
  aLevel.UpdatePlaying();
  EXPECT_TRUE(Fayn::gAddBalls);
  EXPECT_FALSE(aFirst.mPathHilite);
  EXPECT_FALSE(aSecond.mPathHilite);
}

// On the final-boss level the curves stand still until the scene hands over to play (state 6); the
// scene's hold keeps the balls back meanwhile.
TEST_F(LevelPlayTest, FinalBossLevelCurvesWaitForPlay) {
  Fayn::Level& aLevel = StartedLevel(1, 200);
  aLevel.AddTorch(0, 0, 10, 10);
  mBoard->mPlayHeld = true;
  for (int aState : {-1, 0, 2, 5, 7, 12}) {
    aLevel.mFinalBossState = aState;
    aLevel.UpdatePlaying();
  }
  EXPECT_EQ(aLevel.mCurveMgr[0]->mPathHilitePoint, 0);
  EXPECT_TRUE(aLevel.mReachedCruisingSpeed);  // no curve ran to say otherwise
  EXPECT_FALSE(Fayn::gAddBalls);
  mBoard->mPlayHeld = false;
  aLevel.mFinalBossState = 6;
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mCurveMgr[0]->mPathHilitePoint, 10);
}

// A challenge bar at 0.95 with a new target of 0.2 runs on by 0.01 to full, wraps to 0 and grows again to
// stop exactly at the target; without a threshold it stays; outside challenge mode it never moves.
TEST_F(LevelPlayTest, ChallengeBarRunsOnWrapsAndStopsAtTheTarget) {
  Fayn::Level& aLevel = PlayLevel();
  mBoard->mGauntletMode = true;
  aLevel.mMultThreshold = 10;
  aLevel.mNumBallsExploded = 2;
  aLevel.mMultProgress = 0.95f;
  std::vector<float> aShown;
  for (int i = 0; i < 40; ++i) {
    aLevel.UpdatePlaying();
    aShown.push_back(aLevel.mMultProgress);
  }
  const size_t aWrap = size_t(std::find(aShown.begin(), aShown.end(), 0.0f) - aShown.begin());
  ASSERT_LT(aWrap, aShown.size());
  EXPECT_EQ(aWrap, 5u);  // 0.96 ... 1.00, then 1.01 becomes 0
  EXPECT_NEAR(aShown[aWrap - 1], 1.0f, 1e-5);
  for (size_t i = 1; i < aWrap; ++i) EXPECT_NEAR(aShown[i] - aShown[i - 1], 0.01f, 1e-5);
  EXPECT_NEAR(aShown[aWrap + 19], 0.19f, 1e-5);
  EXPECT_EQ(aShown[aWrap + 20], 0.2f);  // exactly the target, and there it stays
  EXPECT_EQ(aShown.back(), 0.2f);

  aLevel.mMultThreshold = 0;
  aLevel.mMultProgress = 0.5f;
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mMultProgress, 0.5f);
  mBoard->mGauntletMode = false;
  aLevel.mMultThreshold = 10;
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mMultProgress, 0.5f);
}

// The challenge multiplier's timer ends the multiplier once, in the update it reaches 0.
TEST_F(LevelPlayTest, MultiplierTimerEndsTheMultiplierOnce) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mMultTimer = 3;
  std::vector<int> anEnded;
  for (int i = 0; i < 5; ++i) {
    aLevel.UpdatePlaying();
    anEnded.push_back(mBoard->mNumMultipliersEnded);
  }
  EXPECT_EQ(anEnded, (std::vector<int>{0, 0, 1, 1, 1}));
  EXPECT_EQ(aLevel.mMultTimer, 0);
}

// A temporary speed-up ends in the update the timer is 1: every curve's extra speed is switched off.
TEST_F(LevelPlayTest, SpeedUpEndsWithItsTimer) {
  Fayn::Level& aLevel = StartedLevel(2, 200);
  aLevel.mSpeedUpTimer = 2;
  for (int i = 0; i < 2; ++i) aLevel.mCurveMgr[i]->mExtraSpeed = 1.5f;
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mSpeedUpTimer, 1);
  EXPECT_EQ(aLevel.mCurveMgr[1]->mExtraSpeed, 1.5f);
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mSpeedUpTimer, 0);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(aLevel.mCurveMgr[i]->mExtraSpeed, -1.0f);
  aLevel.mCurveMgr[0]->mExtraSpeed = 2;
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mCurveMgr[0]->mExtraSpeed, 2.0f);  // a new speed-up is not cut short
}

// After the bar is full the chains' pressure grows linearly over PVT updates to the level file's
// increments; before that, or with a PVT of 0, nothing changes.
TEST_F(LevelPlayTest, PressureGrowsAfterTheBarIsFull) {
  Fayn::Level& aLevel = PlayLevel();
  mGame->mLevelMgr->mPVT = 100;
  mGame->mLevelMgr->mPVTSpeedInc = 0.5f;
  mGame->mLevelMgr->mPVTSlowInc = 0.2f;
  aLevel.mPvtTimer = 100;
  mBoard->mScore = 0;  // not full yet
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mPvtTimer, 100);
  EXPECT_EQ(aLevel.mPvtSpeedAdd, 0.0f);

  mBoard->mScore = mBoard->mBarTargetScore;
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mPvtTimer, 99);
  EXPECT_FLOAT_EQ(aLevel.mPvtSpeedAdd, 0.005f);
  EXPECT_FLOAT_EQ(aLevel.mPvtSlowSub, 0.002f);
  for (int i = 0; i < 150; ++i) aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mPvtTimer, 0);
  EXPECT_EQ(aLevel.mPvtSpeedAdd, 0.5f);
  EXPECT_EQ(aLevel.mPvtSlowSub, 0.2f);

  mGame->mLevelMgr->mPVT = 0;
  aLevel.mPvtSpeedAdd = aLevel.mPvtSlowSub = 0.25f;
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mPvtSpeedAdd, 0.25f);
}

// Once every curve has reached cruising speed the roll-in loop fades out: the underwater one in zone 5,
// the rolling one elsewhere.
TEST_F(LevelPlayTest, RollInSoundFadesAtCruisingSpeed) {
  for (int aZone : {5, 2}) {
    SCOPED_TRACE(aZone);
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mZone = aZone;
    BorlLib::SoundPlayer& aPlayer = *mGame->mSoundPlayer;
    aPlayer.Loop(Fayn::SOUND_ROLLING);
    aPlayer.Loop(Fayn::SOUND_UNDERWATER_ROLLOUT);
    aPlayer.Update();
    aLevel.UpdatePlaying();  // no curve keeps it from cruising
    for (int i = 0; i < 120; ++i) aPlayer.Update();
    EXPECT_EQ(aPlayer.HasLoopingSound(Fayn::SOUND_ROLLING), aZone == 5);
    EXPECT_EQ(aPlayer.HasLoopingSound(Fayn::SOUND_UNDERWATER_ROLLOUT), aZone != 5);
    aPlayer.Stop(Fayn::SOUND_ROLLING);
    aPlayer.Stop(Fayn::SOUND_UNDERWATER_ROLLOUT);
  }
}

// A lit torch's shade clears by 2 an update, an unlit one's darkens: full shade to clear in 128 updates.
TEST_F(LevelPlayTest, TorchShadesFollowTheirFlames) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.AddTorch(0, 0, 10, 10);
  aLevel.AddTorch(20, 0, 10, 10);
  aLevel.mTorches[0].mLightAlpha = 255;
  aLevel.mTorches[1].mBurning = false;
  for (int i = 0; i < 127; ++i) aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mTorches[0].mLightAlpha, 1);
  EXPECT_EQ(aLevel.mTorches[1].mLightAlpha, 254);
  aLevel.UpdatePlaying();
  aLevel.UpdatePlaying();
  EXPECT_EQ(aLevel.mTorches[0].mLightAlpha, 0);
  EXPECT_EQ(aLevel.mTorches[1].mLightAlpha, 255);
}

// The firing rules in their order, one row each.
TEST_F(LevelPlayTest, FiringRules) {
  struct Case {
    const char* mName;
    bool mFirstWinning, mSecondWinning;
    bool mGauntlet;
    int mGauntletTime, mSessionLength;
    bool mIntro, mIntroDone;
    bool mSeenHint;
    bool mCruising;
    int mBoss;  // 0 none, 1 allows early fire, 2 does not
    int mTip;   // 0 none, 1 the pulsing first-shot tip, 2 another tip
    float mAngle;
    bool mCanFire;
  };
  const Case kCases[] = {
      {"every curve won", true, true, false, 0, 0, false, false, true, true, 0, 0, 0, false},
      {"the first won, not the second", true, false, false, 0, 0, false, false, true, true, 0, 0, 0, true},
      {"the second won, not the first", false, true, false, 0, 0, false, false, true, true, 0, 0, 0, true},
      {"challenge time left", false, false, true, 999, 1000, false, false, true, true, 0, 0, 0, true},
      {"challenge time up", false, false, true, 1000, 1000, false, false, true, true, 0, 0, 0, false},
      {"challenge without a time limit", false, false, true, 0, 0, false, false, true, true, 0, 0, 0, false},
      {"final-boss intro running", false, false, false, 0, 0, true, false, true, true, 0, 0, 0, false},
      {"final-boss intro done", false, false, false, 0, 0, true, true, true, true, 0, 0, 0, true},
      {"hint seen, before cruising, with a tip", false, false, false, 0, 0, false, false, true, false, 0, 2,
       0, true},
      {"first play before cruising", false, false, false, 0, 0, false, false, false, false, 0, 0, 0, false},
      {"first play before cruising, challenge", false, false, true, 0, 1000, false, false, false, false, 0, 0,
       0, true},
      {"first play before cruising, boss allows", false, false, false, 0, 0, false, false, false, false, 1, 0,
       0, true},
      {"first play before cruising, boss forbids", false, false, false, 0, 0, false, false, false, false, 2,
       0, 0, false},
      {"first play cruising, no tip", false, false, false, 0, 0, false, false, false, true, 0, 0, 0, true},
      {"shoot-here tip, aim at the low end", false, false, false, 0, 0, false, false, false, true, 0, 1,
       4.504f, true},
      {"shoot-here tip, aim at the high end", false, false, false, 0, 0, false, false, false, true, 0, 1,
       4.9049f, true},
      {"shoot-here tip, aim below", false, false, false, 0, 0, false, false, false, true, 0, 1, 4.5f, false},
      {"shoot-here tip, aim above", false, false, false, 0, 0, false, false, false, true, 0, 1, 4.91f, false},
      {"another tip", false, false, false, 0, 0, false, false, false, true, 0, 2, 4.6f, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    for (bool isWinning : {c.mFirstWinning, c.mSecondWinning}) {
      Fayn::CurveMgr& aCurve = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 200));
      if (!isWinning) PlaceChain(aCurve, 40, 1, 0);
    }
    mBoard->mGauntletMode = c.mGauntlet;
    aLevel.mGauntletTime = c.mGauntletTime;
    mGame->mLevelMgr->mGauntletSessionLength = c.mSessionLength;
    aLevel.mFinalBossIntro = c.mIntro;
    aLevel.mFinalBossIntroDone = c.mIntroDone;
    mProfile.mSeenHints = c.mSeenHint ? 1 : 0;
    mGame->mProfile = &mProfile;
    aLevel.mReachedCruisingSpeed = c.mCruising;
    if (c.mBoss != 0) {
      auto* aBoss = new FiringBoss();
      aBoss->mAllows = c.mBoss == 1;
      aLevel.mBoss = aLevel.mPrimaryBoss = aBoss;
    }
    if (c.mTip != 0) {
      mBoard->mTips.push_back(new Fayn::VimuTip(L"tip", 10, 10, Fayn::TRect<int>(), c.mTip == 1 ? 1 : 4));
      mBoard->mTips.back()->mPulse = c.mTip == 1;
    }
    aLevel.SetFrog(&NewGun());
    mBoard->mGun->SetAngle(c.mAngle);
    EXPECT_EQ(aLevel.CanFireBall(), c.mCanFire);
  }
  NewBoard();
  mGame->mProfile = nullptr;  // no player: no first play to guide
  AddCurveOnPoints(CurveRun(0, 0, 1, 0, 200));
  PlaceChain(*PlayLevel().mCurveMgr[0], 40, 1, 0);
  EXPECT_TRUE(PlayLevel().CanFireBall());
}

// Handing the frog over tells both bosses, and a frog on a track turns towards the end of the first curve:
// sideways frogs up or down the screen, upright ones left or right; a frog on a curve without points
// keeps its aim.
TEST_F(LevelPlayTest, FrogHandedOverTurnsTowardsTheHole) {
  const struct {
    int mGunType, x, y;
    int mPoints;
    float mAngle;
  } kCases[] = {
      {1, 400, 300, 100, -3.14159f},  {1, 400, -300, 100, 0.0f}, {2, 400, 300, 100, -1.570795f},
      {2, -300, 300, 100, 1.570795f}, {0, 400, 300, 100, 0.5f},  {1, 400, 300, 0, 0.5f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.mGunType << " at " << c.x << "," << c.y);
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    AddCurveOnPoints(CurveRun(0, 0, 1, 0, c.mPoints));  // ends at (99, 0)
    aLevel.mGunType = c.mGunType;
    auto* aPrimary = new FiringBoss();
    auto* aSecondary = new FiringBoss();
    aLevel.mBoss = aLevel.mPrimaryBoss = aPrimary;
    aLevel.mSecondaryBoss = aSecondary;
    Fayn::Gun& aGun = NewGun(c.x, c.y);
    aGun.mDestAngle = 0.5f;
    aLevel.SetFrog(&aGun);
    EXPECT_EQ(aLevel.mGun, &aGun);
    EXPECT_EQ(aPrimary->mFrog, &aGun);
    EXPECT_EQ(aSecondary->mFrog, &aGun);
    EXPECT_FLOAT_EQ(std::remainder(aGun.GetDestAngle() - c.mAngle, 6.28318f), 0.0f);
  }
  // The active boss told once even when it is the secondary one.
  NewBoard();
  Fayn::Level& aLevel = PlayLevel();
  auto* aBoss = new FiringBoss();
  aLevel.mBoss = aLevel.mSecondaryBoss = aBoss;
  aLevel.SetFrog(&NewGun());
  EXPECT_EQ(aBoss->mFrogCalls, 1);
  aLevel.mBoss = nullptr;
}

// Balls by id (chains, then pending balls) and under a point (chains only), the balls on the level, the
// curve file of a slot, a forced fruit, and when the frog is drawn.
TEST_F(LevelPlayTest, LookupsOverTheCurves) {
  Fayn::Level& aLevel = PlayLevel();
  Fayn::CurveMgr& aFirst = AddCurveOnPoints(CurveRun(0, 0, 1, 0, 300));
  Fayn::CurveMgr& aSecond = AddCurveOnPoints(CurveRun(0, 100, 1, 0, 300));
  PlaceChain(aFirst, 40, 2, 40);
  PlaceChain(aSecond, 40, 1, 40);
  auto* aPending = new Fayn::Ball();
  aPending->SetColorType(0);
  aPending->SetPos(40, 100);
  aSecond.mPendingBalls.push_back(aPending);
  Fayn::Ball* aChainBall = aSecond.mBallList.front();

  EXPECT_EQ(aLevel.GetBallById(int(aChainBall->GetId())), aChainBall);
  EXPECT_EQ(aLevel.GetBallById(int(aPending->GetId())), aPending);
  EXPECT_EQ(aLevel.GetBallById(9999), nullptr);
  EXPECT_EQ(aLevel.GetBallAtXY(80, 0), aFirst.mBallList.back());
  EXPECT_EQ(aLevel.GetBallAtXY(40, 100), aChainBall);  // the chain ball, not the pending one on it
  EXPECT_EQ(aLevel.GetBallAtXY(200, 200), nullptr);
  EXPECT_EQ(aLevel.GetTotalBallsOnLevel(), 4);
  EXPECT_EQ(aLevel.GetCurvePath(2), "");  // a slot the level does not use

  aLevel.mTreasurePoints.resize(2);
  aLevel.ForceTreasure(1);
  EXPECT_EQ(mBoard->mTreasurePointIdx, 1);
  EXPECT_EQ(mBoard->mTreasurePoint, &aLevel.mTreasurePoints[1]);
  EXPECT_EQ(mBoard->mTreasureDist1, FLT_MAX);
  EXPECT_EQ(mBoard->mTreasureDist2, FLT_MAX);
  for (int aMissing : {2, -1}) {
    aLevel.ForceTreasure(aMissing);  // ignored
    EXPECT_EQ(mBoard->mTreasurePointIdx, 1);
  }

  EXPECT_TRUE(aLevel.CanDrawFrog());
  aLevel.AddTorch(0, 0, 10, 10);
  const struct {
    int mState;
    bool mDrawn;
  } kStates[] = {{-1, false}, {0, false}, {5, false}, {6, true}, {7, false}, {10, false}, {11, true}};
  for (const auto& s : kStates) {
    aLevel.mFinalBossState = s.mState;
    EXPECT_EQ(aLevel.CanDrawFrog(), s.mDrawn) << s.mState;
  }
}

}  // namespace
