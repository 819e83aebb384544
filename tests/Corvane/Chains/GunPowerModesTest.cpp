// The frog's kinds and power modes: the cannon's marks, rune and lights, the cross-fade of a change of kind,
// the laser's strength, rings, eye loop and back pulse, the lightning beams and orb, and which power-ups
// the frog refuses.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Gun.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Fayn::FrogType_Cannon;
using Fayn::FrogType_Laser;
using Fayn::FrogType_Lightning;
using Fayn::FrogType_Normal;

class GunPowerModesTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    mBoard->mLevel = new Fayn::Level();
    mBoard->mLevel->mBoard = mBoard;
    mGun = new Fayn::Gun(mBoard);
    delete mBoard->mGun;  // the board comes with a frog of its own
    mBoard->mGun = mGun;  // the board deletes it
    mGun->SetPos(400, 300);
  }

  // A loaded and a next ball, at rest.
  void LoadBalls(int theLoaded = 1, int theNext = 2) {
    mGun->Reload(theLoaded, false, Fayn::PowerType_None);
    mGun->Reload(theNext, false, Fayn::PowerType_None);
  }

  // A frog fresh from a level's reset with its two balls loaded, then theSetUp's changes.
  void FreshGun(const std::function<void(Fayn::Gun&)>& theSetUp) {
    mGun->LevelReset();
    mGun->EmptyBullets(true);
    LoadBalls();
    if (theSetUp) theSetUp(*mGun);
  }

  void Step(int theCount = 1) {
    for (int i = 0; i < theCount; ++i) mGun->Update();
  }

  // Faces straight up the screen, so the beams run along -y from the centre.
  void AimUp() { mGun->SetAngle(3.14159f); }

  Fayn::Gun* mGun = nullptr;
};

// SetCannonCount marks the ball in the mouth, else the next one, else keeps the shot for later; adding
// shots counts the one already marked; nothing changes in lightning mode.
TEST_F(GunPowerModesTest, CannonCountMarksBallsAndCountsShots) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Gun&)> mSetUp;
    int mCount;
    bool mAdd;
    int mShots;
    bool mLoadedMarked;
    bool mNextMarked;
    Fayn::FrogType mType;
  };
  const std::vector<Case> kCases = {
      {"idle loaded ball", nullptr, 3, false, 2, true, false, FrogType_Cannon},
      {"loaded ball in flight", [](Fayn::Gun& g) { g.GetBullet()->SetJustFired(true); }, 3, false, 2, false,
       true, FrogType_Cannon},
      {"both in flight",
       [](Fayn::Gun& g) {
         g.GetBullet()->SetJustFired(true);
         g.GetNextBullet()->SetJustFired(true);
       },
       3, false, 3, false, false, FrogType_Cannon},
      {"add to two left", [](Fayn::Gun& g) { g.SetCannonCount(3, false, 2, -100); }, 5, true, 6, true, false,
       FrogType_Cannon},
      {"replace two left", [](Fayn::Gun& g) { g.SetCannonCount(3, false, 2, -100); }, 5, false, 4, true,
       false, FrogType_Cannon},
      {"marked ball firing marks the next",
       [](Fayn::Gun& g) {
         g.SetCannonCount(1, false, 2, -100);
         g.GetBullet()->SetJustFired(true);
         g.mFireState = 1;
       },
       2, false, 1, true, true, FrogType_Cannon},
      {"switched off", [](Fayn::Gun& g) { g.SetCannonCount(3, false, 2, -100); }, 0, false, 0, false, false,
       FrogType_Cannon},
      {"lightning mode", [](Fayn::Gun& g) { g.DoLightningFrog(true); }, 3, false, 0, false, false,
       FrogType_Lightning},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    FreshGun(c.mSetUp);
    mGun->SetCannonCount(c.mCount, c.mAdd, 2, -100);
    EXPECT_EQ(mGun->mCannonShots, c.mShots);
    EXPECT_EQ(mGun->GetBullet()->GetIsCannon(), c.mLoadedMarked);
    EXPECT_EQ(mGun->GetNextBullet()->GetIsCannon(), c.mNextMarked);
    EXPECT_EQ(mGun->GetType(), c.mType);
  }
}

// The first shots start the red rune with the level files' spread; it fades in, holds and closes.
TEST_F(GunPowerModesTest, CannonRuneFadesInHoldsAndCloses) {
  LoadBalls();
  mGun->SetCannonCount(3, false, 2, -100);
  EXPECT_EQ(mGun->mRuneColor, 2);
  EXPECT_FLOAT_EQ(mGun->mSpread, Fayn::LevelMgr().mCannonAngle);
  std::vector<std::pair<int, int>> aStates;  // (state, updates spent in it)
  for (int i = 0; i < 100 && mGun->mRuneState > 0; ++i) {
    if (aStates.empty() || aStates.back().first != mGun->mRuneState)
      aStates.emplace_back(mGun->mRuneState, 0);
    ++aStates.back().second;
    mGun->UpdateCannonFadeIn();
  }
  EXPECT_EQ(aStates, (std::vector<std::pair<int, int>>{{1, 17}, {2, 20}, {3, 10}}));
  EXPECT_EQ(mGun->mRuneState, -1);
  EXPECT_EQ(mGun->mRuneAlpha, 255);
  // Shots added to a running cannon leave the rune alone.
  mGun->SetCannonCount(2, true, 4, -100);
  EXPECT_EQ(mGun->mRuneState, -1);
  EXPECT_EQ(mGun->mRuneColor, 2);
}

// One light after another flares every 18 updates and dims by 6; the cross-fade to the cannon body takes
// 13 updates.
TEST_F(GunPowerModesTest, CannonLightsAndCrossFade) {
  LoadBalls();
  mGun->SetCannonCount(3, false, 0, -100);
  ASSERT_EQ(mGun->mPendingBodies.size(), 1u);
  Step(12);
  EXPECT_EQ(mGun->mBody.mType, FrogType_Normal);
  EXPECT_EQ(mGun->mPendingBodies.back().mAlpha, 240);
  Step(1);
  EXPECT_EQ(mGun->mBody.mType, FrogType_Cannon);
  EXPECT_EQ(mGun->mBody.mAlpha, -1);
  EXPECT_TRUE(mGun->mPendingBodies.empty());
  EXPECT_EQ(mGun->mBody.mLegsOffset, Fayn::TPoint<int>(1, 41));

  Step(18 - mGun->mUpdateCount);
  EXPECT_EQ(mGun->mCurCannonLight, 1);
  EXPECT_EQ(mGun->mCannonLights[1], 249);
  Step(18);
  EXPECT_EQ(mGun->mCurCannonLight, 2);
  EXPECT_EQ(mGun->mCannonLights[2], 249);
  EXPECT_EQ(mGun->mCannonLights[1], 249 - 18 * 6);
  Step(24);
  EXPECT_EQ(mGun->mCannonLights[1], 0);  // not below 0
  EXPECT_EQ(mGun->mCannonLights[2], 249 - 24 * 6);
}

// A spread shot hands out the middle ball and both side shots in one update and keeps an unmarked ball of
// the colour; that ball's next shot leaves an update later.
TEST_F(GunPowerModesTest, SpreadShotAndCannonCopy) {
  LoadBalls(3, 1);
  AimUp();
  mGun->SetCannonCount(1, false, 0, 0.3f);
  ASSERT_TRUE(mGun->StartFire());
  auto aFireUntilOut = [&] {
    std::vector<Fayn::Bullet*> aShots;
    int aTicks = 0;
    while (aShots.empty() && aTicks < 20) {
      Step();
      ++aTicks;
      while (Fayn::Bullet* aShot = mGun->GetFiredBullet()) aShots.push_back(aShot);
    }
    return std::make_pair(aTicks, aShots);
  };
  auto [aTicks, aShots] = aFireUntilOut();
  EXPECT_EQ(aTicks, 6);
  ASSERT_EQ(aShots.size(), 3u);
  const float t = 3.14159f - 1.570795f;
  EXPECT_FLOAT_EQ(aShots[0]->mFireAngle, t);
  EXPECT_FLOAT_EQ(aShots[1]->mFireAngle, t - 0.3f);
  EXPECT_FLOAT_EQ(aShots[2]->mFireAngle, t + 0.3f);
  for (Fayn::Bullet* aShot : aShots) EXPECT_EQ(aShot->GetColorType(), 3);
  Fayn::Bullet* aKept = mGun->GetBullet();
  ASSERT_NE(aKept, nullptr);
  EXPECT_FALSE(aKept->GetIsCannon());
  EXPECT_TRUE(aKept->mFiredCannonCopy);
  EXPECT_EQ(mGun->GetType(), FrogType_Normal);
  for (Fayn::Bullet* aShot : aShots) delete aShot;

  ASSERT_TRUE(mGun->StartFire());
  auto [aNextTicks, aNextShots] = aFireUntilOut();
  EXPECT_EQ(aNextTicks, 7);
  ASSERT_EQ(aNextShots.size(), 1u);
  EXPECT_EQ(aNextShots[0], aKept);
  delete aNextShots[0];
}

// DoLazerFrog counts shots as SetCannonCount does and does nothing in lightning mode.
TEST_F(GunPowerModesTest, LaserShotCounts) {
  struct Case {
    int mLeft;
    int mCount;
    bool mAdd;
    bool mLightning;
    int mShots;
  };
  for (const Case& c :
       {Case{2, 5, true, false, 6}, Case{2, 5, false, false, 5}, Case{0, 3, false, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.mLeft << " " << c.mCount << " " << c.mAdd);
    mGun->LevelReset();
    if (c.mLightning) mGun->DoLightningFrog(true);
    mGun->mLaserShots = c.mLeft;
    mGun->DoLazerFrog(c.mCount, c.mAdd);
    EXPECT_EQ(mGun->GetLazerCount(), c.mShots);
    EXPECT_EQ(mGun->GetType(), c.mLightning ? FrogType_Lightning : FrogType_Laser);
  }
}

// The laser frog powers up by 0.07 an update, sends four ring pulses out one after another per shot, turns
// its eye loop every third update and restarts its back pulse; after the last shot it powers down by 0.06
// and is the normal frog again on the 17th update.
TEST_F(GunPowerModesTest, LaserStrengthRingsEyeAndPulse) {
  InstallImage(Fayn::IMAGE_FROG_LAZER_EYE_LOOP_ID, 3, 2);
  LoadBalls();
  mGun->DoLazerFrog(2, false);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_LASER_TRIGGER), 1);
  ASSERT_EQ(mGun->mLaserPulse.size(), 2u);
  EXPECT_EQ(mGun->mLaserPulse[1].mEndFrame, 81);
  Step();
  EXPECT_TRUE(mGun->LaserMode());
  EXPECT_FLOAT_EQ(mGun->mLaserStrength, 0.07f);
  Step(14);
  EXPECT_FLOAT_EQ(mGun->mLaserStrength, 1.0f);
  // Cels 2, 0, 2 ... on update counts 3, 6, 9 ... of the pending, then the current laser body.
  EXPECT_EQ(mGun->mBody.mType, FrogType_Laser);
  EXPECT_EQ(mGun->mBody.mEyeLoopCel, 2);
  Step();
  EXPECT_EQ(mGun->mBody.mEyeLoopCel, 2);
  Step(2);
  EXPECT_EQ(mGun->mBody.mEyeLoopCel, 0);

  mGun->DecLazerCount();
  EXPECT_EQ(mGun->GetLazerCount(), 1);
  std::vector<int> aLit;  // the update on which each ring after the first lights
  for (int i = 1; i <= 30; ++i) {
    Step();
    for (int r = int(aLit.size()) + 1; r < 4; ++r)
      if (mGun->mLaserRings[r] == 245) aLit.push_back(i);
  }
  EXPECT_EQ(aLit, (std::vector<int>{6, 11, 16}));

  // The back pulse rises over 41 updates, falls over 41 and starts again.
  while (mGun->mUpdateCount < 81) Step();
  EXPECT_EQ(mGun->mLaserPulse[0].mStartFrame, 0);
  Step(2);
  EXPECT_EQ(mGun->mLaserPulse[0].mStartFrame, 82);

  mGun->DecLazerCount();
  Step(16);
  EXPECT_EQ(mGun->GetType(), FrogType_Laser);
  EXPECT_TRUE(mGun->LaserMode());
  Step();
  EXPECT_FALSE(mGun->LaserMode());
  EXPECT_EQ(mGun->GetType(), FrogType_Normal);
}

// A new lightning frog's beams already reach the beam end; the lists emit at their rates and follow the
// aim; a fired orb stops the emission, fades the pieces it passed and ends the lightning past the beam
// length.
TEST_F(GunPowerModesTest, LightningBeamsAndOrb) {
  LoadBalls();
  // Beams along (0.6, -0.8): the guide's target 200 away, the farthest corner 500.
  mGun->SetAngle(std::atan2(0.8f, 0.6f) + 1.570795f);
  mBoard->mGuideCenter[1] = Fayn::FaynVector3(520, 140, 0);
  mGun->DoLightningFrog(true);
  EXPECT_TRUE(mGun->LightningMode());
  EXPECT_TRUE(mGun->mLightningActive);
  EXPECT_TRUE(mGame->mSoundPlayer->HasLoopingSound(Fayn::SOUND_LIGHTNING_LOOP));
  EXPECT_FLOAT_EQ(mGun->mBeamLength, 200);
  EXPECT_FLOAT_EQ(mGun->mCornerDist, 500);
  ASSERT_FALSE(mGun->mBeams3.empty());
  EXPECT_TRUE(mGun->ShouldRemoveBeamComponent(mGun->mBeams3.back()));
  EXPECT_NEAR(mGun->mBeams3.back().mDistance, 500, 0.6);
  EXPECT_FALSE(mGun->CanSpawnPowerUp(Fayn::PowerType_Lightning));

  int anEmittedA = 0, anEmittedC = 0;
  for (int i = 0; i < 150; ++i) {
    Step();
    anEmittedA += mGun->mBeams1.front().mDistance == 0;
    anEmittedC += mGun->mBeams3.front().mDistance == 0;
    for (const auto* aList : {&mGun->mBeams1, &mGun->mBeams2, &mGun->mBeams3})
      for (const Fayn::BeamComponent& aPiece : *aList) ASSERT_LE(aPiece.mDistance, 503);
  }
  EXPECT_EQ(anEmittedA, 10);
  EXPECT_EQ(anEmittedC, 2);

  // Turning a quarter swings every piece onto the new line, (-0.8, -0.6), at its distance.
  mGun->SetDestAngle(mGun->GetAngle() + 1.570795f);
  Step();
  for (const auto* aList : {&mGun->mBeams1, &mGun->mBeams2, &mGun->mBeams3})
    for (const Fayn::BeamComponent& aPiece : *aList) {
      EXPECT_NEAR(aPiece.mX, 400 - 0.8f * aPiece.mDistance, 0.01);
      EXPECT_NEAR(aPiece.mY, 300 - 0.6f * aPiece.mDistance, 0.01);
    }

  // The playfield fires: the frog turns normal and the orb flies.
  mGun->DoLightningFrog(false);
  mGun->FireElectricOrb();
  EXPECT_FALSE(mGame->mSoundPlayer->HasLoopingSound(Fayn::SOUND_LIGHTNING_LOOP));
  std::vector<int> anAlphas;
  for (const Fayn::BeamComponent& aPiece : mGun->mBeams2) anAlphas.push_back(aPiece.mColor.mAlpha);
  Step(2);
  // Nothing new; only the farthest pieces may have been dropped, so the rest keep their places.
  ASSERT_LE(mGun->mBeams2.size(), anAlphas.size());
  int aFaded = 0;
  for (size_t i = 0; i < mGun->mBeams2.size(); ++i) {
    const Fayn::BeamComponent& aPiece = mGun->mBeams2[i];
    EXPECT_NE(aPiece.mDistance, 0);
    // Behind the orb (20 along after its first update) a piece fades; beyond it it waits.
    const bool isBehind = aPiece.mDistance <= 20;
    EXPECT_EQ(aPiece.mColor.mAlpha, anAlphas[i] - (isBehind ? 20 : 0)) << i;
    aFaded += isBehind;
  }
  EXPECT_GT(aFaded, 0);
  int aTicks = 2;
  while (mGun->mLightningActive && aTicks < 50) {
    Step();
    ++aTicks;
  }
  EXPECT_EQ(aTicks, 11);  // 20 an update, past 200
}

// The laser strip is made once per gun: the laser picture repeated down the strip every two layout units,
// then reduced to a palette; twice the size with the high-resolution art.
TEST_F(GunPowerModesTest, LaserStripRepeatsThePicture) {
  constexpr uint32_t kColor = 0xFF3366CC;
  for (const bool aHighRes : {false, true}) {
    SCOPED_TRACE(aHighRes);
    Fayn::SetGameUsesHighResArt(aHighRes);
    const int s = aHighRes ? 2 : 1;
    auto aPicture = std::make_unique<Fayn::MemoryImage>();
    aPicture->Create(20 * s, 2 * s);
    std::fill_n(aPicture->GetBits(), aPicture->PixelCount(), kColor);
    aPicture->BitsChanged();
    Fayn::Image*& aGlobal = Fayn::GetImageRefById(Fayn::IMAGE_FROG_LAZER_ID);
    mReplacedImages.emplace_back(Fayn::IMAGE_FROG_LAZER_ID, aGlobal);
    aGlobal = aPicture.get();
    mImages.push_back(std::move(aPicture));

    Fayn::Gun aGun(mBoard);
    Fayn::MemoryImage* aStrip = aGun.mLaserStrip;
    ASSERT_NE(aStrip, nullptr);
    EXPECT_EQ(aStrip->mWidth, 20 * s);
    EXPECT_EQ(aStrip->mHeight, 1000 * s);
    EXPECT_NE(aStrip->mColorTable, nullptr);
    const uint32_t* aBits = aStrip->GetBits();
    // Every row covered; the palette may move a channel by a step or two.
    EXPECT_EQ(std::count(aBits, aBits + aStrip->PixelCount(), aBits[0]), ptrdiff_t(aStrip->PixelCount()));
    for (int aShift : {0, 8, 16, 24})
      EXPECT_NEAR(int(aBits[0] >> aShift & 0xFF), int(kColor >> aShift & 0xFF), 2) << aShift;
  }
}

// The frog refuses a power-up it is using.
TEST_F(GunPowerModesTest, CanSpawnPowerUpRefusesPowersInUse) {
  struct Case {
    const char* mName;
    std::function<void(Fayn::Gun&)> mSetUp;
    bool mTriShot, mLightning, mLaser;
  };
  const std::vector<Case> kCases = {
      {"normal", nullptr, true, true, true},
      {"cannon shots left", [](Fayn::Gun& g) { g.SetCannonCount(3, false, 0, -100); }, false, true, true},
      {"last marked ball loaded", [](Fayn::Gun& g) { g.SetCannonCount(1, false, 0, -100); }, false, true,
       true},
      {"lightning", [](Fayn::Gun& g) { g.DoLightningFrog(true); }, true, false, true},
      {"laser powered",
       [](Fayn::Gun& g) {
         g.DoLazerFrog(2, false);
         g.Update();
       },
       true, true, false},
      {"laser not yet powered", [](Fayn::Gun& g) { g.DoLazerFrog(2, false); }, true, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    FreshGun(c.mSetUp);
    EXPECT_EQ(mGun->CanSpawnPowerUp(Fayn::PowerType_TriShot), c.mTriShot);
    EXPECT_EQ(mGun->CanSpawnPowerUp(Fayn::PowerType_Lightning), c.mLightning);
    EXPECT_EQ(mGun->CanSpawnPowerUp(Fayn::PowerType_Laser), c.mLaser);
    EXPECT_TRUE(mGun->CanSpawnPowerUp(Fayn::PowerType_Bomb));
  }
}

}  // namespace
