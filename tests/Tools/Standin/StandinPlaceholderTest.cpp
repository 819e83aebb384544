// The labelled placeholder: the short-name rule, and a placeholder's frame, colours, name and cel bar.
#include "StandinPlaceholder.h"

#include "StandinFonts.h"
#include "StandinSet.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(StandinPlaceholderTest, TheShortNameDropsImageAndTheWordsTheGroupShares) {
  struct PrefixCase {
    std::vector<std::string> mIds;
    const char* mPrefix;
  };
  const PrefixCase kPrefixes[] = {{{"IMAGE_BOSS_TIGER_HEAD", "IMAGE_BOSS_TIGER_PAW_LEFT"}, "BOSS_TIGER_"},
                                  {{"IMAGE_UI_MAP_FOO", "IMAGE_UI_MAP_BAR", "IMAGE_UI_MENU"}, "UI_"},
                                  // Never a whole id, and only whole words.
                                  {{"IMAGE_BOSS_TIGER", "IMAGE_BOSS_TIGER_HEAD"}, "BOSS_"},
                                  {{"IMAGE_BOSS_TIGERS_X", "IMAGE_BOSS_TIGER_Y"}, "BOSS_"},
                                  {{"IMAGE_FX_A", "IMAGE_LS_B"}, ""},
                                  // A lone image keeps its whole name.
                                  {{"IMAGE_FX_DISTORTION_BUMP"}, ""},
                                  {{}, ""}};
  for (const PrefixCase& c : kPrefixes)
    EXPECT_EQ(Standin::GroupPrefix(c.mIds), c.mPrefix) << (c.mIds.empty() ? "no ids" : c.mIds[0]);

  struct NameCase {
    const char* mId;
    const char* mPrefix;
    const char* mShort;
  };
  const NameCase kNames[] = {{"IMAGE_UI_MAP_FOO", "UI_MAP_", "FOO"},
                             {"IMAGE_UI_MAP_FOO", "", "UI_MAP_FOO"},
                             {"IMAGE_LS_BAR", "UI_MAP_", "LS_BAR"},
                             {"IMAGE_FX_FOG_1", "FX_FOG_", "FOG_1"},
                             {"IMAGE_CREDITS_IMAGES_1", "CREDITS_", "IMAGES_1"},
                             {"IMAGE_LEVELS_3", "LEVELS_", "LEVELS_3"},
                             {"IMAGE_UI_MAP_", "UI_MAP_", "UI_MAP_"}};
  for (const NameCase& c : kNames) EXPECT_EQ(Standin::ShortName(c.mId, c.mPrefix), c.mShort) << c.mId;
}

// Pixels of a picture's cel (theCel of a row of cels theWidth wide) that satisfy theTest, frame excluded.
template <typename Test>
int CountInCel(Fayn::MemoryImage& thePicture, int theCel, int theWidth, int theFrame, Test theTest) {
  int aCount = 0;
  for (int y = theFrame; y < thePicture.mHeight - theFrame; ++y)
    for (int x = theCel * theWidth + theFrame; x < (theCel + 1) * theWidth - theFrame; ++x)
      aCount += theTest(thePicture.GetBits()[y * thePicture.mWidth + x]) ? 1 : 0;
  return aCount;
}

TEST(StandinPlaceholderTest, EachCelIsFramedCarriesTheNameAndCountsItself) {
  Standin::ArtRow aRow;
  aRow.mRecipe = "cels";
  aRow.mCols = 3;
  Fayn::MemoryImage aPicture;
  Standin::DrawPicture(aPicture, 600, 100, aRow, 0xFF8040A0u, "TIGER_HEAD");
  const auto IsText = [](uint32_t p) { return p == Standin::Placeholder::kTextColour; };
  const auto IsBar = [](uint32_t p) { return p == 0xFFFFD040u; };
  int aBar = 0;
  for (int aCel = 0; aCel < 3; ++aCel) {
    SCOPED_TRACE(aCel);
    const uint32_t* aBits = aPicture.GetBits();
    EXPECT_EQ(aBits[aCel * 200], 0xFF000000u) << "the frame's corner";
    EXPECT_EQ(aBits[99 * 600 + aCel * 200 + 199], 0xFF000000u);
    EXPECT_GT(CountInCel(aPicture, aCel, 200, 2, IsText), 150) << "the name's letters";
    // The group's colour shows round the name: more blue and red than green.
    const uint32_t aGround = aBits[20 * 600 + aCel * 200 + 6];
    EXPECT_GT(aGround >> 16 & 0xFF, aGround >> 8 & 0xFF);
    EXPECT_GT(aGround & 0xFF, aGround >> 8 & 0xFF);
    const int aLength = CountInCel(aPicture, aCel, 200, 0, IsBar);
    EXPECT_GT(aLength, aBar) << "the bar grows from cel to cel";
    aBar = aLength;
  }

  // Without a name, or in a cel too small to read one, only the frame and colours.
  for (const auto& [aName, aSize] : {std::pair{"", 200}, std::pair{"TIGER_HEAD", 20}}) {
    SCOPED_TRACE(aSize);
    Standin::ArtRow aSingle;
    Fayn::MemoryImage anIcon;
    Standin::DrawPicture(anIcon, aSize, aSize, aSingle, 0xFF8040A0u, aName);
    EXPECT_EQ(CountInCel(anIcon, 0, aSize, 0, IsText), 0);
    EXPECT_EQ(CountInCel(anIcon, 0, aSize, 0, IsBar), 0) << "one cel has no count";
    EXPECT_EQ(anIcon.GetBits()[0], 0xFF000000u);
  }
}

// A long name is wrapped at its words, and cut only where no size holds a word whole.
TEST(StandinPlaceholderTest, LongNamesWrapInsideTheCel) {
  for (const auto& [aName, aWidth] : {std::pair{"PARTICLES_BALL_EXPLODE_BLURRED_SPIKEY_STAR", 120},
                                      std::pair{"CLOAKTOLAMEEXPLOSION01", 64}}) {
    SCOPED_TRACE(aName);
    const Standin::Placeholder aPlaceholder(aName, aWidth, 64, 1, 0xFF406080u);
    EXPECT_TRUE(aPlaceholder.HasText());
    // The frame stays whole: no letter covers it.
    for (int i = 0; i < aWidth; ++i) {
      EXPECT_EQ(aPlaceholder.Pixel(0, i, 0), 0xFF000000u);
      EXPECT_EQ(aPlaceholder.Pixel(0, i, 63), 0xFF000000u);
    }
  }
}

TEST(StandinPlaceholderTest, TextIsMeasuredAndRenderedInDejaVu) {
  int aShort = 0;
  int aLong = 0;
  int aLineHeight = 0;
  ASSERT_TRUE(Standin::MeasureText("AB", 20, &aShort, &aLineHeight));
  ASSERT_TRUE(Standin::MeasureText("AB AB", 20, &aLong, &aLineHeight));
  EXPECT_GT(aLong, 2 * aShort);
  EXPECT_GT(aLineHeight, 12);
  EXPECT_LT(aLineHeight, 30);

  Standin::TextPixels aText;
  ASSERT_TRUE(Standin::RenderText({"AB AB", "AB"}, 20, &aText));
  EXPECT_EQ(aText.mWidth, aLong);
  EXPECT_GT(aText.mHeight, aLineHeight);
  EXPECT_LT(aText.mHeight, 2 * aLineHeight);
  // The short second line is centred: clear at both ends of its row, inked in the middle.
  auto ColumnInk = [&](int x, int y0, int y1) {
    int anInk = 0;
    for (int y = y0; y < y1; ++y) anInk += aText.mCoverage[size_t(y) * size_t(aText.mWidth) + size_t(x)];
    return anInk;
  };
  EXPECT_EQ(ColumnInk(0, aLineHeight, aText.mHeight), 0);
  EXPECT_EQ(ColumnInk(aText.mWidth - 1, aLineHeight, aText.mHeight), 0);
  EXPECT_GT(ColumnInk(aText.mWidth / 2 - aShort / 4, aLineHeight, aText.mHeight), 0);
  EXPECT_GT(ColumnInk(0, 0, aLineHeight), 0) << "the long first line starts at the left";

  EXPECT_FALSE(Standin::MeasureText("AB", 0, &aShort, &aLineHeight)) << "no size";
}

}  // namespace
