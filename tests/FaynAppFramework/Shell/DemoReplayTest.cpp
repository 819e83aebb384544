// Recording a scripted run on the fake host and clock and replaying it with a fresh object: the same input
// at the same updates, the same random numbers, the same answers to outside reads, and nothing written.
// Also: a recording without a close holds at its end, a jump to the demo length, and a run to a marker.
// The demos written here are kept in the build tree as seeds of the demo file fuzz target. The program's
// per-user folder and preferences store are fresh (registered once, in PreferencesTest.cpp); the game's
// files go to a folder of each test's own.
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "Registry/Registry.h"
#include "Window/MessageTypes.h"
#include "Window/ShellHost.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class ScriptedApp;

// Logs every input the widget manager hands it and one random draw per update, with the update count, and
// makes the outside reads and writes of a game at set updates.
class LogWidget : public Fayn::Widget {
 public:
  explicit LogWidget(ScriptedApp* theApp) : mApp(theApp) {
    mWidth = 4096;
    mHeight = 4096;
  }
  void Note(const std::string& theEvent);
  void Update() override;
  void MouseMove(int x, int y) override { Note("move " + std::to_string(x) + "," + std::to_string(y)); }
  void MouseDrag(int x, int y) override { Note("drag " + std::to_string(x) + "," + std::to_string(y)); }
  void MouseDown(int x, int y, int theBtn, int theCount) override {
    Note("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(theBtn) + " " +
         std::to_string(theCount));
  }
  void MouseUp(int x, int y, int theBtn, int theCount) override {
    Note("up " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(theBtn) + " " +
         std::to_string(theCount));
  }
  void MouseWheel(int theDelta) override { Note("wheel " + std::to_string(theDelta)); }
  void KeyDown(Fayn::KeyCode theKey) override { Note("keydown " + std::to_string(int(theKey))); }
  void KeyUp(Fayn::KeyCode theKey) override { Note("keyup " + std::to_string(int(theKey))); }
  void KeyChar(wchar_t theChar) override { Note("char " + std::to_string(int(theChar))); }
  void GotFocus() override {
    Widget::GotFocus();
    Note("gotfocus");
  }
  void LostFocus() override {
    Widget::LostFocus();
    Note("lostfocus");
  }

 private:
  ScriptedApp* mApp;
};

class ScriptedApp : public ShellTestApp {
 public:
  explicit ScriptedApp(FakeClock& theClock) : ShellTestApp(theClock), mWidget(this) {
    mRegKey = "Tavrin\\DemoReplay";
  }
  ~ScriptedApp() override {
    mLoadingGate = true;
    WaitForLoadingThread();
    if (mWidget.mParent != nullptr) mWidgetManager->RemoveWidget(&mWidget);
  }

  // The command line, and the folder of the game's files.
  Halvorn::FakeHostBackend* mHost = nullptr;
  std::string mArgs;
  std::string mFolder;
  // Live input sent at the start of a pass when the update count has reached the key; the main loop runs
  // until shutdown, or until mStopAt when no close is scripted.
  std::multimap<int, std::function<void(ScriptedApp&)>> mScript;
  int mStopAt = -1;
  Log mLog;
  std::vector<int> mLoadingDraws;
  int mMarkerReachedAt = -1;
  int mSleepsBeforeMarker = -1;
  // The sleeps of the main thread so far, taken inside update mSleepsAtUpdate.
  int mSleepsAtUpdate = -1;
  int mSleepsSeen = -1;

  void DoParseCmdLine() override {
    ParseCmdLine(mArgs);
    mCmdLineParsed = true;
  }
  // Without a display the test app records the display command itself.
  void MakeWindow() override {
    ShellTestApp::MakeWindow();
    DemoSyncRefreshRate();
  }
  void InitHook() override {
    mWidgetManager->AddWidget(&mWidget);
    mWidgetManager->SetFocus(&mWidget);
  }
  void LoadingThreadProc() override {
    while (!mLoadingGate) std::this_thread::yield();
    for (int i = 0; i < 3; ++i) mLoadingDraws.push_back(BorlLib::SafeRand());
  }
  void DoMainLoop() override {
    // The loading thread is real: each pass yields to it, and a run that never ends fails after a while.
    const auto aGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!mShutdown && std::chrono::steady_clock::now() < aGiveUp) {
      std::this_thread::yield();
      for (auto anEntry = mScript.begin(); anEntry != mScript.end() && anEntry->first <= mUpdateCount;)
        std::exchange(anEntry->second, nullptr)(*this), anEntry = mScript.erase(anEntry);
      UpdateAppStep(nullptr);
      if (mUpdateCount == mStopAt) Shutdown();
      // Playback of a demo without a close: hold for a while at its end, then shut down as a harness does.
      if (mPlayingDemoBuffer && IsDemoStreamUsedUp() && mUpdateCount == mDemoLength && mHoldPasses++ == 200)
        Shutdown();
    }
  }

  // F8 also writes a file through the application, as the frame-rate box's font writes its cache.
  bool DebugKeyDown(int theKey) override {
    if (theKey == 119)
      mLog.push_back(std::to_string(mUpdateCount) + " F8 write " +
                     (WriteBytesToFile(Path("keys.dat"), "F8", 2) ? "ok" : "failed"));
    return ShellTestApp::DebugKeyDown(theKey);
  }

  void Send(UINT theMsg, WPARAM wParam = 0, LPARAM lParam = 0) { WindowProc(mHWnd, theMsg, wParam, lParam); }
  // A mouse message at client position (x, y); live handling reads the host's pointer, so it is put there.
  void SendMouse(UINT theMsg, int x, int y) {
    POINT aPoint{x, y};
    ClientToScreen(mHWnd, &aPoint);
    aPoint.y += Halvorn::GetTitleBarOffset(mHWnd);
    mHost->mMouse = aPoint;
    Send(theMsg, 0, LPARAM((uint32_t(uint16_t(y)) << 16) | uint16_t(x)));
  }
  std::string Path(const std::string& theName) const { return mFolder + "/" + theName; }

  // The game's part of an update: outside reads and writes at set updates.
  void GameUpdate(LogWidget& theWidget) {
    switch (mUpdateCount) {
      case 20:
        mLoadingGate = true;
        break;
      case 30:
        theWidget.Note(std::string("write ") +
                       (WriteBytesToFile(Path("save.dat"), "recorded", 8) ? "ok" : "failed"));
        break;
      case 31: {
        Fayn::Buffer aBuffer;
        const bool isRead = ReadBufferFromFile(Path("save.dat"), &aBuffer);
        theWidget.Note("read " + std::string(isRead ? "ok " : "failed ") +
                       std::string(aBuffer.mData.begin(), aBuffer.mData.end()));
        break;
      }
      case 32: {
        int aScore = -1;
        const bool isWritten = RegistryWriteInteger("Score", 5);
        const bool isRead = RegistryReadInteger("Score", &aScore);
        theWidget.Note("prefs " + std::to_string(isWritten) + std::to_string(isRead) + " " +
                       std::to_string(aScore));
        break;
      }
      case 33:
        theWidget.Note("clipboard '" + GetClipboard() + "' exists " +
                       std::to_string(FileExists(Path("save.dat"))));
        break;
      case 40:
        DemoAddMarker("boss");
        break;
      default:
        break;
    }
    if (mUpdateCount == mSleepsAtUpdate) mSleepsSeen = static_cast<int>(mSleeps.size());
    if (mMarkerReachedAt < 0 && mSleepsBeforeMarker >= 0 && !mFastForwardToMarker) {
      mMarkerReachedAt = mUpdateCount;
      mSleepsBeforeMarker = static_cast<int>(mSleeps.size()) - mSleepsBeforeMarker;
    }
  }

  std::atomic<bool> mLoadingGate{false};

 private:
  LogWidget mWidget;
  int mHoldPasses = 0;
};

void LogWidget::Note(const std::string& theEvent) {
  mApp->mLog.push_back(std::to_string(mApp->mUpdateCount) + " " + theEvent);
}

void LogWidget::Update() {
  Widget::Update();
  Note("rand " + std::to_string(Fayn::Rand()));
  mApp->GameUpdate(*this);
}

// Where the record test leaves its demos for the fuzz target; none when the build does not say.
std::string SeedFolder() {
#ifdef PELLACORD_DEMO_SEED_DIR
  return PELLACORD_DEMO_SEED_DIR;
#else
  return std::string();
#endif
}

class DemoReplayTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mDemo = mFolder.Join("run.dmo");
  }

  ScriptedApp& Make(const std::string& theMode) {
    ScriptedApp& anApp = MakeApp<ScriptedApp>();
    anApp.mHost = &mHost;
    anApp.mArgs = theMode + " -demofile=" + mDemo;
    anApp.mFolder = mFolder.Path().string();
    return anApp;
  }
  // Runs Init and Start, the whole life of the application.
  static void Run(ScriptedApp& theApp) {
    theApp.Init();
    theApp.Start();
  }
  void KeepAsSeed(const std::string& theName) {
    const std::string aFolder = SeedFolder();
    if (aFolder.empty()) return;
    std::error_code anError;
    std::filesystem::create_directories(aFolder, anError);
    std::filesystem::copy_file(mDemo, aFolder + "/" + theName,
                               std::filesystem::copy_options::overwrite_existing, anError);
  }

  TestSupport::ScopedTempFolder mFolder{"demoreplay"};
  std::string mDemo;
};

TEST_F(DemoReplayTest, ARecordedRunReplaysIdentically) {
  ScriptedApp& aRecorder = Make("-record");
  auto Mouse = [](UINT theMsg, int x, int y) {
    return [=](ScriptedApp& theApp) { theApp.SendMouse(theMsg, x, y); };
  };
  auto Message = [](UINT theMsg, WPARAM wParam) {
    return [=](ScriptedApp& theApp) { theApp.Send(theMsg, wParam); };
  };
  aRecorder.mScript = {{5, Mouse(WM_MOUSEMOVE, 300, 200)},
                       {6, Mouse(WM_MOUSEMOVE, 290, 210)},
                       {7, Mouse(WM_LBUTTONDOWN, 290, 210)},
                       {7, Mouse(WM_LBUTTONUP, 290, 210)},
                       {8, Mouse(WM_RBUTTONDOWN, 291, 211)},
                       {8, Mouse(WM_RBUTTONUP, 291, 211)},
                       {9, Message(WM_MOUSEWHEEL, WPARAM(uint32_t(uint16_t(-240)) << 16))},
                       {10, Message(WM_KEYDOWN, 0x41)},
                       {10, Message(WM_CHAR, 'a')},
                       {10, Message(WM_CHAR, 0x263A)},
                       {10, Message(WM_KEYUP, 0x41)},
                       {12, Message(WM_SIZE, 1)},
                       {15, Message(WM_SIZE, 0)},
                       {17, Message(WM_ACTIVATEAPP, 0)},
                       {19, Message(WM_ACTIVATEAPP, 1)},
                       {25, [](ScriptedApp& theApp) { theApp.WaitForLoadingThread(); }},
                       {50, Mouse(WM_MOUSEMOVE, 5, 5)},
                       {55, Message(WM_CLOSE, 0)}};
  Run(aRecorder);
  const Log aRecorded = aRecorder.mLog;
  const int aRecordedUpdates = aRecorder.mUpdateCount;
  const std::vector<int> aRecordedLoadingDraws = aRecorder.mLoadingDraws;
  mApp.reset();
  KeepAsSeed("closed.dmo");
  // The script did what it says.
  for (const char* anEvent :
       {"move 300,200", "down 290,210 0 1", "up 291,211 1 1", "wheel -2", "char 9786", "lostfocus",
        "gotfocus", "write ok", "read ok recorded", "prefs 11 5", "clipboard '' exists 1", "move 5,5"}) {
    EXPECT_NE(std::find_if(aRecorded.begin(), aRecorded.end(),
                           [&](const std::string& e) { return e.find(anEvent) != std::string::npos; }),
              aRecorded.end())
        << anEvent;
  }
  EXPECT_GE(aRecordedUpdates, 55);
  EXPECT_EQ(aRecordedLoadingDraws.size(), 3u);

  // The outside world changes; the replay must neither see nor touch it.
  TestSupport::WriteFile(mFolder.Join("save.dat"), "changed!");
  {
    ShellTestApp& aPlain = MakeApp();
    aPlain.mRegKey = "Tavrin\\DemoReplay";
    ASSERT_TRUE(aPlain.RegistryWriteInteger("Score", 99));
  }
  mClock.AdvanceMs(12345);  // a different live seed

  ScriptedApp& aPlayer = Make("-play");
  // Live input during playback is ignored.
  aPlayer.mScript = {{5, Mouse(WM_LBUTTONDOWN, 1, 1)}, {6, Message(WM_KEYDOWN, 0x42)}};
  Run(aPlayer);
  EXPECT_EQ(aPlayer.mLog, aRecorded);
  EXPECT_EQ(aPlayer.mUpdateCount, aRecordedUpdates);
  EXPECT_EQ(aPlayer.mLoadingDraws, aRecordedLoadingDraws);
  EXPECT_TRUE(aPlayer.mDemoLoadingComplete);
  EXPECT_TRUE(aPlayer.mLoaded);
  EXPECT_TRUE(aPlayer.mShutdown) << "the replayed close shut it down";
  EXPECT_EQ(TestSupport::ReadFile(mFolder.Join("save.dat")), "changed!");
  int aScore = 0;
  EXPECT_TRUE(aPlayer.mPlayingDemoBuffer);
  aPlayer.mPlayingDemoBuffer = false;
  EXPECT_TRUE(aPlayer.RegistryReadInteger("Score", &aScore));
  EXPECT_EQ(aScore, 99);
}

// Ctrl+Alt+D then F8 in a recording: the replay switches the developer keys on and shows the frame-rate
// box as the recorded run did, F8's file write is answered from the stream in step with it, and F8,
// consumed by the application, reaches the widgets in neither run.
TEST_F(DemoReplayTest, RecordedDeveloperKeysActInTheReplay) {
  constexpr WPARAM kCtrl = 17;
  constexpr WPARAM kAlt = 18;
  constexpr WPARAM kF8 = 119;
  auto Key = [](UINT theMsg, WPARAM theKey) {
    return [=](ScriptedApp& theApp) { theApp.Send(theMsg, theKey); };
  };
  ScriptedApp& aRecorder = Make("-record");
  aRecorder.mScript = {{25, [](ScriptedApp& theApp) { theApp.WaitForLoadingThread(); }},
                       {30, Key(WM_KEYDOWN, kCtrl)},
                       {30, Key(WM_KEYDOWN, kAlt)},
                       {30, Key(WM_KEYDOWN, 'D')},
                       {31, Key(WM_KEYUP, 'D')},
                       {31, Key(WM_KEYUP, kAlt)},
                       {31, Key(WM_KEYUP, kCtrl)},
                       {35, Key(WM_KEYDOWN, kF8)},
                       {36, Key(WM_KEYUP, kF8)},
                       {40, Key(WM_CLOSE, 0)}};
  Run(aRecorder);
  const Log aRecorded = aRecorder.mLog;
  const bool wasEnabled = aRecorder.mDebugKeysEnabled;
  const bool wasShown = aRecorder.mShowFPS;
  mApp.reset();
  EXPECT_TRUE(wasEnabled);
  EXPECT_TRUE(wasShown);
  EXPECT_TRUE(std::none_of(aRecorded.begin(), aRecorded.end(),
                           [](const std::string& e) { return e.find("keydown 119") != std::string::npos; }));
  EXPECT_NE(std::find(aRecorded.begin(), aRecorded.end(), "35 F8 write ok"), aRecorded.end());
  std::filesystem::remove(mFolder.Join("keys.dat"));

  ScriptedApp& aPlayer = Make("-play");
  Run(aPlayer);
  EXPECT_EQ(aPlayer.mLog, aRecorded);
  EXPECT_TRUE(aPlayer.mDebugKeysEnabled);
  EXPECT_TRUE(aPlayer.mShowFPS);
  EXPECT_TRUE(aPlayer.mShutdown) << "the replay reached the recorded close";
  EXPECT_FALSE(std::filesystem::exists(mFolder.Join("keys.dat")));
  aPlayer.mShowFPS = false;
}

TEST_F(DemoReplayTest, ARecordingWithoutACloseHoldsAtItsEndAndRunsToAMarkerOrTheEnd) {
  ScriptedApp& aRecorder = Make("-record");
  aRecorder.mStopAt = 60;
  aRecorder.mScript = {{3, [](ScriptedApp& theApp) { theApp.Send(WM_KEYDOWN, 0x20); }}};
  Run(aRecorder);
  const Log aRecorded = aRecorder.mLog;
  const int aRecordedUpdates = aRecorder.mUpdateCount;
  mApp.reset();
  KeepAsSeed("open.dmo");
  ASSERT_EQ(aRecordedUpdates, 60);

  // Run to the marker the game sets at update 40, without waiting for the clock.
  ScriptedApp& aToMarker = Make("-play");
  aToMarker.mFastForwardToMarker = true;
  aToMarker.mSleepsBeforeMarker = 0;
  Run(aToMarker);
  EXPECT_EQ(aToMarker.mDemoMarkerList, (std::list<std::pair<std::string, int>>{{"boss", 40}}));
  EXPECT_EQ(aToMarker.mMarkerReachedAt, 40);
  EXPECT_EQ(aToMarker.mSleepsBeforeMarker, 0);
  // Then on to the end, where playback holds.
  EXPECT_EQ(aToMarker.mLog, aRecorded);
  EXPECT_EQ(aToMarker.mDemoLength, 60);
  EXPECT_EQ(aToMarker.mUpdateCount, 60);
  EXPECT_TRUE(aToMarker.IsDemoStreamUsedUp());
  EXPECT_FALSE(aToMarker.mDemoWindowClosed);

  // A jump to the demo length replays it all without waiting.
  ScriptedApp& aJump = Make("-play");
  aJump.mFastForwardToUpdateNum = 60;
  aJump.mSleepsAtUpdate = 60;
  Run(aJump);
  EXPECT_EQ(aJump.mLog, aRecorded);
  EXPECT_EQ(aJump.mUpdateCount, 60);
  EXPECT_EQ(aJump.mSleepsSeen, 0);
}

}  // namespace
