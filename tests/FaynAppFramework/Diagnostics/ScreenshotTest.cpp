// Screenshots: the numbering of a series, a captured frame written as it was presented, and images saved
// where their folder cannot be made.
#include "FaynAppFramework/Diagnostics/Screenshot.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Support/PictureFile.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each case fills a folder with the named files and asks for the next number of one prefix.
TEST(ScreenshotNumberTest, TakesTheLargestNumberOfThePrefixPlusOne) {
  struct Case {
    std::vector<std::string> mFiles;
    const char* mPrefix;
    int mExpected;
  };
  // The largest number counts by value, not by spelling: image10 beats image9 and gives 11. A name
  // without digits after the prefix, another extension or another prefix doesn't count, and a
  // series with no match starts at 1. Digits are read up to the first other character, so
  // image12-old gives 13, while image-3 adds nothing.
  const Case kCases[] = {
      {{}, "image", 1},
      {{"image3.png", "image10.png", "image9.png"}, "image", 11},
      {{"holiday.png", "imagex.png", "image4.txt"}, "image", 1},
      {{"image7.png", "shot2.png"}, "shot", 3},
      {{"image7.png", "shot2.png"}, "image", 8},
      {{"image12-old.png", "image-3.png"}, "image", 13},
  };
  for (const Case& aCase : kCases) {
    TestSupport::ScopedTempFolder aFolder("shots");
    // The temporary stream closes at the end of the statement, so each file exists before the
    // folder is searched.
    for (const std::string& aName : aCase.mFiles) std::ofstream(aFolder.Join(aName)) << "x";
    EXPECT_EQ(Fayn::NextScreenshotNumber(aFolder.Path().string(), aCase.mPrefix), aCase.mExpected)
        << aCase.mPrefix << " among " << aCase.mFiles.size() << " files";
  }
}

// A presented frame of the test's own: each pixel tells its position.
bool KnownFrame(UINT theWidth, UINT theHeight, uint32_t* outPixels) {
  // Row and column go into separate bytes, so pixel (3, 2) is 0xFF000203 and a shifted, flipped or
  // transposed picture can't compare equal. Rows are packed without padding.
  for (UINT y = 0; y < theHeight; ++y)
    for (UINT x = 0; x < theWidth; ++x) outPixels[y * theWidth + x] = 0xFF000000u | (y << 8) | x;
  return true;
}

class ScreenshotTest : public ShellTest {};

TEST_F(ScreenshotTest, WritesTheCapturedFrameAsTheNextNumber) {
  ShellTestApp& anApp = MakeApp();
  anApp.mWidth = 12;
  anApp.mHeight = 7;
  TestSupport::ScopedTempFolder aFolder("capture");
  const std::string aShots = aFolder.Join("_screenshots");

  // Has to run before mDDInterface is set below; an empty path is the sign that nothing was
  // written.
  EXPECT_EQ(Fayn::WriteScreenshot(&anApp, aShots, "image"), "") << "no display, nothing to capture";

  Fayn::DDInterface aDisplay(&anApp);
  anApp.mDDInterface = &aDisplay;
  // Only its presence is read: the frame comes from the capture.
  int aSurfaceStandIn = 0;
  // The pointer leads to a plain int, so nothing may call through it. It is cleared again before
  // aDisplay is destroyed.
  aDisplay.mScreenSurface = reinterpret_cast<IUnknown*>(&aSurfaceStandIn);
  // gScreenCapture is global, so the old function is kept and put back before the first ASSERT,
  // which could otherwise leave the test early with KnownFrame still installed.
  auto* aCapture = Fayn::gScreenCapture;
  Fayn::gScreenCapture = &KnownFrame;
  std::filesystem::create_directory(aShots);
  // Only the name matters for the numbering: image4 makes the next file image5, whatever it
  // contains.
  std::ofstream(aShots + "/image4.png") << "not a picture";
  const std::string aPath = Fayn::WriteScreenshot(&anApp, aShots, "image");
  Fayn::gScreenCapture = aCapture;
  aDisplay.mScreenSurface = nullptr;
  anApp.mDDInterface = nullptr;

  EXPECT_EQ(aPath, aShots + "/image5.png");
  std::unique_ptr<ImageLib::Image> aPicture = TestSupport::ReadPictureFile(aPath);
  ASSERT_NE(aPicture, nullptr);
  ASSERT_EQ(aPicture->mWidth, 12);
  ASSERT_EQ(aPicture->mHeight, 7);
  std::vector<uint32_t> anExpected(12 * 7);
  KnownFrame(12, 7, anExpected.data());
  EXPECT_EQ(std::vector<uint32_t>(aPicture->mBits, aPicture->mBits + 12 * 7), anExpected);
}

TEST_F(ScreenshotTest, SavingIntoTwoMissingFoldersWritesNothing) {
  ShellTestApp& anApp = MakeApp();
  TestSupport::ScopedTempFolder aFolder("save");
  Fayn::MemoryImage anImage(&anApp);
  anImage.Create(4, 4);
  anImage.GetBits();
  const std::string aDeep = aFolder.Join("a/b/picture.png");
  EXPECT_FALSE(Fayn::SaveImage(aDeep, &anImage));
  // The refusal must leave no half-made path behind, not even the outer folder.
  EXPECT_FALSE(std::filesystem::exists(aFolder.Join("a")));
  // The same image saves once a single folder is missing, so the refusal above came from the depth
  // of the path and not from the image.
  EXPECT_TRUE(Fayn::SaveImage(aFolder.Join("one/picture.png"), &anImage));
  EXPECT_TRUE(std::filesystem::exists(aFolder.Join("one/picture.png")));
}

}  // namespace
