// Real frames of the adventure map on Mesa's software rasteriser, from the stand-in data set at the 600
// art set: the map opened from the menu on the second zone (its buttons drawn over it), the same map with
// the book of postcards open, and a zone unlock in mid-spin. The pictures are written as PNGs for review
// (no golden image: the stand-in art may change); a few pixels are checked against what the art puts
// there. Without a GL context the test is skipped.
#include "MapScreenFixture.h"

#include "Support/StandinFrame.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Levels/LevelMgr.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Corvane/App/GameApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()

namespace {

class MapScreenFrameTest : public MapScreenTest {
 protected:
  void SetUp() override {
    MapScreenTest::SetUp();
    // The fixture's small images give way to the stand-in set's, which the group's extraction puts in.
    mMap.reset();
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    // The caption's font comes with the start-up group.
    for (const char* aGroup : {"Init", "CommonGame"}) ASSERT_TRUE(mFrame.Load(aGroup));
    // The map's other fonts belong to no group: filled here as the program's start-up fills them.
    ASSERT_TRUE(mFrame.UseFonts(
        {Fayn::FONT_TEXT38_ID, Fayn::FONT_SHAGEXOTICA36OUTLINE_ID, Fayn::FONT_SHAGLOUNGE24OUTLINE_ID}));
    ASSERT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
    mMap = std::make_unique<Fayn::MapScreen>();
  }
  void TearDown() override {
    mMap.reset();
    mGame->ProcessSafeDeleteList();
    mFrame.Stop();
    MapScreenTest::TearDown();
  }

  // Draws the map and its shown buttons as one frame and writes it for review.
  const uint32_t* DrawFrame(const std::string& theName) {
    Fayn::DDImage& aTarget = mFrame.NewTarget();
    {
      Fayn::Graphics g(&aTarget);
      mMap->Draw(&g);
    }
    for (Fayn::Widget* aButton :
         {static_cast<Fayn::Widget*>(mMap->mContinueButton), static_cast<Fayn::Widget*>(mMap->mBookButton),
          static_cast<Fayn::Widget*>(mMap->mGoBackButton),
          static_cast<Fayn::Widget*>(mMap->mBackToMapButton)}) {
      if (aButton == nullptr || !aButton->mVisible) continue;
      Fayn::Graphics g(&aTarget);
      g.Translate(aButton->mX, aButton->mY);
      aButton->Draw(&g);
    }
    mFrame.Flush();
    const uint32_t* aBits = aTarget.GetBits();
    EXPECT_NE(aBits, nullptr);
    if (aBits != nullptr) {
      EXPECT_TRUE(Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, theName, aBits, 800, 600));
    }
    return aBits;
  }

  Support::StandinFrame mFrame;
};

// The colour at (x, y): (red, green, blue).
struct Rgb {
  int r, g, b;
};
Rgb At(const uint32_t* theBits, int x, int y) {
  const uint32_t p = theBits[size_t(y) * 800 + size_t(x)];
  return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

TEST_F(MapScreenFrameTest, TheMapOfTheSecondZoneAndItsBookDrawFromTheStandinSet) {
  mProfile.mAdvVars.mZonesBeaten = 1;
  mProfile.mAdvVars.mZoneFlags[0] = false;
  mMap->Init(false, 2, 3, false, true);
  const uint32_t* aBits = DrawFrame("map.png");
  ASSERT_NE(aBits, nullptr);
  EXPECT_GT(std::set<uint32_t>(aBits, aBits + 800 * 600).size(), 50u) << "the frame is all but uniform";
  // The sea on the left; the jungle reached, green; the coast beyond the second zone, greyed.
  const Rgb aSea = At(aBits, 20, 300);
  EXPECT_GT(aSea.b, aSea.r + 40) << "no sea";
  const Rgb aJungle = At(aBits, 700, 300);
  EXPECT_GT(aJungle.g, aJungle.r + 30) << "no jungle";
  const Rgb aCoast = At(aBits, 240, 300);
  EXPECT_LT(std::max({aCoast.r, aCoast.g, aCoast.b}) - std::min({aCoast.r, aCoast.g, aCoast.b}), 40)
      << "the coast is not greyed";

  mMap->ButtonDepress(Fayn::MapScreen::BOOK_BUTTON);
  ASSERT_TRUE(mMap->mBookOpen);
  aBits = DrawFrame("map-book.png");
  ASSERT_NE(aBits, nullptr);
  // The pages between the postcards are paper.
  const Rgb aPage = At(aBits, 300, 70);
  EXPECT_GT(aPage.r, 180) << "no page";
}

TEST_F(MapScreenFrameTest, AZoneUnlockSpinsItsPostcardOverTheMap) {
  mProfile.mAdvVars.mZonesBeaten = 2;
  // The map loads the zone's postcard through the application's manager.
  Fayn::ResourceManager* aManager = mGame->mResourceManager;
  mGame->mResourceManager = mFrame.mManager.get();
  mMap->Init(true, 3, 1, false, false);
  for (int i = 0; i < 300; ++i) mMap->Update();
  const uint32_t* aBits = DrawFrame("map-unlock.png");
  EXPECT_NE(mMap->mPostcardImage, nullptr);
  mMap.reset();
  mGame->mResourceManager = aManager;
  ASSERT_NE(aBits, nullptr);
  EXPECT_GT(std::set<uint32_t>(aBits, aBits + 800 * 600).size(), 50u) << "the frame is all but uniform";
}

// The options dialog over the map: the carved frame, the sliders on their panels, the check boxes in
// both states and the dialog buttons with their labels.
TEST_F(MapScreenFrameTest, TheOptionsDialogDrawsFromTheStandinSet) {
  for (Fayn::ResourceId anId :
       {Fayn::FONT_DIALOG_BTN_GREEN_ID, Fayn::FONT_DIALOG_BTN_BROWN_ID, Fayn::FONT_DIALOG_ID}) {
    Fayn::Font*& aGlobal = Fayn::GetFontRefById(anId);
    mFrame.mFontGlobals.emplace_back(&aGlobal, aGlobal);
    if (aGlobal == nullptr) aGlobal = mFrame.mManager->GetFont(Fayn::GetStringIdById(anId));
  }
  mGame->mWidth = 800;
  mGame->mHeight = 600;
  mProfile.mAdvVars.mZonesBeaten = 1;
  mMap->Init(false, 2, 3, false, true);
  mGame->DoOptionsDialog(true);
  Fayn::Widget* aDialog = mGame->GetDialog(2);
  ASSERT_NE(aDialog, nullptr);
  // The dialog pops open over 30 updates.
  for (int i = 0; i < 40; ++i) aDialog->Update();
  Fayn::DDImage& aTarget = mFrame.NewTarget();
  {
    Fayn::Graphics g(&aTarget);
    mMap->Draw(&g);
  }
  aDialog->mDirty = true;
  mFrame.DrawScreen(aTarget);
  const uint32_t* aBits = aTarget.GetBits();
  ASSERT_NE(aBits, nullptr);
  EXPECT_TRUE(Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, "options-dialog.png", aBits, 800, 600));
  mGame->KillDialog(2);
  mGame->ProcessSafeDeleteList();
  // A checked box shows its green tick, the sliders their gold knobs, the frame its bamboo.
  int aTick = 0;
  int aKnob = 0;
  int aBamboo = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const Rgb p = At(aBits, x, y);
      aTick += p.g > p.r + 60 && p.g > 120 && p.b < 130;
      aKnob += p.r > 230 && p.g > 200 && p.b > 120 && p.b < 200;
      aBamboo += p.r > 200 && p.g > 170 && p.b > 100 && p.b < 150;
    }
  EXPECT_GT(aTick, 20) << "no checked box";
  EXPECT_GT(aKnob, 20) << "no slider knob";
  EXPECT_GT(aBamboo, 200) << "no frame";
}

}  // namespace
