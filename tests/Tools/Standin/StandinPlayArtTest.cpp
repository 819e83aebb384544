// The playfield's stand-in art, drawn from the real art table as the data set draws it: each piece shows
// the colour it stands for, and every cel of a ball strip is a ball.
#include "StandinInterfaceArt.h"
#include "StandinPlayArt.h"
#include "StandinSet.h"
#include "Support/StandinPixels.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<Standin::ArtRow> RealTable() {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  EXPECT_TRUE(Support::ReadProjectArtTable(aRows, anError)) << anError;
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
      {"IMAGE_FROG_NORMAL_MOUTH", 1, IsRed},
      {"IMAGE_FROG_BALLBACK", 0, IsDark},
      {"IMAGE_HOLE", 0, IsDark},
      {"IMAGE_HOLE_HEAD", 0, IsBone},
      {"IMAGE_HOLE_JAW_GRAY", 0, IsBone},
      {"IMAGE_POWERUPS_RED", 3, IsRed},
      {"IMAGE_LILLYPAD", 0, IsGreen},
      {"IMAGE_SKULL_PATH", 0, IsBone},
      {"IMAGE_FROG_RUNE_GOLD", 0, IsYellow},
      {"IMAGE_FROG_RUNE_RED", 0, IsRed},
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
                           "IMAGE_POWERUPS_BLUE",
                           "IMAGE_POWERUPS_WHITE_CBM",
                           "IMAGE_POWERUPS_PULSES",
                           "IMAGE_POWERUP_REVERSE_ANYCOLOR",
                           "IMAGE_POWERUP_LAZER_ANYCOLOR",
                           "IMAGE_BALL_SHADOW",
                           "IMAGE_BALL_GLOW",
                           "IMAGE_CANNON_BALL",
                           "IMAGE_HOLE_GRAY",
                           "IMAGE_SKULL_PATH",
                           "IMAGE_SKULL_PATH_LIT",
                           "IMAGE_LILLYPAD",
                           "IMAGE_MULTIPLIER_BALL_RED",
                           "IMAGE_MULTIPLIER_BALL_OUTER",
                           "IMAGE_FROG_CANNON_BODY",
                           "IMAGE_FROG_CANNON_MOUTH",
                           "IMAGE_FROG_RUNE_GOLD",
                           "IMAGE_FROG_CANNON_CHEVRONS",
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

// The pixels of one cel, row by row.
std::vector<uint32_t> CelPixels(Fayn::MemoryImage& theImage, const Standin::ArtRow& theArt, int theCel) {
  const int w = theImage.mWidth / theArt.mCols;
  const int h = theImage.mHeight / theArt.mRows;
  std::vector<uint32_t> aPixels;
  for (int y = theCel / theArt.mCols * h; y < (theCel / theArt.mCols + 1) * h; ++y)
    for (int x = theCel % theArt.mCols * w; x < (theCel % theArt.mCols + 1) * w; ++x)
      aPixels.push_back(theImage.GetBits()[y * theImage.mWidth + x]);
  return aPixels;
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int aCount = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) aCount += a[i] != b[i];
  return aCount;
}

// The six balls are far apart in colour; the colour-blind green and purple carry different marks, which
// are dark where the plain balls are not.
TEST(StandinPlayArtTest, TheSixColoursAndTheColourBlindMarksTellApart) {
  const std::vector<Standin::ArtRow> aRows = RealTable();
  std::vector<Mean> aMeans;
  for (const char* anId : {"IMAGE_BLUE_BALL", "IMAGE_YELLOW_BALL", "IMAGE_RED_BALL", "IMAGE_GREEN_BALL",
                           "IMAGE_PURPLE_BALL", "IMAGE_WHITE_BALL"}) {
    Fayn::MemoryImage anImage;
    Standin::ArtRow anArt;
    Draw(aRows, anId, anImage, anArt);
    aMeans.push_back(MeanOfCel(anImage, anArt, 0));
  }
  for (size_t i = 0; i < aMeans.size(); ++i)
    for (size_t j = i + 1; j < aMeans.size(); ++j) {
      const Mean& a = aMeans[i];
      const Mean& b = aMeans[j];
      EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 90) << i << " " << j;
    }
  // The dark pixels of the marked balls' first cels: the marks.
  auto Dark = [&](const char* theId) {
    Fayn::MemoryImage anImage;
    Standin::ArtRow anArt;
    Draw(aRows, theId, anImage, anArt);
    std::vector<uint32_t> aMask;
    for (const uint32_t p : CelPixels(anImage, anArt, 0))
      aMask.push_back(p >> 24 == 0xFF && (p >> 16 & 0xFF) < 40 && (p >> 8 & 0xFF) < 40 && (p & 0xFF) < 40);
    return aMask;
  };
  const std::vector<uint32_t> aGreen = Dark("IMAGE_GREEN_BALL_CBM");
  const std::vector<uint32_t> aPurple = Dark("IMAGE_PURPLE_BALL_CBM");
  EXPECT_GT(Differing(aGreen, Dark("IMAGE_GREEN_BALL")), 20);
  EXPECT_GT(Differing(aGreen, aPurple), 20);
}

// Each power's column shows its own symbol over the ball: every two columns differ widely, and each from
// the plain ball.
TEST(StandinPlayArtTest, EachPowerHasItsOwnSymbol) {
  const std::vector<Standin::ArtRow> aRows = RealTable();
  Fayn::MemoryImage anImage;
  Standin::ArtRow anArt;
  Draw(aRows, "IMAGE_POWERUPS_BLUE", anImage, anArt);
  ASSERT_EQ(anArt.mCols, 7);
  std::vector<std::vector<uint32_t>> aCels;
  for (int aCel = 0; aCel < 7; ++aCel) aCels.push_back(CelPixels(anImage, anArt, aCel));
  const int anArea = int(aCels[0].size());
  for (int i = 0; i < 7; ++i)
    for (int j = i + 1; j < 7; ++j) EXPECT_GT(Differing(aCels[i], aCels[j]) * 20, anArea) << i << " " << j;
}

// The frog's cels differ as the game uses them: the mouth shut and open, the eyes open and shut; the body
// is clear where the loaded ball (in the mouth) and the next ball (in its socket) show through.
TEST(StandinPlayArtTest, TheFrogOpensItsMouthBlinksAndHoldsItsBalls) {
  const std::vector<Standin::ArtRow> aRows = RealTable();
  Fayn::MemoryImage aMouth, anEyes, aBody;
  Standin::ArtRow aMouthArt, anEyesArt, aBodyArt;
  Draw(aRows, "IMAGE_FROG_NORMAL_MOUTH", aMouth, aMouthArt);
  Draw(aRows, "IMAGE_FROG_NORMAL_EYES", anEyes, anEyesArt);
  Draw(aRows, "IMAGE_FROG_NORMAL_BODY", aBody, aBodyArt);
  EXPECT_GT(Differing(CelPixels(aMouth, aMouthArt, 0), CelPixels(aMouth, aMouthArt, 1)), 50);
  const Mean anOpen = MeanOfCel(anEyes, anEyesArt, 0);
  const Mean aShut = MeanOfCel(anEyes, anEyesArt, 1);
  EXPECT_GT(anOpen.r + anOpen.g + anOpen.b, aShut.r + aShut.g + aShut.b + 60);
  // The body is placed at (16, 4) in the frog's box; the balls sit at (73, 98) and (73, 36) in it.
  auto BodyAt = [&](int x, int y) { return aBody.GetBits()[(y - 4) * aBody.mWidth + (x - 16)]; };
  EXPECT_EQ(BodyAt(73, 36) >> 24, 0u);
  EXPECT_EQ(BodyAt(73, 98) >> 24, 0u);
  EXPECT_EQ(BodyAt(73, 60) >> 24, 0xFFu);
}

}  // namespace
