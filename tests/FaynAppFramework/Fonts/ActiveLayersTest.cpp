/*
 * Checks how a font turns its layer data into the active layers it draws with. The layer tests
 * change the data or the font's scale, point size or tags, call Prepare(), directly or through
 * Metrics(), and read back the chosen layers, the combined metrics or the images. A setter such as
 * SetScale() comes between two preparations of one font. Images are compared by address, which
 * tells a reused strip from a scaled or repacked one.
 */
#include "FaynAppFramework/Fonts/FontPalettes.h"
#include "Support/FontTestFixture.h"

#include <limits>
#include <vector>

namespace {

using Fayn::ActiveFontLayer;
using Fayn::FontLayer;
using Fayn::ImageFont;
using Fayn::TRect;

class ActiveLayersTest : public FontFolderTest {
 protected:
  void SetUp() override {
    FontFolderTest::SetUp();
    mStrip.Create(64, 16);
    // Opaque white throughout; the alpha of 255 returns as a colour index in the alpha correction
    // test. BitsChanged() follows the direct write.
    std::fill(mStrip.GetBits(), mStrip.GetBits() + mStrip.PixelCount(), 0xFFFFFFFFu);
    mStrip.BitsChanged();
    mFont = std::make_unique<ImageFont>(&mStrip);
    FontLayer& aLayer = Layer();
    aLayer.mAscent = 11;
    aLayer.mHeight = 14;
    aLayer.mAscentPadding = 2;
    aLayer.mLineSpacingOffset = -1;
    Fayn::CharData* aGlyph = aLayer.GetCharData(L'A');
    aGlyph->mImageRect = TRect<int>(0, 0, 10, 16);
    aGlyph->mOffset = Fayn::TPoint<int>(1, 0);
    aGlyph->mWidth = 10;
  }
  FontLayer& Layer() { return mFont->mFontData->mLayers.front(); }
  FontLayer& AddLayer() {
    FontLayer* aLayer = mFont->mFontData->AddLayer();
    // Sets the scale the font already has, so that the next Prepare() takes the new layer into
    // account.
    mFont->SetScale(mFont->mScale);
    return *aLayer;
  }
  std::vector<int> Metrics() {
    mFont->Prepare();
    return {mFont->GetAscent(), mFont->GetHeight(), mFont->GetAscentPadding(), mFont->GetLineSpacingOffset()};
  }

  // Declared before mFont, which is built on its address, so that it is destroyed after the font.
  Fayn::MemoryImage mStrip;
  std::unique_ptr<ImageFont> mFont;
};

TEST_F(ActiveLayersTest, AnUnscaledLayerDrawsFromItsOwnImage) {
  EXPECT_EQ(Metrics(), (std::vector<int>{11, 14, 2, -1}));
  const ActiveFontLayer& anActive = mFont->mActiveLayers.front();
  EXPECT_EQ(anActive.mImages[ActiveFontLayer::kDrawImage].GetMemoryImage(), &mStrip);
  EXPECT_EQ(anActive.mGlyphRects.at(L'A'), TRect<int>(0, 0, 10, 16));
}

TEST_F(ActiveLayersTest, ScaledLayersRoundMetricsAndShrinkGlyphBoxes) {
  mFont->SetScale(1.5);
  // Halves round away from zero: 11 * 1.5 = 16.5 gives 17 and -1 * 1.5 gives -2, while 14 and 2
  // scale exactly.
  EXPECT_EQ(Metrics(), (std::vector<int>{17, 21, 3, -2}));
  const ActiveFontLayer& anActive = mFont->mActiveLayers.front();
  // The height follows the same rule: ceil(24) - floor(0) - 1 = 23. With one glyph, the scaled
  // strip is as wide as its box.
  EXPECT_EQ(anActive.mGlyphRects.at(L'A'), TRect<int>(0, 0, 15, 23)) << "ceil(16.5) - floor(1.5) - 1";
  Fayn::MemoryImage* aScaled = anActive.mImages[ActiveFontLayer::kDrawImage].GetMemoryImage();
  ASSERT_NE(aScaled, nullptr);
  EXPECT_NE(aScaled, &mStrip);
  EXPECT_EQ(aScaled->mWidth, 15);
  EXPECT_NE(aScaled->mColorTable, nullptr) << "reduced to a colour table";
}

TEST_F(ActiveLayersTest, PointSizesChooseAndScaleLayers) {
  Layer().mPointSize = 12;
  FontLayer& aSmall = AddLayer();
  aSmall.mMinPointSize = 0;
  aSmall.mMaxPointSize = 12;
  aSmall.mAscent = 50;
  mFont->SetPointSize(24);
  EXPECT_EQ(Metrics()[0], 22) << "factor 2; the layer for sizes up to 12 is skipped";
  EXPECT_EQ(mFont->mActiveLayers.size(), 1u);
  EXPECT_EQ(mFont->CharWidth(L'A'), 20);
  // The upper bound belongs to the range, so at 12 both layers are active and the ascent is the
  // larger of 11 and 50.
  mFont->SetPointSize(12);
  EXPECT_EQ(Metrics()[0], 50);
  EXPECT_EQ(mFont->mActiveLayers.size(), 2u);
}

TEST_F(ActiveLayersTest, TagsSwitchLayersAndOnlyTheFirstInRangeSetsPadding) {
  Layer().mRequiredTags = {"BOLD"};
  FontLayer& aPlain = AddLayer();
  aPlain.mExcludedTags = {"BOLD"};
  aPlain.mAscentPadding = 5;
  aPlain.mLineSpacingOffset = 4;
  Metrics();
  ASSERT_EQ(mFont->mActiveLayers.size(), 1u);
  EXPECT_EQ(mFont->mActiveLayers.front().mBaseLayer, &aPlain);
  EXPECT_EQ(mFont->GetAscentPadding(), 0) << "the first layer in range was inactive: min(0, 5)";
  EXPECT_EQ(mFont->GetLineSpacingOffset(), 4) << "max(0, 4)";
  // Tags match without regard to case: "bold" turns on the layer that requires BOLD and turns off
  // the one that excludes it.
  mFont->AddTag("bold");
  Metrics();
  ASSERT_EQ(mFont->mActiveLayers.size(), 1u);
  EXPECT_EQ(mFont->mActiveLayers.front().mBaseLayer, &Layer());
  mFont->mActivateAllLayers = true;
  // The switch above is a plain field, so SetScale() is called with the value already in force
  // before the layers are chosen again.
  mFont->SetScale(1.0);
  Metrics();
  EXPECT_EQ(mFont->mActiveLayers.size(), 2u);
}

TEST_F(ActiveLayersTest, UnalignedGlyphsAreRepackedBeforeScaling) {
  Fayn::CharData* aB = Layer().GetCharData(L'B');
  aB->mImageRect = TRect<int>(20, 0, 6, 10);
  aB->mOffset = Fayn::TPoint<int>(0, 2);
  aB->mWidth = 6;
  Fayn::CharData* aC = Layer().GetCharData(L'C');
  aC->mImageRect = TRect<int>(30, 0, 5, 16);
  aC->mWidth = 5;
  mFont->SetScale(2.0);
  mFont->Prepare();
  Fayn::MemoryImage* aPacked = Layer().mImage.GetMemoryImage();
  ASSERT_NE(aPacked, &mStrip);
  // Each packed cell gains a pixel on either side: 10 + 2, 6 + 2 and 5 + 2 make 27. The cells
  // share one height, from the highest top, 0, to the lowest bottom, 16.
  EXPECT_EQ(aPacked->mWidth, 12 + 8 + 7);
  EXPECT_EQ(aPacked->mHeight, 16);
  const Fayn::CharData* aGlyph = Layer().GetCharData(L'B');
  // B starts after A's 12 columns. The added pixel moves its x offset from 0 to -1, and its y
  // offset of 2 is taken into the cell, leaving 0.
  EXPECT_EQ(aGlyph->mImageRect, TRect<int>(12, 0, 8, 16));
  EXPECT_EQ(aGlyph->mOffset.mX, -1);
  EXPECT_EQ(aGlyph->mOffset.mY, 0);
  EXPECT_EQ(Layer().GetCharData(L'A')->mOffset.mX, 0);
  // Packed once: a second font over the data finds it aligned.
  ImageFont aCopy(*mFont);
  aCopy.SetScale(3.0);
  aCopy.Prepare();
  EXPECT_EQ(Layer().mImage.GetMemoryImage(), aPacked);
}

TEST_F(ActiveLayersTest, NegativeGlyphSizesScaleToEmptyBoxes) {
  Fayn::CharData* aB = Layer().GetCharData(L'B');
  aB->mImageRect = TRect<int>(20, 0, -7, -3);
  mFont->SetScale(2.0);
  mFont->Prepare();
  const TRect<int>& r = mFont->mActiveLayers.front().mGlyphRects.at(L'B');
  EXPECT_GE(r.mWidth, 0);
  EXPECT_GE(r.mHeight, 0);
}

// A read font's glyph may claim a box as wide as the int range: the repacking that adds up the widths
// finds it too wide and leaves the strip as it is.
TEST_F(ActiveLayersTest, AGlyphAsWideAsTheIntRangeIsNotRepacked) {
  Fayn::CharData* aB = Layer().GetCharData(L'B');
  // With the pixel added on either side, this width alone is one more than the largest int.
  aB->mImageRect = TRect<int>(20, 0, std::numeric_limits<int>::max() - 1, 10);
  aB->mOffset = Fayn::TPoint<int>(0, 2);
  mFont->SetScale(2.0);
  mFont->Prepare();
  EXPECT_EQ(Layer().mImage.GetMemoryImage(), &mStrip);
  EXPECT_GE(mFont->mActiveLayers.front().mGlyphRects.at(L'B').mWidth, 0);
  // Two such glyphs spanning the int range from top to bottom: the packed box's area is past any int.
  Fayn::CharData* aC = Layer().GetCharData(L'C');
  aC->mImageRect = TRect<int>(30, 0, std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max());
  Layer().GetCharData(L'B')->mOffset = Fayn::TPoint<int>(0, std::numeric_limits<int>::min());
  mFont->SetScale(3.0);
  mFont->Prepare();
  EXPECT_EQ(Layer().mImage.GetMemoryImage(), &mStrip);
}

TEST_F(ActiveLayersTest, FontPalettesMoveFromTheCurveToTheIdentity) {
  const std::vector<uint32_t> anEntry254 = {244, 245, 246, 248, 249, 251, 252, 254};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Fayn::FONT_PALETTES[k][254] >> 24, anEntry254[size_t(k)]) << k;
  for (int i = 0; i < 256; i += 51) EXPECT_EQ(Fayn::FONT_PALETTES[7][i], (uint32_t(i) << 24) | 0xFFFFFF);
  EXPECT_EQ(Fayn::FONT_PALETTES[0][128] >> 24, 24u);
  // Palette k mixes palettes 0 and 7 with the weights 7 - k and k: (96 + 384) / 7 is 68 after
  // truncation.
  EXPECT_EQ(Fayn::FONT_PALETTES[3][128] >> 24, uint32_t((24 * 4 + 128 * 3) / 7));
}

TEST_F(ActiveLayersTest, AlphaCorrectedImagesAreSharedPerImageAndLevel) {
  mStrip.mPath = "fonts/strip";
  mFont->Prepare();
  // Copied after Prepare(), since the copy's active layers are read below without a Prepare() of
  // its own.
  ImageFont aSecond(*mFont);
  ActiveFontLayer& aFirstLayer = mFont->mActiveLayers.front();
  ActiveFontLayer& aSecondLayer = aSecond.mActiveLayers.front();
  Fayn::SharedImageRef aLevel2 = aFirstLayer.GenerateAlphaCorrectedImage(2);
  Fayn::SharedImageRef aLevel5 = aFirstLayer.GenerateAlphaCorrectedImage(5);
  ASSERT_NE(aLevel2.GetMemoryImage(), nullptr);
  EXPECT_NE(aLevel2.GetMemoryImage(), aLevel5.GetMemoryImage());
  EXPECT_EQ(aSecondLayer.GenerateAlphaCorrectedImage(2).GetMemoryImage(), aLevel2.GetMemoryImage());
  Fayn::MemoryImage* anImage = aLevel2.GetMemoryImage();
  ASSERT_NE(anImage->mColorTable, nullptr);
  EXPECT_EQ(anImage->mColorTable[254], Fayn::FONT_PALETTES[2][254]);
  EXPECT_EQ(anImage->mColorIndices[0], 255) << "indices from the drawing image's alpha";
}

}  // namespace
