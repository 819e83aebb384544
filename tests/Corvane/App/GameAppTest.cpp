// The game application's services to the playfield: resolution scaling, sounds with a minimum gap and the
// pool of particle effects.
#include "Support/PlayfieldFixture.h"

namespace {

using GameAppTest = PlayfieldTest;

TEST_F(GameAppTest, ScalingFollowsTheArtSet) {
  EXPECT_EQ(Fayn::gApp, mGame);
  EXPECT_EQ(mGame->GetBoard(), mBoard);
  // Low-resolution art: ScaleNum and ScreenScaleNum are the identity, the offset ignored.
  EXPECT_EQ(mGame->ScaleNum(10, 5), 10);
  EXPECT_EQ(mGame->DownScaleNum(624, 7), 319);
  EXPECT_EQ(mGame->DownScaleNum(-3), -1);
  EXPECT_EQ(mGame->DownScaleNum(3.0f, 0.5f), 2.0f);
  EXPECT_EQ(mGame->ScreenScaleNum(801), 801);
  EXPECT_EQ(mGame->GetResImagesDir(), "images/600/");
  Fayn::SetGameUsesHighResArt(true);
  EXPECT_EQ(mGame->ScaleNum(80), 160);
  EXPECT_EQ(mGame->ScaleNum(-80), -160);
  EXPECT_EQ(mGame->ScaleNum(10, 5), 25);
  EXPECT_EQ(mGame->ScaleNum(1.5f), 3.0f);
  EXPECT_EQ(mGame->ScaleNum(1.0, 0.0), 2.0);
  EXPECT_EQ(mGame->DownScaleNum(624), 624);
  EXPECT_EQ(mGame->ScreenScaleNum(801), 400);
  EXPECT_EQ(mGame->ScreenScaleNum(-3), -1);
  EXPECT_EQ(mGame->GetResImagesDir(), "images/1200/");
}

TEST_F(GameAppTest, PlaySampleKeepsTheMinimumGap) {
  mGame->PlaySample(7, 5);
  mGame->PlaySample(7, 5);  // same update: skipped
  EXPECT_EQ(mSounds->PlaysOf(7), 1);
  for (int i = 0; i < 6; ++i) mGame->mSoundPlayer->Update();
  mGame->PlaySample(7, 5);
  EXPECT_EQ(mSounds->PlaysOf(7), 2);
}

TEST_F(GameAppTest, EffectPoolHandsOutFreeEntriesAndTakesThemBack) {
  // Nothing pooled and no file: null.
  EXPECT_EQ(mGame->GetPIEffect("BPI", true), nullptr);
  std::vector<Fayn::PIEffect*> aPool = FillEffectPool("BPI", 2);
  aPool[0]->mFrameNum = 12;
  Fayn::PIEffect* aFirst = mGame->GetPIEffect("bpi", true);  // names ignore case
  EXPECT_EQ(aFirst, aPool[0]);
  EXPECT_EQ(aFirst->mFrameNum, 0);  // rewound
  EXPECT_EQ(mGame->GetPIEffect("BPI", false), aPool[1]);
  EXPECT_EQ(mGame->GetPIEffect("BPI", true), nullptr);  // all in use
  Fayn::PIEffect aStranger;
  mGame->ReleaseGenericCachedEffect(&aStranger);  // not pooled: ignored
  mGame->ReleaseGenericCachedEffect(nullptr);
  mGame->ReleaseGenericCachedEffect(aPool[1]);
  EXPECT_EQ(mGame->GetPIEffect("BPI", true), aPool[1]);
  mGame->SetAchievement("trigger_powerup");
}

TEST_F(GameAppTest, HardModeFollowsTheSelection) {
  EXPECT_FALSE(mGame->IsHardMode());
  mGame->mHardModeSelected = true;
  EXPECT_TRUE(mGame->IsHardMode());
}

}  // namespace
