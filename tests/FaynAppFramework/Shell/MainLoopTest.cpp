// The fixed-step loop on the fake clock: catch-up, the limit on updates between draws, relaxing, the
// extra sleep while loading, demo stepping and fast-forward, the unpaced test run, and unwinding nested
// loops at shutdown.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Shell/InputWait.h"
#include "FaynAppFramework/Shell/UnpacedRun.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <utility>
#include <vector>

namespace {

// Each update takes mWorkMs of (fake) time.
class TimedApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  int mWorkMs = 0;
  FakeClock* mWorkClock = nullptr;
  void UpdateFrames() override {
    ShellTestApp::UpdateFrames();
    if (mWorkClock != nullptr) mWorkClock->AdvanceMs(static_cast<uint64_t>(mWorkMs));
  }
};

struct Progress {
  int mUpdatesBeforeDraw = -1;
  int mUpdatesBeforeSleep = -1;
};

// Steps the loop until it first sleeps, noting how many updates ran before the first draw and before the
// sleep.
Progress StepUntilSleep(ShellTestApp& theApp) {
  Progress aProgress;
  const int aStartCount = theApp.mUpdateCount;
  const int aStartDraws = theApp.mDrawDirtyCalls;
  for (int aStep = 0; aStep < 10000 && theApp.mSleeps.empty(); ++aStep) {
    theApp.UpdateAppStep(nullptr);
    if (aProgress.mUpdatesBeforeDraw < 0 && theApp.mDrawDirtyCalls != aStartDraws)
      aProgress.mUpdatesBeforeDraw = theApp.mUpdateCount - aStartCount;
  }
  aProgress.mUpdatesBeforeSleep = theApp.mUpdateCount - aStartCount;
  return aProgress;
}

using MainLoopTest = ShellTest;

TEST_F(MainLoopTest, ElapsedTimeBecomesFixedUpdatesWithinTheLimits) {
  struct Case {
    const char* mName;
    double mMultiplier;
    bool mLoaded;
    bool mRelax;
    int mElapsedMs;
    int mUpdatesBeforeDraw;
    int mUpdatesBeforeSleep;
  };
  const Case kCases[] = {
      {"35 ms owed: three updates, then the draw", 1.0, true, false, 35, 3, 3},
      {"a 1 s stall counts as 200 ms; a draw after 9", 1.0, true, false, 1000, 9, 20},
      {"relaxed: every accounted update empties the backlog", 1.0, true, true, 35, 1, 1},
      {"multiplier 1.5: steps of 6.67 ms, a draw after 14", 1.5, true, false, 150, 14, 22},
      {"while loading there is no limit before a draw", 1.0, false, false, 200, 20, 20},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    ShellTestApp& anApp = MakeApp();
    anApp.mUpdateMultiplier = aCase.mMultiplier;
    anApp.StartTiming();
    anApp.mLoaded = aCase.mLoaded;
    anApp.mHasPendingDraw = false;
    if (aCase.mRelax) anApp.ClearUpdateBacklog(true);
    mClock.AdvanceMs(static_cast<uint64_t>(aCase.mElapsedMs));
    const Progress aProgress = StepUntilSleep(anApp);
    EXPECT_EQ(aProgress.mUpdatesBeforeDraw, aCase.mUpdatesBeforeDraw);
    EXPECT_EQ(aProgress.mUpdatesBeforeSleep, aCase.mUpdatesBeforeSleep);
    mApp.reset();
  }
}

TEST_F(MainLoopTest, ThirtyFiveMillisecondsLeaveFiveAfterTheDraw) {
  ShellTestApp& anApp = MakeApp();
  anApp.StartTiming();
  mClock.AdvanceMs(35);
  StepUntilSleep(anApp);
  // The draw came with 5 ms left; the sleep waits out the rest of the step.
  ASSERT_EQ(anApp.mSleeps.size(), 1u);
  EXPECT_EQ(anApp.mSleeps[0], 5u);
}

TEST_F(MainLoopTest, WithAnInputWaitTheRestOfTheStepIsWaitedThereAndInputEndsItEarly) {
  ShellTestApp& anApp = MakeApp();
  // The first wait is cut short after 2 ms by input; the later ones run their full time.
  static std::vector<uint32_t> sWaits;
  static FakeClock* sClock = nullptr;
  sWaits.clear();
  sClock = &mClock;
  Fayn::gWaitForInput = [](uint32_t theMilliseconds) {
    sWaits.push_back(theMilliseconds);
    sClock->AdvanceMs(sWaits.size() == 1 ? 2 : theMilliseconds);
  };
  struct Restore {
    ~Restore() { Fayn::gWaitForInput = nullptr; }
  } aRestore;
  std::vector<uint32_t>& aWaits = sWaits;
  anApp.StartTiming();
  mClock.AdvanceMs(35);
  const int aStart = anApp.mUpdateCount;
  for (int aStep = 0; aStep < 100 && aWaits.size() < 3; ++aStep) anApp.UpdateAppStep(nullptr);
  EXPECT_TRUE(anApp.mSleeps.empty());
  // 5 ms were left after the draw; woken after 2, the loop waits the 3 still owed, then a whole step.
  EXPECT_EQ(aWaits, (std::vector<uint32_t>{5, 3, 10}));
  EXPECT_EQ(anApp.mUpdateCount - aStart, 4);
}

TEST_F(MainLoopTest, RelaxingEndsAfterASecond) {
  ShellTestApp& anApp = MakeApp();
  anApp.StartTiming();
  anApp.ClearUpdateBacklog(true);
  mClock.AdvanceMs(1000);
  anApp.UpdateFTimeAcc();
  EXPECT_EQ(anApp.mRelaxUpdateBacklogCount, 0);
  anApp.ClearUpdateBacklog(false);
  anApp.mHasPendingDraw = false;
  mClock.AdvanceMs(35);
  EXPECT_EQ(StepUntilSleep(anApp).mUpdatesBeforeDraw, 3);
}

TEST_F(MainLoopTest, WhileLoadingTheMainThreadSleepsTwiceItsWorkUpTo250Ms) {
  for (const auto& [aWorkMs, anExtraMs] : {std::pair{20, 40u}, std::pair{200, 250u}}) {
    TimedApp& anApp = MakeApp<TimedApp>();
    anApp.mWorkClock = &mClock;
    anApp.mWorkMs = aWorkMs;
    anApp.StartTiming();
    anApp.mLoaded = false;
    anApp.mYieldMainThread = true;
    mClock.AdvanceMs(10);
    anApp.Process(true);  // one update of aWorkMs
    ASSERT_EQ(anApp.mUpdateCount, 1);
    ASSERT_EQ(anApp.mSleeps.size(), 1u) << aWorkMs;
    EXPECT_EQ(anApp.mSleeps[0], anExtraMs);
    // Without leave to sleep the pass reports that it wanted to.
    anApp.mUpdateAppState = 1;
    mClock.AdvanceMs(10);
    EXPECT_FALSE(anApp.Process(false));
    mApp.reset();
  }
}

TEST_F(MainLoopTest, PausedOrStoppedTheLoopNeitherUpdatesNorDraws) {
  for (int aVariant = 0; aVariant < 2; ++aVariant) {
    ShellTestApp& anApp = MakeApp();
    anApp.StartTiming();
    if (aVariant == 0)
      anApp.mPaused = true;
    else
      anApp.mUpdateMultiplier = 0.0;
    mClock.AdvanceMs(100);
    for (int i = 0; i < 50; ++i) anApp.UpdateAppStep(nullptr);
    EXPECT_EQ(anApp.mUpdateCount, 0);
    EXPECT_EQ(anApp.mDrawDirtyCalls, 0);
    mApp.reset();
  }
}

TEST_F(MainLoopTest, ADemoSingleStepRunsOneUpdateAndDrawsItUnmuted) {
  ShellTestApp& anApp = MakeApp();
  ShellTestApp::AppendDemoFillers(anApp.mDemoBuffer, 4);
  anApp.mPlayingDemoBuffer = true;
  anApp.StartTiming();
  anApp.mLoaded = false;  // loading is replayed from the stream; none here
  anApp.ProcessDemo();
  anApp.mFastForwardToUpdateNum = anApp.mUpdateCount + 1;
  anApp.mFastForwardStep = true;
  anApp.Process(true);
  EXPECT_EQ(anApp.mUpdateCount, 1);
  EXPECT_EQ(anApp.mDrawDirtyCalls, 1);
  EXPECT_FALSE(anApp.IsMuted());
  EXPECT_FALSE(anApp.mFastForwardStep);
}

TEST_F(MainLoopTest, ADemoJumpRunsMutedWithoutSleepingAndDrawsAboutOnceASecond) {
  TimedApp& anApp = MakeApp<TimedApp>();
  anApp.mWorkClock = &mClock;
  anApp.mWorkMs = 5;
  ShellTestApp::AppendDemoFillers(anApp.mDemoBuffer, 40);  // 600 updates of stream
  anApp.mPlayingDemoBuffer = true;
  anApp.StartTiming();
  anApp.mLoaded = false;
  anApp.mFastForwardToUpdateNum = 500;
  bool wasMuted = false;
  bool hasSlept = false;
  for (int aStep = 0; aStep < 5000 && anApp.mUpdateCount < 500; ++aStep) {
    hasSlept = hasSlept || !anApp.mSleeps.empty();
    anApp.UpdateAppStep(nullptr);
    wasMuted = wasMuted || (anApp.IsMuted() && anApp.mUpdateCount < 500);
  }
  EXPECT_EQ(anApp.mUpdateCount, 500);
  EXPECT_TRUE(wasMuted);
  EXPECT_FALSE(hasSlept);
  // 500 updates of 5 ms: a draw after each full second.
  EXPECT_EQ(anApp.mDrawDirtyCalls, 2);
  // Reaching the target lifts the mute and normal timing (with its sleeps) resumes.
  StepUntilSleep(anApp);
  EXPECT_FALSE(anApp.IsMuted());
  EXPECT_FALSE(anApp.mFastForwardMuted);
  EXPECT_FALSE(anApp.mSleeps.empty());
}

TEST_F(MainLoopTest, UnpacedUpdatesRunBackToBackWithADrawEveryPeriodAndAHeldUpdateWaitsWithoutSpinning) {
  for (const int aPeriod : {1, 4}) {
    SCOPED_TRACE(aPeriod);
    ShellTestApp& anApp = MakeApp();
    ShellTestApp::AppendDemoFillers(anApp.mDemoBuffer, 4);  // 60 updates of stream
    anApp.mPlayingDemoBuffer = true;
    anApp.mUnpacedDrawPeriod = aPeriod;
    anApp.StartTiming();
    anApp.mLoaded = false;
    anApp.mHasPendingDraw = false;
    // The clock stands still: unpaced, no time needs to pass for an update, while loading or after.
    int aDrawsBefore41 = -1;
    for (int aStep = 0; aStep < 5000 && anApp.mSleeps.empty(); ++aStep) {
      anApp.UpdateAppStep(nullptr);
      if (anApp.mUpdateCount == 41 && aDrawsBefore41 < 0) aDrawsBefore41 = anApp.mDrawDirtyCalls;
    }
    EXPECT_EQ(aDrawsBefore41, 40 / aPeriod);
    // At the stream's end the update is held: the frame it left is drawn, then the loop sleeps a
    // millisecond at a time.
    EXPECT_EQ(anApp.mUpdateCount, 60);
    EXPECT_EQ(anApp.mDrawDirtyCalls, 60 / aPeriod);
    EXPECT_EQ(anApp.mSleeps, std::vector<uint32_t>{1});
    mApp.reset();
  }
}

// A recording (no stream played) while its loading thread runs: at the clock's pace while the thread
// loads, back to back with a draw every period while the thread waits for the main thread's updates.
TEST_F(MainLoopTest, AnUnpacedRecordingTakesTheUpdatesItsWaitingLoadingThreadNeedsBackToBack) {
  for (const bool isWaiting : {false, true}) {
    SCOPED_TRACE(isWaiting);
    ShellTestApp& anApp = MakeApp();
    anApp.mUnpacedDrawPeriod = 4;
    anApp.StartTiming();
    anApp.mLoaded = false;
    anApp.mHasPendingDraw = false;
    anApp.mLoadingThreadStarted = true;
    anApp.mLoadingThreadWaiting = isWaiting;
    mClock.AdvanceMs(10);  // one update due at the clock's pace
    for (int aStep = 0; aStep < 200; ++aStep) anApp.UpdateAppStep(nullptr);
    // Paced, the loop sleeps until the next update is due; unpaced, it never does.
    EXPECT_EQ(anApp.mSleeps.empty(), isWaiting);
    if (isWaiting) {
      EXPECT_GE(anApp.mUpdateCount, 40);
      EXPECT_EQ(anApp.mDrawDirtyCalls, anApp.mUpdateCount / 4);
    }
    anApp.mLoadingThreadStarted = false;  // no thread for the shutdown to wait for
    mApp.reset();
  }
}

TEST(UnpacedRunTest, OnlyAWholePeriodOfOneOrMoreUnpacesTheRun) {
  const std::pair<const char*, int> kCases[] = {
      {nullptr, 0}, {"", 0},   {"0", 0},  {"1", 1},  {"10", 10},    {"-3", 0},
      {"+3", 0},    {"4x", 0}, {"on", 0}, {" 5", 0}, {"100001", 0}, {"99999999999999999999", 0}};
  for (const auto& [aValue, aPeriod] : kCases)
    EXPECT_EQ(Fayn::ParseUnpacedDrawPeriod(aValue), aPeriod) << (aValue != nullptr ? aValue : "(unset)");
}

TEST_F(MainLoopTest, ShutdownInsideANestedModalLoopUnwindsToTheTop) {
  struct ModalApp : ShellTestApp {
    using ShellTestApp::ShellTestApp;
    int mNestedSteps = 0;
    bool mNestedSawFalse = false;
    int mDepthInNested = 0;
    void UpdateFrames() override {
      ShellTestApp::UpdateFrames();
      if (mUpdateCount != 1) return;
      // A modal dialog waiting for its answer.
      for (;;) {
        if (mNestedSteps == 5) Shutdown();
        if (!UpdateAppStep(nullptr)) {
          mNestedSawFalse = true;
          break;
        }
        mDepthInNested = std::max(mDepthInNested, mUpdateAppDepth);
        ++mNestedSteps;
      }
    }
  };
  ModalApp& anApp = MakeApp<ModalApp>();
  anApp.StartTiming();
  mClock.AdvanceMs(10);
  anApp.DoMainLoop();  // returns once the shutdown reaches the top
  EXPECT_TRUE(anApp.mNestedSawFalse);
  EXPECT_EQ(anApp.mNestedSteps, 5);
  EXPECT_EQ(anApp.mUpdateAppDepth, 0);
  EXPECT_TRUE(anApp.mShutdown);
}

TEST_F(MainLoopTest, TheUpdateCountAdvancesWhileMinimisedButTheWidgetsWait) {
  ShellTestApp& anApp = MakeApp();
  struct CountingWidget : Fayn::Widget {
    int mUpdates = 0;
    void Update() override { ++mUpdates; }
  } aWidget;
  anApp.mWidgetManager->AddWidget(&aWidget);
  anApp.UpdateFrames();
  anApp.mMinimized = true;
  anApp.UpdateFrames();
  EXPECT_EQ(anApp.mUpdateCount, 2);
  EXPECT_EQ(aWidget.mUpdates, 1);
  anApp.mWidgetManager->RemoveWidget(&aWidget);
}

TEST_F(MainLoopTest, EachUpdateCleansAwayUnreferencedSharedImages) {
  ShellTestApp& anApp = MakeApp();
  Fayn::SharedImageRef aRef = anApp.GetSharedImage("!blank");
  anApp.UpdateFrames();
  EXPECT_EQ(anApp.mSharedImageMap.size(), 1u);  // still referenced
  aRef.Release();
  anApp.UpdateFrames();
  EXPECT_TRUE(anApp.mSharedImageMap.empty());
}

}  // namespace
