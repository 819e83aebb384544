// The frame-rate box: the measured and virtual rates, the stall and single-step rules, the shared box
// image and where the shell draws it.
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Diagnostics/FPSOverlay.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/FakeFont.h"
#include "Support/ShellTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FPSOverlayTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The base class has to be set up before the app is made. The pointer only refers to the app,
    // so nothing here deletes it.
    mShell = &MakeApp();
    ResetOverlay();
  }
  void TearDown() override {
    ResetOverlay();
    ShellTest::TearDown();
  }
  // The overlay keeps its state in globals, which outlive a test. Both SetUp and TearDown call
  // this, so that no count, timer or box image passes from one test to the next.
  static void ResetOverlay() {
    Fayn::FreeDevOverlays();
    Fayn::gFrameCount = 0;
    Fayn::gFPSDisplay = 0;
    Fayn::gForceDisplay = false;
    Fayn::gFPSTimer = Fayn::PerfTimer();
    Fayn::gDevScreens = Fayn::DevScreenState();
  }
  ShellTestApp* mShell = nullptr;
};

TEST_F(FPSOverlayTest, CountsFramesOverTheMeasuredSecond) {
  struct Case {
    int mLastFrameMs;
    int mExpected;
  };
  // 60 frames in 1000 ms, and in 1016 ms (59.06 rounds to 59).
  for (const Case& aCase : {Case{1000, 60}, Case{1016, 59}}) {
    ResetOverlay();
    Fayn::RestartFPSMeasurement();
    // The clock stands still during these 59 calls, so they only add to the count. The 60th call
    // comes after the advance; it is counted too and completes the measurement.
    for (int i = 0; i < 59; ++i) Fayn::CalculateFPS();
    EXPECT_EQ(Fayn::gFPSDisplay, 0) << "no second has passed yet";
    mClock.AdvanceMs(uint64_t(aCase.mLastFrameMs));
    Fayn::CalculateFPS();
    EXPECT_EQ(Fayn::gFPSDisplay, aCase.mExpected) << aCase.mLastFrameMs;
    // The count starts again from zero once a rate has been taken, otherwise the next second would
    // include these frames.
    EXPECT_EQ(Fayn::gFrameCount, 0);
    EXPECT_FALSE(Fayn::gForceDisplay);
  }
}

// The virtual rate is 1000 divided by the mean update time plus the mean draw time, in
// milliseconds. In the plain case that is 250 / 50 = 5 and 25 / 5 = 5, so 1000 / 10 = 100. The
// capped case gives 0.2 + 0.7 = 0.9 ms, about 1111, which is cut to 999.9.
TEST_F(FPSOverlayTest, MeasuresTheVirtualRateFromTimedUpdatesAndDraws) {
  struct Case {
    const char* mName;
    int mUpdates;
    double mUpdateMs;
    int mDraws;
    double mDrawMs;
    int mStepMode;
    float mExpected;
    bool mIsReset;
  };
  const Case kCases[] = {
      {"stall: many updates, hardly a draw", 100, 500.0, 4, 20.0, 0, 0.0f, true},
      {"capped above 999.9", 50, 10.0, 5, 3.5, 0, 999.9f, true},
      {"plain measurement", 50, 250.0, 5, 25.0, 0, 100.0f, true},
      {"single step: one of each suffices", 1, 10.0, 1, 10.0, 1, 50.0f, true},
      {"too few updates: nothing measured", 49, 100.0, 5, 5.0, 0, 42.0f, false},
  };
  for (const Case& aCase : kCases) {
    Fayn::DevScreenState& s = Fayn::gDevScreens;
    // A rate that no measuring case expects, so a value left alone can be told from one measured
    // as 0.
    s.mCurVFPS = 42.0f;
    s.mFPSUpdateCount = aCase.mUpdates;
    s.mFPSUpdateTime = aCase.mUpdateMs;
    s.mFPSDrawCount = aCase.mDraws;
    s.mFPSDrawTime = aCase.mDrawMs;
    s.mStepMode = aCase.mStepMode;
    Fayn::gForceDisplay = false;
    Fayn::CalculateFPS();
    EXPECT_FLOAT_EQ(s.mCurVFPS, aCase.mExpected) << aCase.mName;
    // A measurement clears both counters, the stall included. With 49 updates they are kept, so
    // later frames can still complete the measurement.
    EXPECT_EQ(s.mFPSUpdateCount == 0 && s.mFPSDrawCount == 0, aCase.mIsReset) << aCase.mName;
  }
}

TEST_F(FPSOverlayTest, BothBoxesShareOneImageOfOneSize) {
  // The coordinates box is drawn first and creates the shared image; the frame-rate box below has
  // to reuse that image at the same size.
  Fayn::FPSDrawCoords(12, 34);
  Fayn::DDImage* aBox = Fayn::gFPSImage;
  ASSERT_NE(aBox, nullptr);
  const int aWidth = aBox->GetWidth();
  const int aHeight = aBox->GetHeight();
  EXPECT_GE(aWidth, Fayn::kFPSImageMinWidth);
  EXPECT_TRUE(aBox->mVolatile);
  const int32_t aChanges = aBox->mBitsChangedCount;
  // The clock is not moved in this test; the flag is what asks for the redraw.
  Fayn::gForceDisplay = true;
  Fayn::CalculateFPS();
  EXPECT_EQ(Fayn::gFPSImage, aBox);
  EXPECT_EQ(aBox->GetWidth(), aWidth);
  EXPECT_EQ(aBox->GetHeight(), aHeight);
  EXPECT_GT(aBox->mBitsChangedCount, aChanges) << "a redrawn box tells the display to refresh its copy";
}

TEST_F(FPSOverlayTest, DrawsTheLinesWithTheSmallFont) {
  // Six pixels an advance, 12 high, ascent 10: the longest line (14 characters) widens the box.
  auto* aFont = new Support::FakeFont(6, 12, 10);
  Fayn::SetDevFont(false, aFont);
  Fayn::RestartFPSMeasurement();
  Fayn::CalculateFPS();
  ASSERT_NE(Fayn::gFPSImage, nullptr);
  // 14 characters of 6 pixels are 84, and the box is 6 pixels wider than that, with the text
  // starting at x 3.
  EXPECT_EQ(Fayn::gFPSImage->GetWidth(), 90);
  EXPECT_EQ(Fayn::gFPSImage->GetHeight(), 26);
  ASSERT_EQ(aFont->mDrawn.size(), 2u);
  EXPECT_EQ(aFont->mDrawn[0].mText, L"ActFPS: 0");
  EXPECT_EQ(aFont->mDrawn[0].mX, 3);
  EXPECT_EQ(aFont->mDrawn[0].mY, 11);
  // A dash stands in for the virtual rate as long as none has been measured.
  EXPECT_EQ(aFont->mDrawn[1].mText, L"VirtFPS: -");
  EXPECT_EQ(aFont->mDrawn[1].mY, 22);
  EXPECT_EQ(aFont->mDrawn[1].mColor.ToInt(), int(0xFFFFFFFF));

  // Within the second and without a new measurement the box is left as it is.
  Fayn::CalculateFPS();
  EXPECT_EQ(aFont->mDrawn.size(), 2u);

  // 1000 / 50 = 20 ms an update and 100 / 5 = 20 ms a draw make 40 ms, hence 25.0. A new virtual
  // rate redraws the box even though the second is not over.
  Fayn::gDevScreens.mFPSUpdateCount = 50;
  Fayn::gDevScreens.mFPSUpdateTime = 1000.0;
  Fayn::gDevScreens.mFPSDrawCount = 5;
  Fayn::gDevScreens.mFPSDrawTime = 100.0;
  Fayn::CalculateFPS();
  ASSERT_EQ(aFont->mDrawn.size(), 4u);
  // Each drawing of the frame-rate box adds two lines, so entries 2 and 3 belong to this second
  // one.
  EXPECT_EQ(aFont->mDrawn[3].mText, L"VirtFPS: 25.0");

  Fayn::FPSDrawCoords(12, -4);
  // The coordinates box has a single line, which starts one pixel further left and higher than the
  // first line of the frame-rate box.
  ASSERT_EQ(aFont->mDrawn.size(), 5u);
  EXPECT_EQ(aFont->mDrawn[4].mText, L"12,-4");
  EXPECT_EQ(aFont->mDrawn[4].mX, 2);
  EXPECT_EQ(aFont->mDrawn[4].mY, 10);
}

// The box sits in the bottom-right corner of the drawing area, which a wide display makes wider than the
// game's logical screen (the widgets are centred in it, and all of it is presented).
TEST_F(FPSOverlayTest, TheShellDrawsTheBoxSixPixelsFromTheDrawingAreasBottomRightCorner) {
  ASSERT_NE(mShell->mWidgetManager, nullptr);
  struct Case {
    int mScreenWidth;
    int mScreenHeight;
  };
  // The logical screen stays at 200 x 100 in both cases. Only the second has a wider drawing area,
  // where a box placed by the logical width would end 40 pixels too far left.
  for (const Case& c : {Case{200, 100}, Case{240, 100}}) {
    SCOPED_TRACE(c.mScreenWidth);
    const int w = c.mScreenWidth;
    const int h = c.mScreenHeight;
    mShell->mWidth = 200;
    mShell->mHeight = 100;
    Fayn::MemoryImage aScreen(mShell);
    aScreen.Create(w, h);
    uint32_t* aBits = aScreen.GetBits();
    // White everywhere, so that the black pixels of the box stand out from the untouched margin.
    std::fill(aBits, aBits + w * h, 0xFFFFFFFFu);
    aScreen.BitsChanged();
    mShell->mWidgetManager->mScreenImage = &aScreen;
    // The call switches the overlay over, so the second one at the end of the loop is needed:
    // without it the next case would turn the box off instead of on.
    Fayn::ToggleFPSOverlay(mShell, false);
    ASSERT_TRUE(mShell->mShowFPS);
    Fayn::DrawDevOverlays(mShell);
    // The widget manager only borrows the image, which is a local of this loop, so the pointer is
    // cleared before the image goes away.
    mShell->mWidgetManager->mScreenImage = nullptr;
    ASSERT_NE(Fayn::gFPSImage, nullptr);

    const int aLeft = w - 6 - Fayn::gFPSImage->GetWidth();
    const int aTop = h - 6 - Fayn::gFPSImage->GetHeight();
    // Fetched again, because the pointer taken before the drawing need not still be the current
    // one.
    aBits = aScreen.GetBits();
    const auto aPixel = [&](int x, int y) { return aBits[y * w + x] & 0xFFFFFFu; };
    // With a width of 240 the last column of the box is 233, and columns 234 to 239 are the
    // margin.
    EXPECT_EQ(aPixel(w - 7, h - 7), 0u) << "the box's bottom-right pixel";
    EXPECT_EQ(aPixel(aLeft, aTop), 0u) << "the box's top-left pixel";
    EXPECT_EQ(aPixel(w - 6, h - 6), 0xFFFFFFu) << "the margin stays";
    EXPECT_EQ(aPixel(aLeft - 1, aTop), 0xFFFFFFu);

    Fayn::ToggleFPSOverlay(mShell, false);
    EXPECT_FALSE(mShell->mShowFPS);
  }
}

}  // namespace
