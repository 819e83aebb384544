/*
 * Saves, restores and advances the generator, and serves the shared one behind a lock. Every
 * ranged draw goes through the header's inline NextNoAssert, which calls Regenerate once the index
 * has left the block. The class does no locking itself; Rand and SRand hold the lock for the whole
 * call, so the index and the state words change together.
 */
#include "FaynAppFramework/Foundation/MTRand.h"

#include <mutex>

namespace Fayn {

std::atomic<int32_t> gRandAllowed{0};
constinit MTRand gCommonMTRand;

namespace {

std::mutex gCommonMTRandLock;

// The cast to uint8_t stops a byte such as 0xFF from being sign-extended over the higher ones. The
// caller ensures that four bytes exist from at onwards.
uint32_t ReadLE32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24);
}

void WriteLE32(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
  s.push_back(static_cast<char>((v >> 16) & 0xFF));
  s.push_back(static_cast<char>((v >> 24) & 0xFF));
}

}  // namespace

MTRand::MTRand(const std::string& serialized) : mState{}, mIndex(0) {
  SRand(serialized);
  // Replaces the index SRand has just set, so the stored position is dropped here. Calling SRand
  // with the same string on an existing generator continues at that position.
  mIndex = kStateWords + 1;
}

void MTRand::SRand(const std::string& serialized) {
  if (serialized.size() != kSerializedSize) {
    SRand(4357u);
    return;
  }
  int32_t index = static_cast<int32_t>(ReadLE32(serialized, 0));
  // A stored index outside the state would read past it; regenerating first is always safe.
  mIndex = (index < 0 || index > kStateWords) ? kStateWords : index;
  for (int i = 0; i < kStateWords; i++) mState[i] = ReadLE32(serialized, 4 + 4 * static_cast<size_t>(i));
}

std::string MTRand::Serialize() const {
  std::string s;
  s.reserve(kSerializedSize);
  WriteLE32(s, static_cast<uint32_t>(mIndex));
  for (int i = 0; i < kStateWords; i++) WriteLE32(s, mState[i]);
  return s;
}

void MTRand::Regenerate() {
  // Word k mixes with words k + 1 and k + 397 around the state, those before it already renewed; the
  // three runs below are the three stretches of that walk, without a remainder in the loop.
  constexpr int kShift = 397;
  const auto Twist = [this](int k, int theNext, int theFar) {
    const uint32_t y = (mState[size_t(k)] & 0x80000000u) | (mState[size_t(theNext)] & 0x7FFFFFFFu);
    mState[size_t(k)] = mState[size_t(theFar)] ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFu : 0u);
  };
  int k = 0;
  for (; k < kStateWords - kShift; k++) Twist(k, k + 1, k + kShift);
  // From word 227 on, the far word wraps round: k + 397 - 624 is k - 227, so word 227 mixes with
  // word 0, which is already renewed. The order of the walk therefore matters.
  for (; k < kStateWords - 1; k++) Twist(k, k + 1, k + kShift - kStateWords);
  Twist(k, 0, k + kShift - kStateWords);
  mIndex = 0;
}

uint32_t MTRand::NextNoAssert(uint32_t range) {
  if (range == 0) return 0;
  return NextNoAssert() % range;
}

// 2147483647 is the largest draw, so the maximum itself can be returned. The quotient is taken in
// double, as a float cannot hold 31 bits exactly.
float MTRand::NextNoAssert(float maximum) {
  return static_cast<float>(maximum * (NextNoAssert() / 2147483647.0));
}

uint32_t MTRand::Next(uint32_t range) { return NextNoAssert(range); }

float MTRand::Next(float maximum) { return NextNoAssert(maximum); }

// The count goes up when draws are disallowed and down when they are allowed again, so nested
// pairs balance.
void MTRand::SetRandAllowed(bool allowed) {
  if (!allowed) {
    gRandAllowed.fetch_add(1);
    return;
  }
  int32_t v = gRandAllowed.load();
  // A failed exchange reloads v, so the test against 0 is repeated and the count does not drop
  // below zero.
  while (v > 0 && !gRandAllowed.compare_exchange_weak(v, v - 1)) {
  }
}

int Rand() {
  std::lock_guard<std::mutex> lock(gCommonMTRandLock);
  return static_cast<int>(gCommonMTRand.Next());
}

// A negative range converts to at least 2^31, above any draw, so the draw comes back unreduced.
int Rand(int range) {
  std::lock_guard<std::mutex> lock(gCommonMTRandLock);
  return static_cast<int>(gCommonMTRand.Next(static_cast<uint32_t>(range)));
}

float Rand(float maximum) {
  std::lock_guard<std::mutex> lock(gCommonMTRandLock);
  return gCommonMTRand.Next(maximum);
}

void SRand(unsigned long seed) {
  std::lock_guard<std::mutex> lock(gCommonMTRandLock);
  gCommonMTRand.SRand(static_cast<uint32_t>(seed));
}

}  // namespace Fayn
