/*
 * Has the tool write fonts into a test folder, then loads most of them through ImageFont and
 * checks that loader and writer agree. The metrics the writer hands back are the expected values:
 * Width adds them up by hand, and StringWidth has to give the same sum. LitPixels covers the other
 * half, that the glyphs really reach an image. The fixture's base supplies the folder behind Path
 * and the mApp that fonts load through, where an entry in mPopups counts as a failed load. The
 * last test loads nothing and compares the bytes of two runs.
 */
#include "StandinFonts.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/FontTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using Fayn::ImageFont;

class StandinFontsTest : public FontFolderTest {
 protected:
  // The width the tool's metrics give a text: advances plus kerning.
  static int Width(const Standin::FontMetrics& theMetrics, const std::wstring& theText) {
    // Kerning is looked up by the pair of left and right characters, so the first character has
    // none and a pair without an entry adds nothing. With advances of 10 and 9 and a kerning of -2
    // the text is 17 wide. A character the metrics lack makes at() throw, which fails the test
    // rather than counting as zero.
    int aWidth = 0;
    for (size_t i = 0; i < theText.size(); ++i) {
      aWidth += theMetrics.mAdvances.at(theText[i]);
      if (i > 0) {
        auto anItr = theMetrics.mKerning.find({theText[i - 1], theText[i]});
        if (anItr != theMetrics.mKerning.end()) aWidth += anItr->second;
      }
    }
    return aWidth;
  }
  // Pixels the text lit on a transparent image.
  int LitPixels(Fayn::Font& theFont, const std::wstring& theText) {
    Fayn::MemoryImage aTarget;
    aTarget.Create(400, 80);
    std::fill(aTarget.GetBits(), aTarget.GetBits() + aTarget.PixelCount(), 0u);
    // The pixels were written directly through GetBits, so the image is told of it before anything
    // draws on it.
    aTarget.BitsChanged();
    Fayn::Graphics g(&aTarget);
    g.SetFont(&theFont);
    g.SetColor(Fayn::Color::White);
    g.DrawString(theText, 4, 50);
    int aLit = 0;
    // The top byte is alpha, and only values from 129 up count, so faint edge pixels do not add to
    // the total.
    for (size_t i = 0; i < aTarget.PixelCount(); ++i) aLit += (aTarget.GetBits()[i] >> 24) > 128 ? 1 : 0;
    return aLit;
  }
  std::string CacheFile(const std::string& theName) {
    return Path("user/Tavrin/Pellacord/cached/" + theName);
  }
};

TEST_F(StandinFontsTest, AGameSizedFontLoadsMeasuresAndDraws) {
  Standin::FontOptions anOptions;
  anOptions.mPixelSize = 18;
  anOptions.mShadow = true;
  Standin::FontMetrics aMetrics;
  ASSERT_TRUE(Standin::WriteImageFont(Path("data"), "fonts/game", anOptions, &aMetrics));
  EXPECT_FALSE(aMetrics.mKerning.empty()) << "the face's kerning is carried over";

  auto aFont = std::make_unique<ImageFont>(&mApp, "fonts/game.txt");
  EXPECT_TRUE(mApp.mPopups.empty()) << (mApp.mPopups.empty() ? "" : mApp.mPopups[0]);
  ASSERT_TRUE(aFont->mFontData->mDataLoaded);
  // With mShadow set the font loads as two layers; the outlined font further down also has two.
  EXPECT_EQ(aFont->mFontData->mLayers.size(), 2u);
  EXPECT_EQ(aFont->GetAscent(), aMetrics.mAscent);
  EXPECT_EQ(aFont->GetHeight(), aMetrics.mHeight);
  EXPECT_EQ(aFont->GetLineSpacingOffset(), aMetrics.mLineSpacingOffset);
  EXPECT_EQ(aFont->GetDefaultPointSize(), 18);
  // The three texts cover plain ASCII, capitals such as AV that faces commonly kern, and accented
  // letters outside ASCII.
  for (const std::wstring aText :
       {L"Match 3 or more balls!", L"AVATAR Tower", L"\u00C9t\u00E9 \u00E0 l'\u00EEle"})
    EXPECT_EQ(aFont->StringWidth(aText), Width(aMetrics, aText));
  EXPECT_GT(LitPixels(*aFont, L"Hello"), 40);
  EXPECT_EQ(LitPixels(*aFont, L"   "), 0);

  // The second load comes from the cache file: a marked record shows through.
  aFont.reset();
  std::string aCache = TestSupport::ReadFile(CacheFile("fonts/game.txt.cfw2"));
  ASSERT_GT(aCache.size(), 16u);
  // The font was written at 18, so reading back 77 can only come from the altered cache file and
  // not from a fresh parse of the text file. The widths and the drawing are then checked again on
  // the font loaded that way.
  const int32_t aMarker = 77;
  memcpy(aCache.data() + 16 + 17, &aMarker, 4);
  TestSupport::WriteFile(CacheFile("fonts/game.txt.cfw2"), aCache);
  auto aCached = std::make_unique<ImageFont>(&mApp, "fonts/game.txt");
  EXPECT_EQ(aCached->GetDefaultPointSize(), 77);
  EXPECT_EQ(aCached->StringWidth(L"AVATAR Tower"), Width(aMetrics, L"AVATAR Tower"));
  EXPECT_GT(LitPixels(*aCached, L"Hello"), 40);
  EXPECT_TRUE(mApp.mPopups.empty());
}

TEST_F(StandinFontsTest, OutlinedAndLegacyFontsLoad) {
  Standin::FontOptions anOutlined;
  anOutlined.mFamily = "DejaVu Sans:style=Bold";
  anOutlined.mPixelSize = 24;
  anOutlined.mOutline = true;
  Standin::FontMetrics aMetrics;
  ASSERT_TRUE(Standin::WriteImageFont(Path("data"), "fonts/title", anOutlined, &aMetrics));
  auto aFont = std::make_unique<ImageFont>(&mApp, "fonts/title.txt");
  EXPECT_TRUE(mApp.mPopups.empty()) << (mApp.mPopups.empty() ? "" : mApp.mPopups[0]);
  EXPECT_EQ(aFont->mFontData->mLayers.size(), 2u);
  EXPECT_EQ(aFont->StringWidth(L"Level 1"), Width(aMetrics, L"Level 1"));
  EXPECT_GT(LitPixels(*aFont, L"Go"), 40);

  Standin::FontMetrics aLegacyMetrics;
  ASSERT_TRUE(Standin::WriteLegacyFont(Path("data"), "fonts/old", Standin::FontOptions(), &aLegacyMetrics));
  // The image is owned here and the font gets only a raw pointer to it. Locals are destroyed in
  // reverse order, so the strip, declared first, outlives aLegacy.
  std::unique_ptr<Fayn::DDImage> aStrip(mApp.GetImage("fonts/old"));
  ASSERT_NE(aStrip, nullptr);
  ImageFont aLegacy(aStrip.get(), "fonts/old_widths.txt");
  ASSERT_TRUE(aLegacy.mFontData->mDataLoaded);
  EXPECT_EQ(aLegacy.GetAscent(), aLegacyMetrics.mAscent);
  EXPECT_EQ(aLegacy.StringWidth(L"Hi there"), Width(aLegacyMetrics, L"Hi there"));
  EXPECT_GT(LitPixels(aLegacy, L"Hi"), 20);
}

// A face given a colour keeps it under a white drawing colour.
TEST_F(StandinFontsTest, AColouredFaceDrawsInItsColour) {
  Standin::FontOptions anOptions;
  anOptions.mPixelSize = 18;
  // Red 0xFF, green 0xE0 and blue 0x40, the three values the pixel checks below look for.
  anOptions.mColour = 0xFFE040;
  ASSERT_TRUE(Standin::WriteImageFont(Path("data"), "fonts/yellow", anOptions));
  ImageFont aFont(&mApp, "fonts/yellow.txt");
  Fayn::MemoryImage aTarget;
  aTarget.Create(200, 60);
  std::fill(aTarget.GetBits(), aTarget.GetBits() + aTarget.PixelCount(), 0u);
  aTarget.BitsChanged();
  {
    Fayn::Graphics g(&aTarget);
    g.SetFont(&aFont);
    g.SetColor(Fayn::Color::White);
    g.DrawString(L"HELLO", 4, 40);
  }
  int aSolid = 0;
  for (size_t i = 0; i < aTarget.PixelCount(); ++i) {
    const uint32_t p = aTarget.GetBits()[i];
    // Only nearly opaque pixels are compared, since the glyphs' soft edges need not hold the full
    // colour.
    if ((p >> 24) < 250) continue;
    ++aSolid;
    // The blend may round a step down.
    EXPECT_GE(int(p >> 16 & 0xFF), 0xFD);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 0xE0, 2);
    EXPECT_NEAR(int(p & 0xFF), 0x40, 2);
  }
  // Without this a text that drew nothing would pass, because the loop would have compared no
  // pixel.
  EXPECT_GT(aSolid, 20);
}

TEST_F(StandinFontsTest, OutputIsTheSameEveryRun) {
  Standin::FontOptions anOptions;
  anOptions.mPixelSize = 10;
  // The same font name goes into two folders, so the name itself cannot make the two outputs
  // differ.
  ASSERT_TRUE(Standin::WriteImageFont(Path("a"), "f", anOptions));
  ASSERT_TRUE(Standin::WriteImageFont(Path("b"), "f", anOptions));
  EXPECT_EQ(TestSupport::ReadFile(Path("a/f.txt")), TestSupport::ReadFile(Path("b/f.txt")));
  EXPECT_EQ(TestSupport::ReadFile(Path("a/f.png")), TestSupport::ReadFile(Path("b/f.png")));
}

}  // namespace
