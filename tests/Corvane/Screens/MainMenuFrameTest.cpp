// One real frame of the main menu on Mesa's software rasteriser, from the stand-in data set at the 600
// art set, drawn as the program draws a frame: the panoramas, the lava, the welcome line, a bubble text,
// the buttons and the decorations over them. The picture is written as a PNG for review (no golden image:
// the stand-in art may change); a few pixels are checked against what the art puts there. Without a GL
// context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/StandinFrame.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Screens/CSButton.h"
#include "Corvane/Screens/MainMenu.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "ImageLib/ImageWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()

namespace {

class MainMenuFrameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    for (const char* aGroup : {"Init", "CommonGame", "MenuRelated"}) ASSERT_TRUE(mFrame.Load(aGroup));
    // The menu's fonts belong to no group: the stand-in set loads them with its common group, and their
    // globals are filled here as the program's start-up fills them.
    ASSERT_TRUE(
        mFrame.UseFonts({Fayn::FONT_MM_44_ID, Fayn::FONT_MM_32_ID, Fayn::FONT_MM_26_ID,
                         Fayn::FONT_CCBATTLECRY26_ID, Fayn::FONT_TEXT24_ID, Fayn::FONT_CCBATTLECRY40_ID}));
  }
  void TearDown() override {
    if (mMenu != nullptr) {
      mGame->mWidgetManager->RemoveWidget(mMenu.get());
      mMenu.reset();
    }
    mFrame.Stop();
    PlayfieldTest::TearDown();
  }

  Support::StandinFrame mFrame;
  std::unique_ptr<Fayn::MainMenu> mMenu;
};

TEST_F(MainMenuFrameTest, TheMainScreenDrawsFromTheStandinSet) {
  // A player who has finished the heroic adventure (the hat) and holds an iron-frog time (the monocle).
  mGame->mProfileMgr = new Fayn::ProfileMgr();
  mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Ada");
  mGame->mProfile->mHeroicVars.mZonesBeaten = 6;
  mGame->mProfile->mIronFrogTempleStats.mStats[2] = 6000;
  mMenu = std::make_unique<Fayn::MainMenu>(mGame);
  mMenu->Init();
  mMenu->Resize(0, 0, 800, 600);
  mGame->mWidgetManager->AddWidget(mMenu.get());
  mMenu->ButtonMouseEnter(Fayn::MainMenu::HEROIC_BUTTON);
  for (int i = 0; i < 30; ++i) mMenu->Update();
  ASSERT_TRUE(mMenu->mShowHat);

  // Drawn as the program draws a frame: the widgets, then their overlays.
  mMenu->mDirty = true;
  EXPECT_TRUE(mFrame.DrawScreen(mFrame.NewTarget()));
  const uint32_t* aBits = mFrame.Target().GetBits();
  ASSERT_NE(aBits, nullptr);

  EXPECT_TRUE(Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, "main-menu.png", aBits, 800, 600));

  auto Channel = [&](int x, int y, int theShift) {
    return int(aBits[size_t(y) * 800 + size_t(x)] >> theShift & 0xFF);
  };
  std::set<uint32_t> aColors(aBits, aBits + 800 * 600);
  EXPECT_GT(aColors.size(), 50u) << "the frame is all but uniform";
  // The day sky above the land is blue; the lava glows red in the crater; the jungle is green.
  EXPECT_GT(Channel(20, 150, 0), Channel(20, 150, 16)) << "no day sky";
  EXPECT_GT(Channel(398, 163, 16), Channel(398, 163, 0)) << "no lava";
  EXPECT_GT(Channel(20, 560, 8), Channel(20, 560, 16)) << "no jungle";
  // The hat the player earned, drawn over the menu at its art's offset, shows its gold rim.
  EXPECT_GT(Channel(130, 336, 16), Channel(130, 336, 0) + 60) << "no hat";
  // The adventure button carries its label: white letters on the wood.
  int aWhite = 0;
  for (int y = 253; y < 303; ++y)
    for (int x = 550; x < 750; ++x) aWhite += (aBits[size_t(y) * 800 + size_t(x)] & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(aWhite, 100) << "no label on the adventure button";
}

// The challenge selector of a player who has won cup 1: the trophy on its stand, the level buttons in
// their frames with crowns and locks, the arrows, the crossbeam with the cup's title and icon.
TEST_F(MainMenuFrameTest, TheChallengeSelectorDrawsFromTheStandinSet) {
  mGame->mProfileMgr = new Fayn::ProfileMgr();
  mGame->mProfile = mGame->mProfileMgr->AddProfile(L"Ada");
  Fayn::UserProfile& aPlayer = *mGame->mProfile;
  aPlayer.mAdvVars.mHighestLevel = 20;
  for (int i = 0; i < 10; ++i) aPlayer.mChallengeStates[i] = i < 7 ? 3 : 4;
  for (int i = 10; i < 20; ++i) aPlayer.mChallengeStates[i] = i < 12 ? 2 : 1;
  Fayn::gLastZone = 1;
  // Cup 1's levels from the data set, with their thumbnails (freed before the display goes).
  ASSERT_TRUE(mGame->mLevelMgr->LoadLevels("levels/levels.xml")) << mGame->mLevelMgr->GetErrorText();
  struct Thumbnails {
    Fayn::GameApp* mGame;
    ~Thumbnails() {
      for (auto& anEntry : mGame->mLevelThumbnails) delete anEntry.second;
      mGame->mLevelThumbnails.clear();
    }
  } aThumbnails{mGame};
  for (int i = 1; i <= 10; ++i) {
    const std::string anId = "jungle" + std::to_string(i);
    mGame->mLevelThumbnails.emplace_back(mGame->mLevelMgr->GetLevelIndex(anId),
                                         mGame->GetImage("levelthumbs_lowres/" + anId + "_thumb"));
  }
  mMenu = std::make_unique<Fayn::MainMenu>(mGame);
  mMenu->Init();
  mMenu->Resize(0, 0, 800, 600);
  mGame->mWidgetManager->AddWidget(mMenu.get());
  mMenu->InitCS();
  mMenu->RehupButtons();
  mMenu->DoChallengeScreen(false);
  for (int i = 0; i < 30; ++i) mMenu->Update();
  ASSERT_NE(mMenu->mTrophyImage, nullptr);

  mMenu->mDirty = true;
  EXPECT_TRUE(mFrame.DrawScreen(mFrame.NewTarget()));
  const uint32_t* aBits = mFrame.Target().GetBits();
  ASSERT_NE(aBits, nullptr);
  EXPECT_TRUE(
      Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, "challenge-selector.png", aBits, 800, 600));

  auto Channel = [&](int x, int y, int theShift) {
    return int(aBits[size_t(y) * 800 + size_t(x)] >> theShift & 0xFF);
  };
  // The cup's trophy is gold: its bowl left of the zone badge (centred at 304 + 97, its foot at 400).
  EXPECT_GT(Channel(385, 300, 16), Channel(385, 300, 0) + 80) << "no gold trophy";
  // The level buttons are framed in wood: the first one's frame at (123, 99).
  EXPECT_GT(Channel(124, 140, 16), Channel(124, 140, 0)) << "no frame round the first level";
  EXPECT_EQ(mMenu->mChallengeButtons[0]->mLevelId, L"jungle1");
  // Cup 2 is next: its arrow is drawn, the previous one is not.
  EXPECT_TRUE(mMenu->GetButton(Fayn::MainMenu::NEXT_CUP_BUTTON)->mVisible);
  EXPECT_FALSE(mMenu->GetButton(Fayn::MainMenu::PREV_CUP_BUTTON)->mVisible);
}

}  // namespace
