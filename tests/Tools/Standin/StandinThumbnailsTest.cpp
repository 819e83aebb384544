// The level thumbnails and the checkpoint card's and the tip's stand-in art read as what they stand for:
// a thumbnail shows its level's curves on its zone's colour with its id; the card prints its words where
// its buttons lie (as the art table's offsets place them) and frames the thumbnail's place.
#include "StandinCheckpointArt.h"
#include "StandinSet.h"
#include "Support/StandinPixels.h"
#include "StandinThumbnails.h"

#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

int CountIf(Fayn::MemoryImage& theImage, int x0, int y0, int x1, int y1,
            const std::function<bool(uint32_t)>& f) {
  int aCount = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) aCount += f(theImage.GetBits()[y * theImage.GetWidth() + x]) ? 1 : 0;
  return aCount;
}

TEST(StandinThumbnailsTest, CurvesOnTheZonesColourWithTheNameBelow) {
  std::vector<Fayn::PathPoint> aLine(601);
  for (size_t i = 0; i < aLine.size(); ++i) {
    aLine[i].mX = 100 + float(i);
    aLine[i].mY = 300;
  }
  const auto IsWhite = [](uint32_t p) { return p == 0xFFFFFFFFu; };
  for (const auto& [aWidth, aHeight] : {std::pair{160, 120}, std::pair{80, 60}}) {
    SCOPED_TRACE(aWidth);
    Fayn::MemoryImage aThumb;
    Standin::DrawLevelThumbnail(aThumb, aWidth, aHeight, "jungle3", "Jungle 3", {aLine});
    ASSERT_EQ(aThumb.GetWidth(), aWidth);
    ASSERT_EQ(aThumb.GetHeight(), aHeight);
    const uint32_t* aBits = aThumb.GetBits();
    EXPECT_EQ(aBits[(aHeight / 2) * aWidth + aWidth / 2], Standin::kThumbnailPath) << "the curve, scaled";
    EXPECT_EQ(aBits[2 * aWidth + 2], Standin::ThumbnailGround("jungle3"));
    // The name in the bottom quarter, its digit included, where a player reads it: the same pixels as
    // the name written by itself, whatever the id is; a level without a name shows its id.
    Fayn::MemoryImage aById;
    Standin::DrawLevelThumbnail(aById, aWidth, aHeight, "Jungle_3", "", {aLine});
    Fayn::MemoryImage anOtherId;
    Standin::DrawLevelThumbnail(anOtherId, aWidth, aHeight, "jungle9", "Jungle 3", {aLine});
    const int aLast = aWidth * aHeight;
    for (int i = aWidth * (aHeight * 3 / 4); i < aLast; ++i) {
      ASSERT_EQ(aBits[i], aById.GetBits()[i]) << "pixel " << i;
      ASSERT_EQ(aBits[i], anOtherId.GetBits()[i]) << "pixel " << i;
    }
    Fayn::MemoryImage aWithoutDigit;
    Standin::DrawLevelThumbnail(aWithoutDigit, aWidth, aHeight, "jungle3", "Jungle", {aLine});
    const int aTop = aHeight * 3 / 4;
    EXPECT_GT(CountIf(aThumb, 0, aTop, aWidth, aHeight, IsWhite),
              CountIf(aWithoutDigit, 0, aTop, aWidth, aHeight, IsWhite));
    EXPECT_EQ(CountIf(aThumb, 0, 0, aWidth, aTop, IsWhite), 0);
    EXPECT_EQ(aBits[0] >> 24, 0u) << "a rounded corner";
  }
  const char* const kIds[] = {"jungle1", "village1", "city1", "coast1", "grotto1", "volcano1", "boss1"};
  for (const char* a : kIds) {
    for (const char* b : kIds) {
      if (a != b) {
        EXPECT_NE(Standin::ThumbnailGround(a), Standin::ThumbnailGround(b)) << a << " " << b;
      }
    }
  }
}

TEST(StandinThumbnailsTest, TheCardsButtonsSitOnItsPrintedWords) {
  std::vector<Standin::ArtRow> aRows;
  std::string anError;
  ASSERT_TRUE(Support::ReadProjectArtTable(aRows, anError)) << anError;
  const Standin::ArtRow aBase = Standin::FindArt(aRows, "IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_BASETEXT");
  EXPECT_EQ(aBase.mWidth, Standin::kCardWidth);
  EXPECT_EQ(aBase.mHeight, Standin::kCardHeight);
  struct Case {
    const char* mPressed;
    const char* mLit;
    Standin::CardBox mBox;
  };
  for (const Case& c : {Case{"IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_CLICKCONTINUE",
                             "IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_MOUSEOVERCONTINUE", Standin::kCardContinue},
                        Case{"IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_CLICKMENU",
                             "IMAGE_GUI_CHECKPOINT_POSTCARDTEXT_MOUSEOVERMENU", Standin::kCardMenu}}) {
    SCOPED_TRACE(c.mPressed);
    const Standin::ArtRow aPressed = Standin::FindArt(aRows, c.mPressed);
    const Standin::ArtRow aLit = Standin::FindArt(aRows, c.mLit);
    ASSERT_TRUE(aPressed.mHasOffset);
    EXPECT_EQ(aPressed.mXOffset, c.mBox.mX);
    EXPECT_EQ(aPressed.mYOffset, c.mBox.mY);
    EXPECT_EQ(aLit.mWidth, c.mBox.mWidth);
    EXPECT_EQ(aLit.mHeight, c.mBox.mHeight);
    EXPECT_EQ(aLit.mLabel, aPressed.mLabel);
  }

  // At the small set: ink in each word's place, the thumbnail's place clear inside its frame.
  Fayn::MemoryImage aWords;
  Standin::DrawPicture(aWords, Standin::kCardWidth / 2, Standin::kCardHeight / 2, aBase, 0);
  const auto IsInk = [](uint32_t p) { return p >> 24 == 0xFF; };
  for (const Standin::CardBox& b : {Standin::kCardTitle, Standin::kCardContinue, Standin::kCardMenu})
    EXPECT_GT(CountIf(aWords, b.mX / 2, b.mY / 2, (b.mX + b.mWidth) / 2, (b.mY + b.mHeight) / 2, IsInk), 50);
  const Standin::CardBox& t = Standin::kCardThumbnail;
  EXPECT_EQ(CountIf(aWords, t.mX / 2, t.mY / 2, (t.mX + t.mWidth) / 2, (t.mY + t.mHeight) / 2, IsInk), 0);
  EXPECT_TRUE(IsInk(aWords.GetBits()[(t.mY / 2 - 2) * aWords.GetWidth() + t.mX / 2 + 10]));
}

TEST(StandinThumbnailsTest, CardAndTipPiecesShowWhatTheyStandFor) {
  struct Case {
    const char* mRecipe;
    const char* mLabel;
    int mWidth, mHeight;
    int x, y;
    std::function<bool(uint32_t)> mShows;
    int mClearX, mClearY;  // -1: nowhere clear
  };
  const auto IsOpaque = [](uint32_t p) { return p >> 24 == 0xFF; };
  const auto IsCream = [](uint32_t p) { return p == 0xFFF4E8C8u; };
  const auto IsRed = [](uint32_t p) {
    return p >> 24 == 0xFF && (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 80;
  };
  const auto IsLight = [](uint32_t p) { return p >> 24 != 0 && (p >> 8 & 0xFF) > 200; };
  const auto IsDim = [](uint32_t p) { return p >> 24 > 0x40 && (p & 0xFFFFFF) == 0; };
  const Case kCases[] = {
      {"postcard-back", "", 580, 400, 290, 100, IsCream, -1, -1},
      {"postcard-back", "", 580, 400, 540, 170, IsRed, -1, -1},
      {"card-lit", "CONTINUE", 240, 50, -1, -1, IsOpaque, 0, 0},
      {"card-pressed", "MAIN_MENU", 240, 50, -1, -1, IsRed, 0, 0},
      {"card-shadow", "", 620, 440, 310, 220, IsDim, 0, 0},
      {"cone", "", 537, 221, 400, 110, IsLight, -1, -1},
      {"ring", "", 128, 128, 64, 3, IsLight, 64, 64},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mRecipe);
    Standin::ArtRow aRow;
    aRow.mRecipe = c.mRecipe;
    aRow.mLabel = c.mLabel;
    Fayn::MemoryImage aPicture;
    Standin::DrawPicture(aPicture, c.mWidth, c.mHeight, aRow, 0xFF808080);
    // x -1: somewhere in the picture (a label's letters).
    if (c.x < 0) {
      EXPECT_GT(CountIf(aPicture, 0, 0, c.mWidth, c.mHeight, c.mShows), 20);
    } else {
      EXPECT_TRUE(c.mShows(aPicture.GetBits()[c.y * c.mWidth + c.x]));
    }
    if (c.mClearX >= 0) {
      EXPECT_EQ(aPicture.GetBits()[c.mClearY * c.mWidth + c.mClearX] >> 24, 0u);
    }
  }
}

// A tip dims the screen around its cut-out (black at half opacity) and draws its highlight over the cut-out:
// the first shot's beam at its own size, the ring stretched. Where they are not lit they carry that dimming,
// so the cut-out shows no edge: all round, but for the beam's source in the middle of its left side.
TEST(StandinThumbnailsTest, TheTipsHighlightsDimLikeTheScreenAroundThem) {
  constexpr uint32_t kDim = 0x80000000u;
  struct Case {
    const char* mRecipe;
    int mWidth, mHeight;
    bool mLeftDimmed;
  } const kCases[] = {{"cone", 537, 221, false}, {"ring", 256, 256, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mRecipe);
    Standin::ArtRow aRow;
    aRow.mRecipe = c.mRecipe;
    Fayn::MemoryImage aPicture;
    Standin::DrawPicture(aPicture, c.mWidth, c.mHeight, aRow, 0xFF808080);
    const uint32_t* aBits = aPicture.GetBits();
    auto At = [&](int x, int y) { return aBits[size_t(y) * size_t(c.mWidth) + size_t(x)]; };
    int aStray = 0;
    for (int x = 0; x < c.mWidth; ++x) aStray += (At(x, 0) != kDim) + (At(x, c.mHeight - 1) != kDim);
    for (int y = 0; y < c.mHeight; ++y)
      aStray += (c.mLeftDimmed && At(0, y) != kDim) + (At(c.mWidth - 1, y) != kDim);
    EXPECT_EQ(aStray, 0) << "edge pixels that are not the dimming";
    // The light itself is not dimmed: the beam along its axis, the ring's middle (clear).
    EXPECT_NE(At(c.mWidth * 7 / 10, c.mHeight / 2), kDim);
    EXPECT_NE(At(c.mWidth / 2, c.mHeight / 2), kDim);
  }
}

}  // namespace
