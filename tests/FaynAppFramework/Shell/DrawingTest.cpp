// Presenting: an unchanged screen once a second, a changed custom cursor at once, spaced out while the
// loading thread runs.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Shell/DDInterface.h"

#include "System/TimeFunctions.h"

namespace {

// Presenting takes mPresentMs of (fake) time.
class SlowPresentApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  FakeClock* mPresentClock = nullptr;
  int mPresentMs = 0;
  void Redraw(Fayn::TRect<int>* theClipRect) override {
    ShellTestApp::Redraw(theClipRect);
    if (mPresentClock != nullptr) mPresentClock->AdvanceMs(static_cast<uint64_t>(mPresentMs));
  }
};

using DrawingTest = ShellTest;

TEST_F(DrawingTest, AnUnchangedScreenIsPresentedOnceASecond) {
  ShellTestApp& anApp = MakeApp();
  anApp.mLastDrawTick = timeGetTime();
  struct Step {
    int mAdvanceMs;
    bool mPresents;
  };
  const Step kSteps[] = {{500, false}, {499, false}, {1, true}, {999, false}, {1, true}, {10, false}};
  for (const Step& aStep : kSteps) {
    mClock.AdvanceMs(static_cast<uint64_t>(aStep.mAdvanceMs));
    const int aRedraws = anApp.mRedraws;
    EXPECT_EQ(anApp.DrawDirtyStuff(), aStep.mPresents) << aStep.mAdvanceMs;
    EXPECT_EQ(anApp.mRedraws - aRedraws, aStep.mPresents ? 1 : 0);
    EXPECT_FALSE(anApp.mHasPendingDraw);
  }
  EXPECT_EQ(anApp.mDrawCount, 2);
}

TEST_F(DrawingTest, AChangedCursorOrAChangedWidgetIsPresentedAtOnce) {
  ShellTestApp& anApp = MakeApp();
  anApp.mLastDrawTick = timeGetTime();
  mClock.AdvanceMs(10);
  anApp.mCustomCursorDirty = true;
  EXPECT_TRUE(anApp.DrawDirtyStuff());
  EXPECT_FALSE(anApp.mCustomCursorDirty);
  mClock.AdvanceMs(10);
  anApp.MarkScreenDirty();
  EXPECT_TRUE(anApp.DrawDirtyStuff());
  mClock.AdvanceMs(10);
  EXPECT_FALSE(anApp.DrawDirtyStuff());
  EXPECT_TRUE(anApp.mLastDrawWasEmpty);
}

TEST_F(DrawingTest, WhileLoadingPresentsAreSpacedByTheirDrawingTime) {
  for (const auto& [aPresentMs, aGapMs] : {std::pair{5, 50u}, std::pair{40, 75u}}) {
    SlowPresentApp& anApp = MakeApp<SlowPresentApp>();
    anApp.mPresentClock = &mClock;
    anApp.mPresentMs = aPresentMs;
    anApp.mLoadingThreadStarted = true;
    std::vector<uint32_t> aPresentTicks;
    for (int aMs = 0; aMs < 1000 && aPresentTicks.size() < 5; ++aMs) {
      anApp.MarkScreenDirty();
      const uint32_t aNow = timeGetTime();
      if (anApp.DrawDirtyStuff()) aPresentTicks.push_back(aNow);
      mClock.AdvanceMs(1);
    }
    ASSERT_EQ(aPresentTicks.size(), 5u);
    for (size_t i = 2; i < aPresentTicks.size(); ++i)
      EXPECT_EQ(aPresentTicks[i] - aPresentTicks[i - 1], aGapMs) << "present " << i;
    anApp.mLoadingThreadStarted = false;
    mApp.reset();
  }
}

TEST_F(DrawingTest, AFailingDisplayDrawsNoWidgetsAndOnlyRetries) {
  ShellTestApp& anApp = MakeApp();
  anApp.MarkScreenDirty();
  Fayn::gIsFailing = true;
  EXPECT_FALSE(anApp.DrawDirtyStuff());
  Fayn::gIsFailing = false;
  EXPECT_EQ(anApp.mRedraws, 1);
  EXPECT_TRUE(anApp.mWidgetManager->mDirty);
  EXPECT_TRUE(anApp.mLastDrawWasEmpty);
}

TEST_F(DrawingTest, ASuccessfulPresentEndsTheFailingState) {
  ShellTestApp& anApp = MakeApp();
  anApp.mDDInterface = new Fayn::DDInterface(&anApp);  // presents succeed without a device
  Fayn::gIsFailing = true;
  anApp.Redraw(nullptr);
  EXPECT_FALSE(Fayn::gIsFailing);
  // Minimised, nothing is presented and nothing changes.
  Fayn::gIsFailing = true;
  anApp.mMinimized = true;
  anApp.Redraw(nullptr);
  EXPECT_TRUE(Fayn::gIsFailing);
  Fayn::gIsFailing = false;
}

}  // namespace
