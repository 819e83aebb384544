/*
 * Drives ChangeDisplaySettingsA into and out of full screen and checks what it does to the window,
 * the display host and the state kept in CModule. Most tests install a recording host that
 * switches nothing and notes the calls it gets; the last one runs against SDL itself. The
 * full-screen state is static, so a test that enters full screen has to leave it before the next
 * one starts.
 */
#include <SDL.h>

#include "Support/FakeHostFixture.h"
#include "Window/DisplayMode.h"

using Halvorn::CModule;

namespace {

class RecordingDisplayHost : public Halvorn::IDisplayModeHost {
 public:
  // This stands for the desktop mode before a switch; its width of 1024 is what mPrevDisplayMode
  // must hold while in full screen.
  bool GetCurrentMode(Halvorn::HostDisplayMode& outMode) override {
    outMode = Halvorn::HostDisplayMode{1024, 768, 32, 60};
    return true;
  }
  // Echoes the request, so the mode that reaches EnterFullScreen shows which size the caller asked
  // for.
  Halvorn::HostDisplayMode FindBestMode(int32_t inDepth, int32_t inWidth, int32_t inHeight) override {
    return Halvorn::HostDisplayMode{inWidth, inHeight, inDepth, 60};
  }
  int32_t EnterFullScreen(Halvorn::HostWindowRef, const Halvorn::HostDisplayMode& inMode) override {
    // Counted before the refusal is decided, so a refused attempt counts as well.
    ++entered;
    lastMode = inMode;
    return refuse ? -1 : 0;
  }
  void LeaveFullScreen(Halvorn::HostWindowRef, const Halvorn::HostDisplayMode&) override { ++left; }
  void SetSystemUIHidden(bool inHidden) override { uiHidden = inHidden; }
  void SetBorderless(Halvorn::HostWindowRef, bool inBorderless) override { borderless = inBorderless; }

  int entered = 0;
  int left = 0;
  bool refuse = false;
  bool uiHidden = false;
  bool borderless = false;
  Halvorn::HostDisplayMode lastMode;
};

class DisplayModeTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    Halvorn::SetDisplayModeHost(&mDisplay);
  }
  void TearDown() override {
    // Full screen is left first, while the recording host is still installed to take the calls.
    // The host is then unset because mDisplay dies with the fixture. When a test has already left
    // full screen, this call does nothing and answers 0.
    ChangeDisplaySettingsA(nullptr, 0);
    Halvorn::SetDisplayModeHost(nullptr);
    FakeHostTest::TearDown();
  }
  static DEVMODEA Mode(DWORD inWidth, DWORD inHeight, DWORD inDepth) {
    DEVMODEA mode{};
    mode.dmPelsWidth = inWidth;
    mode.dmPelsHeight = inHeight;
    mode.dmBitsPerPel = inDepth;
    return mode;
  }
  RecordingDisplayHost mDisplay;
};

LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

TEST_F(DisplayModeTest, EntersAndLeavesFullScreen) {
  HWND window = Create(Register(Proc), WS_OVERLAPPEDWINDOW, 50, 72, 640, 480);
  DEVMODEA mode = Mode(800, 600, 32);
  mode.dmDisplayFrequency = 999;  // neither the frequency nor the field mask is read
  mode.dmFields = 0;
  EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_TRUE(CModule::IsFullScreen());
  EXPECT_TRUE(mDisplay.borderless);
  EXPECT_TRUE(mDisplay.uiHidden);
  EXPECT_EQ(mDisplay.lastMode.width, 800);
  const RECT display = mHost.mDisplay;
  // The content rectangle must cover the display exactly, while GetFullScreenSize below answers
  // with the size of the requested mode.
  const RECT content = HostOf(window)->content;
  EXPECT_EQ(content.left, display.left);
  EXPECT_EQ(content.top, display.top);
  EXPECT_EQ(content.right, display.right);
  EXPECT_EQ(content.bottom, display.bottom);
  EXPECT_TRUE(HostOf(window)->shown);
  int32_t width = 0, height = 0;
  EXPECT_TRUE(CModule::GetFullScreenSize(width, height));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  ASSERT_TRUE(CModule::mPrevDisplayMode.has_value());
  EXPECT_EQ(CModule::mPrevDisplayMode->width, 1024);

  // Again in full screen: nothing changes.
  EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), 0);
  // The second request answers success without reaching the host, so the count stays at 1.
  EXPECT_EQ(mDisplay.entered, 1);

  // A null mode with no flags means leave full screen. It answers 1 when there was something to
  // leave and 0 otherwise, as the repeated call further down shows; that repeat does not reach the
  // host either, so left stays 1.
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), 1);
  EXPECT_FALSE(CModule::IsFullScreen());
  EXPECT_FALSE(mDisplay.borderless);
  EXPECT_FALSE(mDisplay.uiHidden);
  EXPECT_FALSE(CModule::mPrevDisplayMode.has_value());
  RECT frame;
  GetWindowRect(window, &frame);
  // The window does not return to the 50, 72 it was created at: its frame now runs from 100, 100
  // to 800, 800.
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 100);
  EXPECT_EQ(frame.right, 800);
  EXPECT_EQ(frame.bottom, 800);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), 0);
  EXPECT_EQ(mDisplay.left, 1);
}

TEST_F(DisplayModeTest, ARefusedSwitchLeavesTheDesktopAsItWas) {
  HWND window = Create(Register(Proc), WS_OVERLAPPEDWINDOW, 50, 72, 640, 480);
  const RECT before = HostOf(window)->content;
  mDisplay.refuse = true;
  DEVMODEA mode = Mode(800, 600, 32);
  EXPECT_NE(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), 0);
  EXPECT_FALSE(CModule::IsFullScreen());
  EXPECT_FALSE(mDisplay.uiHidden);
  EXPECT_FALSE(mDisplay.borderless);
  // No previous mode may stay behind after a refusal, and the later call to leave must find
  // nothing to undo and answer 0.
  EXPECT_FALSE(CModule::mPrevDisplayMode.has_value());
  const RECT after = HostOf(window)->content;
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), 0);
  EXPECT_EQ(LoadIconA(nullptr, nullptr), nullptr);
}

TEST(DisplayModeDeathTest, FullScreenNeedsAMode) {
  // A null mode is valid only without CDS_FULLSCREEN, where it means leaving; with the flag the
  // assertion stops the process. The text is matched against what the dying child process prints.
  EXPECT_DEATH(ChangeDisplaySettingsA(nullptr, CDS_FULLSCREEN), "NULL != lpDevMode");
}

// SDL's desktop full screen on the dummy driver.
TEST(DisplayModeSDL, DesktopFullScreenOnTheDummyDriver) {
  // Dropping the fake backend makes the window a real SDL one, which is why its host id can be
  // looked up with SDL_GetWindowFromID.
  Halvorn::SetHostBackend(nullptr);
  HWND window = CreateWindowExA(0, "NoClass", "Full", WS_OVERLAPPEDWINDOW, 10, 32, 320, 240, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SDL_Window* sdlWindow =
      SDL_GetWindowFromID(Halvorn::GetHostBackend().GetHostWindowID(GetWindowReference(window)));
  ASSERT_NE(sdlWindow, nullptr);
  DEVMODEA mode{};
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  mode.dmBitsPerPel = 32;
  EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), 0);
  EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), 1);
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so a zero here rules out
  // both kinds of full screen.
  EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN, 0u);
  DestroyWindow(window);
}

}  // namespace
