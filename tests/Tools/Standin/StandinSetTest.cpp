// The art table of the stand-in set.
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(StandinSetTest, TheFirstMatchingArtRowWinsAndOthersGetTheDefault) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(
      Standin::ReadArtTable("# comment\nIMAGE_LEVELS_*_BKGRND 1600 1200 1 1 backdrop\n"
                            "IMAGE_FROG_*EYE* 128 64 1 2\nIMAGE_* 20 20 2 2  # the rest\n",
                            aRows, anError))
      << anError;
  struct Case {
    const char* mId;
    int mWidth;
    int mCols;
  };
  const Case kCases[] = {{"IMAGE_LEVELS_JUNGLE1_BKGRND", 1600, 1},
                         {"IMAGE_FROG_NORMAL_EYES", 128, 2},
                         {"IMAGE_LEVELS_JUNGLE1_CHUTE1", 20, 2},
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
  ASSERT_TRUE(Standin::ReadArtTable("IMAGE_UI_PIP 40 40 1 1 frame x=720 y=-36\nIMAGE_UI_* 10 10 1 1 frame\n",
                                    aRows, anError))
      << anError;
  ASSERT_EQ(aRows.size(), 2u);
  EXPECT_TRUE(aRows[0].mHasOffset);
  EXPECT_EQ(aRows[0].mXOffset, 720);
  EXPECT_EQ(aRows[0].mYOffset, -36);
  EXPECT_FALSE(aRows[1].mHasOffset);
  EXPECT_EQ(aRows[1].mXOffset, 0);
}

TEST(StandinSetTest, BadArtRowsAreRefusedWithTheirLine) {
  for (const char* aText :
       {"IMAGE_A 10\n", "IMAGE_A 0 10 1 1\n", "IMAGE_A 10 10 0 1\n", "IMAGE_A 99999 10 1 1\n",
        "IMAGE_A 10 10 100 100\n", "IMAGE_A 10 10 1 1 r x=1z\n", "IMAGE_A 10 10 1 1 r y=99999\n",
        "IMAGE_A 10 10 1 1 r label=\n", "IMAGE_A 10 10 1 1 r size=3\n", "IMAGE_A 10 10 1 1 frame 5 6\n",
        // A recipe no drawer knows, and cels that would not split evenly at the small set.
        "IMAGE_A 10 10 1 1 fram\n", "IMAGE_A 20 12 4 1 cels\n", "IMAGE_A 24 10 1 8 cels\n"}) {
    std::vector<Standin::ArtRow> aRows;
    std::string anError;
    EXPECT_FALSE(Standin::ReadArtTable(std::string("\n") + aText, aRows, anError)) << aText;
    EXPECT_EQ(anError.rfind("line 2:", 0), 0u) << anError;
  }
}

}  // namespace

namespace {

TEST(StandinSetTest, RecipesDrawDiscs) {
  // A cursor is a disc of its colour on a clear ground.
  Standin::ArtRow aCursor;
  aCursor.mRecipe = "cursor";
  Fayn::MemoryImage aDisc;
  Standin::DrawPicture(aDisc, 48, 48, aCursor, 0xFF2060F0);
  EXPECT_EQ(aDisc.GetBits()[0], 0u);
  EXPECT_EQ(aDisc.GetBits()[24 * 48 + 24], 0xFF2060F0u);
}

}  // namespace

namespace {

// The menu's pieces: a row's offset and label reach the picture and the manifest's reader, a button carries
// its label in every cel, and a click mask holds the exact colour the menu tests around the button only.
TEST(StandinSetTest, MenuButtonsCarryTheirLabelsAndMasksTheirExactColour) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Standin::ReadArtTable("IMAGE_B 300 40 1 3 button label=GO_BACK x=-7 y=12\nIMAGE_C 8 8 1 1\n",
                                    aRows, anError))
      << anError;
  ASSERT_EQ(aRows.size(), 2u);
  EXPECT_EQ(aRows[0].mLabel, "GO BACK");
  EXPECT_TRUE(aRows[0].mHasOffset);
  EXPECT_EQ(aRows[0].mXOffset, -7);
  EXPECT_EQ(aRows[0].mYOffset, 12);
  EXPECT_FALSE(aRows[1].mHasOffset);

  auto CountLetters = [](const Standin::ArtRow& theRow, int theCel) {
    Fayn::MemoryImage aPicture;
    Standin::DrawPicture(aPicture, 300, 40, theRow, 0xFF000000);
    int aCount = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = theCel * 100; x < theCel * 100 + 100; ++x)
        aCount += (aPicture.GetBits()[y * 300 + x] & 0x00FFFFFF) >= 0xFFF000;
    return aCount;
  };
  Standin::ArtRow aBlank = aRows[0];
  aBlank.mLabel.clear();
  for (int aCel = 0; aCel < 3; ++aCel) {
    EXPECT_GT(CountLetters(aRows[0], aCel), 40) << "cel " << aCel;
    EXPECT_EQ(CountLetters(aBlank, aCel), 0) << "cel " << aCel;
  }

  struct Case {
    const char* mRecipe;
    uint32_t mOutside;
  };
  for (const Case& aCase : {Case{"mask", 0xFFFF00EAu}, Case{"mask-f6", 0xFFFF00F6u}}) {
    Standin::ArtRow aMask;
    aMask.mRecipe = aCase.mRecipe;
    Fayn::MemoryImage aPicture;
    Standin::DrawPicture(aPicture, 60, 40, aMask, 0xFF808080);
    const uint32_t* aBits = aPicture.GetBits();
    EXPECT_EQ(aBits[0], aCase.mOutside) << aCase.mRecipe;
    EXPECT_EQ(aBits[39 * 60 + 59], aCase.mOutside) << aCase.mRecipe;
    EXPECT_EQ(aBits[20 * 60 + 30], 0u) << aCase.mRecipe << ": the button itself is clear";
    EXPECT_EQ(aBits[20 * 60 + 1], 0u) << aCase.mRecipe << ": the ellipse reaches the cel's sides";
  }
}

}  // namespace

namespace {

// The loading screen's pieces read as what they stand for: a point of each picture where its shape shows,
// and one where the picture is clear.
TEST(StandinSetTest, LoadingScreenPiecesShowWhatTheyStandFor) {
  auto IsClear = [](uint32_t p) { return p >> 24 == 0; };
  auto IsGrey = [](uint32_t p) {
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    return p >> 24 != 0 && std::abs(r - g) < 16 && std::abs(b - g) < 24 && g > 40;
  };
  auto IsYellow = [](uint32_t p) {
    return p >> 24 == 0xFF && (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200;
  };
  auto IsGold = [](uint32_t p) {
    return p >> 24 == 0xFF && (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 150 && (p & 0xFF) < 120;
  };
  auto IsOrange = [](uint32_t p) { return p >> 24 == 0xFF && (p >> 16 & 0xFF) > 200 && (p & 0xFF) < 120; };
  auto IsGreen = [](uint32_t p) { return p >> 24 == 0xFF && (p >> 8 & 0xFF) > (p >> 16 & 0xFF) + 40; };
  auto IsBrown = [](uint32_t p) {
    return p >> 24 == 0xFF && (p >> 16 & 0xFF) > (p >> 8 & 0xFF) && (p >> 8 & 0xFF) > (p & 0xFF);
  };
  auto IsWater = [](uint32_t p) { return p >> 24 != 0 && (p & 0xFF) > (p >> 16 & 0xFF) + 20; };
  struct Case {
    const char* mRecipe;
    const char* mLabel;
    int mWidth, mHeight;
    int x, y;  // where the shape shows
    std::function<bool(uint32_t)> mShows;
    int mClearX, mClearY;
  };
  const Case kCases[] = {
      {"cloud", "", 900, 400, 450, 200, IsGrey, 0, 399},
      {"cloud-dark", "", 1000, 150, 500, 75, [](uint32_t p) { return p >> 24 == 0xFF && (p & 0xFF) < 80; }, 0,
       149},
      {"bolt", "", 80, 240, 40, 0, IsYellow, 0, 120},
      {"wave", "", 1000, 170, 500, 160, IsWater, 500, 0},
      {"calmwave", "", 1000, 120, 500, 110, IsWater, 500, 0},
      {"island", "", 200, 70, 100, 30, IsGreen, 0, 0},
      {"volcano", "", 300, 290, 150, 120, IsBrown, 150, 20},
      {"raft", "", 160, 100, 80, 95, IsBrown, 150, 10},
      {"frog", "", 60, 60, 10, 36, IsGreen, 0, 0},
      {"tiki-lit", "", 40, 390, 20, 30, IsOrange, 0, 0},
      {"tiki", "", 40, 390, 20, 300, IsBrown, 20, 30},
      {"barframe", "", 400, 24, 1, 1, IsGold, 200, 12},
      {"starfish", "", 30, 30, 15, 15, IsOrange, 0, 0},
      {"text", "CLICK_TO_CONTINUE", 346, 30, -1, -1, IsYellow, 0, 0},
      {"title", "PELLACORD", 600, 300, -1, -1, IsGold, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mRecipe);
    const std::vector<uint32_t> aPixels = Support::DrawRecipe(c.mRecipe, c.mLabel, c.mWidth, c.mHeight);
    const uint32_t* aBits = aPixels.data();
    const uint32_t* anEnd = aBits + aPixels.size();
    if (c.x < 0)  // the label shows somewhere
      EXPECT_GT(std::count_if(aBits, anEnd, c.mShows), 50);
    else
      EXPECT_TRUE(c.mShows(aBits[c.y * c.mWidth + c.x])) << std::hex << aBits[c.y * c.mWidth + c.x];
    EXPECT_TRUE(IsClear(aBits[c.mClearY * c.mWidth + c.mClearX]))
        << std::hex << aBits[c.mClearY * c.mWidth + c.mClearX];
  }
  // A storm cloud drifts over the sky: no edge of its picture may cut it straight.
  for (const char* aRecipe : {"cloud", "cloud-lit", "cloud-dark"}) {
    for (const auto& [w, h] : {std::pair{1800, 800}, std::pair{900, 250}, std::pair{1000, 150}}) {
      SCOPED_TRACE(std::string(aRecipe) + " " + std::to_string(w) + " x " + std::to_string(h));
      Standin::ArtRow aRow;
      aRow.mRecipe = aRecipe;
      Fayn::MemoryImage aPicture;
      Standin::DrawPicture(aPicture, w, h, aRow, 0xFF808080);
      const uint32_t* aBits = aPicture.GetBits();
      int aCut = 0;
      for (int x = 0; x < w; ++x) aCut += !IsClear(aBits[x]) + !IsClear(aBits[(h - 1) * w + x]);
      for (int y = 0; y < h; ++y) aCut += !IsClear(aBits[y * w]) + !IsClear(aBits[y * w + w - 1]);
      EXPECT_EQ(aCut, 0);
    }
  }
}

}  // namespace

namespace {

// The adventure map's pieces read as what they stand for: sea and zones on the map, each zone piece
// lying over its own zone (greyed where the map is coloured), clouds, dots, the pin's point, cards that
// carry their zone's name, and the continue card's caption.
TEST(StandinSetTest, MapPiecesShowWhatTheyStandFor) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(
      Standin::ReadArtTable("IMAGE_MAP 2000 1200 1 1 map\n"
                            "IMAGE_GREY 532 372 1 1 zone-overlay label=JUNGLE x=1192 y=467\n"
                            "IMAGE_RIM 532 372 1 1 zone-hilite label=JUNGLE x=1192 y=467\n"
                            "IMAGE_FOG 420 260 1 1 fog label=2\n"
                            "IMAGE_DOT 16 16 1 1 dot\n"
                            "IMAGE_PIN 40 64 1 1 pin\n"
                            "IMAGE_CARD 1000 620 1 1 postcard label=GROTTO\n"
                            "IMAGE_CAPTION 1080 60 1 3 caption label=CONTINUE\n",
                            aRows, anError))
      << anError;
  auto Picture = [&](int theRow, int theScale) {
    const Standin::ArtRow& aRow = aRows[size_t(theRow)];
    auto aPicture = std::make_unique<Fayn::MemoryImage>();
    Standin::DrawPicture(*aPicture, aRow.mWidth / theScale, aRow.mHeight / theScale, aRow, 0xFF808080);
    return aPicture;
  };
  auto Pixel = [](const std::unique_ptr<Fayn::MemoryImage>& thePicture, int x, int y) {
    return thePicture->GetBits()[y * thePicture->GetWidth() + x];
  };
  auto Red = [](uint32_t p) { return int(p >> 16 & 0xFF); };
  auto Green = [](uint32_t p) { return int(p >> 8 & 0xFF); };
  auto Blue = [](uint32_t p) { return int(p & 0xFF); };

  // The map at the 600 set's size: its points still in art space.
  const auto aMap = Picture(0, 2);
  const uint32_t aSea = Pixel(aMap, 50, 300);
  EXPECT_GT(Blue(aSea), Red(aSea) + 60) << "sea";
  // The jungle's ground beside its centre (1458, 653), and the same point of its greyed piece.
  const uint32_t aJungle = Pixel(aMap, 780, 310);
  EXPECT_GT(Green(aJungle), Red(aJungle) + 60) << "jungle";
  for (int aScale : {1, 2}) {
    SCOPED_TRACE(aScale);
    const auto aGrey = Picture(1, aScale);
    const uint32_t aGreyed = Pixel(aGrey, (1560 - 1192) / aScale, (620 - 467) / aScale);
    EXPECT_EQ(aGreyed >> 24, 0xFFu);
    EXPECT_EQ(Red(aGreyed), Blue(aGreyed)) << "greyed";
    EXPECT_EQ(Pixel(aGrey, 0, 0), 0u) << "the greyed piece is clear outside its zone";
    // The glowing rim stands on the coast, not inside the zone.
    const auto aRim = Picture(2, aScale);
    EXPECT_EQ(Pixel(aRim, (1560 - 1192) / aScale, (620 - 467) / aScale), 0u);
    EXPECT_GT(Pixel(aRim, (1458 - 1192) / aScale, (653 - 170 - 467) / aScale) >> 24, 0u);
  }
  const auto aFog = Picture(3, 1);
  EXPECT_GT(Pixel(aFog, 210, 130) >> 24, 200u) << "the cloud's middle";
  EXPECT_EQ(Pixel(aFog, 0, 0) >> 24, 0u) << "the cloud's corner";
  const auto aDot = Picture(4, 1);
  EXPECT_GT(Red(Pixel(aDot, 8, 8)), 150) << "a red dot";
  EXPECT_EQ(Pixel(aDot, 0, 0), 0u);
  const auto aPin = Picture(5, 1);
  EXPECT_GT(Red(Pixel(aPin, 20, 14)), 150) << "the pin's head";
  EXPECT_NE(Pixel(aPin, 20, 60), 0u) << "the needle reaches the bottom middle";
  EXPECT_EQ(Pixel(aPin, 2, 60), 0u);
  // The card's name in white letters along its bottom band; the caption's letters in each cel.
  auto WhiteIn = [&](const std::unique_ptr<Fayn::MemoryImage>& thePicture, int x0, int y0, int x1, int y1) {
    int aCount = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) aCount += (Pixel(thePicture, x, y) & 0xFFFFFF) >= 0xF0F0C0;
    return aCount;
  };
  const auto aCard = Picture(6, 1);
  EXPECT_GT(WhiteIn(aCard, 100, 470, 900, 590), 500) << "no name on the card";
  EXPECT_EQ(WhiteIn(aCard, 100, 100, 900, 160), 0) << "the band for the zone number is dark";
  const auto aCaption = Picture(7, 1);
  for (int aCel = 0; aCel < 2; ++aCel)
    EXPECT_GT(WhiteIn(aCaption, aCel * 360, 0, aCel * 360 + 360, 60), 100) << aCel;
}

}  // namespace
