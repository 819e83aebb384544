// A ball's powers appearing, expiring and fading, the bonus ball's overlay, its explosions, and what it
// asks of the board (or does without one).
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Effects/PowerEffect.h"
#include "Corvane/Effects/ProxBombManager.h"

#include "PIL/Emitter.h"
#include "PIL/System.h"

#include <memory>
#include <set>

namespace {

using Fayn::Ball;

class BallPowerTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mCurve.mBoard = mBoard;
    mBall = std::make_unique<Ball>();
    mBall->SetColorType(2);
    mBall->InsertInList(&mList, mList.end(), &mCurve);
  }
  void TearDown() override {
    mBall.reset();
    PlayfieldTest::TearDown();
  }
  void Run(int theUpdates) {
    for (int i = 0; i < theUpdates; ++i) mBall->Update();
  }
  int Plays(int theSound) { return mSounds->PlaysOf(theSound); }

  Fayn::CurveMgr mCurve{nullptr, 0};
  Fayn::BallList mList;
  std::unique_ptr<Ball> mBall;
};

TEST_F(BallPowerTest, PowerAppearsActsExpiresAndFades) {
  mBall->SetPowerType(Fayn::PowerType_Bomb, true);
  EXPECT_EQ(Plays(Fayn::SOUND_POWERUP_APPEARS), 1);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_None);
  EXPECT_EQ(mBall->GetDestPowerType(), Fayn::PowerType_Bomb);
  EXPECT_EQ(mBall->GetPowerOrDestType(), Fayn::PowerType_Bomb);
  EXPECT_EQ(mBall->mPulseIconCel, 3);
  EXPECT_EQ(mBall->mPowerFadeScale, 5.0f);
  EXPECT_EQ(mCurve.mColorPowerCount[2], 1);
  Run(99);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_None);
  Run(1);
  EXPECT_NEAR(mBall->mPowerFadeScale, 1.0f, 1e-4);  // shrunk to its size, not below
  EXPECT_GE(mBall->mPowerFadeScale, 1.0f);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_Bomb);
  EXPECT_EQ(mBall->GetPowerCount(), 1999);  // 2000, and the same update counts down
  EXPECT_EQ(mBall->mPulseIconCel, -1);

  // The same power again only clears the blink flag.
  mBall->mBlink = true;
  mBall->SetPowerType(Fayn::PowerType_Bomb, true);
  EXPECT_FALSE(mBall->mBlink);
  EXPECT_EQ(Plays(Fayn::SOUND_POWERUP_APPEARS), 1);

  mBoard->mStateCount = 777;
  Run(1998);
  EXPECT_EQ(mBall->mExpiredPowerTimer, 0);
  Run(1);  // 2000 updates of power: it expires and starts to fade out
  EXPECT_EQ(mBall->mExpiredPowerType, Fayn::PowerType_Bomb);
  EXPECT_EQ(mCurve.mPowerLastTriggerTime[Fayn::PowerType_Bomb], 777);
  EXPECT_EQ(mCurve.mColorPowerCount[2], 0);
  EXPECT_EQ(Plays(Fayn::SOUND_POWERUP_DISAPPEARS), 1);
  EXPECT_EQ(mBall->mPowerFadeTimer, 100);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_Bomb);  // still acts while it fades
  Run(100);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_None);
  // The expired type is still reported for 150 updates from the expiry.
  EXPECT_EQ(mBall->mExpiredPowerTimer, 49);
  Run(48);
  EXPECT_EQ(mBall->GetPowerOrDestType(), Fayn::PowerType_Bomb);
  Run(1);
  EXPECT_EQ(mBall->GetPowerOrDestType(), Fayn::PowerType_None);
}

TEST_F(BallPowerTest, PowerSetAtOnceAndPulse) {
  mBall->SetPowerType(Fayn::PowerType_Laser, false);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_Laser);
  EXPECT_EQ(Plays(Fayn::SOUND_POWERUP_APPEARS), 0);
  EXPECT_TRUE(mBall->HasOverlays());
  // The glow starts at 0 and rises to 128 over 10 updates, then loops brightening and flashing.
  ASSERT_EQ(mBall->mOverlayPulse.size(), 1u);
  EXPECT_EQ(mBall->mOverlayPulse[0].mEndValue, 128.0f);
  Run(12);
  ASSERT_EQ(mBall->mOverlayPulse.size(), 3u);
  EXPECT_EQ(mBall->mOverlayPulse[2].mEndValue, 128.0f);
  // The ring: stage 0 for 30 updates, stage 1 to 128, stage 2 for 25.
  mBall->mPulseStage = mBall->mPulseTimer = 0;
  Run(30);
  EXPECT_EQ(mBall->mPulseStage, 1);
  Run(128);
  EXPECT_EQ(mBall->mPulseStage, 2);
  Run(25);
  EXPECT_EQ(mBall->mPulseStage, 0);
  // The laser overlay steps one row every 4 updates (a one-cel image here).
  EXPECT_EQ(mBall->mPowerAnimCel, 0);
}

TEST_F(BallPowerTest, BonusBallOverlayFromThePool) {
  std::vector<Fayn::PIEffect*> aPool = FillEffectPool("RPI", 1);
  mBall->SetPowerType(Fayn::PowerType_Multiplier, true);
  EXPECT_EQ(Plays(Fayn::SOUND_MULT_APPEAR), 1);
  Run(100);
  EXPECT_EQ(mBall->mMultOverlay, aPool[0]);
  EXPECT_TRUE(aPool[0]->mEmitAfterTimeline);
  EXPECT_TRUE(mBall->HasUnderlays());
  EXPECT_EQ(mBall->mMultOverlayAlpha, 3);  // rises by 3 outside tunnels
  Run(100);
  EXPECT_EQ(mBall->mMultOverlayAlpha, 255);
  EXPECT_EQ(aPool[0]->mColor.mAlpha, 255);
  mBall->SetWayPoint(5, true);  // in a tunnel it fades
  Run(2);
  EXPECT_EQ(mBall->mMultOverlayAlpha, 249);
  mBall->SetWayPoint(6, false);
  Run(2);
  EXPECT_EQ(mBall->mMultOverlayAlpha, 255);

  mBall->SetPowerType(Fayn::PowerType_None, true);
  EXPECT_EQ(Plays(Fayn::SOUND_MULT_DISAPPEAR), 1);
  EXPECT_EQ(mBall->mPowerFadeTimer, 300);
  Run(250);
  EXPECT_EQ(mBall->mMultOverlayAlpha, 255);
  Run(49);  // the last 50 updates take 5 each
  EXPECT_EQ(mBall->mMultOverlayAlpha, 10);
  EXPECT_EQ(mBall->mMultOverlay, aPool[0]);
  Run(1);
  EXPECT_EQ(mBall->mMultOverlayAlpha, 5);
  EXPECT_EQ(mBall->mMultOverlay, nullptr);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_None);
  // Back in the pool.
  EXPECT_EQ(mGame->GetPIEffect("RPI", false), aPool[0]);
}

TEST_F(BallPowerTest, WithoutAPoolTheBonusBallHasNoOverlay) {
  mBall->SetPowerType(Fayn::PowerType_Multiplier, true);
  Run(150);
  EXPECT_EQ(mBall->GetPowerType(), Fayn::PowerType_Multiplier);
  EXPECT_EQ(mBall->mMultOverlay, nullptr);
}

TEST_F(BallPowerTest, PlainExplosionLastsTwentyEvenUpdates) {
  mGame->mProxBombManager = new Fayn::ProxBombManager();
  mBall->SetPowerType(Fayn::PowerType_Bomb, false);
  mBall->SetPos(40, 50);
  mBall->Explode(false, false);
  EXPECT_TRUE(mBall->GetIsExploding());
  EXPECT_EQ(mBoard->mNumBallExplosions, 1);
  ASSERT_EQ(mBoard->mPowerEffects.size(), 1u);
  const Fayn::PowerEffect* anEffect = mBoard->mPowerEffects.front();
  EXPECT_EQ(anEffect->mX, 40.0f);
  // The bomb's burst in the ball's colour.
  EXPECT_EQ(anEffect->GetType(), 0);
  EXPECT_EQ(anEffect->mBallColor, 2);
  EXPECT_EQ(anEffect->mItems.size(), 3u);
  // The application's bomb manager booms where the ball was.
  ASSERT_EQ(mGame->mProxBombManager->mExplosions.size(), 1u);
  const PIL::Emitter* aBoom =
      mGame->mProxBombManager->mSystem->GetEmitter(mGame->mProxBombManager->mExplosions[0].mEmitterIds[0]);
  ASSERT_NE(aBoom, nullptr);
  EXPECT_EQ(aBoom->GetY(), 50.0f);
  EXPECT_EQ(mCurve.mColorPowerCount[2], 0);
  mBall->Explode(false, false);  // already exploding: nothing
  EXPECT_EQ(mBoard->mNumBallExplosions, 1);

  int anUpdates = 0;
  while (!mBall->GetShouldRemove() && anUpdates < 1000) {
    mBall->Update();
    mBall->UpdateExplosion();
    ++anUpdates;
  }
  EXPECT_EQ(anUpdates, 40);
}

TEST_F(BallPowerTest, ElectricExplosionEndsAtStageThree) {
  mBall->DoElectricOverlay(true);
  ASSERT_EQ(mBall->mElectricOverlay.size(), 1u);
  EXPECT_LT(mBall->mElectricCel, 8);
  mBall->Explode(true, true);  // in the ball's layer: no particle burst
  EXPECT_EQ(mBoard->mNumBallExplosions, 0);
  EXPECT_TRUE(mBall->mElectricExplosion);
  EXPECT_EQ(mBall->mElectricOverlay[0].mStartValue, 255.0f);
  EXPECT_EQ(mBall->mElectricExplode.mAlpha3.size(), 2u);
  EXPECT_TRUE(mBall->HasOverlays());
  int aStageOneAt = -1, aStageTwoAt = -1, anUpdates = 0;
  while (!mBall->GetShouldRemove() && anUpdates < 1000) {
    mBall->Update();
    mBall->UpdateExplosion();
    ++anUpdates;
    if (mBall->mElectricExplode.mStage == 1 && aStageOneAt < 0) aStageOneAt = anUpdates;
    if (mBall->mElectricExplode.mStage == 2 && aStageTwoAt < 0) aStageTwoAt = anUpdates;
  }
  // Past its 41-update rise, a 30-update hold, a 20-update fade: the timer plays no part.
  EXPECT_EQ(aStageOneAt, 42);
  EXPECT_EQ(aStageTwoAt, 73);
  EXPECT_EQ(anUpdates, 94);
  EXPECT_EQ(mBall->mExplosionTimer, 0);
  EXPECT_TRUE(mBall->mElectricExplode.mAlpha3.empty());
  EXPECT_TRUE(mBall->mElectricOverlay.empty());  // faded to 0 and dropped
}

TEST_F(BallPowerTest, ElectricOverlayRisesAndFallsBack) {
  mBall->DoElectricOverlay(true);
  Run(10);
  EXPECT_EQ(BorlLib::GetComponentValue(mBall->mElectricOverlay, 0, mBall->mUpdateCount), 255.0f);
  mBall->DoElectricOverlay(true);  // already full: nothing
  EXPECT_EQ(mBall->mElectricOverlay[0].mEndFrame, 10);
  mBall->DoElectricOverlay(false);  // back to 0 over 255 x 0.0392 = 10 updates
  EXPECT_EQ(mBall->mElectricOverlay[0].mEndFrame, mBall->mUpdateCount + 10);
  Run(12);
  EXPECT_TRUE(mBall->mElectricOverlay.empty());
}

TEST_F(BallPowerTest, HallucinationAndGuideBallNeedABoard) {
  mBoard->SetHallucinateTimer(500);
  Run(25);  // a new colour on every 25th update
  std::set<int> aColours;
  for (int i = 0; i < 40; ++i) {
    Run(25);
    aColours.insert(mBall->mHallucinateColor);
  }
  EXPECT_GT(aColours.size(), 1u);
  EXPECT_LE(*aColours.rbegin(), 5);

  mBoard->mGuideBall = mBall.get();
  mBall.reset();
  EXPECT_EQ(mBoard->GetGuideBall(), nullptr);

  // Outside play the same steps find no board.
  RemoveBoard();
  mCurve.mBoard = nullptr;
  Ball aBall;
  aBall.InsertInList(&mList, mList.end(), &mCurve);
  aBall.SetPowerType(Fayn::PowerType_Reverse, false);
  for (int i = 0; i < 50; ++i) aBall.Update();
  EXPECT_EQ(aBall.mHallucinateColor, 0);
  aBall.Explode(false, false);
  aBall.RemoveFromList();
}

}  // namespace
