/*
 * Finds or adds a glyph record by walking the chain of its bucket, and compares kerning pairs for
 * sorting. An added code takes the empty bucket head, or else a new entry linked at the end of the
 * chain. A returned record pointer holds only until the next add, which may move the records.
 */
#include "FaynAppFramework/Fonts/CharDataHashTable.h"

namespace Fayn {

CharData* CharDataHashTable::FindOrAdd(wchar_t theChar, bool allowAdd) {
  const uint32_t aCode = uint32_t(theChar);
  if (aCode == 0 || aCode > 0xFFFF) return nullptr;
  const bool canAdd = allowAdd && mCharData.size() < kMaxGlyphs;
  int anIndex = GetBucketIndex(theChar);
  CharDataHashEntry* anEntry = &mEntries[size_t(anIndex)];
  if (anEntry->mChar == aCode) return &mCharData[anEntry->mDataIndex];
  if (anEntry->mChar == 0) {
    if (!canAdd) return nullptr;
    anEntry->mChar = uint16_t(aCode);
    anEntry->mDataIndex = uint16_t(mCharData.size());
    mCharData.emplace_back();
    mCharData.back().mHashEntry = anIndex;
    IndexDirectly(aCode);
    return &mCharData.back();
  }
  while (anEntry->mChar != aCode) {
    if (anEntry->mNext == -1) {
      if (!canAdd) return nullptr;
      const int aNew = int(mEntries.size());
      // The link is written before the vector grows, since growing may move the entries and leave
      // anEntry dangling.
      anEntry->mNext = aNew;
      mEntries.emplace_back();
      anEntry = &mEntries.back();
      anEntry->mChar = uint16_t(aCode);
      anEntry->mDataIndex = uint16_t(mCharData.size());
      mCharData.emplace_back();
      mCharData.back().mHashEntry = aNew;
      IndexDirectly(aCode);
      return &mCharData.back();
    }
    anEntry = &mEntries[size_t(anEntry->mNext)];
  }
  return &mCharData[anEntry->mDataIndex];
}

void CharDataHashTable::IndexDirectly(uint32_t theCode) {
  // The size is the new record's index plus one. Record 65535 would need 65536, which does not fit
  // in 16 bits.
  if (theCode < kLatin1 && mCharData.size() <= 0xFFFF) mLatin1[theCode] = uint16_t(mCharData.size());
}

int SortedKern::Compare(const void* theA, const void* theB) {
  const SortedKern* a = static_cast<const SortedKern*>(theA);
  const SortedKern* b = static_cast<const SortedKern*>(theB);
  if (a->mFirst != b->mFirst) return a->mFirst < b->mFirst ? -1 : 1;
  if (a->mSecond != b->mSecond) return a->mSecond < b->mSecond ? -1 : 1;
  return 0;
}

}  // namespace Fayn
