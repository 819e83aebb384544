// A headless application object for the shell's tests: windows on the fake host backend, a fake display,
// and a fake clock that the application's sleeps advance, so frames step deterministically without
// sleeping. Popups are recorded instead of shown. The fixture ShellTest owns one of each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeClock.h"
#include "Support/FakeHostFixture.h"
#include "Window/DisplayModeHost.h"
#include "Window/WindowFunctions.h"

// The main display as the application reads it: a fixed mode, or nothing when mKnown is false.
class FakeDisplayModeHost : public Halvorn::IDisplayModeHost {
 public:
  Halvorn::HostDisplayMode mMode{1440, 900, 32, 60};
  bool mKnown = true;

  bool GetCurrentMode(Halvorn::HostDisplayMode& outMode) override {
    if (mKnown) outMode = mMode;
    return mKnown;
  }
  Halvorn::HostDisplayMode FindBestMode(int32_t inDepth, int32_t inWidth, int32_t inHeight) override {
    return Halvorn::HostDisplayMode{inWidth, inHeight, inDepth, mMode.refresh};
  }
  int32_t EnterFullScreen(Halvorn::HostWindowRef, const Halvorn::HostDisplayMode&) override { return 0; }
  void LeaveFullScreen(Halvorn::HostWindowRef, const Halvorn::HostDisplayMode&) override {}
  void SetSystemUIHidden(bool) override {}
  void SetBorderless(Halvorn::HostWindowRef, bool) override {}
};

// The application's main window on the fake host, of its logical size and handing its messages to it; the
// host places only shown windows. Null when the host made none.
inline HWND MakeFakeHostMainWindow(Fayn::FaynAppBase* theApp, bool isShown = true) {
  HWND aWindow = CreateWindowExA(0, "MainWindow", "Shell test", 0, 0, 0, theApp->mWidth, theApp->mHeight,
                                 nullptr, nullptr, Fayn::gHInstance, nullptr);
  if (aWindow == nullptr) return nullptr;
  SetWindowLongA(aWindow, GWL_USERDATA, reinterpret_cast<LONG_PTR>(theApp));
  if (isShown) __ShowWindow(aWindow, SW_SHOWNORMAL);
  return aWindow;
}

class ShellTestApp : public Fayn::FaynAppBase {
 public:
  // Every sleep of the main thread, in milliseconds, in order.
  std::vector<uint32_t> mSleeps;
  std::vector<std::string> mPopups;
  int mRedraws = 0;
  int mDrawDirtyCalls = 0;
  // The main window MakeWindow creates, mWidth x mHeight; off, MakeWindow makes none. The host places
  // only shown windows, so it is made shown unless mShowsWindow is off.
  bool mMakesWindow = true;
  bool mShowsWindow = true;

  explicit ShellTestApp(FakeClock& theClock) : mClock(theClock) {
    // Headless: the sound manager Init makes opens no audio device.
    mNoSoundNeeded = true;
    mSleep = [this](uint32_t theMilliseconds) {
      mSleeps.push_back(theMilliseconds);
      mClock.AdvanceMs(theMilliseconds);
      // Other threads (cursor, loading) are real: let them run while the main thread "sleeps".
      std::this_thread::yield();
    };
  }

  // A loading thread may still run this object's virtuals: wait for it before any derived part goes,
  // as applications do. The base destructor still sleeps after this object's members are gone.
  ~ShellTestApp() override {
    WaitForLoadingThread();
    // A recording whose file the test did not name would be written into the working folder.
    if (mDemoFileName.find('/') == std::string::npos) mRecordingDemoBuffer = false;
    FakeClock* aClock = &mClock;
    mSleep = [aClock](uint32_t theMilliseconds) {
      aClock->AdvanceMs(theMilliseconds);
      std::this_thread::yield();
    };
  }

  void MakeWindow() override {
    if (!mMakesWindow || mHWnd != nullptr) return;
    mHWnd = MakeFakeHostMainWindow(this, mShowsWindow);
  }
  void Redraw(Fayn::TRect<int>* theClipRect) override {
    ++mRedraws;
    FaynAppBase::Redraw(theClipRect);
  }
  bool DrawDirtyStuff() override {
    ++mDrawDirtyCalls;
    return FaynAppBase::DrawDirtyStuff();
  }
  void Popup(const std::string& theString) override { mPopups.push_back(theString); }
  void Popup(const Fayn::FaynString& theString) override {
    mPopups.push_back(Fayn::FaynStringToString(theString));
  }
  // Tests keep their working folder.
  bool ChangeDirHook(const char*) override { return true; }

  // Starts playing theStream from its first command, at update 0.
  void PlayBack(const Fayn::Buffer& theStream) {
    mRecordingDemoBuffer = false;
    mPlayingDemoBuffer = true;
    mDemoBuffer = theStream;
    mDemoBuffer.SeekFront();
    mDemoNeedsCommand = true;
    mLastDemoUpdateCnt = 0;
    mUpdateCount = 0;
  }

  // Appends theCount fillers to a demo stream, each putting the next command 15 updates later.
  static void AppendDemoFillers(Fayn::Buffer& theStream, int theCount) {
    for (int i = 0; i < theCount; ++i) {
      theStream.WriteNumBits(15, 4);
      theStream.WriteNumBits(0, 1);
      theStream.WriteNumBits(31, 5);
    }
  }

  // Plays a demo of theFillers fillers (15 updates each) from its start, with the loop timing as in a
  // running game and the first command read.
  void PlayFillers(int theFillers) {
    Fayn::Buffer aStream;
    AppendDemoFillers(aStream, theFillers);
    PlayBack(aStream);
    mDemoLength = 15 * theFillers;
    StartTiming();
    mLoaded = false;  // loading is replayed from the stream; none here
    ProcessDemo();
  }

  // Changes a top-level widget, so that the next DrawScreen draws something.
  void MarkScreenDirty() {
    if (mScreenWidget.mParent == nullptr) mWidgetManager->AddWidget(&mScreenWidget);
    mScreenWidget.MarkDirty();
  }

  // Puts the loop where a running game is after loading: time accounted from now, loading seen.
  void StartTiming() {
    mLoaded = true;
    mUpdateAppState = 1;
    ClearUpdateBacklog(false);
  }

 private:
  FakeClock& mClock;
  Fayn::Widget mScreenWidget;
};

// Windows on the fake host, the fake display and clock; the test makes its application with MakeApp.
class ShellTest : public FakeHostTest {
 protected:
  void SetUp() override {
    FakeHostTest::SetUp();
    Halvorn::SetDisplayModeHost(&mDisplay);
  }
  void TearDown() override {
    mApp.reset();
    Halvorn::SetDisplayModeHost(nullptr);
    FakeHostTest::TearDown();
  }

  template <class App = ShellTestApp>
  App& MakeApp() {
    auto anApp = std::make_unique<App>(mClock);
    App& aRef = *anApp;
    mApp = std::move(anApp);
    return aRef;
  }

  FakeClock mClock;
  FakeDisplayModeHost mDisplay;
  std::unique_ptr<Fayn::FaynAppBase> mApp;
};
