// The audio library on a mixer that tests render by hand, for tests of the library and of the music
// players over it. Header-only: only programs that link the library include it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Bass/Bass.h"
#include "Veltrix/Mixer.h"

namespace TestSupport {

class ScopedBassMixer {
 public:
  ScopedBassMixer() {
    Veltrix::UseMixer(&mMixer);
    BASS_Init(-1, 44100, 0, nullptr, nullptr);
  }
  ~ScopedBassMixer() {
    BASS_Free();
    Veltrix::UseMixer(nullptr);
  }
  ScopedBassMixer(const ScopedBassMixer&) = delete;
  ScopedBassMixer& operator=(const ScopedBassMixer&) = delete;

  // Renders theFrames frames in device-sized buffers and answers the loudest sample.
  float Render(int theFrames) {
    float aPeak = 0.0f;
    std::vector<float> aBuffer(2 * kChunk);
    while (theFrames > 0) {
      const int aCount = std::min(theFrames, kChunk);
      mMixer.Render(aBuffer.data(), aCount);
      for (int i = 0; i < 2 * aCount; ++i) aPeak = std::max(aPeak, std::fabs(aBuffer[i]));
      theFrames -= aCount;
    }
    return aPeak;
  }

  Veltrix::AudioMixer& Mixer() { return mMixer; }

 private:
  static constexpr int kChunk = 1024;
  Veltrix::AudioMixer mMixer;
};

}  // namespace TestSupport
