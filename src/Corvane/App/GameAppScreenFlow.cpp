// Switching between the full-screen places: the main menu, the adventure map opened from it, the temple,
// the credits and the end of a game.
#include "Corvane/App/GameApp.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/CreditsHackWidget.h"
#include "Corvane/App/MapScreenHackWidget.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/MainMenu.h"
#include "Corvane/Screens/TikiTemple.h"

#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

// Each full-screen place is held in a GameApp pointer that is null while the place is closed, so
// the show and hide methods test that pointer before they build or tear down. Hiding takes the
// widget off its parent, passes it to SafeDeleteWidget and clears the pointer. The map and the
// credits are not widgets themselves: each has a host widget in the widget manager and is deleted
// separately. ReturnFromCredits chains the others, ending a running game before it brings the menu
// back.
void GameApp::ShowMainMenu(bool threaded) {
  mHardModeSelected = false;
  if (mFirstMenuShow) {
    PlaySong(0, 0.005f);
    for (const char* aGroup : {"GrottoSounds", "Boss6Common"})
      if (mResourceManager->IsGroupLoaded(aGroup)) mResourceManager->DeleteResources(aGroup);
    mMainMenu = new MainMenu(this);
    mMainMenu->Init();
    mMainMenu->Resize(0, 0, mWidth, mHeight);
    mWidgetManager->AddWidget(mMainMenu);
    // The loading thread clears this flag too when it starts the first level behind the name
    // dialog, so the first menu after that game takes the other branch.
    mFirstMenuShow = false;
  } else {
    // The notices are cleared before SetupMainMenuDefaults runs, so the menu it sets up already
    // finds them off.
    if (mProfile != nullptr) {
      mProfile->mNoticeChallengeBeaten = false;
      mProfile->mNoticeChallengeAced = false;
      mProfile->mNoticeCupCompleted = false;
      mProfile->mNoticeCupAced = false;
      mProfile->mNewChallengeLevels[0] = -1;
      mProfile->mNewChallengeLevels[1] = -1;
    }
    SetupMainMenuDefaults(threaded);
  }
  // A failed menu start is shutting the application down.
  if (mMainMenu == nullptr) return;

  if (mProfile == nullptr) {
    FaynString aLastUser;
    RegistryReadString("LastUser", &aLastUser);
    // The last user is tried only if the profile list loaded. After a failed load ChangeUser is
    // skipped for that name, and the player is given any remaining profile and asked to choose, or
    // asked for a new name if none is left.
    if (aLastUser.empty()) {
      DoNewUserDialog(3, false);
    } else if (!gInitialProfLoadSuccessful || !ChangeUser(aLastUser)) {
      if (mProfileMgr != nullptr && mProfileMgr->GetNumProfiles() > 0) {
        if (UserProfile* anyProfile = mProfileMgr->GetAnyProfile(); anyProfile != nullptr) {
          mProfile = anyProfile;
          ChangeUser(anyProfile->mName);
        }
        mMainMenu->DoChangeUserDialog();
        ClearUpdateBacklog(false);
      } else {
        DoNewUserDialog(3, false);
      }
    }
    mMainMenu->MarkDirty();
    mMainMenu->RehupButtons();
  }
  // The branches above can end with no profile chosen, and InitCS is then skipped.
  if (mProfile != nullptr) mMainMenu->InitCS();
  mMainMenu->RehupButtons();
}

void GameApp::HideMainMenu(bool theUnloadGroup) {
  if (mMainMenu != nullptr) {
    if (mMainMenu->mParent != nullptr) mMainMenu->mParent->RemoveWidget(mMainMenu);
    SafeDeleteWidget(mMainMenu);
    mMainMenu = nullptr;
  }
  // Runs even when there was no menu, so a map left open by itself is closed as well.
  HideAdventureModeMapScreen();
  if (theUnloadGroup) mResourceManager->DeleteResources("MenuRelated");
}

void GameApp::HideAdventureModeMapScreen() {
  if (mMapScreenHackWidget != nullptr) {
    if (mMapScreenHackWidget->mParent != nullptr)
      mMapScreenHackWidget->mParent->RemoveWidget(mMapScreenHackWidget);
    SafeDeleteWidget(mMapScreenHackWidget);
    mMapScreenHackWidget = nullptr;
  }
  // Stands outside the host's test, so a map without a host is freed too; deleting null does
  // nothing.
  delete mMapScreen;
  mMapScreen = nullptr;
}

void GameApp::ShowChallengeSelector() {
  SetupMainMenuDefaults(true);
  // A failed menu start is shutting the application down.
  if (mMainMenu == nullptr) return;
  mMainMenu->InitCS();
  mMainMenu->RehupButtons();
  mMainMenu->DoChallengeScreen(false);
}

void GameApp::ShowIronFrog() {
  SetupMainMenuDefaults(true);
  if (mMainMenu == nullptr) return;
  mMainMenu->InitCS();
  mMainMenu->RehupButtons();
  mMainMenu->DoIronFrog(false);
}

void GameApp::ShowAdventureModeMapScreen() {
  // A second map would orphan the first.
  HideAdventureModeMapScreen();
  mMapScreen = new MapScreen();
  mMapScreenHackWidget = new MapScreenHackWidget(this);
  // The map gets its host as parent before Init and DoSlide run on it.
  mMapScreen->mParent = mMapScreenHackWidget;
  mWidgetManager->AddWidget(mMapScreenHackWidget);
  mMapScreenHackWidget->Resize(0, 0, mWidth, mHeight);
  mWidgetManager->SetFocus(mMapScreenHackWidget);
  // Without a player the map opens at the adventure's start.
  int aZone = 1;
  int aLevel = 1;
  if (mProfile != nullptr) {
    const AdvModeVars* aVars = mProfile->GetAdvModeVars();
    aZone = aVars->mZone;
    aLevel = aVars->mLevel;
  }
  mMapScreen->Init(false, aZone, aLevel, false, true);
  mMapScreen->DoSlide(true);
}

void GameApp::EndCurrentGame() {
  Board* aBoard = mBoard;
  if (aBoard == nullptr) return;
  // The save needs the board intact, so it comes before the board leaves its parent and is given
  // up for deletion.
  aBoard->DoShutdownSaveGame();
  aBoard->mShutdownSaveDone = true;
  if (aBoard->mParent != nullptr) aBoard->mParent->RemoveWidget(aBoard);
  SafeDeleteWidget(aBoard);
  mBoard = nullptr;
}

void GameApp::DoDeferredEndGame() {
  if (mBoard == nullptr) return;
  // Only marks the board; nothing is saved or removed in this call.
  mBoard->mDeferredEndGameDraws = 2;
  mBoard->mDeferredEndGame = true;
}

void GameApp::ShowTikiTemple() {
  // An open temple is kept as it is, whereas opening the map again rebuilds it.
  if (mTikiTemple != nullptr) return;
  mTikiTemple = new TikiTemple();
  mTikiTemple->Resize(0, 0, mWidth, mHeight);
  mWidgetManager->AddWidget(mTikiTemple);
  mTikiTemple->DoSlide(true);
}

void GameApp::HideTikiTemple() {
  if (mTikiTemple == nullptr) return;
  if (mTikiTemple->mParent != nullptr) mTikiTemple->mParent->RemoveWidget(mTikiTemple);
  SafeDeleteWidget(mTikiTemple);
  mTikiTemple = nullptr;
}

void GameApp::DoCredits() {
  // A second roll would orphan the first with its host.
  if (mCredits != nullptr) return;
  mCredits = new Credits();
  // True only for a board outside hard mode; with no board, or a hard-mode one, Init gets false.
  mCredits->Init(mBoard != nullptr && !mBoard->mHardMode);
  gCreditsHackWidget = new CreditsHackWidget(this);
  gCreditsHackWidget->Resize(0, 0, mWidth, mHeight);
  gCreditsHackWidget->mClip = false;
  mWidgetManager->AddWidget(gCreditsHackWidget);
}

void GameApp::ReturnFromCredits() {
  // Credits opened without a board just close, and no menu is built here.
  if (mBoard != nullptr) {
    EndCurrentGame();
    ShowMainMenu(true);
  }
  if (gCreditsHackWidget != nullptr) {
    if (gCreditsHackWidget->mParent != nullptr) gCreditsHackWidget->mParent->RemoveWidget(gCreditsHackWidget);
    // The host is deleted after the credits: the button must not be moved by them meanwhile.
    if (mCredits != nullptr) mCredits->mMenuButton = nullptr;
    SafeDeleteWidget(gCreditsHackWidget);
  }
  delete mCredits;
  mCredits = nullptr;
  gCreditsHackWidget = nullptr;
}

void GameApp::GenericHelpClosed() {
  mHelpDialog = nullptr;
  if (mBoard == nullptr) return;
  // Looping sounds stay muted while anything else holds the board: with mPauseCount at 1, closing
  // the help changes nothing.
  if (mBoard->mPauseCount <= 0 && mBoard->mDialogPauseCount <= 0 && mBoard->mChallengeHelp == nullptr)
    mSoundPlayer->ForceUnmuteLoopingSounds();
}

}  // namespace Fayn
