#include "FaynAppFramework/Fonts/CharDataHashTable.h"
#include "FaynAppFramework/Fonts/FontData.h"
#include "FaynAppFramework/Fonts/FontLayer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Fayn::CharDataHashTable;

TEST(GlyphTableTest, BucketsByHashOrByLowBits) {
  CharDataHashTable aTable;
  EXPECT_EQ(aTable.GetBucketIndex(L'A'), 601);
  EXPECT_EQ(aTable.GetBucketIndex(wchar_t(0x441)), 582);
  aTable.mOrdered = true;
  EXPECT_EQ(aTable.GetBucketIndex(L'A'), 65);
  EXPECT_EQ(aTable.GetBucketIndex(wchar_t(0x441)), 65);
}

TEST(GlyphTableTest, EveryCodeFallsIntoItsMixedBucket) {
  // The mix written out again, for the codes looked up from a precomputed table and those beyond it.
  auto aMixed = [](uint32_t c) {
    uint32_t h = (c ^ 0xBEEFCAFEu) * 0x5BD1E995u;
    h = (h ^ (h >> 13)) * 0x5BD1E995u;
    return int((h ^ (h >> 15)) & 0x3FF);
  };
  CharDataHashTable aTable;
  for (uint32_t aCode = 0; aCode < 0x300; ++aCode)
    ASSERT_EQ(aTable.GetBucketIndex(wchar_t(aCode)), aMixed(aCode)) << aCode;
}

TEST(GlyphTableTest, GlyphsAreFoundAtEveryDepthOfTheirChain) {
  CharDataHashTable aTable;
  aTable.mOrdered = true;
  const wchar_t aChain[4] = {wchar_t(0x41), wchar_t(0x441), wchar_t(0x841), wchar_t(0xC41)};
  for (int i = 0; i < 4; ++i) aTable.GetCharData(aChain[i], true)->mWidth = 10 + i;
  ASSERT_EQ(aTable.mEntries.size(), 1027u);
  for (int i = 3; i >= 0; --i) {
    const Fayn::CharData* aData = aTable.GetCharData(aChain[i], false);
    ASSERT_EQ(aData, &aTable.mCharData[size_t(i)]) << i;
    EXPECT_EQ(aData->mWidth, 10 + i);
  }
  EXPECT_EQ(aTable.GetCharData(wchar_t(0x1041), false), nullptr) << "absent, though its bucket is taken";
  EXPECT_EQ(aTable.GetCharData(wchar_t(0x10041), false), nullptr) << "beyond 16 bits";
  EXPECT_EQ(aTable.mCharData.size(), 4u);
}

TEST(GlyphTableTest, HeadsFillInPlaceAndCollisionsChainAfterThem) {
  CharDataHashTable aTable;
  aTable.mOrdered = true;
  Fayn::CharData* anA = aTable.GetCharData(L'A', true);
  ASSERT_NE(anA, nullptr);
  EXPECT_EQ(aTable.mEntries.size(), 1024u) << "an empty head is filled in place";
  EXPECT_EQ(anA->mHashEntry, 65);
  Fayn::CharData* aSecond = aTable.GetCharData(wchar_t(0x441), true);
  ASSERT_NE(aSecond, nullptr);
  ASSERT_EQ(aTable.mEntries.size(), 1025u);
  EXPECT_EQ(aTable.mEntries[65].mNext, 1024);
  EXPECT_EQ(aTable.mEntries[1024].mChar, 0x441);
  EXPECT_EQ(aSecond->mHashEntry, 1024);
  aTable.GetCharData(L'A', true)->mWidth = 7;
  EXPECT_EQ(aTable.GetCharData(L'A', false)->mWidth, 7) << "found again, not added";
  EXPECT_EQ(aTable.mCharData.size(), 2u);
}

TEST(GlyphTableTest, EachCodeFindsItsOwnRecordInsideAndBeyondLatin1) {
  // Codes of both ranges, added out of order, in both bucket layouts: the direct Latin-1 index and the
  // buckets must give the same record.
  for (bool isOrdered : {false, true}) {
    CharDataHashTable aTable;
    aTable.mOrdered = isOrdered;
    for (uint32_t i = 0; i < 0x600; ++i) aTable.GetCharData(wchar_t(1 + (i * 389) % 0x600), true);
    ASSERT_EQ(aTable.mCharData.size(), 0x600u);
    for (uint32_t aCode = 1; aCode <= 0x600; ++aCode) {
      const Fayn::CharData* aData = aTable.GetCharData(wchar_t(aCode), false);
      ASSERT_NE(aData, nullptr) << aCode;
      EXPECT_EQ(uint32_t(aTable.CharOf(*aData)), aCode) << isOrdered;
    }
    EXPECT_EQ(aTable.GetCharData(wchar_t(0x601), false), nullptr);
  }
}

TEST(GlyphTableTest, RecordsAreNumberedInOrderOfFirstLookup) {
  CharDataHashTable aTable;
  EXPECT_EQ(aTable.GetCharData(L'b', false), nullptr);
  EXPECT_TRUE(aTable.mCharData.empty()) << "a lookup without adding adds nothing";
  aTable.GetCharData(L'b', true);
  aTable.GetCharData(L'a', true);
  EXPECT_EQ(aTable.mEntries[size_t(aTable.GetBucketIndex(L'b'))].mDataIndex, 0);
  EXPECT_EQ(aTable.mEntries[size_t(aTable.GetBucketIndex(L'a'))].mDataIndex, 1);
}

TEST(GlyphTableTest, CodesOutsideSixteenBitsAreAbsent) {
  CharDataHashTable aTable;
  for (wchar_t aCode : {wchar_t(0), wchar_t(0x10000), wchar_t(0x10041)}) {
    EXPECT_EQ(aTable.GetCharData(aCode, true), nullptr) << int(aCode);
    EXPECT_EQ(aTable.GetCharData(aCode, true), nullptr) << "still nothing added";
  }
  EXPECT_TRUE(aTable.mCharData.empty());
  aTable.GetCharData(L'A', true);
  EXPECT_EQ(aTable.GetCharData(wchar_t(0x10041), false), nullptr) << "never taken for its low 16 bits";

  // The layer hands out a scratch record instead, which keeps nothing.
  Fayn::FontData* aData = (new Fayn::FontData())->Ref();
  Fayn::FontLayer aLayer(aData);
  aLayer.GetCharData(0)->mWidth = 9;
  EXPECT_EQ(aLayer.GetCharData(0)->mWidth, 0);
  EXPECT_TRUE(aLayer.mGlyphs.mCharData.empty());
  aData->DeRef();
}

TEST(GlyphTableTest, ACopiedTableIsIndependent) {
  Fayn::FontData* aData = (new Fayn::FontData())->Ref();
  Fayn::FontLayer aLayer(aData);
  aLayer.GetCharData(L'x')->mWidth = 3;
  Fayn::FontLayer aCopy(aLayer);
  aCopy.GetCharData(L'x')->mWidth = 5;
  aCopy.GetCharData(L'y');
  EXPECT_EQ(aLayer.GetCharData(L'x')->mWidth, 3);
  EXPECT_EQ(aLayer.mGlyphs.mCharData.size(), 1u);
  EXPECT_EQ(aCopy.mColorMult.ToInt(), Fayn::Color::White.ToInt());
  EXPECT_EQ(aCopy.mMaxPointSize, -1);
  EXPECT_TRUE(aCopy.mUseAlphaCorrection);
  aData->DeRef();
}

}  // namespace
