/*
 * Runs the application object's image transforms on tiny images and compares whole pixel arrays
 * with exact expected values. The fixture supplies the application, Make turns a list of pixels
 * into an image and BitsOf reads the result back. Transforms that create an image return a pointer
 * the caller must delete, while the in-place ones alter the image passed in. Most tests run
 * without a display; the last one attaches a hand-filled display to show what then changes.
 */
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::MemoryImage;
using Fayn::TRect;
using Pixels = std::vector<uint32_t>;

// Images made by Make keep the address of mApp. They are locals of the test bodies, so they are
// destroyed before this member.
class ImageTransformsTest : public ::testing::Test {
 protected:
  Fayn::FaynAppBase mApp;

  // thePixels is read row by row from the top and must hold w * h values.
  std::unique_ptr<MemoryImage> Make(int w, int h, const Pixels& thePixels) {
    auto anImage = std::make_unique<MemoryImage>(&mApp);
    anImage->SetBits(thePixels.data(), w, h, true);
    return anImage;
  }
  // Returns a copy, so a result stays comparable after the image is altered again.
  static Pixels BitsOf(MemoryImage& theImage) {
    const uint32_t* aBits = theImage.GetBits();
    return Pixels(aBits, aBits + theImage.PixelCount());
  }
};

TEST_F(ImageTransformsTest, Crossfade) {
  auto a = Make(3, 2, {0xFF000000, 0x80402010, 0x00FFFFFF, 0xFF102030, 0xFFFFFFFF, 0x00000000});
  auto b = Make(2, 2, {0xFFFFFFFF, 0x00204080, 0xFF000000, 0x80808080});
  // The first rectangle skips column 0 of the 3 by 2 image, so the fade must step by each image's
  // own width from row to row.
  const TRect<int> aRect1(1, 0, 2, 2), aRect2(0, 0, 2, 2);

  struct Row {
    double fraction;
    Pixels expected;
  };
  // Each channel is a weighted sum over 256. At 0.5 the alphas 0x80 and 0xFF give (128 * 128 + 255
  // * 128) / 256 = 191, or 0xBF. At 1.5 the weights are -128 and 384, the sum is 318, and its low
  // byte 0x3E is what is stored.
  const Row kRows[] = {
      {0.0, {0x80402010, 0x00FFFFFF, 0xFFFFFFFF, 0x00000000}},
      {0.5, {0xBF9F8F87, 0x008F9FBF, 0xFF7F7F7F, 0x40404040}},
      {1.0, {0xFFFFFFFF, 0x00204080, 0xFF000000, 0x80808080}},
      // Beyond 1 the channels wrap instead of saturating.
      {1.5, {0x3E5E6E76, 0x00B0E040, 0xFF808080, 0xC0C0C0C0}},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.fraction);
    std::unique_ptr<Fayn::DDImage> aFade(
        mApp.CreateCrossfadeImage(a.get(), aRect1, b.get(), aRect2, r.fraction));
    ASSERT_NE(aFade, nullptr);
    EXPECT_EQ(aFade->mWidth, 2);
    EXPECT_EQ(BitsOf(*aFade), r.expected);
  }

  struct Refused {
    const char* name;
    TRect<int> rect1, rect2;
  };
  // The rectangles must lie wholly inside their images: x 2 plus width 2 is 4, one more than the
  // first image's width of 3.
  const Refused kRefused[] = {
      {"one past the right", TRect<int>(2, 0, 2, 2), aRect2},
      {"one past the bottom", TRect<int>(0, 1, 2, 2), aRect2},
      {"negative corner", TRect<int>(-1, 0, 2, 2), aRect2},
      {"second one past", aRect1, TRect<int>(1, 0, 2, 2)},
      // A smaller second rectangle would be read with the first one's size, past image 2.
      {"second too small", TRect<int>(0, 0, 3, 2), TRect<int>(0, 0, 1, 1)},
  };
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(mApp.CreateCrossfadeImage(a.get(), r.rect1, b.get(), r.rect2, 0.5), nullptr);
  }
  // A rectangle exactly covering its image is accepted.
  std::unique_ptr<Fayn::DDImage> aWhole(mApp.CreateCrossfadeImage(b.get(), aRect2, b.get(), aRect2, 0.25));
  EXPECT_NE(aWhole, nullptr);
  Fayn::Image aPlain;
  // A plain Image carries no pixels to read, so it is refused just as a null pointer is.
  EXPECT_EQ(mApp.CreateCrossfadeImage(&aPlain, aRect2, b.get(), aRect2, 0.5), nullptr);
  EXPECT_EQ(mApp.CreateCrossfadeImage(nullptr, aRect2, b.get(), aRect2, 0.5), nullptr);
}

TEST_F(ImageTransformsTest, Colorize) {
  struct Row {
    const char* name;
    Color color;
    uint32_t pixel, expected;
  };
  // Two scales are in play. With components up to 255 the product is divided by 256, so white
  // turns 255 into 254 and alpha drops as well. Once a component exceeds 255 the divisor is 255:
  // 0x40 * 510 / 255 = 0x80, and channels multiplied by 255 keep their value. Results are capped
  // at 255, and a negative component counts as 0.
  const Row kRows[] = {
      {"white takes a step", Color(255, 255, 255, 255), 0xFFFFFFFF, 0xFEFEFEFE},
      {"half", Color(128, 64, 0, 255), 0xFF80FF40, 0xFE403F00},
      {"510 doubles red", Color(510, 255, 255, 255), 0xFF406080, 0xFF806080},
      {"510 caps red", Color(510, 255, 255, 255), 0xFFA00000, 0xFFFF0000},
      {"negative gives 0", Color(-300, 255, 255, 255), 0xFFFFFFFF, 0xFE00FEFE},
      {"huge", Color(0x7FFFFFFF, 0, 255, 255), 0x80102030, 0x80FF0030},
  };
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    auto anImage = Make(1, 1, {r.pixel});
    // The copying form runs first and must leave the source as it was, because the in-place form
    // then starts from the same pixel.
    std::unique_ptr<Fayn::DDImage> aCopy(mApp.CreateColorizedImage(anImage.get(), r.color));
    ASSERT_NE(aCopy, nullptr);
    EXPECT_EQ(BitsOf(*aCopy), Pixels{r.expected});
    EXPECT_EQ(BitsOf(*anImage), Pixels{r.pixel});
    EXPECT_EQ(mApp.ColorizeImage(anImage.get(), r.color), anImage.get());
    EXPECT_EQ(BitsOf(*anImage), Pixels{r.expected});
  }

  // A palettised image: only the table changes, and a colourised copy gets its own table.
  Pixels aPixels;
  // Two alternating colours make the image fit a table: pixel 0 is grey and pixel 1 is white.
  for (int i = 0; i < 64; ++i) aPixels.push_back(i % 2 ? 0xFFFFFFFFu : 0xFF808080u);
  auto aPal = Make(8, 8, aPixels);
  ASSERT_TRUE(aPal->Palletize());
  std::unique_ptr<Fayn::DDImage> aCopy(mApp.CreateColorizedImage(aPal.get(), Color(255, 0, 0, 255)));
  ASSERT_NE(aCopy, nullptr);
  ASSERT_NE(aCopy->mColorTable, nullptr);
  EXPECT_NE(aCopy->mColorTable, aPal->mColorTable);
  EXPECT_EQ(aCopy->mColorTable[aCopy->mColorIndices[1]], 0xFEFE0000u);
  // Kept to show that the index array is neither rebuilt nor replaced when the table is
  // colourised.
  const uint8_t* anIndices = aPal->mColorIndices;
  mApp.ColorizeImage(aPal.get(), Color(0, 255, 0, 255));
  // No 32-bit pixels are unpacked along the way; the work is done on the table alone.
  EXPECT_EQ(aPal->mBits, nullptr);
  EXPECT_EQ(aPal->mColorIndices, anIndices);
  EXPECT_EQ(aPal->mColorTable[anIndices[1]], 0xFE00FE00u);
  EXPECT_EQ(aPal->mColorTable[anIndices[0]], 0xFE007F00u);
}

TEST_F(ImageTransformsTest, CopyMirrorAndFlip) {
  auto anImage = Make(3, 2, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040, 0xFF000050, 0xFF000060});
  anImage->mColumns = 3;
  // The copy is drawn: an opaque pixel over a clear one takes the blit's weight of 255 of 256.
  std::unique_ptr<Fayn::DDImage> aPart(mApp.CopyImage(anImage.get(), TRect<int>(1, 1, 2, 1)));
  ASSERT_NE(aPart, nullptr);
  EXPECT_EQ(aPart->mWidth, 2);
  EXPECT_EQ(aPart->mHeight, 1);
  // The column count is carried over unchanged, even though the copy is only two pixels wide.
  EXPECT_EQ(aPart->mColumns, 3);
  // The weight of 255 takes 0x50 to 80 * 255 / 256 = 79, or 0x4F.
  EXPECT_EQ(BitsOf(*aPart), (Pixels{0xFF00004F, 0xFF00005F}));
  std::unique_ptr<Fayn::DDImage> aWhole(mApp.CopyImage(anImage.get()));
  ASSERT_NE(aWhole, nullptr);
  EXPECT_EQ(BitsOf(*aWhole),
            (Pixels{0xFF00000F, 0xFF00001F, 0xFF00002F, 0xFF00003F, 0xFF00004F, 0xFF00005F}));
  EXPECT_EQ(mApp.CopyImage(nullptr), nullptr);

  mApp.MirrorImage(anImage.get());
  EXPECT_EQ(BitsOf(*anImage),
            (Pixels{0xFF000030, 0xFF000020, 0xFF000010, 0xFF000060, 0xFF000050, 0xFF000040}));
  // Works on the already mirrored pixels, so the result is the original order reversed from end to
  // end.
  mApp.FlipImage(anImage.get());
  EXPECT_EQ(BitsOf(*anImage),
            (Pixels{0xFF000060, 0xFF000050, 0xFF000040, 0xFF000030, 0xFF000020, 0xFF000010}));
  // With an odd height the middle row stays in place. Mirroring a single column moves nothing but
  // still counts as a change, hence two changes in all.
  auto anOdd = Make(1, 3, {1, 2, 3});
  const int aCount = anOdd->mBitsChangedCount;
  mApp.MirrorImage(anOdd.get());
  EXPECT_EQ(BitsOf(*anOdd), (Pixels{1, 2, 3}));
  mApp.FlipImage(anOdd.get());
  EXPECT_EQ(BitsOf(*anOdd), (Pixels{3, 2, 1}));
  EXPECT_EQ(anOdd->mBitsChangedCount, aCount + 2);
  auto aRow = Make(3, 1, {1, 2, 3});
  mApp.FlipImage(aRow.get());
  mApp.MirrorImage(aRow.get());
  EXPECT_EQ(BitsOf(*aRow), (Pixels{3, 2, 1}));
  mApp.MirrorImage(nullptr);
  mApp.FlipImage(nullptr);
}

TEST_F(ImageTransformsTest, HSL) {
  // Steps of 17 reach both 0 and 255 exactly, so black and white are among the greys.
  for (int l = 0; l < 256; l += 17) {
    EXPECT_EQ(mApp.HSLToRGB(0, 0, l), 0xFF000000u | uint32_t(l) * 0x010101u);
    // A grey has hue and saturation 0.
    EXPECT_EQ(mApp.RGBToHSL(l, l, l), 0xFF000000u | uint32_t(l) << 16);
  }
  // Pure red computes hue 256 and saturation 256: stored as hue 0 (a full turn) and saturation 255.
  EXPECT_EQ(mApp.RGBToHSL(255, 0, 0), 0xFF7FFF00u);
  struct Row {
    int r, g, b;
    uint32_t hsl;
  };
  // Hue runs over 256 steps per turn: green lies a third of the way at 85 (0x55), blue at 170
  // (0xAA). Lightness is the mean of the largest and smallest channel, (64 + 192) / 2 = 0x80 in
  // the last row.
  const Row kRows[] = {{0, 255, 0, 0xFF7FFF55},
                       {0, 0, 255, 0xFF7FFFAA},
                       {255, 255, 0, 0xFF7FFF2A},
                       {64, 128, 192, 0xFF808095}};
  for (const Row& r : kRows) {
    EXPECT_EQ(mApp.RGBToHSL(r.r, r.g, r.b), r.hsl) << r.r << "," << r.g << "," << r.b;
    // Back again within the model's rounding.
    const uint32_t aBack =
        mApp.HSLToRGB(int(r.hsl & 0xFF), int((r.hsl >> 8) & 0xFF), int((r.hsl >> 16) & 0xFF));
    EXPECT_NEAR(int((aBack >> 16) & 0xFF), r.r, 6);
    EXPECT_NEAR(int((aBack >> 8) & 0xFF), r.g, 6);
    EXPECT_NEAR(int(aBack & 0xFF), r.b, 6);
  }

  // The array forms keep each word's top byte and may work in place.
  Pixels aWords = {0x12FF0000, 0x3400FF00, 0x564080C0};
  // Saved beforehand, since the conversions below overwrite their own input.
  const Pixels anOriginal = aWords;
  mApp.RGBToHSL(aWords.data(), aWords.data(), 3);
  EXPECT_EQ(aWords, (Pixels{0x127FFF00, 0x347FFF55, 0x56808095}));
  mApp.HSLToRGB(aWords.data(), aWords.data(), 3);
  for (size_t i = 0; i < aWords.size(); ++i) {
    EXPECT_EQ(aWords[i] >> 24, anOriginal[i] >> 24);
    // Visits the three colour bytes only; the top byte is compared exactly above.
    for (int k = 0; k < 24; k += 8)
      EXPECT_NEAR(int((aWords[i] >> k) & 0xFF), int((anOriginal[i] >> k) & 0xFF), 6);
  }
}

TEST_F(ImageTransformsTest, HueRotation) {
  const Pixels aPixels = {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xFF808080, 0xFF4080C0, 0x00000000};
  // Each call starts from a fresh image, so turns do not add up and rounding from one does not
  // reach the next.
  auto Rotated = [&](int theDelta) {
    auto anImage = Make(3, 2, aPixels);
    mApp.RotateImageHue(anImage.get(), theDelta);
    return BitsOf(*anImage);
  };
  // Whole turns are compared with a turn of 0 instead of with the source pixels, so rounding in
  // the colour conversion cannot fail them.
  const Pixels aZero = Rotated(0);
  // A whole turn, or several, is no turn; -1 is 255; alpha stays.
  EXPECT_EQ(Rotated(256), aZero);
  EXPECT_EQ(Rotated(-512), aZero);
  EXPECT_EQ(Rotated(-1), Rotated(255));
  // The lowest int is a multiple of 256 and so a whole turn, but its negation does not fit an int,
  // so the sign cannot simply be flipped.
  EXPECT_EQ(Rotated(INT32_MIN), aZero);
  const Pixels aThird = Rotated(85);
  for (size_t i = 0; i < aPixels.size(); ++i) EXPECT_EQ(aThird[i] >> 24, aPixels[i] >> 24);
  // A third of a turn takes red most of the way to green; grey stays grey.
  EXPECT_GT((aThird[0] >> 8) & 0xFF, 0xF0u);
  EXPECT_LT((aThird[0] >> 16) & 0xFF, 0x10u);
  // Grey has saturation 0, so its hue has no effect on the colour.
  EXPECT_EQ(aThird[3] & 0xFFFFFF, 0x808080u);
  mApp.RotateImageHue(nullptr, 3);
}

// The native and additive caches are not built without a display, and asking for them is harmless;
// the run-length alpha data does not need one.
TEST_F(ImageTransformsTest, PrecachingWithoutADisplay) {
  auto anImage = Make(2, 1, {0xFF000000, 0x80FFFFFF});
  mApp.PrecacheNative(anImage.get());
  mApp.PrecacheAdditive(anImage.get());
  EXPECT_EQ(anImage->mNativeAlphaData, nullptr);
  EXPECT_EQ(anImage->mRLAdditiveData, nullptr);
  mApp.PrecacheAlpha(anImage.get());
  EXPECT_NE(anImage->mRLAlphaData, nullptr);
}

// With a display, new images are display images on it and precaching builds every cache.
TEST_F(ImageTransformsTest, WithADisplay) {
  Fayn::DDInterface aDisplay(&mApp);
  // Describes 32-bit pixels with eight bits each of red, green and blue, which the native cache
  // needs to pack its colours.
  aDisplay.mBitCount = 32;
  aDisplay.mRedMask = 0xFF0000;
  aDisplay.mGreenMask = 0xFF00;
  aDisplay.mBlueMask = 0xFF;
  aDisplay.mRedBits = aDisplay.mGreenBits = aDisplay.mBlueBits = 8;
  aDisplay.mRedShift = 16;
  aDisplay.mGreenShift = 8;
  // The application only borrows this pointer to a local object. The inner block makes the images
  // go first, then the pointer is cleared before the display itself is destroyed.
  mApp.mDDInterface = &aDisplay;
  {
    auto anImage = Make(2, 2, {0xFF000000, 0x80FFFFFF, 0x00000000, 0xFF102030});
    std::unique_ptr<Fayn::DDImage> aCopy(mApp.CopyImage(anImage.get()));
    ASSERT_NE(aCopy, nullptr);
    EXPECT_EQ(aCopy->mDDInterface, &aDisplay);
    EXPECT_EQ(aCopy->mApp, &mApp);
    std::unique_ptr<Fayn::DDImage> aFade(mApp.CreateCrossfadeImage(anImage.get(), TRect<int>(0, 0, 2, 2),
                                                                   aCopy.get(), TRect<int>(0, 0, 2, 2), 0.5));
    ASSERT_NE(aFade, nullptr);
    EXPECT_EQ(aFade->mDDInterface, &aDisplay);
    mApp.PrecacheNative(anImage.get());
    mApp.PrecacheAdditive(anImage.get());
    EXPECT_NE(anImage->mNativeAlphaData, nullptr);
    EXPECT_NE(anImage->mRLAdditiveData, nullptr);
  }
  mApp.mDDInterface = nullptr;
}

}  // namespace
