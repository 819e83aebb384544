/*
 * Checks the binary record a font is saved as and the cache file that holds it. SerializeWrite()
 * and SerializeRead() are first tested in memory, for size, round trip and damaged input. The
 * later tests load a descriptor so that its cache file is written, change that file or the
 * descriptor, and load again to see which of the two the font came from. The cache file is sixteen
 * bytes followed by the record, and the offsets used here depend on that layout.
 */
#include "Support/FontTestFixture.h"

#include <cstring>
#include <vector>

namespace {

using Fayn::FontLayer;
using Fayn::ImageFont;

// The string "ab" measures 5 + 6 - 1 = 10 with its kerning pair, and "Ab" measures the same
// because the character map sends A to a.
const char* const kDescriptor =
    "CreateLayer Main;\n"
    "LayerSetImage Main 'strip.png';\n"
    "LayerSetImageMap Main ('a', 'b') ((0, 0, 4, 16), (4, 0, 5, 16));\n"
    "LayerSetCharWidths Main ('a', 'b') (5, 6);\n"
    "LayerSetKerningPairs Main ('ab', 'aa') (-1, -2);\n"
    "LayerExcludeTags Main ('tiny');\n"
    "CreateLayerFrom Shadow Main;\n"
    "SetCharMap ('A') ('a');\n"
    "SetDefaultPointSize 12;\n";

class FontCacheTest : public FontFolderTest {
 protected:
  void SetUp() override {
    FontFolderTest::SetUp();
    PutWhiteStrip("fonts/strip.png", 32, 16);
  }
  std::vector<uint8_t> Record(ImageFont& theFont) {
    // The first call, without a buffer, only measures; the second must fill exactly that many
    // bytes.
    std::vector<uint8_t> aBytes(size_t(theFont.SerializeWrite(nullptr, 0)));
    EXPECT_EQ(theFont.SerializeWrite(aBytes.data(), int(aBytes.size())), int(aBytes.size()));
    return aBytes;
  }
  std::string CacheFile() { return Path("user/Tavrin/Pellacord/cached/fonts/test.txt.cfw2"); }
};

TEST_F(FontCacheTest, RecordSizesFollowTheLayout) {
  auto aFont = LoadFont("SetDefaultPointSize 10;\n", "fonts/a.txt");
  ASSERT_EQ(aFont->mFontData->mDescriptorPath.size(), 11u);
  EXPECT_EQ(aFont->SerializeWrite(nullptr, 0), 104);
  FontLayer* aLayer = aFont->mFontData->AddLayer();
  aLayer->mBaseOrder = 0;
  EXPECT_EQ(aFont->SerializeWrite(nullptr, 0), 104 + 108);
  // Asking for a glyph that does not exist yet adds it, which costs 40 bytes in the record.
  aLayer->GetCharData(L'x');
  aLayer->mKerning.push_back(0);
  aLayer->mRequiredTags.push_back("ABC");
  aFont->mTags.push_back("Z");
  // A kerning pair takes 4 bytes, and a string takes 4 plus its length: 7 for "ABC" and 5 for "Z".
  EXPECT_EQ(aFont->SerializeWrite(nullptr, 0), 104 + 108 + 40 + 4 + 7 + 5);
}

TEST_F(FontCacheTest, AWrittenFontReadsBackTheSame) {
  auto aFont = LoadFont(kDescriptor);
  ASSERT_TRUE(aFont->mFontData->mDataLoaded) << (mApp.mPopups.empty() ? "" : mApp.mPopups[0]);
  aFont->AddTag("big");
  aFont->SetScale(1.25);
  const std::vector<uint8_t> aBytes = Record(*aFont);

  ImageFont aRead;
  ASSERT_TRUE(aRead.SerializeRead(aBytes.data(), int(aBytes.size())));
  // Writing the read font again compares the whole record at once, including the tag and the scale
  // set above.
  EXPECT_EQ(Record(aRead), aBytes);
  FontLayer& aLayer = aRead.mFontData->mLayers.front();
  // The strip is white, yet the flag is false after a read; the image itself is loaded again.
  EXPECT_FALSE(aLayer.mImageIsWhite);
  EXPECT_NE(aLayer.mImage.GetMemoryImage(), nullptr);
  EXPECT_EQ(aLayer.GetCharData(L'b')->mWidth, 6);
  EXPECT_EQ(aLayer.mGlyphs.mEntries[size_t(aLayer.mGlyphs.GetBucketIndex(L'b'))].mDataIndex, 1);
  EXPECT_EQ(aRead.mFontData->mLayerByName.count("SHADOW"), 1u);
  EXPECT_EQ(aRead.StringWidth(L"Ab"), aFont->StringWidth(L"Ab"));
  EXPECT_EQ(aRead.GetDefaultPointSize(), 12);
}

TEST_F(FontCacheTest, DamagedRecordsAreRefused) {
  auto aFont = LoadFont(kDescriptor);
  const std::vector<uint8_t> aBytes = Record(*aFont);
  // Field offsets: the character map count at 21, the layer count at 33 (after one map pair).
  auto aWithInt = [&](size_t theOffset, int32_t theValue) {
    std::vector<uint8_t> aCopy = aBytes;
    // Copied bytewise because the offsets, such as 21 and 33, are not multiples of four.
    memcpy(aCopy.data() + theOffset, &theValue, 4);
    return aCopy;
  };
  // The 60-byte cut ends inside the first layer, which starts at 37 and needs at least 108 bytes.
  // A count of 0x10000000 map pairs at 8 bytes each comes to 2^31, past the largest int, so a
  // 32-bit product cannot be relied on to refuse it.
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> aCases = {
      {"empty", {}},
      {"cut in the first layer", std::vector<uint8_t>(aBytes.begin(), aBytes.begin() + 60)},
      {"cut before the switches", std::vector<uint8_t>(aBytes.begin(), aBytes.end() - 1)},
      {"negative map count", aWithInt(21, -1)},
      {"map count past the end", aWithInt(21, 0x10000000)},
      {"layer count past the end", aWithInt(33, 1000)},
      {"name length past the end", aWithInt(37, 0x7FFFFFF0)},
  };
  for (const auto& [aName, aData] : aCases) {
    ImageFont aRead;
    EXPECT_FALSE(aRead.SerializeRead(aData.data(), int(aData.size()))) << aName;
  }
  EXPECT_FALSE(ImageFont().SerializeRead(nullptr, 10));
}

TEST_F(FontCacheTest, TheSecondLoadComesFromTheCacheFile) {
  { auto aFont = LoadFont(kDescriptor); }
  std::string aCache = TestSupport::ReadFile(CacheFile());
  ASSERT_GT(aCache.size(), 16u);
  // Marks the cached record so that a font read from it can be told from a parsed one.
  const int32_t aMarker = 99;
  // The default point size lies 17 bytes into the record, after the sixteen leading bytes, so this
  // turns 12 into 99 and leaves the rest as written.
  memcpy(aCache.data() + 16 + 17, &aMarker, 4);
  TestSupport::WriteFile(CacheFile(), aCache);
  auto aFont = std::make_unique<ImageFont>(&mApp, "fonts/test.txt");
  EXPECT_EQ(aFont->GetDefaultPointSize(), 99);
  EXPECT_EQ(aFont->StringWidth(L"ab"), 11 - 1);
}

TEST_F(FontCacheTest, StaleOrDamagedCacheFilesFallBackToTheDescriptor) {
  { auto aFont = LoadFont(kDescriptor); }
  const std::string aGood = TestSupport::ReadFile(CacheFile());
  // The last two cases keep the sixteen leading bytes intact, so it is the reading of the record
  // that has to fail.
  const std::vector<std::pair<const char*, std::string>> aCases = {
      {"short", aGood.substr(0, 10)},
      {"truncated record", aGood.substr(0, aGood.size() / 2)},
      {"corrupt record", aGood.substr(0, 16) + std::string(aGood.size() - 16, '\xFF')},
  };
  for (const auto& [aName, aContent] : aCases) {
    TestSupport::WriteFile(CacheFile(), aContent);
    auto aFont = std::make_unique<ImageFont>(&mApp, "fonts/test.txt");
    EXPECT_TRUE(aFont->mFontData->mDataLoaded) << aName;
    EXPECT_EQ(aFont->StringWidth(L"ab"), 10) << aName;
  }
  // A changed descriptor is parsed again, and its new cache replaces the old one.
  PutText("fonts/test.txt", std::string(kDescriptor) + "SetDefaultPointSize 20;\n");
  auto aFont = std::make_unique<ImageFont>(&mApp, "fonts/test.txt");
  EXPECT_EQ(aFont->GetDefaultPointSize(), 20);
  EXPECT_NE(TestSupport::ReadFile(CacheFile()).substr(0, 16), aGood.substr(0, 16));
}

TEST_F(FontCacheTest, ALinkPlantedAtTheCacheNameIsReplacedNotFollowed) {
  const std::string aVictim = Path("victim.txt");
  TestSupport::WriteFile(aVictim, "keep me");
  // The folder has to exist before the link can be made. Writing through the link would change
  // victim.txt, while replacing the name leaves an ordinary file there.
  std::filesystem::create_directories(std::filesystem::path(CacheFile()).parent_path());
  std::filesystem::create_symlink(aVictim, CacheFile());
  { auto aFont = LoadFont(kDescriptor); }
  EXPECT_EQ(TestSupport::ReadFile(aVictim), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(CacheFile()));
  EXPECT_GT(TestSupport::ReadFile(CacheFile()).size(), 16u);
}

TEST_F(FontCacheTest, FailedFontsAndOutsideNamesAreNotCached) {
  auto aFont = LoadFont("CreateLayer Main;\nLayerSetImage Main 'none.png';\n");
  // This also shows that no earlier cache file is present, which the last check of the test relies
  // on.
  EXPECT_FALSE(std::filesystem::exists(CacheFile()));
  EXPECT_EQ(ImageFont::GetCacheFilePath("../x.txt"), "");
  EXPECT_EQ(ImageFont::GetCacheFilePath("/abs/x.txt"), "");
  mApp.mWriteFontCache = false;
  auto aSecond = LoadFont(kDescriptor);
  EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(FontCacheTest, TheDataCacheIsAskedForTheFontTypes) {
  EXPECT_EQ(ImageFont::CacheTypeOf("*"), "*");
  EXPECT_EQ(ImageFont::CacheTypeOf("ResMan"), "ImageFontWide2:ResMan");
  // Never connected on this host: nothing is found and nothing is stored.
  EXPECT_FALSE(ImageFont::CheckCache("fonts/test.txt", "*"));
  EXPECT_FALSE(ImageFont::SetCacheUpToDate("fonts/test.txt", "ResMan"));
  EXPECT_EQ(ImageFont::ReadFromCache("fonts/test.txt", "ResMan"), nullptr);
  auto aFont = LoadFont(kDescriptor);
  // Nothing is checked afterwards: the call only has to return when there is no connection.
  aFont->WriteToCache("fonts/test.txt", "ResMan");
}

}  // namespace
