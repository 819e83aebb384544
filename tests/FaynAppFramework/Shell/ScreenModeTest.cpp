// Window sizes and presentation: the large window's size from the desktop, full screen by the display's
// shape, forced full screen on small displays, switching while a URL opens, and a display that cannot start.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Shell/DDInterface.h"

#include "Veltrix/Direct3D9.h"
#include "Veltrix/TestHooks.h"
#include "Window/WindowFunctions.h"

#include <cstdio>

namespace {

using Fayn::TRect;

class ScreenModeTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mAppRef = &MakeApp();
    mAppRef->mWidth = 1600;
    mAppRef->mHeight = 1200;
    mAppRef->mDDInterface = new Fayn::DDInterface(mAppRef);
    mWindow = Create(Register(DefWindowProcA), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    mAppRef->mHWnd = mWindow;
  }
  void TearDown() override {
    Fayn::FScreen = false;
    ShellTest::TearDown();
  }
  ShellTestApp* mAppRef = nullptr;
  HWND mWindow = nullptr;
};

TEST_F(ScreenModeTest, WindowAndFullScreenSizes) {
  struct Case {
    const char* mName;
    int mDisplayWidth;
    int mDisplayHeight;
    int mPreferredHeight;
    bool mWindowed;
    bool mFullScreen;  // FScreen afterwards
    TRect<int> mPresentation;
    TRect<int> mScreenBounds;
  };
  // Full screen keeps the picture's shape: as tall as the display between bars beside it, or as wide as
  // a narrower display (5:4) between bars above and below.
  const Case kCases[] = {
      {"large window on 1280 x 800", 1280, 800, -1, true, false, {0, 0, 800, 600}, {0, 0, 1600, 1200}},
      {"preferred height replaces it", 1280, 800, 500, true, false, {0, 0, 666, 500}, {0, 0, 1600, 1200}},
      {"capped at 0.9 of the display", 1280, 800, 760, true, false, {0, 0, 960, 720}, {0, 0, 1600, 1200}},
      {"16:10 full screen", 1920, 1200, -1, false, true, {0, 0, 1920, 1200}, {-160, 0, 1920, 1200}},
      {"16:9 full screen", 1920, 1080, -1, false, true, {96, 0, 1728, 1080}, {-160, 0, 1920, 1200}},
      {"4:3 full screen", 1600, 1200, -1, false, true, {0, 0, 1600, 1200}, {0, 0, 1600, 1200}},
      {"4:3 full screen on a smaller display",
       1024,
       768,
       -1,
       false,
       true,
       {0, 0, 1024, 768},
       {0, 0, 1600, 1200}},
      {"5:4 full screen", 1280, 1024, -1, false, true, {0, 32, 1280, 960}, {0, 0, 1600, 1200}},
      {"800 x 600 forces full screen", 800, 600, -1, true, true, {0, 0, 800, 600}, {0, 0, 1600, 1200}},
  };
  for (const Case& c : kCases) {
    mDisplay.mMode.width = c.mDisplayWidth;
    mDisplay.mMode.height = c.mDisplayHeight;
    mAppRef->mDisplayWidth = c.mDisplayWidth <= 800 ? 640 : 0;
    mAppRef->mDisplayHeight = c.mDisplayWidth <= 800 ? 480 : 0;
    mAppRef->mPreferredHeight = c.mPreferredHeight;
    mAppRef->ToggleFullscreen(c.mWindowed);
    EXPECT_EQ(Fayn::FScreen, c.mFullScreen) << c.mName;
    EXPECT_EQ(mAppRef->mDDInterface->mPresentationRect, c.mPresentation) << c.mName;
    EXPECT_EQ(mAppRef->mScreenBounds, c.mScreenBounds) << c.mName;
    EXPECT_EQ(mAppRef->mForceFullscreen, c.mDisplayWidth <= 800) << c.mName;
  }
}

// The logical screen of the smaller art (800 x 600) draws full screen at its own height, 800 or 960 by
// 600: a draw size of 1200 lines once read past its 960 x 600 screen image and every present failed.
TEST_F(ScreenModeTest, FullScreenDrawsTheSmallerArtAtItsOwnHeight) {
  mAppRef->mWidth = 800;
  mAppRef->mHeight = 600;
  struct Case {
    int mDisplayWidth;
    int mDisplayHeight;
    int mDrawWidth;
    TRect<int> mPresentation;
  };
  for (const Case& c : {Case{1024, 768, 800, {0, 0, 1024, 768}}, Case{1280, 1024, 800, {0, 32, 1280, 960}},
                        Case{1280, 720, 960, {64, 0, 1152, 720}}, Case{1024, 600, 960, {32, 0, 960, 600}}}) {
    mDisplay.mMode.width = c.mDisplayWidth;
    mDisplay.mMode.height = c.mDisplayHeight;
    mAppRef->ToggleFullscreen(false);
    EXPECT_EQ(mAppRef->mDDInterface->mWidth, c.mDrawWidth) << c.mDisplayWidth;
    EXPECT_EQ(mAppRef->mDDInterface->mHeight, 600) << c.mDisplayWidth;
    EXPECT_EQ(mAppRef->mDDInterface->mPresentationRect, c.mPresentation) << c.mDisplayWidth;
    EXPECT_EQ(mAppRef->mScreenBounds, TRect<int>((800 - c.mDrawWidth) / 2, 0, c.mDrawWidth, 600))
        << c.mDisplayWidth;
  }
}

// A window that was not made large noted no adjusted size: it was once given none at all, every present
// then failed and the display restarted at the desktop's shape, squeezing the picture into the window.
TEST_F(ScreenModeTest, AWindowThatIsNotLargeKeepsTheLogicalScreensSize) {
  mDisplay.mMode.width = 1280;
  mDisplay.mMode.height = 1024;
  ShellTestApp& anApp = MakeApp();
  EXPECT_EQ(anApp.mDesktopWidth, 1280);
  EXPECT_EQ(anApp.mDesktopHeight, 1024);
  anApp.mWidth = 800;
  anApp.mHeight = 600;
  anApp.mDDInterface = new Fayn::DDInterface(&anApp);
  anApp.mHWnd = Create(Register(DefWindowProcA), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  anApp.mEnableWindowResize = false;
  Fayn::adjestedWindowWidth = 0;
  Fayn::adjestedWindowHeight = 0;
  anApp.ToggleFullscreen(true);
  EXPECT_EQ(anApp.mDDInterface->mPresentationRect, TRect<int>(0, 0, 800, 600));
  EXPECT_EQ(anApp.mDDInterface->mWidth, 800);
  EXPECT_EQ(anApp.mScreenBounds, TRect<int>(0, 0, 800, 600));
}

TEST_F(ScreenModeTest, SwitchingWhileAURLOpensLeavesTheFocusAlone) {
  mDisplay.mMode.width = 1920;
  mDisplay.mMode.height = 1200;
  HWND anOther = Create(Register(DefWindowProcA), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 50, 50);
  SetForegroundWindow(anOther);
  mAppRef->mIsOpeningURL = true;
  mAppRef->SwitchScreenMode(true);
  EXPECT_TRUE(mAppRef->mIsWindowed);
  EXPECT_TRUE(__IsWindowVisible(mWindow));
  EXPECT_NE(GetActiveWindow(), mWindow);
  mAppRef->mIsOpeningURL = false;
  mAppRef->SwitchScreenMode(true);
  EXPECT_EQ(GetActiveWindow(), mWindow);
}

// Popups of this application reach standard error, where the death test sees them.
class LoudPopupApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  void Popup(const std::string& theString) override { std::fprintf(stderr, "POPUP %s\n", theString.c_str()); }
  void Popup(const Fayn::FaynString& theString) override { Popup(Fayn::FaynStringToString(theString)); }
};

TEST_F(ScreenModeTest, ADisplayThatCannotStartEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  LoudPopupApp& anApp = MakeApp<LoudPopupApp>();
  anApp.mWidth = 320;
  anApp.mHeight = 240;
  // Both starts of the 3D device fail.
  auto aMake = [&anApp]() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    Veltrix::TestHooks::FailNext("CreateDevice", D3DERR_NOTAVAILABLE, 100);
    anApp.FaynAppBase::MakeWindow();
  };
  EXPECT_EXIT(aMake(), ::testing::ExitedWithCode(1), "POPUP Failed to initialize DirectDraw: RESULT_UNKNOWN");
}

}  // namespace
