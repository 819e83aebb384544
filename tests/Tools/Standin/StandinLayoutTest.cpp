// Where the game draws at fixed offsets over or into a stand-in picture (a flame on a candle, a hint over a
// frame's edge, a taunt inside its bubble), the picture holds at that place what the screen is to show.
// Points are in pixels of the 1200 art set, where the screen is 1600 x 1200 (1920 with its margins).
#include "Support/StandinPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Support::Alpha;
using Support::Blue;
using Support::Green;
using Support::Red;

class StandinLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string anError;
    ASSERT_TRUE(Support::ReadProjectArtTable(mRows, anError)) << anError;
  }

  // The image of that string id as the data set draws it (cel 0 only matters here).
  const std::vector<uint32_t>& Picture(const std::string& theId) {
    auto anItr = mPictures.find(theId);
    if (anItr != mPictures.end()) return anItr->second;
    const Standin::ArtRow aRow = Standin::FindArt(mRows, theId);
    Fayn::MemoryImage anImage;
    Standin::DrawPicture(anImage, aRow.mWidth, aRow.mHeight, aRow, 0xFF808080, theId);
    mSizes[theId] = {aRow.mWidth, aRow.mHeight};
    return mPictures[theId] =
               std::vector<uint32_t>(anImage.GetBits(), anImage.GetBits() + aRow.mWidth * aRow.mHeight);
  }
  std::pair<int, int> Size(const std::string& theId) {
    Picture(theId);
    return mSizes[theId];
  }
  // The pixel at (x, y) of the picture; 0 (clear) outside it.
  uint32_t At(const std::string& theId, int x, int y) {
    const std::vector<uint32_t>& aBits = Picture(theId);
    const auto [w, h] = mSizes[theId];
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return aBits[size_t(y) * size_t(w) + size_t(x)];
  }

  std::vector<Standin::ArtRow> mRows;
  std::map<std::string, std::vector<uint32_t>> mPictures;
  std::map<std::string, std::pair<int, int>> mSizes;
};

bool IsOpaque(uint32_t p) { return Alpha(p) == 255; }
bool IsClear(uint32_t p) { return Alpha(p) == 0; }
bool IsWhite(uint32_t p) { return p == 0xFFFFFFFFu; }
// Wood, bamboo and brass: opaque, red over green over blue.
bool IsWoody(uint32_t p) { return IsOpaque(p) && Red(p) > Green(p) && Green(p) > Blue(p); }

TEST_F(StandinLayoutTest, FlamesBurnOnTheirCandlesAndTorches) {
  struct Case {
    const char* mWhat;
    const char* mId;
    int x, y;  // the flame's place less the picture's draw place
    std::function<bool(uint32_t)> mShows;
  };
  // The menu panorama's source starts at 1920 x the view (the main screen 960, 1920 pixels) and is drawn
  // 160 left of the screen: a screen point x lies at x + 1920 + 160 of it.
  const Case kCases[] = {
      {"the left candle's wick", "IMAGE_UI_MAIN_MENU_MM_CANDLE01", 80 + 4, 1100 - 1075, IsOpaque},
      {"the right candle's wick", "IMAGE_UI_MAIN_MENU_MM_CANDLE02", 1270 - 1207, 1120 - 1099, IsOpaque},
      {"the menu's first torch", "IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH", 620 + 2080, 850 + 8, IsWoody},
      {"the menu's second torch", "IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH", 970 + 2080, 886 + 8, IsWoody},
      {"the win room's torch", "IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_BKGRND", 370 + 160, 300 + 8,
       [](uint32_t p) { return p == 0xFF8A8478u || p == 0xFF3A3630u; }},
  };
  for (const Case& c : kCases)
    EXPECT_TRUE(c.mShows(At(c.mId, c.x, c.y))) << c.mWhat << std::hex << " " << At(c.mId, c.x, c.y);
  // Beside a candle's wick is no more candle: the flame stands on it, not beside it.
  EXPECT_TRUE(IsClear(At("IMAGE_UI_MAIN_MENU_MM_CANDLE01", 84 - 30, 25)));
  EXPECT_TRUE(IsClear(At("IMAGE_UI_MAIN_MENU_MM_CANDLE02", 63 + 30, 21)));
}

TEST_F(StandinLayoutTest, TheMenuStripShowsTheGoBackSignAndTheRecordsTablet) {
  const std::string kStrip = "IMAGE_UI_MAIN_MENU_BG_MM_IRON_CH";
  // The challenge selector's back button (at 27, 1056 of the selector, whose view is 1920, 3840 pixels)
  // has no look until the pointer is over it: the land shows its sign there, letters on it, as large as
  // the button and ending before the first column of levels (at 246).
  const Standin::ArtRow aBack = Standin::FindArt(mRows, "IMAGE_UI_MAIN_MENU_CH_GOBACK_BUT");
  const int aBackWidth = aBack.mWidth / aBack.mCols;
  EXPECT_LT(27 + aBackWidth, 246);
  int aWood = 0;
  int aLetters = 0;
  for (int y = 1056 + 5; y < 1056 + aBack.mHeight - 5; ++y)
    for (int x = 27 + 5; x < 27 + aBackWidth - 5; ++x) {
      const uint32_t p = At(kStrip, x + 3840 + 160, y);
      aWood += IsWoody(p);
      aLetters += IsOpaque(p) && Red(p) > 80 && Blue(p) > 80;
    }
  EXPECT_GT(aWood, (aBackWidth - 10) * (aBack.mHeight - 10) / 2);
  EXPECT_GT(aLetters, 300);
  EXPECT_FALSE(IsWoody(At(kStrip, 27 + aBackWidth + 3 + 3840 + 160, 1056 + 45))) << "the sign runs on";
  // The iron-frog records are written from x 60 to 228 and y 435 to 550 of the 800 x 600 screen (the view
  // at 0): each corner of that on the tablet, not in the grass.
  for (const auto& [x, y] :
       {std::pair{60, 435}, std::pair{228, 435}, std::pair{60, 550}, std::pair{228, 550}})
    EXPECT_EQ(At(kStrip, 2 * x + 160, 2 * y), 0xFFE8DCC0u) << x << ", " << y;
}

TEST_F(StandinLayoutTest, TheIronFrogSignStartsAtTheScreensEdge) {
  // The main menu draws the iron-frog sign, locked or open, 68 left of the screen (at -68, 612): left of
  // that column only its post may show, the plank and every letter of its label lie right of it.
  for (const char* anId :
       {"IMAGE_UI_MAIN_MENU_MM_IRONFROG_BUTTON", "IMAGE_UI_MAIN_MENU_MM_IRONFROGSIGN_BUTTON"}) {
    SCOPED_TRACE(anId);
    const auto [w, h] = Size(anId);
    const int aCel = w / 3;
    int aLetters = 0;
    int aLettersOffScreen = 0;
    int aPlankOffScreen = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < aCel; ++x) {
        const uint32_t p = At(anId, x, y);
        const bool isLetter = IsOpaque(p) && Red(p) > 200 && Green(p) > 200 && Blue(p) > 200;
        aLetters += isLetter;
        aLettersOffScreen += isLetter && x < 68;
        aPlankOffScreen += !IsClear(p) && x < 68 && y < h / 5;
      }
    EXPECT_GT(aLetters, 300);
    EXPECT_EQ(aLettersOffScreen, 0);
    EXPECT_EQ(aPlankOffScreen, 0);
    for (const int x : {70, aCel / 2, aCel - 4}) EXPECT_TRUE(IsWoody(At(anId, x, h / 5))) << x;
  }
}

TEST_F(StandinLayoutTest, TextsStayInsideWhatHoldsThem) {
  // The credits' frame is drawn as nine parts, each a third of the picture, the bottom edge's at the
  // screen's foot; the fast-forward hint's baseline is 24 above that foot, and its letters stand on black.
  const std::string kFrame = "IMAGE_CREDITS_FRAME";
  const auto [aFrameWidth, aFrameHeight] = Size(kFrame);
  const int aThird = aFrameHeight / 3;
  for (int y = 2 * aThird; y < aFrameHeight - 24; ++y)
    EXPECT_TRUE(IsClear(At(kFrame, aFrameWidth / 2, y))) << "the frame's bottom edge reaches row " << y;

  // A boss's word bubble is stretched as nine parts round its taunt: the text starts 13 units (26 pixels)
  // below the box's top and 18 (36) in from its left, its lines end 17 (34) from the right and its second
  // line 12 (24) above the box's bottom, on either side of the boss. Those four corners of the text are
  // inside the bubble's white.
  for (const char* anId : {"IMAGE_BOSS_WORD_BUBBLE", "IMAGE_BOSS_WORD_BUBBLE_MIRROR"}) {
    const auto [w, h] = Size(anId);
    for (const auto& [x, y] :
         {std::pair{36, 26}, std::pair{w - 34, 26}, std::pair{36, h - 24}, std::pair{w - 34, h - 24}})
      EXPECT_TRUE(IsWhite(At(anId, x, y))) << anId << " at " << x << ", " << y;
  }

  // The fake credits' names rise behind the upper plank, held at -210 units (-420 pixels), into which YOU
  // WIN falls to 108 units: the plank is solid across the screen down to the header's foot.
  const std::string kPlank = "IMAGE_BOSS_CREDITS_WOOD_TOP";
  const int aFoot = 2 * 108 + Size("IMAGE_BOSS_CREDITS_TEXT_YOU").second + 420;
  for (int x = 0; x < Size(kPlank).first; x += 37)
    EXPECT_TRUE(IsOpaque(At(kPlank, x, aFoot))) << "column " << x;

  // The map's unlock caption, two lines of a font at most 136 pixels high, is centred at 960 of the screen:
  // the grotto's name, on the map (drawn 160 + 206 pixels left of the screen then) and on its name's
  // picture, stands above it.
  const Standin::ArtRow aGrotto = Standin::FindArt(mRows, "IMAGE_UI_MAP_GROTTO_TEXT");
  EXPECT_LE(aGrotto.mYOffset + aGrotto.mHeight / aGrotto.mRows, 960 - 136);
  const std::string kMap = "IMAGE_UI_MAP_BKGRND";
  int aNameBelow = 0;
  for (int y = 960 - 136; y < 1100; ++y)
    for (int x = 240 + 366; x < 720 + 366; ++x) aNameBelow += At(kMap, x, y) == 0xFF3A2410u;
  EXPECT_EQ(aNameBelow, 0) << "a zone's name on the map under the caption";
}

// The statistics screen's burst is drawn additive over the panel from (1064, 504), where "Your Time" stands
// at (1072, 572): a faint light there, no disc.
TEST_F(StandinLayoutTest, TheStatisticsBurstIsAFaintLight) {
  const std::string kBurst = "IMAGE_GUI_STATSCREEN_BURST";
  const std::vector<uint32_t>& aBits = Picture(kBurst);
  const auto [w, h] = Size(kBurst);
  int aBrightest = 0;
  for (const uint32_t p : aBits) aBrightest = std::max(aBrightest, Alpha(p));
  EXPECT_GT(aBrightest, 0);
  EXPECT_LE(aBrightest, 64);
  for (int x = 0; x < w; ++x) EXPECT_TRUE(IsClear(At(kBurst, x, 0)) && IsClear(At(kBurst, x, h - 1))) << x;
  for (int y = 0; y < h; ++y) EXPECT_TRUE(IsClear(At(kBurst, 0, y)) && IsClear(At(kBurst, w - 1, y))) << y;
}

// A yes/no dialog's frame is at least the corners' and the crest's width and grows by pairs of rail
// tiles; its buttons are laid out from the frame's width (at the 600 set: 30 side margin, 100 between, the
// insets 16 + 14 on the left and 18 + 14 on the right, then each widened to 110 about its middle). Neither
// button may lie over the poles along the frame's sides, at any width the frame takes.
TEST_F(StandinLayoutTest, YesAndNoStandClearOfTheDialogsPoles) {
  auto Width = [this](const char* theId) { return Standin::FindArt(mRows, theId).mWidth / 2; };
  const int aMinWidth = Width("IMAGE_GUI_D10") + Width("IMAGE_GUI_D12") + Width("IMAGE_GUI_D02");
  const int aStep = 2 * Width("IMAGE_GUI_D11");
  const int aLeftPole = Width("IMAGE_GUI_D09");
  const int aRightPole = Width("IMAGE_GUI_D03");
  for (int w = aMinWidth; w <= 800; w += aStep) {
    const int aButton = (w - (16 + 14) - (18 + 14) - 2 * 30 - 100) / 2;
    const int aYes = 16 + 14 + 30;
    const int aNo = aYes + aButton + 100;
    const int aWide = std::max(aButton, 110);
    EXPECT_GE(aYes - (aWide - aButton) / 2, aLeftPole) << "Yes over the left pole at width " << w;
    EXPECT_LE(aNo - (aWide - aButton) / 2 + aWide, w - aRightPole) << "No over the right pole at width " << w;
  }
}

}  // namespace
