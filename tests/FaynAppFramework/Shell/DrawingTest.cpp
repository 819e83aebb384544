// Presenting: an unchanged screen once a second, a change at most once a display refresh, a changed custom
// cursor at once, spaced out while the loading thread runs, held while the screen saver runs.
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

// A display whose presents succeed or fail as the test says, without a device.
class ScriptedDisplay : public Fayn::DDInterface {
 public:
  using Fayn::DDInterface::DDInterface;
  bool mPresents = true;
  int mPresentCount = 0;
  bool Redraw(Fayn::TRect<int>*) override { return ++mPresentCount, mPresents; }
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

// With a display, frames keep to its refresh: a change sooner than a frame after the last present waits,
// marked, for the next draw; a changed custom cursor does not wait.
TEST_F(DrawingTest, PresentsKeepToTheDisplaysRefresh) {
  ShellTestApp& anApp = MakeApp();
  auto* aDisplay = new ScriptedDisplay(&anApp);
  anApp.mDDInterface = aDisplay;
  aDisplay->SetRefreshRate(60);
  anApp.mLastDrawTick = timeGetTime();
  struct Step {
    int mAdvanceMs;
    bool mCursor;
    bool mPresents;
  };
  const Step kSteps[] = {
      {10, false, false}, {6, false, true}, {10, true, true}, {15, false, false}, {1, false, true}};
  for (const Step& aStep : kSteps) {
    mClock.AdvanceMs(static_cast<uint64_t>(aStep.mAdvanceMs));
    anApp.MarkScreenDirty();
    anApp.mCustomCursorDirty = aStep.mCursor;
    EXPECT_EQ(anApp.DrawDirtyStuff(), aStep.mPresents) << aStep.mAdvanceMs;
    if (!aStep.mPresents) {
      EXPECT_TRUE(anApp.mWidgetManager->mDirty) << aStep.mAdvanceMs;
    }
  }
  EXPECT_EQ(aDisplay->mPresentCount, 3);
  anApp.mCustomCursorDirty = false;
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

TEST_F(DrawingTest, TheScreenSaverIsCheckedOnceASecondBeforeDrawing) {
  ShellTestApp& anApp = MakeApp();
  // The host's saver reads as disabled: each check clears a flag left set, and the drawing goes on.
  Fayn::gScreenSaverActive = true;
  anApp.MarkScreenDirty();
  EXPECT_TRUE(anApp.DrawDirtyStuff());
  EXPECT_FALSE(Fayn::gScreenSaverActive);

  // Between checks a running saver holds the drawing.
  Fayn::gScreenSaverActive = true;
  anApp.MarkScreenDirty();
  mClock.AdvanceMs(1000);
  EXPECT_FALSE(anApp.DrawDirtyStuff());
  EXPECT_TRUE(Fayn::gScreenSaverActive);
  mClock.AdvanceMs(1);
  EXPECT_TRUE(anApp.DrawDirtyStuff());
  EXPECT_FALSE(Fayn::gScreenSaverActive);
  Fayn::gScreenSaverActive = false;
}

TEST_F(DrawingTest, ASuccessfulPresentEndsTheFailingState) {
  ShellTestApp& anApp = MakeApp();
  auto* aDisplay = new ScriptedDisplay(&anApp);
  anApp.mDDInterface = aDisplay;
  Fayn::gIsFailing = true;
  anApp.Redraw(nullptr);
  EXPECT_FALSE(Fayn::gIsFailing);
  // A failed present while inactive and in full screen: failing, and no re-creation yet.
  aDisplay->mPresents = false;
  anApp.mActive = false;
  anApp.mIsPhysWindowed = false;
  anApp.Redraw(nullptr);
  EXPECT_TRUE(Fayn::gIsFailing);
  EXPECT_EQ(aDisplay->mPresentCount, 2);
  aDisplay->mPresents = true;
  // Minimised, nothing is presented and nothing changes.
  Fayn::gIsFailing = true;
  anApp.mMinimized = true;
  anApp.Redraw(nullptr);
  EXPECT_TRUE(Fayn::gIsFailing);
  Fayn::gIsFailing = false;
}

// Counts display starts and answers them as the test says, without a device.
class RecreatingApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  int mInits = 0;
  int mInitResult = Fayn::DDInterface::RESULT_OK;
  int InitDDInterface() override { return ++mInits, mInitResult; }
};

TEST_F(DrawingTest, AFailedPresentRecreatesTheDisplayWhenItMay) {
  RecreatingApp& anApp = MakeApp<RecreatingApp>();
  anApp.MakeWindow();
  auto* aDisplay = new ScriptedDisplay(&anApp);
  anApp.mDDInterface = aDisplay;
  aDisplay->mPresents = false;
  struct Step {
    const char* mName;
    bool mActive;
    bool mWindowed;
    bool mMinimizedWindow;
    int mAdvanceMs;
    int mInitResult;
    int mInits;  // display starts so far
    bool mRepainted;
  };
  const Step kSteps[] = {
      {"active: at once", true, true, false, 0, Fayn::DDInterface::RESULT_OK, 1, true},
      {"a failed start repaints nothing", true, true, false, 0, Fayn::DDInterface::RESULT_FAIL, 2, false},
      {"inactive windowed: not within a second", false, true, false, 500, 0, 2, false},
      {"inactive windowed: after a second", false, true, false, 600, 0, 3, true},
      {"inactive full screen waits", false, false, false, 5000, 0, 3, false},
      {"a minimised window waits", true, true, true, 0, 0, 3, false},
  };
  for (const Step& aStep : kSteps) {
    mClock.AdvanceMs(uint64_t(aStep.mAdvanceMs));
    anApp.mActive = aStep.mActive;
    anApp.mIsPhysWindowed = aStep.mWindowed;
    anApp.mInitResult = aStep.mInitResult;
    __ShowWindow(anApp.mHWnd, aStep.mMinimizedWindow ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    anApp.MarkScreenDirty();
    anApp.mWidgetManager->DrawScreen();
    anApp.mWidgetManager->mDirty = false;
    anApp.Redraw(nullptr);
    EXPECT_TRUE(Fayn::gIsFailing) << aStep.mName;
    EXPECT_EQ(anApp.mInits, aStep.mInits) << aStep.mName;
    EXPECT_EQ(anApp.mWidgetManager->mDirty, aStep.mRepainted) << aStep.mName;
  }
  Fayn::gIsFailing = false;
}

}  // namespace
