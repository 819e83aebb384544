// The software mixer behind our DirectSound: voices that play shared PCM samples and pull sources (music
// streams) summed into 44100 Hz stereo float frames. Render is pure, so tests drive a mixer without a
// device; the one device-backed mixer is shared by every user and lives from the first AcquireMixer to the
// last ReleaseMixer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Veltrix {

constexpr int kMixerRate = 44100;
constexpr int kMixerChannels = 2;

// Interleaved frames of 8-bit unsigned or 16-bit signed (host order) samples. Stored in 16-bit words so the
// 16-bit samples are read in place.
class MixerPcm {
 public:
  MixerPcm(uint32_t theByteCount, int theChannels, int theBits);

  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(mStorage.data()); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(mStorage.data()); }
  const int16_t* Words() const { return mStorage.data(); }
  uint32_t ByteCount() const { return mByteCount; }
  int Channels() const { return mChannels; }
  int Bits() const { return mBits; }
  uint32_t FrameCount() const { return mByteCount / static_cast<uint32_t>(mChannels * mBits / 8); }

 private:
  std::vector<int16_t> mStorage;
  uint32_t mByteCount;
  int mChannels;
  int mBits;
};

// A music stream or any other producer: render writes theFrames interleaved stereo frames into theOut,
// which the mixer hands over zeroed. Called on the audio thread under the mixer's lock.
class MixerSource {
 public:
  virtual ~MixerSource() = default;
  virtual void render(float* theOut, int theFrames) = 0;
};

// One playing copy of some samples. Change its fields only while holding the mixer's lock; the mixer
// clears mPlaying when non-looping data runs out, which any thread may read without the lock.
struct MixerVoice {
  std::shared_ptr<const MixerPcm> mPcm;
  uint64_t mPosition = 0;  // frames, 32.32 fixed point
  uint32_t mFrequency = kMixerRate;
  float mLeftGain = 1.0f;
  float mRightGain = 1.0f;
  bool mLooping = false;
  std::atomic<bool> mPlaying{false};
};

class AudioMixer {
 public:
  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The lock under which voices change; the audio thread takes it once per buffer.
  std::mutex& GetLock() { return mLock; }

  // Voices and sources are not owned; remove them before destroying them.
  void AddVoice(MixerVoice* theVoice);
  void RemoveVoice(MixerVoice* theVoice);
  void AddSource(MixerSource* theSource);
  void RemoveSource(MixerSource* theSource);

  // Writes theFrames stereo frames: every playing voice and every source summed, clamped to [-1, 1] once.
  void Render(float* theOut, int theFrames);

 private:
  std::mutex mLock;
  std::vector<MixerVoice*> mVoices;
  std::vector<MixerSource*> mSources;
  std::vector<float> mScratch;
};

// Gain factors of a buffer volume and pan in hundredths of a decibel: 10^(v/2000), -10000 silent; a
// positive pan lowers the left side by that much, a negative one the right side.
float GainOfVolume(int32_t theVolume);
void GainsOfVolumeAndPan(int32_t theVolume, int32_t thePan, float* theLeft, float* theRight);

// The shared mixer on the host's audio device, opened by its first user: null when no device opens.
AudioMixer* AcquireMixer();
// Every AcquireMixer that returned a mixer is matched by one call with that mixer; the last one closes the
// device. A mixer handed in through UseMixer is left alone.
void ReleaseMixer(AudioMixer* theMixer);
// From now on AcquireMixer hands out theMixer and opens no device (null returns to the device). For tests
// and tools that render by hand.
void UseMixer(AudioMixer* theMixer);

}  // namespace Veltrix
