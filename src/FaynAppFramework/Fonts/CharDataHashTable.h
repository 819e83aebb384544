// The glyph table of one font layer: glyph records in insertion order, found through 1024 bucket heads
// keyed by 16-bit character codes, with collisions chained through overflow entries after the heads.
// Latin-1 codes, which most text is made of, are also indexed directly.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Fayn {

class CharData {
 public:
  TRect<int> mImageRect;
  TPoint<int> mOffset;
  // This glyph's kerning entries (as first character of a pair) in its layer's list.
  uint16_t mKerningFirst = 0;
  uint16_t mKerningCount = 0;
  int32_t mWidth = 0;
  int32_t mOrder = 0;
  int32_t mHashEntry = 0;

  CharData() : mImageRect(0, 0, 0, 0), mOffset(0, 0) {}
};

class CharDataHashEntry {
 public:
  // 0 marks an empty bucket head.
  uint16_t mChar = 0;
  uint16_t mDataIndex = 0;
  int32_t mNext = -1;
};

// The bucket of a character code when the table is not ordered: a 32-bit mix of the code.
constexpr int CharDataHashedBucket(uint32_t theCode) {
  uint32_t h = theCode ^ 0xBEEFCAFEu;
  h *= 0x5BD1E995u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return int(h & 0x3FF);
}

// Most text is Latin-1: the buckets of its codes are worked out once.
inline constexpr std::array<uint16_t, 256> kCharDataLatin1Buckets = [] {
  std::array<uint16_t, 256> aBuckets{};
  for (uint32_t aCode = 0; aCode < aBuckets.size(); ++aCode)
    aBuckets[aCode] = uint16_t(CharDataHashedBucket(aCode));
  return aBuckets;
}();

class CharDataHashTable {
 public:
  static constexpr int kBuckets = 1024;
  // Glyph indices are 16-bit.
  static constexpr size_t kMaxGlyphs = 65536;

  // Buckets by the low 10 bits of the code instead of by hash.
  bool mOrdered = false;
  std::vector<CharData> mCharData;
  std::vector<CharDataHashEntry> mEntries;

  CharDataHashTable() : mEntries(kBuckets) {}

  int GetBucketIndex(wchar_t theChar) const {
    const uint32_t aCode = uint32_t(theChar);
    if (mOrdered) return int(aCode & 0x3FF);
    if (aCode < kCharDataLatin1Buckets.size()) return kCharDataLatin1Buckets[aCode];
    return CharDataHashedBucket(aCode);
  }
  // Null when absent and adding is not allowed. Code 0 and codes beyond 16 bits are never stored: they
  // answer null, so they draw and measure nothing. A full table adds nothing more.
  CharData* GetCharData(wchar_t theChar, bool allowAdd) {
    // Every lookup of every glyph drawn comes here: a hit on the bucket head, or on the one entry chained
    // after it (which is where nearly every other glyph of a font lies), is answered inline.
    const uint32_t aCode = uint32_t(theChar);
    // A Latin-1 glyph is one load away, with no bucket chain whose depth the branches would guess.
    if (aCode < kLatin1) {
      const uint32_t aDirect = mLatin1[aCode];
      if (aDirect != 0) return &mCharData[aDirect - 1];
    }
    if (aCode - 1u < 0xFFFFu) {
      const CharDataHashEntry& aHead = mEntries[size_t(GetBucketIndex(theChar))];
      if (aHead.mChar == aCode) return &mCharData[aHead.mDataIndex];
      if (aHead.mNext >= 0) {
        const CharDataHashEntry& aSecond = mEntries[size_t(aHead.mNext)];
        if (aSecond.mChar == aCode) return &mCharData[aSecond.mDataIndex];
      }
    }
    return FindOrAdd(theChar, allowAdd);
  }
  // The character a record was stored under.
  wchar_t CharOf(const CharData& theData) const { return mEntries[size_t(theData.mHashEntry)].mChar; }

 private:
  static constexpr uint32_t kLatin1 = 256;

  CharData* FindOrAdd(wchar_t theChar, bool allowAdd);
  // Records the new last record as theCode's when that code is Latin-1.
  void IndexDirectly(uint32_t theCode);

  // Record index + 1 of each Latin-1 code stored, 0 for the others (and for the last possible record,
  // which is found through its bucket). Filled as records are added, so it agrees with the buckets.
  std::array<uint16_t, kLatin1> mLatin1{};
};

// A kerning pair while the pairs of a layer are sorted.
class SortedKern {
 public:
  wchar_t mFirst;
  wchar_t mSecond;
  int mKernOffset;

  SortedKern(wchar_t theFirst, wchar_t theSecond, int theOffset)
      : mFirst(theFirst), mSecond(theSecond), mKernOffset(theOffset) {}
  // For qsort: by first character, then by second.
  static int Compare(const void* theA, const void* theB);
};

}  // namespace Fayn
