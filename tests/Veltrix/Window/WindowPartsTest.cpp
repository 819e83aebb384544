// On an X server with the software rasteriser a present shows the window only where the picture changed;
// the window must still show every frame whole: when the window changes size (SDL's full screen, which no
// window manager carries out here, reports a size the window never takes), and when the window system
// refuses a part, which must never end the program. Runs under xvfb-run (its own CTest entry); skipped on
// the other video drivers.
#include <SDL.h>

#include "Support/HeadlessDevice.h"
#include "Veltrix/TestHooks.h"
#include "Window/WindowFunctions.h"
#include "WindowShownPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

bool OnX11() {
  const char* aDriver = std::getenv("SDL_VIDEODRIVER");
  return aDriver != nullptr && std::strcmp(aDriver, "x11") == 0 && std::getenv("DISPLAY") != nullptr;
}

// Each frame: a blue background and one yellow box.
struct Box {
  DWORD mX, mY, mWidth, mHeight;
};
constexpr uint32_t kBackground = 0x2040C0u;
constexpr uint32_t kBoxColour = 0xFFFF00u;

class WindowPartsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 128, kHeight = 96;

  void SetUp() override {
    if (!OnX11())
      GTEST_SKIP() << "needs SDL's X11 driver and a display (its CTest entry runs under xvfb-run)";
    mWindow =
        CreateWindowExA(0, "NoClass", nullptr, 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(mWindow, nullptr);
    __ShowWindow(mWindow, SW_SHOW);  // the server keeps the pixels of a window on the screen only
    mDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(mDirect3D, nullptr);
    D3DPRESENT_PARAMETERS aParameters = Parameters();
    ASSERT_EQ(mDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, mWindow, 0x40, &aParameters, &mDevice), D3D_OK);
    ASSERT_EQ(aParameters.BackBufferWidth, UINT(kWidth));
    ASSERT_EQ(aParameters.BackBufferHeight, UINT(kHeight));
    Veltrix::TestHooks::ResetCounters();
  }
  void TearDown() override {
    Veltrix::TestHooks::ClearFailures();
    if (mDevice) {
      EXPECT_EQ(mDevice->Release(), 0u);
    }
    if (mDirect3D) mDirect3D->Release();
    if (mWindow) DestroyWindow(mWindow);
  }

  // A back buffer of the window's size (0 x 0 asks the device for it).
  D3DPRESENT_PARAMETERS Parameters() const {
    D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(0, 0);
    aParameters.hDeviceWindow = mWindow;
    aParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return aParameters;
  }
  static SDL_Window* Host() { return SDL_GL_GetCurrentWindow(); }

  // Draws the frame with theBox over a back buffer of theWidth x theHeight and presents it.
  void Present(const Box& theBox, UINT theWidth, UINT theHeight) {
    const D3DVIEWPORT9 aWhole{0, 0, theWidth, theHeight, 0.0f, 1.0f};
    ASSERT_EQ(mDevice->SetViewport(&aWhole), D3D_OK);
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | kBackground, 1.0f, 0), D3D_OK);
    const D3DVIEWPORT9 aBoxPort{theBox.mX, theBox.mY, theBox.mWidth, theBox.mHeight, 0.0f, 1.0f};
    ASSERT_EQ(mDevice->SetViewport(&aBoxPort), D3D_OK);
    ASSERT_EQ(mDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | kBoxColour, 1.0f, 0), D3D_OK);
    ASSERT_EQ(mDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }
  // The pixels of theWidth x theHeight the window shows that are not those of the frame with theBox.
  static int WrongPixels(const Box& theBox, int theWidth, int theHeight) {
    const std::vector<uint32_t> aShown = WindowTest::ShownPixels(Host(), theWidth, theHeight);
    if (aShown.size() != size_t(theWidth) * theHeight) return theWidth * theHeight;
    int aWrong = 0;
    for (int y = 0; y < theHeight; ++y)
      for (int x = 0; x < theWidth; ++x) {
        const bool isBox = DWORD(x) >= theBox.mX && DWORD(x) < theBox.mX + theBox.mWidth &&
                           DWORD(y) >= theBox.mY && DWORD(y) < theBox.mY + theBox.mHeight;
        aWrong += aShown[size_t(y) * theWidth + x] != (isBox ? kBoxColour : kBackground);
      }
    return aWrong;
  }

  HWND mWindow = nullptr;
  IDirect3D9* mDirect3D = nullptr;
  IDirect3DDevice9* mDevice = nullptr;
};

TEST_F(WindowPartsTest, AWindowShownInPartsShowsEveryFrameWhole) {
  // The box moved from frame to frame (or not at all).
  const Box kBoxes[] = {
      {8, 8, 16, 12}, {70, 50, 20, 30}, {70, 50, 20, 30}, {0, 80, 128, 16}, {100, 0, 28, 10}};
  for (const Box& aBox : kBoxes) {
    Present(aBox, kWidth, kHeight);
    EXPECT_EQ(WrongPixels(aBox, kWidth, kHeight), 0) << "box at " << aBox.mX << "," << aBox.mY;
  }
  // The frames after the first were shown in part (the unchanged one shows nothing new at all).
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mPartPresents, 3u);
}

// The window changes size between frames, and the back buffer is made again at the window's size: the
// parts of the last frame lie outside a smaller one. Every change is shown whole, and the frames after it
// in part again.
TEST_F(WindowPartsTest, AWindowThatChangesSizeShowsEveryFrameWhole) {
  struct Change {
    const char* mName;
    std::function<void()> mDo;
  };
  const Change kChanges[] = {
      {"SDL's full screen, which no window manager carries out",
       [] { SDL_SetWindowFullscreen(Host(), SDL_WINDOW_FULLSCREEN_DESKTOP); }},
      {"back from full screen", [] { SDL_SetWindowFullscreen(Host(), 0); }},
      {"the window grows", [] { SDL_SetWindowSize(Host(), 160, 120); }},
      {"the window shrinks", [] { SDL_SetWindowSize(Host(), 96, 64); }},
  };
  Present(Box{8, 8, 100, 70}, kWidth, kHeight);
  for (const Change& aChange : kChanges) {
    SCOPED_TRACE(aChange.mName);
    aChange.mDo();
    SDL_PumpEvents();
    int aWidth = 0, aHeight = 0;
    ASSERT_TRUE(WindowTest::ShownSize(Host(), aWidth, aHeight));
    D3DPRESENT_PARAMETERS aParameters = Parameters();
    ASSERT_EQ(mDevice->Reset(&aParameters), D3D_OK);
    // The back buffer has the window's size as the window system has it, whatever SDL reports.
    ASSERT_EQ(aParameters.BackBufferWidth, UINT(aWidth));
    ASSERT_EQ(aParameters.BackBufferHeight, UINT(aHeight));
    const uint64_t aPartsBefore = Veltrix::TestHooks::GetCounters().mPartPresents;
    const Box aWhole{4, 4, DWORD(aWidth) - 8, DWORD(aHeight) - 8};
    Present(aWhole, UINT(aWidth), UINT(aHeight));
    EXPECT_EQ(WrongPixels(aWhole, aWidth, aHeight), 0);
    const Box aPart{2, 2, 10, 10};
    Present(aPart, UINT(aWidth), UINT(aHeight));
    EXPECT_EQ(WrongPixels(aPart, aWidth, aHeight), 0);
    EXPECT_EQ(Veltrix::TestHooks::GetCounters().mPartPresents, aPartsBefore + 1);
  }
}

// A part the window system refuses (placed off its back buffer here, as a size from before a change of the
// window would place it) raises an error there that the program survives, and the frame is shown whole.
TEST_F(WindowPartsTest, ARefusedPartIsShownWholeAndTheProgramGoesOn) {
  const Box kFirst{8, 8, 16, 12}, kSecond{70, 50, 20, 30}, kThird{30, 20, 10, 10};
  Present(kFirst, kWidth, kHeight);
  Veltrix::TestHooks::FailNext("CopySubBuffer", E_FAIL);
  Present(kSecond, kWidth, kHeight);
  EXPECT_EQ(WrongPixels(kSecond, kWidth, kHeight), 0);
  // The whole present put the window back in step: the next frame is shown in part again.
  const uint64_t aPartsBefore = Veltrix::TestHooks::GetCounters().mPartPresents;
  Present(kThird, kWidth, kHeight);
  EXPECT_EQ(WrongPixels(kThird, kWidth, kHeight), 0);
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mPartPresents, aPartsBefore + 1);
}

}  // namespace
