#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/FontPalettes.h"
#include "Support/FontTestFixture.h"
#include "Support/RecordingImage.h"

#include <list>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::FontLayer;
using Fayn::ImageFont;
using Fayn::TRect;

// An opaque white strip; glyph i of a font made by MakeFont covers columns 8i to 8i + 7.
class ImageFontTest : public FontFolderTest {
 protected:
  void SetUp() override {
    FontFolderTest::SetUp();
    mStrip.Create(128, 16);
    std::fill(mStrip.GetBits(), mStrip.GetBits() + mStrip.PixelCount(), 0xFFFFFFFFu);
    mStrip.BitsChanged();
    mTarget.mForward = false;
  }

  // One layer over the strip: each character of theChars 7 wide, in its own 8-column cell.
  std::unique_ptr<ImageFont> MakeFont(const std::wstring& theChars = L"ABVXYZ") {
    auto aFont = std::make_unique<ImageFont>(&mStrip);
    FontLayer& aLayer = aFont->mFontData->mLayers.back();
    aLayer.mAscent = 12;
    for (size_t i = 0; i < theChars.size(); ++i) {
      Fayn::CharData* aGlyph = aLayer.GetCharData(theChars[i]);
      aGlyph->mImageRect = TRect<int>(int(8 * i), 0, 7, 16);
      aGlyph->mWidth = 7;
    }
    return aFont;
  }
  // A copy of the first layer, drawn before it.
  FontLayer& AddShadow(ImageFont& theFont) {
    Fayn::FontData& aData = *theFont.mFontData;
    aData.mLayers.push_back(aData.mLayers.front());
    FontLayer& aShadow = aData.mLayers.back();
    aShadow.mColorMult = Color(0, 0, 0, 255);
    aShadow.mBaseOrder = 0;
    aData.mLayers.front().mBaseOrder = 1;
    theFont.SetScale(1.0);
    return aShadow;
  }
  std::vector<Support::CallRecorder::Call> Draw(ImageFont& theFont, const std::wstring& theText,
                                                const Color& theColor = Color::White) {
    mTarget.mCalls.clear();
    Fayn::Graphics g(&mTarget);
    theFont.DrawString(&g, 10, 20, theText, theColor, g.mClipRect);
    return mTarget.CallsNamed("Blt");
  }

  Fayn::MemoryImage mStrip;
  Support::RecordingImage mTarget{400, 60};
};

TEST_F(ImageFontTest, LayersDrawInOrderAcrossTheWholeString) {
  auto aFont = MakeFont();
  AddShadow(*aFont);
  const auto aBlts = Draw(*aFont, L"AB");
  ASSERT_EQ(aBlts.size(), 4u);
  const double kBlack = 0xFF000000;
  const double kWhite = 0xFFFFFFFF;
  // Shadow A, shadow B, face A, face B: (source x, destination x, colour).
  const std::vector<std::vector<double>> anExpected = {
      {0, 10, kBlack}, {8, 17, kBlack}, {0, 10, kWhite}, {8, 17, kWhite}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(aBlts[i].mArgs[0], anExpected[i][0]) << i;
    EXPECT_EQ(aBlts[i].mArgs[4], anExpected[i][1]) << i;
    EXPECT_EQ(aBlts[i].mArgs[5], 20 - 12) << "the baseline less the ascent";
    EXPECT_EQ(aBlts[i].mArgs[6], anExpected[i][2]) << i;
  }
}

TEST_F(ImageFontTest, GlyphOrdersClampToTheOuterBuckets) {
  auto aFont = MakeFont();
  FontLayer& aLayer = aFont->mFontData->mLayers.front();
  aLayer.GetCharData(L'X')->mOrder = 500;
  aLayer.GetCharData(L'Y')->mOrder = -200;
  const auto aBlts = Draw(*aFont, L"XYZA");
  ASSERT_EQ(aBlts.size(), 4u);
  // Y (bucket 0), then Z and A (bucket 128, in text order), then X (bucket 255).
  std::vector<double> aSources;
  for (const auto& aBlt : aBlts) aSources.push_back(aBlt.mArgs[0]);
  EXPECT_EQ(aSources, (std::vector<double>{32, 40, 0, 24}));
}

TEST_F(ImageFontTest, LayerColoursMultiplyThenAdd) {
  auto aFont = MakeFont();
  FontLayer& aLayer = aFont->mFontData->mLayers.front();
  aLayer.mColorMult = Color(255, 128, 0, 255);
  aLayer.mColorAdd = Color(0, 0, 10, 0);
  const auto aBlts = Draw(*aFont, L"A", Color(200, 200, 200, 255));
  ASSERT_EQ(aBlts.size(), 1u);
  EXPECT_EQ(aBlts[0].mArgs[6], double(0xFFC8640Au));
}

TEST_F(ImageFontTest, KerningAndSpacingMeasureAsTheyDraw) {
  auto aFont = MakeFont();
  FontLayer& aLayer = aFont->mFontData->mLayers.front();
  aLayer.mSpacing = 1;
  aLayer.GetCharData(L'A');
  aLayer.mKerning = {(uint32_t(uint16_t(-3)) << 16) | L'V'};
  aLayer.GetCharData(L'A')->mKerningCount = 1;
  EXPECT_EQ(aFont->StringWidth(L"AV"), 7 + 7 + 1 - 3);
  EXPECT_EQ(aFont->CharWidthKern(L'V', L'A'), 7 + 1 - 3);
  Fayn::Graphics g(&mTarget);
  int aWidth = 0;
  aFont->DrawStringEx(&g, 0, 20, L"AV", Color::White, nullptr, nullptr, &aWidth);
  EXPECT_EQ(aWidth, 12);
  // A kerning range past the end of the list is cut to it.
  aLayer.GetCharData(L'A')->mKerningCount = 40;
  EXPECT_EQ(aFont->StringWidth(L"AV"), 12);
}

TEST_F(ImageFontTest, AScaleRoundsMeasuresButTruncatesAdvances) {
  auto aFont = MakeFont();
  aFont->SetScale(1.5);
  EXPECT_EQ(aFont->CharWidth(L'A'), 11);
  Fayn::Graphics g(&mTarget);
  int aWidth = 0;
  aFont->DrawStringEx(&g, 0, 20, L"A", Color::White, nullptr, nullptr, &aWidth);
  EXPECT_EQ(aWidth, 10);
}

TEST_F(ImageFontTest, OneCallDrawsAtMostTheCommandPool) {
  auto aFont = MakeFont();
  Fayn::Graphics g(&mTarget);
  std::list<TRect<int>> aRects;
  int aWidth = 0;
  aFont->DrawStringEx(&g, 0, 20, std::wstring(5000, L'A'), Color::White, nullptr, &aRects, &aWidth);
  EXPECT_EQ(aRects.size(), 4096u);
  EXPECT_EQ(aWidth, 4096 * 7);
  EXPECT_EQ(aRects.front(), TRect<int>(0, 8, 7, 16));
}

TEST_F(ImageFontTest, TagsAndSettingsMakeTheLayersStale) {
  auto aFont = MakeFont();
  EXPECT_TRUE(aFont->AddTag("Bold"));
  EXPECT_FALSE(aFont->AddTag("BOLD"));
  EXPECT_TRUE(aFont->HasTag("bold"));
  EXPECT_EQ(aFont->mTags, std::vector<std::string>{"BOLD"});
  aFont->Prepare();
  aFont->SetPointSize(aFont->GetPointSize());
  EXPECT_FALSE(aFont->mActiveLayersValid) << "even an unchanged size";
  aFont->mFontData->mLayers.front().GetCharData(L'A')->mWidth = 9;
  EXPECT_EQ(aFont->StringWidth(L"A"), 9);
  EXPECT_TRUE(aFont->mActiveLayersValid);
  EXPECT_TRUE(aFont->RemoveTag("bold"));
  EXPECT_FALSE(aFont->RemoveTag("bold"));
}

TEST_F(ImageFontTest, FontsRegisterWithTheApplicationAndReadDefinesBack) {
  auto aFont = LoadFont("Define Sizes (1, 2);\n");
  EXPECT_EQ(mApp.mImageFontSet.count(aFont.get()), 1u);
  EXPECT_EQ(aFont->GetDefine(L"sizes"), L"(1, 2)");
  EXPECT_EQ(aFont->GetDefine(L"nothing"), L"");
  std::unique_ptr<Fayn::Font> aCopy(aFont->Duplicate());
  EXPECT_EQ(mApp.mImageFontSet.size(), 2u);
  aFont.reset();
  aCopy.reset();
  EXPECT_TRUE(mApp.mImageFontSet.empty());
}

TEST_F(ImageFontTest, AFontWhoseDataFailedMeasuresAndDrawsNothing) {
  auto aFont = LoadFont("CreateLayer Main;\nFrobnicate;\n");
  EXPECT_FALSE(aFont->mFontData->mDataLoaded);
  EXPECT_EQ(aFont->StringWidth(L"abc"), 0);
  Fayn::Graphics g(&mTarget);
  int aWidth = -1;
  aFont->DrawStringEx(&g, 0, 20, L"abc", Color::White, nullptr, nullptr, &aWidth);
  EXPECT_EQ(aWidth, 0);
  EXPECT_TRUE(mTarget.CallsNamed("Blt").empty());
}

TEST_F(ImageFontTest, ACopyOfAScaledFontOutlivesItsSource) {
  auto aFont = MakeFont();
  aFont->SetScale(2.0);
  aFont->Prepare();
  std::unique_ptr<Fayn::Font> aCopy(aFont->Duplicate());
  aFont.reset();
  mTarget.mForward = true;
  Fayn::Graphics g(&mTarget);
  aCopy->DrawString(&g, 0, 40, L"AB", Color::White, g.mClipRect);
  EXPECT_EQ(mTarget.CallsNamed("Blt").size(), 2u);
  EXPECT_EQ(mTarget.GetBits()[size_t(40 - 24 + 1) * 400 + 1] >> 24, 255u) << "the copy's own glyphs drew";
}

TEST_F(ImageFontTest, DarkTextUsesAlphaCorrectedGlyphs) {
  auto aFont = MakeFont();
  FontLayer& aLayer = aFont->mFontData->mLayers.front();
  aLayer.mImageIsWhite = true;
  aFont->mWantAlphaCorrection = true;
  aFont->SetScale(1.0);
  ImageFont::mAlphaCorrectionEnabled = true;
  Draw(*aFont, L"A", Color::White);
  const Fayn::ActiveFontLayer& anActive = aFont->mActiveLayers.front();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(anActive.mImages[i].GetMemoryImage(), nullptr) << "white is level 7";
  Draw(*aFont, L"A", Color(0, 0, 0, 255));
  Fayn::MemoryImage* aCorrected = anActive.mImages[0].GetMemoryImage();
  ASSERT_NE(aCorrected, nullptr);
  EXPECT_EQ(aCorrected->mWidth, 128);
  ImageFont::mAlphaCorrectionEnabled = false;
}

}  // namespace
