// On an X server with the software rasteriser a present shows the window only where the picture changed;
// the window must still show every frame whole. Runs under xvfb-run (its own CTest entry); skipped on the
// other video drivers.
#include <SDL.h>

#include "Support/HeadlessDevice.h"
#include "Veltrix/TestHooks.h"
#include "Window/WindowFunctions.h"
#include "WindowShownPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool OnX11() {
  const char* aDriver = std::getenv("SDL_VIDEODRIVER");
  return aDriver != nullptr && std::strcmp(aDriver, "x11") == 0 && std::getenv("DISPLAY") != nullptr;
}

TEST(WindowPartsTest, AWindowShownInPartsShowsEveryFrameWhole) {
  if (!OnX11()) GTEST_SKIP() << "needs SDL's X11 driver and a display (its CTest entry runs under xvfb-run)";
  constexpr int kWidth = 128, kHeight = 96;
  HWND aWindow =
      CreateWindowExA(0, "NoClass", nullptr, 0, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(aWindow, nullptr);
  __ShowWindow(aWindow, SW_SHOW);  // the server keeps the pixels of a window on the screen only
  IDirect3D9* aDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(aDirect3D, nullptr);
  D3DPRESENT_PARAMETERS aParameters = Support::HeadlessParameters(0, 0);
  aParameters.hDeviceWindow = aWindow;
  aParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  IDirect3DDevice9* aDevice = nullptr;
  ASSERT_EQ(aDirect3D->CreateDevice(0, D3DDEVTYPE_HAL, aWindow, 0x40, &aParameters, &aDevice), D3D_OK);
  ASSERT_EQ(aParameters.BackBufferWidth, UINT(kWidth));
  ASSERT_EQ(aParameters.BackBufferHeight, UINT(kHeight));

  // Each frame: a blue background and one yellow box, moved from frame to frame (or not at all).
  struct Box {
    DWORD mX, mY, mWidth, mHeight;
  } const kBoxes[] = {{8, 8, 16, 12}, {70, 50, 20, 30}, {70, 50, 20, 30}, {0, 80, 128, 16}, {100, 0, 28, 10}};
  Veltrix::TestHooks::ResetCounters();
  for (const Box& aBox : kBoxes) {
    const D3DVIEWPORT9 aWhole{0, 0, UINT(kWidth), UINT(kHeight), 0.0f, 1.0f};
    ASSERT_EQ(aDevice->SetViewport(&aWhole), D3D_OK);
    ASSERT_EQ(aDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF2040C0, 1.0f, 0), D3D_OK);
    const D3DVIEWPORT9 aBoxPort{aBox.mX, aBox.mY, aBox.mWidth, aBox.mHeight, 0.0f, 1.0f};
    ASSERT_EQ(aDevice->SetViewport(&aBoxPort), D3D_OK);
    ASSERT_EQ(aDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFF00, 1.0f, 0), D3D_OK);
    ASSERT_EQ(aDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    const std::vector<uint32_t> aShown = WindowTest::ShownPixels(SDL_GL_GetCurrentWindow(), kWidth, kHeight);
    ASSERT_EQ(aShown.size(), size_t(kWidth) * kHeight);
    int aWrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool isBox = DWORD(x) >= aBox.mX && DWORD(x) < aBox.mX + aBox.mWidth && DWORD(y) >= aBox.mY &&
                           DWORD(y) < aBox.mY + aBox.mHeight;
        aWrong += aShown[size_t(y) * kWidth + x] != (isBox ? 0xFFFF00u : 0x2040C0u);
      }
    EXPECT_EQ(aWrong, 0) << "box at " << aBox.mX << "," << aBox.mY;
  }
  // The frames after the first were shown in part (the unchanged one shows nothing new at all).
  EXPECT_EQ(Veltrix::TestHooks::GetCounters().mPartPresents, 3u);

  EXPECT_EQ(aDevice->Release(), 0u);
  aDirect3D->Release();
  DestroyWindow(aWindow);
}

}  // namespace
