/*
 * Renders short voices and constant sources through a mixer and compares the floats with values
 * worked out by hand. MakePcm builds the sample data, which a voice holds through a shared
 * pointer, while voices and sources are registered with the mixer by plain address. Each test
 * therefore removes what it added before those objects go out of scope. Output is interleaved
 * stereo, and a voice reports its own end by clearing mPlaying during Render.
 */
#include "Veltrix/Mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Veltrix::AudioMixer;
using Veltrix::MixerPcm;
using Veltrix::MixerVoice;

// The samples are stored in the given order, so stereo data has to come interleaved. 8-bit values
// are unsigned with 128 as silence; 16-bit values are signed.
std::shared_ptr<const MixerPcm> MakePcm(int theBits, int theChannels, const std::vector<int>& theSamples) {
  const uint32_t aBytes = static_cast<uint32_t>(theSamples.size() * theBits / 8);
  auto aPcm = std::make_shared<MixerPcm>(aBytes, theChannels, theBits);
  for (size_t i = 0; i < theSamples.size(); ++i) {
    if (theBits == 8) {
      aPcm->Bytes()[i] = static_cast<uint8_t>(theSamples[i]);
    } else {
      const int16_t aValue = static_cast<int16_t>(theSamples[i]);
      std::memcpy(aPcm->Bytes() + 2 * i, &aValue, 2);
    }
  }
  return aPcm;
}

// The length of mExpected also sets how much is rendered: half its size in frames. Cases that
// expect more frames than the data fills check the silence after the end as well.
struct VoiceCase {
  const char* mName;
  int mBits;
  int mChannels;
  uint32_t mFrequency;
  int mVolume;
  int mPan;
  bool mLoop;
  std::vector<int> mSamples;
  std::vector<float> mExpected;  // interleaved left, right
  bool mPlayingAfter;
};

TEST(AudioMixer, RendersVoicesAsComputedByHand) {
  // At half rate the read position goes 0, 0.5, 1, 1.5: the samples {0, 16384} give 0, 0.25, 0.5,
  // and then the last frame is held at 0.5, or, when looping, blended with the first to 0.25.
  // Volume and pan are in hundredths of a decibel, so -2000 is a gain of 0.1 and turns 0.5 into
  // 0.05; pan -2000 on top of it leaves the right channel 0.005.
  const VoiceCase kCases[] = {
      {"16-bit mono at the device rate",
       16,
       1,
       44100,
       0,
       0,
       false,
       {16384, -16384},
       {0.5f, 0.5f, -0.5f, -0.5f, 0, 0},
       false},
      {"16-bit stereo", 16, 2, 44100, 0, 0, false, {16384, -8192}, {0.5f, -0.25f, 0, 0}, false},
      {"8-bit unsigned mono",
       8,
       1,
       44100,
       0,
       0,
       false,
       {192, 64, 128},
       {0.5f, 0.5f, -0.5f, -0.5f, 0, 0},
       false},
      {"8-bit unsigned stereo", 8, 2, 44100, 0, 0, false, {255, 0}, {127.0f / 128, -1.0f}, false},
      {"half rate interpolates, last frame held",
       16,
       1,
       22050,
       0,
       0,
       false,
       {0, 16384},
       {0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0},
       false},
      {"half rate looping interpolates into the first frame",
       16,
       1,
       22050,
       0,
       0,
       true,
       {0, 16384},
       {0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.25f, 0.25f, 0, 0},
       true},
      {"double rate skips frames",
       16,
       1,
       88200,
       0,
       0,
       false,
       {8192, 0, 16384, 0},
       {0.25f, 0.25f, 0.5f, 0.5f, 0, 0},
       false},
      {"volume -20 dB", 16, 1, 44100, -2000, 0, false, {16384}, {0.05f, 0.05f}, false},
      {"volume -10000 is silent", 16, 1, 44100, -10000, 0, false, {16384}, {0, 0}, false},
      {"positive pan lowers the left", 16, 1, 44100, 0, 2000, false, {16384}, {0.05f, 0.5f}, false},
      {"pan fully left silences the right", 16, 2, 44100, 0, -10000, false, {16384, 16384}, {0.5f, 0}, false},
      {"volume and pan multiply", 16, 1, 44100, -2000, -2000, false, {16384}, {0.05f, 0.005f}, false},
      {"looping wraps",
       16,
       1,
       44100,
       0,
       0,
       true,
       {16384, -16384},
       {0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f},
       true},
  };
  for (const VoiceCase& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    AudioMixer aMixer;
    MixerVoice aVoice;
    aVoice.mPcm = MakePcm(aCase.mBits, aCase.mChannels, aCase.mSamples);
    aVoice.mFrequency = aCase.mFrequency;
    Veltrix::GainsOfVolumeAndPan(aCase.mVolume, aCase.mPan, &aVoice.mLeftGain, &aVoice.mRightGain);
    aVoice.mLooping = aCase.mLoop;
    aVoice.mPlaying = true;
    aMixer.AddVoice(&aVoice);
    // The buffer starts at 9, a value no case expects, so a sample that Render leaves unwritten
    // fails the comparison.
    std::vector<float> aOut(aCase.mExpected.size(), 9.0f);
    aMixer.Render(aOut.data(), static_cast<int>(aOut.size() / 2));
    for (size_t i = 0; i < aOut.size(); ++i) EXPECT_NEAR(aOut[i], aCase.mExpected[i], 1e-6) << "sample " << i;
    EXPECT_EQ(aVoice.mPlaying.load(), aCase.mPlayingAfter);
    aMixer.RemoveVoice(&aVoice);
  }
}

class ConstantSource : public Veltrix::MixerSource {
 public:
  explicit ConstantSource(float theValue) : mValue(theValue) {}
  // Overwrites both channels of every frame with the value and does not add to what the buffer
  // held.
  void render(float* theOut, int theFrames) override {
    for (int i = 0; i < 2 * theFrames; ++i) theOut[i] = mValue;
  }

 private:
  float mValue;
};

TEST(AudioMixer, SumsVoicesAndSourcesAndClampsOnce) {
  AudioMixer aMixer;
  MixerVoice aLoud;
  aLoud.mPcm = MakePcm(16, 1, {32767, 32767, -32768, -32768});
  aLoud.mPlaying = true;
  // This voice is registered but not playing, so it must add nothing to the sums below.
  MixerVoice aStopped;
  aStopped.mPcm = MakePcm(16, 1, {16384, 16384, 16384, 16384});
  ConstantSource aSource(0.5f);
  ConstantSource aNegative(-0.75f);
  aMixer.AddVoice(&aLoud);
  aMixer.AddVoice(&aStopped);
  aMixer.AddSource(&aSource);
  aMixer.AddSource(&aNegative);
  float aOut[8];
  aMixer.Render(aOut, 4);
  // 1 + 0.5 - 0.75 stays below the clamp; -1 + 0.5 - 0.75 is clamped, not wrapped or clamped per input.
  EXPECT_NEAR(aOut[0], 32767.0f / 32768 - 0.25f, 1e-6);
  // Index 5 is the right channel of the third frame, where the sum is -1.25.
  EXPECT_FLOAT_EQ(aOut[5], -1.0f);
  aMixer.RemoveSource(&aNegative);
  aMixer.RemoveVoice(&aLoud);
  aMixer.Render(aOut, 4);
  // The voice and the negative source are gone, so just the constant 0.5 is left.
  for (float aSample : aOut) EXPECT_FLOAT_EQ(aSample, 0.5f);
  aMixer.RemoveSource(&aSource);
  aMixer.RemoveVoice(&aStopped);
}

TEST(AudioMixer, EndOfDataAcrossRenderCallsClearsPlayingOnce) {
  AudioMixer aMixer;
  MixerVoice aVoice;
  aVoice.mPcm = MakePcm(16, 1, std::vector<int>(100, 16384));
  aVoice.mFrequency = 30000;  // no whole number of frames per output frame
  aVoice.mPlaying = true;
  aMixer.AddVoice(&aVoice);
  std::vector<float> aOut(2 * 64);
  int aCalls = 0;
  // The limit of 10 calls keeps the test from hanging if the voice never ends.
  while (aVoice.mPlaying && aCalls < 10) {
    aMixer.Render(aOut.data(), 64);
    ++aCalls;
  }
  EXPECT_FALSE(aVoice.mPlaying);
  // Two calls render 128 frames, too few for 147, so the voice ends within the third.
  EXPECT_EQ(aCalls, 3);  // 100 frames at 30000/44100 last about 147 output frames
  aMixer.RemoveVoice(&aVoice);
}

}  // namespace
