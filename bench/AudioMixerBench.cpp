// The sound mixer against SDL's own mixing: one second of output per iteration, rendered in device-sized
// blocks. (a) 32 voices of 16-bit stereo at the device rate, each with its own volume, side by side with
// SDL_MixAudioFormat mixing the same 32 buffers; (b) 32 voices of 22050 Hz mono with pitch and pan, for
// information.
#include "Veltrix/Mixer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kVoices = 32;
constexpr int kBlock = 1024;
constexpr int kSecond = Veltrix::kMixerRate;

std::vector<int16_t> Noise(size_t theCount, unsigned theSeed) {
  std::mt19937 aRandom(theSeed);
  std::vector<int16_t> aSamples(theCount);
  for (int16_t& aSample : aSamples) aSample = static_cast<int16_t>(static_cast<int>(aRandom() % 8000) - 4000);
  return aSamples;
}

std::shared_ptr<Veltrix::MixerPcm> Pcm(const std::vector<int16_t>& theSamples, int theChannels) {
  auto aPcm =
      std::make_shared<Veltrix::MixerPcm>(static_cast<uint32_t>(theSamples.size() * 2), theChannels, 16);
  std::memcpy(aPcm->Bytes(), theSamples.data(), theSamples.size() * 2);
  return aPcm;
}

void RunMixer(benchmark::State& theState, bool thePitchAndPan) {
  Veltrix::AudioMixer aMixer;
  std::vector<std::unique_ptr<Veltrix::MixerVoice>> aVoices;
  for (int i = 0; i < kVoices; ++i) {
    auto aVoice = std::make_unique<Veltrix::MixerVoice>();
    if (thePitchAndPan) {
      aVoice->mPcm = Pcm(Noise(22050, i), 1);
      aVoice->mFrequency = 22050 + 300 * i;
      Veltrix::GainsOfVolumeAndPan(-100 * (i % 8), -4000 + 250 * i, &aVoice->mLeftGain, &aVoice->mRightGain);
    } else {
      aVoice->mPcm = Pcm(Noise(2 * kSecond, i), 2);
      Veltrix::GainsOfVolumeAndPan(-100 * (i % 8), 0, &aVoice->mLeftGain, &aVoice->mRightGain);
    }
    aVoice->mLooping = true;
    aVoice->mPlaying = true;
    aMixer.AddVoice(aVoice.get());
    aVoices.push_back(std::move(aVoice));
  }
  std::vector<float> aOut(2 * kBlock);
  for (auto _ : theState) {
    for (int aDone = 0; aDone < kSecond; aDone += kBlock) {
      aMixer.Render(aOut.data(), std::min(kBlock, kSecond - aDone));
      benchmark::DoNotOptimize(aOut.data());
    }
  }
  for (auto& aVoice : aVoices) aMixer.RemoveVoice(aVoice.get());
}

void BM_Mixer16BitStereoVolume(benchmark::State& theState) { RunMixer(theState, false); }
BENCHMARK(BM_Mixer16BitStereoVolume)->Unit(benchmark::kMillisecond);

// The anchor: the same 32 buffers through SDL's mixer, each at its own volume (0-128).
void BM_SDLMixAudioFormat16BitStereo(benchmark::State& theState) {
  std::vector<std::vector<int16_t>> aBuffers;
  for (int i = 0; i < kVoices; ++i) aBuffers.push_back(Noise(2 * kSecond, i));
  std::vector<int16_t> aOut(2 * kBlock);
  for (auto _ : theState) {
    for (int aDone = 0; aDone < kSecond; aDone += kBlock) {
      const int aFrames = std::min(kBlock, kSecond - aDone);
      const Uint32 aBytes = static_cast<Uint32>(aFrames * 4);
      std::memset(aOut.data(), 0, aBytes);
      for (int i = 0; i < kVoices; ++i) {
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(aOut.data()),
                           reinterpret_cast<const Uint8*>(aBuffers[i].data() + 2 * aDone), AUDIO_S16SYS,
                           aBytes, 128 - 8 * (i % 8));
      }
      benchmark::DoNotOptimize(aOut.data());
    }
  }
}
BENCHMARK(BM_SDLMixAudioFormat16BitStereo)->Unit(benchmark::kMillisecond);

void BM_Mixer22kMonoPitchPan(benchmark::State& theState) { RunMixer(theState, true); }
BENCHMARK(BM_Mixer22kMonoPitchPan)->Unit(benchmark::kMillisecond);

}  // namespace
