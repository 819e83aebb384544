// Walls and the tikis that drop them: pairing, the wall-down timer, damage counted towards their return,
// the walls' rise, and the sides tikis take.
#include "BossFixture.h"

#include "Corvane/Resources/ResourceTable.h"

#include <gtest/gtest.h>

namespace {

class BossWallsTest : public BossTest {
 protected:
  // Two walls guarded by two standing tikis, tiki i at (100 + 300 i, 400).
  Fayn::Boss& TwoWalls(float theHPDec = 5) {
    Definition().AddWall(100, 300, 60, 20, 1);
    Definition().AddWall(400, 300, 60, 20, 2);
    Definition().AddTiki(100, 400, 1, 0, 0, 0);
    Definition().AddTiki(400, 400, 2, 0, 0, 0);
    return StartBoss(theHPDec);
  }
  void Update(Fayn::Boss& theBoss, int theCount) {
    for (int i = 0; i < theCount; ++i) theBoss.Update(1);
  }
};

TEST_F(BossWallsTest, ShotTikisDropTheirWallsUntilTheTimerRaisesThem) {
  Fayn::Boss& aBoss = TwoWalls();
  aBoss.mWallDownTime = 500;
  EXPECT_TRUE(aBoss.mTikis[0].mIsLeft);
  EXPECT_FALSE(aBoss.mTikis[1].mIsLeft);
  EXPECT_EQ(aBoss.mWalls[0].mState, 1);
  EXPECT_EQ(aBoss.mWalls[0].mAlpha, 0);

  EXPECT_TRUE(aBoss.Collides(&Shot(130, 450)));
  EXPECT_EQ(Plays(Fayn::SOUND_TIKI_HIT), 1);
  EXPECT_EQ(aBoss.mWalls[0].mState, -1);
  EXPECT_EQ(aBoss.mWalls[1].mState, 1);
  EXPECT_EQ(aBoss.mWallDownTimer, 0);
  // Fading out, it lets the next ball through; so does its falling wall.
  EXPECT_FALSE(aBoss.Collides(&Shot(130, 450)));
  EXPECT_FALSE(aBoss.Collides(&Shot(120, 305)));
  EXPECT_TRUE(aBoss.Collides(&Shot(420, 305)));

  EXPECT_TRUE(aBoss.Collides(&Shot(430, 450)));
  EXPECT_EQ(aBoss.mWallDownTimer, 500);
  const int anAppears = Plays(Fayn::SOUND_TIKI_APPEAR);
  Update(aBoss, 499);
  EXPECT_EQ(aBoss.mWalls[0].mState, -1);
  Update(aBoss, 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(aBoss.mWalls[size_t(i)].mState, 1);
    EXPECT_FALSE(aBoss.mTikis[size_t(i)].mHit);
    EXPECT_EQ(aBoss.mTikis[size_t(i)].mAlphaDir, 1);
  }
  EXPECT_GT(Plays(Fayn::SOUND_TIKI_APPEAR), anAppears);
  // A wall rises in 32 updates, stands, and rises again at once with the appear sound.
  EXPECT_EQ(aBoss.mWalls[0].mAlpha, 8);
  Update(aBoss, 30);
  EXPECT_EQ(aBoss.mWalls[0].mAlpha, 248);
  Update(aBoss, 1);
  EXPECT_EQ(aBoss.mWalls[0].mAlpha, 255);
  EXPECT_EQ(aBoss.mWalls[0].mState, 1);
}

TEST_F(BossWallsTest, DamageBringsTheWallsBackAndDeathKeepsThemDown) {
  Fayn::Boss& aBoss = TwoWalls(7);
  aBoss.mTikiHealthRespawn = 20;
  for (Fayn::BossWall& aWall : aBoss.mWalls) aWall.mState = -1;
  aBoss.DoHit(nullptr, false);
  aBoss.DoHit(nullptr, false);
  EXPECT_EQ(aBoss.mTikiHealthDamage, 14);
  EXPECT_EQ(aBoss.mWalls[0].mState, -1);
  aBoss.DoHit(nullptr, false);
  EXPECT_EQ(aBoss.mTikiHealthDamage, 0);
  EXPECT_EQ(aBoss.mWalls[0].mState, 1);

  // A hit that damages the boss re-arms everything without a sound when the level says so.
  aBoss.mTikiHealthRespawn = 0;
  aBoss.mResetWallsOnHit = true;
  aBoss.mWalls[1].mState = -1;
  aBoss.mTikis[1].mHit = true;
  aBoss.mTikis[1].mAlphaDir = -1;
  const int anAppears = Plays(Fayn::SOUND_TIKI_APPEAR);
  aBoss.mX = 300;
  aBoss.mY = 100;
  EXPECT_TRUE(aBoss.Collides(&Shot(300, 100)));
  EXPECT_EQ(aBoss.mWalls[1].mState, 1);
  EXPECT_EQ(aBoss.mTikis[1].mAlphaDir, 1);
  EXPECT_EQ(Plays(Fayn::SOUND_TIKI_APPEAR), anAppears);

  aBoss.mWalls[0].mState = -1;
  aBoss.mHP = 0;
  aBoss.ResetWallAndTikis(0);
  EXPECT_EQ(aBoss.mWalls[0].mState, -1);
}

// Tikis slide across their band and turn at its ends; alpha climbs 12 an update after a reset.
TEST_F(BossWallsTest, TikisSlideWithinTheirBand) {
  Definition().AddTiki(300, 400, 1, 100, 0, 10);
  Definition().AddTiki(600, 400, 2, 0, 0, 0);
  Fayn::Boss& aBoss = StartBoss();
  Fayn::Tiki& aTiki = aBoss.mTikis[0];
  float aMax = aTiki.mX;
  float aMin = aTiki.mX;
  for (int i = 0; i < 60; ++i) {
    aBoss.Update(1);
    aMax = std::max(aMax, aTiki.mX);
    aMin = std::min(aMin, aTiki.mX);
  }
  EXPECT_LE(aMax, 326 + 10);
  EXPECT_GE(aMin, 226 - 10);
  EXPECT_LT(aMin, 236);
  EXPECT_EQ(aTiki.mAlpha, 255);
  aTiki.mAlpha = 0;
  for (int i = 0; i < 21; ++i) aBoss.Update(1);
  EXPECT_EQ(aTiki.mAlpha, 252);
  aBoss.Update(1);
  EXPECT_EQ(aTiki.mAlpha, 255);
}

// With one tiki or three there is no partner to compare with: each takes its side from the boss and can
// still be hit.
TEST_F(BossWallsTest, AnyNumberOfTikisGetsSidesAndHitSizes) {
  for (int aCount : {1, 3}) {
    SCOPED_TRACE(aCount);
    Definition().mTikis.clear();
    for (int i = 0; i < aCount; ++i) Definition().AddTiki(100 + 300 * i, 400, i + 1, 0, 0, 0);
    Fayn::Boss& aBoss = StartBoss();
    aBoss.mX = 350;
    for (int i = 0; i < aCount; ++i) {
      const Fayn::Tiki& aTiki = aBoss.mTikis[size_t(i)];
      EXPECT_TRUE(aTiki.mHasSide);
      EXPECT_EQ(aTiki.mAnchor.mWidth, 75);
    }
    EXPECT_TRUE(aBoss.mTikis[0].mIsLeft);
    EXPECT_TRUE(aBoss.Collides(&Shot(130, 450)));
    EXPECT_TRUE(aBoss.mTikis[0].mHit);
  }
}

}  // namespace
