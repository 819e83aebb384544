// The playfield's stand-in art, drawn from the real art table as the data set draws it: each piece shows
// the colour it stands for, and every cel of a ball strip is a ball.
#include "StandinInterfaceArt.h"
#include "StandinPlayArt.h"
#include "StandinSet.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<Standin::ArtRow> RealTable() {
  std::string aText;
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  EXPECT_TRUE(Standin::ReadText(std::string(PELLACORD_SOURCE_DIR) + "/data/standin-art.txt", aText));
  EXPECT_TRUE(Standin::ReadArtTable(aText, aRows, anError)) << anError;
  return aRows;
}

// The picture of an id at the small art set, as the data set writes it.
void Draw(const std::vector<Standin::ArtRow>& theRows, const std::string& theId, Fayn::MemoryImage& theImage,
          Standin::ArtRow& theArt) {
  theArt = Standin::FindArt(theRows, theId);
  Standin::DrawPicture(theImage, std::max(theArt.mCols, theArt.mWidth / 2),
                       std::max(theArt.mRows, theArt.mHeight / 2), theArt,
                       Standin::PictureColour(theArt, theId, 0xFF808080u));
}

struct Mean {
  int r = 0, g = 0, b = 0, mOpaque = 0;
};

// The mean colour of the opaque pixels of a cel.
Mean MeanOfCel(Fayn::MemoryImage& theImage, const Standin::ArtRow& theArt, int theCel) {
  const int w = theImage.mWidth / theArt.mCols;
  const int h = theImage.mHeight / theArt.mRows;
  const int x0 = theCel % theArt.mCols * w;
  const int y0 = theCel / theArt.mCols * h;
  int64_t r = 0, g = 0, b = 0;
  Mean aMean;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const uint32_t p = theImage.GetBits()[y * theImage.mWidth + x];
      if (p >> 24 < 0x80) continue;
      r += p >> 16 & 0xFF, g += p >> 8 & 0xFF, b += p & 0xFF;
      ++aMean.mOpaque;
    }
  if (aMean.mOpaque == 0) return aMean;
  aMean.r = int(r / aMean.mOpaque), aMean.g = int(g / aMean.mOpaque), aMean.b = int(b / aMean.mOpaque);
  return aMean;
}

bool IsRed(const Mean& m) { return m.r > m.g + 60 && m.r > m.b + 60; }
bool IsGreen(const Mean& m) { return m.g > m.r + 40 && m.g > m.b + 40; }
bool IsBlue(const Mean& m) { return m.b > m.r + 60 && m.b > m.g + 30; }
bool IsYellow(const Mean& m) { return m.r > m.b + 80 && m.g > m.b + 80; }
bool IsPurple(const Mean& m) { return m.r > m.g + 50 && m.b > m.g + 50; }
bool IsWhite(const Mean& m) { return m.r > 150 && m.g > 150 && m.b > 150 && std::abs(m.r - m.b) < 30; }
bool IsDark(const Mean& m) { return m.r < 90 && m.g < 90 && m.b < 90; }
bool IsBone(const Mean& m) { return m.r > 150 && m.g > 140 && m.b > 110; }

TEST(StandinPlayArtTest, PiecesShowTheColourTheyStandFor) {
  const std::vector<Standin::ArtRow> aRows = RealTable();
  struct Case {
    const char* mId;
    int mCel;
    std::function<bool(const Mean&)> mIs;
  };
  const Case kCases[] = {
      {"IMAGE_BLUE_BALL", 0, IsBlue},
      {"IMAGE_YELLOW_BALL", 49, IsYellow},
      {"IMAGE_RED_BALL", 25, IsRed},
      {"IMAGE_GREEN_BALL", 7, IsGreen},
      {"IMAGE_PURPLE_BALL", 13, IsPurple},
      {"IMAGE_WHITE_BALL", 40, IsWhite},
      {"IMAGE_GREEN_BALL_CBM", 3, IsGreen},
      {"IMAGE_PURPLE_BALL_CBM", 3, IsPurple},
      {"IMAGE_NEXT_BALL", 0, IsBlue},
      {"IMAGE_NEXT_BALL", 2, IsRed},
      {"IMAGE_NEXT_BALL", 7, IsPurple},
      {"IMAGE_FROG_NORMAL_BODY", 0, IsGreen},
      {"IMAGE_FROG_NORMAL_LEGS", 0, IsGreen},
      {"IMAGE_FROG_NORMAL_EYES", 1, IsGreen},
      {"IMAGE_FROG_NORMAL_EYES", 0, IsWhite},
      {"IMAGE_FROG_NORMAL_MOUTH", 1, IsRed},
      {"IMAGE_FROG_BALLBACK", 0, IsDark},
      {"IMAGE_HOLE", 0, IsDark},
      {"IMAGE_HOLE_HEAD", 0, IsBone},
      {"IMAGE_HOLE_JAW_GRAY", 0, IsBone},
      {"IMAGE_LEVELS_JUNGLE1_BKGRND", 0, IsGreen},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.mId) + " cel " + std::to_string(c.mCel));
    Fayn::MemoryImage anImage;
    Standin::ArtRow anArt;
    Draw(aRows, c.mId, anImage, anArt);
    const Mean m = MeanOfCel(anImage, anArt, c.mCel);
    ASSERT_GT(m.mOpaque, 0);
    EXPECT_TRUE(c.mIs(m)) << m.r << "," << m.g << "," << m.b;
  }
}

// Every rolling cel is a disc (clear corners, no frame or bar), and the cels differ so that the ball rolls;
// the colour-blind ball differs from the plain one of its colour.
TEST(StandinPlayArtTest, BallStripsRollAsDiscsAndTheColourBlindOnesAreMarked) {
  const std::vector<Standin::ArtRow> aRows = RealTable();
  Fayn::MemoryImage aBall, aMarked;
  Standin::ArtRow anArt, aMarkedArt;
  Draw(aRows, "IMAGE_GREEN_BALL", aBall, anArt);
  Draw(aRows, "IMAGE_GREEN_BALL_CBM", aMarked, aMarkedArt);
  ASSERT_EQ(anArt.mRows, 50);
  const int w = aBall.mWidth;
  const int h = aBall.mHeight / anArt.mRows;
  auto Cel = [&](Fayn::MemoryImage& theImage, int theCel) {
    const uint32_t* aBits = theImage.GetBits() + theCel * h * w;
    return std::vector<uint32_t>(aBits, aBits + w * h);
  };
  for (int aCel = 0; aCel < anArt.mRows; ++aCel) {
    SCOPED_TRACE(aCel);
    const std::vector<uint32_t> aPixels = Cel(aBall, aCel);
    for (const int aCorner : {0, w - 1, (h - 1) * w, h * w - 1}) EXPECT_EQ(aPixels[aCorner] >> 24, 0u);
    EXPECT_EQ(aPixels[h / 2 * w + w / 2] >> 24, 0xFFu);
    if (aCel > 0) {
      EXPECT_NE(aPixels, Cel(aBall, aCel - 1));
    }
  }
  EXPECT_NE(Cel(aBall, 0), Cel(aMarked, 0));
}

// What the playfield draws in a level has a recipe of its own: none falls back to the numbered box.
TEST(StandinPlayArtTest, EveryPieceOfThePlayfieldHasARecipe) {
  const std::vector<Standin::ArtRow> aRows = RealTable();
  for (const char* anId : {"IMAGE_RED_BALL",
                           "IMAGE_PURPLE_BALL_CBM",
                           "IMAGE_NEXT_BALL",
                           "IMAGE_FROG_NORMAL_BODY",
                           "IMAGE_FROG_NORMAL_EYES",
                           "IMAGE_FROG_NORMAL_MOUTH",
                           "IMAGE_FROG_NORMAL_LEGS",
                           "IMAGE_FROG_TONGUE",
                           "IMAGE_FROG_SHADOW",
                           "IMAGE_FROG_BALLBACK",
                           "IMAGE_HOLE",
                           "IMAGE_HOLE_BASE",
                           "IMAGE_HOLE_HEAD",
                           "IMAGE_HOLE_JAW",
                           "IMAGE_GUI_MENU_BAR",
                           "IMAGE_GUI_PROGRESS_TOP",
                           "IMAGE_GUI_MENU_BUTTON",
                           "IMAGE_GUI_GINGER_A",
                           "IMAGE_GUI_FRED_D",
                           "IMAGE_LEVELS_JUNGLE1_BKGRND"}) {
    const Standin::ArtRow anArt = Standin::FindArt(aRows, anId);
    EXPECT_TRUE(Standin::IsPlayRecipe(anArt.mRecipe) || Standin::IsInterfaceRecipe(anArt.mRecipe) ||
                anArt.mRecipe == "button")
        << anId;
  }
}

}  // namespace
