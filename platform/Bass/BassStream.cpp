// Streams: the whole file decoded to 16-bit frames at creation, then played at its own rate into the mixer.
#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "Bass/BassChannel.h"

namespace Bass {

namespace {

// At most ten minutes of sound at the file's rate, counted at no more than 48 kHz (115 MB of 16-bit stereo):
// what the header claims sets nothing, the buffer grows with what really decodes and the rest is cut.
constexpr sf_count_t kMaxSeconds = 600;
// A 96 kHz file is therefore cut at 28,800,000 frames, five minutes of it.
constexpr sf_count_t kMaxCountedRate = 48000;
// Frames decoded at a time.
constexpr sf_count_t kReadFrames = 65536;
constexpr float kMinRate = 100.0f;
constexpr float kMaxRate = 200000.0f;

// Playback reads the decoded samples at a fractional position, so a change of rate alters only the
// step between output frames.
class StreamChannel : public Channel {
 public:
  // mSamples takes the vector over before mFrames is counted from it; the parameter is empty by
  // then, so the members must stay declared in this order.
  StreamChannel(std::vector<int16_t> theSamples, int theChannels, int theRate)
      : mSamples(std::move(theSamples)),
        mChannels(theChannels),
        mFrames(mSamples.size() / static_cast<size_t>(theChannels)),
        mRate(static_cast<float>(theRate)) {}

  bool IsModule() const override { return false; }
  void Restart() override { mPosition = 0.0; }

  bool SetPosition(QWORD thePosition, DWORD theMode) override {
    if (theMode != BASS_POS_BYTE) return false;
    // A frame is 2 bytes in mono and 4 in stereo, so byte 4002 of a stereo stream falls to frame
    // 1000.
    const QWORD aFrame = thePosition / (2 * static_cast<QWORD>(mChannels));
    // The position just past the last frame is accepted: the next render ends there, or wraps to
    // the start when looping.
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
      // Keeps the step positive and finite; NaN fails the comparison too.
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
    // Without frames, the wrap below would divide by zero.
    if (mFrames == 0) return 0;
    const double aEnd = static_cast<double>(mFrames);
    const double aStep = mRate / Veltrix::kMixerRate;
    const bool aLoop = (mFlags & BASS_SAMPLE_LOOP) != 0;
    for (int i = 0; i < theFrames; ++i) {
      if (mPosition >= aEnd) {
        if (!aLoop) return i;
        // Takes off as many whole lengths as have passed, since a large step can jump a short
        // sound more than once. With 100 frames, 250.5 becomes 50.5, and the kept fraction holds
        // the loop in time.
        mPosition -= aEnd * static_cast<double>(static_cast<size_t>(mPosition / aEnd));
      }
      const size_t aIndex = static_cast<size_t>(mPosition);
      // The last frame blends into the first when looping, and into itself otherwise, so nothing
      // is read past the end.
      const size_t aNext = aIndex + 1 < mFrames ? aIndex + 1 : (aLoop ? 0 : aIndex);
      const float aT = static_cast<float>(mPosition - static_cast<double>(aIndex));
      for (int c = 0; c < 2; ++c) {
        // Mono feeds both sides from its single channel.
        const int aSource = mChannels == 2 ? c : 0;
        const float a0 = mSamples[aIndex * mChannels + aSource] * (1.0f / 32768.0f);
        const float a1 = mSamples[aNext * mChannels + aSource] * (1.0f / 32768.0f);
        // Linear interpolation: from 0.2 to 0.6 at a quarter of the way gives 0.3.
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

// Needs no lock, as nothing else knows the channel until Enter is given it.
std::unique_ptr<Channel> MakeStreamChannel(const char* thePath, DWORD theFlags) {
  if (!thePath) return nullptr;
  SF_INFO aInfo{};
  SNDFILE* aFile = sf_open(thePath, SFM_READ, &aInfo);
  if (!aFile) return nullptr;
  std::unique_ptr<Channel> aChannel;
  // Other channel counts are refused, because Produce handles only mono and stereo.
  if ((aInfo.channels == 1 || aInfo.channels == 2) && aInfo.samplerate > 0) {
    const size_t aChannels = static_cast<size_t>(aInfo.channels);
    const size_t aMaxFrames =
        static_cast<size_t>(kMaxSeconds * std::min<sf_count_t>(aInfo.samplerate, kMaxCountedRate));
    std::vector<int16_t> aSamples;
    size_t aFrames = 0;
    while (aFrames < aMaxFrames) {
      const size_t aWant = std::min<size_t>(aMaxFrames - aFrames, kReadFrames);
      // Doubling, never past the cap.
      const size_t aNeed = (aFrames + aWant) * aChannels;
      // In mono the first block needs 65536 samples and reserves 131072, which the second fills;
      // the third needs 196608 and reserves 393216.
      if (aSamples.capacity() < aNeed) aSamples.reserve(std::min(aMaxFrames * aChannels, 2 * aNeed));
      aSamples.resize(aNeed);
      const sf_count_t aRead =
          sf_readf_short(aFile, aSamples.data() + aFrames * aChannels, sf_count_t(aWant));
      // A short read is not the end: the next pass resizes from the frames really read, and only a
      // read of nothing stops the loop.
      if (aRead <= 0) break;
      aFrames += static_cast<size_t>(aRead);
    }
    // Drops the zero-filled tail that the last resize added but no read filled.
    aSamples.resize(aFrames * aChannels);
    aSamples.shrink_to_fit();  // the spare capacity goes back now, not when the stream is freed
    // A file that opens but yields no frame leaves the channel null, so the load fails.
    if (aFrames > 0) {
      aChannel = std::make_unique<StreamChannel>(std::move(aSamples), aInfo.channels, aInfo.samplerate);
      // Produce reads the loop bit on each call, so FlagsChanged need not be called as it is for a
      // module.
      aChannel->mFlags = theFlags;
    }
  }
  sf_close(aFile);
  return aChannel;
}

}  // namespace Bass
