// The game application's services to the playfield: sounds with a minimum gap and the pool of particle
// effects.
#include "Support/PlayfieldFixture.h"

namespace {

using GameAppTest = PlayfieldTest;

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

}  // namespace
