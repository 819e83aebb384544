// Game-mode starts: the first run's adventure level with its intro, and the main menu built on the calling
// thread.
#include "Corvane/App/GameApp.h"

#include "BorlLib/NewUserDialog.h"
#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/WidescreenBoardWidget.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Sound/MusicInterface.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

namespace {

const char* const kStartFailedText = "There was an error initializing the game.";

}  // namespace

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
  mLoadedSavedGame = false;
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
  if (gWidescreenBoardWidget == nullptr) {
    gWidescreenBoardWidget = new WidescreenBoardWidget(this);
    gWidescreenBoardWidget->Resize(ScaleNum(-80), 0, mWidth + ScaleNum(160), mHeight);
    mWidgetManager->AddWidget(gWidescreenBoardWidget);
  }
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
  mInGameLoadFailed = true;
  mInGameLoading = false;
  FailStart(kStartFailedText);
}

void GameApp::SetupMainMenuDefaults(bool) {
  // The worker and its "Returning to Menu" panel come with the other mode starts; until then every
  // request builds the menu here.
  StartMMThreadProc();
  if (mInGameLoadFailed || mMainMenu == nullptr) {
    FailStart(kStartFailedText);
    return;
  }
  PlaySong(0, 0.005f);
  mWidgetManager->AddWidget(mMainMenu);
  ClearUpdateBacklog(true);
}

void GameApp::StartMMThreadProc() {
  if (!mResourceManager->LoadResources("MenuRelated") || !ExtractMenuRelatedResources(mResourceManager)) {
    mInGameLoadFailed = true;
    mInGameLoading = false;
    return;
  }
  for (const char* aGroup : {"GrottoSounds", "Boss6Common"})
    if (mResourceManager->IsGroupLoaded(aGroup)) mResourceManager->DeleteResources(aGroup);
  mMainMenu = new MainMenu(this);
  mMainMenu->Init();
  mMainMenu->Resize(0, 0, mWidth, mHeight);
  mInGameLoadFailed = false;
  mInGameLoading = false;
}

}  // namespace Fayn

namespace Fayn {

// Placeholders until the mode workers come: a start does nothing.
void GameApp::StartAdventureMode(int) {}

void GameApp::StartGauntletMode(const std::string&, const TRect<int>&) {}

}  // namespace Fayn
