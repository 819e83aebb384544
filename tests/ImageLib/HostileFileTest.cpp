// Crafted files, as a hostile user would make them, against every reader: each is refused or decodes to
// the size it declares, and no attempt allocates much more than the picture budget.
#include "ImageFolderTest.h"

#include "ImageLib/ImageLoader.h"
#include "ImageLib/ImageReaders.h"
#include "Support/AllocationProbe.h"
#include "Support/CraftedImages.h"
#include "Support/GifFixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using ImageLib::Image;
using TestSupport::CraftedImage;

using Reader = Image* (*)(const std::string&);

// Row buffers, code tables and the libraries' own state.
constexpr size_t kMargin = size_t(8) << 20;
// The JPEG 2000 decoder holds every sample as 32 bits before the picture is made: its own limit.
constexpr size_t kJ2KSamples = size_t(256) << 20;

class HostileFileTest : public ImageFolderTest {
 protected:
  // Reads each file under the allocation probe; PELLACORD_PRINT_PEAKS=1 lists what each one cost.
  void Check(const char* theReaderName, Reader theReader, const std::vector<CraftedImage>& theFiles,
             size_t theLimit) {
    ASSERT_FALSE(theFiles.empty()) << theReaderName;
    const bool isPrinting = std::getenv("PELLACORD_PRINT_PEAKS") != nullptr;
    for (const CraftedImage& aFile : theFiles) {
      Write(aFile.mName, aFile.mBytes);
      int aWidth = -1;
      int aHeight = -1;
      auto aRead = [&] {
        std::unique_ptr<Image> anImage(theReader(aFile.mName));
        aWidth = anImage != nullptr ? anImage->mWidth : 0;
        aHeight = anImage != nullptr ? anImage->mHeight : 0;
      };
      size_t aPeak = 0;
      EXPECT_TRUE(TestSupport::StaysWithin(aRead, theLimit, &aPeak))
          << aFile.mName << ": " << aPeak << " bytes at the peak";
      // Without the probe the work ran in a child process: read again here for the outcome.
      if (aWidth < 0) aRead();
      EXPECT_EQ(aWidth, aFile.mWidth) << aFile.mName << " (" << aFile.mBytes.size() << " bytes)";
      EXPECT_EQ(aHeight, aFile.mHeight) << aFile.mName;
      if (isPrinting)
        std::printf("%-8s %-44s %6zu bytes  peak %10zu\n", theReaderName, aFile.mName.c_str(),
                    aFile.mBytes.size(), aPeak);
    }
  }
};

TEST_F(HostileFileTest, PngFiles) {
  Check("png", ImageLib::GetPNGImage, TestSupport::CraftedPngs(), ImageLib::kMaxPictureBytes + kMargin);
}

// libjpeg's warnings stay in the reader's error text: nothing reaches standard error.
TEST_F(HostileFileTest, JpegFiles) {
  testing::internal::CaptureStderr();
  Check("jpeg", ImageLib::GetJPEGImage, TestSupport::CraftedJpegs(), ImageLib::kMaxPictureBytes + kMargin);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(HostileFileTest, GifFiles) {
  Check("gif", ImageLib::GetGIFImage, TestSupport::CraftedGifs(), ImageLib::kMaxPictureBytes + kMargin);
}

TEST_F(HostileFileTest, TgaFiles) {
  Check("tga", ImageLib::GetTGAImage, TestSupport::CraftedTgas(), ImageLib::kMaxPictureBytes + kMargin);
}

TEST_F(HostileFileTest, Jpeg2000Files) {
  Check("jpeg2000", ImageLib::GetJPEG2000Image, TestSupport::CraftedJp2s(Path("scratch.j2k")),
        kJ2KSamples + ImageLib::kMaxPictureBytes + kMargin);
}

// Every format through the probing loader, whose cursor form doubles only sources of 256 × 256 at most.
TEST_F(HostileFileTest, CursorSourcesAreCappedBeforeDoubling) {
  auto Gif = [](int theWidth, int theHeight) {
    TestSupport::GifRunFrame aFrame;
    aFrame.mScreenWidth = aFrame.mWidth = theWidth;
    aFrame.mScreenHeight = aFrame.mHeight = theHeight;
    aFrame.mPixels = size_t(theWidth) * size_t(theHeight);
    return TestSupport::MakeRunGif(aFrame);
  };
  struct Case {
    const char* mName;
    std::string mBytes;
    int mSide;  // of the cursor, 0 when refused
  } const kCases[] = {
      {"c256.gif", Gif(256, 256), 512},
      {"c257.gif", Gif(257, 1), 0},
      {"c1x257.gif", Gif(1, 257), 0},
      {"c16384.gif", Gif(16384, 16384), 0},
  };
  for (const Case& aCase : kCases) {
    Write(aCase.mName, aCase.mBytes);
    std::unique_ptr<Image> aCursor;
    size_t aPeak = 0;
    EXPECT_TRUE(TestSupport::StaysWithin(
        [&] { aCursor.reset(ImageLib::LoadCursorImageUsingCoreGraphics(aCase.mName)); }, kMargin, &aPeak))
        << aCase.mName << ": " << aPeak;
    if (!TestSupport::AllocationProbeAvailable())
      aCursor.reset(ImageLib::LoadCursorImageUsingCoreGraphics(aCase.mName));
    EXPECT_EQ(aCursor != nullptr ? aCursor->mWidth : 0, aCase.mSide) << aCase.mName;
  }
}

}  // namespace
