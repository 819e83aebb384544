// Game-mode starts on the stand-in data set, from the menu of a named player: what each start builds and
// where its loading text goes, the hand-over's frame loop on the fake clock, a worker that cannot start,
// the worker's own generator, and starts on real threads beside the main thread's animation and pump
// (the Threaded tests also run under ThreadSanitizer).
#include "Support/PlayfieldFixture.h"

#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/WidescreenBoardWidget.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "System/TimeFunctions.h"
#include "Window/tesmora_events.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

const char* const kStartFailedText = "There was an error initializing the game.";

// The application's thread starts, counted; each goes to the platform unless the test makes it fail or
// holds it back to run it itself.
struct ThreadStarts {
  static inline std::atomic<int> sCount{0};
  static inline bool sFail = false;
  static inline bool sHold = false;
  static inline void (*sHeldProc)(void*) = nullptr;
  static inline void* sHeldArg = nullptr;
  static inline uintptr_t (*sPlatform)(void (*)(void*), unsigned, void*) = nullptr;

  static uintptr_t Begin(void (*theProc)(void*), unsigned theStackSize, void* theArg) {
    ++sCount;
    if (sFail) return static_cast<uintptr_t>(-1);
    if (sHold) {
      sHeldProc = theProc;
      sHeldArg = theArg;
      return 1;
    }
    return sPlatform(theProc, theStackSize, theArg);
  }
  static void RunHeld() {
    void (*aProc)(void*) = sHeldProc;
    sHeldProc = nullptr;
    if (aProc != nullptr) aProc(sHeldArg);
  }
  static void Reset() {
    sCount = 0;
    sFail = false;
    sHold = false;
    sHeldProc = nullptr;
    sHeldArg = nullptr;
  }
};

// What a start leaves on the board that its random draws decide: the frog's two balls and each chain.
std::vector<int> DrawnColors(Fayn::Board* theBoard) {
  std::vector<int> aColors;
  if (Fayn::Gun* aGun = theBoard->GetGun(); aGun != nullptr) {
    for (Fayn::Bullet* aBullet : {aGun->GetBullet(), aGun->GetNextBullet()})
      aColors.push_back(aBullet != nullptr ? aBullet->GetColorType() : -1);
  }
  Fayn::Level* aLevel = theBoard->GetLevel();
  for (int i = 0; aLevel != nullptr && i < aLevel->mNumCurves; ++i) {
    aColors.push_back(-100 - i);
    for (Fayn::Ball* aBall : aLevel->mCurveMgr[i]->mBallList) aColors.push_back(aBall->GetColorType());
  }
  return aColors;
}

class GameModesTest : public GameStartTest {
 protected:
  void SetUp() override {
    GameStartTest::SetUp();
    ThreadStarts::Reset();
  }
  void TearDown() override {
    ThreadStarts::Reset();
    // The application must not free the test's display.
    if (mGame != nullptr && mGame->mDDInterface == mGameDisplay.get()) mGame->mDDInterface = nullptr;
    // The widgets the starts let go of are freed by the loop, which these tests do not run.
    if (mGame != nullptr) mGame->ProcessSafeDeleteList();
    GameStartTest::TearDown();
  }

  // The second run of player "Ann": the menu up and the loading screen gone; from then on thread starts
  // go through ThreadStarts.
  void ReachMenu() {
    ASSERT_TRUE(ReachMenuAs(L"Ann"));
    ThreadStarts::sPlatform = mGame->mBeginThread;
    mGame->mBeginThread = &ThreadStarts::Begin;
    mGame->mRunModeStarts = true;
  }
  // Drops the running game without its shutdown save and builds the menu again on this thread.
  void BackToMenu() {
    if (Fayn::Board* aBoard = mGame->mBoard; aBoard != nullptr) {
      if (aBoard->mParent != nullptr) aBoard->mParent->RemoveWidget(aBoard);
      for (Fayn::LevelMgr* aManager : {mGame->mLevelMgr, mGame->mHardLevelMgr})
        for (Fayn::Level* aLevel : aManager->mLevels)
          if (aLevel->mBoard == aBoard) aLevel->mBoard = nullptr;
      delete aBoard;
      mGame->mBoard = nullptr;
    }
    mGame->ProcessSafeDeleteList();
    if (mGame->mMainMenu == nullptr) mGame->SetupMainMenuDefaults(false);
    ASSERT_NE(mGame->mMainMenu, nullptr);
  }
  std::unique_ptr<Fayn::DDInterface> mGameDisplay;

  std::string SaveName() { return mGame->mProfile->GetSaveGameName(mGame->IsHardMode()); }
  // A saved game of the first level, written by a board of the first adventure start.
  void WriteValidSave() {
    mGame->StartAdventureMode(-1);
    ASSERT_NE(mGame->mBoard, nullptr);
    ASSERT_TRUE(mGame->mBoard->SaveGame(SaveName(), nullptr));
    BackToMenu();
  }
  // The display's aspect ratio; the test's own display when the fake host made none.
  void SetAspect(int theNumerator, int theDenominator) {
    if (mGame->mDDInterface == nullptr) {
      mGameDisplay = std::make_unique<Fayn::DDInterface>(mGame);
      mGame->mDDInterface = mGameDisplay.get();
    }
    mGame->mDDInterface->mAspect = Fayn::Ratio(theNumerator, theDenominator);
  }
  int DS(int n) { return mGame->DownScaleNum(n); }
  // The board is in the widget tree with the keyboard, the margin widget beside it.
  void ExpectBoardShown() {
    ASSERT_NE(mGame->mBoard, nullptr);
    EXPECT_EQ(mGame->mBoard->mManager, mGame->mWidgetManager);
    EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, mGame->mBoard);
    ASSERT_NE(gWidescreenBoardWidget, nullptr);
    EXPECT_EQ(gWidescreenBoardWidget->mManager, mGame->mWidgetManager);
    EXPECT_EQ(mGame->mMainMenu, nullptr);
    EXPECT_EQ(mGame->mScreenImage, nullptr);
  }
};

// The Part's edge cases, one after another on one running game: each row starts from the menu.
TEST_F(GameModesTest, EachStartBuildsItsScreenAndPlacesItsLoadingText) {
  ReachMenu();
  if (HasFatalFailure()) return;
  const std::string aDamagedFolder = Fayn::GetUsersFolder() + "damaged/";
  const Fayn::TRect<int> aButton(100, 200, 300, 40);
  const Fayn::Image* aCard = Fayn::IMAGE_UI_MAP_POSTCARDS_JUNGLE;
  ASSERT_NE(aCard, nullptr);
  const Fayn::Image* aFrogButton = Fayn::IMAGE_UI_IF_LOADING_BUTTON_ANIM;
  ASSERT_NE(aFrogButton, nullptr);

  enum Save { NO_SAVE, VALID_SAVE, DAMAGED_SAVE };
  struct Case {
    const char* mName;
    Save mSave;
    int mNumerator, mDenominator;
    std::function<void()> mStart;
    std::function<void()> mCheck;
  };
  const Case kCases[] = {
      {"a valid save resumes", VALID_SAVE, 4, 3, [&] { mGame->StartAdventureMode(-1); },
       [&] {
         ExpectBoardShown();
         EXPECT_TRUE(mGame->mLoadedSavedGame);
         EXPECT_TRUE(mGame->mBoard->mAdventureMode);
         EXPECT_TRUE(std::filesystem::exists(SaveName()));
         EXPECT_EQ(mGame->mGameMode, Fayn::GameApp::APP_MODE_ADVENTURE);
         EXPECT_EQ(mGame->mInGameLoadRect, Fayn::TRect<int>(DS(624), DS(697), DS(700), DS(500)));
       }},
      {"a damaged save is set aside", DAMAGED_SAVE, 5, 4, [&] { mGame->StartAdventureMode(-1); },
       [&] {
         ExpectBoardShown();
         EXPECT_FALSE(mGame->mLoadedSavedGame);
         EXPECT_FALSE(std::filesystem::exists(SaveName()));
         // Kept under its stem and the time it was set aside; the player's own record stays.
         const std::string aStem = std::filesystem::path(SaveName()).stem().string() + "-";
         int aKept = 0;
         for (const auto& anEntry : std::filesystem::directory_iterator(aDamagedFolder))
           if (anEntry.path().filename().string().rfind(aStem, 0) == 0) {
             EXPECT_EQ(TestSupport::ReadFile(anEntry.path()), "not a saved game");
             ++aKept;
           }
         EXPECT_EQ(aKept, 1);
         EXPECT_EQ(mGame->mProfile->mAdvVars.mScore, 1234) << "the saved game alone is lost";
         ASSERT_NE(mGame->mBoard->GetLevel(), nullptr);
         EXPECT_EQ(mGame->mBoard->GetLevel()->mZone, 1);
         // 5:4 has neither a 4 on top nor a 3 below: wide.
         EXPECT_EQ(mGame->mInGameLoadRect, Fayn::TRect<int>(DS(624), DS(697), DS(700) + DS(160), DS(500)));
       }},
      {"zone 3 never loads the save", VALID_SAVE, 16, 9,
       [&] {
         mGame->mMapScreen = new Fayn::MapScreen();
         mGame->mMapScreen->mRestartIndex = 3;
         mGame->mMapScreen->mPostcardRects[2] = Fayn::TRect<int>(321, 123, 50, 60);
         mGame->StartAdventureMode(3);
       },
       [&] {
         ExpectBoardShown();
         EXPECT_FALSE(mGame->mLoadedSavedGame);
         EXPECT_TRUE(std::filesystem::exists(SaveName())) << "left alone";
         ASSERT_NE(mGame->mBoard->GetLevel(), nullptr);
         EXPECT_EQ(mGame->mBoard->GetLevel()->mZone, 3);
         EXPECT_EQ(mGame->mStartZone, -1);
         EXPECT_EQ(mGame->mMapScreen, nullptr) << "closed with the menu";
         EXPECT_EQ(mGame->mGameMode, Fayn::GameApp::APP_MODE_ADVENTURE_ZONE);
         EXPECT_EQ(mGame->mInGameLoadRect,
                   Fayn::TRect<int>(321, 123, int(0.4f * float(aCard->mWidth)) + DS(160),
                                    int(0.4f * float(aCard->mHeight))));
       }},
      {"iron frog", NO_SAVE, 16, 3, [&] { mGame->StartIronFrogMode(); },
       [&] {
         ExpectBoardShown();
         ASSERT_NE(mGame->mBoard->GetLevel(), nullptr);
         EXPECT_TRUE(mGame->mBoard->GetLevel()->mIronFrog);
         EXPECT_EQ(mGame->mGameMode, Fayn::GameApp::APP_MODE_IRON_FROG);
         // A 3 below counts as 4:3.
         EXPECT_EQ(mGame->mInGameLoadRect, Fayn::TRect<int>(DS(578), DS(524), aFrogButton->GetCelWidth(),
                                                            aFrogButton->GetCelHeight()));
       }},
      {"the menu built here", NO_SAVE, 16, 9,
       [&] {
         mGame->HideMainMenu(false);
         mGame->mGameMode = Fayn::GameApp::APP_MODE_CHALLENGE;
         mGame->mSongs.clear();
         mGame->SetupMainMenuDefaults(false);
       },
       [&] {
         EXPECT_EQ(ThreadStarts::sCount, 0) << "no worker";
         EXPECT_EQ(mGame->mGameMode, Fayn::GameApp::APP_MODE_CHALLENGE) << "the mode is left alone";
         EXPECT_EQ(mGame->mReturningToMenuDialog, nullptr);
         ASSERT_NE(mGame->mMainMenu, nullptr);
         EXPECT_EQ(mGame->mMainMenu->mManager, mGame->mWidgetManager);
         EXPECT_EQ(mGame->mSongs, (std::vector<std::pair<int, float>>{{0, 0.005f}}));
       }},
      {"the menu built by a worker", NO_SAVE, 16, 9,
       [&] {
         mGame->HideMainMenu(false);
         mGame->mSongs.clear();
         mGame->SetupMainMenuDefaults(true);
       },
       [&] {
         EXPECT_EQ(ThreadStarts::sCount, 1);
         EXPECT_EQ(mGame->mGameMode, Fayn::GameApp::APP_MODE_RETURN_TO_MENU);
         EXPECT_EQ(mGame->mReturningToMenuDialog, nullptr) << "the panel goes with the hand-over";
         ASSERT_NE(mGame->mMainMenu, nullptr);
         EXPECT_EQ(mGame->mMainMenu->mManager, mGame->mWidgetManager);
         EXPECT_EQ(mGame->mBoard, nullptr);
         EXPECT_EQ(mGame->mSongs, (std::vector<std::pair<int, float>>{{0, 0.005f}}));
         // The panel's rectangle without the wide offset.
         const int w = DS(700), h = DS(650);
         EXPECT_EQ(mGame->mInGameLoadRect,
                   Fayn::TRect<int>((mGame->mWidth - w) / 2, (mGame->mHeight - h) / 2, w, h));
       }},
      {"a missing challenge level shuts down", NO_SAVE, 8, 5,
       [&] { mGame->StartGauntletMode("no such level", aButton); },
       [&] {
         EXPECT_EQ(mGame->mPopups, std::vector<std::string>{kStartFailedText});
         EXPECT_TRUE(mGame->mShutdown);
         EXPECT_TRUE(mGame->mStartupFailed);
         EXPECT_EQ(mGame->mBoard, nullptr);
         for (Fayn::Level* aLevel : mGame->mLevelMgr->mLevels) EXPECT_EQ(aLevel->mBoard, nullptr);
         EXPECT_EQ(gWidescreenBoardWidget, nullptr);
         EXPECT_NE(mGame->mMainMenu, nullptr) << "the menu is not hidden after a failed start";
         EXPECT_EQ(mGame->mInGameLoadRect, Fayn::TRect<int>(100, 200, 300 + DS(320), 40));
       }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    BackToMenu();
    std::filesystem::remove(SaveName());
    if (aCase.mSave == VALID_SAVE) WriteValidSave();
    if (aCase.mSave == DAMAGED_SAVE) {
      TestSupport::WriteFile(SaveName(), "not a saved game");
      mGame->mProfile->mAdvVars.mScore = 1234;
    }
    SetAspect(aCase.mNumerator, aCase.mDenominator);
    ThreadStarts::sCount = 0;
    aCase.mStart();
    EXPECT_FALSE(mGame->mInGameLoading);
    aCase.mCheck();
  }
}

// The start blocks in the hand-over: one animation frame, the host's messages handed to the window
// procedure (which only queues them) and a 20 ms sleep, until the worker is done; only then does the
// board enter the widget tree.
TEST_F(GameModesTest, TheHandOverAnimatesAndPumpsUntilTheWorkerIsDone) {
  ReachMenu();
  if (HasFatalFailure()) return;
  ThreadStarts::sHold = true;
  std::vector<uint32_t> aSleeps;
  bool sawBoardEarly = false;
  bool sawQueueEmpty = true;
  mGame->mSleep = [&](uint32_t theMilliseconds) {
    aSleeps.push_back(theMilliseconds);
    mClock.AdvanceMs(theMilliseconds);
    if (mGame->mBoard != nullptr) sawBoardEarly = true;
    MSG aMsg;
    if (PeekMessageA(&aMsg, nullptr, 0, 0, PM_NOREMOVE)) sawQueueEmpty = false;
    if (aSleeps.size() == 3) ThreadStarts::RunHeld();
  };
  const uint32_t aStart = timeGetTime();
  PostMessageA(mGame->mHWnd, WM_KEYDOWN, 'A', 0);
  PostMessageA(mGame->mHWnd, WM_KEYDOWN, 'B', 0);
  // The key presses among the queued messages (the pump's translation adds their characters).
  auto aQueuedKeys = [this] {
    std::string aKeys;
    for (const MSG& aMsg : mGame->mDeferredMessages)
      if (aMsg.message == WM_KEYDOWN) aKeys += static_cast<char>(aMsg.wParam);
    return aKeys;
  };
  const std::string aKeysBefore = aQueuedKeys();

  mGame->StartAdventureMode(-1);
  EXPECT_EQ(ThreadStarts::sCount, 1);
  EXPECT_EQ(aSleeps, (std::vector<uint32_t>{20, 20, 20}));
  EXPECT_EQ(timeGetTime() - aStart, 60u);
  EXPECT_FALSE(sawBoardEarly) << "the worker had not run yet";
  EXPECT_TRUE(sawQueueEmpty) << "the first frame's pump took both messages";
  EXPECT_EQ(aQueuedKeys(), aKeysBefore + "AB");
  ExpectBoardShown();
}

// Without a thread the worker runs inside the start call: no frames, the same board; and a worker drawing
// from a generator seeded from the shared sequence builds the same board on a thread or off it.
TEST_F(GameModesTest, AWorkerThatCannotStartRunsOnTheCallingThreadWithTheSameDraws) {
  ReachMenu();
  if (HasFatalFailure()) return;
  int aSleeps = 0;
  mGame->mSleep = [&](uint32_t) { ++aSleeps; };

  Fayn::SRand(2024);
  mGame->StartAdventureMode(-1);
  ExpectBoardShown();
  const std::vector<int> aThreaded = DrawnColors(mGame->mBoard);
  const std::string aThreadedRand = mGame->mModeWorkerRand.Serialize();
  BackToMenu();

  ThreadStarts::sFail = true;
  aSleeps = 0;
  Fayn::SRand(2024);
  mGame->StartAdventureMode(-1);
  EXPECT_EQ(ThreadStarts::sCount, 2);
  EXPECT_EQ(aSleeps, 0);
  EXPECT_TRUE(mGame->mPopups.empty());
  ExpectBoardShown();
  EXPECT_EQ(DrawnColors(mGame->mBoard), aThreaded);
  EXPECT_EQ(mGame->mModeWorkerRand.Serialize(), aThreadedRand);
  // Even here the worker's draws left the shared sequence alone: it moved by the seed only.
  Fayn::MTRand aShared(2024u);
  aShared.Next();
  EXPECT_EQ(Fayn::Rand(), static_cast<int>(aShared.Next()));
}

// A recorded start replays: from the same shared sequence each worker draws the same numbers, so the
// boards match; the worker's draws leave the main thread's sequence alone. Each mode on a real thread,
// racing the main thread's animation and pump (keys posted at every frame).
TEST_F(GameModesTest, ThreadedStartsReplayAndRaceTheAnimationAndPump) {
  ReachMenu();
  if (HasFatalFailure()) return;
  FakeClock* aClock = &mClock;
  HWND aWindow = mGame->mHWnd;
  mGame->mSleep = [aClock, aWindow](uint32_t theMilliseconds) {
    PostMessageA(aWindow, WM_KEYDOWN, 'K', 0);
    aClock->AdvanceMs(theMilliseconds);
    std::this_thread::yield();
  };
  const std::string aLevelId = mGame->mLevelMgr->mLevels.front()->mId;
  struct Start {
    const char* mName;
    std::function<void()> mRun;
  };
  const Start kStarts[] = {
      {"adventure", [&] { mGame->StartAdventureMode(-1); }},
      {"challenge", [&] { mGame->StartGauntletMode(aLevelId, Fayn::TRect<int>(10, 10, 100, 20)); }},
      {"iron frog", [&] { mGame->StartIronFrogMode(); }},
  };
  for (const Start& aStart : kStarts) {
    SCOPED_TRACE(aStart.mName);
    std::vector<int> aFirst;
    for (int aRun = 0; aRun < 2; ++aRun) {
      BackToMenu();
      Fayn::SRand(99);
      aStart.mRun();
      ExpectBoardShown();
      if (HasFatalFailure()) return;
      const std::vector<int> aColors = DrawnColors(mGame->mBoard);
      EXPECT_GT(aColors.size(), 2u);
      if (aRun == 0)
        aFirst = aColors;
      else
        EXPECT_EQ(aColors, aFirst);
    }
    // Back to the menu behind the panel, on a worker too.
    BackToMenu();
    mGame->HideMainMenu(false);
    mGame->SetupMainMenuDefaults(true);
    ASSERT_NE(mGame->mMainMenu, nullptr);
    EXPECT_EQ(mGame->mMainMenu->mManager, mGame->mWidgetManager);
  }
  EXPECT_TRUE(mGame->mPopups.empty());
  EXPECT_FALSE(mGame->mShutdown);
}

}  // namespace
