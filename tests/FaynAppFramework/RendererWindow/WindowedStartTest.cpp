// The Direct3D 9 device started from a display with a window presents into it: what was drawn is what the
// capture of the presented frame shows.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/D3D9Interface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/HeadlessDevice.h"
#include "Support/HeadlessRenderer.h"
#include "Support/OffscreenVideo.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Veltrix/Capture.h"
#include "Window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// The device is made here, not by the environment: the leak checker's options for programs with one.
SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()

namespace {

// Each test gets its own window and a rig of application, display and device. The device is not
// started in SetUp, so a test can first change the display's size or mode and then call
// InitFromDDInterface.
class WindowedStartTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 96, kHeight = 64;

  // Runs once before the first SetUp, because the video driver has to be chosen before a window is
  // created.
  static void SetUpTestSuite() { Support::UseOffscreenVideo(); }

  void SetUp() override {
    // Points the data folder at a temporary one before the application object is built, keeping
    // its files out of the user's own.
    mEnv.Set("XDG_DATA_HOME", mFolder.Path().string());
    mWindow =
        CreateWindowExA(0, "NoClass", nullptr, 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(mWindow, nullptr);
    // The client area can be smaller than the window, so the sizes used from here on are the
    // measured ones and not kWidth and kHeight.
    RECT aClient{};
    ASSERT_TRUE(GetClientRect(mWindow, &aClient));
    mClientWidth = int(aClient.right);
    mClientHeight = int(aClient.bottom);
    mRig = std::make_unique<Support::DisplayWithDevice>(mWindow, mClientWidth, mClientHeight);
    mApp = mRig->mApp.get();
    mDisplay = mRig->mDisplay.get();
    mInterface = mRig->mInterface.get();
  }

  void TearDown() override {
    // The rig goes before the window, since its device presents into that window. GoogleTest also
    // calls this after a failed SetUp, when either may be null.
    mRig.reset();
    if (mWindow) DestroyWindow(mWindow);
  }

  // A failed ASSERT in here leaves this helper but not the test that called it; the test goes on,
  // marked as failed.
  void FillScreen(const Fayn::TRect<int>& theRect, const Fayn::Color& theColor) {
    ASSERT_TRUE(mRig->FillScreen(theRect, theColor));
  }

  // If the capture fails the pixels stay zero, which matches none of the expected colours because
  // those all have full alpha.
  std::vector<uint32_t> Capture() {
    std::vector<uint32_t> aPixels(size_t(mClientWidth) * mClientHeight);
    EXPECT_TRUE(Veltrix::CaptureLastPresent(UINT(mClientWidth), UINT(mClientHeight), aPixels.data()));
    return aPixels;
  }

  // Members are destroyed in reverse order: the environment variable is restored before the folder
  // it names is removed.
  TestSupport::ScopedTempFolder mFolder;
  TestSupport::ScopedEnv mEnv;
  HWND mWindow = nullptr;
  int mClientWidth = 0, mClientHeight = 0;
  std::unique_ptr<Support::DisplayWithDevice> mRig;
  // These three pointers are borrowed from mRig and are valid for as long as it exists.
  Fayn::FaynAppBase* mApp = nullptr;
  Fayn::DDInterface* mDisplay = nullptr;
  Fayn::D3D9Interface* mInterface = nullptr;
};

TEST_F(WindowedStartTest, AFramePresentsAsDrawn) {
  ASSERT_TRUE(mInterface->InitFromDDInterface(mDisplay, nullptr, false, nullptr))
      << Fayn::D3DInterface::sErrorString;
  ASSERT_NE(mDisplay->mScreenSurface, nullptr);
  FillScreen(Fayn::TRect<int>(0, 0, mClientWidth, mClientHeight), Fayn::Color(0, 0, 255));
  // Drawn second, over the blue. Yellow and blue share no channel, so swapped colour channels
  // would show as well as a flipped picture.
  FillScreen(Fayn::TRect<int>(0, 0, mClientWidth, 2), Fayn::Color(255, 255, 0));
  ASSERT_TRUE(Support::PresentScreen(*mInterface, *mDisplay, mClientWidth, mClientHeight));
  const std::vector<uint32_t> aPixels = Capture();
  // The top rows stay on top.
  EXPECT_EQ(aPixels[0], 0xFFFFFF00u);
  // The last pixel of row 1, the end of the two-row band; the next check is the first pixel of row
  // 2.
  EXPECT_EQ(aPixels[size_t(mClientWidth) + mClientWidth - 1], 0xFFFFFF00u);
  EXPECT_EQ(aPixels[size_t(mClientWidth) * 2], 0xFF0000FFu);
  EXPECT_EQ(aPixels.back(), 0xFF0000FFu);
}

TEST_F(WindowedStartTest, ANarrowerBufferPresentedInTheMiddleHasBlackBars) {
  // The display draws 64 wide and presents at x 16 of the window.
  mDisplay->mWidth = 64;
  ASSERT_TRUE(mInterface->InitFromDDInterface(mDisplay, nullptr, false, nullptr))
      << Fayn::D3DInterface::sErrorString;
  FillScreen(Fayn::TRect<int>(0, 0, 64, mClientHeight), Fayn::Color(255, 255, 255));
  const RECT aSource{0, 0, 64, mClientHeight};
  // 80 - 16 = 64, the width of the source, so the picture is moved but not stretched and its edges
  // stay sharp.
  const RECT aDest{16, 0, 80, mClientHeight};
  ASSERT_TRUE(Support::PresentScreen(*mInterface, *mDisplay, 64, mClientHeight, &aSource, &aDest))
      << Fayn::D3DInterface::sErrorString;
  const std::vector<uint32_t> aPixels = Capture();
  const size_t aRow = size_t(mClientWidth) * (mClientHeight / 2);
  // Columns 15 and 16, then 79 and 80, are the pixel pairs on either side of the two edges, so a
  // shift by one pixel would fail.
  EXPECT_EQ(aPixels[aRow + 15], 0xFF000000u);
  EXPECT_EQ(aPixels[aRow + 16], 0xFFFFFFFFu);
  EXPECT_EQ(aPixels[aRow + 79], 0xFFFFFFFFu);
  EXPECT_EQ(aPixels[aRow + 80], 0xFF000000u);
}

TEST_F(WindowedStartTest, FullScreenWithoutAMatchingModeTakesTheWindowsSize) {
  // No adapter mode is 123 x 77: the back buffer takes the client area, with a depth surface of the larger
  // of the two sizes.
  mDisplay->mIsWindowed = false;
  mDisplay->mWidth = 123;
  mDisplay->mHeight = 77;
  ASSERT_TRUE(mInterface->InitFromDDInterface(mDisplay, nullptr, false, nullptr))
      << Fayn::D3DInterface::sErrorString;
  EXPECT_EQ(mInterface->mPresentParams.SwapEffect, D3DSWAPEFFECT_DISCARD);
  // The automatic depth surface would have the back buffer's size. It is off here, and mZBuffer is
  // a surface of its own.
  EXPECT_FALSE(mInterface->mPresentParams.EnableAutoDepthStencil);
  EXPECT_EQ(int(mInterface->mPresentParams.BackBufferWidth), mClientWidth);
  EXPECT_EQ(int(mInterface->mPresentParams.BackBufferHeight), mClientHeight);
  ASSERT_NE(mInterface->mZBuffer, nullptr);
  D3DSURFACE_DESC aDesc{};
  ASSERT_EQ(mInterface->mZBuffer->GetDesc(&aDesc), D3D_OK);
  // Drawing uses the display's 123 x 77 while the back buffer has the client size, so the depth
  // surface has to cover the larger value in each direction.
  EXPECT_EQ(int(aDesc.Width), std::max(123, mClientWidth));
  EXPECT_EQ(int(aDesc.Height), std::max(77, mClientHeight));
  // The reset path makes the depth surface again.
  Veltrix::TestHooks::FailNext("Present", D3DERR_DRIVERINTERNALERROR);
  // The injected error makes the present go through a device reset and still report success. The
  // depth surface does not survive a reset, so it must exist again afterwards.
  EXPECT_TRUE(Support::PresentScreen(*mInterface, *mDisplay, 123, 77)) << Fayn::D3DInterface::sErrorString;
  EXPECT_NE(mInterface->mZBuffer, nullptr);
  // Drops any injected failure not yet used up, so that it cannot hit a later test.
  Veltrix::TestHooks::ClearFailures();
}

}  // namespace
