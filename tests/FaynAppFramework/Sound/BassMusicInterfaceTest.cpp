/*
 * Plays modules and wave streams through BassMusicInterface and compares its own song records with
 * what the BASS library reports for the same handles. The fixture pairs a temporary music folder
 * with a player; tests load a song under an id, start or fade it, and call Update by hand, since
 * each Update moves a fade by one step. A table of small cases covers loading, fades and volume
 * limits, and longer tests cover start positions, flags and pausing. The last tests call the
 * wrapper functions directly, check how a missing library ends the program, and check which player
 * the application creates.
 */
#include "FaynAppFramework/Sound/BassMusicInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FaynAppFramework/Sound/BassLoader.h"
#include "FaynAppFramework/Sound/BassWrappers.h"
#include "Support/FakeClock.h"
#include "Support/MusicTestFolder.h"
#include "Support/ShellTestApp.h"
#include "Support/SoundFileBytes.h"

namespace {

using Fayn::BassMusicInfo;
using Fayn::BassMusicInterface;

constexpr int kSong = 7;

// Each frame holds the same sample, so the rendered level can be worked out beforehand: 16384 /
// 32768 = 0.5 at full volume.
std::string FlatWav(int theFrames, int16_t theLevel) {
  std::string aData;
  for (int i = 0; i < theFrames; ++i) TestSupport::AppendLE(aData, static_cast<uint16_t>(theLevel), 2);
  return TestSupport::PcmWav(1, 44100, 16, aData);
}

// Public: the edge-case table's entries drive the fixture.
class BassMusicTest : public ::testing::Test {
 public:
  BassMusicTest() : mPlayer(std::make_unique<BassMusicInterface>(nullptr)) {}

  // Returns a copy taken at the time of the call, so tests ask again after each change. An unknown
  // id is reported as a failure, but the caller goes on with an empty record.
  BassMusicInfo Info(int theId = kSong) {
    BassMusicInfo aInfo;
    EXPECT_TRUE(mPlayer->GetSongInfo(theId, &aInfo));
    return aInfo;
  }
  // The volume the library holds for a song.
  float LibraryVolume(int theId = kSong) {
    // No volume is negative, so a read that fails shows up as -1.
    float aValue = -1.0f;
    BASS_ChannelGetAttribute(Info(theId).GetHandle(), BASS_ATTRIB_VOL, &aValue);
    return aValue;
  }
  void Updates(int theCount) {
    for (int i = 0; i < theCount; ++i) mPlayer->Update();
  }
  // A failed ASSERT in here leaves only this helper; the calling test goes on.
  void LoadModule() { ASSERT_TRUE(mPlayer->LoadMusic(kSong, mFolder.WriteModule("music/songs.mo3"))); }

  // Declared before the player, so the folder exists first and is destroyed last, after the player
  // has let go of its songs.
  TestSupport::MusicTestFolder mFolder;
  std::unique_ptr<BassMusicInterface> mPlayer;
};

struct EdgeCase {
  const char* mName;
  std::function<void(BassMusicTest&)> mRun;
};

// The cases share one fixture. An ASSERT that fails inside a case ends only that case, and the
// loop moves on to the next.
TEST_F(BassMusicTest, EdgeCases) {
  const EdgeCase kCases[] = {
      {"extensions in any case make streams; others and none make modules",
       [](BassMusicTest& t) {
         t.mFolder.WriteData("Tone.OGG", FlatWav(441, 100));  // content is probed, the name only routes
         t.mFolder.WriteModule("plain");
         ASSERT_TRUE(t.mPlayer->LoadMusic(1, "tone.ogg"));  // case ignored by the file layer
         ASSERT_TRUE(t.mPlayer->LoadMusic(2, "plain"));
         // A song has either a stream handle or a module handle; the other one stays 0.
         EXPECT_NE(t.Info(1).mHStream, 0u);
         EXPECT_EQ(t.Info(1).mHMusic, 0u);
         EXPECT_NE(t.Info(2).mHMusic, 0u);
       }},
      {"a missing module loads nothing",
       [](BassMusicTest& t) {
         EXPECT_FALSE(t.mPlayer->LoadMusic(kSong, "music/missing.mo3"));
         BassMusicInfo aInfo;
         EXPECT_FALSE(t.mPlayer->GetSongInfo(kSong, &aInfo));
         EXPECT_FALSE(t.mPlayer->IsPlaying(kSong));
         EXPECT_EQ(t.mPlayer->GetMusicOrder(kSong), -1);
       }},
      {"a second load under a used id keeps the first song and frees the new handle",
       [](BassMusicTest& t) {
         t.LoadModule();
         const uint32_t aFirst = t.Info().mHMusic;
         t.mFolder.WriteData("other.wav", FlatWav(441, 100));
         // The call answers true although the new file is dropped: the id does have a song, just
         // not this one.
         EXPECT_TRUE(t.mPlayer->LoadMusic(kSong, "other.wav"));
         EXPECT_EQ(t.Info().mHMusic, aFirst);
         EXPECT_EQ(t.Info().mHStream, 0u);
         // The dropped stream's handle is never handed out, so it is worked out as the one after
         // aFirst. This counts on the library numbering its handles in sequence.
         EXPECT_EQ(BASS_ChannelIsActive(aFirst + 1), BASS_ACTIVE_STOPPED);
         EXPECT_FALSE(BASS_StreamFree(aFirst + 1));  // already gone
       }},
      {"a fade-in after loading rises from 0 to the maximum",
       [](BassMusicTest& t) {
         t.LoadModule();
         // The third argument is the volume added per update: two updates give 0.5, the fourth
         // reaches 1.0. By the fifth the step must be cleared.
         t.mPlayer->FadeIn(kSong, 0, 0.25, false);
         EXPECT_TRUE(t.mPlayer->IsPlaying(kSong));
         EXPECT_EQ(t.LibraryVolume(), 0.0f);
         t.Updates(2);
         EXPECT_DOUBLE_EQ(t.Info().mVolume, 0.5);
         EXPECT_FLOAT_EQ(t.LibraryVolume(), 0.5f);
         t.Updates(3);
         EXPECT_DOUBLE_EQ(t.Info().mVolume, 1.0);
         EXPECT_EQ(t.Info().mVolumeAdd, 0.0);
       }},
      {"a fade-in after playing ends on the first update at the maximum",
       [](BassMusicTest& t) {
         t.LoadModule();
         // The typed last argument picks this player's own overload; the one that takes a float
         // does nothing here.
         t.mPlayer->PlayMusic(kSong, 0, false, uint64_t{0});
         // The fade goes on from the current volume of 1.0 instead of dropping to 0. One step
         // gives 1.01, which is held at 1.0 and ends the fade; a restart from 0 would show 0.01.
         t.mPlayer->FadeIn(kSong, 0, 0.01, false);
         t.Updates(1);
         EXPECT_DOUBLE_EQ(t.Info().mVolume, 1.0);
         EXPECT_EQ(t.Info().mVolumeAdd, 0.0);
       }},
      {"a fade-out at volume 0 starts no fade and stops nothing",
       [](BassMusicTest& t) {
         t.LoadModule();
         t.mPlayer->FadeIn(kSong, 0, 0.0, false);  // playing, silent
         // With the volume already at 0 no step is set, so the updates have nothing to move and
         // the stop flag is never acted on.
         t.mPlayer->FadeOut(kSong, true, 0.1);
         EXPECT_EQ(t.Info().mVolumeAdd, 0.0);
         t.Updates(3);
         EXPECT_TRUE(t.mPlayer->IsPlaying(kSong));
       }},
      {"a fade-out without the stop flag plays on silently; with it the song stops",
       [](BassMusicTest& t) {
         t.LoadModule();
         t.mPlayer->PlayMusic(kSong, 0, false, uint64_t{0});
         // Goes 1.0, 0.5, 0.0, and the third step to -0.5 is held at 0.
         t.mPlayer->FadeOut(kSong, false, 0.5);
         t.Updates(3);
         EXPECT_EQ(t.Info().mVolume, 0.0);
         EXPECT_TRUE(t.mPlayer->IsPlaying(kSong));
         // Playing again puts the volume back to 1.0, so the second fade runs through the same
         // numbers as the first.
         t.mPlayer->PlayMusic(kSong, 0, false, uint64_t{0});
         t.mPlayer->FadeOut(kSong, true, 0.5);
         t.Updates(2);
         EXPECT_TRUE(t.mPlayer->IsPlaying(kSong));  // exactly 0 is not below it
         t.Updates(1);
         EXPECT_FALSE(t.mPlayer->IsPlaying(kSong));
       }},
      {"a lowered maximum lowers the volume at once and caps a later fade-in",
       [](BassMusicTest& t) {
         t.LoadModule();
         t.mPlayer->PlayMusic(kSong, 0, false, uint64_t{0});
         t.mPlayer->SetSongMaxVolume(kSong, 0.5);
         EXPECT_DOUBLE_EQ(t.Info().mVolume, 0.5);
         EXPECT_FLOAT_EQ(t.LibraryVolume(), 0.5f);
         t.mPlayer->StopMusic(kSong);
         // Even from 0, steps of 0.2 pass the limit at the third update, where 0.6 is held at 0.5.
         // Ten updates leave ample room for an overshoot to show.
         t.mPlayer->FadeIn(kSong, 0, 0.2, false);
         t.Updates(10);
         EXPECT_DOUBLE_EQ(t.Info().mVolume, 0.5);
       }},
      {"volumes reach the library in whole percent",
       [](BassMusicTest& t) {
         t.LoadModule();
         // 0.5 and 0.9 percent both become 0: the fraction is cut off, not rounded. In the same
         // way 45.6 percent is sent as 45.
         for (double aVolume : {0.005, 0.009}) {
           t.mPlayer->SetSongVolume(kSong, aVolume);
           EXPECT_EQ(t.LibraryVolume(), 0.0f) << aVolume;
         }
         t.mPlayer->SetSongVolume(kSong, 0.456);
         EXPECT_FLOAT_EQ(t.LibraryVolume(), 0.45f);
       }},
      {"a channel set to 0 percent is sent as 0.000001",
       [](BassMusicTest& t) {
         t.LoadModule();
         const uint32_t aHandle = t.Info().mHMusic;
         Fayn::BASS_MusicSetChannelVolumeInt(aHandle, 3, 0);
         EXPECT_FLOAT_EQ(Fayn::BASS_MusicGetChannelVolumeFloat(aHandle, 3), 0.000001f);
         EXPECT_EQ(Fayn::BASS_MusicGetChannelVolumeInt(aHandle, 3), 0);
         EXPECT_EQ(Fayn::BASS_MusicGetChannelVolumeInt(aHandle, 35), -1);  // beyond the module's channels
       }},
      {"the base's play form does nothing on this player",
       [](BassMusicTest& t) {
         t.LoadModule();
         // The float argument selects the inherited form.
         t.mPlayer->PlayMusic(kSong, 0, false, 0.0f);
         EXPECT_FALSE(t.mPlayer->IsPlaying(kSong));
       }},
  };
  for (const EdgeCase& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // Frees kSong for the next case; otherwise its load would keep the previous song. Files
    // written by earlier cases stay in the folder.
    mPlayer->UnloadAllMusic();
    aCase.mRun(*this);
  }
}

TEST_F(BassMusicTest, ModulesStartAtTheirOrderAndFallBackToTheStart) {
  LoadModule();
  const uint32_t aHandle = Info().mHMusic;
  mPlayer->PlayMusic(kSong, 3, false, uint64_t{0});
  EXPECT_EQ(mPlayer->GetMusicOrder(kSong), 3);
  // A zero mask changes nothing and just returns the current flags. This value and the one after
  // the next play differ by 4, BASS_SAMPLE_LOOP, which goes when the third argument is true.
  EXPECT_EQ(BASS_ChannelFlags(aHandle, 0, 0), 0x400204u);
  // -1 asks for order 65535, which the library refuses: the module plays from order 0.
  mPlayer->PlayMusic(kSong, -1, true, uint64_t{0});
  EXPECT_EQ(mPlayer->GetMusicOrder(kSong), 0);
  EXPECT_EQ(BASS_ChannelFlags(aHandle, 0, 0), 0x400200u);
  // A start position with bit 31 set is an order and row.
  mPlayer->PlayMusic(kSong, 0, false, uint64_t{0x80000000u | 5 | (2u << 16)});
  EXPECT_EQ(mPlayer->GetMusicOrder(kSong), 5 | (2 << 16));
  // A fade-in from -1 restarts the module with its flags unchanged.
  mFolder.Bed().Render(4410);
  // The last argument asks for no looping, yet the loop bit stays, because -1 passes no new flags.
  mPlayer->FadeIn(kSong, -1, 0.1, true);
  EXPECT_EQ(mPlayer->GetMusicOrder(kSong), 0);
  EXPECT_EQ(BASS_ChannelFlags(aHandle, 0, 0), 0x400204u);
  // With a real order the flags are replaced: the loop bit goes, and so does the 0x400000 that
  // PlayMusic had set.
  mPlayer->FadeIn(kSong, 2, 0.1, true);
  EXPECT_EQ(mPlayer->GetMusicOrder(kSong), 2);
  EXPECT_EQ(BASS_ChannelFlags(aHandle, 0, 0), 0x200u);
}

TEST_F(BassMusicTest, StreamsStartAtAByteOffsetAndLoopUnlessAskedNot) {
  mFolder.WriteData("flat.wav", FlatWav(44100, 16384));
  ASSERT_TRUE(mPlayer->LoadMusic(kSong, "flat.wav"));
  const uint32_t aHandle = Info().mHStream;
  // For a stream the second argument counts bytes, not orders: 2000 bytes are 1000 frames of
  // 16-bit mono.
  mPlayer->PlayMusic(kSong, 2000, false, uint64_t{0});
  EXPECT_EQ(BASS_ChannelGetPosition(aHandle, BASS_POS_BYTE), 2000u);
  EXPECT_EQ(BASS_ChannelFlags(aHandle, 0, 0), BASS_SAMPLE_LOOP);
  EXPECT_NEAR(mFolder.Bed().Render(512), 0.5f, 1e-3f);
  // The overall music volume scales streams as well as modules.
  mPlayer->SetVolume(0.5);
  EXPECT_NEAR(mFolder.Bed().Render(512), 0.25f, 1e-3f);
  mPlayer->FadeIn(kSong, -1, 0.1, true);  // plays on from where it is
  // 1000 frames skipped at the start plus two renders of 512 make 2024 frames, or 4048 bytes.
  // Unlike a module, a stream is not restarted by -1, but it does take the no-loop request.
  EXPECT_EQ(BASS_ChannelGetPosition(aHandle, BASS_POS_BYTE), (2000u / 2 + 1024) * 2);
  EXPECT_EQ(BASS_ChannelFlags(aHandle, 0, 0), 0u);
}

TEST_F(BassMusicTest, PauseResumeAndUnloadVisitEverySong) {
  LoadModule();
  mFolder.WriteData("flat.wav", FlatWav(4410, 100));
  // Loaded but never played, so that pausing and resuming everything can be seen to leave an idle
  // song idle.
  ASSERT_TRUE(mPlayer->LoadMusic(3, "flat.wav"));
  mPlayer->PlayMusic(kSong, 0, false, uint64_t{0});
  mPlayer->PauseAllMusic();
  EXPECT_EQ(BASS_ChannelIsActive(Info().mHMusic), BASS_ACTIVE_PAUSED);
  EXPECT_EQ(BASS_ChannelIsActive(Info(3).mHStream), BASS_ACTIVE_STOPPED);  // was not playing
  mPlayer->ResumeAllMusic();
  EXPECT_TRUE(mPlayer->IsPlaying(kSong));
  EXPECT_FALSE(mPlayer->IsPlaying(3));
  mPlayer->PauseMusic(kSong);
  EXPECT_FALSE(mPlayer->IsPlaying(kSong));
  mPlayer->ResumeMusic(kSong);
  EXPECT_TRUE(mPlayer->IsPlaying(kSong));
  // Kept before unloading, since the song record that holds the handle goes away with it.
  const uint32_t aModule = Info().mHMusic;
  mPlayer->UnloadMusic(kSong);
  BassMusicInfo aInfo;
  EXPECT_FALSE(mPlayer->GetSongInfo(kSong, &aInfo));
  EXPECT_FALSE(BASS_ChannelPlay(aModule, TRUE));  // freed
  mPlayer->UnloadAllMusic();
  EXPECT_FALSE(mPlayer->GetSongInfo(3, &aInfo));
}

TEST(BassWrappers, AttributesAndPositionsTranslate) {
  TestSupport::MusicTestFolder aFolder;
  const std::string aImage = ItModule::Write(ItModule::MakeSongModule(4, 4, 125, 4));
  // TRUE as first argument means the pointer is the module's bytes in memory, not a file name, so
  // the length must be passed too.
  const HMUSIC aMusic = BASS_MusicLoad(TRUE, aImage.data(), 0, static_cast<DWORD>(aImage.size()), 0, 0);
  ASSERT_NE(aMusic, 0u);
  // Pan -101 and frequency -1 are left alone; the module refuses a frequency, which the AND reports.
  EXPECT_TRUE(Fayn::BASS_ChannelSetAttributes(aMusic, -1, 40, -101));
  // One refused part does not hold back the rest: the call reports false, yet the pan of -50 read
  // below was set by it.
  EXPECT_FALSE(Fayn::BASS_ChannelSetAttributes(aMusic, 22050, 40, -50));
  DWORD aVolume = 0;
  int aPan = 0;
  // A null pointer leaves out a value the caller does not want; the frequency is skipped and the
  // call still succeeds.
  EXPECT_TRUE(Fayn::BASS_ChannelGetAttributes(aMusic, nullptr, &aVolume, &aPan));
  EXPECT_EQ(aVolume, 40u);
  EXPECT_EQ(aPan, -50);
  EXPECT_TRUE(Fayn::BASS_MusicSetBPM(aMusic, 150));
  EXPECT_EQ(Fayn::BASS_MusicGetBPM(aMusic), 150u);
  EXPECT_EQ(Fayn::BASS_MusicGetOrders(aMusic), 4u);
  EXPECT_EQ(Fayn::BASS_MusicGetSpeed(aMusic), 0u);  // unread attributes give 0
  Fayn::BASS_ChannelSetPosition(aMusic, QWORD{0x80000000u | 2 | (1u << 16)});
  EXPECT_EQ(Fayn::BASS_MusicGetOrderPosition(aMusic), 2u | (1u << 16));
  // A refused order falls back to the start in the same mode.
  Fayn::BASS_MusicPlayEx(aMusic, 9, 0x204, TRUE, 0);
  EXPECT_EQ(Fayn::BASS_MusicGetOrderPosition(aMusic), 0u);
  EXPECT_EQ(BASS_ChannelIsActive(aMusic), BASS_ACTIVE_PLAYING);
  // Nothing here loads the library at run time, so freeing it does nothing.
  Fayn::FreeBassDLL();
  EXPECT_EQ(Fayn::gBass, nullptr);
}

TEST(BassLoaderDeathTest, AMissingLibraryEndsTheProgramWithStatus1) {
  // EXPECT_EXIT runs the call in a child process, so the exit ends that process and not the test
  // program. The text is matched as a pattern against what the child wrote to the error stream.
  EXPECT_EXIT(Fayn::LoadBassDLL(), ::testing::ExitedWithCode(1), "Can't find bass.dll.");
  EXPECT_EXIT(Fayn::CheckBassFunction(nullptr, "BASS_ChannelPlay"), ::testing::ExitedWithCode(1),
              "BASS_ChannelPlay function not found in bass.dll");
}

}  // namespace

namespace {

TEST(MusicPlayerChoice, TheApplicationPlaysMusicThroughTheAudioLibraryUnlessNoSoundIsWanted) {
  TestSupport::MusicTestFolder aFolder;
  FakeClock aClock;
  ShellTestApp aApp(aClock);
  // The caller owns the returned player, hence the unique_ptr. The app under test wants no sound
  // until the flag is cleared below.
  std::unique_ptr<Fayn::MusicInterface> aSilent(aApp.CreateMusicInterface(nullptr));
  EXPECT_EQ(dynamic_cast<BassMusicInterface*>(aSilent.get()), nullptr);
  aApp.mNoSoundNeeded = false;
  std::unique_ptr<Fayn::MusicInterface> aPlayer(aApp.CreateMusicInterface(nullptr));
  EXPECT_NE(dynamic_cast<BassMusicInterface*>(aPlayer.get()), nullptr);
}

}  // namespace
