/*
 * Runs the FMOD loader, the music player and the sound manager against a fake library, so no DLL
 * is needed. MakeFake fills a function table with lambdas that hold no state of their own: they
 * log calls and track samples in the FakeLibrary that gLibrary points to. The FModTest fixture
 * installs that table before a test body runs and removes it afterwards, so the code finds a
 * loaded library and counts its users from zero. The tests then read the log, the volumes and the
 * sample count to see what reached the library. The death test needs the table absent and
 * therefore stays outside the fixture.
 */
#include "FaynAppFramework/Sound/FModLoader.h"
#include "FaynAppFramework/Sound/FModMusicInterface.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SoundTestFixture.h"
#include "Support/SoundFileBytes.h"

namespace {

using Fayn::FModModule;
using Fayn::FModSample;

// The outside library, played by test functions: samples are byte vectors with a mode and a rate, files
// are found by the end of their path.
struct FakeSample {
  std::vector<uint8_t> mData;
  unsigned int mMode = 0;
  int mRate = 22050;
  int mLoopStart = -1;
  int mLoopEnd = -1;
};

struct FakeLibrary {
  std::map<std::string, FakeSample> mFiles;  // by path suffix
  std::vector<std::string> mCalls;
  std::vector<int> mMasterVolumes;
  std::map<int, bool> mChannelPlaying;
  bool mSongPlaying = false;
  int mOrder = -1;
  // Goes up in mSampleLoad and mSampleAlloc and down in mSampleFree, so a value above zero means
  // that samples are still held.
  int mLoadedSamples = 0;
};

FakeLibrary* gLibrary = nullptr;
// The fakes only hand this address out or ignore it, so it just has to differ from null; it must
// never be dereferenced or deleted.
FModModule* const kModule = reinterpret_cast<FModModule*>(0x10);

FakeSample* AsSample(FModSample* theSample) { return reinterpret_cast<FakeSample*>(theSample); }

// Converts between the library's lengths, counted in frames, and the byte vectors here: 8-bit mono
// takes 1 byte a frame, and mode 0, 16-bit stereo, takes 4.
unsigned int FrameBytes(unsigned int theMode) {
  return ((theMode & Fayn::kFModMono) ? 1 : 2) * ((theMode & Fayn::kFModEightBits) ? 1 : 2);
}

// The caller owns the returned table. The lambdas capture nothing, so gLibrary must be set before
// any of them is called. Many use the comma operator to record the call first and then return 1
// for success.
Fayn::FMOD_INSTANCE* MakeFake() {
  auto* aFake = new Fayn::FMOD_INSTANCE(nullptr);
  aFake->mSetWindow = [](void*) -> signed char { return gLibrary->mCalls.push_back("window"), 1; };
  aFake->mSetBufferSize = [](int theMs) -> signed char {
    return gLibrary->mCalls.push_back("buffer " + std::to_string(theMs)), 1;
  };
  aFake->mInit = [](int theRate, int theChannels, unsigned int theFlags) -> signed char {
    gLibrary->mCalls.push_back("init " + std::to_string(theRate) + " " + std::to_string(theChannels) + " " +
                               std::to_string(theFlags));
    return 1;
  };
  aFake->mClose = [] { gLibrary->mCalls.push_back("close"); };
  aFake->mSampleLoad = [](int, const char* theName, unsigned int, int) -> FModSample* {
    const std::string aName = theName;
    // The first match in the map's sorted order wins, so a test should not register two suffixes
    // that fit the same path.
    for (auto& [aSuffix, aSample] : gLibrary->mFiles) {
      // The size test comes first because the subtraction below is unsigned and would wrap around
      // for a name shorter than the suffix.
      if (aName.size() >= aSuffix.size() &&
          aName.compare(aName.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0) {
        ++gLibrary->mLoadedSamples;
        // Each load gets its own copy, so freeing it leaves the registered file ready to be loaded
        // again.
        return reinterpret_cast<FModSample*>(new FakeSample(aSample));
      }
    }
    return nullptr;
  };
  aFake->mSampleAlloc = [](int, int theLength, unsigned int theMode, int theRate, int, int,
                           int) -> FModSample* {
    auto* aSample = new FakeSample;
    // The length arrives in frames: 5 frames of 8-bit mono need 5 bytes, while 5 of 16-bit stereo
    // need 20.
    aSample->mData.resize(static_cast<size_t>(theLength) * FrameBytes(theMode));
    aSample->mMode = theMode;
    aSample->mRate = theRate;
    ++gLibrary->mLoadedSamples;
    return reinterpret_cast<FModSample*>(aSample);
  };
  aFake->mSampleFree = [](FModSample* theSample) {
    --gLibrary->mLoadedSamples;
    delete AsSample(theSample);
  };
  // Ignores the offset and hands out the buffer from its start as one piece, cut to the sample's
  // size; the second piece is always empty.
  aFake->mSampleLock = [](FModSample* theSample, int, int theLength, void** theFirst, void** theSecond,
                          unsigned int* theFirstLength, unsigned int* theSecondLength) -> signed char {
    *theFirst = AsSample(theSample)->mData.data();
    *theFirstLength = std::min<unsigned int>(theLength, AsSample(theSample)->mData.size());
    *theSecond = nullptr;
    *theSecondLength = 0;
    return 1;
  };
  aFake->mSampleUnlock = [](FModSample*, void*, void*, unsigned int, unsigned int) -> signed char {
    return 1;
  };
  aFake->mSampleSetLoopPoints = [](FModSample* theSample, int theStart, int theEnd) -> signed char {
    AsSample(theSample)->mLoopStart = theStart;
    AsSample(theSample)->mLoopEnd = theEnd;
    return 1;
  };
  // Answers in frames, not bytes: 6 bytes of 16-bit mono are 3 frames.
  aFake->mSampleGetLength = [](FModSample* theSample) -> unsigned int {
    return static_cast<unsigned int>(AsSample(theSample)->mData.size() /
                                     FrameBytes(AsSample(theSample)->mMode));
  };
  aFake->mSampleGetDefaults = [](FModSample* theSample, int* theRate, int*, int*, int*) -> signed char {
    *theRate = AsSample(theSample)->mRate;
    return 1;
  };
  aFake->mSampleGetMode = [](FModSample* theSample) { return AsSample(theSample)->mMode; };
  // Returns the very channel it was asked for, without picking a free one, so mIsPlaying can look
  // it up under the same number.
  aFake->mPlaySound = [](int theChannel, FModSample*) {
    return gLibrary->mChannelPlaying[theChannel] = true, theChannel;
  };
  aFake->mStopSound = [](int theChannel) -> signed char {
    return gLibrary->mChannelPlaying[theChannel] = false, 1;
  };
  // Channel volume, pause and loop mode succeed without being recorded, so no test here can check
  // them.
  aFake->mSetVolume = [](int, int) -> signed char { return 1; };
  aFake->mSetPaused = [](int, signed char) -> signed char { return 1; };
  aFake->mSetLoopMode = [](int, unsigned int) -> signed char { return 1; };
  aFake->mIsPlaying = [](int theChannel) -> signed char {
    // A channel not seen before is added to the map as false and so reads as stopped.
    return gLibrary->mChannelPlaying[theChannel] ? 1 : 0;
  };
  // Only names ending in .mod open, which gives the tests a load that fails, such as song.xm.
  aFake->mLoadSong = [](const char* theName) -> FModModule* {
    return std::string(theName).ends_with(".mod") ? kModule : nullptr;
  };
  aFake->mPlaySong = [](FModModule*) -> signed char { return gLibrary->mSongPlaying = true, 1; };
  aFake->mStopSong = [](FModModule*) -> signed char {
    gLibrary->mCalls.push_back("stop song");
    return gLibrary->mSongPlaying = false, 1;
  };
  aFake->mSetLooping = [](FModModule*, signed char) -> signed char { return 1; };
  aFake->mSetOrder = [](FModModule*, int theOrder) -> signed char { return gLibrary->mOrder = theOrder, 1; };
  aFake->mSetSongPaused = [](FModModule*, signed char) -> signed char { return 1; };
  aFake->mSetMasterVolume = [](FModModule*, int theVolume) -> signed char {
    return gLibrary->mMasterVolumes.push_back(theVolume), 1;
  };
  aFake->mSongIsPlaying = [](FModModule*) -> signed char { return gLibrary->mSongPlaying ? 1 : 0; };
  return aFake;
}

// mLibrary is a member, so it is already built when the constructor body points gLibrary at it,
// and its log outlives the function table.
class FModTest : public SoundTest {
 protected:
  FModTest() {
    gLibrary = &mLibrary;
    Fayn::gFMod = MakeFake();
    Fayn::gFModLoadCount = 0;
  }
  ~FModTest() override {
    // The pointer may already be null, when the last user in the test has closed the library;
    // deleting null does nothing.
    delete Fayn::gFMod;
    Fayn::gFMod = nullptr;
    Fayn::gFModLoadCount = 0;
    gLibrary = nullptr;
  }

  FakeLibrary mLibrary;
};

// Each EXPECT_EXIT runs its statement in a child process, so the exits leave this process and its
// null gFMod untouched for the next check.
TEST(FModLoaderDeathTest, AnAbsentLibraryEndsTheProgramWithStatus1) {
  ASSERT_EQ(Fayn::gFMod, nullptr);
  EXPECT_EXIT(Fayn::LoadFModDLL(), ::testing::ExitedWithCode(1), "Can't find fmod.dll\\.");
  EXPECT_EXIT(Fayn::CheckFModFunction(nullptr, "\"_FSOUND_Init@12\""), ::testing::ExitedWithCode(1),
              "\"_FSOUND_Init@12\" function not found in fmod.dll");
  EXPECT_EXIT(Fayn::FModMusicInterface aPlayer(nullptr), ::testing::ExitedWithCode(1), "fmod.dll");
}

TEST_F(FModTest, TheSoundManagerAndTheMusicPlayerShareOneLoad) {
  auto aManager = std::make_unique<Fayn::DSoundManager>(Window(), true);
  EXPECT_EQ(mLibrary.mCalls, (std::vector<std::string>{"window", "buffer 200", "init 44100 64 2"}));
  auto aPlayer = std::make_unique<Fayn::FModMusicInterface>(nullptr);
  EXPECT_EQ(Fayn::gFModLoadCount, 2);
  aPlayer.reset();
  EXPECT_NE(Fayn::gFMod, nullptr);  // the manager still uses it
  aManager.reset();
  // The log belongs to the fixture, so the closing call can still be read after the table itself
  // is gone.
  EXPECT_EQ(mLibrary.mCalls.back(), "close");
  EXPECT_EQ(Fayn::gFMod, nullptr);
  EXPECT_EQ(Fayn::gFModLoadCount, 0);
}

TEST_F(FModTest, AFadeOutStepsDownAndStopsOnceBelowZero) {
  Fayn::FModMusicInterface aPlayer(nullptr);
  EXPECT_FALSE(aPlayer.LoadMusic(1, "music/song.xm"));
  ASSERT_TRUE(aPlayer.LoadMusic(1, "music/song.mod"));
  aPlayer.PlayMusic(1, 4, false, 0.0f);
  EXPECT_TRUE(aPlayer.IsPlaying(1));
  EXPECT_EQ(mLibrary.mOrder, 4);
  // Drops what PlayMusic sent, leaving only the values of the fade to compare.
  mLibrary.mMasterVolumes.clear();
  // 0.25 is exact in binary, so four steps down from 1.0 land on exactly 0 and the fifth is the
  // first to go below it.
  aPlayer.FadeOut(1, true, 0.25);
  for (int i = 0; i < 4; ++i) aPlayer.Update();
  EXPECT_EQ(mLibrary.mMasterVolumes, (std::vector<int>{75, 50, 25, 0}));
  EXPECT_TRUE(aPlayer.IsPlaying(1));  // exactly 0 does not end the fade
  aPlayer.Update();
  EXPECT_FALSE(aPlayer.IsPlaying(1));
  // A fade-in rises by its step and stops at the maximum; -1 keeps the order.
  aPlayer.FadeIn(1, -1, 0.4, false);
  EXPECT_EQ(mLibrary.mOrder, 4);
  // Four steps of 0.4 add up to 1.6, more than the whole range, so the volume has to end capped at
  // 1.0 with its step cleared.
  for (int i = 0; i < 4; ++i) aPlayer.Update();
  Fayn::FModMusicInfo aInfo;
  ASSERT_TRUE(aPlayer.GetSongInfo(1, &aInfo));
  EXPECT_EQ(aInfo.mVolume, 1.0);
  EXPECT_EQ(aInfo.mVolumeAdd, 0.0);
  // The song stands at 1.0 again, so an overall volume of 0.5 reaches the library as 50.
  aPlayer.SetVolume(0.5);
  EXPECT_EQ(mLibrary.mMasterVolumes.back(), 50);
}

TEST_F(FModTest, SamplesAreDecodedOnceIntoThePerUserCache) {
  FakeSample aTone;
  aTone.mMode = Fayn::kFModMono;
  // Without the eight-bit flag these six bytes are three 16-bit frames, low byte first.
  aTone.mData = {1, 0, 2, 0, 3, 0};
  mLibrary.mFiles["sounds/intro.ogg"] = aTone;
  Fayn::FModMusicInterface aPlayer(nullptr);
  EXPECT_FALSE(aPlayer.LoadSample(2, "sounds/missing", true));
  WriteData("sounds/intro.ogg", "x");  // the file layer finds it; the fake decodes it
  ASSERT_TRUE(aPlayer.LoadSample(2, "sounds/intro", true));
  const std::filesystem::path aCache = CacheFile("intro");
  ASSERT_TRUE(std::filesystem::exists(aCache));
  const std::string aWav = TestSupport::ReadFile(aCache.string());
  // Compares the whole file, header included. The explicit length 6 keeps the zero bytes, at which
  // a plain literal would end.
  EXPECT_EQ(aWav, TestSupport::PcmWav(1, 22050, 16, std::string("\1\0\2\0\3\0", 6)));
  // A sample song answers from its channel.
  EXPECT_FALSE(aPlayer.IsPlaying(2));
  aPlayer.PlayMusic(2, 0, false, 0.0f);
  EXPECT_TRUE(aPlayer.IsPlaying(2));
  aPlayer.StopMusic(2);
  EXPECT_FALSE(aPlayer.IsPlaying(2));
  Fayn::FModMusicInfo aInfo;
  ASSERT_TRUE(aPlayer.GetSongInfo(2, &aInfo));
  Fayn::gFMod->mSampleFree(aInfo.mHSample);  // songs are never unloaded by the player
}

TEST_F(FModTest, AnIntroAndALoopJoinWhenTheyMatch) {
  FakeSample aIntro;
  aIntro.mMode = Fayn::kFModMono | Fayn::kFModEightBits;
  aIntro.mData = {10, 11, 12};
  FakeSample aLoop = aIntro;
  aLoop.mData = {20, 21};
  FakeSample aOther = aLoop;
  // Only the rate differs from the loop, which is enough to make the join fail.
  aOther.mRate = 44100;
  mLibrary.mFiles["intro.ogg"] = aIntro;
  mLibrary.mFiles["loop.ogg"] = aLoop;
  mLibrary.mFiles["other.ogg"] = aOther;
  for (const char* aName : {"intro.ogg", "loop.ogg", "other.ogg"}) WriteData(aName, "x");
  Fayn::FModMusicInterface aPlayer(nullptr);
  EXPECT_FALSE(aPlayer.LoadSample(3, "intro", "other", true));
  EXPECT_EQ(mLibrary.mLoadedSamples, 0);  // both parts freed
  ASSERT_TRUE(aPlayer.LoadSample(3, "intro", "loop", true));
  Fayn::FModMusicInfo aInfo;
  ASSERT_TRUE(aPlayer.GetSongInfo(3, &aInfo));
  const FakeSample& aJoined = *AsSample(aInfo.mHSample);
  EXPECT_EQ(aJoined.mData, (std::vector<uint8_t>{10, 11, 12, 20, 21}));
  // The loop begins at frame 3, the first one after the intro's three.
  EXPECT_EQ(aJoined.mLoopStart, 3);
  EXPECT_EQ(aJoined.mLoopEnd, 2);
  EXPECT_TRUE(aJoined.mMode & Fayn::kFModLoopNormal);
  // The two parts and the joined sample were all counted in, so 1 means that both parts were freed
  // and only the result is held.
  EXPECT_EQ(mLibrary.mLoadedSamples, 1);
  Fayn::gFMod->mSampleFree(aInfo.mHSample);  // songs are never unloaded by the player
}

TEST_F(FModTest, TheSoundManagerDecodesMp3ThroughTheLibraryBeforeOgg) {
  FakeSample aMp3;
  aMp3.mMode = Fayn::kFModMono;
  aMp3.mRate = 11025;
  aMp3.mData = {0, 1, 0, 2};
  mLibrary.mFiles["sounds/blip.mp3"] = aMp3;
  WriteData("sounds/blip.mp3", "x");
  WriteTone("sounds/blip.ogg", 50);
  mManager = std::make_unique<Fayn::DSoundManager>(Window(), true);
  ASSERT_TRUE(Manager().LoadSound(5, "sounds/blip"));
  EXPECT_EQ(SoundBytes(5), std::string("\0\1\0\2", 4));
  // The tone in the ogg file is at 44100 Hz, so this rate shows that the mp3 was the one read.
  EXPECT_EQ(SoundFormat(5).nSamplesPerSec, 11025u);
  // The manager has copied the samples into its own buffer and given the library's sample back.
  EXPECT_EQ(mLibrary.mLoadedSamples, 0);
  // The decoded copy went to the per-user cache like any other source.
  EXPECT_TRUE(std::filesystem::exists(CacheFile("sounds/blip")));
  // The manager must go while the table exists: the fixture's destructor removes the table before
  // the base class destroys mManager.
  mManager.reset();
}

}  // namespace
