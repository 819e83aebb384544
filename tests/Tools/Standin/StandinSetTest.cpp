// The art table of the stand-in set and its tones.
#include "StandinSet.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(StandinSetTest, TheFirstMatchingArtRowWinsAndOthersGetTheDefault) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(
      Standin::ReadArtTable("# comment\nIMAGE_LEVELS_*_BKGRND 1600 1200 1 1 backdrop\n"
                            "IMAGE_FROG_*EYE* 128 64 1 2\nIMAGE_* 10 10 2 2  # the rest\n",
                            aRows, anError))
      << anError;
  struct Case {
    const char* mId;
    int mWidth;
    int mCols;
  };
  const Case kCases[] = {{"IMAGE_LEVELS_JUNGLE1_BKGRND", 1600, 1},
                         {"IMAGE_FROG_NORMAL_EYES", 128, 2},
                         {"IMAGE_LEVELS_JUNGLE1_CHUTE1", 10, 2},
                         {"SOUND_EXPLODE", 64, 1}};
  for (const Case& aCase : kCases) {
    const Standin::ArtRow aRow = Standin::FindArt(aRows, aCase.mId);
    EXPECT_EQ(aRow.mWidth, aCase.mWidth) << aCase.mId;
    EXPECT_EQ(aRow.mCols, aCase.mCols) << aCase.mId;
  }
}

// A screen places some images by the manifest's offset, which the table may give after the recipe.
TEST(StandinSetTest, ArtRowsMayGiveTheManifestOffset) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Standin::ReadArtTable("IMAGE_UI_PIP 40 40 1 1 frame 720 -36\nIMAGE_UI_* 10 10 1 1 frame\n",
                                    aRows, anError))
      << anError;
  ASSERT_EQ(aRows.size(), 2u);
  EXPECT_EQ(aRows[0].mX, 720);
  EXPECT_EQ(aRows[0].mY, -36);
  EXPECT_EQ(aRows[1].mX, 0);
  EXPECT_EQ(aRows[1].mY, 0);
}

TEST(StandinSetTest, BadArtRowsAreRefusedWithTheirLine) {
  for (const char* aText :
       {"IMAGE_A 10\n", "IMAGE_A 0 10 1 1\n", "IMAGE_A 10 10 0 1\n", "IMAGE_A 99999 10 1 1\n",
        "IMAGE_A 10 10 100 100\n", "IMAGE_A 10 10 1 1 frame 5\n", "IMAGE_A 10 10 1 1 frame 5 y\n",
        "IMAGE_A 10 10 1 1 frame 5 6 7\n", "IMAGE_A 10 10 1 1 frame 99999 0\n"}) {
    std::vector<Standin::ArtRow> aRows;
    std::string anError;
    EXPECT_FALSE(Standin::ReadArtTable(std::string("\n") + aText, aRows, anError)) << aText;
    EXPECT_EQ(anError.rfind("line 2:", 0), 0u) << anError;
  }
}

TEST(StandinSetTest, TonesArePcmWaves) {
  const std::string aWav = Standin::MakeToneWav(440.0, 100);
  ASSERT_GT(aWav.size(), 44u);
  EXPECT_EQ(aWav.substr(0, 4), "RIFF");
  EXPECT_EQ(aWav.substr(8, 8), "WAVEfmt ");
  uint16_t aFormat = 0;
  std::memcpy(&aFormat, aWav.data() + 20, 2);
  EXPECT_EQ(aFormat, 1);
  uint32_t aDataSize = 0;
  std::memcpy(&aDataSize, aWav.data() + 40, 4);
  EXPECT_EQ(aDataSize, 2205u * 2);
  EXPECT_EQ(aWav.size(), 44u + aDataSize);
}

}  // namespace

namespace {

// The white pixels of cel theCel of a one-column strip of theRows cels, each theW x theH.
int WhiteInCel(Fayn::MemoryImage& theImage, int theCel, int theW, int theH) {
  int aCount = 0;
  const uint32_t* aBits = theImage.GetBits();
  for (int y = theCel * theH; y < (theCel + 1) * theH; ++y)
    for (int x = 0; x < theW; ++x) aCount += aBits[y * theImage.mWidth + x] == 0xFFFFFFFFu;
  return aCount;
}

TEST(StandinSetTest, RecipesDrawDigitsAndDiscs) {
  // The roller's strip: blank, then 1 to 9, then 0; the 8 lights every segment, the 1 only two.
  Standin::ArtRow aDigits;
  aDigits.mRows = 11;
  aDigits.mRecipe = "digits";
  Fayn::MemoryImage aStrip;
  Standin::DrawPicture(aStrip, 32, 44 * 11, aDigits, 0xFF336699);
  const uint32_t* aBits = aStrip.GetBits();
  EXPECT_TRUE(std::all_of(aBits, aBits + 32 * 44, [](uint32_t p) { return p == 0; })) << "cel 0 is blank";
  const int anEight = WhiteInCel(aStrip, 8, 32, 44);
  EXPECT_GT(anEight, 0);
  EXPECT_LT(WhiteInCel(aStrip, 1, 32, 44), anEight / 2);
  EXPECT_LT(WhiteInCel(aStrip, 10, 32, 44), anEight);  // the 0 lacks the middle stroke
  EXPECT_GT(WhiteInCel(aStrip, 10, 32, 44), WhiteInCel(aStrip, 7, 32, 44));

  // A cursor is a disc of its colour on a clear ground.
  Standin::ArtRow aCursor;
  aCursor.mRecipe = "cursor";
  Fayn::MemoryImage aDisc;
  Standin::DrawPicture(aDisc, 48, 48, aCursor, 0xFF2060F0);
  EXPECT_EQ(aDisc.GetBits()[0], 0u);
  EXPECT_EQ(aDisc.GetBits()[24 * 48 + 24], 0xFF2060F0u);
}

}  // namespace
