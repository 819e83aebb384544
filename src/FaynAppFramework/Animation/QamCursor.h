// Bounded reading of a .qam file's bytes (little-endian), and what one load may build. A read past the end
// yields zeros and marks the cursor as failed, so the reader can end the load with a clear error instead
// of building on zeros; counts are checked against the bytes left before anything is sized from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fayn {

// What one file may ask for.
namespace QamLimits {
// Object numbers are below this.
constexpr int32_t kObjectNumbers = 65536;
// Records the reader builds for one file: expanded object positions, frames, object slots and commands.
constexpr int64_t kRecords = int64_t(1) << 20;
// Instances (sprite and object instances) of the tree one sprite plays.
constexpr int64_t kInstances = 65536;
// Sprites nested in sprites, counting the outermost.
constexpr int kNesting = 64;
// Steps that preloading nested sprites may take in one update of the whole tree.
constexpr int64_t kPreloadSteps = int64_t(1) << 20;
}  // namespace QamLimits

class QamCursor {
 public:
  QamCursor(const uint8_t* theData, size_t theSize) : mData(theData), mSize(theSize) {}

  bool Failed() const { return mFailed; }
  size_t Position() const { return mPos; }
  size_t Remaining() const { return mSize - mPos; }
  // False (and failed) when fewer than theCount items of theItemSize bytes can still follow.
  bool CanHold(int64_t theCount, int64_t theItemSize) {
    if (theCount >= 0 && theCount * theItemSize <= static_cast<int64_t>(Remaining())) return true;
    mFailed = true;
    return false;
  }

  uint8_t Byte() { return Take(1) ? mData[mPos - 1] : 0; }
  uint16_t UShort() {
    if (!Take(2)) return 0;
    return static_cast<uint16_t>(mData[mPos - 2] | (mData[mPos - 1] << 8));
  }
  int16_t Short() { return static_cast<int16_t>(UShort()); }
  uint32_t ULong() {
    if (!Take(4)) return 0;
    const uint8_t* p = mData + mPos - 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  int32_t Long() { return static_cast<int32_t>(ULong()); }
  // A 16-bit signed length, then its bytes; 0 or less is the empty string.
  std::string String() {
    const int16_t aLength = Short();
    if (aLength <= 0 || !Take(static_cast<size_t>(aLength))) return std::string();
    return std::string(reinterpret_cast<const char*>(mData + mPos - aLength), static_cast<size_t>(aLength));
  }

  // Counts one more built record; false once the file asks for more than a load may build.
  bool AddRecords(int64_t theCount) {
    mRecords += theCount;
    return mRecords <= QamLimits::kRecords;
  }

 private:
  bool Take(size_t theCount) {
    if (mFailed || theCount > Remaining()) {
      mFailed = true;
      return false;
    }
    mPos += theCount;
    return true;
  }

  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
  bool mFailed = false;
  int64_t mRecords = 0;
};

}  // namespace Fayn
