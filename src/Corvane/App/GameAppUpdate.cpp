// The application's own work each update: the screen-mode countdown, the hand-over from the loading screen
// to the menu or the new-user dialog, and the fade of the shade under dialogs.
#include "Corvane/App/GameApp.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/FatalSignalReport.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/UnderDialogWidget.h"
#include "Corvane/Map/VimuUserSelDlg.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "System/TimeFunctions.h"

#include <algorithm>

namespace Fayn {

namespace {

// The loading screen is held this many updates behind a newly opened name dialog before it goes.
const int kNewUserHoldUpdates = 5;
// The shade's fade steps; during the first run's intro it stops short of full and fades out slowly.
const float kShadeStep = 0.06f;
const float kIntroShadeOutStep = 0.015f;
const float kIntroShadeMax = 0.9f;

}  // namespace

void GameApp::UpdateFrames() {
  gIsInvalidatedRect = false;
  FaynApp::UpdateFrames();
  mSoundPlayer->Update();
  // The account a fatal signal writes is kept current (its running time) once a second.
  if (IsFatalSignalReportInstalled() && timeGetTime() - mCrashTextTime >= 1000) {
    mCrashTextTime = timeGetTime();
    SetFatalSignalReportText(GetGameSEHInfo());
  }

  bool hasReachedZero = false;
  if (mConfirmCountdown > 0) hasReachedZero = --mConfirmCountdown == 0;
  if (Dialog* aConfirm = GetDialog(kConfirmDialogId); aConfirm != nullptr) {
    aConfirm->mLinesText = StrFormat(
        LocalizedText(452,
                      L"Are these new settings acceptible? They will revert automatically in %d seconds...")
            .c_str(),
        mConfirmCountdown / 100);
    if (hasReachedZero) RevertOptionsChanges();
  }

  if (!mAwaitingNewUser) {
    if (mLoadingScreen != nullptr && mLoadingScreen->CanShowMenu()) {
      const bool needsNewUser = mProfileMgr == nullptr || mProfileMgr->GetNumProfiles() == 0 ||
                                (mProfile != nullptr && StringToLower(mProfile->mName) == L"/temp");
      if (needsNewUser) {
        // What was set aside at start-up is told first; the name is asked for once that notice is closed.
        if (ShowSetAsideNotice())
          mNewUserAfterNotice = true;
        else
          OpenFirstNameDialog();
      } else {
        ShowMainMenu(true);
        if (mLoadingScreen != nullptr) mWidgetManager->BringToFront(mLoadingScreen);
      }
    } else if (mNewUserAfterNotice) {
      if (GetDialog(kNoticeDialogId) == nullptr) {
        mNewUserAfterNotice = false;
        OpenFirstNameDialog();
      }
    } else if (mLoadingScreen != nullptr && mLoadingScreen->Done() && !IsNewUserDialogOpen()) {
      RemoveLoadingScreen();
      mResourceManager->DeleteResources("LoadScreen");
    }
  } else if (mLoadingScreen != nullptr) {
    if (--mLoadingScreen->mUpdateHold <= 0) {
      mAwaitingNewUser = false;
      RemoveLoadingScreen();
      if (mBoard != nullptr) {
        mWidgetManager->AddWidget(mBoard);
        if (Dialog* aNameDialog = GetDialog(kNewUserDialogId); aNameDialog != nullptr)
          mWidgetManager->PutBehind(mBoard, aNameDialog);
        ShowFirstRunBoard();
      }
    } else {
      mLoadingScreen->MarkDirty();
    }
  }

  // Files set aside later (a player's files read when the player is chosen, a saved game when it is
  // continued) are told once the screen is free for it.
  if (mLoadingScreen == nullptr && HasSetAsideFiles() && CanShowSetAsideNotice()) ShowSetAsideNotice();

  UpdateDialogShade();
}

void GameApp::OpenFirstNameDialog() {
  DoNewUserDialog(3, true);
  mLoadingScreen->MarkDirty();
  mLoadingScreen->mUpdateHold = kNewUserHoldUpdates;
  mAwaitingNewUser = true;
}

void GameApp::RemoveLoadingScreen() {
  if (mLoadingScreen->mParent != nullptr) mLoadingScreen->mParent->RemoveWidget(mLoadingScreen);
  delete mLoadingScreen;
  mLoadingScreen = nullptr;
  // The screen's storm drew from the shared numbers for as many updates as the loading thread took, which
  // the machine's pace decides: the sequence starts again from the seed, so that what is played from here
  // goes the same way however long loading took.
  SRand(mRandSeed);
}

void GameApp::UpdateDialogShade() {
  if (mUnderDialogWidget == nullptr) return;
  const bool isIntro = mBoard != nullptr && mBoard->mFirstRunIntro;
  if (!mDialogList.empty()) {
    Dialog* aTop = mDialogList.back();
    Widget* aUserSelection = mMainMenu != nullptr ? mMainMenu->mUserSelDlg : nullptr;
    // A dialog over the user selection shades the menu, not the selection beneath it.
    Widget* aShaded =
        aUserSelection != nullptr && aTop->mDialogId == kNewUserDialogId ? aUserSelection : aTop;
    mWidgetManager->PutBehind(mUnderDialogWidget, aShaded);
    if (mDialogFade < 1.0f) {
      mDialogFade = std::min(isIntro ? kIntroShadeMax : 1.0f, mDialogFade + kShadeStep);
      if (!mUnderDialogWidget->mVisible) {
        mUnderDialogWidget->SetVisible(true);
        mUnderDialogWidget->mUpdateCount = 100;
      } else {
        mUnderDialogWidget->MarkDirty();
      }
    }
  } else {
    mDialogFade = std::max(0.0f, mDialogFade - (isIntro ? kIntroShadeOutStep : kShadeStep));
    if (mDialogFade == 0.0f && mUnderDialogWidget->mVisible) mUnderDialogWidget->SetVisible(false);
  }
}

}  // namespace Fayn
