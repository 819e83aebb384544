// The tiger's entrance on a first meeting: the drop, the dare, the leap, the fall, the wait behind the wall
// and the hit that starts the fight; which players see it; and the tiger's small rules (taunting, erasing
// the frog's shots before a shutdown save, copying, death-text colour).
#include "BossFixture.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Map/LTSmokeParticle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class TigerEntranceTest : public BossTest {
 protected:
  // The update in which the tiger first reaches theState; fails after theLimit updates.
  int RunUntil(Fayn::BossTiger& theTiger, int theState, int theLimit = 400) {
    for (int i = 1; i <= theLimit; ++i) {
      theTiger.Update(1);
      if (theTiger.mIntroState == theState) return i;
    }
    ADD_FAILURE() << "state " << theState << " not reached; at " << theTiger.mIntroState;
    return -1;
  }
  static std::vector<std::wstring> Taunts(const Fayn::Boss& theBoss) {
    std::vector<std::wstring> aTexts;
    for (const Fayn::TauntText& aTaunt : theBoss.mActiveTaunts) aTexts.push_back(aTaunt.mText);
    return aTexts;
  }
  // A shot ball on the tiger's hit circle (30 above its centre).
  Fayn::Bullet& ShotAt(const Fayn::BossTiger& theTiger) { return Shot(theTiger.mX, theTiger.mY - 30); }
};

TEST_F(TigerEntranceTest, TheEntranceRunsFromTheDropToTheFight) {
  Fayn::BossTiger& aTiger = StartTiger(0);
  const float aLandY = aTiger.mIntroLandY;  // where the level put it
  EXPECT_GT(aLandY, 0);
  ASSERT_EQ(aTiger.mIntroState, Fayn::BossTiger::kDescending);
  EXPECT_TRUE(mBoard->mPlayHeld);
  EXPECT_EQ(aTiger.mX, 0);
  EXPECT_EQ(aTiger.mY, -150);
  EXPECT_TRUE(aTiger.mActiveTaunts.empty());
  EXPECT_FALSE(aTiger.AllowFrogToFire());
  EXPECT_FALSE(aTiger.CanFire());
  EXPECT_FALSE(aTiger.CanTaunt());
  EXPECT_FALSE(aTiger.Collides(&ShotAt(aTiger)));

  // The drop lands after 40 updates at (W/2 - 150, the level's y); the hop lands again short of the middle.
  EXPECT_EQ(RunUntil(aTiger, Fayn::BossTiger::kDescending, 1), 1);
  for (int i = 1; i < 40; ++i) aTiger.Update(1);
  EXPECT_EQ(aTiger.mIntroLandings, 1);
  EXPECT_FLOAT_EQ(aTiger.mX, 250);
  EXPECT_FLOAT_EQ(aTiger.mY, aLandY);
  EXPECT_EQ(Plays(Fayn::SOUND_NEW_TIGER_BOSS_SMASH), 1);
  const int aHop = RunUntil(aTiger, Fayn::BossTiger::kDaring);
  EXPECT_NEAR(aHop, 25 + 41, 2);
  EXPECT_GT(aTiger.mX, 250);
  EXPECT_LT(aTiger.mX, 400);
  EXPECT_EQ(Taunts(aTiger), (std::vector<std::wstring>{L"I will munch your power and add it to mine!",
                                                       L"Do you have fight in you? Shoot me if you dare!"}));

  // The dare: the balls are random, and the frog may shoot once the first taunt has gone.
  for (int i = 0; i < 20; ++i) {
    const int aType = aTiger.GetFrogReloadType();
    EXPECT_TRUE(aType >= 0 && aType < 4) << aType;
  }
  EXPECT_FALSE(aTiger.AllowFrogToFire());
  aTiger.mActiveTaunts.erase(aTiger.mActiveTaunts.begin());
  EXPECT_TRUE(aTiger.AllowFrogToFire());
  EXPECT_TRUE(aTiger.Collides(&ShotAt(aTiger)));
  EXPECT_EQ(aTiger.mIntroState, Fayn::BossTiger::kLeapingUp);
  EXPECT_TRUE(aTiger.mActiveTaunts.empty());
  EXPECT_FALSE(aTiger.AllowFrogToFire());

  // The leap out of sight, the wait, the taunt, and the fall in two bounds.
  RunUntil(aTiger, Fayn::BossTiger::kFallingBack);
  EXPECT_EQ(aTiger.mY, -120);
  EXPECT_EQ(aTiger.mIntroTimer, 150);
  for (int i = 0; i < 150; ++i) aTiger.Update(1);
  EXPECT_EQ(Taunts(aTiger), std::vector<std::wstring>{L"You dared! How dare you?"});
  RunUntil(aTiger, Fayn::BossTiger::kWaiting);
  EXPECT_FLOAT_EQ(aTiger.mY, aLandY);
  EXPECT_EQ(aTiger.mActiveTaunts.back().mText, L"BRING FORTH THE BALLS!");

  // The wait: the chains roll in once a taunt at most is left, and are held again at their rollout point.
  aTiger.mActiveTaunts.resize(1);
  mBoard->mLevel->mAllCurvesAtRolloutPoint = false;
  aTiger.Update(1);
  EXPECT_FALSE(mBoard->mPlayHeld);
  EXPECT_FALSE(aTiger.AllowFrogToFire());
  mBoard->mLevel->mAllCurvesAtRolloutPoint = true;
  aTiger.Update(1);
  EXPECT_TRUE(mBoard->mPlayHeld);
  EXPECT_EQ(aTiger.mActiveTaunts.back().mText, L"Fiesty meal! Break through the wall and hit me again!");
  EXPECT_EQ(aTiger.mActiveTaunts.back().mDelay, 1000);
  EXPECT_TRUE(aTiger.AllowFrogToFire());

  // The hit that ends the entrance lets the chains go and calls down the tiger.
  EXPECT_TRUE(aTiger.Collides(&ShotAt(aTiger)));
  EXPECT_EQ(aTiger.mIntroState, Fayn::BossTiger::kNoIntro);
  EXPECT_FALSE(mBoard->mPlayHeld);
  EXPECT_EQ(Taunts(aTiger), (std::vector<std::wstring>{L"LITTLE FROG HAS CALLED DOWN THE TIGER!",
                                                       L"NOW HE WILL REAP THE PAIN! RAAAAAAAR!"}));
  EXPECT_EQ(aTiger.mActiveTaunts[0].mDelay, 200);
  EXPECT_TRUE(aTiger.CanFire());
  EXPECT_TRUE(aTiger.CanTaunt());
  EXPECT_EQ(aTiger.GetFrogReloadType(), -1);
}

TEST_F(TigerEntranceTest, OnlyAFirstMeetingOutsideHeroicModeHasAnEntrance) {
  struct Case {
    int mBossWins;
    bool mHeroic;
    int mState;
  };
  for (const Case& c : {Case{0, false, 1}, Case{1, false, 0}, Case{3, false, 0}, Case{0, true, 0}}) {
    mBoard->mHardMode = c.mHeroic;
    Fayn::BossTiger& aTiger = StartTiger(c.mBossWins);
    EXPECT_EQ(aTiger.mIntroState, c.mState) << c.mBossWins << " " << c.mHeroic;
    EXPECT_EQ(mBoard->mPlayHeld, c.mState != 0);
    EXPECT_EQ(aTiger.CanFire(), c.mState == 0);
    EXPECT_EQ(aTiger.mY < 0, c.mState != 0);
    mBoard->mPlayHeld = false;
    UsePlainShooter();
  }
}

TEST_F(TigerEntranceTest, TauntingAndErasingTheFrogsShotsFollowTheEntrance) {
  Fayn::BossTiger& aTiger = StartTiger(0);
  struct Case {
    int mState;
    size_t mTaunts;
    bool mCanTaunt;
    bool mErase;
  };
  const Case kCases[] = {{0, 0, true, false},  {0, 2, true, false},  {1, 1, false, true},
                         {1, 2, false, false}, {2, 0, false, true},  {2, 1, false, true},
                         {2, 2, false, false}, {3, 1, false, false}, {4, 0, false, false},
                         {5, 1, false, false}};
  for (const Case& c : kCases) {
    aTiger.mIntroState = c.mState;
    aTiger.mActiveTaunts.assign(c.mTaunts, Fayn::TauntText());
    EXPECT_EQ(aTiger.CanTaunt(), c.mCanTaunt) << c.mState << " " << c.mTaunts;
    EXPECT_EQ(aTiger.ShouldEraseBullets(), c.mErase) << c.mState << " " << c.mTaunts;
  }
}

TEST_F(TigerEntranceTest, AShutdownSaveDuringTheDareDropsTheFrogsShots) {
  for (const auto& [aState, anErased] : {std::pair{2, true}, std::pair{3, false}}) {
    Fayn::BossTiger& aTiger = StartTiger(0);
    mBoard->mLevel->mZone = 1;
    aTiger.mIntroState = aState;
    aTiger.mActiveTaunts.assign(1, Fayn::TauntText());
    mBoard->mBullets.push_back(new Fayn::Bullet());
    mBoard->mShutdownSaveDone = false;
    mBoard->DoShutdownSaveGame();
    EXPECT_EQ(mBoard->mBullets.empty(), anErased) << aState;
    mBoard->DeleteBullets();
    UsePlainShooter();
  }
}

TEST_F(TigerEntranceTest, NothingMovesBeforeTheCheckpointEffect) {
  Fayn::BossTiger& aTiger = StartTiger(0);
  mBoard->mCheckpointShown = false;
  mBoard->mLevel->mNumInZone = 6;
  LevelFrog().mSmokeParticles.push_back(new Fayn::LTSmokeParticle());  // deleted with the frog
  ASSERT_TRUE(mBoard->IsAboutToDoCheckpointEffect());
  const int aCount = aTiger.mUpdateCount;
  for (int i = 0; i < 5; ++i) aTiger.Update(1);
  EXPECT_EQ(aTiger.mY, -150);
  EXPECT_EQ(aTiger.mUpdateCount, aCount);
}

TEST_F(TigerEntranceTest, AFreshPawAndACopyOfTheTiger) {
  InstallTigerArt();
  const Fayn::BossFiringState aPaw;
  EXPECT_EQ(aPaw.mStage, 0);
  EXPECT_EQ(aPaw.mSkullScale, 1.0f);
  EXPECT_EQ(aPaw.mRaise + aPaw.mSkullX + aPaw.mSkullY + aPaw.mAngle + aPaw.mTilt + aPaw.mTargetAngle +
                aPaw.mAngleStep + aPaw.mSwipeAlpha,
            0);
  EXPECT_EQ(aPaw.mSwipeCel + aPaw.mTimer + aPaw.mBulletId, 0);

  Fayn::BossTiger aTiger;
  aTiger.mHP = 42;
  aTiger.mLeftPaw.mStage = 3;
  aTiger.mLeftPaw.mTilt = 0.25f;
  aTiger.mRightPaw.mBulletId = 9;
  aTiger.mLeanDir = -1;
  aTiger.mIntroState = 4;
  aTiger.mIntroVX = 1;
  aTiger.mIntroVY = 2;
  aTiger.mIntroAccelY = 3;
  aTiger.mIntroLandY = 4;
  aTiger.mIntroTimer = 5;
  aTiger.mIntroLandings = 6;
  auto* aSkull = new Fayn::Skull(true);
  aTiger.mDeadSkulls.push_back(aSkull);
  Fayn::BossTiger aCopy;
  aCopy = aTiger;
  EXPECT_EQ(aCopy.GetHP(), 42);
  EXPECT_EQ(aCopy.mLeftPaw.mStage, 3);
  EXPECT_EQ(aCopy.mLeftPaw.mTilt, 0.25f);
  EXPECT_EQ(aCopy.mRightPaw.mBulletId, 9);
  EXPECT_EQ(aCopy.mLeanDir, -1);
  EXPECT_EQ(aCopy.mIntroState, 4);
  EXPECT_EQ(aCopy.mIntroVX + aCopy.mIntroVY + aCopy.mIntroAccelY + aCopy.mIntroLandY, 10);
  EXPECT_EQ(aCopy.mIntroTimer * 10 + aCopy.mIntroLandings, 56);
  ASSERT_EQ(aCopy.mDeadSkulls.size(), 1u);
  EXPECT_EQ(aCopy.mDeadSkulls.front(), aSkull);  // shared, not copied
  aCopy.mDeadSkulls.clear();

  // A play copy has the entrance wish of its own and no dead skulls.
  std::unique_ptr<Fayn::Boss> aPlay(aTiger.Instantiate());
  EXPECT_TRUE(static_cast<Fayn::BossTiger&>(*aPlay).mDeadSkulls.empty());
  EXPECT_EQ(static_cast<Fayn::BossTiger&>(*aPlay).mIntroState, Fayn::BossTiger::kDescending);
}

TEST_F(TigerEntranceTest, ADeathTextLineStartsBlackAndOpaque) {
  const Fayn::BossText aLine(L"Argh");
  EXPECT_EQ(aLine.mText, L"Argh");
  EXPECT_EQ(aLine.mAlpha, 0);
  EXPECT_EQ(aLine.mColor, Fayn::Color(0, 0, 0, 255));
}

}  // namespace
