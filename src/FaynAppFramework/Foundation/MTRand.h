// The Mersenne Twister (MT19937) whose whole state can be saved as a string and restored, so effects and
// animations replay identically after a saved game is loaded, and the framework-wide draws on the shared
// generator.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Fayn {

class MTRand {
 public:
  static const int kStateWords = 624;
  // Index (4 bytes) then every state word, all little-endian.
  static const size_t kSerializedSize = 4 + 4 * kStateWords;

  // Constant-initialised, so the global generator is ready before any other unit's start-up code runs.
  constexpr MTRand() : mState{}, mIndex(0) { SRand(4357u); }
  explicit constexpr MTRand(uint32_t seed) : mState{}, mIndex(0) { SRand(seed); }
  // Restores a saved state; the first draw regenerates the block from the restored words.
  explicit MTRand(const std::string& serialized);

  constexpr void SRand(uint32_t seed) {
    if (seed == 0) seed = 4357;
    mState[0] = seed;
    for (int i = 1; i < kStateWords; i++)
      mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + static_cast<uint32_t>(i);
    mIndex = kStateWords;
  }
  // A string of any length but the saved form's seeds with 4357.
  void SRand(const std::string& serialized);
  std::string Serialize() const;

  // 31-bit output: 0 .. 2^31 - 1. Inline: a particle effect draws several numbers for every particle.
  uint32_t Next() { return NextNoAssert(); }
  // Next() modulo the range; a range of 0 gives 0.
  uint32_t Next(uint32_t range);
  // In [0, maximum].
  float Next(float maximum);

  [[gnu::always_inline]] uint32_t NextNoAssert() {
    if (mIndex >= kStateWords || mIndex < 0) Regenerate();
    uint32_t y = mState[size_t(mIndex++)];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y & 0x7FFFFFFFu;
  }
  uint32_t NextNoAssert(uint32_t range);
  float NextNoAssert(float maximum);

  // Counted permission for random draws, adjusted in pairs by the application's scope guard.
  static void SetRandAllowed(bool allowed);

 private:
  std::array<uint32_t, kStateWords> mState;
  int32_t mIndex;

  void Regenerate();
};

// Process-wide count adjusted by MTRand::SetRandAllowed; no generator consults it.
extern std::atomic<int32_t> gRandAllowed;

// The shared generator behind Rand and SRand. Direct use of it is unguarded; Rand and SRand lock it, since
// worker threads draw from it too.
extern MTRand gCommonMTRand;

int Rand();
int Rand(int range);
float Rand(float maximum);
void SRand(unsigned long seed);

}  // namespace Fayn
