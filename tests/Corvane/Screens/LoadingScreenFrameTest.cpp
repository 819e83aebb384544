// One real frame of the loading screen on Mesa's software rasteriser, from the stand-in data set at the
// 600 art set: the storm at sea while the loading thread works, with the raft some way on its travel, a
// bolt under a cloud and the panel with its half-full bar, lit left torch, status text and "Loading..."
// label. The picture is written as a PNG for review (no golden image: the stand-in art may change); a few
// pixels are checked against what the art puts there. Without a GL context the test is skipped.
#include "Support/PlayfieldFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/StandinFrame.h"
#include "Support/SkipOutsideCI.h"

#include "Corvane/Screens/LoadingScreen.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

// The program's leak-checker options for the headless device are stated once, with the menu's frame.

namespace {

class LoadingScreenFrameTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    // A per-user folder of the test's own, without a player file: the back story is told.
    UseOwnUserFolder("loading-frame-user");
    if (!mFrame.Start(mGame, 800, 600)) SUPPORT_SKIP_OUTSIDE_CI(mFrame.Missing() + ": no frame drawn");
    // The screen's images, and its two fonts from the group the program loads before the screen.
    for (const char* aGroup : {"Init", "LoadScreen"}) ASSERT_TRUE(mFrame.Load(aGroup));
    ASSERT_NE(Fayn::FONT_SHAG68, nullptr);
    ASSERT_NE(Fayn::FONT_TEXT24, nullptr);
  }
  void TearDown() override {
    if (mScreen != nullptr) {
      mGame->mWidgetManager->RemoveWidget(mScreen.get());
      mScreen.reset();
    }
    mTarget.reset();
    // No loading thread ran: the application must not wait for one.
    mGame->mLoadingThreadStarted = false;
    mFrame.Stop();
    Fayn::gLoadingSwayLimit = 0.08726f;
    PlayfieldTest::TearDown();
  }
  void Step() {
    ++mGame->mUpdateCount;
    mScreen->Update();
  }
  // Draws as the program draws a frame: the widgets, then their overlays.
  void DrawFrame() {
    Fayn::WidgetManager& aManager = *mGame->mWidgetManager;
    Fayn::MemoryImage* aScreen = aManager.mScreenImage;
    aManager.mScreenImage = mTarget.get();
    mScreen->mDirty = true;
    EXPECT_TRUE(aManager.DrawScreen());
    aManager.mScreenImage = aScreen;
    mFrame.mDisplay.mInterface->Flush(Fayn::RenderDevice3D::FLUSHF_CurrentScene);
  }

  Support::StandinFrame mFrame;
  std::unique_ptr<Fayn::DDImage> mTarget;
  std::unique_ptr<Fayn::LoadingScreen> mScreen;
};

TEST_F(LoadingScreenFrameTest, TheStormAtSeaDrawsFromTheStandinSet) {
  mScreen = std::make_unique<Fayn::LoadingScreen>();
  mScreen->Resize(0, 0, 800, 600);
  mGame->mWidgetManager->AddWidget(mScreen.get());
  mTarget = std::make_unique<Fayn::DDImage>(mFrame.mDisplay.mDisplay.get());
  mTarget->AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  mTarget->Create(800, 600);

  // The first frame starts the logo stage (drawn where nothing keeps it); then the storm, and the loading
  // thread at 45 of 100 tasks.
  {
    Fayn::MemoryImage aFirst;
    aFirst.Create(800, 600);
    Fayn::Graphics g(&aFirst);
    mScreen->Draw(&g);
  }
  for (int i = 0; i < 1000 && !mScreen->CanLoad(); ++i) Step();
  ASSERT_TRUE(mScreen->CanLoad());
  mGame->mLoadingThreadStarted = true;
  mGame->mNumLoadingThreadTasks = 100;
  mGame->mCompletedLoadingThreadTasks = 45;
  for (int i = 0; i < 3000; ++i) Step();
  auto HasBolt = [&] {
    for (const Fayn::LoadingCloud& aCloud : mScreen->mClouds)
      if (aCloud.mBoltImage != nullptr) return true;
    return false;
  };
  for (int i = 0; i < 5000 && !HasBolt(); ++i) Step();
  ASSERT_TRUE(HasBolt());
  ASSERT_EQ(mScreen->mPanelAlpha, 255);

  DrawFrame();
  // Read back once, after the last frame.
  const uint32_t* aBits = mTarget->GetBits();
  ASSERT_NE(aBits, nullptr);
  EXPECT_TRUE(Support::WriteReviewFrame(PELLACORD_TEST_OUTPUT_DIR, "loading-screen.png", aBits, 800, 600));

  auto Channel = [&](int x, int y, int theShift) {
    return int(aBits[size_t(y) * 800 + size_t(x)] >> theShift & 0xFF);
  };
  std::set<uint32_t> aColors(aBits, aBits + 800 * 600);
  EXPECT_GT(aColors.size(), 50u) << "the frame is all but uniform";
  // The sea is blue-green under the dark sky; the red bar is filled to the left of its middle; the left
  // torch burns (loading is past its start); the raft's logs are brown.
  EXPECT_GT(Channel(500, 460, 0), Channel(500, 460, 16) + 40) << "no sea";
  EXPECT_GT(Channel(250, 515, 16), Channel(250, 515, 0) + 60) << "no red bar";
  EXPECT_LT(Channel(560, 515, 16), 120) << "the bar is not yet full";
  EXPECT_GT(Channel(131, 235, 16), Channel(131, 235, 0) + 80) << "no torch flame";
  EXPECT_GT(Channel(220, 410, 16), Channel(220, 410, 0) + 20) << "no raft";
}

}  // namespace
