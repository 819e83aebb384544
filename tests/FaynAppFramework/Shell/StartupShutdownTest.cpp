// Start-up and shutdown: the order of hooks and steps, shutdown from other threads, the first window and
// its place, and the built-in cursors.
#include "Support/ShellTestApp.h"

#include "FaynAppFramework/Renderer/D3DObject.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "FaynAppFramework/Sound/SoundManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <typeinfo>

namespace {

// Records the hooks and steps of Init, Start and Shutdown; its main loop shuts down at once.
class RecordingApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  // Each override adds its name before it does anything else, so steps run inside a base method
  // come after that method's own name. The overrides that only add a name leave out the base
  // behaviour; reading and writing the preferences are among them.
  std::vector<std::string> mCalls;
  // Copied on entry to MakeWindow, because mIsWindowed can have another value again by the time
  // Init returns.
  bool mWindowedDuringMakeWindow = false;

  void InitPropertiesHook() override { mCalls.push_back("InitPropertiesHook"); }
  void ReadFromRegistry() override { mCalls.push_back("ReadFromRegistry"); }
  void DoParseCmdLine() override {
    mCalls.push_back("DoParseCmdLine");
    ShellTestApp::DoParseCmdLine();
  }
  bool ChangeDirHook(const char* theDir) override {
    mCalls.push_back("ChangeDirHook");
    return ShellTestApp::ChangeDirHook(theDir);
  }
  void PreDisplayHook() override { mCalls.push_back("PreDisplayHook"); }
  void MakeWindow() override {
    mCalls.push_back("MakeWindow");
    mWindowedDuringMakeWindow = mIsWindowed;
    ShellTestApp::MakeWindow();
  }
  Fayn::MusicInterface* CreateMusicInterface(HWND theHWnd) override {
    mCalls.push_back("CreateMusicInterface");
    return ShellTestApp::CreateMusicInterface(theHWnd);
  }
  void InitHook() override { mCalls.push_back("InitHook"); }
  void DoMainLoop() override {
    mCalls.push_back("DoMainLoop");
    // Shutdown comes before the base loop, which therefore starts with the application already
    // shut down and lets Start return. It also puts the three shutdown steps after DoMainLoop in
    // the record.
    Shutdown();
    ShellTestApp::DoMainLoop();
  }
  void ShutdownHook() override { mCalls.push_back("ShutdownHook"); }
  void PreTerminate() override { mCalls.push_back("PreTerminate"); }
  void WriteToRegistry() override { mCalls.push_back("WriteToRegistry"); }
};

using StartupTest = ShellTest;

TEST_F(StartupTest, InitStartAndShutdownRunTheirStepsInOrder) {
  RecordingApp& anApp = MakeApp<RecordingApp>();
  anApp.mAutoStartLoadingThread = false;
  anApp.Init();
  EXPECT_TRUE(anApp.mInitialized);
  EXPECT_NE(anApp.mInvisHWnd, nullptr);
  EXPECT_NE(anApp.mHandCursor, nullptr);
  EXPECT_NE(anApp.mDraggingCursor, nullptr);
  EXPECT_NE(anApp.mMusicInterface, nullptr);
  EXPECT_EQ(anApp.mWidgetManager->mWidth, 640);
  anApp.Start();
  // Init accounts for the names up to InitHook, Start for DoMainLoop, and the Shutdown inside that
  // loop for the last three. The whole list is compared, so a step that is added, dropped,
  // repeated or moved fails the test.
  const std::vector<std::string> anExpected = {"InitPropertiesHook",   "ReadFromRegistry", "DoParseCmdLine",
                                               "ChangeDirHook",        "PreDisplayHook",   "MakeWindow",
                                               "CreateMusicInterface", "InitHook",         "DoMainLoop",
                                               "ShutdownHook",         "PreTerminate",     "WriteToRegistry"};
  EXPECT_EQ(anApp.mCalls, anExpected);
  EXPECT_TRUE(anApp.mShutdown);
  EXPECT_FALSE(anApp.mRunning);
  EXPECT_FALSE(anApp.mCursorThreadRunning);
}

TEST_F(StartupTest, ShutdownFromAnotherThreadIsCarriedOutByTheNextPass) {
  RecordingApp& anApp = MakeApp<RecordingApp>();
  anApp.Init();
  // The join means that Shutdown has already returned on the other thread. It has only left a
  // request: mShutdown is still false, while mLoadingFailed is set at once. The next Process call,
  // on the test's own thread, does the work.
  std::thread([&anApp] { anApp.Shutdown(); }).join();
  EXPECT_FALSE(anApp.mShutdown);
  EXPECT_TRUE(anApp.mLoadingFailed);
  anApp.Process(true);
  EXPECT_TRUE(anApp.mShutdown);
  // A second call does nothing more.
  anApp.Shutdown();
  // Three calls could have run the hook: the request, the pass that carried it out and the
  // repeated Shutdown. Only one may do so.
  EXPECT_EQ(std::count(anApp.mCalls.begin(), anApp.mCalls.end(), "ShutdownHook"), 1);
}

TEST_F(StartupTest, StartAfterAShutdownDuringInitShowsNothingAndWaitsForLoading) {
  struct App : RecordingApp {
    using RecordingApp::RecordingApp;
    // Atomic because the loading thread writes it and the test's thread reads it.
    std::atomic<bool> mLoadedSomething{false};
    void InitHook() override {
      // The thread has to be started before Shutdown is called, so that loading is under way when
      // the shutdown comes and there is something to wait for.
      StartLoadingThread();
      Shutdown();
    }
    void LoadingThreadProc() override {
      // The delay makes loading likely to outlast Init, so that a Start that did not wait would
      // return while mLoadedSomething is still false.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      mLoadedSomething = true;
    }
  };
  App& anApp = MakeApp<App>();
  anApp.mShowsWindow = false;
  anApp.Init();
  anApp.Start();
  EXPECT_EQ(std::count(anApp.mCalls.begin(), anApp.mCalls.end(), "DoMainLoop"), 0);
  EXPECT_FALSE(__IsWindowVisible(anApp.mHWnd));
  EXPECT_TRUE(anApp.mLoadedSomething);
}

TEST_F(StartupTest, ADemoThatCannotBeReadEndsStartUpWithStatusOne) {
  ShellTestApp& anApp = MakeApp();
  anApp.mPlayingDemoBuffer = true;
  anApp.mDemoFileName = "/nonexistent/faynapp.dmo";
  // EXPECT_EXIT runs Init in a child process, so the exit ends that child and the test itself
  // carries on.
  EXPECT_EXIT(anApp.Init(), ::testing::ExitedWithCode(1), "");
}

TEST_F(StartupTest, ResourceErrorsArePoppedUpAndAnUnreadableManifestEndsStartUp) {
  ShellTestApp& anApp = MakeApp();
  ASSERT_NE(anApp.mResourceManager, nullptr);
  EXPECT_FALSE(anApp.mResourceManager->ParseResourcesFile("properties/resources.xml"));
  // With false the error is only shown and the program goes on, as the checks after it need.
  // LoadResourceManifest below is the case that ends the program, with status 1.
  anApp.ShowResourceError(false);
  ASSERT_EQ(anApp.mPopups.size(), 1u);
  EXPECT_EQ(anApp.mPopups[0], anApp.mResourceManager->GetErrorText());
  EXPECT_FALSE(anApp.mPopups[0].empty());
  EXPECT_EXIT(anApp.LoadResourceManifest(), ::testing::ExitedWithCode(1), "");
}

TEST_F(StartupTest, TheFirstWindowIsAWindowEvenWhenFullScreenWasAskedFor) {
  RecordingApp& anApp = MakeApp<RecordingApp>();
  anApp.mIsWindowed = false;
  anApp.Init();
  // Init was asked for full screen, yet MakeWindow must see mIsWindowed as true. The request is
  // not lost: the flag is false again once Init is done.
  EXPECT_TRUE(anApp.mWindowedDuringMakeWindow);
  EXPECT_FALSE(anApp.mIsWindowed);
}

TEST_F(StartupTest, TheWindowGoesToItsPreferredPlaceOrIsCentred) {
  struct Case {
    int mPreferredX, mPreferredY, mExpectedX, mExpectedY;
  };
  // Display 1440 x 900, window 640 x 480: centred at (400, 210).
  const Case kCases[] = {
      {-1, -1, 400, 210}, {1441, 10, 400, 210}, {10, 901, 400, 210}, {-1, 10, 400, 210}, {30, 40, 30, 40},
  };
  // Centring is (1440 - 640) / 2 = 400 and (900 - 480) / 2 = 210. One unusable coordinate discards
  // both: with -1 and 10 the top is 210, not 10. The values 1441 and 901 lie just beyond the
  // display's width and height.
  for (const Case& aCase : kCases) {
    ShellTestApp& anApp = MakeApp();
    anApp.mPreferredX = aCase.mPreferredX;
    anApp.mPreferredY = aCase.mPreferredY;
    anApp.Init();
    RECT aFrame{};
    ASSERT_TRUE(GetWindowRect(anApp.mHWnd, &aFrame));
    EXPECT_EQ(aFrame.left, aCase.mExpectedX) << aCase.mPreferredX << ", " << aCase.mPreferredY;
    EXPECT_EQ(aFrame.top, aCase.mExpectedY) << aCase.mPreferredX << ", " << aCase.mPreferredY;
    EXPECT_EQ(aFrame.right - aFrame.left, 640);
    // Destroys this row's application before the next row makes its own; anApp refers to nothing
    // after this line.
    mApp.reset();
  }
}

TEST_F(StartupTest, ADisplayUnknownAtConstructionIsReadAgainByInit) {
  mDisplay.mKnown = false;
  ShellTestApp& anApp = MakeApp();
  // The constructor leaves the width at 0 when the display's size cannot be read, and Init then
  // asks again.
  EXPECT_EQ(anApp.mDisplayWidth, 0);
  mDisplay.mKnown = true;
  anApp.Init();
  EXPECT_EQ(anApp.mDisplayWidth, 1440);
}

TEST_F(StartupTest, WithoutSoundTheManagerGetsNoWindowAndTheMusicIsSilent) {
  ShellTestApp& anApp = MakeApp();
  anApp.mNoSoundNeeded = true;
  anApp.Init();
  ASSERT_NE(anApp.mSoundManager, nullptr);
  EXPECT_FALSE(anApp.mSoundManager->Initialized());  // made without a window: silent
  ASSERT_NE(anApp.mMusicInterface, nullptr);
  // typeid of the dereferenced pointer gives the object's real class, so a class derived from
  // MusicInterface would fail here although it could be used in the same way.
  EXPECT_EQ(typeid(*anApp.mMusicInterface), typeid(Fayn::MusicInterface));
}

TEST_F(StartupTest, ShutdownWritesThePreferencesOnlyWhenTheyWereRead) {
  for (bool wasRead : {false, true}) {
    RecordingApp& anApp = MakeApp<RecordingApp>();
    // The flag is set by hand, as Init is not run and the recording ReadFromRegistry sets nothing.
    // Without a read, the settings in memory did not come from the stored ones and must not
    // replace them.
    anApp.mReadFromRegistry = wasRead;
    anApp.Shutdown();
    EXPECT_EQ(std::count(anApp.mCalls.begin(), anApp.mCalls.end(), "WriteToRegistry"), wasRead ? 1 : 0);
    mApp.reset();
  }
}

// Notes, for each 3D object deleted, what of the application still stood at that moment.
class TeardownWitness : public Fayn::D3DObjectListener {
 public:
  std::vector<std::string> mSeen;
  void D3DObjectDeleted(Fayn::D3DObject* theObject) override {
    const Fayn::FaynAppBase* anApp = Fayn::gFaynAppBase;
    // Tested first, because without an application there is no widget manager or image map to look
    // at. Such a deletion is still noted, so that it shows up as a wrong entry.
    if (anApp == nullptr) return mSeen.push_back(theObject->mName + " after the application");
    // An entry in the map is not enough: its image may already have been deleted, so the image
    // pointer itself is looked at.
    const bool hasImages = std::any_of(anApp->mSharedImageMap.begin(), anApp->mSharedImageMap.end(),
                                       [](const auto& e) { return e.second.mImage.load() != nullptr; });
    mSeen.push_back(theObject->mName + (anApp->mWidgetManager == nullptr ? " widgets gone" : "") +
                    (hasImages ? " images up" : ""));
  }
};

TEST_F(StartupTest, TheDestructorDeletesLeftoverThreeDObjectsAfterTheWidgetsBeforeTheImages) {
  ShellTestApp& anApp = MakeApp();
  anApp.mDDInterface = new Fayn::DDInterface(&anApp);
  // Puts an image in the shared map, so that the witness can tell whether images are still there
  // during the teardown.
  anApp.GetSharedImage("!texture");
  // Lives in the test's own scope, because the objects call it while the application is being
  // destroyed. That is why mApp is reset inside the test and not left to the fixture.
  TeardownWitness aWitness;
  for (const char* aName : {"a", "b"}) {
    // The test never deletes these objects; the application's destructor has to find them and do
    // it.
    auto* anObject = new Fayn::D3DObject(anApp.mDDInterface);
    anObject->mName = aName;
    anObject->SetListener(&aWitness);
  }
  mApp.reset();  // LeakSanitizer reports the two objects, if they were left
  std::sort(aWitness.mSeen.begin(), aWitness.mSeen.end());  // the set holds them in address order
  EXPECT_EQ(aWitness.mSeen,
            (std::vector<std::string>{"a widgets gone images up", "b widgets gone images up"}));
}

// A loading thread that is still using the widget manager when the object is destroyed. It runs no
// virtual of the object, whose derived parts are already gone when the base destructor waits.
std::atomic<int> gSeenWidth{0};
std::thread gSlowLoader;  // joined by the test: no thread may still be ending when the process exits

// Has the signature of _beginthread and is put in its place through mBeginThread. It ignores the
// thread procedure it is given and runs its own body, which uses only members of the base class.
uintptr_t StartSlowLoader(void (*)(void*), unsigned, void* theApp) {
  gSlowLoader = std::thread([theApp] {
    auto* anApp = static_cast<Fayn::FaynAppBase*>(theApp);
    // Gives the destructor time to begin, so that the widget manager is read while the teardown is
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    gSeenWidth = anApp->mWidgetManager->mWidth;
    // The last use of the application: once the flag is set the destructor may go on and free
    // everything. The release order makes the work above visible to a thread that reads the flag
    // with acquire.
    anApp->mLoadingThreadCompleted.store(true, std::memory_order_release);
  });
  // _beginthread reports failure as -1, so 1 reads as a thread that was started.
  return 1;
}

TEST_F(StartupTest, TheDestructorWaitsForTheLoadingThreadBeforeTearingDown) {
  ShellTestApp& anApp = MakeApp();
  // Differs from the 0 that gSeenWidth starts with, so the last check shows that the loader really
  // read this widget manager.
  anApp.mWidgetManager->mWidth = 77;
  anApp.mBeginThread = &StartSlowLoader;
  anApp.StartLoadingThread();
  mApp.reset();  // AddressSanitizer reports the widget manager used after it was freed, if it was
  // The join must come before gSeenWidth is read, and a std::thread that is still joinable when it
  // is destroyed ends the process.
  gSlowLoader.join();
  EXPECT_EQ(gSeenWidth, 77);
}

// Expected picture for gFingerCursorData: 22 strings of 32 characters, two to a source line, read
// from left to right and then down. Index 0 is cursor row 5 and index 21 is row 26.
const char* const kPointingHand[] = {
    "...........##...................", "..........#oo#..................",
    "..........#oo#..................", "..........#oo#..................",
    "..........#oo#..................", "..........#oo###................",
    "..........#oo#oo###.............", "..........#oo#oo#oo##...........",
    "..........#oo#oo#oo#o#..........", "......###.#oo#oo#oo#oo#.........",
    "......#oo##oooooooo#oo#.........", "......#ooo#ooooooooooo#.........",
    "......##oo#ooooooooooo#.........", "........#o#ooooooooooo#.........",
    "........#ooooooooooooo#.........", ".........#oooooooooooo#.........",
    ".........#ooooooooooo#..........", "..........#oooooooooo#..........",
    "..........#oooooooooo#..........", "...........#oooooooo#...........",
    "...........#oooooooo#...........", "...........##########...........",
};
// Expected picture for gDraggingCursorData, laid out in the same way.
const char* const kOpenHand[] = {
    "...............##...............", "..............#oo###............",
    "............###oo#oo#...........", "...........#oo#oo#oo###.........",
    "...........#oo#oo#oo#oo#........", "...........#oo#oo#oo#oo#........",
    "...........#oo#oo#oo#oo#........", "...........#oo#oo#oo#oo#........",
    ".......##..#oo#oo#oo#oo#........", "......#oo#.#oo#oo#oo#oo#........",
    "......#ooo##ooooooooooo#........", ".......#ooo#ooooooooooo#........",
    ".......#ooooooooooooooo#........", "........#oooooooooooooo#........",
    ".........#ooooooooooooo#........", ".........#oooooooooooo#.........",
    "..........#ooooooooooo#.........", "...........#oooooooooo#.........",
    "............#oooooooo#..........", ".............#ooooooo#..........",
    ".............#ooooooo#..........", ".............#########..........",
};

// Decodes rows 5 to 26 of a cursor's masks into the picture notation: "." transparent, "#" black,
// "o" white.
std::vector<std::string> DecodeCursor(const uint8_t* theData) {
  std::vector<std::string> aRows;
  // All 32 rows are decoded, so the caller can also check that the rows above and below the
  // picture are transparent.
  for (int aRow = 0; aRow < 32; ++aRow) {
    std::string aLine;
    for (int aColumn = 0; aColumn < 32; ++aColumn) {
      // A row takes 4 bytes and the leftmost pixel is the highest bit of its byte. Row 5, column
      // 11 is in byte 5 * 4 + 1 = 21, at bit 7 - 3 = 4.
      const int aByte = aRow * 4 + aColumn / 8;
      const int aBit = 7 - aColumn % 8;
      const bool isAnd = (theData[aByte] >> aBit) & 1;
      // The XOR mask follows the AND mask, which takes 32 * 4 = 128 bytes, so the data must hold
      // at least 256 bytes.
      const bool isXor = (theData[128 + aByte] >> aBit) & 1;
      // AND 1 with XOR 0 leaves the screen as it is, and AND 0 draws black or white by the XOR
      // bit. Both bits set would invert the screen; that gives "?", which neither picture
      // contains, so such a pixel fails the comparison.
      aLine += isAnd ? (isXor ? '?' : '.') : (isXor ? 'o' : '#');
    }
    aRows.push_back(aLine);
  }
  return aRows;
}

TEST(HandCursorTest, TheMasksDecodeToThePictures) {
  const std::string kClear(32, '.');
  struct Case {
    const uint8_t* mData;
    // Points to the first string of a picture and carries no length, so the loop has to keep to
    // the 22 rows that exist.
    const char* const* mPicture;
  };
  for (const Case& aCase :
       {Case{Fayn::gFingerCursorData, kPointingHand}, Case{Fayn::gDraggingCursorData, kOpenHand}}) {
    const std::vector<std::string> aRows = DecodeCursor(aCase.mData);
    for (int aRow = 0; aRow < 32; ++aRow) {
      // The range test keeps the index between 0 and 21. Rows 0 to 4 and 27 to 31 are compared
      // with a fully transparent row instead.
      const std::string anExpected = (aRow >= 5 && aRow <= 26) ? aCase.mPicture[aRow - 5] : kClear;
      EXPECT_EQ(aRows[aRow], anExpected) << "row " << aRow;
    }
  }
}

}  // namespace
