/*
 * Sums voices and pull sources into one stereo float buffer, resampling each voice from its own
 * rate to kMixerRate by linear interpolation. Render holds mLock while it walks both lists, and
 * adding or removing takes the same lock, so neither list changes mid-buffer. A voice's position
 * carries over from one buffer to the next, and sources are pulled after the voices through a
 * shared scratch buffer.
 */
#include "Veltrix/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Veltrix {

// Rounds up to whole 16-bit words so that an odd size still fits: 5 bytes take 3 words.
MixerPcm::MixerPcm(uint32_t theByteCount, int theChannels, int theBits)
    : mStorage((static_cast<size_t>(theByteCount) + 1) / 2, 0),
      mByteCount(theByteCount),
      mChannels(theChannels),
      mBits(theBits) {}

float GainOfVolume(int32_t theVolume) {
  if (theVolume <= -10000) return 0.0f;
  // Positive volumes count as 0, so a gain never exceeds 1; -600 gives 10^-0.3, about 0.5.
  return static_cast<float>(std::pow(10.0, std::min(theVolume, 0) / 2000.0));
}

void GainsOfVolumeAndPan(int32_t theVolume, int32_t thePan, float* theLeft, float* theRight) {
  const float aGain = GainOfVolume(theVolume);
  *theLeft = aGain * (thePan > 0 ? GainOfVolume(-thePan) : 1.0f);
  *theRight = aGain * (thePan < 0 ? GainOfVolume(thePan) : 1.0f);
}

void AudioMixer::AddVoice(MixerVoice* theVoice) {
  std::lock_guard<std::mutex> aLock(mLock);
  mVoices.push_back(theVoice);
}

void AudioMixer::RemoveVoice(MixerVoice* theVoice) {
  std::lock_guard<std::mutex> aLock(mLock);
  // Takes out every entry equal to the pointer and does nothing for an unknown one. Render holds
  // the lock for its whole walk, so the mixer no longer uses the voice once this returns.
  mVoices.erase(std::remove(mVoices.begin(), mVoices.end(), theVoice), mVoices.end());
}

void AudioMixer::AddSource(MixerSource* theSource) {
  std::lock_guard<std::mutex> aLock(mLock);
  mSources.push_back(theSource);
}

void AudioMixer::RemoveSource(MixerSource* theSource) {
  std::lock_guard<std::mutex> aLock(mLock);
  mSources.erase(std::remove(mSources.begin(), mSources.end(), theSource), mSources.end());
}

namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;

template <int Bits>
inline float Sample(const MixerPcm& thePcm, uint32_t theIndex) {
  if constexpr (Bits == 8) {
    return (static_cast<int>(thePcm.Bytes()[theIndex]) - 128) * (1.0f / 128.0f);
  } else {
    return thePcm.Words()[theIndex] * (1.0f / 32768.0f);
  }
}

// Frames at the voice's own rate with no fraction: a straight run the compiler vectorises.
template <int Bits, int Channels>
int MixAligned(const MixerPcm& thePcm, uint32_t theFrame, int theCount, float theLeft, float theRight,
               float* theOut) {
  for (int i = 0; i < theCount; ++i) {
    const uint32_t aAt = (theFrame + static_cast<uint32_t>(i)) * Channels;
    const float aL = Sample<Bits>(thePcm, aAt);
    const float aR = Channels == 2 ? Sample<Bits>(thePcm, aAt + 1) : aL;
    theOut[2 * i] += aL * theLeft;
    theOut[2 * i + 1] += aR * theRight;
  }
  return theCount;
}

template <int Bits, int Channels>
void MixVoice(MixerVoice& theVoice, float* theOut, int theFrames) {
  const MixerPcm& aPcm = *theVoice.mPcm;
  const uint32_t aCount = aPcm.FrameCount();
  const uint64_t aEnd = uint64_t(aCount) << 32;
  // Source frames per output frame in 32.32 fixed point: 22050 Hz gives 0.5, so each source frame
  // spans two outputs. Widening before the shift keeps the high bits.
  const uint64_t aStep = (uint64_t(theVoice.mFrequency) << 32) / kMixerRate;
  const float aLeft = theVoice.mLeftGain;
  const float aRight = theVoice.mRightGain;
  uint64_t aPos = theVoice.mPosition;
  int i = 0;
  while (i < theFrames) {
    if (aPos >= aEnd) {
      if (!theVoice.mLooping || aCount == 0) {
        theVoice.mPlaying.store(false);
        aPos = aEnd;
        break;
      }
      // The remainder keeps the overshoot, so a loop does not drift: position 100.5 in 100 frames
      // resumes at 0.5.
      aPos %= aEnd;
    }
    const uint32_t aIndex = static_cast<uint32_t>(aPos >> 32);
    const uint32_t aFraction = static_cast<uint32_t>(aPos);
    if (aStep == kOne && aFraction == 0) {
      // Stops at whichever ends first, buffer or data. With 1000 frames, index 900 and 512 outputs
      // wanted, the run is 100, and the top of the loop then wraps or ends the voice.
      const int aRun = static_cast<int>(std::min<uint64_t>(theFrames - i, aCount - aIndex));
      MixAligned<Bits, Channels>(aPcm, aIndex, aRun, aLeft, aRight, theOut + 2 * i);
      i += aRun;
      aPos += uint64_t(aRun) << 32;
      continue;
    }
    // The frame after the last is the first again when looping, else the last held.
    const uint32_t aNext = aIndex + 1 < aCount ? aIndex + 1 : (theVoice.mLooping ? 0 : aIndex);
    const float aT = aFraction * (1.0f / 4294967296.0f);
    const float aL0 = Sample<Bits>(aPcm, aIndex * Channels);
    const float aL1 = Sample<Bits>(aPcm, aNext * Channels);
    const float aL = aL0 + (aL1 - aL0) * aT;
    float aR = aL;
    if constexpr (Channels == 2) {
      const float aR0 = Sample<Bits>(aPcm, aIndex * Channels + 1);
      const float aR1 = Sample<Bits>(aPcm, aNext * Channels + 1);
      aR = aR0 + (aR1 - aR0) * aT;
    }
    theOut[2 * i] += aL * aLeft;
    theOut[2 * i + 1] += aR * aRight;
    ++i;
    aPos += aStep;
  }
  // Data used up exactly at the end of this buffer ends the sound now, not one buffer later.
  if (!theVoice.mLooping && aPos >= aEnd) theVoice.mPlaying.store(false);
  theVoice.mPosition = aPos;
}

}  // namespace

void AudioMixer::Render(float* theOut, int theFrames) {
  if (theFrames <= 0) return;
  const size_t aSamples = static_cast<size_t>(theFrames) * kMixerChannels;
  std::fill(theOut, theOut + aSamples, 0.0f);
  std::lock_guard<std::mutex> aLock(mLock);
  for (MixerVoice* aVoice : mVoices) {
    if (!aVoice->mPlaying.load(std::memory_order_relaxed) || !aVoice->mPcm) continue;
    const bool aStereo = aVoice->mPcm->Channels() == 2;
    if (aVoice->mPcm->Bits() == 8) {
      aStereo ? MixVoice<8, 2>(*aVoice, theOut, theFrames) : MixVoice<8, 1>(*aVoice, theOut, theFrames);
    } else {
      aStereo ? MixVoice<16, 2>(*aVoice, theOut, theFrames) : MixVoice<16, 1>(*aVoice, theOut, theFrames);
    }
  }
  if (!mSources.empty()) {
    mScratch.resize(aSamples);
    for (MixerSource* aSource : mSources) {
      // Cleared for each source, or one that adds or writes only part would repeat the one before.
      std::fill(mScratch.begin(), mScratch.end(), 0.0f);
      // The lock is held here and is not recursive, so a source must not add or remove voices or
      // sources from its render.
      aSource->render(mScratch.data(), theFrames);
      for (size_t i = 0; i < aSamples; ++i) theOut[i] += mScratch[i];
    }
  }
  // Clamping only the finished sum lets loud parts cancel: 0.8 + 0.7 - 0.6 stays 0.9, where
  // clamping at each step would give 0.4.
  for (size_t i = 0; i < aSamples; ++i) theOut[i] = std::clamp(theOut[i], -1.0f, 1.0f);
}

}  // namespace Veltrix
