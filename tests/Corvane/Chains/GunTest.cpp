// The frog: aiming and turning, hops and glides, the loaded and next ball, and the firing timeline.
#include "Support/PlayfieldFixture.h"

#include "Support/TestBoss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Fayn::PowerType_None;

class GunTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    mGun = &NewGun();
  }

  void Tick(int theCount = 1) {
    for (int i = 0; i < theCount; ++i) mGun->Update();
  }

  // A level of the zone and number, with a boss when asked.
  Fayn::Level& LevelIn(int theZone, int theNumber, bool withBoss = false) {
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mZone = theZone;
    aLevel.mNumInZone = theNumber;
    if (withBoss && aLevel.mBoss == nullptr) {
      mBoss = std::make_unique<Support::TestBoss>(&aLevel);
      aLevel.mBoss = mBoss.get();
    }
    return aLevel;
  }

  void TearDown() override {
    if (mBoard->mLevel != nullptr && mBoard->mLevel->mBoss == mBoss.get()) mBoard->mLevel->mBoss = nullptr;
    ChainScenarioTest::TearDown();
  }

  Fayn::Gun* mGun = nullptr;
  std::unique_ptr<Fayn::Boss> mBoss;
};

TEST_F(GunTest, TurnsTheShortWayAtOnceOrAtMostAStepOnALine) {
  mGun->SetAngle(6.2f);
  mGun->SetDestAngle(0.1f);
  EXPECT_FLOAT_EQ(mGun->GetDestAngle(), 0.1f + 6.28318f);
  Tick();
  // Upwards through a full turn, brought back into 0..2pi.
  EXPECT_NEAR(mGun->GetAngle(), 0.1f, 1e-5);
  EXPECT_NEAR(mGun->GetDestAngle(), 0.1f, 1e-5);

  // A frog on a line turns at most 0.87 an update, either way.
  PlayLevel().mGunType = 1;
  struct Case {
    float mFrom, mTo;
    std::vector<float> mAngles;
  };
  for (const Case& c : {Case{0.5f, 2.5f, {1.37f, 2.24f, 2.5f}}, Case{3.0f, 1.5f, {2.13f, 1.5f}}}) {
    mGun->SetAngle(c.mFrom);
    mGun->SetDestAngle(c.mTo);
    for (float anAngle : c.mAngles) {
      Tick();
      EXPECT_NEAR(mGun->GetAngle(), anAngle, 1e-5) << c.mFrom << " to " << c.mTo;
    }
  }

  // While stunned the frog does not turn to its target; in the spin it loses 0.15 an update.
  mGun->SetAngle(1.0f);
  mGun->SetDestAngle(2.0f);
  mGun->mStunTimer = 1000;
  mGun->mStunBlinkCount = 5;
  Tick();
  EXPECT_FLOAT_EQ(mGun->GetAngle(), 1.0f);
  mGun->mSpinFrame = 0;
  Tick(2);
  EXPECT_NEAR(mGun->GetAngle(), 0.7f, 1e-5);

  mGun->mDestAngle = -1.0f;
  mGun->SetAngleToDestAngle();
  EXPECT_NEAR(mGun->GetAngle(), 6.28318f - 1.0f, 1e-5);
}

TEST_F(GunTest, HopsGlidesAndCorners) {
  // A hop shorter than its speed still takes an update; a speed of 0 hops in one.
  for (float aSpeed : {20.0f, 0.0f, -3.0f}) {
    mGun->SetPos(400, 300);
    mGun->SetDestPos(405, 300, aSpeed, false);
    EXPECT_EQ(mGun->mHopSteps, 1) << aSpeed;
    EXPECT_TRUE(mGun->IsMovingToDest());
    EXPECT_FALSE(mGun->IsHopping());
    Tick();
    EXPECT_EQ(mGun->GetCenterX(), 405) << aSpeed;
    EXPECT_FALSE(mGun->IsMovingToDest());
  }

  // A hop of 100 at speed 10 takes 10 updates; SetPos ends it at once.
  mGun->SetPos(100, 100);
  mGun->SetDestPos(100, 200, 10, true);
  EXPECT_TRUE(mGun->IsHopping());
  Tick(4);
  EXPECT_FLOAT_EQ(mGun->mCenterY, 140);
  mGun->SetPos(50, 60);
  EXPECT_FALSE(mGun->IsMovingToDest());
  Tick(3);
  EXPECT_EQ(mGun->GetCenterX(), 50);
  EXPECT_EQ(mGun->GetCenterY(), 60);

  // The farthest corner of the 800 by 600 screen.
  struct Corner {
    int x, y;
    float mDist;
  };
  for (const Corner& c :
       {Corner{100, 100, std::hypot(700.0f, 500.0f)}, Corner{700, 500, std::hypot(700.0f, 500.0f)},
        Corner{400, 300, 500.0f}, Corner{401, 100, std::hypot(401.0f, 500.0f)}}) {
    mGun->SetPos(c.x, c.y);
    EXPECT_FLOAT_EQ(mGun->mCornerDist, c.mDist) << c.x << "," << c.y;
  }
  const Fayn::TRect<int> aRect = mGun->GetRect();
  EXPECT_EQ(aRect.mX, 401 - 49);
  EXPECT_EQ(aRect.mWidth, 98);

  // The glide after a boss death stops on each axis at its target.
  mGun->SetPos(100, 100);
  Tick();
  mGun->MoveToBossDeathPosition(300, 50);
  EXPECT_FLOAT_EQ(mGun->mDeathMoveStepX, 1.0f);
  EXPECT_FLOAT_EQ(mGun->mDeathMoveStepY, -0.25f);
  Tick(200);
  EXPECT_FLOAT_EQ(mGun->mCenterX, 300);
  EXPECT_FLOAT_EQ(mGun->mCenterY, 50);
  EXPECT_EQ(mGun->mDeathMoveStepX, 0);
  EXPECT_EQ(mGun->mDeathMoveStepY, 0);
}

TEST_F(GunTest, ReloadsSwapsAndEmpties) {
  Fayn::Bullet* aLoaded = mGun->GetBullet();
  Fayn::Bullet* aNext = mGun->GetNextBullet();
  ASSERT_NE(aLoaded, nullptr);
  EXPECT_EQ(aLoaded->GetColorType(), 0);
  EXPECT_EQ(aNext->GetColorType(), 1);
  EXPECT_EQ(aLoaded->mGun, mGun);
  EXPECT_FALSE(mGun->NeedsReload());

  // Reload with cannon shots left marks the ball that moves into the mouth, not the new next ball.
  mGun->mCannonShots = 2;
  mGun->Reload(3, true, PowerType_None);
  EXPECT_EQ(mGun->GetBullet(), aNext);
  EXPECT_TRUE(aNext->GetIsCannon());
  EXPECT_FALSE(mGun->GetNextBullet()->GetIsCannon());
  EXPECT_EQ(mGun->mCannonShots, 1);
  EXPECT_EQ(mGun->mFireState, 2);
  mGun->mCannonShots = 0;

  // Swapping: never while reloading; the cannon mark stays in the mouth.
  mGun->SwapBullets(true);
  EXPECT_EQ(mGun->GetBullet(), aNext);
  Tick(15);
  EXPECT_EQ(mGun->mFireState, 0);
  mGun->SwapBullets(true);
  EXPECT_EQ(mGun->GetBullet()->GetColorType(), 3);
  EXPECT_TRUE(mGun->GetBullet()->GetIsCannon());
  EXPECT_FALSE(aNext->GetIsCannon());
  EXPECT_EQ(PlaysOf(Fayn::SOUND_BUTTON2), 1);

  // One colour: nothing outside suck mode, a swap in it.
  mGun->SetNextBulletType(3);
  mGun->SetNextBulletType(-1);
  Fayn::Bullet* aMouth = mGun->GetBullet();
  mGun->SwapBullets(false);
  EXPECT_EQ(mGun->GetBullet(), aMouth);
  Fayn::gSuckMode = true;
  mGun->SwapBullets(false);
  Fayn::gSuckMode = false;
  EXPECT_NE(mGun->GetBullet(), aMouth);

  // Reload2 puts a ball straight into the mouth, a tri-shot one marked; the next ball stays.
  Fayn::Bullet* aBack = mGun->GetNextBullet();
  mGun->Reload2(4, false, Fayn::PowerType_TriShot, 10, 20);
  EXPECT_EQ(mGun->GetBullet()->GetColorType(), 4);
  EXPECT_TRUE(mGun->GetBullet()->GetIsCannon());
  EXPECT_EQ(mGun->GetBullet()->GetPowerType(), Fayn::PowerType_TriShot);
  EXPECT_EQ(mGun->GetNextBullet(), aBack);
  EXPECT_EQ(mGun->mFireState, 0);
  EXPECT_EQ(mGun->mReloadOriginX, 10);

  // DeleteBullet moves the next ball into the mouth; Reload3 then does nothing until the mouth is empty.
  mGun->DeleteBullet();
  EXPECT_EQ(mGun->GetBullet(), aBack);
  EXPECT_EQ(mGun->GetNextBullet(), nullptr);
  EXPECT_TRUE(mGun->NeedsReload());
  mGun->Reload3();
  EXPECT_EQ(mGun->mFireState, 0);
  // Reload deletes the mouth's ball and moves the next one (none here) in; Reload3 then fills the mouth.
  mGun->Reload(2, false, PowerType_None);
  EXPECT_EQ(mGun->GetBullet(), nullptr);
  mGun->DeleteBullet();
  EXPECT_EQ(mGun->GetNextBullet()->GetColorType(), 2);
  mGun->Reload3();
  EXPECT_EQ(mGun->GetBullet()->GetColorType(), 2);
  EXPECT_EQ(mGun->GetNextBullet(), nullptr);
  EXPECT_EQ(mGun->mFireState, 2);
  EXPECT_EQ(mGun->mReloadOriginX, 0);

  mGun->mQueuedShots.push_back(new Fayn::Bullet());
  mGun->EmptyBullets(false);
  EXPECT_EQ(mGun->GetBullet(), nullptr);
  EXPECT_EQ(mGun->GetNextBullet(), nullptr);
  EXPECT_TRUE(mGun->mQueuedShots.empty());
}

TEST_F(GunTest, WhereTheLoadedBallSits) {
  mGun->SetPos(400, 300);
  Tick();
  // Reloading slides it from -20 to +31; firing pulls it to +8 by 0.6; all turned with the frog.
  struct Case {
    int mState;
    float mProgress;
    float mAngle;
    float x, y;
  };
  const float h = 3.14159f / 2;
  for (const Case& c : {Case{2, 0, 0, 398, 280}, Case{2, 1, 0, 398, 331}, Case{0, 0.3f, 0, 398, 331},
                        Case{1, 0.3f, 0, 398, 319.5f}, Case{1, 0.6f, 0, 398, 308},
                        Case{2, 0, h, 400 - 20, 302}, Case{0, 0, 3.14159f, 402, 269}}) {
    mGun->mFireState = c.mState;
    mGun->mFireProgress = c.mProgress;
    mGun->mAngle = c.mAngle;
    mGun->CalcAngle();
    EXPECT_NEAR(mGun->GetBullet()->GetX(), c.x, 1e-3) << c.mState << " " << c.mProgress << " " << c.mAngle;
    EXPECT_NEAR(mGun->GetBullet()->GetY(), c.y, 1e-3) << c.mState << " " << c.mProgress << " " << c.mAngle;
  }
  // Past 0.6 the ball is left where it is.
  mGun->mFireState = 1;
  mGun->mFireProgress = 0.75f;
  mGun->GetBullet()->SetPos(1, 2);
  mGun->CalcAngle();
  EXPECT_EQ(mGun->GetBullet()->GetX(), 1);

  // Sucked from the chain, the ball flies from the reload origin into the mouth.
  Fayn::gSuckMode = true;
  mGun->mAngle = 0;
  mGun->mFireState = 2;
  mGun->mFireProgress = 0.25f;
  mGun->mReloadOriginX = 0;
  mGun->mReloadOriginY = 100;
  mGun->CalcAngle();
  Fayn::gSuckMode = false;
  EXPECT_NEAR(mGun->GetBullet()->GetX(), 0.25f * 398, 1e-3);
  EXPECT_NEAR(mGun->GetBullet()->GetY(), 0.75f * 100 + 0.25f * (280 + 0.25f * 51), 1e-3);
}

TEST_F(GunTest, TheFiringTimelineHandsTheShotOutOnTheSixthUpdate) {
  mGun->SetPos(400, 300);
  mGun->SetAngle(0);
  Tick();
  Fayn::Bullet* aBall = mGun->GetBullet();
  ASSERT_TRUE(mGun->StartFire());
  EXPECT_FALSE(mGun->StartFire());
  EXPECT_TRUE(aBall->GetJustFired());
  // Facing down: the shot flies down the screen.
  EXPECT_NEAR(aBall->mVelX, 0, 1e-4);
  EXPECT_NEAR(aBall->mVelY, 8, 1e-4);
  struct Row {
    float mProgress;
    float mY;  // where the ball is after the update
    bool mHandedOut;
  };
  const float aMouthY = 308;  // pulled to +8 by 0.6
  const std::vector<Row> aRows = {{0.15f, 331 - 23 * 0.25f, false}, {0.3f, 331 - 23 * 0.5f, false},
                                  {0.45f, 331 - 23 * 0.75f, false}, {0.6f, aMouthY, false},
                                  {0.75f, aMouthY + 16, false},     {0.9f, aMouthY + 32, true}};
  for (size_t i = 0; i < aRows.size(); ++i) {
    Tick();
    SCOPED_TRACE(i + 1);
    EXPECT_NEAR(mGun->mFireProgress, aRows[i].mProgress, 1e-5);
    EXPECT_NEAR(aBall->GetY(), aRows[i].mY, 1e-3);
    Fayn::Bullet* aShot = mGun->GetFiredBullet();
    EXPECT_EQ(aShot != nullptr, aRows[i].mHandedOut);
    if (aShot != nullptr) {
      EXPECT_EQ(aShot, aBall);
      mFreeShots.push_back(aShot);
    }
  }
  EXPECT_EQ(mGun->mFireState, 0);
  EXPECT_EQ(mGun->GetBullet(), nullptr);
  EXPECT_GT(mGun->mTongue, 0);

  // The reload takes 15 updates, 58 when slowed.
  for (int aSlow : {0, 1000}) {
    mGun->mSlowTimer = aSlow;
    mGun->Reload(2, true, PowerType_None);
    int aTicks = 0;
    while (mGun->mFireState == 2 && aTicks < 100) Tick(), ++aTicks;
    EXPECT_EQ(aTicks, aSlow == 0 ? 15 : 58);
    EXPECT_EQ(mGun->mTongue, 0);
  }

  // Slowed shots fly at a quarter of the speed.
  mGun->mSlowTimer = 1000;
  mGun->SetFireSpeed(12);
  ASSERT_TRUE(mGun->StartFire());
  EXPECT_NEAR(mGun->GetBullet()->mVelY, 3, 1e-4);

  mGun->PlayerDied();
  EXPECT_EQ(mGun->mFireState, 0);
  EXPECT_EQ(mGun->mFireProgress, 1);
  EXPECT_EQ(mGun->mTongue, 0);
}

TEST_F(GunTest, CannonShotsAreCopiedAndSpreadInOneUpdate) {
  mGun->SetPos(400, 300);
  mGun->SetAngle(3.14159f);
  Tick();
  // A marked shot without spread: a copy leaves and the frog keeps an unmarked ball of the colour.
  mGun->mCannonShots = 1;
  ASSERT_TRUE(mGun->StartFire());
  Fayn::Bullet* aKept = mGun->GetBullet();
  EXPECT_TRUE(aKept->GetIsCannon());
  EXPECT_EQ(mGun->mCannonShots, 0);
  EXPECT_EQ(PlaysOf(Fayn::SOUND_CANNON_FIRE), 1);
  EXPECT_TRUE(mGun->mBlastPlaying);
  Tick(6);
  Fayn::Bullet* aCopy = mGun->GetFiredBullet();
  ASSERT_NE(aCopy, nullptr);
  mFreeShots.push_back(aCopy);
  EXPECT_NE(aCopy, aKept);
  EXPECT_TRUE(aCopy->GetIsCannon());
  EXPECT_EQ(aCopy->GetColorType(), aKept->GetColorType());
  EXPECT_EQ(mGun->GetBullet(), aKept);
  EXPECT_FALSE(aKept->GetIsCannon());
  EXPECT_FALSE(aKept->GetJustFired());
  EXPECT_EQ(mGun->GetFiredBullet(), nullptr);

  // The kept ball's next shot leaves one update later than a fresh ball's would.
  ASSERT_TRUE(mGun->StartFire());
  Tick(6);
  EXPECT_EQ(mGun->GetFiredBullet(), nullptr);
  Tick();
  Fayn::Bullet* aLater = mGun->GetFiredBullet();
  ASSERT_EQ(aLater, aKept);
  mFreeShots.push_back(aLater);

  // A spread shot in the skeleton boss level: three balls in one update at speed 28, the middle one and
  // the two sides, and a plain ball kept.
  LevelIn(3, 1, true);
  mGun->Reload(2, false, PowerType_None);
  mGun->Reload(3, false, PowerType_None);
  mGun->mSpread = 0.5f;
  mGun->mCannonShots = 2;
  ASSERT_TRUE(mGun->StartFire());
  EXPECT_EQ(PlaysOf(Fayn::SOUND_ENERGYWEAPONFIRE), 1);
  EXPECT_EQ(mGun->mQueuedShots.size(), 2u);
  Tick(6);
  std::vector<Fayn::Bullet*> aShots;
  while (Fayn::Bullet* aShot = mGun->GetFiredBullet()) aShots.push_back(aShot), mFreeShots.push_back(aShot);
  ASSERT_EQ(aShots.size(), 3u);
  const float t = 3.14159f - 1.570795f;
  const float aAngles[] = {t, t - 0.5f, t + 0.5f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(aShots[i]->mFireAngle, aAngles[i], 1e-5) << i;
    EXPECT_NEAR(aShots[i]->mVelX, 28 * std::cos(aAngles[i]), 1e-3) << i;
    EXPECT_NEAR(aShots[i]->mVelY, -28 * std::sin(aAngles[i]), 1e-3) << i;
    EXPECT_EQ(aShots[i]->GetColorType(), 2);
  }
  EXPECT_EQ(mGun->GetBullet()->GetColorType(), 2);
  EXPECT_FALSE(mGun->GetBullet()->GetIsCannon());
  EXPECT_EQ(mGun->mCannonShots, 1);
}

TEST_F(GunTest, BubblesUnderWaterAndPoisonedShots) {
  // Zone 5 but its level 10: a turn of more than 25 degrees, a hop's start and each of its updates, and
  // every shot (15 for a cannon shot) make bubbles.
  LevelIn(5, 3);
  mGun->SetPos(400, 300);
  mGun->SetAngle(0);
  mGun->SetDestAngle(0.4f);
  EXPECT_EQ(mGun->mBubbles.size(), 0u);
  mGun->SetDestAngle(0.5f);
  EXPECT_EQ(mGun->mBubbles.size(), 5u);
  Tick();
  mGun->SetDestPos(400, 400, 10, true);
  EXPECT_EQ(mGun->mBubbles.size(), 10u);
  Tick(3);
  EXPECT_EQ(mGun->mBubbles.size(), 13u);
  ASSERT_TRUE(mGun->StartFire());
  EXPECT_EQ(mGun->mBubbles.size(), 18u);
  Tick(6);
  delete mGun->GetFiredBullet();
  mGun->Reload(2, false, PowerType_None);
  mGun->mCannonShots = 1;
  const size_t aBefore = mGun->mBubbles.size();
  ASSERT_TRUE(mGun->StartFire());
  EXPECT_EQ(mGun->mBubbles.size(), aBefore + 15);

  // Level 10 of the zone keeps no bubbles and makes none.
  LevelIn(5, 10);
  Tick();
  EXPECT_TRUE(mGun->mBubbles.empty());
  mGun->SetDestAngle(2.5f);
  EXPECT_TRUE(mGun->mBubbles.empty());

  // A poisoned frog shoots along the angle it has, not the one it turns to.
  LevelIn(1, 1);
  Tick(6);
  delete mGun->GetFiredBullet();
  mGun->Reload(1, false, PowerType_None);
  mGun->mAngle = 1.0f;
  mGun->mDestAngle = 2.0f;
  PlayLevel().mPoisonTimer = 100;
  ASSERT_TRUE(mGun->StartFire());
  EXPECT_NEAR(mGun->GetBullet()->mFireAngle, 1.0f - 1.570795f, 1e-6);
  EXPECT_NEAR(mGun->GetBullet()->mVelX, 8 * std::cos(1.0f - 1.570795f), 1e-4);
}

TEST_F(GunTest, TheListenerSlotsDoNothingByDefault) {
  Fayn::TavrinAnimListener& aListener = *mGun;
  EXPECT_EQ(aListener.TavrinAnimLoadParticleEffect("FIRE"), nullptr);
  Fayn::Color aColor;
  EXPECT_FALSE(aListener.TavrinAnimObjectPredraw(0, nullptr, nullptr, nullptr, nullptr, aColor));
  EXPECT_FALSE(aListener.TavrinAnimObjectPostdraw(0, nullptr, nullptr, nullptr, nullptr, aColor));
  // The command with a sprite instance passes to the plain one and leaves the command to the player.
  struct Recorder : Fayn::TavrinAnimListener {
    using Fayn::TavrinAnimListener::TavrinAnimCommand;
    void TavrinAnimCommand(int theId, const std::string& theCommand, const std::string& theParam) override {
      mSeen.push_back(std::to_string(theId) + " " + theCommand + " " + theParam);
    }
    std::vector<std::string> mSeen;
  } aRecorder;
  EXPECT_FALSE(aRecorder.TavrinAnimCommand(7, nullptr, "playsample", "croak"));
  EXPECT_EQ(aRecorder.mSeen, std::vector<std::string>{"7 playsample croak"});
}

}  // namespace
