#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "Support/FontTestFixture.h"
#include "Support/RecordingImage.h"

#include <vector>

namespace {

using Fayn::SysFont;

TEST(SysFontRequestTest, PointSizesBecomeNegativeCellHeights) {
  struct Row {
    int mPoints;
    int mPixelsPerInch;
    int mHeight;
  };
  for (const Row& r : {Row{10, 96, -13}, Row{8, 96, -11}, Row{12, 72, -12}, Row{0, 96, 0}}) {
    EXPECT_EQ(
        SysFont::MakeFontRequest("Tahoma", r.mPoints, r.mPixelsPerInch, 0, false, false, false).lfHeight,
        r.mHeight)
        << r.mPoints << " points at " << r.mPixelsPerInch;
  }
}

TEST(SysFontRequestTest, StylesAndScriptPassThrough) {
  const LOGFONTA aBold = SysFont::MakeFontRequest("Tahoma", 10, 96, 2, true, true, false);
  EXPECT_EQ(aBold.lfWeight, 700);
  EXPECT_EQ(aBold.lfItalic, 1);
  EXPECT_EQ(aBold.lfUnderline, 0);
  EXPECT_EQ(aBold.lfCharSet, 2);
  EXPECT_EQ(aBold.lfOutPrecision, 4);
  EXPECT_EQ(aBold.lfQuality, 4);
  EXPECT_STREQ(aBold.lfFaceName, "Tahoma");
  const LOGFONTA aPlain = SysFont::MakeFontRequest("Tahoma", 10, 96, 0, false, false, true);
  EXPECT_EQ(aPlain.lfWeight, 400);
  EXPECT_EQ(aPlain.lfUnderline, 1);
}

TEST(SysFontMatteTest, CoverageAndColourComeFromTheTwoBackgrounds) {
  struct Row {
    uint32_t mOnWhite;
    uint32_t mOnBlack;
    uint32_t mResult;
  };
  const Row kRows[] = {
      {0x00FF8080, 0x00800000, 0x7FFF0000},  // coverage (128, 127, 127): red at alpha 127
      {0x00123456, 0x00123456, 0xFF123456},  // unchanged by the background: fully covered
      {0x00FFFFFF, 0x00000000, 0x00000000},  // white over black: not covered
      {0x00FFFF80, 0x00004040, 0x0000FF55},  // red channel: no coverage, no colour
  };
  for (const Row& r : kRows)
    EXPECT_EQ(SysFont::MattePixel(r.mOnWhite, r.mOnBlack), r.mResult) << std::hex << r.mOnWhite;
}

class SysFontTest : public FontFolderTest {};

TEST_F(SysFontTest, OnThisHostTextMeasuresNothingAndDrawsNothing) {
  SysFont aFont(&mApp, "Tahoma", 12, 0);
  EXPECT_EQ(aFont.StringWidth(L"Hello"), 0);
  EXPECT_EQ(aFont.CharWidth(L'W'), 0);
  EXPECT_EQ(aFont.CharWidthKern(L'A', L'V'), 0);
  Support::RecordingImage aTarget(40, 40);
  Fayn::Graphics g(&aTarget);
  aFont.mShadow = true;
  aFont.mOverdrawBold = true;
  g.SetFont(&aFont);
  g.DrawString(L"Hello", 5, 20);
  for (const auto& aCall : aTarget.mCalls) EXPECT_NE(aCall.mName, "Blt") << "nothing drawn";
  Fayn::Graphics aNowhere;
  aNowhere.SetFont(&aFont);
  aNowhere.DrawString(L"Hello", 5, 20);
}

TEST_F(SysFontTest, ADuplicateKeepsMetricsButNotTheSwitches) {
  SysFont aFont("Tahoma", 10, true);
  aFont.mShadow = true;
  aFont.mOverdrawBold = true;
  std::unique_ptr<Fayn::Font> aCopy(aFont.Duplicate());
  SysFont* aSysCopy = static_cast<SysFont*>(aCopy.get());
  EXPECT_EQ(aSysCopy->GetHeight(), aFont.GetHeight());
  EXPECT_EQ(aSysCopy->GetAscent(), aFont.GetAscent());
  EXPECT_EQ(aSysCopy->mApp, aFont.mApp);
  EXPECT_FALSE(aSysCopy->mShadow);
  EXPECT_FALSE(aSysCopy->mOverdrawBold);
}

// A platform that measures every character as 9 pixels, with a 16-pixel font.
class MeasuringSysFont : public SysFont {
 public:
  MeasuringSysFont() : SysFont("Tahoma", 12) {
    mHeight = 16;
    mAscent = 12;
  }
  int StringWidth(const Fayn::FaynString& theString) override { return 9 * int(theString.size()); }
};

TEST_F(SysFontTest, ImageFontCellsAreTwiceTheWidthOfW) {
  MeasuringSysFont aFont;
  std::unique_ptr<Fayn::ImageFont> anImageFont(aFont.CreateImageFont());
  ASSERT_NE(anImageFont, nullptr);
  Fayn::FontLayer& aLayer = anImageFont->mFontData->mLayers.back();
  Fayn::MemoryImage* anImage = aLayer.mImage.GetMemoryImage();
  ASSERT_NE(anImage, nullptr);
  EXPECT_EQ(anImage->mWidth, 4626);
  EXPECT_EQ(anImage->mHeight, 32);
  const Fayn::CharData* aGlyph = aLayer.GetCharData(wchar_t(200));
  EXPECT_EQ(aGlyph->mImageRect, Fayn::TRect<int>(3600, 0, 18, 32));
  EXPECT_EQ(aGlyph->mOffset.mX, -4);
  EXPECT_EQ(aGlyph->mOffset.mY, -8);
  EXPECT_EQ(aGlyph->mWidth, 9);
  EXPECT_EQ(aLayer.mAscent, 12);
  EXPECT_EQ(anImageFont->StringWidth(L"ab"), 18);
  EXPECT_TRUE(anImageFont->mActiveLayersValid);
  // The font owns the glyph image: nothing leaks when it goes (checked by the leak sanitizer).
}

}  // namespace
