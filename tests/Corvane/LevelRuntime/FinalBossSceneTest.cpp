// The final-boss level's scene, update by update, on the stand-in boss6part1 as the loader reads it: the
// opening from InitFinalBossLevel to play, the closing with the board's hand-offs, and the same runs with
// no composition, explosion or flight.
#include "FinalBossFixture.h"

#include "Corvane/Effects/FrogFlyOff.h"

#include "FaynAppFramework/Particles/PIEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

using FinalBossSceneTest = FinalBossTest;

TEST_F(FinalBossSceneTest, InitPlacesTheBossOffTheLeftEdgeFromTheStartCompositionsWidth) {
  struct Case {
    bool mHighRes;
    bool mWithComp;
    float mX, mY, mTargetX, mTargetY;
  };
  // A "start" 400 wide; x = -w - 500 and the rest in the high-resolution layout, halved for the low one.
  const Case kCases[] = {{false, true, -450, -460, -260, -231},
                         {true, true, -900, -920, -520, -462},
                         {false, false, -250, -460, -260, -231}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mHighRes << c.mWithComp);
    Fayn::SetGameUsesHighResArt(c.mHighRes);
    if (!c.mWithComp) mGame->mCompositionMaker = nullptr;
    for (Fayn::Torch& aTorch : mLevel->mTorches)
      aTorch.mBurning = false, aTorch.mPutOut = true, aTorch.mVisible = false;
    mLevel->mEndTextAlpha[1] = 40;
    mBoard->mPlayHeld = false;
    mLevel->InitFinalBossLevel();
    EXPECT_EQ(mGame->mCompositionPaths.back(), "pax/cloakedboss.pax");
    EXPECT_EQ(mLevel->mCloakedBossComp != nullptr, c.mWithComp);
    EXPECT_FLOAT_EQ(mLevel->mCloakedBossX, c.mX);
    EXPECT_FLOAT_EQ(mLevel->mCloakedBossY, c.mY);
    EXPECT_FLOAT_EQ(mLevel->mCloakedBossTargetX, c.mTargetX);
    EXPECT_FLOAT_EQ(mLevel->mCloakedBossTargetY, c.mTargetY);
    // Fifty steps to the target.
    EXPECT_FLOAT_EQ(mLevel->mCloakedBossVX, (c.mTargetX - c.mX) / 50);
    EXPECT_FLOAT_EQ(mLevel->mCloakedBossVY, (c.mTargetY - c.mY) / 50);
    EXPECT_EQ(mLevel->mFinalBossState, 0);
    EXPECT_EQ(mLevel->mFinalBossTimer, 150);
    EXPECT_FLOAT_EQ(mLevel->mTauntFade, 700);
    EXPECT_TRUE(mLevel->mFinalBossIntro);
    EXPECT_TRUE(mBoard->mPlayHeld);
    EXPECT_EQ(mLevel->mEndTextAlpha[1], 0);
    for (const Fayn::Torch& aTorch : mLevel->mTorches)
      EXPECT_TRUE(aTorch.mBurning && aTorch.mVisible && !aTorch.mPutOut);
  }
}

// The opening with compositions, as play sees it: the landing, the squish back to full size, four eggs
// 100 updates apart with the rattle played only when the wait is over, the torches out until the boss has
// shrunk away and relit after, and the frog's jump handing play over.
TEST_F(FinalBossSceneTest, OpeningRunsFromTheLandingToPlay) {
  mComps.mSizes["rattle"] = 1;
  mLevel->InitFinalBossLevel();
  const float anAngle = mFrog->GetAngle();
  std::map<int, int> anEntered;  // state -> update it was entered on
  std::vector<int> anEggThrows;
  float aSmallest = 1;  // the boss's scale while it squishes
  bool allOutInShrink = true;
  bool tauntHeldEarly = true;
  for (int u = 1; u <= 2000 && mLevel->mFinalBossState != 6; ++u) {
    const int aState = mLevel->mFinalBossState;
    const size_t anEggs = mLevel->mTorchEggs.size();
    Step();
    if (mLevel->mFinalBossState != aState) anEntered[mLevel->mFinalBossState] = u;
    if (mLevel->mTorchEggs.size() != anEggs) anEggThrows.push_back(u);
    if (aState == 1) aSmallest = std::min(aSmallest, mLevel->mCloakedBossScale);
    if (mLevel->mFinalBossState == 3)
      for (const Fayn::Torch& aTorch : mLevel->mTorches) allOutInShrink = allOutInShrink && !aTorch.mBurning;
    if (mLevel->mFinalBossState <= 4 && mLevel->mTauntFade != 700) tauntHeldEarly = false;
    if (mLevel->mFinalBossState == 5) {
      EXPECT_NE(mLevel->mFrogFlyOff, nullptr);
    }
  }
  ASSERT_EQ(mLevel->mFinalBossState, 6);
  // The boss waits 150 updates, then takes its 50 steps (a float sum may need one more to clamp).
  EXPECT_NEAR(anEntered[1], 150 + 49, 1);
  EXPECT_FLOAT_EQ(mLevel->mCloakedBossX, mLevel->mCloakedBossTargetX);
  // Squished to 0.97 on the squish's frame 15, swelling back by 0.03 / (30 - 15) an update.
  EXPECT_NEAR(aSmallest, 0.972f, 1e-5f);
  ASSERT_EQ(anEggThrows.size(), 4u);
  for (size_t i = 1; i < anEggThrows.size(); ++i) EXPECT_EQ(anEggThrows[i] - anEggThrows[i - 1], 100);
  EXPECT_EQ(anEggThrows[0], anEntered[2] + 100);
  EXPECT_EQ(mComps.Get("rattle")->mUpdates, 4);
  EXPECT_TRUE(allOutInShrink);
  EXPECT_TRUE(tauntHeldEarly);
  for (const Fayn::Torch& aTorch : mLevel->mTorches) EXPECT_TRUE(aTorch.mBurning);
  // The wait, then growing back by 0.02 an update from the update the torches are relit.
  EXPECT_NEAR(anEntered[5] - anEntered[4], 150 + 49, 1);
  EXPECT_EQ(mLevel->mFrogFlyOff, nullptr);
  EXPECT_FLOAT_EQ(mFrog->GetAngle(), anAngle);
  EXPECT_FALSE(mBoard->mPlayHeld);
  EXPECT_FALSE(mLevel->mFinalBossIntro);
  EXPECT_TRUE(mLevel->mFinalBossIntroDone);
  EXPECT_LT(mLevel->mTauntFade, 700);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CLOAKED_DAIS_LANDING), 1);
  EXPECT_GE(mSounds->PlaysOf(Fayn::SOUND_NEW_TORCH_EXTINGUISHED), 1);
  EXPECT_GE(mSounds->PlaysOf(Fayn::SOUND_NEW_DAIS_LOWERING), 1);
}

// The eggs' torches: out while the opening runs, which never ends the level; all out in play does.
TEST_F(FinalBossSceneTest, AllTorchesOutOnlyInPlay) {
  struct Case {
    int mState;
    int mLit;  // torches left burning
    bool mOut;
  };
  const Case kCases[] = {{2, 0, false}, {6, 0, true}, {6, 1, false}, {7, 0, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mState << " " << c.mLit);
    mLevel->mFinalBossState = c.mState;
    for (size_t i = 0; i < mLevel->mTorches.size(); ++i) mLevel->mTorches[i].mBurning = int(i) < c.mLit;
    EXPECT_EQ(mLevel->AllTorchesOut(), c.mOut);
  }
  // A fifth torch has no quarter to shade but still has to be shot out.
  mLevel->mFinalBossState = 6;
  mLevel->AddTorch(300, 300, 10, 10);
  EXPECT_FALSE(mLevel->AllTorchesOut());
  mLevel->mTorches.clear();
  EXPECT_FALSE(mLevel->AllTorchesOut());
}

// Without a composition, a frog or torches enough for the eggs, the opening still reaches play: a missing
// composition is finished at once and of no length, no frog means no jump, and an egg without its torch
// is ignored.
TEST_F(FinalBossSceneTest, OpeningReachesPlayWithoutCompositionFrogOrFourTorches) {
  // No animation file can be read yet.
  EXPECT_EQ(mGame->Fayn::GameApp::LoadComposition("pax/cloakedboss.pax", ""), nullptr);
  EXPECT_EQ(AELib::CompositionMgr().GetComposition("start"), nullptr);
  mGame->mCompositionMaker = nullptr;
  mLevel->mGun = nullptr;
  mLevel->mTorches.resize(2);
  mLevel->InitFinalBossLevel();
  std::vector<int> anEggThrows;
  int aLanded = 0;
  for (int u = 1; u <= 2000 && mLevel->mFinalBossState != 6; ++u) {
    const size_t anEggs = mLevel->mTorchEggs.size();
    Step();
    if (aLanded == 0 && mLevel->mFinalBossState == 1) aLanded = u;
    if (mLevel->mTorchEggs.size() != anEggs) anEggThrows.push_back(u - aLanded);
  }
  EXPECT_EQ(mLevel->mFinalBossState, 6);
  // A squish of no length, then a throw every 100 updates.
  EXPECT_EQ(anEggThrows, (std::vector<int>{101, 201, 301, 401}));
  EXPECT_FLOAT_EQ(mLevel->mCloakedBossScale, 1);
  EXPECT_FALSE(mBoard->mPlayHeld);
}

// The closing: the rumble sheds rocks beside the dais while the screen blacks out, the boss shrinks away;
// on the level after, rocks fall while the board fades in, the frog's leaving jump moves it, the boss comes
// down, the lines fade in one after the other, the clap and the explosion uncover the boss.
TEST_F(FinalBossSceneTest, ClosingRunsThroughTheBoardsHandOffs) {
  mLevel->mFinalBossState = 7;  // as the board starts the closing
  mLevel->mFinalBossTimer = 150;
  mLevel->mCloakedBossScale = 1;
  mBoard->mEndTorchFadeStep = 2;
  size_t aMostRocks = 0;
  mGame->mCursorNum = 1;
  int u = 0;
  while (mLevel->mFinalBossState == 7 && u < 1000) {
    ++u;
    Step();
    aMostRocks = std::max(aMostRocks, mLevel->mDaisRocks.size());
  }
  // 255 / 1.5 updates to black, the countdown of 150 starting on the last of them.
  EXPECT_EQ(u, 170 + 149);
  EXPECT_EQ(mLevel->mFinalBossState, 8);
  EXPECT_FLOAT_EQ(mLevel->mBlackoutAlpha, 255);
  EXPECT_EQ(mLevel->mDaisShake, 0);
  EXPECT_GT(aMostRocks, 0u);
  EXPECT_EQ(mGame->mCursorNum, 0);
  for (u = 0; mLevel->mFinalBossState == 8 && u < 1000; ++u) Step();
  EXPECT_EQ(mLevel->mFinalBossState, 9);
  EXPECT_FLOAT_EQ(mLevel->mCloakedBossScale, 0);
  // The board holds state 9 until it has switched levels; nothing moves meanwhile.
  for (u = 0; u < 20; ++u) Step();
  EXPECT_EQ(mLevel->mFinalBossState, 9);

  Fayn::Level& aNext = NextLevel();
  aNext.mFinalBossState = 9;
  aNext.mShowBoss = false;
  aNext.mCloakedBossY = -40;
  mBoard->mEndTorchFadeStep = -2;
  for (u = 0; u < 10; ++u) Step(aNext);
  EXPECT_EQ(aNext.mDaisRocks.size(), 5u);  // one every other update
  mBoard->mEndTorchFadeStep = 0;
  aNext.mFinalBossState = 10;
  aNext.mFrogFlyOff = new Fayn::FrogFlyOff();
  aNext.mFrogFlyOff->JumpIn(mFrog, 400, mFrog->GetCenterY(), false, 400, INT_MAX);
  for (u = 0; aNext.mFinalBossState == 10 && u < 1000; ++u) Step(aNext);
  EXPECT_EQ(u, 80);
  EXPECT_EQ(aNext.mFrogFlyOff, nullptr);
  EXPECT_NEAR(mFrog->GetCenterX(), 400, 1);
  // 100 updates' wait, then 10 a update down to 0.
  for (u = 0; aNext.mFinalBossState == 11 && u < 1000; ++u) Step(aNext);
  EXPECT_EQ(u, 100 + 3);
  ASSERT_EQ(aNext.mFinalBossState, 12);

  auto* anExplosion = new Fayn::PIEffect();
  anExplosion->mLastFrameNum = 200;
  aNext.mCloakExplosion = anExplosion;
  mBoard->mContinueOnLoad = true;
  mBoard->mLevelJustStarted = true;
  int aSecondStart = 0;
  int aThirdStart = 0;
  for (int f = 1; f <= 514; ++f) {
    Step(aNext);
    if (aSecondStart == 0 && aNext.mEndTextAlpha[1] > 0) {
      aSecondStart = f;
      EXPECT_GE(aNext.mEndTextAlpha[0], 128);
    }
    if (aThirdStart == 0 && aNext.mEndTextAlpha[2] > 0) aThirdStart = f;
  }
  EXPECT_EQ(aSecondStart, 64);  // the first line rises by 2 to 128
  EXPECT_EQ(aThirdStart, 127);
  EXPECT_EQ(aNext.mClapCel, 1);  // from -1, on 504 and 510
  EXPECT_FALSE(aNext.mShowBoss);
  anExplosion->mFrameNum = 135;
  Step(aNext);
  EXPECT_TRUE(aNext.mShowBoss);
  EXPECT_EQ(aNext.mFinalBossState, 12);
  anExplosion->mFrameNum = 200;
  Step(aNext);
  EXPECT_EQ(aNext.mFinalBossState, 13);
  EXPECT_FALSE(mBoard->mContinueOnLoad);
  EXPECT_FALSE(mBoard->mLevelJustStarted);
}

// With no fly-off in state 10 and no explosion in state 12 the closing still ends: the jump counts as
// done and the boss is simply there once the lines have faded.
TEST_F(FinalBossSceneTest, ClosingEndsWithoutFlightOrExplosion) {
  Fayn::Level& aNext = NextLevel();
  aNext.mFinalBossState = 10;
  aNext.mCloakedBossY = -10;
  aNext.mShowBoss = false;
  int u = 0;
  for (; aNext.mFinalBossState != 13 && u < 2000; ++u) {
    Step(aNext);
    if (aNext.mFinalBossState == 12 && aNext.mFinalBossTimer == 515) {
      EXPECT_GT(aNext.mEndTextAlpha[2], 0);
    }
  }
  EXPECT_EQ(aNext.mFinalBossState, 13);
  // The third line reaches 255 by 500 and is gone 128 updates later.
  EXPECT_EQ(aNext.mFinalBossTimer, 500 + 127);
  EXPECT_TRUE(aNext.mShowBoss);
  for (float anAlpha : aNext.mEndTextAlpha) EXPECT_EQ(anAlpha, 0);
  // The clap's sixth cel sounds it.
  EXPECT_EQ(aNext.mClapCel, (627 - 500) / 6 - 1);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_NEW_CLOAKED_CLAP), 1);
}

// Rocks whose image is missing are never added; a level without rocks simply has none falling.
TEST_F(FinalBossSceneTest, RocksWithoutImagesAreNotAdded) {
  for (Fayn::ResourceId anId : kRockIds) Fayn::GetImageRefById(anId) = nullptr;
  mLevel->mFinalBossState = 7;
  mLevel->mFinalBossTimer = 150;
  for (int u = 0; u < 100; ++u) Step();
  EXPECT_TRUE(mLevel->mDaisRocks.empty());
}

}  // namespace
