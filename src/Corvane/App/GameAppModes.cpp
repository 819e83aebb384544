// Game-mode starts: the adventure, challenge, iron-frog and return-to-menu starts whose screen a worker
// builds while the main thread animates over a snapshot, the hand-over between the two threads, and the
// first run's adventure level built on the calling thread.
#include "Corvane/App/GameApp.h"

#include "BorlLib/NewUserDialog.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/TempleStats.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/App/WidescreenBoardWidget.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Window/WindowFunctions.h"
#include "Window/tesmora_events.h"

#include <iterator>

namespace Fayn {

namespace {

const char* const kStartFailedText = "There was an error initializing the game.";
// The main thread's pause between two frames of the loading animation, leaving the worker the processor.
const uint32_t kHandOverFrameMs = 20;
const int kReturningToMenuDialogId = 8;

}  // namespace

void GameApp::StartAdventureMode(int theZone) {
  PlaySong(12, 0.005f);
  mGameMode = theZone != -1 ? APP_MODE_ADVENTURE_ZONE : APP_MODE_ADVENTURE;
  mStartZone = theZone;
  if (mProfile != nullptr) {
    if (IsHardMode())
      mProfile->mHeroicCompleted = false;
    else
      mProfile->mAdvCompleted = false;
  }

  // Worked out before the worker starts: from then on the main thread only animates and pumps.
  TRect<int> aRect(DownScaleNum(624), DownScaleNum(697), DownScaleNum(700), DownScaleNum(500));
  if (mGameMode == APP_MODE_ADVENTURE_ZONE && mMapScreen != nullptr) {
    // The card of the zone the map picked; a zone outside the table keeps the continue rectangle.
    const int aCard = mMapScreen->mRestartIndex - 1;
    if (aCard >= 0 && aCard < static_cast<int>(std::size(mMapScreen->mPostcardRects))) {
      aRect.mX = mMapScreen->mPostcardRects[aCard].mX;
      aRect.mY = mMapScreen->mPostcardRects[aCard].mY;
      const Image* aCardImage = IMAGE_UI_MAP_POSTCARDS_JUNGLE;
      aRect.mWidth =
          aCardImage != nullptr ? static_cast<int>(0.4f * static_cast<float>(aCardImage->mWidth)) : 0;
      aRect.mHeight =
          aCardImage != nullptr ? static_cast<int>(0.4f * static_cast<float>(aCardImage->mHeight)) : 0;
    }
  }
  if (IsWideDisplay()) aRect.mWidth += DownScaleNum(160);

  mInGameLoading.store(true, std::memory_order_release);
  StartModeWorker(&GameApp::StartAdvModeThreadProcStub);
  DoCommonInGameLoadThread(aRect);
  // A failed start has shut the application down and left no board.
  if (mInGameLoadFailed.load(std::memory_order_acquire)) return;
  mBoard->AdventureModeSetupComplete(mLoadedSavedGame.load(std::memory_order_acquire));
  HideMainMenu(true);
}

void GameApp::StartGauntletMode(const std::string& theLevelId, const TRect<int>& theRect) {
  mGameMode = APP_MODE_CHALLENGE;
  mGauntletLevelId = theLevelId;
  TRect<int> aRect = theRect;
  if (IsWideDisplay()) aRect.mWidth += DownScaleNum(320);

  mInGameLoading.store(true, std::memory_order_release);
  StartModeWorker(&GameApp::StartChallengeModeThreadProcStub);
  DoCommonInGameLoadThread(aRect);
  if (mInGameLoadFailed.load(std::memory_order_acquire)) return;
  HideMainMenu(true);
  PlaySong(12, 0.005f);
  mBoard->GauntletModeSetupComplete();
}

void GameApp::StartIronFrogMode() {
  if (mProfile != nullptr) mProfile->mIronFrogTempleStats.mStats[3] = 0;
  mGameMode = APP_MODE_IRON_FROG;
  const int aWideOffset = IsWideDisplay() ? DownScaleNum(160) : 0;
  const Image* aButton = IMAGE_UI_IF_LOADING_BUTTON_ANIM;
  const TRect<int> aRect(DownScaleNum(578) + aWideOffset, DownScaleNum(524),
                         (aButton != nullptr ? aButton->GetCelWidth() : 0) + aWideOffset,
                         aButton != nullptr ? aButton->GetCelHeight() : 0);

  mInGameLoading.store(true, std::memory_order_release);
  StartModeWorker(&GameApp::StartIronFrogModeThreadProcStub);
  DoCommonInGameLoadThread(aRect);
  if (mInGameLoadFailed.load(std::memory_order_acquire)) return;
  HideMainMenu(true);
  PlaySong(12, 0.005f);
}

void GameApp::SetupMainMenuDefaults(bool threaded) {
  if (threaded) {
    mGameMode = APP_MODE_RETURN_TO_MENU;
    const int w = DownScaleNum(700);
    const int h = DownScaleNum(650);
    const int x = (mWidth - w) / 2;
    const int y = (mHeight - h) / 2;
    delete mReturningToMenuDialog;
    mReturningToMenuDialog = new VimuDialog(kReturningToMenuDialogId, true, FaynString(), FaynString(),
                                            FaynString(), Dialog::BUTTONS_NONE);
    mReturningToMenuDialog->mCenterOnResize = false;
    mReturningToMenuDialog->Resize(x + (IsWideDisplay() ? DownScaleNum(160) : 0), y, w, h);
    SetupDialog(mReturningToMenuDialog);
    // The animation's random start cels come from the shared generator: drawn here, before any menu
    // worker runs beside it.
    DrawReturnToMenuStartCels();

    mInGameLoading.store(true, std::memory_order_release);
    StartModeWorker(&GameApp::StartMMThreadProcStub);
    DoCommonInGameLoadThread(TRect<int>(x, y, w, h));
    delete mReturningToMenuDialog;
    mReturningToMenuDialog = nullptr;
    mSoundPlayer->ForceUnmuteLoopingSounds();
    if (mInGameLoadFailed.load(std::memory_order_acquire)) return;
  } else {
    StartMMThreadProc();
    if (mInGameLoadFailed.load(std::memory_order_acquire) || mMainMenu == nullptr) {
      FailStart(kStartFailedText);
      return;
    }
  }
  PlaySong(0, 0.005f);
  mWidgetManager->AddWidget(mMainMenu);
  ClearUpdateBacklog(true);
}

void GameApp::DoCommonInGameLoadThread(const TRect<int>& theRect) {
  mInGameLoadRect = theRect;
  GetScreenImage();
  while (mInGameLoading.load(std::memory_order_acquire)) {
    InGameLoadThread_DrawFunc();
    // The window procedure only queues what it is handed, for the main loop after the start. The flag is
    // read before each take, so no message is taken off the queue and then dropped.
    MSG aMsg;
    while (mInGameLoading.load(std::memory_order_acquire) && PeekMessageA(&aMsg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&aMsg);
      DispatchMessageA(&aMsg);
    }
    SleepMs(kHandOverFrameMs);
  }

  delete mScreenImage;
  mScreenImage = nullptr;
  mWidgetManager->MarkAllDirty();
  if (mHWnd != nullptr) InvalidateRect(mHWnd, nullptr, FALSE);

  if (mInGameLoadFailed.load(std::memory_order_acquire)) {
    if (gWidescreenBoardWidget != nullptr) {
      if (gWidescreenBoardWidget->mParent != nullptr)
        gWidescreenBoardWidget->mParent->RemoveWidget(gWidescreenBoardWidget);
      SafeDeleteWidget(gWidescreenBoardWidget);
      gWidescreenBoardWidget = nullptr;
    }
    if (mBoard != nullptr)
      DropFailedBoard(mBoard);
    else
      FailStart(kStartFailedText);
    return;
  }
  if (mGameMode == APP_MODE_RETURN_TO_MENU) return;

  mWidgetManager->AddWidget(mBoard);
  mWidgetManager->SetFocus(mBoard);
  AddWidescreenBoardWidget();
}

void GameApp::StartModeWorker(void (*theStub)(void*)) {
  // Drawn here, on the main thread, so the seed is part of the main thread's recorded sequence.
  mModeWorkerRand.SRand(static_cast<uint32_t>(Rand()));
  // No thread: the screen still has to be built, so build it here, without the animation.
  if (!BeginThread(theStub)) theStub(static_cast<FaynAppBase*>(this));
}

bool GameApp::IsWideDisplay() const {
  if (mDDInterface == nullptr) return false;
  const Ratio& anAspect = mDDInterface->mAspect;
  return anAspect.mNumerator != 4 && anAspect.mDenominator != 3;
}

void GameApp::StartAdvModeFirstTime() {
  if (mMusicInterface != nullptr) mMusicInterface->FadeOutAll(true, 0.004);
  HideMainMenu(true);

  // While loading, the main thread updates and draws the widget tree, which reads mBoard: a board built
  // then stays private until LoadingThreadCompleted hands it over.
  const bool isDuringLoading = mLoadingThreadStarted && !mLoaded;
  auto* aBoard = new Board(this, -1);
  if (!isDuringLoading) {
    mBoard = aBoard;
    if (mLoadingScreen == nullptr) mWidgetManager->AddWidget(aBoard);
  }
  aBoard->mAdventureMode = true;
  if (!aBoard->Init(true)) {
    DropFailedBoard(aBoard);
    return;
  }
  aBoard->Resize(0, 0, mWidth, mHeight);
  mLoadedSavedGame.store(false, std::memory_order_release);
  aBoard->StartLevel(1, false, false, false);
  aBoard->MakeCachedBackground();
  if (isDuringLoading)
    mFirstRunBoard = aBoard;
  else
    ShowFirstRunBoard();
  aBoard->SetMenuBtnEnabled(false);
  mSoundPlayer->Loop(SOUND_LS_SEAGULLS, 1.0f);
}

void GameApp::ShowFirstRunBoard() {
  if (mBoard == nullptr || mBoard->mParent == nullptr) return;
  // An open name dialog keeps the keyboard; the board gets it when the dialog goes.
  if (auto* aNameDialog = dynamic_cast<BorlLib::NewUserDialog*>(GetDialog(kNewUserDialogId));
      aNameDialog != nullptr)
    aNameDialog->mPrevFocus = mBoard;
  else
    mWidgetManager->SetFocus(mBoard);
  AddWidescreenBoardWidget();
}

void GameApp::AddWidescreenBoardWidget() {
  if (gWidescreenBoardWidget != nullptr) return;
  gWidescreenBoardWidget = new WidescreenBoardWidget(this);
  gWidescreenBoardWidget->Resize(ScaleNum(-80), 0, mWidth + ScaleNum(160), mHeight);
  mWidgetManager->AddWidget(gWidescreenBoardWidget);
}

void GameApp::DropFailedBoard(Board* theBoard) {
  if (theBoard->mParent != nullptr) theBoard->mParent->RemoveWidget(theBoard);
  if (mBoard == theBoard) mBoard = nullptr;
  for (LevelMgr* aManager : {mLevelMgr, mHardLevelMgr}) {
    if (aManager == nullptr) continue;
    for (Level* aLevel : aManager->mLevels)
      if (aLevel->mBoard == theBoard) aLevel->mBoard = nullptr;
  }
  delete theBoard;
  mInGameLoadFailed.store(true, std::memory_order_release);
  mInGameLoading.store(false, std::memory_order_release);
  FailStart(kStartFailedText);
}

}  // namespace Fayn
