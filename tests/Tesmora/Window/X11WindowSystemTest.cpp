// The platform layer on SDL's X11 driver, without a window manager (its CTest entry runs under xvfb-run;
// skipped on the other drivers): full screen covers the display with the window itself, as SDL's request
// would not, and an error of the window system is reported while the program goes on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Window/DisplayModeHost.h"
#include "Window/HostBackend.h"
#include "Window/WindowFunctions.h"
#include "WindowSystemProbe.h"

namespace {

class X11WindowSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* aDriver = std::getenv("SDL_VIDEODRIVER");
    if (aDriver == nullptr || std::strcmp(aDriver, "x11") != 0 || std::getenv("DISPLAY") == nullptr)
      GTEST_SKIP() << "needs SDL's X11 driver and a display (its CTest entry runs under xvfb-run)";
    Halvorn::SetHostBackend(nullptr);
    mWindow = CreateWindowExA(0, "NoClass", "Probe", WS_CAPTION, 40, 62, 320, 240, nullptr, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(mWindow, nullptr);
    __ShowWindow(mWindow, SW_SHOW);
    mHost = SDL_GetWindowFromID(Halvorn::GetHostBackend().GetHostWindowID(GetWindowReference(mWindow)));
    ASSERT_NE(mHost, nullptr);
  }
  void TearDown() override {
    if (mWindow != nullptr) DestroyWindow(mWindow);
  }
  HWND mWindow = nullptr;
  SDL_Window* mHost = nullptr;
};

TEST_F(X11WindowSystemTest, FullScreenWithoutAWindowManagerCoversTheDisplayAndLeavingPutsTheWindowBack) {
  int aX = 0, aY = 0, aWidth = 0, aHeight = 0;
  ASSERT_TRUE(WindowSystemProbe::Geometry(mHost, aX, aY, aWidth, aHeight));
  EXPECT_EQ(aWidth, 320);
  EXPECT_EQ(aHeight, 240);
  const int aWindowedX = aX, aWindowedY = aY;
  SDL_Rect aDisplay{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &aDisplay), 0);

  Halvorn::IDisplayModeHost& aModes = Halvorn::GetDisplayModeHost();
  Halvorn::HostDisplayMode aMode;
  ASSERT_TRUE(aModes.GetCurrentMode(aMode));
  // Twice, as the shell asks again with every key typed in full screen: the place to go back to is the
  // first one's.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(aModes.EnterFullScreen(GetWindowReference(mWindow), aMode), 0);
  ASSERT_TRUE(WindowSystemProbe::Geometry(mHost, aX, aY, aWidth, aHeight));
  EXPECT_EQ(aX, aDisplay.x);
  EXPECT_EQ(aY, aDisplay.y);
  EXPECT_EQ(aWidth, aDisplay.w);
  EXPECT_EQ(aHeight, aDisplay.h);
  int aReportedWidth = 0, aReportedHeight = 0;
  SDL_GetWindowSize(mHost, &aReportedWidth, &aReportedHeight);
  EXPECT_EQ(aReportedWidth, aWidth) << "SDL reports the size the window has";
  EXPECT_EQ(aReportedHeight, aHeight);

  aModes.LeaveFullScreen(GetWindowReference(mWindow), aMode);
  ASSERT_TRUE(WindowSystemProbe::Geometry(mHost, aX, aY, aWidth, aHeight));
  EXPECT_EQ(aWidth, 320);
  EXPECT_EQ(aHeight, 240);
  EXPECT_EQ(aX, aWindowedX);
  EXPECT_EQ(aY, aWindowedY);
}

TEST_F(X11WindowSystemTest, AnErrorOfTheWindowSystemIsReportedAndTheProgramGoesOn) {
  ::testing::internal::CaptureStderr();
  WindowSystemProbe::MakeARefusedRequest(mHost);
  const std::string anOutput = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(anOutput.find("X error BadWindow"), std::string::npos) << anOutput;
  EXPECT_NE(anOutput.find("the request is skipped"), std::string::npos) << anOutput;
}

}  // namespace
