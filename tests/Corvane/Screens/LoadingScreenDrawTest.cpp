// What the loading screen draws outside its scene: the title on black, the "Loading..." label, and the
// panel with its bar, torches, texts and click image, through the recording device.
#include "LoadingScreenFixture.h"

#include "Support/RecordingRenderDevice.h"
#include "Support/Scoped3DDevice.h"

#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fayn::LoadingScreen;

class LoadingScreenDrawTest : public LoadingScreenTest {
 protected:
  void SetUp() override {
    LoadingScreenTest::SetUp();
    // The panel's pieces at x = DownScaleNum(400 - 160) = 120, on the panel line (y 499).
    for (int anId = Fayn::IMAGE_LS_BACKING_ID; anId <= Fayn::IMAGE_LS_STARFISH_ID; ++anId)
      SetManifestPlace(anId, 400, 0);
    // Made after the application, so that it records the application's drawing.
    m3DDevice = std::make_unique<Support::Scoped3DDevice>();
  }
  void TearDown() override {
    m3DDevice.reset();
    // No loading thread ran: the application must not wait for one.
    mGame->mLoadingThreadStarted = false;
    LoadingScreenTest::TearDown();
  }
  void Record() {
    Support::RenderTargetImage aTarget;
    Fayn::Graphics g(&aTarget);
    m3D().mCalls.clear();
    m3D().mBltImages.clear();
    mLabelFont->mDrawn.clear();
    mTextFont->mDrawn.clear();
    mScreen->Draw(&g);
  }
  // The image drawing calls of the last frame with their images.
  std::vector<std::pair<Fayn::Image*, Support::CallRecorder::Call>> Blts() {
    std::vector<std::pair<Fayn::Image*, Support::CallRecorder::Call>> aBlts;
    size_t anImage = 0;
    for (const auto& aCall : m3D().mCalls)
      if (aCall.mName.rfind("Blt", 0) == 0) aBlts.emplace_back(m3D().mBltImages[anImage++], aCall);
    return aBlts;
  }
  bool Drew(Fayn::Image* theImage) {
    return std::count(m3D().mBltImages.begin(), m3D().mBltImages.end(), theImage) > 0;
  }
  void SetProgress(int thePercent) {
    mGame->mLoadingThreadStarted = true;
    mGame->mNumLoadingThreadTasks = 100;
    mGame->mCompletedLoadingThreadTasks = thePercent;
  }

  Support::RecordingRenderDevice& m3D() { return m3DDevice->mDevice; }
  std::unique_ptr<Support::Scoped3DDevice> m3DDevice;
};

TEST_F(LoadingScreenDrawTest, TheTitleIsDrawnFilteredAndCentredOnBlack) {
  MakeScreen();
  Record();
  const auto& aCalls = m3D().mCalls;
  auto aFill =
      std::find_if(aCalls.begin(), aCalls.end(), [](const auto& c) { return c.mName == "WinFillRect"; });
  ASSERT_NE(aFill, aCalls.end());
  EXPECT_EQ(std::vector<double>(aFill->mArgs.begin(), aFill->mArgs.begin() + 5),
            (std::vector<double>{0, 0, 800, 600, double(0xFF000000u)}))
      << "a fill from -80 to 880, clipped to the target";
  const auto aBlts = Blts();
  ASSERT_EQ(aBlts.size(), 1u);
  EXPECT_EQ(aBlts[0].first, Fayn::IMAGE_LS_LOGO1);
  EXPECT_EQ(aBlts[0].second.mArgs[4], 398);
  EXPECT_EQ(aBlts[0].second.mArgs[5], 298);
  // The filter is switched on for this draw.
  auto aBlt =
      std::find_if(aCalls.begin(), aCalls.end(), [](const auto& c) { return c.mName.rfind("Blt", 0) == 0; });
  auto aFilter =
      std::find_if(aCalls.begin(), aBlt, [](const auto& c) { return c.mName == "SetTextureLinearFilter"; });
  ASSERT_NE(aFilter, aBlt);
  EXPECT_EQ(aFilter->mArgs, (std::vector<double>{0, 1}));
}

TEST_F(LoadingScreenDrawTest, TheLabelsDotsComeOneByOneWhileItStandsStill) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  std::vector<std::wstring> aTexts;
  for (int aCount : {0, 74, 75, 150, 225, 300}) {
    aScreen.mUpdateCount = aCount;
    Record();
    ASSERT_EQ(mLabelFont->mDrawn.size(), 1u);
    aTexts.push_back(mLabelFont->mDrawn[0].mText);
    EXPECT_EQ(mLabelFont->mDrawn[0].mX, 400 - 45) << "placed by \"Loading..\"";
    EXPECT_EQ(mLabelFont->mDrawn[0].mY, 300);
  }
  EXPECT_EQ(aTexts, (std::vector<std::wstring>{L"Loading", L"Loading", L"Loading.", L"Loading..",
                                               L"Loading...", L"Loading"}));
  CompleteLoading();
  Record();
  EXPECT_TRUE(mLabelFont->mDrawn.empty());
}

TEST_F(LoadingScreenDrawTest, TheBarAndTorchesFollowTheProgress) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  Step(128);  // the panel has faded in
  Fayn::IMAGE_LS_REDLOADINGBAR->mWidth = 40;
  struct Case {
    int mPercent;
    int mFill;
    Fayn::Image* mLeftTorch;
    Fayn::Image* mRightTorch;
  };
  const Case kCases[] = {
      {5, 2, Fayn::IMAGE_LS_L_TIKI01, Fayn::IMAGE_LS_R_TIKI01},
      {6, 2, Fayn::IMAGE_LS_L_TIKI02, Fayn::IMAGE_LS_R_TIKI01},
      {50, 20, Fayn::IMAGE_LS_L_TIKI02, Fayn::IMAGE_LS_R_TIKI01},
      {95, 38, Fayn::IMAGE_LS_L_TIKI02, Fayn::IMAGE_LS_R_TIKI02},
      {100, 40, Fayn::IMAGE_LS_L_TIKI02, Fayn::IMAGE_LS_R_TIKI02},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mPercent);
    SetProgress(aCase.mPercent);
    Record();
    for (const auto& [anImage, aCall] : Blts()) {
      if (anImage == Fayn::IMAGE_LS_REDLOADINGBAR) {
        // The right-hand end of the bar's picture, as long as the share done.
        EXPECT_EQ(std::vector<double>(aCall.mArgs.begin(), aCall.mArgs.begin() + 6),
                  (std::vector<double>{double(40 - aCase.mFill), 0, double(aCase.mFill), 4, 120, 499}));
      }
      if (anImage == Fayn::IMAGE_LS_STARFISH) {
        EXPECT_EQ(aCall.mName, "BltRotated");
        EXPECT_EQ(aCall.mArgs[4], 120 + aCase.mFill - 20);
        EXPECT_NEAR(aCall.mArgs[8], -100 * aCase.mPercent / 100.0, 1e-9);
      }
    }
    EXPECT_TRUE(Drew(aCase.mLeftTorch));
    EXPECT_TRUE(Drew(aCase.mRightTorch));
    EXPECT_TRUE(Drew(Fayn::IMAGE_LS_STARFISH));
  }
  EXPECT_EQ(aScreen.mTextIndex, 0);
  ASSERT_EQ(mTextFont->mDrawn.size(), 1u);
  EXPECT_EQ(mTextFont->mDrawn[0].mText, L"Riding waves...") << "a first run tells the back story";
}

TEST_F(LoadingScreenDrawTest, TheTextFadesWithThePanelThenPulsesAndGivesWayToTheClickImage) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  struct Case {
    float mPanel;
    float mClick;
    int mTextAlpha;  // -1: no text
    bool mClickImage;
    bool mRedBar;
  };
  SetProgress(50);
  aScreen.mUpdateCount = 32;  // a quarter of the pulse: 64 above its floor of 127
  const Case kCases[] = {
      {100, 0, 100, false, true},
      {255, 0, 127 + 64, false, true},
      {255, 60, 195, true, true},
      {255, 255, -1, true, false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mClick);
    aScreen.mPanelAlpha = aCase.mPanel;
    aScreen.mClickAlpha = aCase.mClick;
    Record();
    if (aCase.mTextAlpha < 0) {
      EXPECT_TRUE(mTextFont->mDrawn.empty());
    } else {
      ASSERT_EQ(mTextFont->mDrawn.size(), 1u);
      EXPECT_EQ(mTextFont->mDrawn[0].mColor.mAlpha, aCase.mTextAlpha);
    }
    EXPECT_EQ(Drew(Fayn::IMAGE_LS_CLICKTXT), aCase.mClickImage);
    EXPECT_EQ(Drew(Fayn::IMAGE_LS_GREENLOADEDBAR), aCase.mClick > 0);
    EXPECT_EQ(Drew(Fayn::IMAGE_LS_REDLOADINGBAR), aCase.mRedBar);
  }
}

TEST_F(LoadingScreenDrawTest, AfterTheClickOnlyTheRisingBlackAndThePanelAreDrawn) {
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  Step(128);  // the panel has faded in
  CompleteLoading();
  aScreen.MouseDown(1, 1, 1);
  Step(10);
  Record();
  EXPECT_FALSE(Drew(Fayn::IMAGE_LS_HAPPYSKY_BKGRND));
  EXPECT_TRUE(Drew(Fayn::IMAGE_LS_BACKING));
  const auto& aCalls = m3D().mCalls;
  auto aLast =
      std::find_if(aCalls.rbegin(), aCalls.rend(), [](const auto& c) { return c.mName == "WinFillRect"; });
  ASSERT_NE(aLast, aCalls.rend());
  EXPECT_EQ(uint32_t(aLast->mArgs[4]), 0x32000000u) << "black at 50, over everything";
  Step(51);
  Record();
  EXPECT_FALSE(Drew(Fayn::IMAGE_LS_BACKING)) << "the panel goes once the black is full";
}

// A flash over the black stages shows white at its opacity over black, which is the grey of that level:
// the black is filled with that grey at once, and the flash is blended only over the title's piece drawn on
// it; over the storm it is blended over everything.
TEST_F(LoadingScreenDrawTest, AFlashOnBlackIsItsGreyAndBlendsOnlyOverTheLogo) {
  struct Case {
    const char* mName;
    int mStage;
    bool mFlashOn;
    int mFlashCount;
    float mFlashAlpha;
    // The fills in order: x, y, width, height and colour.
    std::vector<std::vector<double>> mFills;
    bool mDrawsPiece;
  };
  const double kWhole[4] = {0, 0, 800, 600};
  auto Fill = [&](const double* r, uint32_t theColor) {
    return std::vector<double>{r[0], r[1], r[2], r[3], double(theColor)};
  };
  // The flash pieces of the title, 4 x 4 here, at (DownScaleNum(341), 0).
  const double kPiece[4] = {170, 0, 4, 4};
  const Case kCases[] = {
      {"a flash with a piece of the title",
       1,
       true,
       2,
       150.5f,
       {Fill(kWhole, 0xFF969696u), Fill(kPiece, 0x96FFFFFFu)},
       true},
      {"a flash dying away between pieces", 1, false, 2, 90.0f, {Fill(kWhole, 0xFF5A5A5Au)}, false},
      {"a piece without a flash", 1, true, 3, 0.0f, {Fill(kWhole, 0xFF000000u)}, true},
      {"the first flash at full white",
       1,
       true,
       1,
       255.0f,
       {Fill(kWhole, 0xFFFFFFFFu), Fill(kPiece, 0xFFFFFFFFu)},
       true},
  };
  for (const Case& c : kCases) {
    LoadingScreen& aScreen = MakeScreen();
    aScreen.mStage = c.mStage;
    aScreen.mFlashOn = c.mFlashOn;
    aScreen.mFlashCount = c.mFlashCount;
    aScreen.mFlashAlpha = c.mFlashAlpha;
    Record();
    std::vector<std::vector<double>> aFills;
    for (const auto& aCall : m3D().mCalls)
      if (aCall.mName == "WinFillRect") aFills.emplace_back(aCall.mArgs.begin(), aCall.mArgs.begin() + 5);
    EXPECT_EQ(aFills, c.mFills) << c.mName;
    EXPECT_EQ(Drew(Fayn::GetImageById(Fayn::IMAGE_LS_LOGO1_ID + c.mFlashCount)), c.mDrawsPiece) << c.mName;
  }

  // Over the storm the flash covers the whole scene.
  LoadingScreen& aScreen = MakeScreen();
  RunToLoading();
  aScreen.mFlashAlpha = 200.0f;
  Record();
  const auto& aCalls = m3D().mCalls;
  auto aLast =
      std::find_if(aCalls.rbegin(), aCalls.rend(), [](const auto& c) { return c.mName == "WinFillRect"; });
  ASSERT_NE(aLast, aCalls.rend());
  EXPECT_EQ(std::vector<double>(aLast->mArgs.begin(), aLast->mArgs.begin() + 5), Fill(kWhole, 0xC8FFFFFFu));
}

}  // namespace
