// One real frame of the main menu on Mesa's software rasteriser, from the stand-in data set at the 600
// art set, drawn as the program draws a frame: the panoramas, the lava, the welcome line, a bubble text,
// the buttons and the decorations over them. The picture is written as a PNG for review (no golden image:
// the stand-in art may change); a few pixels are checked against what the art puts there. Without a GL
// context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/StandinFrame.h"

#include "Corvane/Screens/MainMenu.h"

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
    if (!mFrame.Start(mGame, 800, 600))
      GTEST_SKIP() << "no OpenGL 3.3 core context on Mesa's software rasteriser through EGL: no frame drawn";
    for (const char* aGroup : {"CommonGame", "MenuRelated"}) ASSERT_TRUE(mFrame.Load(aGroup));
    // The menu's fonts belong to no group: the stand-in set loads them with its common group, and their
    // globals are filled here as the program's start-up fills them.
    for (Fayn::ResourceId anId :
         {Fayn::FONT_MM_44_ID, Fayn::FONT_MM_32_ID, Fayn::FONT_MM_26_ID, Fayn::FONT_CCBATTLECRY26_ID}) {
      Fayn::Font*& aGlobal = Fayn::GetFontRefById(anId);
      mFontGlobals.emplace_back(&aGlobal, aGlobal);
      aGlobal = mFrame.mManager->GetFont(Fayn::GetStringIdById(anId));
      ASSERT_NE(aGlobal, nullptr) << Fayn::GetStringIdById(anId);
    }
  }
  void TearDown() override {
    if (mMenu != nullptr) {
      mGame->mWidgetManager->RemoveWidget(mMenu.get());
      mMenu.reset();
    }
    mTarget.reset();
    for (auto& [aGlobal, anOld] : mFontGlobals) *aGlobal = anOld;
    mFrame.Stop();
    PlayfieldTest::TearDown();
  }

  Support::StandinFrame mFrame;
  std::vector<std::pair<Fayn::Font**, Fayn::Font*>> mFontGlobals;
  std::unique_ptr<Fayn::DDImage> mTarget;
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

  mTarget = std::make_unique<Fayn::DDImage>(mFrame.mDisplay.mDisplay.get());
  mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  mTarget->Create(800, 600);
  // Drawn as the program draws a frame: the widgets, then their overlays.
  Fayn::WidgetManager& aManager = *mGame->mWidgetManager;
  Fayn::MemoryImage* aScreen = aManager.mScreenImage;
  aManager.mScreenImage = mTarget.get();
  mMenu->mDirty = true;
  EXPECT_TRUE(aManager.DrawScreen());
  aManager.mScreenImage = aScreen;
  mFrame.mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  const uint32_t* aBits = mTarget->GetBits();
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

}  // namespace
