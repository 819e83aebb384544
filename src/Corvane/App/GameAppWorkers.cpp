// The game-mode workers: each builds the next screen's playfield (or the main menu) off the main thread,
// which meanwhile only animates and pumps messages, and reports through the two flags, the busy flag
// last. The main thread reads what a worker wrote only after it has seen the busy flag clear.
#include "Corvane/App/GameApp.h"

#include "BorlLib/SafeRand.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Resources/ResourceManager.h"

namespace Fayn {

namespace {

GameApp* AppOf(void* theArg) { return static_cast<GameApp*>(static_cast<FaynAppBase*>(theArg)); }

}  // namespace

void GameApp::FailModeWorker() {
  mInGameLoadFailed.store(true, std::memory_order_release);
  mInGameLoading.store(false, std::memory_order_release);
}

void GameApp::StartAdvModeThreadProc() {
  auto* aBoard = new Board(this, -1);
  mBoard = aBoard;
  aBoard->mAdventureMode = true;
  aBoard->mHardMode = mHardModeSelected;
  if (!aBoard->Init(false)) return FailModeWorker();
  aBoard->Resize(0, 0, mWidth, mHeight);
  mLoadedSavedGame.store(false, std::memory_order_release);

  if (HasSaveGame() && mStartZone == -1) {
    const std::string aSaveName = mProfile->GetSaveGameName(IsHardMode());
    if (aBoard->LoadGame(aSaveName)) {
      mLoadedSavedGame.store(true, std::memory_order_release);
    } else {
      // Not a failure: the board has gone back to a level of its own. The saved game alone is set aside;
      // the player keeps the rest of the progress.
      MoveDamagedPlayerFile(aSaveName);
    }
  } else {
    PlaySong(12, 0.005f);
    if (mStartZone != -1)
      aBoard->RestartFromZone(mStartZone);
    else if (!aBoard->StartLevel(1, false, false, false))
      return FailModeWorker();
  }

  aBoard->MakeCachedBackground();
  mStartZone = -1;
  mInGameLoadFailed.store(false, std::memory_order_release);
  mInGameLoading.store(false, std::memory_order_release);
}

void GameApp::StartChallengeModeThreadProc() {
  if (!mResourceManager->LoadResources("CommonGauntlet") || !ExtractCommonGauntletResources(mResourceManager))
    return FailModeWorker();
  // Challenges always come from the normal level set.
  if (mLevelMgr == nullptr) return FailModeWorker();
  auto* aBoard = new Board(this, mLevelMgr->GetStartingGauntletLevel(mGauntletLevelId));
  mBoard = aBoard;
  if (!aBoard->Init(false)) return FailModeWorker();
  aBoard->Resize(0, 0, mWidth, mHeight);
  if (!aBoard->StartLevel(mGauntletLevelId, false, false, false, nullptr)) return FailModeWorker();
  mInGameLoadFailed.store(false, std::memory_order_release);
  mInGameLoading.store(false, std::memory_order_release);
}

void GameApp::StartIronFrogModeThreadProc() {
  mResourceManager->DeleteResources("MenuRelated");
  auto* aBoard = new Board(this, -1);
  mBoard = aBoard;
  if (!aBoard->Init(false)) return FailModeWorker();
  aBoard->Resize(0, 0, mWidth, mHeight);
  if (mLevelMgr == nullptr ||
      !aBoard->StartLevel(mLevelMgr->GetFirstIronFrogLevel() + 1, false, false, false))
    return FailModeWorker();
  mInGameLoadFailed.store(false, std::memory_order_release);
  mInGameLoading.store(false, std::memory_order_release);
}

void GameApp::StartMMThreadProc() {
  if (!mResourceManager->LoadResources("MenuRelated") || !ExtractMenuRelatedResources(mResourceManager))
    return FailModeWorker();
  for (const char* aGroup : {"GrottoSounds", "Boss6Common"})
    if (mResourceManager->IsGroupLoaded(aGroup)) mResourceManager->DeleteResources(aGroup);
  mMainMenu = new MainMenu(this);
  mMainMenu->Init();
  mMainMenu->Resize(0, 0, mWidth, mHeight);
  mInGameLoadFailed.store(false, std::memory_order_release);
  mInGameLoading.store(false, std::memory_order_release);
}

void GameApp::StartAdvModeThreadProcStub(void* theApp) {
  GameApp* anApp = AppOf(theApp);
  BorlLib::ScopedThreadRand aRand(&anApp->mModeWorkerRand);
  anApp->StartAdvModeThreadProc();
}

void GameApp::StartChallengeModeThreadProcStub(void* theApp) {
  GameApp* anApp = AppOf(theApp);
  BorlLib::ScopedThreadRand aRand(&anApp->mModeWorkerRand);
  anApp->StartChallengeModeThreadProc();
}

void GameApp::StartIronFrogModeThreadProcStub(void* theApp) {
  GameApp* anApp = AppOf(theApp);
  BorlLib::ScopedThreadRand aRand(&anApp->mModeWorkerRand);
  anApp->StartIronFrogModeThreadProc();
}

void GameApp::StartMMThreadProcStub(void* theApp) {
  GameApp* anApp = AppOf(theApp);
  BorlLib::ScopedThreadRand aRand(&anApp->mModeWorkerRand);
  anApp->StartMMThreadProc();
}

}  // namespace Fayn
