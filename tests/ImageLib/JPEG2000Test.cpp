/*
 * Checks the JPEG 2000 reader against files encoded on the spot. Make builds the samples from a
 * function, WriteJp2 stores them, and Decode reads them back as ARGB pixels to be compared with
 * the same function. Whether alpha survives depends on the global gIgnoreJPEG2000Alpha, which has
 * to be set before decoding.
 */
#include "ImageFolderTest.h"

#include "ImageLib/ImageLoader.h"
#include "ImageLib/ImageReaders.h"
#include "J2KCodec/J2KCodec.h"
#include "Support/Jp2Fixture.h"

#include <memory>

namespace {

using ImageLib::Image;
using TestSupport::Jp2Picture;

class JPEG2000Test : public ImageFolderTest {
 protected:
  // The alpha switch is global and outlives the test, so its value is put back for whatever runs
  // next.
  void TearDown() override {
    ImageLib::gIgnoreJPEG2000Alpha = true;
    ImageFolderTest::TearDown();
  }

  // Sample value v(x, y, c) for every pixel and component.
  template <typename F>
  static Jp2Picture Make(int theWidth, int theHeight, int theComponents, int thePrecision, F theSample) {
    Jp2Picture aPicture;
    aPicture.mWidth = theWidth;
    aPicture.mHeight = theHeight;
    aPicture.mComponents = theComponents;
    aPicture.mPrecision = thePrecision;
    // The component loop is innermost, so samples are interleaved pixel by pixel: for two
    // components, grey, alpha, grey, alpha.
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x)
        for (int c = 0; c < theComponents; ++c) aPicture.mSamples.push_back(theSample(x, y, c));
    return aPicture;
  }

  // The caller owns the picture; null means the file was refused.
  std::unique_ptr<Image> Decode(const std::string& theName) {
    return std::unique_ptr<Image>(ImageLib::GetJPEG2000Image(theName));
  }
};

TEST_F(JPEG2000Test, TheCodecIsBoundOnceAndNewEnough) {
  EXPECT_TRUE(ImageLib::InitJPEG2000());
  EXPECT_TRUE(ImageLib::InitJPEG2000());
  EXPECT_GT(J2K_getVersion(), 0x11FFFFu);
}

// Lossless files give back their samples; alpha is kept only when asked for.
TEST_F(JPEG2000Test, ComponentLayoutsDecodeToArgb) {
  // Neighbouring pixels and components get different values, so swapped axes or channels show up:
  // (1, 0) gives 37, (0, 1) gives 11, and component 1 at the origin gives 60.
  auto Sample = [](int x, int y, int c) { return (x * 37 + y * 11 + c * 60) % 256; };
  struct Case {
    int mComponents;
    bool mKeepAlpha;
    // Called with components 0, 1 and 2 and then the last one, so alpha arrives second for two
    // components and fourth for four. Arguments past the real components are ignored by the
    // functions.
    uint32_t (*mExpected)(int r, int g, int b, int a);
  } const kCases[] = {
      {1, false, [](int g, int, int, int) { return 0xFF000000u | uint32_t(g) * 0x010101u; }},
      {2, true, [](int g, int a, int, int) { return uint32_t(a) << 24 | uint32_t(g) * 0x010101u; }},
      {2, false, [](int g, int, int, int) { return 0xFF000000u | uint32_t(g) * 0x010101u; }},
      {3, false,
       [](int r, int g, int b, int) {
         return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
       }},
      {4, true,
       [](int r, int g, int b, int a) {
         return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
       }},
  };
  for (const Case& aCase : kCases) {
    ASSERT_TRUE(TestSupport::WriteJp2(Path("p.jp2"), Make(9, 7, aCase.mComponents, 8, Sample)));
    ImageLib::gIgnoreJPEG2000Alpha = !aCase.mKeepAlpha;
    std::unique_ptr<Image> anImage = Decode("p.jp2");
    ASSERT_TRUE(anImage) << aCase.mComponents;
    ASSERT_EQ(anImage->mWidth, 9);
    ASSERT_EQ(anImage->mHeight, 7);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x)
        ASSERT_EQ(anImage->mBits[y * 9 + x],
                  aCase.mExpected(Sample(x, y, 0), Sample(x, y, 1), Sample(x, y, 2),
                                  Sample(x, y, aCase.mComponents - 1)))
            << aCase.mComponents << " components at " << x << "," << y;
  }
}

TEST_F(JPEG2000Test, OtherPrecisionsAreScaledAndSubsamplingIsRefused) {
  // Twelve bits are brought down to eight: 4095 becomes 255, and 2048 becomes 128, the 0x80 in
  // each colour byte.
  Jp2Picture aDeep = Make(4, 2, 1, 12, [](int x, int, int) { return x == 0 ? 4095 : 2048; });
  ASSERT_TRUE(TestSupport::WriteJp2(Path("deep.jp2"), aDeep));
  std::unique_ptr<Image> anImage = Decode("deep.jp2");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mBits[0], 0xFFFFFFFFu);
  EXPECT_EQ(anImage->mBits[1], 0xFF808080u);

  Jp2Picture aSubsampled = Make(8, 8, 3, 8, [](int, int, int) { return 100; });
  // One component stored at a lower resolution than the others is enough for the whole file to be
  // refused.
  aSubsampled.mLastSubsampling = 2;
  ASSERT_TRUE(TestSupport::WriteJp2(Path("sub.jp2"), aSubsampled));
  EXPECT_EQ(Decode("sub.jp2"), nullptr);
}

// The loader finds a bare codestream as well as a JP2 file by their signatures.
TEST_F(JPEG2000Test, TheLoaderProbesJp2Files) {
  Jp2Picture aPicture = Make(3, 3, 3, 8, [](int, int, int c) { return c * 100; });
  // Writes the codestream without the JP2 container, though the name still ends in .jp2.
  aPicture.mCodestream = true;
  ASSERT_TRUE(TestSupport::WriteJp2(Path("stream.jp2"), aPicture));
  std::unique_ptr<Image> anImage(ImageLib::GetImage("stream"));
  ASSERT_TRUE(anImage);
  // The centre pixel of the 3 by 3 picture. Components 0, 100 and 200 are 0x00, 0x64 and 0xC8.
  EXPECT_EQ(anImage->mBits[4], 0xFF0064C8u);
}

TEST_F(JPEG2000Test, DamagedFilesAreRefusedOrKeepTheirSize) {
  ASSERT_TRUE(TestSupport::WriteJp2(
      Path("good.jp2"), Make(16, 10, 4, 8, [](int x, int y, int c) { return (x * y + c) % 256; })));
  const std::string aGood = Read("good.jp2");
  // Starts with an empty file and keeps seven more bytes each round. A cut file may still decode,
  // but then at its full width.
  for (size_t aCut = 0; aCut < aGood.size(); aCut += 7) {
    Write("cut.jp2", aGood.substr(0, aCut));
    std::unique_ptr<Image> anImage = Decode("cut.jp2");
    if (anImage) {
      EXPECT_EQ(anImage->mWidth, 16) << aCut;
    }
  }
  // Damages one byte at a time, starting from a new copy of the good file. The result is dropped
  // unchecked, as a changed header may declare another size; what counts is that decoding returns.
  for (size_t aPos = 0; aPos < aGood.size(); ++aPos) {
    std::string aBytes = aGood;
    aBytes[aPos] = char(aBytes[aPos] ^ 0x5A);
    Write("flipped.jp2", aBytes);
    Decode("flipped.jp2");
  }
}

}  // namespace
