// The application's first real window, end to end: Init makes the main window on the X11 display and starts
// the 3D display on it, Start runs the main loop, and from inside the loop a known picture is drawn into
// the screen image through a drawing context, presented and read back as the player would see it: exact
// at 1:1, and with its solid areas intact after the window shrinks below half the buffer's height (one
// halving surface on the way). Then the application shuts down, Start returns and the object goes.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/SkipOutsideCI.h"
#include "Veltrix/Capture.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Fayn::Color;
using Fayn::TRect;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Under half the buffer's height, above a quarter: one halving surface.
constexpr int kSmallWidth = 128;
constexpr int kSmallHeight = 96;
// Rows of one-pixel columns at the top: any scaling or offset at 1:1 shows there.
constexpr int kStripeRows = 8;
// Updates (10 ms each) the window may take to report its new size before the test gives up.
constexpr int kResizeTimeoutUpdates = 500;

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu,
                   kBlack = 0xFF000000u, kYellow = 0xFFFFFF00u;

uint32_t QuadrantColor(int theX, int theY) {
  if (theY < kHeight / 2) return theX < kWidth / 2 ? kRed : kGreen;
  return theX < kWidth / 2 ? kBlue : kWhite;
}

uint32_t PatternAt(int theX, int theY) {
  if (theY < kStripeRows) return theX % 2 == 0 ? kBlack : kYellow;
  return QuadrantColor(theX, theY);
}

Color ToColor(uint32_t theArgb) {
  return Color(int((theArgb >> 16) & 0xFF), int((theArgb >> 8) & 0xFF), int(theArgb & 0xFF));
}

// Runs its checks from the main loop's update step, where the GL context lives.
class EndToEndApp : public Fayn::FaynAppBase {
 public:
  std::vector<uint32_t> mOneToOne;
  std::vector<uint32_t> mHalved;
  int mHalvingSurfaces = -1;
  bool mPresented = true;
  std::string mFailure;

  EndToEndApp() {
    mWidth = kWidth;
    mHeight = kHeight;
    mIsWindowed = true;
    // Fixed size at the start: the draw buffer is the client area, 1:1.
    mEnableWindowResize = false;
    mAllowLargeWindow = false;
    mNoSoundNeeded = true;
    mAutoStartLoadingThread = false;
    mCmdLineParsed = true;
  }

  void UpdateFrames() override {
    FaynAppBase::UpdateFrames();
    ++mFrames;
    if (mStep == 0 && mFrames >= 3) {
      if (!DrawAndCapture(kWidth, kHeight, mOneToOne)) return Stop("no display after Init");
      // The user shrinks the window. The frame includes the title bar; the client area is what shrinks.
      // This host reports a new size only as a changed frame, so the test sends the size message a
      // resizing host sends, through the window procedure.
      mEnableWindowResize = true;
      RECT aFrame{};
      GetWindowRect(mHWnd, &aFrame);
      const int aBar = Halvorn::GetTitleBarOffset(mHWnd);
      SetWindowPos(mHWnd, nullptr, int(aFrame.left), int(aFrame.top), kSmallWidth, kSmallHeight + aBar,
                   SWP_NOZORDER);
      SendMessageA(mHWnd, WM_SIZE, 0, LPARAM(kSmallWidth | (kSmallHeight << 16)));
      mStep = 1;
      mResizeFrame = mFrames;
    } else if (mStep == 1) {
      // The host reports the new size through the window procedure.
      if (mDDInterface->mPresentationRect == TRect<int>(0, 0, kSmallWidth, kSmallHeight)) {
        mHalvingSurfaces = 0;
        for (IUnknown* aSurface : mDDInterface->mDownscaleSurfaces) mHalvingSurfaces += aSurface != nullptr;
        DrawAndCapture(kSmallWidth, kSmallHeight, mHalved);
        Stop("");
      } else if (mFrames - mResizeFrame > kResizeTimeoutUpdates) {
        Stop("the window never reported its new size");
      }
    }
  }

 private:
  void Stop(const std::string& theFailure) {
    mFailure = theFailure;
    Shutdown();
  }

  // Draws the pattern through a drawing context, forces a few presents and reads the last one back.
  bool DrawAndCapture(int theWidth, int theHeight, std::vector<uint32_t>& thePixels) {
    if (mDDInterface == nullptr || mDDInterface->GetScreenImage() == nullptr) return false;
    {
      Fayn::Graphics aGraphics(mDDInterface->GetScreenImage());
      for (uint32_t aColor : {kRed, kGreen, kBlue, kWhite}) {
        aGraphics.SetColor(ToColor(aColor));
        const int aX = aColor == kGreen || aColor == kWhite ? kWidth / 2 : 0;
        const int aY = aColor == kBlue || aColor == kWhite ? kHeight / 2 : 0;
        aGraphics.WinFillRect(aX, aY, kWidth / 2, kHeight / 2);
      }
      for (int aX = 0; aX < kWidth; ++aX) {
        aGraphics.SetColor(ToColor(PatternAt(aX, 0)));
        aGraphics.WinFillRect(aX, 0, 1, kStripeRows);
      }
    }
    for (int i = 0; i < 3; ++i) mPresented = mDDInterface->Redraw(nullptr) && mPresented;
    thePixels.assign(size_t(theWidth) * size_t(theHeight), 0);
    return Veltrix::CaptureLastPresent(UINT(theWidth), UINT(theHeight), thePixels.data());
  }

  int mFrames = 0;
  int mStep = 0;
  int mResizeFrame = 0;
};

TEST(EndToEndTest, TheMainWindowPresentsWhatWasDrawn) {
  const char* aDisplay = std::getenv("DISPLAY");
  if (aDisplay == nullptr || *aDisplay == '\0')
    SUPPORT_SKIP_OUTSIDE_CI("no X display (CTest runs this test under xvfb-run)");
  TestSupport::ScopedTempFolder aFolder("endtoend");
  TestSupport::ScopedEnv anEnv("XDG_DATA_HOME", aFolder.Path().string());
  anEnv.Set("SDL_VIDEODRIVER", "x11");
  anEnv.Set("LIBGL_ALWAYS_SOFTWARE", "1");

  auto* anApp = new EndToEndApp();
  anApp->Init();
  ASSERT_TRUE(anApp->mInitialized);
  ASSERT_NE(anApp->mHWnd, nullptr);
  anApp->Start();
  EXPECT_TRUE(anApp->mShutdown);
  EXPECT_FALSE(anApp->mRunning);
  EXPECT_EQ(anApp->mFailure, "");
  EXPECT_TRUE(anApp->mPresented);

  // 1:1, every pixel as drawn.
  ASSERT_EQ(anApp->mOneToOne.size(), size_t(kWidth) * kHeight);
  int aWrong = 0;
  for (int aY = 0; aY < kHeight; ++aY)
    for (int aX = 0; aX < kWidth; ++aX)
      if (anApp->mOneToOne[size_t(aY) * kWidth + aX] != PatternAt(aX, aY) && aWrong++ < 5)
        ADD_FAILURE() << "pixel (" << aX << ", " << aY << ") is " << std::hex
                      << anApp->mOneToOne[size_t(aY) * kWidth + aX] << ", drawn " << PatternAt(aX, aY);
  EXPECT_EQ(aWrong, 0);

  // Through one halving surface: the middle of each solid area keeps its colour.
  EXPECT_EQ(anApp->mHalvingSurfaces, 1);
  ASSERT_EQ(anApp->mHalved.size(), size_t(kSmallWidth) * kSmallHeight);
  for (int aY : {kSmallHeight / 4, kSmallHeight * 3 / 4})
    for (int aX : {kSmallWidth / 4, kSmallWidth * 3 / 4})
      EXPECT_TRUE(Support::ChannelsNear(anApp->mHalved[size_t(aY) * kSmallWidth + aX],
                                        QuadrantColor(aX * kWidth / kSmallWidth, aY * kHeight / kSmallHeight),
                                        2))
          << "at (" << aX << ", " << aY << ")";
  delete anApp;
}

}  // namespace
