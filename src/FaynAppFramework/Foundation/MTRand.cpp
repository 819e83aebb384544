#include "FaynAppFramework/Foundation/MTRand.h"

#include <mutex>

namespace Fayn {

std::atomic<int32_t> gRandAllowed{0};
constinit MTRand gCommonMTRand;

namespace {

std::mutex gCommonMTRandLock;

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
  for (int k = 0; k < kStateWords; k++) {
    uint32_t y = (mState[k] & 0x80000000u) | (mState[(k + 1) % kStateWords] & 0x7FFFFFFFu);
    mState[k] = mState[(k + 397) % kStateWords] ^ (y >> 1) ^ ((y & 1) ? 0x9908B0DFu : 0u);
  }
  mIndex = 0;
}

uint32_t MTRand::NextNoAssert() {
  if (mIndex >= kStateWords || mIndex < 0) Regenerate();
  uint32_t y = mState[mIndex++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y & 0x7FFFFFFFu;
}

uint32_t MTRand::NextNoAssert(uint32_t range) {
  if (range == 0) return 0;
  return NextNoAssert() % range;
}

float MTRand::NextNoAssert(float maximum) {
  return static_cast<float>(maximum * (NextNoAssert() / 2147483647.0));
}

uint32_t MTRand::Next() { return NextNoAssert(); }

uint32_t MTRand::Next(uint32_t range) { return NextNoAssert(range); }

float MTRand::Next(float maximum) { return NextNoAssert(maximum); }

void MTRand::SetRandAllowed(bool allowed) {
  if (!allowed) {
    gRandAllowed.fetch_add(1);
    return;
  }
  int32_t v = gRandAllowed.load();
  while (v > 0 && !gRandAllowed.compare_exchange_weak(v, v - 1)) {
  }
}

int Rand() {
  std::lock_guard<std::mutex> lock(gCommonMTRandLock);
  return static_cast<int>(gCommonMTRand.Next());
}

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
