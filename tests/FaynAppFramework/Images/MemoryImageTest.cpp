/*
 * Checks an in-memory picture through its whole life: pixels are set or created, facts about their
 * alpha are found at commit, and palette, alpha-run and native display forms are derived from
 * them. The tests pass a null application, so the image works alone, until the last one sets up an
 * application and a display to check registration. Several steps read or even delete the image's
 * arrays directly, because the state between calls matters as much as the pixels. BitsOf can turn
 * a palette back into plain pixels, so checks on mColorTable must stand on the right side of it.
 */
#include "FaynAppFramework/Images/MemoryImage.h"

#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/RecordingRenderDevice.h"
#include "Support/ImagePixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fayn::MemoryImage;
using Pixels = std::vector<uint32_t>;
using TestSupport::BitsOf;

// A 32-bit display as the shell fills it.
struct Display32 : Fayn::NativeDisplay {
  // Each mask is eight one-bits moved up by its shift, such as 0xFF << 16 for red. Native pixels
  // therefore have the same layout as the ARGB values in the tests and can be compared with them
  // directly.
  Display32() {
    mBitCount = 32;
    mRedMask = 0xFF0000;
    mGreenMask = 0xFF00;
    mBlueMask = 0xFF;
    mRedBits = mGreenBits = mBlueBits = 8;
    mRedShift = 16;
    mGreenShift = 8;
    mBlueShift = 0;
  }
};

TEST(MemoryImageTest, SetBitsCopiesAndKeepsTheGuardWord) {
  MemoryImage anImage(nullptr);
  const Pixels kSix = {1, 2, 3, 4, 5, 6};
  anImage.SetBits(kSix.data(), 3, 2, false);
  // The address is kept to show below that a second SetBits of the same size writes into the same
  // array instead of allocating a new one.
  const uint32_t* aFirstArray = anImage.mBits;
  EXPECT_EQ(BitsOf(anImage), kSix);
  EXPECT_EQ(anImage.mBits[6], MemoryImage::kGuardWord);

  const int aCount = anImage.mBitsChangedCount;
  // Handing the image its own array must not count as a change, so the counter stays where it was
  // although the call also asks for a commit.
  anImage.SetBits(anImage.mBits, 3, 2, true);
  EXPECT_EQ(anImage.mBitsChangedCount, aCount);
  const Pixels kSame = {6, 5, 4, 3, 2, 1};
  anImage.SetBits(kSame.data(), 3, 2, false);
  EXPECT_EQ(anImage.mBits, aFirstArray);
  EXPECT_EQ(BitsOf(anImage), kSame);

  const Pixels kOther = {9, 8, 7, 6, 5, 4};
  // 3 by 2 and 2 by 3 both hold six pixels, so the guard word belongs at index 6 in either shape.
  // It always sits just past the last pixel, which puts it at index 1 for the single pixel further
  // down.
  anImage.SetBits(kOther.data(), 2, 3, false);
  EXPECT_EQ(anImage.mWidth, 2);
  EXPECT_EQ(anImage.mBits[6], MemoryImage::kGuardWord);
  anImage.SetBits(kSix.data(), 2, 3, false);
  EXPECT_EQ(BitsOf(anImage), kSix);
  EXPECT_EQ(anImage.mBits[6], MemoryImage::kGuardWord);

  const Pixels kOne = {0xFF000000};
  anImage.SetBits(kOne.data(), 1, 1, false);
  EXPECT_EQ(anImage.mBits[1], MemoryImage::kGuardWord);
}

TEST(MemoryImageTest, SizesOutsideTheLimitAreRefused) {
  const Pixels kOne = {0xFFFFFFFF};
  struct Row {
    int w, h;
  };
  // Sides beyond 16384, or more pixels than the decoders' budget of 4096 × 4096.
  for (const Row& r :
       {Row{-1, 5}, Row{5, -1}, Row{16385, 1}, Row{1, 16385}, Row{4097, 4096}, Row{16384, 1025}}) {
    // Both images first get a valid size, so the zero sizes checked below prove that a refused
    // call empties the image, not merely that it was never filled.
    MemoryImage aCreated(nullptr), aSet(nullptr);
    aCreated.Create(3, 3);
    aCreated.Create(r.w, r.h);
    aSet.SetBits(kOne.data(), 1, 1);
    // kOne holds a single pixel, so the size has to be refused before any source pixel is read;
    // copying 4097 × 4096 pixels would run far past its end.
    aSet.SetBits(kOne.data(), r.w, r.h);
    for (MemoryImage* anImage : {&aCreated, &aSet}) {
      EXPECT_EQ(anImage->mWidth, 0) << r.w << "x" << r.h;
      EXPECT_EQ(anImage->mHeight, 0) << r.w << "x" << r.h;
      // Even an image without pixels has an array to read: the guard word is then at index 0.
      EXPECT_EQ(anImage->GetBits()[0], MemoryImage::kGuardWord);
    }
  }
}

TEST(MemoryImageTest, CreateGivesZeroPixelsAndDropsAnOldPalette) {
  MemoryImage anImage(nullptr);
  const Pixels kTwo = {0xFF112233, 0xFF445566};
  anImage.SetBits(kTwo.data(), 2, 1);
  // After this the picture lives in mColorTable and mColorIndices. Create has to drop both, or the
  // old two-pixel palette would remain beside the new 10 by 5 pixels.
  ASSERT_TRUE(anImage.Palletize());
  anImage.Create(10, 5);
  EXPECT_EQ(anImage.mColorTable, nullptr);
  EXPECT_EQ(anImage.mColorIndices, nullptr);
  EXPECT_TRUE(anImage.mHasTrans);
  EXPECT_TRUE(anImage.mHasAlpha);
  EXPECT_EQ(BitsOf(anImage), Pixels(50, 0));
}

TEST(MemoryImageTest, CommitFacts) {
  struct Row {
    Pixels pixels;
    bool forced, hasTrans, hasAlpha;
  };
  // A pixel with alpha 0 sets mHasTrans, one with alpha 1 to 254 sets mHasAlpha, and alpha 255
  // sets neither. So 0xFE000000 with 0x00FFFFFF gives both facts. In the last row the mode set
  // beforehand wins over what the pixels would say.
  const Row kRows[] = {
      {{0x00000000, 0xFF123456}, false, true, false},
      {{0xFF000000, 0xFFFFFFFF}, false, false, false},
      {{0xFF000000, 0x01FFFFFF}, false, false, true},
      {{0xFE000000, 0x00FFFFFF, 0xFF000000}, false, true, true},
      {{0x00000000, 0x80FFFFFF}, true, false, false},
  };
  for (const Row& r : kRows) {
    MemoryImage anImage(nullptr);
    if (r.forced) anImage.SetImageMode(false, false);
    anImage.SetBits(r.pixels.data(), int(r.pixels.size()), 1, true);
    EXPECT_EQ(anImage.mHasTrans, r.hasTrans) << ::testing::PrintToString(r.pixels);
    EXPECT_EQ(anImage.mHasAlpha, r.hasAlpha) << ::testing::PrintToString(r.pixels);
    EXPECT_FALSE(anImage.mBitsChanged);
  }
  // The scan goes by blocks of pixels: facts found late in a long row, and past a block already holding
  // the other fact, still count.
  Pixels aLong(3000, 0xFF102030);
  // With rows of 1000 pixels, index 1500 is the middle of the second row and index 2999 the very
  // last pixel, so a scan that stops early at either fact misses the other.
  aLong[1500] = 0x00000000;
  aLong[2999] = 0x7F102030;
  MemoryImage aLongImage(nullptr);
  aLongImage.SetBits(aLong.data(), 1000, 3, true);
  EXPECT_TRUE(aLongImage.mHasTrans);
  EXPECT_TRUE(aLongImage.mHasAlpha);

  MemoryImage anEmpty(nullptr);
  // The fact is set wrongly on purpose: committing an image without pixels must clear mHasAlpha
  // and set mHasTrans.
  anEmpty.mHasAlpha = true;
  anEmpty.BitsChanged();
  anEmpty.CommitBits();
  EXPECT_TRUE(anEmpty.mHasTrans);
  EXPECT_FALSE(anEmpty.mHasAlpha);

  // Without a change a commit does nothing.
  anEmpty.mHasTrans = false;
  anEmpty.CommitBits();
  EXPECT_FALSE(anEmpty.mHasTrans);
}

TEST(MemoryImageTest, PaletteRoundTripAndLimits) {
  Pixels aColors;
  for (uint32_t i = 0; i < 256; ++i) aColors.push_back(0xFF000000u | (i * 0x010203u));
  Pixels aPixels;
  // 7 and 256 have no common factor, so the first 256 pixels meet every colour once: i = 1 takes
  // entry 7, i = 2 entry 14. The picture thus has exactly 256 colours, the most a palette can
  // hold.
  for (int i = 0; i < 512; ++i) aPixels.push_back(aColors[size_t((i * 7) % 256)]);

  MemoryImage anImage(nullptr);
  anImage.SetBits(aPixels.data(), 32, 16);
  ASSERT_TRUE(anImage.Palletize());
  EXPECT_EQ(anImage.mBits, nullptr);
  EXPECT_EQ(anImage.mColorTable[0], aPixels[0]);
  EXPECT_TRUE(anImage.mWantPalette);
  const uint32_t* aTable = anImage.mColorTable;
  // Palletizing a second time succeeds and keeps the same table, so callers need not check first.
  EXPECT_TRUE(anImage.Palletize());
  EXPECT_EQ(anImage.mColorTable, aTable);
  EXPECT_EQ(BitsOf(anImage), aPixels);
  EXPECT_EQ(anImage.mColorTable, nullptr);
  // Reading the pixels dropped the table but left mWantPalette set, and ReInit builds the palette
  // again because of it.
  anImage.ReInit();
  EXPECT_NE(anImage.mColorTable, nullptr);

  // The colour replaced here also occurs among the first 256 pixels, so this adds a 257th colour.
  // Palletize has to fail, leave the pixels as they were and clear mWantPalette.
  aPixels[511] = 0x12345678;
  MemoryImage aTooMany(nullptr);
  aTooMany.SetBits(aPixels.data(), 32, 16);
  aTooMany.mWantPalette = true;
  EXPECT_FALSE(aTooMany.Palletize());
  EXPECT_FALSE(aTooMany.mWantPalette);
  EXPECT_EQ(aTooMany.mColorTable, nullptr);
  EXPECT_EQ(BitsOf(aTooMany), aPixels);

  // Runs of one colour, broken by a colour seen before and by a new one, keep their pixels.
  const Pixels kRuns = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF,
                        0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFF00FF00};
  MemoryImage aRuns(nullptr);
  aRuns.SetBits(kRuns.data(), 4, 3);
  ASSERT_TRUE(aRuns.Palletize());
  EXPECT_EQ(BitsOf(aRuns), kRuns);

  // Colours that differ in one byte only (alpha, then blue), met out of order: each keeps its own entry,
  // and the table lists them in the order they first appear.
  Pixels aOneByte;
  // 53 is odd, so i * 53 % 128 runs through all alphas from 0 to 127 in mixed order, starting 0,
  // 53, 106. The next loop does the same for the blue byte with alpha 255, which makes the first
  // 256 pixels all different.
  for (uint32_t i = 0; i < 128; ++i) aOneByte.push_back(((i * 53) % 128) << 24 | 0x00336699u);
  for (uint32_t i = 0; i < 128; ++i) aOneByte.push_back(0xFF336600u | ((i * 29) % 128));
  for (size_t i = 0; i < 256; ++i) aOneByte.push_back(aOneByte[(i * 97) % 256]);
  MemoryImage anOneByte(nullptr);
  anOneByte.SetBits(aOneByte.data(), 32, 16);
  ASSERT_TRUE(anOneByte.Palletize());
  EXPECT_EQ(Pixels(anOneByte.mColorTable, anOneByte.mColorTable + 256),
            Pixels(aOneByte.begin(), aOneByte.begin() + 256));
  EXPECT_EQ(BitsOf(anOneByte), aOneByte);

  // Unused entries are zero, so the commit reads no garbage.
  const Pixels kTwo = {0xFF00FF00, 0xFF00FF00};
  MemoryImage aSmall(nullptr);
  aSmall.SetBits(kTwo.data(), 2, 1);
  ASSERT_TRUE(aSmall.Palletize());
  EXPECT_EQ(Pixels(aSmall.mColorTable + 1, aSmall.mColorTable + 256), Pixels(255, 0));
  aSmall.BitsChanged();
  aSmall.CommitBits();
  // Both pixels are opaque, yet the fact is true: for a palettised image the commit looks at the
  // table, and its zero entries count as clear pixels.
  EXPECT_TRUE(aSmall.mHasTrans);
}

TEST(MemoryImageTest, RunLengthAlphaBytes) {
  struct Row {
    int w, h;
    Pixels pixels;
    std::vector<uint8_t> runs;
  };
  // Each byte tells how many pixels, from this one on, share its class: clear, soft or opaque. The
  // colour bits do not matter, so 0x00000000 and 0x00FFFFFF form one run of 2. A run ends with its
  // row, hence {2, 1, 2, 1} for four opaque pixels in two rows.
  std::vector<Row> aRows = {
      {2, 1, {0xFF000000, 0x00000000}, {1, 1}},
      {2, 1, {0x00000000, 0x00FFFFFF}, {2, 1}},
      {3, 1, {0x80000000, 0x80FFFFFF, 0x80123456}, {3, 2, 1}},
      {1, 3, {0x00000000, 0x00000000, 0xFF000000}, {1, 1, 1}},
      {2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}, {2, 1, 2, 1}},
  };
  Row aLong{301, 1, Pixels(300, 0xFF000000), {}};
  aLong.pixels.push_back(0);
  // A count is capped at 255. Of the 300 opaque pixels, number 0 has 300 left and number 45 has
  // 255, so the first 46 bytes are 255; then they fall from 254 to 1, and the clear pixel adds its
  // own 1.
  aLong.runs.assign(46, 255);
  for (int i = 254; i >= 1; --i) aLong.runs.push_back(uint8_t(i));
  aLong.runs.push_back(1);
  aRows.push_back(aLong);

  for (const Row& r : aRows) {
    MemoryImage anImage(nullptr);
    anImage.SetBits(r.pixels.data(), r.w, r.h);
    const uint8_t* aRuns = anImage.GetRLAlphaData();
    EXPECT_EQ(std::vector<uint8_t>(aRuns, aRuns + r.runs.size()), r.runs) << r.w << "x" << r.h;
    // The palettised form classifies through its table and gives the same bytes.
    MemoryImage aPalettised(nullptr);
    aPalettised.SetBits(r.pixels.data(), r.w, r.h);
    ASSERT_TRUE(aPalettised.Palletize());
    const uint8_t* aPalRuns = aPalettised.GetRLAlphaData();
    EXPECT_EQ(std::vector<uint8_t>(aPalRuns, aPalRuns + r.runs.size()), r.runs);
  }
}

TEST(MemoryImageTest, NativeDataPremultipliesAndComesBack) {
  Display32 aDisplay;
  const Pixels kPixels = {0x80FF0000, 0x00FFFFFF, 0xFF102030, 0x40808080};
  MemoryImage anImage(nullptr);
  anImage.SetBits(kPixels.data(), 4, 1);
  EXPECT_EQ(anImage.GetNativeAlphaData(nullptr), nullptr);
  const uint32_t* aNative = anImage.GetNativeAlphaData(&aDisplay);
  // Each colour is scaled by its alpha: 0x80 with alpha 0x40 becomes 128 * 64 / 255 = 32, or 0x20.
  // A clear pixel loses its colour and becomes 0.
  EXPECT_EQ(Pixels(aNative, aNative + 4), (Pixels{0x80800000, 0x00000000, 0xFF102030, 0x40202020}));
  const uint8_t* anAdditive = anImage.GetRLAdditiveData(&aDisplay);
  // Here the opaque and the soft pixel at the end share a run of 2, unlike in the alpha runs; only
  // the clear pixel stands apart.
  EXPECT_EQ(std::vector<uint8_t>(anAdditive, anAdditive + 4), (std::vector<uint8_t>{1, 1, 2, 1}));

  // The colour-table form premultiplies at full precision first.
  MemoryImage aPalettised(nullptr);
  aPalettised.SetBits(kPixels.data(), 4, 1);
  ASSERT_TRUE(aPalettised.Palletize());
  const uint32_t* aTableNative = aPalettised.GetNativeAlphaData(&aDisplay);
  // The result has one entry per table colour, not per pixel. It equals the list above because the
  // four colours differ and the table keeps the order in which they first appear.
  EXPECT_EQ(Pixels(aTableNative, aTableNative + 4), (Pixels{0x80800000, 0x00000000, 0xFF102030, 0x40202020}));
  EXPECT_EQ(aTableNative[4], 0u);

  // With the native data as the only copy, the pixels come back through the display it was built for;
  // alpha 0 comes back as 0 whatever the colour bits hold.
  delete[] anImage.mBits;
  // The pointer must be nulled with the deletion, or the image would go on reading the freed array
  // instead of its native data.
  anImage.mBits = nullptr;
  anImage.mNativeAlphaData[1] = 0x00ABCDEF;
  // Dividing the alpha out again loses precision: 0x20 with alpha 0x40 gives 32 * 255 / 64 = 127,
  // so the former 0x80 returns as 0x7F.
  EXPECT_EQ(BitsOf(anImage), (Pixels{0x80FF0000, 0x00000000, 0xFF102030, 0x407F7F7F}));
  EXPECT_NE(anImage.mNativeAlphaData, nullptr);
}

TEST(MemoryImageTest, CopyOfANativeOnlyImageGetsPixelsAndLeavesTheSourceAsItWas) {
  Display32 aDisplay;
  // Both pixels are opaque, so scaling by alpha changes nothing and the copy can be expected to
  // match exactly.
  const Pixels kPixels = {0xFF102030, 0xFF405060};
  MemoryImage aSource(nullptr);
  aSource.SetBits(kPixels.data(), 2, 1);
  aSource.SetImageMode(true, false);
  aSource.mDither16 = true;
  aSource.GetNativeAlphaData(&aDisplay);
  delete[] aSource.mBits;
  aSource.mBits = nullptr;

  MemoryImage aCopy(aSource);
  // Copying must not fill in the source's pixels as a side effect. The copy gets its own pixel and
  // native arrays, so either image can be destroyed first.
  EXPECT_EQ(aSource.mBits, nullptr);
  ASSERT_NE(aCopy.mBits, nullptr);
  EXPECT_EQ(Pixels(aCopy.mBits, aCopy.mBits + 2), kPixels);
  EXPECT_EQ(aCopy.mBits[2], MemoryImage::kGuardWord);
  EXPECT_NE(aCopy.mNativeAlphaData, aSource.mNativeAlphaData);
  EXPECT_EQ(aCopy.mNativeAlphaData[1], aSource.mNativeAlphaData[1]);
  EXPECT_TRUE(aCopy.mForcedMode);
  EXPECT_TRUE(aCopy.mDither16);
}

TEST(MemoryImageTest, PurgeWaitsForRenderData) {
  const Pixels kPixels = {0xFF102030};
  MemoryImage anImage(nullptr);
  anImage.SetBits(kPixels.data(), 1, 1);
  anImage.PurgeBits();
  EXPECT_TRUE(anImage.mPurgeBits);
  // The purge is only noted for now: without render data these pixels are the sole copy. Once
  // render data is set, ReInit carries the purge out.
  EXPECT_NE(anImage.mBits, nullptr);
  int aRecord = 0;
  anImage.SetRenderData(&aRecord);
  anImage.ReInit();
  EXPECT_EQ(anImage.mBits, nullptr);
  // No device to recover from: transparent black.
  EXPECT_EQ(BitsOf(anImage), Pixels{0});
}

TEST(MemoryImageTest, SoftwareDeviceFace) {
  const Pixels kPixels = {0xFF102030, 0x80405060};
  MemoryImage anImage(nullptr), aSource(nullptr);
  anImage.SetBits(kPixels.data(), 2, 1);
  aSource.SetBits(kPixels.data(), 2, 1);
  const int aCount = anImage.mBitsChangedCount;
  Fayn::RenderDevice& aDevice = anImage;
  EXPECT_EQ(aDevice.Get3D(), nullptr);
  EXPECT_FALSE(aDevice.CanFillPoly());
  EXPECT_TRUE(aDevice.CreateContext(&anImage, Fayn::HRenderContext()) == Fayn::HRenderContext(uintptr_t(1)));
  EXPECT_TRUE(aDevice.GetCurrentContext() == Fayn::HRenderContext(uintptr_t(1)));
  const Fayn::TPoint<int> kTriangle[] = {{0, 0}, {2, 0}, {0, 1}};
  // FillPoly and BltMirror draw nothing on a software image, so neither the pixels nor the change
  // counter may move.
  aDevice.FillPoly(kTriangle, 3, nullptr, Fayn::Color::White, 0, 0, 0);
  aDevice.BltMirror(&aSource, 0, 0, Fayn::TRect<int>(0, 0, 2, 1), Fayn::Color::White, 0);
  EXPECT_EQ(BitsOf(anImage), kPixels);
  EXPECT_EQ(anImage.mBitsChangedCount, aCount);
}

TEST(MemoryImageTest, RegistrationWithAndWithoutAnApplication) {
  MemoryImage aLoose(nullptr);
  EXPECT_EQ(aLoose.mApp, nullptr);

  MemoryImage* aSurvivor = nullptr;
  {
    Fayn::FaynAppBase anApp;
    {
      MemoryImage anImage;
      EXPECT_EQ(anImage.mApp, &anApp);
      MemoryImage aCopy(anImage);
      // The copy constructor has to register the new image as well; each image leaves the set when
      // it is destroyed.
      EXPECT_EQ(anApp.mMemoryImageSet, (std::set<MemoryImage*>{&anImage, &aCopy}));
    }
    EXPECT_TRUE(anApp.mMemoryImageSet.empty());

    // With a display, leaving also drops the image's device data.
    Support::RecordingRenderDevice aDevice;
    Fayn::DDInterface aDisplay(&anApp);
    aDisplay.mD3DInterface = &aDevice;
    anApp.mDDInterface = &aDisplay;
    {
      MemoryImage anImage;
      EXPECT_EQ(anApp.mMemoryImageSet.count(&anImage), 1u);
      EXPECT_FALSE(anImage.CreateRenderData());
      anImage.Delete3DBuffers();
    }
    EXPECT_EQ(aDevice.CallsNamed("CreateImageRenderData").size(), 1u);
    // One call comes from Delete3DBuffers and the other from the image's destruction at the end of
    // the block.
    EXPECT_EQ(aDevice.CallsNamed("RemoveImageRenderData").size(), 2u);
    // aDisplay is declared after anApp and so is destroyed first; the application must not keep a
    // pointer to it. The survivor made next also has no display behind it.
    anApp.mDDInterface = nullptr;

    aSurvivor = new MemoryImage;
    EXPECT_EQ(anApp.mAddSaturationTable[300], 255);
    EXPECT_EQ(anApp.mAddSaturationTable[200], 200);
  }
  // The application clears mApp in images that outlive it. The saturation table must still be
  // there without it: entries up to 255 hold their own index, higher ones 255.
  EXPECT_EQ(aSurvivor->mApp, nullptr);
  EXPECT_EQ(aSurvivor->SaturationTable()[511], 255);
  EXPECT_EQ(aSurvivor->SaturationTable()[17], 17);
  delete aSurvivor;
}

}  // namespace
