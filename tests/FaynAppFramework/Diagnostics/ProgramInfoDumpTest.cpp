// The image dump and the memory report: what each image's parts weigh, the order of the list, the
// thumbnails' sampling, the HTML page line by line, the files written, and the report's lines.
#include "FaynAppFramework/Diagnostics/ProgramInfoDump.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Support/PictureFile.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests share this fixture: SetUp makes the application, MakeImage builds images on it, and
// each test passes those images, or the application itself, to the dump and report functions.
// Expected weights follow from four bytes per pixel, so an image's width and height alone fix its
// numbers.
class ProgramInfoDumpTest : public ShellTest {
 protected:
  // The base SetUp runs first, and MakeApp only after it. mShell merely borrows the application
  // that MakeApp returns by reference, so no test deletes it.
  void SetUp() override {
    ShellTest::SetUp();
    mShell = &MakeApp();
  }
  // An image of the shell filled with theColour.
  std::unique_ptr<Fayn::MemoryImage> MakeImage(int theWidth, int theHeight, uint32_t theColour) {
    // The image is tied to mShell, which is how the memory report, given only the application, can
    // count it.
    auto anImage = std::make_unique<Fayn::MemoryImage>(mShell);
    anImage->Create(theWidth, theHeight);
    uint32_t* aBits = anImage->GetBits();
    std::fill(aBits, aBits + theWidth * theHeight, theColour);
    // Called after the direct writes through aBits, to tell the image that its pixels are no
    // longer what it last knew.
    anImage->BitsChanged();
    return anImage;
  }
  ShellTestApp* mShell = nullptr;
};

std::vector<std::string> PageLines(const std::string& thePath) {
  std::ifstream aFile(thePath);
  std::vector<std::string> aLines;
  for (std::string aLine; std::getline(aFile, aLine);) aLines.push_back(aLine);
  return aLines;
}

TEST_F(ProgramInfoDumpTest, WeighsEachPartOfAnImage) {
  auto aPlain = MakeImage(100, 50, 0xFF102030u);
  // 100 x 50 pixels at 4 bytes each make 20,000.
  EXPECT_EQ(Fayn::MeasureImageMemory(aPlain.get(), nullptr).Total(), 20000);

  // Palettised 16 x 16 with native alpha: indices and palette, and a palette-sized alpha table.
  Fayn::MemoryImage aPalettised(mShell);
  // The fields are set by hand instead of through Create, so the image has indices and a palette
  // but no 32-bit pixels; that is why mBits must weigh 0 below.
  aPalettised.mWidth = 16;
  aPalettised.mHeight = 16;
  aPalettised.mColorIndices = new uint8_t[256]();
  aPalettised.mColorTable = new uint32_t[256]();
  aPalettised.mNativeAlphaData = new uint32_t[256]();
  const Fayn::ImageMemoryUse aUse = Fayn::MeasureImageMemory(&aPalettised, nullptr);
  // One index byte for each of the 16 x 16 pixels gives 256, and 256 palette entries of 4 bytes
  // give 1,024. Both count under mPalette.
  EXPECT_EQ(aUse.mPalette, 256 + 1024);
  EXPECT_EQ(aUse.mNativeAlpha, 1024);
  EXPECT_EQ(aUse.mBits, 0);
  EXPECT_EQ(aUse.mTexture, 0);
}

TEST_F(ProgramInfoDumpTest, ListsLargestFirstAndKeepsTheSetOrderOfTies) {
  auto aSmall = MakeImage(2, 2, 0xFF000000u);
  auto aLarge = MakeImage(8, 8, 0xFF000000u);
  auto aTieA = MakeImage(4, 4, 0xFF000000u);
  auto aTieB = MakeImage(2, 8, 0xFF000000u);
  // The weights are 16, 64, 256 and 64 bytes. The two ties differ in shape (4 x 4 and 2 x 8) but
  // not in weight, so aTieA must stay ahead of aTieB as in the input; an unstable sort could swap
  // them.
  const std::vector<Fayn::MemoryImage*> anInput = {aSmall.get(), aTieA.get(), aLarge.get(), aTieB.get()};
  const std::vector<Fayn::MemoryImage*> anExpected = {aLarge.get(), aTieA.get(), aTieB.get(), aSmall.get()};
  EXPECT_EQ(Fayn::SortByMemory(anInput, nullptr), anExpected);
}

TEST_F(ProgramInfoDumpTest, ThumbnailsSampleAtCellCentres) {
  const uint32_t aPixel = 0xFF336699u;
  // The smallest source: all 64 x 64 samples must fall on the one pixel, without reading past it.
  const std::vector<uint32_t> aSingle = Fayn::MakeThumbnail(&aPixel, 1, 1);
  ASSERT_EQ(aSingle.size(), 64u * 64u);
  EXPECT_TRUE(std::all_of(aSingle.begin(), aSingle.end(), [&](uint32_t p) { return p == aPixel; }));

  // Each pixel holds its own column and row: the samples land on columns and rows 5, 15, 25, ...
  std::vector<uint32_t> aLarge(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) aLarge[size_t(y) * 640 + size_t(x)] = uint32_t(y) << 16 | uint32_t(x);
  const std::vector<uint32_t> aThumb = Fayn::MakeThumbnail(aLarge.data(), 640, 480);
  // A cell is 10 columns wide and 7.5 rows high, so its centre is at column 5 and row 3.75, cut to
  // 3. The next row of cells is centred on 11.25, cut to 11, and the last cell on column 635 and
  // row 476.25, cut to 476.
  EXPECT_EQ(aThumb[0], (3u << 16) | 5u);
  EXPECT_EQ(aThumb[1], (3u << 16) | 15u);
  EXPECT_EQ(aThumb[64 + 2], (11u << 16) | 25u);
  EXPECT_EQ(aThumb[64 * 64 - 1], (476u << 16) | 635u);
}

TEST_F(ProgramInfoDumpTest, WritesThePageAndReadableImages) {
  TestSupport::ScopedTempFolder aFolder("dump");
  auto aWide = MakeImage(100, 50, 0xFFFF0000u);
  aWide->mPath = "images/wide.png";
  aWide->mHasAlpha = false;
  aWide->mHasTrans = false;
  auto aSmall = MakeImage(3, 2, 0xFF00FF00u);
  const std::string aDump = aFolder.Join("_dump");
  // A leftover of an earlier dump goes.
  std::filesystem::create_directories(aDump);
  std::ofstream(aDump + "/stale.txt") << "old";

  // The small image is passed first, yet the wide one must become number 0000: files and rows are
  // numbered by descending weight, not by input order. The total is 20,000 + 3 x 2 x 4 = 20,024.
  ASSERT_TRUE(Fayn::WriteImageDump(aDump, {aSmall.get(), aWide.get()}, nullptr));
  EXPECT_FALSE(std::filesystem::exists(aDump + "/stale.txt"));

  const std::vector<std::string> aLines = PageLines(aDump + "/imagelist.html");
  // Stops the test before the fixed indexes below could run past a short page.
  ASSERT_GE(aLines.size(), 4u);
  // rfind with position 0 matches only at the start, so this pins the beginning of the line and
  // leaves the rest open.
  EXPECT_EQ(aLines[0].rfind("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>", 0), 0u);
  EXPECT_EQ(aLines[1], "</B></FONT><BR>");
  EXPECT_EQ(aLines[2],
            "Total Image Allocation: 20,024 bytes<BR><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4><TR>");
  const std::vector<std::string> aWideRow = {
      "<TD><A HREF=img0000.png><IMG SRC=thumb0000.jpg WIDTH=64 HEIGHT=64></A></TD>",
      "<TD ALIGN=RIGHT>100 x 50<BR>20,000 bytes</TD>",
      "<TD>mBits<BR>20,000</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>",
      "<TD>images/wide.png</TD>",
      "</TR>",
      "<TR>",
  };
  ASSERT_GE(aLines.size(), 3 + aWideRow.size());
  for (size_t i = 0; i < aWideRow.size(); ++i) EXPECT_EQ(aLines[3 + i], aWideRow[i]) << "line " << 3 + i;
  // One closing tag for each of the two images; the totals row ends without one on a line of its
  // own.
  EXPECT_EQ(std::count(aLines.begin(), aLines.end(), "</TR>"), 2);

  const std::vector<std::string> aTotals = {
      "<TD>Totals</TD>", "<TD>20,024</TD>", "<TD>20,024</TD>",
      "<TD>0</TD>",      "<TD>0</TD>",      "<TD>0</TD>",
      "<TD>&nbsp;</TD>", "<TD>&nbsp;</TD>", "<TD>&nbsp;</TD>",
      "<TD>&nbsp;</TD>", "<TD>0</TD>",      "<TD>0</TD>",
      "<TD>0</TD>",      "<TD>&nbsp;</TD>", "</TABLE></CENTER></BODY></HTML>",
  };
  ASSERT_GE(aLines.size(), aTotals.size());
  // Compared from the end of the page backwards, so the number of image rows above doesn't matter.
  for (size_t i = 0; i < aTotals.size(); ++i)
    EXPECT_EQ(aLines[aLines.size() - aTotals.size() + i], aTotals[i]) << "totals line " << i;

  std::unique_ptr<ImageLib::Image> aCopy = TestSupport::ReadPictureFile(aDump + "/img0000.png");
  ASSERT_NE(aCopy, nullptr);
  EXPECT_EQ(aCopy->mWidth, 100);
  EXPECT_EQ(aCopy->mHeight, 50);
  // PNG is lossless, so the exact colour can be expected. The JPEG thumbnail below is lossy and is
  // checked for size only.
  EXPECT_EQ(aCopy->mBits[0], 0xFFFF0000u);
  std::unique_ptr<ImageLib::Image> aThumb = TestSupport::ReadPictureFile(aDump + "/thumb0001.jpg");
  ASSERT_NE(aThumb, nullptr);
  EXPECT_EQ(aThumb->mWidth, 64);
  EXPECT_EQ(aThumb->mHeight, 64);
}

TEST_F(ProgramInfoDumpTest, ReportsMemoryAndTheFourFormatLines) {
  auto anImage = MakeImage(64, 32, 0xFF000000u);
  const std::string aBare = Fayn::MemoryUsageText(mShell);
  EXPECT_NE(aBare.find("Video Memory: 0/0 KB\r\n"), std::string::npos) << aBare;
  // 64 x 32 x 4 = 8,192 bytes, which is 8 KB.
  EXPECT_NE(aBare.find("Image Memory: 8 KB\r\n"), std::string::npos) << aBare;
  EXPECT_EQ(aBare.find("Texture Memory"), std::string::npos) << "no display, no texture lines";

  Fayn::DDInterface aDisplay(mShell);
  mShell->mDDInterface = &aDisplay;
  const std::string aText = Fayn::MemoryUsageText(mShell);
  // Detached as soon as the text is taken, because aDisplay is a local and the application must
  // not keep a pointer to it after the test.
  mShell->mDDInterface = nullptr;
  EXPECT_EQ(aText.rfind("3D-Mode is On (3D is Recommended on this system)\r\n\r\n", 0), 0u) << aText;
  EXPECT_NE(aText.find("Direct3D Version: 7\r\n"), std::string::npos) << aText;
  for (const char* aLine : {"Texture Memory: 0 KB\r\n", "A8R8G8B8: 0 - 0 KB\r\n", "A4R4G4B4: 0 - 0 KB\r\n",
                            "R5G6B5: 0 - 0 KB\r\n", "Palette8: 0 - 0 KB\r\n"})
    EXPECT_NE(aText.find(aLine), std::string::npos) << aLine;
}

}  // namespace
