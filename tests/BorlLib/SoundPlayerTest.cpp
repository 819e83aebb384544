#include "BorlLib/SoundPlayer.h"
#include "Support/FakeSoundManager.h"
#include "Support/ShellTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using TestSupport::FakeSoundInstance;

class SoundPlayerTest : public ::testing::Test {
 protected:
  SoundPlayerTest() { mPlayer.SetSoundManager(&mManager); }

  void Updates(int theCount) {
    for (int i = 0; i < theCount; ++i) mPlayer.Update();
  }
  FakeSoundInstance* Last(int theId) {
    auto aInstances = mManager.InstancesOf(theId);
    return aInstances.empty() ? nullptr : aInstances.back();
  }

  TestSupport::FakeSoundManager mManager;  // outlives the player, which releases its instances
  BorlLib::SoundPlayer mPlayer{nullptr};
};

TEST_F(SoundPlayerTest, MinimumGapBetweenPlaysOfOneId) {
  struct Case {
    const char* mName;
    int mGap;
    std::vector<int> mAtUpdates;
    int mPlays;
  };
  const Case kCases[] = {
      {"gap 0, twice in one update", 0, {0, 0}, 1},
      {"gap 0, next update", 0, {0, 1}, 2},
      {"gap 5, five updates later", 5, {0, 5}, 1},
      {"gap 5, six updates later", 5, {0, 6}, 2},
      {"a refused play does not restart the gap", 5, {0, 3, 6}, 2},
  };
  int aId = 1;
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    int aUpdate = 0;
    for (int aAt : aCase.mAtUpdates) {
      Updates(aAt - aUpdate);
      aUpdate = aAt;
      mPlayer.Play(aId, aCase.mGap);
    }
    EXPECT_EQ(mManager.PlaysOf(aId), aCase.mPlays);
    ++aId;
  }
  // A play without an instance still counts for the gap.
  mManager.mNoChannels = true;
  mPlayer.Play(50, 3);
  mManager.mNoChannels = false;
  mPlayer.Play(50, 3);
  EXPECT_EQ(mManager.PlaysOf(50), 0);
}

TEST_F(SoundPlayerTest, PitchShiftedPlays) {
  mPlayer.PlayPitchShifted(3, 2, -500, 0);
  FakeSoundInstance* aShifted = Last(3);
  ASSERT_NE(aShifted, nullptr);
  EXPECT_EQ(aShifted->mPitch, 2);
  EXPECT_EQ(aShifted->mPan, -500);
  EXPECT_TRUE(aShifted->mAutoRelease);
  EXPECT_FALSE(aShifted->mLooping);
  // Within the gap the new instance is given back at once.
  mPlayer.PlayPitchShifted(3, 4, 0, 2);
  EXPECT_TRUE(Last(3)->mReleased);
  EXPECT_EQ(Last(3)->mPlays, 0);
  // Pitch 0 is a plain play.
  mPlayer.PlayPitchShifted(4, 0, 700, 0);
  EXPECT_EQ(Last(4)->mPitch, 0);
  EXPECT_EQ(Last(4)->mPan, 700);
  mPlayer.SetSoundManager(nullptr);
  mPlayer.PlayPitchShifted(5, 3, 0, 0);
  EXPECT_EQ(Last(5), nullptr);
}

TEST_F(SoundPlayerTest, DelayedSoundsPlayInTheUpdateAfterTheirDelay) {
  struct Case {
    int mDelay;
    int mPitch;
    int mPlaysInUpdate;  // 1-based
  };
  for (const Case& aCase : {Case{0, 0, 1}, Case{3, 2, 4}, Case{-2, 0, 1}, Case{1, -3, 2}}) {
    SCOPED_TRACE(aCase.mDelay);
    const int aId = 10 + aCase.mDelay;
    mPlayer.PlayDelayed(aId, aCase.mDelay, aCase.mPitch);
    Updates(aCase.mPlaysInUpdate - 1);
    EXPECT_EQ(mManager.PlaysOf(aId), 0);
    mPlayer.Update();
    ASSERT_EQ(mManager.PlaysOf(aId), 1);
    EXPECT_EQ(Last(aId)->mPitch, aCase.mPitch);
    Updates(3);
    EXPECT_EQ(mManager.PlaysOf(aId), 1);
  }
}

TEST_F(SoundPlayerTest, ChainedSoundsFollowTheEndOfTheFirst) {
  struct Case {
    int mWait;
    int mPitch;
    int mFollowerInUpdate;  // counted from the update that first finds the first sound ended
  };
  for (const Case& aCase : {Case{1, 0, 1}, Case{3, 2, 3}, Case{0, 0, 1}}) {
    SCOPED_TRACE(aCase.mWait);
    const int aFirst = 20 + aCase.mWait;
    const int aNext = 30 + aCase.mWait;
    mPlayer.PlayChained(aFirst, aNext, aCase.mWait, aCase.mPitch);
    FakeSoundInstance* aHeld = Last(aFirst);
    ASSERT_NE(aHeld, nullptr);
    EXPECT_EQ(aHeld->mPlays, 1);
    EXPECT_FALSE(aHeld->mAutoRelease);
    EXPECT_EQ(aHeld->mPitch, aCase.mPitch);
    Updates(5);  // still playing: the wait does not run
    EXPECT_EQ(mManager.PlaysOf(aNext), 0);
    aHeld->mPlaying = false;
    Updates(aCase.mFollowerInUpdate - 1);
    EXPECT_EQ(mManager.PlaysOf(aNext), 0);
    mPlayer.Update();
    EXPECT_EQ(mManager.PlaysOf(aNext), 1);
    EXPECT_TRUE(aHeld->mReleased);
  }
  mManager.mSilentIds.insert(40);
  mPlayer.PlayChained(40, 41, 1, 0);
  Updates(3);
  EXPECT_EQ(mManager.PlaysOf(41), 0);
}

TEST_F(SoundPlayerTest, LoopsAndFades) {
  mPlayer.Loop(5, 0.5f);
  mPlayer.Loop(5, 0.9f);
  ASSERT_EQ(mManager.InstancesOf(5).size(), 1u);
  EXPECT_DOUBLE_EQ(Last(5)->mVolume, 0.5);
  EXPECT_TRUE(Last(5)->mLooping);
  EXPECT_FALSE(Last(5)->mAutoRelease);

  struct Step {
    double mVolume;
    bool mLooping;
  };
  // Fade-out from 1.0 by 0.25: the fourth update reaches 0 and ends the loop.
  mPlayer.Loop(6, 1.0f);
  mPlayer.FadeOut(6, 0.25f);
  EXPECT_TRUE(mPlayer.IsFadingOut(6));
  FakeSoundInstance* aOut = Last(6);
  for (const Step& aStep : {Step{0.75, true}, Step{0.5, true}, Step{0.25, true}, Step{0.25, false}}) {
    mPlayer.Update();
    EXPECT_DOUBLE_EQ(aOut->mVolume, aStep.mVolume);
    EXPECT_EQ(mPlayer.HasLoopingSound(6), aStep.mLooping);
  }
  EXPECT_TRUE(aOut->mReleased);

  // Fade-in of an id that does not loop: starts at 0 and stops at its maximum.
  mPlayer.FadeIn(7, 0.25f, 0.75f);
  FakeSoundInstance* aIn = Last(7);
  ASSERT_NE(aIn, nullptr);
  EXPECT_DOUBLE_EQ(aIn->mVolume, 0.0);
  for (double aVolume : {0.25, 0.5, 0.75, 0.75}) {
    mPlayer.Update();
    EXPECT_DOUBLE_EQ(aIn->mVolume, aVolume);
  }
  EXPECT_FALSE(mPlayer.IsFadingOut(7));

  // A fade-in whose loop gets no instance leaves nothing behind for the update to touch.
  mManager.mSilentIds.insert(8);
  mPlayer.FadeIn(8, 0.1f, 1.0f);
  EXPECT_FALSE(mPlayer.HasLoopingSound(8));
  mPlayer.Update();

  mPlayer.FadeOut(99, 0.5f);  // not looping: ignored
  mPlayer.Stop(99);
  EXPECT_FALSE(mPlayer.IsFadingOut(99));
  mPlayer.StopAll();
  EXPECT_FALSE(mPlayer.HasLoopingSound(5));
  EXPECT_FALSE(mPlayer.HasLoopingSound(7));
  EXPECT_TRUE(Last(5)->mReleased);
}

TEST_F(SoundPlayerTest, MutesNest) {
  mPlayer.Loop(1, 0.5f);
  mPlayer.FadeIn(2, 0.25f, 1.0f);
  FakeSoundInstance* aLoop = Last(1);
  FakeSoundInstance* aFading = Last(2);
  mPlayer.MuteLoopingSounds(true);
  mPlayer.MuteLoopingSounds(true);
  EXPECT_DOUBLE_EQ(aLoop->mVolume, 0.0);
  mPlayer.MuteLoopingSounds(false);
  EXPECT_DOUBLE_EQ(aLoop->mVolume, 0.0);
  mPlayer.Update();  // the fade goes on from the muted volume
  EXPECT_DOUBLE_EQ(aFading->mVolume, 0.25);
  mPlayer.MuteLoopingSounds(false);
  EXPECT_DOUBLE_EQ(aLoop->mVolume, 1.0);
  aLoop->mVolume = 0.3;
  mPlayer.MuteLoopingSounds(false);  // the count stays at 0 and the loops are set again
  EXPECT_DOUBLE_EQ(aLoop->mVolume, 1.0);
  mPlayer.MuteLoopingSounds(true);
  mPlayer.ForceUnmuteLoopingSounds();
  EXPECT_DOUBLE_EQ(aLoop->mVolume, 1.0);
  mPlayer.SetShuttingDown(true);
  mPlayer.MuteLoopingSounds(true);
  EXPECT_DOUBLE_EQ(aLoop->mVolume, 1.0);
}

TEST_F(SoundPlayerTest, KeptInstances) {
  mPlayer.PlayCached(3, 400, 0);
  FakeSoundInstance* aKept = Last(3);
  ASSERT_NE(aKept, nullptr);
  EXPECT_EQ(aKept->mPan, 400);
  EXPECT_FALSE(aKept->mAutoRelease);
  mPlayer.Update();
  mPlayer.PlayCached(3, 0, 0);  // pan 0 keeps the earlier pan
  EXPECT_EQ(mManager.InstancesOf(3).size(), 1u);
  EXPECT_EQ(aKept->mPlays, 2);
  EXPECT_EQ(aKept->mPan, 400);
  mPlayer.Update();
  mPlayer.Play(3, 0);  // a plain play uses the kept instance
  EXPECT_EQ(aKept->mPlays, 3);
  EXPECT_EQ(aKept->mPan, 400);
  EXPECT_TRUE(mPlayer.IsPlayingCachedSound(3));
  mPlayer.SetVolume(3, 0.5f);
  mPlayer.IncVolume(3, 0.25f);
  EXPECT_DOUBLE_EQ(aKept->mVolume, 0.75);
  mPlayer.ReleaseCached(3);
  EXPECT_TRUE(aKept->mReleased);
  EXPECT_FALSE(mPlayer.IsPlayingCachedSound(3));

  // Ids outside the table, such as the -1 of a failed load, are ignored.
  for (int aId : {-1, 4096, -5000, 1 << 30}) {
    mPlayer.PlayCached(aId, 10, 0);
    mPlayer.SetVolume(aId, 0.5f);
    mPlayer.IncVolume(aId, 0.5f);
    EXPECT_FALSE(mPlayer.IsPlayingCachedSound(aId));
    mPlayer.ReleaseCached(aId);
    mPlayer.Play(aId, 0);
    mPlayer.PlayPitchShifted(aId, 2, 0);
    mPlayer.PlayChained(aId, aId, 0, 0);
    mPlayer.Loop(aId, 1.0f);
    EXPECT_TRUE(mManager.InstancesOf(aId).empty());
  }
  mPlayer.PlayCached(9, 0, 0);
  mPlayer.ReleaseAllCached();
  EXPECT_TRUE(Last(9)->mReleased);
}

// Also run under ThreadSanitizer.
TEST_F(SoundPlayerTest, ThreadLoopsWaitForTheMainThread) {
  std::thread([this] {
    mPlayer.Loop(1, 0.5f);
    mPlayer.FadeIn(2, 0.25f, 0.5f);
    mPlayer.Loop(2, 0.9f);  // already asked for: the first request stands
  }).join();
  EXPECT_FALSE(mPlayer.HasLoopingSound(1));
  EXPECT_FALSE(mPlayer.HasLoopingSound(2));
  EXPECT_TRUE(mManager.mInstances.empty());
  mPlayer.Update();
  ASSERT_TRUE(mPlayer.HasLoopingSound(1));
  ASSERT_TRUE(mPlayer.HasLoopingSound(2));
  EXPECT_DOUBLE_EQ(Last(1)->mVolume, 0.5);
  EXPECT_DOUBLE_EQ(Last(2)->mVolume, 0.25);  // started at 0 and faded in the same update
  mPlayer.Update();
  EXPECT_DOUBLE_EQ(Last(2)->mVolume, 0.5);
}

TEST_F(SoundPlayerTest, ThreadsAskForLoopsWhileTheMainThreadUpdates) {
  std::atomic<bool> aDone{false};
  std::thread aWorker([&] {
    for (int i = 0; i < 200; ++i) {
      mPlayer.Loop(100 + i % 20, 1.0f);
      mPlayer.FadeIn(200 + i % 20, 0.1f, 1.0f);
      mPlayer.PlayDelayed(1000 + i, 0, 1);
    }
    aDone = true;
  });
  while (!aDone) {
    mPlayer.Update();
    std::this_thread::yield();
  }
  aWorker.join();
  mPlayer.Update();
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(mPlayer.HasLoopingSound(100 + i));
    EXPECT_TRUE(mPlayer.HasLoopingSound(200 + i));
  }
  for (int i = 0; i < 200; ++i) EXPECT_EQ(mManager.PlaysOf(1000 + i), 1);
}

}  // namespace

namespace {
using SoundPlayerAppTest = ShellTest;
}  // namespace

// Inside the game the player plays through the application's sound manager and honours its shutdown flag.
TEST_F(SoundPlayerAppTest, UsesTheApplicationsSoundManagerAndShutdownFlag) {
  ShellTestApp& aApp = MakeApp();
  auto* aManager = new TestSupport::FakeSoundManager;
  delete aApp.mSoundManager;
  aApp.mSoundManager = aManager;  // the application deletes it
  {
    BorlLib::SoundPlayer aPlayer(&aApp);
    aPlayer.Play(7);
    EXPECT_EQ(aManager->PlaysOf(7), 1);
    aPlayer.Loop(8, 0.5f);
    FakeSoundInstance* aLoop = aManager->InstancesOf(8).back();
    aApp.mShutdown = true;
    aPlayer.MuteLoopingSounds(true);
    EXPECT_DOUBLE_EQ(aLoop->mVolume, 0.5);  // nothing is touched while the application shuts down
    aApp.mShutdown = false;
    aPlayer.MuteLoopingSounds(true);
    EXPECT_DOUBLE_EQ(aLoop->mVolume, 0.0);
  }
}
