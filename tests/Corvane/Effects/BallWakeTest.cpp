/*
 * Steps BallWake one update at a time and reads its wake list directly, so positions, fades and
 * lifetimes can be checked as exact numbers. Firing a ball adds one primary streak; each update
 * then moves that streak and appends side waves carrying the same ball id, until a hit stops the
 * shedding and lets the streak fade. The fixture fixes the image sizes because a wave's box, and
 * so the moment it leaves the screen, depends on them. The drawing test then matches the draws to
 * the list entry by entry.
 */
#include "LevelEffectsFixture.h"

#include "Corvane/Chains/Bullet.h"
#include "Corvane/Effects/BallWake.h"
#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class BallWakeTest : public LevelEffectsTest {
 protected:
  void SetUp() override {
    LevelEffectsTest::SetUp();
    // The streak 40 x 16 pixels, the side waves 24 x 24.
    SizeImage(Fayn::IMAGE_FX_UNDERWATER_BALL_WAKE_ID, 40, 16);
    SizeImage(Fayn::IMAGE_FX_UNDERWATER_SIDEWAKE_DARK_ID, 24, 24);
    SizeImage(Fayn::IMAGE_FX_UNDERWATER_SIDEWAKE_LIGHT_ID, 24, 24);
  }
  // The image is installed as 1 x 1 and only its size fields are overwritten, so the wake
  // arithmetic sees the wanted size without a picture that large being made.
  void SizeImage(Fayn::ResourceId theId, int theWidth, int theHeight) {
    Fayn::Image* anImage = InstallImage(theId, 1, 1);
    anImage->mWidth = theWidth;
    anImage->mHeight = theHeight;
  }
  // Each bullet sits behind its own unique_ptr, so a returned reference stays valid when a later
  // call makes the vector grow; one test holds two shots at once.
  Fayn::Bullet& Shot(float x, float y, float vx, float vy) {
    auto& aShot = mShots.emplace_back(std::make_unique<Fayn::Bullet>());
    aShot->SetPos(x, y);
    aShot->SetVelocity(vx, vy);
    return *aShot;
  }
  static size_t Count(const Fayn::BallWake& theWake, bool thePrimary) {
    return size_t(std::count_if(theWake.mWakes.begin(), theWake.mWakes.end(),
                                [&](const Fayn::WakeStruct& w) { return w.mPrimary == thePrimary; }));
  }

  std::vector<std::unique_ptr<Fayn::Bullet>> mShots;
};

TEST_F(BallWakeTest, AFiredBallsStreakStartsBehindItAndShedsFourSideWavesAnUpdate) {
  Fayn::BallWake aWake;
  Fayn::Bullet& aShot = Shot(400, 500, 0, -2);
  aShot.mFireAngle = 0.5f;
  aWake.BulletFired(&aShot);
  ASSERT_EQ(aWake.mWakes.size(), 1u);
  const Fayn::WakeStruct& aPrimary = aWake.mWakes[0];
  EXPECT_TRUE(aPrimary.mPrimary);
  EXPECT_TRUE(aPrimary.mAdditive);
  EXPECT_EQ(aPrimary.mBallId, int32_t(aShot.GetId()));
  EXPECT_FLOAT_EQ(aPrimary.mX, 400);
  // Behind means against the velocity: the shot flies up, so the streak starts 20 below it, at 500
  // + 20.
  EXPECT_FLOAT_EQ(aPrimary.mY, 520);
  EXPECT_FLOAT_EQ(aPrimary.mAngle, 0.5f);

  aWake.Update();
  ASSERT_EQ(aWake.mWakes.size(), 5u);
  // Dark 40 to the side, light 15, on each side; all with no alpha yet, moving a quarter of the speed out.
  const float kExpectedX[] = {440, 415, 360, 385};
  for (size_t i = 0; i < 4; ++i) {
    // Entry 0 is the streak and the new waves follow it. They sit at 518 because the streak moves
    // before it sheds: 520 - 2.
    const Fayn::WakeStruct& aSide = aWake.mWakes[i + 1];
    EXPECT_FALSE(aSide.mPrimary);
    EXPECT_EQ(aSide.mAdditive, i % 2 == 1);
    EXPECT_FLOAT_EQ(aSide.mX, kExpectedX[i]);
    EXPECT_FLOAT_EQ(aSide.mY, 518);
    EXPECT_FLOAT_EQ(aSide.mAlpha, 0);
    EXPECT_FLOAT_EQ(aSide.mVel.x, i < 2 ? 0.5f : -0.5f);
  }
  // A side wave fades in by 40 to 255, then out by 35.
  aWake.Update();
  // New waves go to the end of the list, so entry 1 is still the first dark wave.
  EXPECT_FLOAT_EQ(aWake.mWakes[1].mAlpha, 40);
  EXPECT_FLOAT_EQ(aWake.mWakes[1].mScale, 1.03f);
}

TEST_F(BallWakeTest, AFiftyUpdateFlightLeavesTwoHundredSideWavesAndAHitStreakFadesOut) {
  Fayn::BallWake aWake;
  Fayn::Bullet& aShot = Shot(400, 560, 0, -5);
  aWake.BulletFired(&aShot);
  size_t aMostAlive = 0;
  size_t aShed = 0;
  for (int i = 0; i < 50; ++i) {
    aWake.Update();
    aMostAlive = std::max(aMostAlive, Count(aWake, false));
    // Alpha 0 marks a wave made in this very update, since the next one takes it to 40. Each wave
    // is therefore counted once: 50 updates x 4 = 200.
    for (const Fayn::WakeStruct& w : aWake.mWakes) aShed += !w.mPrimary && w.mAlpha == 0;
  }
  EXPECT_EQ(aShed, 200u);
  // A side wave lives about fifteen updates.
  EXPECT_LE(aMostAlive, 64u);
  // A wave shows 0, then 40 to 240 in six updates, 255, and 220 down to 10 in seven, about 15
  // updates in all. At four waves an update some 60 are alive at once, inside both bounds.
  EXPECT_GE(aMostAlive, 52u);
  aWake.BulletHit(&aShot);

  // The streak, hit at 255, shows 215 after that update, then 175, 135, 95, 55, 15 and is gone.
  auto aStreak = [&]() -> const Fayn::WakeStruct* {
    for (const Fayn::WakeStruct& w : aWake.mWakes)
      if (w.mPrimary) return &w;
    return nullptr;
  };
  std::vector<int> anAlphas;
  float aSpeed = 5;
  for (int i = 0; i < 7; ++i) {
    aWake.Update();
    if (aStreak() == nullptr) break;
    // Besides fading, a hit streak loses half its speed each update: 5, then 2.5, 1.25 and so on.
    aSpeed /= 2;
    anAlphas.push_back(int(aStreak()->mAlpha));
    EXPECT_FLOAT_EQ(-aStreak()->mVel.y, aSpeed);
  }
  EXPECT_EQ(anAlphas, (std::vector<int>{215, 175, 135, 95, 55, 15}));
  EXPECT_EQ(aStreak(), nullptr);
  // The waves shed just before the hit still have their whole life of about 15 updates to run out.
  for (int i = 0; i < 20; ++i) aWake.Update();
  EXPECT_TRUE(aWake.mWakes.empty());
}

TEST_F(BallWakeTest, TwoBallsKeepSeparateWakesAndAWaveLeavingTheScreenGoesAtOnce) {
  Fayn::BallWake aWake;
  Fayn::Bullet& aFirst = Shot(200, 300, 0, -3);
  Fayn::Bullet& aSecond = Shot(600, 300, 0, -3);
  aWake.BulletFired(&aFirst);
  aWake.BulletFired(&aSecond);
  aWake.Update();
  aWake.BulletHit(&aFirst);
  // The hit marks every wake with that ball's id, side waves included, and leaves the other ball's
  // alone.
  for (const Fayn::WakeStruct& w : aWake.mWakes) EXPECT_EQ(w.mHit, w.mBallId == int32_t(aFirst.GetId()));
  aWake.Update();
  // The second ball's streak still sheds; the first's no longer does.
  size_t aNewOfSecond = 0;
  for (const Fayn::WakeStruct& w : aWake.mWakes)
    aNewOfSecond += !w.mPrimary && w.mBallId == int32_t(aSecond.GetId()) && w.mAlpha == 0;
  EXPECT_EQ(aNewOfSecond, 4u);

  // A side wave whose box has left the screen is gone before it has faded.
  Fayn::BallWake anEdge;
  Fayn::WakeStruct aWave;
  aWave.mImage = Fayn::IMAGE_FX_UNDERWATER_SIDEWAKE_DARK;
  aWave.mX = 810;  // its box reaches 798 .. 822
  aWave.mY = 300;
  aWave.mVel.x = 3;
  aWave.mAlpha = 200;
  anEdge.mWakes.push_back(aWave);
  // One update moves the wave to 813, so its box starts at 801, past the 800 wide screen, while
  // its alpha is still far from 0.
  anEdge.Update();
  EXPECT_TRUE(anEdge.mWakes.empty());

  // A reset drops every wake.
  aWake.Reset("grotto2");
  EXPECT_TRUE(aWake.mWakes.empty());
}

TEST_F(BallWakeTest, WakesDrawAdditiveOrFadedAndWithoutTheirPictureNotAtAll) {
  Fayn::BallWake aWake;
  Fayn::Bullet& aShot = Shot(400, 300, 0, -3);
  aWake.BulletFired(&aShot);
  aWake.Update();
  aWake.Update();
  const auto aDraws = Draws([&](Fayn::Graphics* g) { aWake.DrawAboveBalls(g); });
  // Two updates leave one streak and eight side waves. The equal counts mean that the four newest
  // are drawn too, although their alpha is still 0.
  ASSERT_EQ(aDraws.size(), aWake.mWakes.size());
  for (size_t i = 0; i < aDraws.size(); ++i) {
    EXPECT_EQ(aDraws[i].mAdditive, aWake.mWakes[i].mAdditive) << i;
    EXPECT_EQ(aDraws[i].mAlpha, int(aWake.mWakes[i].mAlpha)) << i;
  }
  // The group's images missing: nothing is drawn, nothing breaks.
  for (Fayn::WakeStruct& w : aWake.mWakes) w.mImage = nullptr;
  EXPECT_TRUE(Draws([&](Fayn::Graphics* g) { aWake.DrawAboveBalls(g); }).empty());
  aWake.Update();
}

}  // namespace
