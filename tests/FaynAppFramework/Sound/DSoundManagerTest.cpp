/*
 * Drives the DirectSound sound manager and its instances, and reads volume, pan and frequency back
 * from the buffers themselves. Tests write small wave files, load them to get an id, and ask the
 * manager for instances, each of which takes one of 32 channels until it is released and
 * collected. Render moves playback on and mClock moves the time that governs the sweep of released
 * channels, so neither depends on real time. Device errors are staged with FailNextDSoundCall,
 * which affects just the next call of that name.
 */
#include "SoundTestFixture.h"
#include "Support/SoundFileBytes.h"

#include <cmath>

namespace {

using Fayn::DSoundInstance;
using Fayn::SoundInstance;

// A 16-bit mono sound of theFrames frames at 44100 Hz.
std::string Tone(int theFrames) {
  // Two bytes a frame: Tone(20) makes 40 bytes of sample data, the size one of the tests looks
  // for.
  return TestSupport::PcmWav(1, 44100, 16, std::string(2 * theFrames, '\x10'));
}

LONG BufferVolume(SoundInstance* theInstance) {
  // DirectSound volumes run from -10000 to 0, so a leftover 1 shows that the read failed.
  LONG aVolume = 1;
  static_cast<DSoundInstance*>(theInstance)->mSoundBuffer->GetVolume(&aVolume);
  return aVolume;
}

DWORD BufferFrequency(SoundInstance* theInstance) {
  DWORD aFrequency = 0;
  static_cast<DSoundInstance*>(theInstance)->mSoundBuffer->GetFrequency(&aFrequency);
  return aFrequency;
}

TEST(VolumeToDB, HundredthsOfADecibel) {
  struct Case {
    double mVolume;
    int mDB;
  };
  // The curve is gentler than plain 2000 * log10(v), which would give -602 for 0.5 and -6000 for
  // 0.001. Zero, negative and NaN volumes all become -10000, silence. Volumes above 1.0 give
  // positive values; the limit is applied later, by the buffer.
  for (const Case& aCase : {Case{1.0, 0}, Case{0.5, -605}, Case{0.0, -10000}, Case{2.0, 650},
                            Case{0.001, -2323}, Case{-0.05, -10000}, Case{-1.0, -10000}, Case{NAN, -10000}}) {
    EXPECT_EQ(Fayn::VolumeToDB(aCase.mVolume), aCase.mDB) << aCase.mVolume;
  }
}

TEST_F(SoundTest, InstanceVolumeCombinesMasterBaseAndOwnVolume) {
  WriteData("beep.wav", Tone(100));
  const int aId = Manager().LoadSound("beep");
  ASSERT_GE(aId, 0);
  struct Case {
    double mMaster;
    double mBase;
    double mVolume;
    LONG mBuffer;
  };
  // The three volumes are converted one by one and their decibels added: 0.5 twice is -605 * 2 =
  // -1210, three times -1815, and 0.001 twice -4646. Volumes of 2.0 add up to 1300, which the
  // buffer holds at 0. A master volume under the threshold silences the sound whatever the sum.
  const Case kCases[] = {
      {1.0, 1.0, 1.0, 0},
      {1.0, 0.5, 0.5, -1210},
      {0.5, 0.5, 0.5, -1815},
      // The threshold is the single-precision 0.015 widened, a little below the double 0.015.
      {0.016, 1.0, 1.0, -2196},
      {0.015, 1.0, 1.0, -2204},
      {0.0149999, 1.0, 1.0, -10000},
      {1.0, 2.0, 2.0, 0},
      {0.0, 1.0, 1.0, -10000},  // above full volume is clamped by the buffer
      {1.0, 0.001, 0.001, -4646},
      {1.0, 0.0, 0.0, -10000},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(testing::Message() << aCase.mMaster << " " << aCase.mBase << " " << aCase.mVolume);
    // The previous case left its own master volume behind; each instance starts from full master
    // volume.
    Manager().SetVolume(1.0);
    Manager().SetBaseVolume(aId, aCase.mBase);
    SoundInstance* aInstance = Manager().GetSoundInstance(aId);
    ASSERT_NE(aInstance, nullptr);
    aInstance->SetVolume(aCase.mVolume);
    Manager().SetVolume(aCase.mMaster);  // re-applied to playing instances
    EXPECT_EQ(BufferVolume(aInstance), aCase.mBuffer);
    // The instance reports the volume it was given, without the master and base parts.
    EXPECT_DOUBLE_EQ(aInstance->GetVolume(), aCase.mVolume);
    aInstance->Release();
  }
  // Ids run from 0 to 4095, so 4096 is the first one outside the table.
  EXPECT_FALSE(Manager().SetBaseVolume(4096, 1.0));
  EXPECT_FALSE(Manager().SetBasePan(4096, 0));
  EXPECT_DOUBLE_EQ(Manager().GetMasterVolume(), 1.0);
}

TEST_F(SoundTest, PanAddsBasePanAndTheBufferClamps) {
  WriteData("beep.wav", Tone(100));
  const int aId = Manager().LoadSound("beep");
  Manager().SetBasePan(aId, 3000);
  SoundInstance* aInstance = Manager().GetSoundInstance(aId);
  LPDIRECTSOUNDBUFFER aBuffer = static_cast<DSoundInstance*>(aInstance)->mSoundBuffer;
  LONG aPan = 0;
  aBuffer->GetPan(&aPan);
  // The base pan is already applied to a new instance, before any SetPan.
  EXPECT_EQ(aPan, 3000);
  // 3000 + 9000 = 12000, which the buffer limits to 10000. The -4000 below gives -1000.
  aInstance->SetPan(9000);
  aBuffer->GetPan(&aPan);
  EXPECT_EQ(aPan, 10000);
  aInstance->SetPan(-4000);
  aBuffer->GetPan(&aPan);
  EXPECT_EQ(aPan, -1000);
}

TEST_F(SoundTest, AdjustPitchIsRelativeToTheSoundsOwnRateAndClamped) {
  WriteData("low.wav", TestSupport::PcmWav(1, 22050, 16, std::string(200, '\0')));
  WriteData("high.wav", Tone(100));
  const int aLow = Manager().LoadSound("low");
  const int aHigh = Manager().LoadSound("high");
  struct Case {
    int mId;
    double mSteps;
    double mFrequency;  // before truncation
  };
  // Steps are semitones, so 12 double the rate and 7 multiply it by 2^(7/12), about 1.4983. Going
  // 24 up from 44100 would be 176400 and is held at 100000; going 100 down from 22050 would be
  // about 68 and is held at 100.
  for (const Case& aCase : {Case{aHigh, 12, 88200}, Case{aHigh, -12, 22050}, Case{aLow, 12, 44100},
                            Case{aLow, 7, 22050 * 1.4983070768766815}, Case{aHigh, 24, 100000},
                            Case{aLow, -100, 100}, Case{aHigh, 0, 44100}}) {
    SCOPED_TRACE(testing::Message() << aCase.mId << " " << aCase.mSteps);
    SoundInstance* aInstance = Manager().GetSoundInstance(aCase.mId);
    aInstance->AdjustPitch(aCase.mSteps);
    // If the pitch built on the current rate, 12 steps applied twice to the high sound would end
    // at the 100000 limit instead of 88200.
    aInstance->AdjustPitch(aCase.mSteps);  // no accumulation
    EXPECT_NEAR(BufferFrequency(aInstance), aCase.mFrequency, 1.0);
    aInstance->Release();
  }
}

TEST_F(SoundTest, ChannelsRunOutAtThirtyThreeAndFinishedAutoReleaseInstancesAreReused) {
  WriteData("beep.wav", Tone(10));
  const int aId = Manager().LoadSound("beep");
  std::vector<SoundInstance*> aHeld;
  for (int i = 0; i < 32; ++i) {
    aHeld.push_back(Manager().GetSoundInstance(aId));
    ASSERT_NE(aHeld.back(), nullptr) << i;
  }
  EXPECT_EQ(Manager().GetSoundInstance(aId), nullptr);

  // Played to its end with auto-release: its channel is free for the very next request.
  ASSERT_TRUE(aHeld[5]->Play(false, true));
  EXPECT_EQ(Manager().GetSoundInstance(aId), nullptr);  // still playing
  // Twenty frames run past the end of the ten-frame sound.
  Render(20);
  EXPECT_FALSE(aHeld[5]->IsPlaying());
  SoundInstance* aReused = Manager().GetSoundInstance(aId);
  ASSERT_NE(aReused, nullptr);
  EXPECT_EQ(Manager().mPlayingSounds[5], aReused);

  // Released by its holder: reused too.
  aHeld[9]->Release();
  EXPECT_NE(Manager().GetSoundInstance(aId), nullptr);

  // Stopping everything keeps auto-release, so the stopped instances are collected.
  for (int i : {0, 1}) ASSERT_TRUE(aHeld[i]->Play(true, true));
  Manager().StopAllSounds();
  EXPECT_NE(Manager().GetSoundInstance(aId), nullptr);
  EXPECT_NE(Manager().GetSoundInstance(aId), nullptr);
  EXPECT_EQ(Manager().GetSoundInstance(aId), nullptr);
}

TEST_F(SoundTest, ReleasedInstancesAreSweptOnceASecond) {
  WriteData("beep.wav", Tone(10));
  const int aId = Manager().LoadSound("beep");
  std::vector<SoundInstance*> aHeld;
  for (int i = 0; i < 4; ++i) aHeld.push_back(Manager().GetSoundInstance(aId));  // the first request swept
  aHeld[1]->Release();
  aHeld[2]->Release();
  // Within the second, the search takes the first released channel and leaves the other be.
  mClock.AdvanceMs(1000);
  EXPECT_EQ(Manager().GetSoundInstance(aId), Manager().mPlayingSounds[1]);
  EXPECT_EQ(Manager().mPlayingSounds[2], aHeld[2]);
  // Frees channel 1 again, so the next request lands in the same place and only channel 2 tells
  // whether the sweep ran.
  Manager().mPlayingSounds[1]->Release();
  // Past it, every released instance is deleted first.
  mClock.AdvanceMs(1);
  EXPECT_EQ(Manager().GetSoundInstance(aId), Manager().mPlayingSounds[1]);
  EXPECT_EQ(Manager().mPlayingSounds[2], nullptr);
}

TEST_F(SoundTest, PlayStopAndStatusOfAnInstance) {
  WriteData("beep.wav", Tone(50));
  const int aId = Manager().LoadSound("beep");
  SoundInstance* aInstance = Manager().GetSoundInstance(aId);
  EXPECT_FALSE(aInstance->IsPlaying());
  ASSERT_TRUE(aInstance->Play(true, false));
  // More than twice the 50 frames, so only a looping sound can still be playing.
  Render(120);
  EXPECT_TRUE(aInstance->IsPlaying());  // looping
  EXPECT_FALSE(aInstance->IsReleased());
  aInstance->Stop();
  EXPECT_FALSE(aInstance->IsPlaying());
  Veltrix::FailNextDSoundCall("Play", DSERR_INVALIDCALL);
  EXPECT_FALSE(aInstance->Play(false, false));
  // The staged failure is used up by the call before, and the instance can still be played after
  // it.
  ASSERT_TRUE(aInstance->Play(false, false));
  Veltrix::FailNextDSoundCall("GetStatus", DSERR_INVALIDCALL);
  EXPECT_FALSE(aInstance->IsPlaying());  // an unreadable status counts as not playing
  EXPECT_TRUE(aInstance->IsPlaying());
}

TEST_F(SoundTest, LookupsOfIdsWithoutSoundsOrOutOfRange) {
  WriteData("beep.wav", Tone(10));
  EXPECT_EQ(Manager().GetSoundInstance(7), nullptr);  // nothing loaded there
  EXPECT_EQ(Manager().GetSoundInstance(4096), nullptr);
  // As an unsigned value -1 becomes the largest one, so a single upper bound check catches it.
  EXPECT_EQ(Manager().GetSoundInstance(static_cast<unsigned int>(-1)), nullptr);
  const int aId = Manager().LoadSound("beep");
  EXPECT_EQ(aId, 4095);  // the highest free id
  // A name that is already loaded gives back its id and takes no second one.
  EXPECT_EQ(Manager().LoadSound("beep"), aId);
  EXPECT_EQ(Manager().GetNumSounds(), 1);
  // This search starts from the lowest id, while loading by name takes the highest free one.
  EXPECT_EQ(Manager().GetFreeSoundId(), 0);
  // Ids a failed load hands on (-1) or beyond the table are ignored.
  Manager().ReleaseSound(static_cast<unsigned int>(-1));
  Manager().ReleaseSound(4096);
  EXPECT_EQ(Manager().GetNumSounds(), 1);
  EXPECT_FALSE(Manager().LoadSound(4096, "beep"));
  Manager().ReleaseSound(aId);
  EXPECT_EQ(Manager().GetNumSounds(), 0);
  // Releasing a sound clears its recorded name as well, unlike a failed load, which keeps it.
  EXPECT_EQ(Manager().GetSourceFileName(aId), "");
}

TEST_F(SoundTest, AFailedLoadIsNeverAnsweredAsALoadedId) {
  EXPECT_EQ(Manager().LoadSound("sounds/missing"), -1);
  EXPECT_EQ(Manager().GetSourceFileName(4095), "sounds/missing");  // the name stays recorded
  // The name is still recorded at 4095, but with no sound behind it. A lookup by name alone would
  // wrongly answer 4095 here.
  EXPECT_EQ(Manager().LoadSound("sounds/missing"), -1);
  WriteData("sounds/other.wav", Tone(10));
  EXPECT_EQ(Manager().LoadSound("sounds/other"), 4095);  // the empty id is taken by another name
  WriteData("sounds/missing.wav", Tone(20));
  const int aId = Manager().LoadSound("sounds/missing");
  // Its old id now belongs to the other sound, so the next free one below is used.
  EXPECT_EQ(aId, 4094);
  EXPECT_EQ(Manager().mSourceDataSizes[aId], 40u);
}

TEST_F(SoundTest, AFailedDuplicateGivesNoInstanceAndKeepsTheChannelFree) {
  WriteData("beep.wav", Tone(10));
  const int aId = Manager().LoadSound("beep");
  Veltrix::FailNextDSoundCall("DuplicateSoundBuffer", DSERR_OUTOFMEMORY);
  EXPECT_EQ(Manager().GetSoundInstance(aId), nullptr);
  // All 32 channels must still be available, which shows that the failed request took none.
  for (int i = 0; i < 32; ++i) EXPECT_NE(Manager().GetSoundInstance(aId), nullptr) << i;
}

TEST_F(SoundTest, ReleasingASoundWhileItsInstancesPlay) {
  WriteData("beep.wav", Tone(1000));
  const int aId = Manager().LoadSound("beep");
  SoundInstance* aInstance = Manager().GetSoundInstance(aId);
  ASSERT_TRUE(aInstance->Play(false, false));
  // Only the loaded original goes away; the instance plays its own duplicate buffer.
  Manager().ReleaseSound(aId);
  Render(100);
  EXPECT_TRUE(aInstance->IsPlaying());
  // With the 100 frames above this makes 1100, past the sound's 1000.
  Render(1000);
  EXPECT_FALSE(aInstance->IsPlaying());
}

TEST_F(SoundTest, SilentManagers) {
  struct Case {
    const char* mName;
    bool mWindow;
    const char* mFailure;
  };
  for (const Case& aCase :
       {Case{"no window", false, nullptr}, Case{"no device", true, "DirectSoundCreate8"}}) {
    SCOPED_TRACE(aCase.mName);
    // Must be staged before the manager is constructed, because the constructor creates the
    // device.
    if (aCase.mFailure) Veltrix::FailNextDSoundCall(aCase.mFailure, DSERR_NODRIVER);
    Fayn::DSoundManager aManager(aCase.mWindow ? Window() : nullptr, false);
    EXPECT_FALSE(aManager.Initialized());
    EXPECT_TRUE(aManager.LoadSound(3, "anything"));
    // Without a device nothing is stored, so the highest id stays free and each name gets the same
    // answer.
    EXPECT_EQ(aManager.LoadSound("one"), 4095);
    EXPECT_EQ(aManager.LoadSound("two"), 4095);
    EXPECT_EQ(aManager.GetNumSounds(), 0);
    SoundInstance* aInstance = aManager.GetSoundInstance(17);
    ASSERT_NE(aInstance, nullptr);
    aInstance->AdjustPitch(3);
    aInstance->SetVolume(0.5);
    // Nothing can be heard, so Play answers false, but the auto-release request still marks the
    // instance as released.
    EXPECT_FALSE(aInstance->Play(false, true));
    EXPECT_FALSE(aInstance->IsPlaying());
    EXPECT_TRUE(aInstance->IsReleased());
    // The released one's channel is reused: 32 more fit, the 33rd does not.
    for (int i = 0; i < 32; ++i) ASSERT_NE(aManager.GetSoundInstance(i), nullptr);
    EXPECT_EQ(aManager.GetSoundInstance(0), nullptr);
  }
}

TEST_F(SoundTest, PriorityLevelRefusedMeansNoPrimaryBuffer) {
  Veltrix::FailNextDSoundCall("SetCooperativeLevel", DSERR_INVALIDCALL);
  Fayn::DSoundManager aManager(Window(), false);
  // A refused level does not stop the manager from working; it only goes without the primary
  // buffer.
  EXPECT_TRUE(aManager.Initialized());
  EXPECT_EQ(aManager.mPrimaryBuffer, nullptr);
  EXPECT_NE(Manager().mPrimaryBuffer, nullptr);
}

}  // namespace
