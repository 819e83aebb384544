#include "Bass/Bass.h"
#include "Bass/TestHooks.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ItModuleWriter.h"
#include "Support/BassTestBed.h"
#include "Support/FileContents.h"
#include "Support/HeapUsage.h"
#include "Support/SoundFileBytes.h"
#include "Support/TempFolderTest.h"

namespace {

// Rows of 1 tick at tempo 250: 10 ms a row, so a 4-order module of 4 rows lasts 0.16 s.
std::string QuickModule(int theOrders = 4, int theChannels = 6, uint8_t theTempo = 250) {
  ItModule::Module aModule = ItModule::MakeSongModule(theOrders, theChannels, theTempo, 4);
  aModule.mSpeed = 1;
  return ItModule::Write(aModule);
}

HMUSIC LoadModule(const std::string& theImage, DWORD theFlags = 0) {
  return BASS_MusicLoad(TRUE, theImage.data(), 0, static_cast<DWORD>(theImage.size()), theFlags, 0);
}

// theFrames frames of a constant level.
std::string FlatPcm(int theFrames, int theChannels, int16_t theLevel) {
  std::string aData;
  for (int i = 0; i < theFrames * theChannels; ++i)
    TestSupport::AppendLE(aData, static_cast<uint16_t>(theLevel), 2);
  return aData;
}

constexpr float kTolerance = 1e-3f;

class BassLibrary : public TempFolderTest {
 protected:
  TestSupport::ScopedBassMixer mBed;
};

TEST_F(BassLibrary, ModuleStatesFollowPlayPauseStopAndTheEnd) {
  const HMUSIC aMusic = LoadModule(QuickModule());
  ASSERT_NE(aMusic, 0u);
  EXPECT_EQ(BASS_ChannelIsActive(aMusic), BASS_ACTIVE_STOPPED);
  EXPECT_FALSE(BASS_ChannelPause(aMusic));  // nothing to pause
  ASSERT_TRUE(BASS_ChannelPlay(aMusic, TRUE));
  EXPECT_EQ(BASS_ChannelIsActive(aMusic), BASS_ACTIVE_PLAYING);
  EXPECT_GT(mBed.Render(2048), 0.0f);
  ASSERT_TRUE(BASS_ChannelPause(aMusic));
  EXPECT_EQ(BASS_ChannelIsActive(aMusic), BASS_ACTIVE_PAUSED);
  const QWORD aPaused = BASS_ChannelGetPosition(aMusic, BASS_POS_BYTE);
  EXPECT_EQ(mBed.Render(2048), 0.0f);
  EXPECT_EQ(BASS_ChannelGetPosition(aMusic, BASS_POS_BYTE), aPaused);
  // Playing on without a restart continues where it paused.
  ASSERT_TRUE(BASS_ChannelPlay(aMusic, FALSE));
  EXPECT_EQ(BASS_ChannelGetPosition(aMusic, BASS_POS_BYTE), aPaused);
  // Without the loop flag the module runs out and reports stopped.
  mBed.Render(44100);
  EXPECT_EQ(BASS_ChannelIsActive(aMusic), BASS_ACTIVE_STOPPED);
  // A stopped module restarts from order 0, row 0.
  ASSERT_TRUE(BASS_ChannelPlay(aMusic, TRUE));
  EXPECT_EQ(BASS_ChannelGetPosition(aMusic, BASS_POS_MUSIC_ORDER), 0u);
  EXPECT_GT(mBed.Render(1024), 0.0f);
  ASSERT_TRUE(BASS_ChannelStop(aMusic));
  EXPECT_EQ(BASS_ChannelIsActive(aMusic), BASS_ACTIVE_STOPPED);
  EXPECT_EQ(mBed.Render(1024), 0.0f);
}

TEST_F(BassLibrary, TheLoopFlagKeepsAModulePlaying) {
  const HMUSIC aLoaded = LoadModule(QuickModule(), BASS_SAMPLE_LOOP);
  const HMUSIC aFlagged = LoadModule(QuickModule());
  ASSERT_NE(aLoaded, 0u);
  ASSERT_NE(aFlagged, 0u);
  EXPECT_EQ(BASS_ChannelFlags(aFlagged, BASS_SAMPLE_LOOP | BASS_MUSIC_RAMP, 0xFFFFFFFF),
            BASS_SAMPLE_LOOP | BASS_MUSIC_RAMP);
  BASS_ChannelPlay(aLoaded, TRUE);
  BASS_ChannelPlay(aFlagged, TRUE);
  mBed.Render(44100);
  EXPECT_EQ(BASS_ChannelIsActive(aLoaded), BASS_ACTIVE_PLAYING);
  EXPECT_EQ(BASS_ChannelIsActive(aFlagged), BASS_ACTIVE_PLAYING);
  // Clearing the flag lets it run out again.
  EXPECT_EQ(BASS_ChannelFlags(aFlagged, 0, BASS_SAMPLE_LOOP), BASS_MUSIC_RAMP);
  mBed.Render(44100);
  EXPECT_EQ(BASS_ChannelIsActive(aFlagged), BASS_ACTIVE_STOPPED);
}

TEST_F(BassLibrary, OrderPositionsAndTheirRefusals) {
  const HMUSIC aMusic = LoadModule(QuickModule(4));
  ASSERT_NE(aMusic, 0u);
  EXPECT_EQ(BASS_ChannelGetLength(aMusic, BASS_POS_MUSIC_ORDER), 4u);
  struct Case {
    QWORD mPosition;
    BOOL mAccepted;
  };
  const Case kCases[] = {
      {2 | (3u << 16), TRUE},  // order 2, row 3
      {3, TRUE},
      {4, FALSE},               // order count
      {65535, FALSE},           // the players' "from the start" asks for this one
      {1 | (4u << 16), FALSE},  // beyond the pattern's 4 rows
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mPosition);
    BASS_ChannelSetPosition(aMusic, 0, BASS_POS_MUSIC_ORDER);
    EXPECT_EQ(BASS_ChannelSetPosition(aMusic, aCase.mPosition, BASS_POS_MUSIC_ORDER), aCase.mAccepted);
    EXPECT_EQ(BASS_ChannelGetPosition(aMusic, BASS_POS_MUSIC_ORDER), aCase.mAccepted ? aCase.mPosition : 0u);
  }
  // Playing on from a set position moves on through the rows.
  BASS_ChannelSetPosition(aMusic, 1, BASS_POS_MUSIC_ORDER);
  BASS_ChannelPlay(aMusic, FALSE);
  mBed.Render(44100 * 25 / 1000);  // two and a half rows
  EXPECT_EQ(BASS_ChannelGetPosition(aMusic, BASS_POS_MUSIC_ORDER), 1u | (2u << 16));
}

TEST_F(BassLibrary, ChannelVolumesTempoAndAttributes) {
  const HMUSIC aMusic = LoadModule(QuickModule(2, 35, 125));
  ASSERT_NE(aMusic, 0u);
  float aValue = -2.0f;
  // Channel volumes exist for the channels the module has, and no further.
  EXPECT_TRUE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_VOL_CHAN + 34, &aValue));
  EXPECT_FLOAT_EQ(aValue, 1.0f);
  EXPECT_TRUE(BASS_ChannelSetAttribute(aMusic, BASS_ATTRIB_MUSIC_VOL_CHAN + 33, 0.25f));
  EXPECT_TRUE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_VOL_CHAN + 33, &aValue));
  EXPECT_NEAR(aValue, 0.25f, kTolerance);
  EXPECT_FALSE(BASS_ChannelSetAttribute(aMusic, BASS_ATTRIB_MUSIC_VOL_CHAN + 35, 0.5f));
  EXPECT_FALSE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_VOL_CHAN + 35, &aValue));
  // The tempo reads back as written and can be set within 32-512.
  EXPECT_TRUE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_BPM, &aValue));
  EXPECT_EQ(aValue, 125.0f);
  EXPECT_TRUE(BASS_ChannelSetAttribute(aMusic, BASS_ATTRIB_MUSIC_BPM, 100.0f));
  EXPECT_TRUE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_BPM, &aValue));
  EXPECT_EQ(aValue, 100.0f);
  for (float aBad : {31.0f, 513.0f})
    EXPECT_FALSE(BASS_ChannelSetAttribute(aMusic, BASS_ATTRIB_MUSIC_BPM, aBad));
  // Amplification starts at 50 (unity gain).
  EXPECT_TRUE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_AMPLIFY, &aValue));
  EXPECT_EQ(aValue, 50.0f);
  EXPECT_TRUE(BASS_ChannelSetAttribute(aMusic, BASS_ATTRIB_MUSIC_AMPLIFY, 100.0f));
  // Attributes no caller sets are refused rather than faked.
  for (DWORD aAttribute :
       {BASS_ATTRIB_FREQ, BASS_ATTRIB_MUSIC_PANSEP, BASS_ATTRIB_MUSIC_PSCALER, BASS_ATTRIB_MUSIC_SPEED,
        BASS_ATTRIB_MUSIC_VOL_GLOBAL, BASS_ATTRIB_MUSIC_VOL_INST}) {
    SCOPED_TRACE(aAttribute);
    EXPECT_FALSE(BASS_ChannelSetAttribute(aMusic, aAttribute, 1.0f));
    EXPECT_FALSE(BASS_ChannelGetAttribute(aMusic, aAttribute, &aValue));
  }
}

TEST_F(BassLibrary, TheSoundtrackWriterMakesWhatTheGameNeeds) {
  const std::string aImage = ItModule::Write(ItModule::MakeSongModule(145, 35, 120));
  const HMUSIC aMusic = LoadModule(aImage);
  ASSERT_NE(aMusic, 0u);
  EXPECT_EQ(BASS_ChannelGetLength(aMusic, BASS_POS_MUSIC_ORDER), 145u);
  float aValue = 0.0f;
  EXPECT_TRUE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_VOL_CHAN + 34, &aValue));
  EXPECT_FALSE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_VOL_CHAN + 35, &aValue));
  EXPECT_TRUE(BASS_ChannelGetAttribute(aMusic, BASS_ATTRIB_MUSIC_BPM, &aValue));
  EXPECT_EQ(aValue, 120.0f);
  EXPECT_TRUE(BASS_ChannelSetPosition(aMusic, 144, BASS_POS_MUSIC_ORDER));
  // The writer refuses what the format cannot hold.
  EXPECT_TRUE(ItModule::Write(ItModule::MakeSongModule(145, 65, 120)).size() > 0);  // channels are clamped
  ItModule::Module aBad = ItModule::MakeSongModule(2, 2, 120);
  aBad.mOrders.push_back(7);  // no such pattern
  EXPECT_TRUE(ItModule::Write(aBad).empty());
}

TEST_F(BassLibrary, StreamsCountBytesOf16BitFramesAndWrapWhenLooping) {
  // Half a second of stereo at 22050 Hz: 11025 frames, 44100 bytes of 16-bit frames.
  Write("tone.wav", TestSupport::PcmWav(2, 22050, 16, FlatPcm(11025, 2, 16384)));
  const HSTREAM aStream = BASS_StreamCreateFile(FALSE, Path("tone.wav").c_str(), 0, 0, 0);
  ASSERT_NE(aStream, 0u);
  EXPECT_EQ(BASS_ChannelGetLength(aStream, BASS_POS_BYTE), 44100u);
  EXPECT_EQ(BASS_ChannelGetLength(aStream, BASS_POS_MUSIC_ORDER), static_cast<QWORD>(-1));
  EXPECT_FALSE(BASS_ChannelSetPosition(aStream, 1, BASS_POS_MUSIC_ORDER));
  EXPECT_TRUE(BASS_ChannelSetPosition(aStream, 4002, BASS_POS_BYTE));  // rounds down to whole frames
  EXPECT_EQ(BASS_ChannelGetPosition(aStream, BASS_POS_BYTE), 4000u);
  float aRate = 0.0f;
  EXPECT_TRUE(BASS_ChannelGetAttribute(aStream, BASS_ATTRIB_FREQ, &aRate));
  EXPECT_EQ(aRate, 22050.0f);
  // Played at its own rate: 4410 output frames take 2205 of its frames.
  BASS_ChannelPlay(aStream, TRUE);
  EXPECT_NEAR(mBed.Render(4410), 0.5f, kTolerance);
  EXPECT_EQ(BASS_ChannelGetPosition(aStream, BASS_POS_BYTE), 2205u * 4);
  mBed.Render(44100);
  EXPECT_EQ(BASS_ChannelIsActive(aStream), BASS_ACTIVE_STOPPED);
  // With the loop flag it wraps round instead.
  BASS_ChannelFlags(aStream, BASS_SAMPLE_LOOP, 0xFFFFFFFF);
  BASS_ChannelPlay(aStream, TRUE);
  mBed.Render(22050 + 4410);
  EXPECT_EQ(BASS_ChannelIsActive(aStream), BASS_ACTIVE_PLAYING);
  EXPECT_EQ(BASS_ChannelGetPosition(aStream, BASS_POS_BYTE), 2205u * 4);
  EXPECT_TRUE(BASS_StreamFree(aStream));
  EXPECT_FALSE(BASS_StreamFree(aStream));
}

TEST_F(BassLibrary, OggStreamsDecode) {
  const std::string aPath = Path("tone.ogg");
  ASSERT_EQ(std::system((std::string(PELLACORD_OGGTONE) + " " + aPath + " 440 300").c_str()), 0);
  const HSTREAM aStream = BASS_StreamCreateFile(FALSE, aPath.c_str(), 0, 0, 0);
  ASSERT_NE(aStream, 0u);
  EXPECT_GT(BASS_ChannelGetLength(aStream, BASS_POS_BYTE), 0u);
  BASS_ChannelPlay(aStream, FALSE);
  EXPECT_GT(mBed.Render(4096), 0.1f);
}

// A FLAC file of theFrames silent mono frames at theRate, whose header then claims theClaimedFrames.
void WriteFlac(const std::string& thePath, int theRate, sf_count_t theFrames, uint64_t theClaimedFrames) {
  SF_INFO anInfo{};
  anInfo.samplerate = theRate;
  anInfo.channels = 1;
  anInfo.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  SNDFILE* aFile = sf_open(thePath.c_str(), SFM_WRITE, &anInfo);
  ASSERT_NE(aFile, nullptr) << sf_strerror(nullptr);
  const std::vector<int16_t> aBlock(4096, 0);
  for (sf_count_t aDone = 0; aDone < theFrames; aDone += sf_count_t(aBlock.size()))
    sf_writef_short(aFile, aBlock.data(), std::min<sf_count_t>(sf_count_t(aBlock.size()), theFrames - aDone));
  sf_close(aFile);
  // The frame count is the low 36 bits of the eight big-endian bytes at 18, in the stream information.
  std::string aBytes = TestSupport::ReadFile(thePath);
  ASSERT_GT(aBytes.size(), 26u);
  uint64_t aField = 0;
  for (int i = 0; i < 8; ++i) aField = aField << 8 | uint8_t(aBytes[18 + i]);
  aField = (aField & ~uint64_t(0xFFFFFFFFF)) | (theClaimedFrames & 0xFFFFFFFFF);
  for (int i = 0; i < 8; ++i) aBytes[18 + i] = char(aField >> (56 - 8 * i));
  TestSupport::WriteFile(thePath, aBytes);
}

TEST_F(BassLibrary, StreamsHoldWhatDecodesUpToTenMinutes) {
  // A second of sound claiming twenty minutes: the stream holds the second and nothing more.
  WriteFlac(Path("claims.flac"), 44100, 44100, 44100ull * 1200);
  const size_t aBefore = TestSupport::HeapBytesInUse();
  const HSTREAM aStream = BASS_StreamCreateFile(FALSE, Path("claims.flac").c_str(), 0, 0, 0);
  ASSERT_NE(aStream, 0u);
  EXPECT_LT(TestSupport::HeapBytesInUse() - aBefore, size_t(4) << 20);
  EXPECT_EQ(BASS_ChannelGetLength(aStream, BASS_POS_BYTE), 44100u * 2);
  EXPECT_TRUE(BASS_StreamFree(aStream));

  // Eleven minutes (at a low rate, to stay small): the first ten are kept.
  WriteFlac(Path("long.flac"), 1000, 1000 * 660, 1000 * 660);
  const HSTREAM aLong = BASS_StreamCreateFile(FALSE, Path("long.flac").c_str(), 0, 0, 0);
  ASSERT_NE(aLong, 0u);
  EXPECT_EQ(BASS_ChannelGetLength(aLong, BASS_POS_BYTE), 1000u * 600 * 2);
  EXPECT_TRUE(BASS_StreamFree(aLong));
}

TEST_F(BassLibrary, VolumeAndPanAndTheConfiguredScales) {
  Write("flat.wav", TestSupport::PcmWav(1, 44100, 16, FlatPcm(44100, 1, 16384)));
  const HSTREAM aStream = BASS_StreamCreateFile(FALSE, Path("flat.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP);
  const HMUSIC aMusic = LoadModule(QuickModule(), BASS_SAMPLE_LOOP);
  ASSERT_NE(aStream, 0u);
  ASSERT_NE(aMusic, 0u);
  BASS_ChannelPlay(aStream, TRUE);
  EXPECT_NEAR(mBed.Render(512), 0.5f, kTolerance);
  BASS_ChannelSetAttribute(aStream, BASS_ATTRIB_VOL, 0.5f);
  EXPECT_NEAR(mBed.Render(512), 0.25f, kTolerance);
  EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 5000));
  EXPECT_NEAR(mBed.Render(512), 0.125f, kTolerance);
  EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, 0));  // modules only
  EXPECT_NEAR(mBed.Render(512), 0.125f, kTolerance);
  EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_BUFFER, 2000));  // accepted, ignored
  // Pan 1 silences the left side.
  BASS_ChannelSetAttribute(aStream, BASS_ATTRIB_PAN, 1.0f);
  std::vector<float> aFrames(2 * 64);
  mBed.Mixer().Render(aFrames.data(), 64);
  EXPECT_EQ(aFrames[0], 0.0f);
  EXPECT_NEAR(aFrames[1], 0.125f, kTolerance);
  // The music scale silences a playing module; restored, it is heard again.
  BASS_ChannelStop(aStream);
  BASS_ChannelPlay(aMusic, TRUE);
  EXPECT_EQ(mBed.Render(2048), 0.0f);
  BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, 10000);
  EXPECT_GT(mBed.Render(2048), 0.0f);
  // Stopping the output holds every channel; starting it again goes on.
  BASS_Stop();
  EXPECT_EQ(mBed.Render(1024), 0.0f);
  EXPECT_EQ(BASS_ChannelIsActive(aMusic), BASS_ACTIVE_PLAYING);
  BASS_Start();
  EXPECT_GT(mBed.Render(2048), 0.0f);
}

TEST_F(BassLibrary, FreeReleasesEveryHandleAndUnknownHandlesFailQuietly) {
  Write("flat.wav", TestSupport::PcmWav(1, 44100, 16, FlatPcm(4410, 1, 1000)));
  const HMUSIC aMusic = LoadModule(QuickModule(), BASS_SAMPLE_LOOP);
  const HSTREAM aStream = BASS_StreamCreateFile(FALSE, Path("flat.wav").c_str(), 0, 0, BASS_SAMPLE_LOOP);
  ASSERT_NE(aMusic, 0u);
  ASSERT_NE(aStream, aMusic);
  BASS_ChannelPlay(aMusic, TRUE);
  BASS_ChannelPlay(aStream, TRUE);
  EXPECT_TRUE(BASS_Free());
  EXPECT_EQ(mBed.Render(1024), 0.0f);
  float aValue = 0.0f;
  for (DWORD aHandle : {aMusic, aStream, static_cast<DWORD>(-1), 0u}) {
    SCOPED_TRACE(aHandle);
    EXPECT_EQ(BASS_ChannelIsActive(aHandle), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_ChannelPlay(aHandle, TRUE));
    EXPECT_FALSE(BASS_ChannelSetPosition(aHandle, 0, BASS_POS_MUSIC_ORDER));
    EXPECT_EQ(BASS_ChannelGetPosition(aHandle, BASS_POS_MUSIC_ORDER), static_cast<QWORD>(-1));
    EXPECT_FALSE(BASS_ChannelGetAttribute(aHandle, BASS_ATTRIB_MUSIC_BPM, &aValue));
    EXPECT_EQ(BASS_ChannelFlags(aHandle, 0, 0), static_cast<DWORD>(-1));
  }
  // Without a device handles still load and answer, silently.
  const HMUSIC aSilent = LoadModule(QuickModule());
  ASSERT_NE(aSilent, 0u);
  EXPECT_TRUE(BASS_ChannelPlay(aSilent, TRUE));
  EXPECT_EQ(BASS_ChannelIsActive(aSilent), BASS_ACTIVE_PLAYING);
  // A later start takes the device again, with the handles already loaded.
  EXPECT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
  EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
  EXPECT_GT(mBed.Render(2048), 0.0f);
  EXPECT_EQ(BASS_GetVersion() >> 16, 0x0204u);
}

TEST_F(BassLibrary, BadInputGivesNoHandle) {
  const std::string aModule = QuickModule();
  Write("noise.wav", "RIFF....WAVEjunk");
  struct Case {
    const char* mName;
    DWORD mHandle;
  };
  const Case kCases[] = {
      {"text as a module", LoadModule("this is no module at all")},
      {"a truncated module", LoadModule(aModule.substr(0, 200))},
      {"an empty image", BASS_MusicLoad(TRUE, aModule.data(), 0, 0, 0, 0)},
      {"a module from a file name", BASS_MusicLoad(FALSE, "x.it", 0, 0, 0, 0)},
      {"a missing stream", BASS_StreamCreateFile(FALSE, Path("missing.ogg").c_str(), 0, 0, 0)},
      {"a broken stream", BASS_StreamCreateFile(FALSE, Path("noise.wav").c_str(), 0, 0, 0)},
  };
  for (const Case& aCase : kCases) EXPECT_EQ(aCase.mHandle, 0u) << aCase.mName;
}

TEST_F(BassLibrary, SpectrumComesOnlyFromTheTestSeam) {
  const HMUSIC aMusic = LoadModule(QuickModule());
  std::vector<float> aSpectrum(1024, -1.0f);
  EXPECT_EQ(BASS_ChannelGetData(aMusic, aSpectrum.data(), BASS_DATA_FFT2048), static_cast<DWORD>(-1));
  BassTest::SetSpectrum({0.5f, 0.25f});
  EXPECT_EQ(BASS_ChannelGetData(aMusic, aSpectrum.data(), BASS_DATA_FFT2048), 4096u);
  EXPECT_EQ(aSpectrum[1], 0.25f);
  EXPECT_EQ(aSpectrum[1023], 0.0f);
  EXPECT_EQ(BASS_ChannelGetData(0, aSpectrum.data(), BASS_DATA_FFT2048), static_cast<DWORD>(-1));
  BassTest::SetSpectrum({});
  EXPECT_EQ(BASS_ChannelGetData(aMusic, aSpectrum.data(), BASS_DATA_FFT2048), static_cast<DWORD>(-1));
}

// A process may end without BASS_Free (an exit from anywhere) while the audio thread still renders the
// device's mixer, which outlives the library. The check runs after the library is destroyed: an exit
// handler registered before the library's first use runs after its teardown.
TEST(BassLibraryExit, AnExitWithoutFreeLeavesNoFreedChannelOnTheMixer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static Veltrix::AudioMixer* sMixer = new Veltrix::AudioMixer();
        std::atexit([] {
          std::vector<float> aBuffer(2 * 256);
          sMixer->Render(aBuffer.data(), 256);
        });
        Veltrix::UseMixer(sMixer);
        BASS_Init(-1, 44100, 0, nullptr, nullptr);
        const HMUSIC aMusic = LoadModule(QuickModule(), BASS_SAMPLE_LOOP);
        BASS_ChannelPlay(aMusic, TRUE);
        std::exit(aMusic != 0 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
