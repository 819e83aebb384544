#include "BorlLib/FaynBassMusicInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "Bass/TestHooks.h"
#include "FaynAppFramework/Sound/BassWrappers.h"
#include "Support/MusicTestFolder.h"

namespace {

using BorlLib::FaynBassMusicInterface;
using BorlLib::MUSIC_TRACK_1;
using BorlLib::MUSIC_TRACK_2;

constexpr int kFrames10ms = 441;

class FaynBassMusicTest : public ::testing::Test {
 protected:
  FaynBassMusicTest() : mPlayer(std::make_unique<FaynBassMusicInterface>(nullptr)) {
    mFolder.WriteModule("music/vimu.mo3", 16, 35, 125);
  }
  ~FaynBassMusicTest() override { BassTest::SetSpectrum({}); }

  void LoadBoth() { ASSERT_TRUE(mPlayer->LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, true, true)); }
  Fayn::BassMusicInfo Track(int theTrack) {
    Fayn::BassMusicInfo aInfo;
    EXPECT_TRUE(mPlayer->GetSongInfo(theTrack, &aInfo));
    return aInfo;
  }
  int Order(int theTrack) { return mPlayer->GetMusicOrder(theTrack) & 0xFFFF; }
  void Updates(int theCount) {
    for (int i = 0; i < theCount; ++i) mPlayer->Update();
  }

  TestSupport::MusicTestFolder mFolder;
  std::unique_ptr<FaynBassMusicInterface> mPlayer;
};

TEST_F(FaynBassMusicTest, PlaySongTransitions) {
  LoadBoth();
  EXPECT_EQ(mPlayer->GetChannelCount(), 35);
  EXPECT_EQ(mPlayer->GetActiveHandle(), static_cast<DWORD>(-1));

  // The first song fades up track 1 from silence at its order.
  mPlayer->PlaySong(12, 0.25f, true, false);
  EXPECT_EQ(mPlayer->GetActiveTrack(), MUSIC_TRACK_1);
  EXPECT_EQ(mPlayer->GetCurrentSong(), 12);
  EXPECT_EQ(Order(MUSIC_TRACK_1), 12);
  EXPECT_EQ(mPlayer->GetCurrentTempo(), 125.0f);
  EXPECT_EQ(Track(MUSIC_TRACK_1).mVolume, 0.0);
  Updates(4);
  EXPECT_DOUBLE_EQ(Track(MUSIC_TRACK_1).mVolume, 1.0);

  // The same song again changes nothing but the previous song.
  mPlayer->PlaySong(12, 0.25f, true, false);
  mPlayer->PlaySong(-1, 0.25f, true, false);
  EXPECT_EQ(mPlayer->GetActiveTrack(), MUSIC_TRACK_1);
  EXPECT_FALSE(mPlayer->IsPlaying(MUSIC_TRACK_2));
  EXPECT_EQ(mPlayer->GetPreviousSong(), 12);

  // With force it cross-fades to the other track.
  mPlayer->FadeChannel(33, -1.0f, 0.0f);
  mPlayer->PlaySong(12, 0.25f, true, true);
  EXPECT_EQ(mPlayer->GetActiveTrack(), MUSIC_TRACK_2);
  EXPECT_EQ(Order(MUSIC_TRACK_2), 12);
  EXPECT_TRUE(mPlayer->GetChannelFades().empty());
  EXPECT_LT(Track(MUSIC_TRACK_1).mVolumeAdd, 0.0);
  EXPECT_GT(Track(MUSIC_TRACK_2).mVolumeAdd, 0.0);
  Updates(1);
  EXPECT_TRUE(mPlayer->IsPlaying(MUSIC_TRACK_1));
  EXPECT_TRUE(mPlayer->IsPlaying(MUSIC_TRACK_2));

  // A switch during the cross-fade stops the track that was fading out at once.
  mPlayer->PlaySong(13, 0.25f, false, false);
  EXPECT_EQ(mPlayer->GetActiveTrack(), MUSIC_TRACK_1);
  EXPECT_EQ(Order(MUSIC_TRACK_1), 13);
  EXPECT_EQ(BASS_ChannelFlags(Track(MUSIC_TRACK_1).mHMusic, 0, 0), 0x200u);  // no loop
  EXPECT_LT(Track(MUSIC_TRACK_2).mVolumeAdd, 0.0);
  EXPECT_EQ(mPlayer->GetPreviousSong(), 12);
  Updates(5);
  EXPECT_FALSE(mPlayer->IsPlaying(MUSIC_TRACK_2));
  EXPECT_TRUE(mPlayer->IsPlaying(MUSIC_TRACK_1));

  // A fade speed of 0.00001 or less switches hard: full volume at once, the old track stopped.
  mPlayer->PlaySong(5, 0.00001f, true, false);
  EXPECT_EQ(mPlayer->GetActiveTrack(), MUSIC_TRACK_2);
  EXPECT_FALSE(mPlayer->IsPlaying(MUSIC_TRACK_1));
  EXPECT_EQ(Track(MUSIC_TRACK_1).mVolume, 0.0);
  EXPECT_EQ(Track(MUSIC_TRACK_2).mVolume, 1.0);
  EXPECT_EQ(Order(MUSIC_TRACK_2), 5);
}

TEST_F(FaynBassMusicTest, AFirstSongAtSpeed0StaysSilent) {
  LoadBoth();
  mPlayer->PlaySong(3, 0.0f, true, false);
  Updates(10);
  EXPECT_TRUE(mPlayer->AnyPlaying());
  EXPECT_EQ(Track(MUSIC_TRACK_1).mVolume, 0.0);
}

TEST_F(FaynBassMusicTest, QueuedSongsStartAtTheirOrderOrAtOnceWhenIdle) {
  LoadBoth();
  // Nothing plays: at once, at the queue's own speed.
  mPlayer->PlaySongWhenDone(10, 0.5f, 12, -1);
  EXPECT_EQ(mPlayer->GetPendingSong(), -1);
  EXPECT_EQ(mPlayer->GetCurrentSong(), 10);
  EXPECT_FLOAT_EQ(static_cast<float>(Track(MUSIC_TRACK_1).mVolumeAdd), BorlLib::MUSIC_FADE_SPEED);

  // Playing order 10: song 7 waits for order 12, then starts with its fade speed and loop on.
  mPlayer->PlaySongWhenDone(7, 0.01f, 12, -1);
  EXPECT_EQ(mPlayer->GetPendingSong(), 7);
  int aUpdates = 0;
  while (mPlayer->GetPendingSong() != -1 && aUpdates < 100) {
    const int aOrderBefore = Order(MUSIC_TRACK_1);
    mFolder.Bed().Render(kFrames10ms);
    mPlayer->Update();
    ++aUpdates;
    if (mPlayer->GetPendingSong() == -1) {
      EXPECT_EQ(Order(MUSIC_TRACK_1), 12) << "was " << aOrderBefore;
    }
  }
  EXPECT_EQ(mPlayer->GetCurrentSong(), 7);
  EXPECT_EQ(mPlayer->GetActiveTrack(), MUSIC_TRACK_2);
  EXPECT_FLOAT_EQ(static_cast<float>(Track(MUSIC_TRACK_2).mVolumeAdd), 0.01f);
  EXPECT_EQ(BASS_ChannelFlags(Track(MUSIC_TRACK_2).mHMusic, 0, 0), 0x204u);
  EXPECT_GT(aUpdates, 10);  // two orders of 80 ms

  // Waiting for the end: the song is due once the active track has stopped.
  mPlayer->PlaySongWhenDone(2, 0.01f, -1, -1);
  mPlayer->StopMusic(MUSIC_TRACK_2);
  EXPECT_EQ(mPlayer->GetPendingSong(), 2);
  mPlayer->Update();
  EXPECT_EQ(mPlayer->GetCurrentSong(), 2);
}

TEST_F(FaynBassMusicTest, TempoRampsAndItsRefusals) {
  LoadBoth();
  mPlayer->PlaySong(0, 0.01f, true, false);
  mPlayer->SetBPM(100.0f);
  EXPECT_EQ(mPlayer->GetBPM(), 100.0f);
  mPlayer->SetTargetBPM(90.0f, 0.5f);   // the step points away
  mPlayer->SetTargetBPM(100.0f, 1.0f);  // already there
  Updates(1);
  EXPECT_EQ(mPlayer->GetCurrentTempo(), 100.0f);
  mPlayer->SetTargetBPM(120.0f, 0.5f);
  Updates(39);
  EXPECT_FLOAT_EQ(mPlayer->GetCurrentTempo(), 119.5f);
  EXPECT_EQ(mPlayer->GetBPM(), 119.0f);
  Updates(1);
  EXPECT_EQ(mPlayer->GetCurrentTempo(), 120.0f);
  EXPECT_EQ(mPlayer->GetBPM(), 120.0f);
  Updates(5);
  EXPECT_EQ(mPlayer->GetCurrentTempo(), 120.0f);
  // Downwards too.
  mPlayer->SetTargetBPM(118.0f, -1.0f);
  Updates(2);
  EXPECT_EQ(mPlayer->GetBPM(), 118.0f);
}

TEST_F(FaynBassMusicTest, ChannelFadesRunToTheirTarget) {
  LoadBoth();
  mPlayer->PlaySong(0, 0.01f, true, false);
  const DWORD aHandle = mPlayer->GetActiveHandle();
  mPlayer->FadeChannel(33, -0.25f, 0.0f);
  ASSERT_EQ(mPlayer->GetChannelFades().size(), 1u);
  Updates(399);
  EXPECT_EQ(mPlayer->GetChannelFades().size(), 1u);
  EXPECT_EQ(Fayn::BASS_MusicGetChannelVolumeInt(aHandle, 33), 0);  // 0.25 percent truncated
  Updates(1);
  EXPECT_TRUE(mPlayer->GetChannelFades().empty());
  EXPECT_FLOAT_EQ(Fayn::BASS_MusicGetChannelVolumeFloat(aHandle, 33), 0.000001f);
  // Already at the target: nothing is added.
  mPlayer->FadeChannel(33, -0.25f, 0.0f);
  EXPECT_TRUE(mPlayer->GetChannelFades().empty());
  // A running fade takes a new step and target and goes on from where it is.
  mPlayer->FadeChannel(32, -10.0f, 0.0f);
  Updates(2);
  mPlayer->FadeChannel(32, 5.0f, 100.0f);
  ASSERT_EQ(mPlayer->GetChannelFades().size(), 1u);
  Updates(1);
  EXPECT_FLOAT_EQ(mPlayer->GetChannelFades()[0].mVolume, 85.0f);
  EXPECT_EQ(Fayn::BASS_MusicGetChannelVolumeInt(aHandle, 32), 85);
}

TEST_F(FaynBassMusicTest, AMissingTrackIsNotEnteredWhenItsChannelsAreCounted) {
  EXPECT_FALSE(mPlayer->LoadDualTrackMusic("music/missing.mo3", 0, 0.0, true, false));
  EXPECT_EQ(mPlayer->GetChannelCount(), 0);
  Fayn::BassMusicInfo aInfo;
  EXPECT_FALSE(mPlayer->GetSongInfo(MUSIC_TRACK_1, &aInfo));
  // So a later load really loads the track.
  ASSERT_TRUE(mPlayer->LoadDualTrackMusic("music/vimu.mo3", 0x100, 60.0, true, false));
  EXPECT_NE(Track(MUSIC_TRACK_1).mHMusic, 0u);
  EXPECT_EQ(mPlayer->GetChannelCount(), 35);
  EXPECT_EQ(Fayn::BASS_MusicGetAmplify(Track(MUSIC_TRACK_1).mHMusic), 6000u);
  EXPECT_EQ(BASS_ChannelFlags(Track(MUSIC_TRACK_1).mHMusic, 0, 0), 0x20304u);  // the extra flags joined
}

TEST_F(FaynBassMusicTest, TrackTwoLoadsOnAThreadWhileTheMainThreadUpdates) {
  ASSERT_TRUE(mPlayer->LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, true, false));
  mPlayer->PlaySong(1, 0.01f, true, false);
  std::atomic<bool> aLoaded{false};
  std::thread aLoader([&] {
    for (int i = 0; i < 5; ++i) mPlayer->LoadDualTrackMusic("music/vimu.mo3", 0, 0.0, false, true);
    aLoaded = true;
  });
  int aUpdates = 0;
  while (!aLoaded || aUpdates < 10) {
    mPlayer->Update();
    mFolder.Bed().Render(64);
    ++aUpdates;
  }
  aLoader.join();
  mPlayer->PlaySong(2, 0.01f, true, false);
  EXPECT_EQ(mPlayer->GetActiveTrack(), MUSIC_TRACK_2);
  EXPECT_TRUE(mPlayer->IsPlaying(MUSIC_TRACK_2));
}

// Game-mode workers start songs and the loading thread fades every track out while the main thread
// updates, ramps the tempo and asks what plays: every operation is under the player's lock.
TEST_F(FaynBassMusicTest, SongsStartOnAWorkerThreadWhileTheMainThreadUpdates) {
  LoadBoth();
  mPlayer->PlaySong(0, 0.05f, true, false);
  std::atomic<bool> aDone{false};
  std::thread aWorker([&] {
    for (int i = 1; i <= 40; ++i) {
      mPlayer->PlaySong(i % 16, i % 2 == 0 ? 0.05f : 0.0f, true, false);
      mPlayer->SetBPM(100.0f + float(i));
      if (i % 10 == 0) mPlayer->FadeOutAll(false, 0.1);
      mPlayer->PlaySongWhenDone(3, 0.05f, -1, -1);
    }
    aDone = true;
  });
  int aUpdates = 0;
  while (!aDone || aUpdates < 10) {
    mPlayer->Update();
    mPlayer->SetTargetBPM(140.0f, 1.0f);
    mPlayer->FadeChannel(32, -5.0f, 0.0f);
    EXPECT_GE(mPlayer->GetCurrentSong(), 0);
    EXPECT_LT(mPlayer->GetCurrentSong(), 16);
    (void)mPlayer->GetChannelFades();
    (void)mPlayer->AnyPlaying();
    mFolder.Bed().Render(64);
    ++aUpdates;
  }
  aWorker.join();
  const int aTrack = mPlayer->GetActiveTrack();
  EXPECT_TRUE(aTrack == MUSIC_TRACK_1 || aTrack == MUSIC_TRACK_2);
}

TEST_F(FaynBassMusicTest, TheSpectrumDisplay) {
  LoadBoth();
  mPlayer->PlaySong(0, 0.01f, true, false);
  std::vector<float> aValues(1024, 0.0f);
  aValues[1] = 1.0f;                                     // a full bar in column 0
  aValues[2] = std::numeric_limits<float>::quiet_NaN();  // no bar
  aValues[3] = 0.04f;                                    // sqrt 0.2 x 3 x 10 - 4 = 2 rows
  BassTest::SetSpectrum(aValues);
  mPlayer->InitVisualizer(8, 10);
  mPlayer->UpdateVisualizer(6, 0);  // not a multiple of 4
  EXPECT_EQ(mPlayer->GetVisualizer(), std::vector<uint8_t>(80, 0));
  mPlayer->UpdateVisualizer(8, 0);
  const std::vector<uint8_t>& aCells = mPlayer->GetVisualizer();
  auto aCell = [&](int theRow, int theColumn) { return aCells[theRow * 8 + theColumn]; };
  for (int r = 0; r < 10; ++r) EXPECT_EQ(aCell(r, 0), r + 1);
  EXPECT_EQ(aCell(4, 1), 5);  // between bars: half of 10 + 0
  EXPECT_EQ(aCell(5, 1), 0);
  EXPECT_EQ(aCell(0, 2), 0);
  EXPECT_EQ(aCell(1, 4), 2);
  EXPECT_EQ(aCell(2, 4), 0);
  // A buffer wider than the values light only bars that have one; mode 1 below 56 columns draws nothing.
  mPlayer->InitVisualizer(4096, 4);
  mPlayer->UpdateVisualizer(12, 0);
  EXPECT_EQ(mPlayer->GetVisualizer()[0], 1);
  mPlayer->InitVisualizer(40, 4);
  mPlayer->UpdateVisualizer(0, 1);
  EXPECT_EQ(mPlayer->GetVisualizer(), std::vector<uint8_t>(160, 0));
  mPlayer->InitVisualizer(56 * 2, 4);
  mPlayer->UpdateVisualizer(0, 1);
  EXPECT_EQ(mPlayer->GetVisualizer()[0], 1);  // the first band holds value 1
  EXPECT_EQ(mPlayer->GetVisualizer()[2], 0);  // two bytes narrower than its share
  // Without data the buffer stays as it was.
  BassTest::SetSpectrum({});
  mPlayer->UpdateVisualizer(4, 1);
  EXPECT_EQ(mPlayer->GetVisualizer()[0], 1);
}

}  // namespace
