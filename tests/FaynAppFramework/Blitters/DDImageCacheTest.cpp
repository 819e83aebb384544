// The image's record in the data cache: its layout and sizes, round trips of palettised and plain images
// with triangle representations, records refused as damaged, the cache type and dependency texts, and the
// shell's image loader taking an image from a test cache process instead of its file.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Blitters/DDImageCache.h"
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Images/AnimInfo.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/FakeCacheProcess.h"
#include "Support/ImageRecordSamples.h"
#include "Support/ImageLoaderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::DDImage;
using Fayn::MemoryImage;
using Fayn::TriRep;
using TestSupport::DiscRecordImage;
using TestSupport::InstalledCacheProcess;
using TestSupport::TwoPixelRecordImage;

// Sizes the buffer from ImageRecordSize before writing, so its length is the size the tests check.
// The write is checked with EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value; a failed write still returns the buffer.
std::vector<uint8_t> RecordOf(MemoryImage& theImage) {
  std::vector<uint8_t> aRecord(size_t(Fayn::ImageRecordSize(theImage)));
  EXPECT_TRUE(Fayn::WriteImageRecord(theImage, aRecord));
  return aRecord;
}

// Copies the bytes rather than casting the pointer, as a word need not be aligned: two palette
// indices leave the fields after them at offset 1038. There is no bounds check, so theOffset + 4
// must not pass the record's end.
uint32_t WordAt(const std::vector<uint8_t>& theRecord, size_t theOffset) {
  uint32_t aWord = 0;
  std::memcpy(&aWord, theRecord.data() + theOffset, 4);
  return aWord;
}

void PutWord(std::vector<uint8_t>& theRecord, size_t theOffset, uint32_t theWord) {
  std::memcpy(theRecord.data() + theOffset, &theWord, 4);
}

// Compares level by level and region by region. The size checks are ASSERTs because the loops and
// the memcmp index both sides by a's sizes; a failed one leaves this helper only, not the test
// that called it.
void ExpectSameTriRep(const TriRep& a, const TriRep& b) {
  ASSERT_EQ(a.mLevels.size(), b.mLevels.size());
  for (size_t i = 0; i < a.mLevels.size(); ++i) {
    const TriRep::Level &x = a.mLevels[i], &y = b.mLevels[i];
    EXPECT_EQ(x.mGridWidth, y.mGridWidth);
    EXPECT_EQ(x.mGridHeight, y.mGridHeight);
    EXPECT_EQ(x.mColumns, y.mColumns);
    EXPECT_EQ(x.mRows, y.mRows);
    ASSERT_EQ(x.mRegions.size(), y.mRegions.size());
    for (size_t r = 0; r < x.mRegions.size(); ++r) {
      EXPECT_EQ(x.mRegions[r].mRect, y.mRegions[r].mRect);
      ASSERT_EQ(x.mRegions[r].mTris.size(), y.mRegions[r].mTris.size());
      // Triangles are compared bit for bit, so a coordinate that was rounded on its way through
      // the record would fail.
      EXPECT_EQ(std::memcmp(x.mRegions[r].mTris.data(), y.mRegions[r].mTris.data(),
                            x.mRegions[r].mTris.size() * sizeof(TriRep::Tri)),
                0);
    }
  }
}

// The two arguments are not interchangeable: the written image decides which pixel form is
// expected, and its flags are masked before the comparison.
void ExpectSameImage(MemoryImage& theWritten, MemoryImage& theRead) {
  EXPECT_EQ(theRead.mWidth, theWritten.mWidth);
  EXPECT_EQ(theRead.mHeight, theWritten.mHeight);
  // The record has room for only the low 16 flag bits, so higher ones are expected to be lost.
  EXPECT_EQ(theRead.GetImageFlags(), theWritten.GetImageFlags() & 0xFFFF);
  EXPECT_EQ(theRead.mColumns, theWritten.mColumns);
  EXPECT_EQ(theRead.mRows, theWritten.mRows);
  // Both rows must list the eight facts in the same order, since they are compared as one block; a
  // new fact needs adding to both rows and to the two counts of 8.
  const bool aFacts[2][8] = {
      {theWritten.mForcedMode, theWritten.mHasTrans, theWritten.mHasAlpha, theWritten.mVolatile,
       theWritten.mPurgeBits, theWritten.mWantPalette, theWritten.mBitsChanged, theWritten.mDither16},
      {theRead.mForcedMode, theRead.mHasTrans, theRead.mHasAlpha, theRead.mVolatile, theRead.mPurgeBits,
       theRead.mWantPalette, theRead.mBitsChanged, theRead.mDither16}};
  EXPECT_EQ(std::memcmp(aFacts[0], aFacts[1], 8), 0);
  const size_t aCount = theWritten.PixelCount();
  if (theWritten.mColorTable != nullptr) {
    ASSERT_NE(theRead.mColorTable, nullptr);
    // A palettised image has to come back as palette and indices only, without expanded pixels.
    EXPECT_EQ(theRead.mBits, nullptr);
    // The palette is 256 entries of 4 bytes, 1024 in all, followed by one index byte for each
    // pixel.
    EXPECT_EQ(std::memcmp(theRead.mColorTable, theWritten.mColorTable, 1024), 0);
    EXPECT_EQ(std::memcmp(theRead.mColorIndices, theWritten.mColorIndices, aCount), 0);
  } else {
    ASSERT_NE(theRead.mBits, nullptr);
    EXPECT_EQ(theRead.mColorTable, nullptr);
    EXPECT_EQ(std::memcmp(theRead.mBits, theWritten.GetBits(), aCount * 4), 0);
    // The pixel array is one word longer than the image, and the reader has to put the guard word
    // there itself.
    EXPECT_EQ(theRead.mBits[aCount], MemoryImage::kGuardWord);
  }
  SCOPED_TRACE("normal triangles");
  ExpectSameTriRep(theRead.mNormalTriRep, theWritten.mNormalTriRep);
  SCOPED_TRACE("additive triangles");
  ExpectSameTriRep(theRead.mAdditiveTriRep, theWritten.mAdditiveTriRep);
}

TEST(DDImageCacheRecordTest, TwoPixelRecordsHaveTheirExactSizes) {
  auto aPalettised = TwoPixelRecordImage(true);
  // The value needs 17 bits on purpose: 0x12345 keeps 0x2345, which moves to the top half of the
  // flags word and gives 0x23450001 with the palette bit.
  aPalettised->ReplaceImageFlags(0x12345);
  const std::vector<uint8_t> aRecord = RecordOf(*aPalettised);
  // 12 bytes of width, height and flags, 1024 of palette, 2 indices, 8 for columns and rows, 8
  // facts and two empty level counts of 4 make 1062.
  EXPECT_EQ(aRecord.size(), 1062u);
  EXPECT_EQ(WordAt(aRecord, 0), 2u);
  EXPECT_EQ(WordAt(aRecord, 4), 1u);
  EXPECT_EQ(WordAt(aRecord, 8), 0x23450001u) << "the low 16 flag bits on top, bit 0 for the palette";

  auto aPlain = TwoPixelRecordImage(false);
  aPlain->mAnimInfo = new Fayn::AnimInfo();
  const std::vector<uint8_t> aPlainRecord = RecordOf(*aPlain);
  // The plain form replaces palette and indices by two 4-byte pixels: 12 + 8 + 8 + 8 + 8 = 44. It
  // is an ASSERT because the words at 8 and 12 are read next.
  ASSERT_EQ(aPlainRecord.size(), 44u);
  EXPECT_EQ(WordAt(aPlainRecord, 8), 2u) << "bit 1: the image had animation information";
  EXPECT_EQ(WordAt(aPlainRecord, 12), 0xFF112233u);
  MemoryImage aRead(nullptr);
  std::string anError;
  ASSERT_TRUE(Fayn::ReadImageRecord(aPlainRecord, aRead, &anError)) << anError;
  EXPECT_EQ(aRead.mBits[1], 0x80445566u);
  // Index 2 is one past the last pixel, where the guard word lies.
  EXPECT_EQ(aRead.mBits[2], 0x4BEEFADEu);
  EXPECT_EQ(aRead.mAnimInfo, nullptr) << "not rebuilt";
}

TEST(DDImageCacheRecordTest, PalettisedAndPlainImagesComeBackWithTheirTriangles) {
  for (bool isPalettised : {false, true}) {
    SCOPED_TRACE(isPalettised ? "palettised" : "plain");
    auto anImage = DiscRecordImage(isPalettised);
    // Two empty representations would compare equal, so the sample must be shown to have triangles
    // before the round trip proves anything about them.
    ASSERT_FALSE(anImage->mNormalTriRep.mLevels.empty());
    ASSERT_FALSE(anImage->mAdditiveTriRep.mLevels.empty());
    ASSERT_EQ(anImage->mNormalTriRep.mLevels[0].mRegions.size(), 2u);
    // Makes sure the two passes really take the two different branches of ExpectSameImage.
    ASSERT_EQ(anImage->mColorTable != nullptr, isPalettised);
    anImage->mRows = 1;
    anImage->mDither16 = true;
    anImage->SetVolatile(true);
    anImage->AddImageFlags(Fayn::IMAGE_FLAG_TEX_4444);
    const std::vector<uint8_t> aRecord = RecordOf(*anImage);
    MemoryImage aRead(nullptr);
    std::string anError;
    ASSERT_TRUE(Fayn::ReadImageRecord(aRecord, aRead, &anError)) << anError;
    ExpectSameImage(*anImage, aRead);
  }
}

// A 2 x 1 plain record whose normal representation holds one level of one cel with one triangle:
//   0 width, 4 height, 8 flags, 12 pixels, 20 columns, 24 rows, 28 facts, 36 level count, 40 grid,
//   48 level columns, 52 level rows, 56 region rectangle, 72 triangle count, 76 triangle, 100 the
//   additive representation's level count; 104 bytes.
std::vector<uint8_t> OneTriangleRecord() {
  auto anImage = TwoPixelRecordImage(false);
  TriRep::Level& aLevel = anImage->mNormalTriRep.mLevels.emplace_back();
  // The record stores no region count; it follows from columns times rows, so 1 x 1 has to go with
  // exactly one region.
  aLevel.mColumns = aLevel.mRows = 1;
  aLevel.mRegions.resize(1);
  aLevel.mRegions[0].mRect = Fayn::TRect<int>(0, 0, 2, 1);
  aLevel.mRegions[0].mTris.emplace_back(0.f, 0.f, 1.f, 0.f, 0.f, 1.f);
  return RecordOf(*anImage);
}

TEST(DDImageCacheRecordTest, DamagedRecordsAreRefusedWithAReason) {
  const std::vector<uint8_t> aGood = OneTriangleRecord();
  ASSERT_EQ(aGood.size(), 104u);
  // Each case overwrites the 4-byte word at mOffset in a good record; mReason is a fragment that
  // the error text must contain.
  struct Case {
    const char* mWhat;
    size_t mOffset;
    uint32_t mWord;
    const char* mReason;
  };
  // The offsets follow the layout given above OneTriangleRecord. A height of 1000 asks for 2 x
  // 1000 x 4 = 8000 pixel bytes where 92 follow the header, and the palette flag asks for 1024
  // from the same 92. A triangle count of 2 needs 48 bytes at offset 76, where 28 are left.
  const Case kCases[] = {
      {"a width beyond the limit", 0, 16385, "beyond the image limit"},
      {"a negative height", 4, uint32_t(-1), "beyond the image limit"},
      {"more pixels than bytes", 4, 1000, "pixels cut short"},
      {"a palette flag without a palette", 8, 1, "palette cut short"},
      {"a fact byte of 2", 28, 2, "0 or 1"},
      {"too many levels", 36, 1000, "triangle levels"},
      {"negative level columns", 48, uint32_t(-1), "regions"},
      {"too many regions", 48, 100000, "regions"},
      {"a second triangle without its bytes", 72, 2, "more triangles"},
      {"a negative triangle count", 72, uint32_t(-1), "more triangles"},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mWhat);
    // A fresh copy for each case keeps the damage to a single word.
    std::vector<uint8_t> aRecord = aGood;
    PutWord(aRecord, aCase.mOffset, aCase.mWord);
    MemoryImage aRead(nullptr);
    std::string anError;
    EXPECT_FALSE(Fayn::ReadImageRecord(aRecord, aRead, &anError));
    // Checking the reason shows that the intended test refused the record, not a later one that
    // happened to fail as well.
    EXPECT_NE(anError.find(aCase.mReason), std::string::npos) << anError;
  }
  SCOPED_TRACE("every record cut short");
  // Covers the lengths 0 to 103. At 100 everything but the additive level count is present, and
  // that must still be refused.
  for (size_t aLength = 0; aLength < aGood.size(); ++aLength) {
    MemoryImage aRead(nullptr);
    std::string anError;
    EXPECT_FALSE(Fayn::ReadImageRecord(std::span(aGood.data(), aLength), aRead, &anError)) << aLength;
    EXPECT_FALSE(anError.empty());
  }
  MemoryImage aRead(nullptr);
  // The undamaged record is accepted, so the refusals above come from the damage; the error text
  // is optional and may be null.
  EXPECT_TRUE(Fayn::ReadImageRecord(aGood, aRead, nullptr));
}

TEST(DDImageCacheRecordTest, DependencyTextsAndRebuiltPaths) {
  struct Case {
    const char* mPath;
    const char* mDeps;
  };
  // A path without a dot gives three patterns, with the underscore of the last one placed after
  // the final separator of either kind. A dot anywhere, even in a folder as in ./images/ball,
  // makes the path its own single dependency.
  const Case kCases[] = {
      {"images/ball", "images/ball.*\nimages/ball_.*\nimages/_ball.*"},
      {"ball", "ball.*\nball_.*\n_ball.*"},
      {"c:\\game\\images\\ball",
       "c:\\game\\images\\ball.*\nc:\\game\\images\\ball_.*\nc:\\game\\images\\_ball.*"},
      {"a\\b/ball", "a\\b/ball.*\na\\b/ball_.*\na\\b/_ball.*"},
      {"images/ball.png", "images/ball.png"},
      {"./images/ball", "./images/ball"},
  };
  for (const Case& aCase : kCases) EXPECT_EQ(Fayn::ImageCacheDeps(aCase.mPath), aCase.mDeps) << aCase.mPath;

  // The change directory and the separator after it are dropped. With an empty directory, or a
  // path outside it, only the leading separator goes.
  EXPECT_EQ(Fayn::ImageCachePath("/Users/x/images/ball.png", ""), "Users/x/images/ball.png");
  EXPECT_EQ(Fayn::ImageCachePath("/Users/x/images/ball.png", "/Users/x"), "images/ball.png");
  EXPECT_EQ(Fayn::ImageCachePath("c:\\game\\images\\ball.png", "c:\\game"), "images\\ball.png");
  EXPECT_EQ(Fayn::ImageCachePath("/other/ball.png", "/Users/x"), "other/ball.png");
}

// An application with a display over a fresh resource folder, connected to a test cache process.
class DDImageCacheTest : public TestSupport::ImageLoaderTest {
 protected:
  void SetUp() override {
    ImageLoaderTest::SetUp();
    // Cleared after the base set-up so that cached paths are not shortened until a test names a
    // directory.
    mApp.mChangeDirTo.clear();
  }

  // gtest builds a new fixture for each test, so the request list and the stored objects start
  // afresh every time.
  InstalledCacheProcess mProcess;
};

TEST_F(DDImageCacheTest, StoresAndQuestionsUseTheirCacheTypes) {
  auto anImage = std::make_unique<DDImage>(&mDisplay);
  const uint32_t aPixels[2] = {1, 2};
  anImage->SetBits(aPixels, 2, 1, true);
  anImage->WriteToCache("/data/images/ball", "*");
  EXPECT_FALSE(DDImage::CheckCache("/data/images/ball", "GetImage"));
  EXPECT_TRUE(DDImage::CheckCache("/data/images/ball", "*"));
  EXPECT_TRUE(DDImage::SetCacheUpToDate("/data/images/ball", "*"));
  EXPECT_FALSE(DDImage::SetCacheUpToDate("/data/images/other", "*"));

  ASSERT_EQ(mProcess.mRequests.size(), 6u);
  // The store sends two requests and prefixes even the type "*". The questions about "*" go out
  // bare, yet the check still finds the object stored under DDImage5:*.
  const char* kTypes[] = {"DDImage5:*", "DDImage5:*", "DDImage5:GetImage", "*", "*", "*"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(mProcess.mRequests[i].mType, kTypes[i]) << i;
  EXPECT_EQ(mProcess.mRequests[1].mCode, 2u);
  EXPECT_EQ(mProcess.mDeps.at({"/data/images/ball", "DDImage5:*"}),
            "/data/images/ball.*\n/data/images/ball_.*\n/data/images/_ball.*");
  EXPECT_EQ(mProcess.mObjects.at({"/data/images/ball", "DDImage5:*"}).size(), 44u);
}

TEST_F(DDImageCacheTest, ReadFromCacheRebuildsTheImageRelativeToTheChangeDirectory) {
  auto aDisc = DiscRecordImage(true);
  ASSERT_NE(aDisc->mColorTable, nullptr);
  // The record is placed straight into the process, so this tests reading without relying on
  // WriteToCache.
  mProcess.mObjects[{"/Users/x/images/ball.png", "DDImage5:ResMan"}] = RecordOf(*aDisc);
  std::unique_ptr<DDImage> aRead(DDImage::ReadFromCache("/Users/x/images/ball.png", "ResMan"));
  ASSERT_TRUE(aRead);
  ExpectSameImage(*aDisc, *aRead);
  EXPECT_EQ(aRead->mPath, "Users/x/images/ball.png");
  // The display is not part of the record; the read has to attach it.
  EXPECT_EQ(aRead->mDDInterface, &mDisplay);
  EXPECT_EQ(mProcess.OpenViews(), 0u) << "the answer is freed";

  mApp.mChangeDirTo = "/Users/x";
  aRead.reset(DDImage::ReadFromCache("/Users/x/images/ball.png", "ResMan"));
  ASSERT_TRUE(aRead);
  EXPECT_EQ(aRead->mPath, "images/ball.png");
  EXPECT_EQ(DDImage::ReadFromCache("/Users/x/images/ball.png", "GetImage"), nullptr) << "another key";

  SCOPED_TRACE("a damaged record");
  // 100 bytes keep the 12-byte header but end inside the 1024-byte palette.
  mProcess.mObjects[{"/Users/x/images/ball.png", "DDImage5:ResMan"}].resize(100);
  testing::internal::CaptureStderr();
  EXPECT_EQ(DDImage::ReadFromCache("/Users/x/images/ball.png", "ResMan"), nullptr);
  const std::string aPrinted = testing::internal::GetCapturedStderr();
  EXPECT_NE(aPrinted.find("/Users/x/images/ball.png"), std::string::npos) << aPrinted;
  // Exactly one line is printed for a refused record, and it names the file.
  EXPECT_EQ(std::count(aPrinted.begin(), aPrinted.end(), '\n'), 1) << aPrinted;
  EXPECT_EQ(mProcess.OpenViews(), 0u);
}

TEST_F(DDImageCacheTest, TheShellTakesACachedImageWithoutItsFileAndLoadsTheFileForADamagedRecord) {
  PutPng("images/ball.png", 0xFF2040C0u);
  std::unique_ptr<DDImage> aLoaded(mApp.GetImage("images/ball"));
  ASSERT_TRUE(aLoaded);
  const std::string aFullPath = Fayn::GetFullPath("images/ball");
  ASSERT_EQ(mProcess.mObjects.count({aFullPath, "DDImage5:GetImage"}), 1u) << "stored on its first load";
  EXPECT_EQ(mProcess.mDeps.at({aFullPath, "DDImage5:GetImage"}), Fayn::ImageCacheDeps(aFullPath));

  // Removed only after the first load has stored the image, so the next load has nothing but the
  // cache to draw on.
  std::filesystem::remove(Path("images/ball.png"));
  std::unique_ptr<DDImage> aCached(mApp.GetImage("images/ball", true, false));
  ASSERT_TRUE(aCached) << "taken from the cache, the file being gone";
  EXPECT_EQ(aCached->mPath, "images/ball");
  EXPECT_TRUE(aCached->HasImageFlag(Fayn::IMAGE_FLAG_NO_TRI_REP));
  // The first image was loaded without this flag, and ExpectSameImage compares flags, so it is
  // taken off before the comparison.
  aCached->RemoveImageFlags(Fayn::IMAGE_FLAG_NO_TRI_REP);
  ExpectSameImage(*aLoaded, *aCached);

  // The new file has another colour than the stored image, so the pixel checked at the end tells
  // which source was used.
  PutPng("images/ball.png", 0xFF00FF00u);
  // The entry stays in the cache but is cut to 20 bytes, so the loader finds it, has it refused
  // and must fall back to the file.
  mProcess.mObjects[{aFullPath, "DDImage5:GetImage"}].resize(20);
  testing::internal::CaptureStderr();
  std::unique_ptr<DDImage> aFromFile(mApp.GetImage("images/ball"));
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(aFromFile);
  EXPECT_EQ(aFromFile->GetBits()[0], 0xFF00FF00u) << "the file's pixels";
}

}  // namespace
