// The game application's small answers to the rest of the game (level set in force, saved game, what the
// current player has opened), the hold on the board while the window is in the background, one developer
// key, the reload of the level files, and the statistic and achievement hooks this build does not keep.
#include "Corvane/App/GameApp.h"
#include "Corvane/App/GameAppTools.h"

#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"

#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

namespace {

constexpr int kF8Key = 0x77;
// Updates the board only redraws after the focus came back.
constexpr int32_t kFocusRegainedRedraws = 50;

}  // namespace

bool GameApp::IsHardMode() const {
  if (mBoard != nullptr) return mBoard->mHardMode;
  return mHardModeSelected;
}

// Anything at the name counts, so that a saved game that is no file is found damaged and set aside.
bool GameApp::HasSaveGame() {
  return mProfile != nullptr && PlayerFileExists(mProfile->GetSaveGameName(IsHardMode()));
}

bool GameApp::HSScreenUnlocked() { return mProfile != nullptr && mProfile->mAdvVars.mBossWins[0] > 0; }

bool GameApp::IronFrogUnlocked() { return mProfile != nullptr && mProfile->mAdvVars.mBossWins[5] > 0; }

bool GameApp::ChallengeModeUnlocked() { return mProfile != nullptr && mProfile->mChallengeStates[0] > 0; }

void GameApp::ResetAllLevelMgrs() {
  if (mHardLevelMgr != nullptr) mHardLevelMgr->Reset();
  if (mLevelMgr != nullptr) mLevelMgr->Reset();
}

bool GameApp::ReloadAllLevelMgrs() {
  for (LevelMgr* aManager : {mHardLevelMgr, mLevelMgr}) {
    if (aManager == nullptr || aManager->LoadLevels(aManager->mFileName)) continue;
    Popup(aManager->GetErrorText());
    Popup(std::string("Your boss DDS parameters were all reset. You should quit and restart."));
    return false;
  }
  return true;
}

void GameApp::HandleCmdLineParam(const std::string& theParamName, const std::string& theParamValue) {
  if (theParamName == "-uploadcrashes") {
    // Copies the crash archives and dumps into the folders given (separated by ";") and ends.
    mCrashUploadFolders.clear();
    size_t aStart = 0;
    for (;;) {
      const size_t anEnd = theParamValue.find(';', aStart);
      mCrashUploadFolders.push_back(theParamValue.substr(aStart, anEnd - aStart));
      if (anEnd == std::string::npos) break;
      aStart = anEnd + 1;
    }
    StartInternalCrashUploadThreadProc();
    DoExit(0);
  }
  if (theParamName == "-devkeys")
    mDebugKeysEnabled = true;
  else if (theParamName == "-console")
    mConsoleRequested = true;
  else if (theParamName == "-devtool")
    gDevTool = theParamValue;
  else
    FaynApp::HandleCmdLineParam(theParamName, theParamValue);
}

void GameApp::LostFocus() {
  if (mBoard == nullptr || !gPauseOnLostFocus || mFocusPausedBoard == mBoard) return;
  // A pause the board refuses (a tip holds it already) must not be released when the focus returns.
  const int32_t aPausesBefore = mBoard->mPauseCount;
  mBoard->Pause(true, false);
  if (mBoard->mPauseCount > aPausesBefore) mFocusPausedBoard = mBoard;
}

void GameApp::GotFocus() {
  if (mBoard == nullptr || !gPauseOnLostFocus) return;
  if (mFocusPausedBoard == mBoard) mBoard->Pause(false, false);
  mFocusPausedBoard = nullptr;
  mBoard->mFocusRegainedDelay = kFocusRegainedRedraws;
  mBoard->MarkDirty();
}

bool GameApp::DebugKeyDown(int theKey) {
  // The developer keys switched on without a console make it at its key.
  if (theKey == KEYCODE_BACKQUOTE) {
    ToggleCommandConsole();
    return true;
  }
  if (GameUsesHighResArt() && theKey == kF8Key && mWidgetManager != nullptr &&
      mWidgetManager->mKeyDown[KEYCODE_SHIFT])
    return false;
  FaynApp::DebugKeyDown(theKey);
  return true;
}

void GameApp::SetStat(const std::string&, int) {}

int GameApp::GetStat(const std::string&) { return 0; }

void GameApp::ResetAchievements() {}

void GameApp::RehupAchievements() {}

void GameApp::ShutdownHook() {}

}  // namespace Fayn
