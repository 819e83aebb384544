// Streams: the whole file decoded to 16-bit frames at creation, then played at its own rate into the mixer.
#include <sndfile.h>

#include <vector>

#include "Bass/BassChannel.h"

namespace Bass {

namespace {

// An hour of 48 kHz stereo: more is refused rather than allocated.
constexpr sf_count_t kMaxSamples = sf_count_t(48000) * 2 * 3600;
constexpr float kMinRate = 100.0f;
constexpr float kMaxRate = 200000.0f;

class StreamChannel : public Channel {
 public:
  StreamChannel(std::vector<int16_t> theSamples, int theChannels, int theRate)
      : mSamples(std::move(theSamples)),
        mChannels(theChannels),
        mFrames(mSamples.size() / static_cast<size_t>(theChannels)),
        mRate(static_cast<float>(theRate)) {}

  bool IsModule() const override { return false; }
  void Restart() override { mPosition = 0.0; }

  bool SetPosition(QWORD thePosition, DWORD theMode) override {
    if (theMode != BASS_POS_BYTE) return false;
    const QWORD aFrame = thePosition / (2 * static_cast<QWORD>(mChannels));
    if (aFrame > mFrames) return false;
    mPosition = static_cast<double>(aFrame);
    return true;
  }

  QWORD GetPosition(DWORD theMode) const override {
    if (theMode != BASS_POS_BYTE) return static_cast<QWORD>(-1);
    return static_cast<QWORD>(mPosition) * 2 * static_cast<QWORD>(mChannels);
  }

  QWORD GetLength(DWORD theMode) const override {
    if (theMode != BASS_POS_BYTE) return static_cast<QWORD>(-1);
    return static_cast<QWORD>(mFrames) * 2 * static_cast<QWORD>(mChannels);
  }

  bool SetAttribute(DWORD theAttribute, float theValue) override {
    if (theAttribute == BASS_ATTRIB_FREQ) {
      if (!(theValue >= kMinRate && theValue <= kMaxRate)) return false;
      mRate = theValue;
      return true;
    }
    return Channel::SetAttribute(theAttribute, theValue);
  }

  bool GetAttribute(DWORD theAttribute, float* theValue) const override {
    if (theAttribute == BASS_ATTRIB_FREQ) {
      *theValue = mRate;
      return true;
    }
    return Channel::GetAttribute(theAttribute, theValue);
  }

 protected:
  int Produce(float* theOut, int theFrames) override {
    if (mFrames == 0) return 0;
    const double aEnd = static_cast<double>(mFrames);
    const double aStep = mRate / Veltrix::kMixerRate;
    const bool aLoop = (mFlags & BASS_SAMPLE_LOOP) != 0;
    for (int i = 0; i < theFrames; ++i) {
      if (mPosition >= aEnd) {
        if (!aLoop) return i;
        mPosition -= aEnd * static_cast<double>(static_cast<size_t>(mPosition / aEnd));
      }
      const size_t aIndex = static_cast<size_t>(mPosition);
      const size_t aNext = aIndex + 1 < mFrames ? aIndex + 1 : (aLoop ? 0 : aIndex);
      const float aT = static_cast<float>(mPosition - static_cast<double>(aIndex));
      for (int c = 0; c < 2; ++c) {
        const int aSource = mChannels == 2 ? c : 0;
        const float a0 = mSamples[aIndex * mChannels + aSource] * (1.0f / 32768.0f);
        const float a1 = mSamples[aNext * mChannels + aSource] * (1.0f / 32768.0f);
        theOut[2 * i + c] = a0 + (a1 - a0) * aT;
      }
      mPosition += aStep;
    }
    return theFrames;
  }

 private:
  std::vector<int16_t> mSamples;
  int mChannels;
  size_t mFrames;
  float mRate;
  double mPosition = 0.0;  // frames
};

}  // namespace

std::unique_ptr<Channel> MakeStreamChannel(const char* thePath, DWORD theFlags) {
  if (!thePath) return nullptr;
  SF_INFO aInfo{};
  SNDFILE* aFile = sf_open(thePath, SFM_READ, &aInfo);
  if (!aFile) return nullptr;
  std::unique_ptr<Channel> aChannel;
  if ((aInfo.channels == 1 || aInfo.channels == 2) && aInfo.samplerate > 0 && aInfo.frames > 0 &&
      aInfo.frames <= kMaxSamples / aInfo.channels) {
    std::vector<int16_t> aSamples(static_cast<size_t>(aInfo.frames * aInfo.channels));
    // Some decoders know the length only roughly: keep what was really read.
    const sf_count_t aRead = sf_readf_short(aFile, aSamples.data(), aInfo.frames);
    if (aRead > 0) {
      aSamples.resize(static_cast<size_t>(aRead * aInfo.channels));
      aChannel = std::make_unique<StreamChannel>(std::move(aSamples), aInfo.channels, aInfo.samplerate);
      aChannel->mFlags = theFlags;
    }
  }
  sf_close(aFile);
  return aChannel;
}

}  // namespace Bass
