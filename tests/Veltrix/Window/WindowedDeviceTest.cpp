// A device made on a window of the platform layer presents into it; its capture is what was drawn.
#include "Support/HeadlessDevice.h"
#include "Support/OffscreenVideo.h"
#include "Veltrix/Capture.h"
#include "Veltrix/RetracePacing.h"
#include "Window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

class WindowedDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Support::UseOffscreenVideo(); }

  void SetUp() override {
    mWindow =
        CreateWindowExA(0, "NoClass", nullptr, 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(mWindow, nullptr);
    // The window comes first, as in the game: the context is then SDL's and can draw into it.
    mDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(mDirect3D, nullptr);
  }
  void TearDown() override {
    if (mDevice) {
      EXPECT_EQ(mDevice->Release(), 0u);
    }
    if (mDirect3D) mDirect3D->Release();
    if (mWindow) DestroyWindow(mWindow);
  }

  static constexpr int kWidth = 96, kHeight = 64;
  HWND mWindow = nullptr;
  IDirect3D9* mDirect3D = nullptr;
  IDirect3DDevice9* mDevice = nullptr;
};

TEST_F(WindowedDeviceTest, PresentsWhatWasDrawnIntoTheWindow) {
  RECT aClient{};
  ASSERT_TRUE(GetClientRect(mWindow, &aClient));
  // A back-buffer size of 0 takes the window's.
  D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(0, 0);
  aParameters.hDeviceWindow = mWindow;
  aParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  ASSERT_EQ(mDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, mWindow, 0x40, &aParameters, &mDevice), D3D_OK);
  EXPECT_EQ(aParameters.BackBufferWidth, UINT(aClient.right));
  EXPECT_EQ(aParameters.BackBufferHeight, UINT(aClient.bottom));
  const UINT aWidth = aParameters.BackBufferWidth, aHeight = aParameters.BackBufferHeight;

  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF3060C0, 1.0f, 0), D3D_OK);
  const D3DVIEWPORT9 aTopRow{0, 0, aWidth, 1, 0.0f, 1.0f};
  ASSERT_EQ(mDevice->SetViewport(&aTopRow), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFF00, 1.0f, 0), D3D_OK);
  ASSERT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  std::vector<uint32_t> aPixels(size_t(aWidth) * aHeight);
  ASSERT_TRUE(Veltrix::CaptureLastPresent(aWidth, aHeight, aPixels.data()));
  EXPECT_EQ(aPixels[0], 0xFFFFFF00u);
  EXPECT_EQ(aPixels[aWidth - 1], 0xFFFFFF00u);
  EXPECT_EQ(aPixels[aWidth], 0xFF3060C0u);
  EXPECT_EQ(aPixels.back(), 0xFF3060C0u);
  // A second frame, the swap interval now 1.
  D3DPRESENT_PARAMETERS aReset = aParameters;
  aReset.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  ASSERT_EQ(mDevice->Reset(&aReset), D3D_OK);
  ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
  ASSERT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  ASSERT_TRUE(Veltrix::CaptureLastPresent(aWidth, aHeight, aPixels.data()));
  EXPECT_EQ(aPixels[0], 0xFF00FF00u);
}

// The offscreen driver's swap returns at once whatever the interval: a present that waits for the retrace
// still keeps a display frame between presents, one that does not wait is not held.
TEST_F(WindowedDeviceTest, PresentsThatWaitForTheRetraceAreAFrameApart) {
  D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(0, 0);
  aParameters.hDeviceWindow = mWindow;
  aParameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  ASSERT_EQ(mDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, mWindow, 0x40, &aParameters, &mDevice), D3D_OK);
  // The offscreen display reports no rate, which is taken as 60 Hz.
  const int aRefresh = 60;
  const auto aStart = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) ASSERT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  const auto anElapsed = std::chrono::steady_clock::now() - aStart;
  // Nine gaps of a frame each, less a millisecond apiece for the whole-millisecond sleeps.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::microseconds>(anElapsed).count(),
            9 * (1000000 / aRefresh - 1000));
}

TEST(RetracePacingTest, WaitsOutTheRestOfTheDisplayFrame) {
  struct Case {
    uint64_t mLastSwapEnd, mNow;
    int mRefresh;
    uint32_t mWaitMs;
  } const kCases[] = {
      {0, 5, 60, 0},         // the first present
      {1000, 1000, 60, 17},  // at once: all of a 60 Hz frame (16.67 ms), rounded up
      {1000, 11000, 60, 7},  // 10 ms into it
      {1000, 17000, 60, 1},  // a third of a millisecond left still waits one
      {1000, 17667, 60, 0},  // a frame has gone by
      {1000, 1000, 0, 17},   // no rate reported: 60 Hz
      {1000, 1000, 144, 7},  // a faster display
      {5000, 1000, 60, 0},   // the clock went backwards
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Veltrix::RetraceWaitMs(c.mLastSwapEnd, c.mNow, 1000000, c.mRefresh), c.mWaitMs)
        << c.mLastSwapEnd << " " << c.mNow << " " << c.mRefresh;
}

TEST_F(WindowedDeviceTest, AHandleThatIsNoWindowIsNotAvailable) {
  D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(16, 16);
  aParameters.hDeviceWindow = reinterpret_cast<HWND>(uintptr_t(0x10));
  EXPECT_EQ(mDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x40, &aParameters, &mDevice),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(mDevice, nullptr);
  // Without a window the device is headless, as ever.
  aParameters.hDeviceWindow = nullptr;
  ASSERT_EQ(mDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x40, &aParameters, &mDevice), D3D_OK);
}

}  // namespace
