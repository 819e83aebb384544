// The loading and cursor threads, safe deletion and the image hooks; also run under ThreadSanitizer.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include "Threads/CriticalSection.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Counts calls to either fake thread start below. It outlives a single test, so a test that checks
// it must set it to 0 first.
std::atomic<int> gThreadStarts{0};

// Refuses like _beginthread, whose failure value is -1, and never calls the procedure it was
// given.
uintptr_t FailingThreadStart(void (*)(void*), unsigned, void*) {
  ++gThreadStarts;
  return static_cast<uintptr_t>(-1);
}

// Reports success with a value other than -1 but never calls the procedure, so a test can look at
// the started state with no second thread running.
uintptr_t IdleThreadStart(void (*)(void*), unsigned, void*) {
  ++gThreadStarts;
  return 1;
}

using ThreadsTest = ShellTest;

TEST_F(ThreadsTest, TheLoadingThreadStartsOnceAndWaitingWithoutItReturnsAtOnce) {
  ShellTestApp& anApp = MakeApp();
  anApp.WaitForLoadingThread();
  // No recorded sleep means the wait returned without polling even once.
  EXPECT_TRUE(anApp.mSleeps.empty());
  gThreadStarts = 0;
  anApp.mBeginThread = &IdleThreadStart;
  anApp.StartLoadingThread();
  // The second call has to see that loading has already started; another thread start would raise
  // the count to 2.
  anApp.StartLoadingThread();
  EXPECT_EQ(gThreadStarts, 1);
  EXPECT_TRUE(anApp.mYieldMainThread);
  anApp.mLoadingThreadCompleted = true;  // the idle start ran nothing
}

TEST_F(ThreadsTest, AFailedThreadStartNeitherHangsNorLosesTheLoadingWork) {
  struct App : ShellTestApp {
    using ShellTestApp::ShellTestApp;
    int mLoads = 0;
    // Nothing can run this on a second thread here, so a count of 1 shows that the work was done
    // without one, and only once.
    void LoadingThreadProc() override { ++mLoads; }
    // Asks for shutdown at once, so Start returns without stepping any frames.
    void DoMainLoop() override { Shutdown(); }
  };
  App& anApp = MakeApp<App>();
  anApp.mBeginThread = &FailingThreadStart;
  anApp.Init();
  anApp.Start();  // returns: no thread is waited for
  EXPECT_EQ(anApp.mLoads, 1);
  EXPECT_TRUE(anApp.mLoadingThreadCompleted);
  EXPECT_FALSE(anApp.mCursorThreadRunning);
}

TEST_F(ThreadsTest, LoadingProgress) {
  struct Case {
    int mTasks, mDone;
    bool mStarted, mLoaded;
    double mProgress;
  };
  // Progress is done over total, 3 / 4 = 0.75, and 5 / 4 is capped at 1.0. With no tasks there is
  // nothing to divide, so the answer is 0.0 until loading is finished and 1.0 after it. Before the
  // start it is 0.0, even with 3 of 4 counted.
  const Case kCases[] = {
      {4, 3, true, false, 0.75}, {4, 5, true, false, 1.0},  {0, 0, true, false, 0.0},
      {0, 0, true, true, 1.0},   {4, 3, false, false, 0.0},
  };
  ShellTestApp& anApp = MakeApp();
  for (const Case& aCase : kCases) {
    anApp.mNumLoadingThreadTasks = aCase.mTasks;
    anApp.mCompletedLoadingThreadTasks = aCase.mDone;
    anApp.mLoadingThreadStarted = aCase.mStarted;
    anApp.mLoaded = aCase.mLoaded;
    EXPECT_DOUBLE_EQ(anApp.GetLoadingThreadProgress(), aCase.mProgress)
        << aCase.mDone << "/" << aCase.mTasks << (aCase.mStarted ? " started" : "")
        << (aCase.mLoaded ? " loaded" : "");
  }
  anApp.mLoadingThreadStarted = false;
}

// The count is static because it is read after the widget is gone. Each test resets it before
// queueing.
struct CountedWidget : Fayn::Widget {
  static inline int sDeleted = 0;
  ~CountedWidget() override { ++sDeleted; }
};

TEST_F(ThreadsTest, SafeDeletionWaitsForTheUpdateStepThatAskedForIt) {
  struct Case {
    int mQueuedAt;
    int mPassAt;
    bool mDeleted;
  };
  // A widget goes when the pass runs at the depth it was queued at or a shallower one. Queued at 1
  // and passed at 2 it stays, because the outer step that queued it is still under way and may yet
  // use it.
  const Case kCases[] = {{2, 2, true}, {2, 1, true}, {1, 2, false}, {1, 1, true}, {1, 0, true}};
  ShellTestApp& anApp = MakeApp();
  for (const Case& aCase : kCases) {
    CountedWidget::sDeleted = 0;
    anApp.mUpdateAppDepth = aCase.mQueuedAt;
    anApp.SafeDeleteWidget(new CountedWidget());
    anApp.mUpdateAppDepth = aCase.mPassAt;
    anApp.ProcessSafeDeleteList();
    EXPECT_EQ(CountedWidget::sDeleted, aCase.mDeleted ? 1 : 0) << aCase.mQueuedAt << " -> " << aCase.mPassAt;
    // Back at depth 0 everything queued may go. This clears the widget that the 1 -> 2 case leaves
    // behind, so that it is not counted in the next case.
    anApp.mUpdateAppDepth = 0;
    anApp.ProcessSafeDeleteList();
  }
}

TEST_F(ThreadsTest, ANullOrTwiceQueuedWidgetIsHandledOnce) {
  ShellTestApp& anApp = MakeApp();
  CountedWidget::sDeleted = 0;
  auto* aWidget = new CountedWidget();
  anApp.SafeDeleteWidget(nullptr);
  anApp.SafeDeleteWidget(aWidget);
  // Were the same pointer listed twice, the pass would delete it twice.
  anApp.SafeDeleteWidget(aWidget);
  anApp.ProcessSafeDeleteList();
  EXPECT_EQ(CountedWidget::sDeleted, 1);
  EXPECT_TRUE(anApp.mSafeDeleteList.empty());
}

TEST_F(ThreadsTest, ImageHooksWalkTheImagesUnderTheDisplayLock) {
  struct HookedImage : Fayn::MemoryImage {
    using MemoryImage::MemoryImage;
    int mCalls = 0;
    bool mLockHeld = true;
    void Check() {
      ++mCalls;
      Fayn::DDInterface* aDisplay = mApp->mDDInterface;
      // Another thread cannot take the lock while the hook holds it.
      bool isFree = false;
      // A critical section lets its owner enter again, so a try from the hook's own thread would
      // succeed and prove nothing; the probe needs a thread of its own. The join comes before
      // isFree is read, which keeps the two threads from racing on it.
      std::thread([&] {
        isFree = TryEnterCriticalSection(&aDisplay->mCritSect.mCriticalSection);
        if (isFree) LeaveCriticalSection(&aDisplay->mCritSect.mCriticalSection);
      }).join();
      // Stays false after one unlocked call, so a single check at the end covers all three hooks.
      mLockHeld = mLockHeld && !isFree;
    }
    void ReInit() override { Check(); }
    void DeleteExtraBuffers() override { Check(); }
    void DeleteNativeData() override { Check(); }
  };
  ShellTestApp& anApp = MakeApp();
  anApp.mDDInterface = new Fayn::DDInterface(&anApp);
  {
    HookedImage anImage(&anApp);
    anApp.ReInitImages();
    anApp.DeleteExtraImageData();
    anApp.DeleteNativeImageData();
    EXPECT_EQ(anImage.mCalls, 3);
    EXPECT_TRUE(anImage.mLockHeld);
  }
}

// A headless run from Init to Shutdown on real threads: the loading thread's completion is seen on the
// main thread, which then shuts down; nothing is left running when the object is destroyed.
TEST_F(ThreadsTest, AHeadlessRunLoadsStepsAndShutsDown) {
  struct App : ShellTestApp {
    using ShellTestApp::ShellTestApp;
    std::atomic<bool> mCompletedOnMain{false};
    // Set while the object is constructed, which happens on the test's thread, the same one that
    // later calls Start.
    std::thread::id mMainThread = std::this_thread::get_id();
    void LoadingThreadProc() override {
      mNumLoadingThreadTasks = 3;
      for (int i = 0; i < 3; ++i) {
        // The pauses make loading last at least 6 ms, so that it overlaps the main thread's work.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++mCompletedLoadingThreadTasks;
      }
    }
    void LoadingThreadCompleted() override { mCompletedOnMain = std::this_thread::get_id() == mMainThread; }
    void UpdateFrames() override {
      ShellTestApp::UpdateFrames();
      // Both conditions matter: the loading thread's result must have been seen here, and at least
      // 50 updates must have run, whichever comes last.
      if (mLoaded && mUpdateCount >= 50) Shutdown();
    }
  };
  App& anApp = MakeApp<App>();
  anApp.Init();
  anApp.Start();
  EXPECT_TRUE(anApp.mCompletedOnMain);
  EXPECT_GE(anApp.mUpdateCount, 50);
  EXPECT_DOUBLE_EQ(anApp.GetLoadingThreadProgress(), 1.0);
  EXPECT_FALSE(anApp.mCursorThreadRunning);
}

TEST_F(ThreadsTest, AShutdownAskedByTheLoadingThreadEndsTheLoop) {
  struct App : ShellTestApp {
    using ShellTestApp::ShellTestApp;
    // The request comes from the second thread while the main loop runs. Start must still return,
    // and the load then counts as failed.
    void LoadingThreadProc() override { Shutdown(); }
  };
  App& anApp = MakeApp<App>();
  anApp.Init();
  anApp.Start();
  EXPECT_TRUE(anApp.mShutdown);
  EXPECT_TRUE(anApp.mLoadingFailed);
}

}  // namespace
