// Switching between the full-screen places: the main menu and the adventure map opened from it.
#include "Corvane/App/GameApp.h"

#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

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
    mFirstMenuShow = false;
  } else {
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
        if (!gInitialProfLoadSuccessful) ShowProfilesLostDialog();
        DoNewUserDialog(3, false);
      }
    }
    mMainMenu->MarkDirty();
    mMainMenu->RehupButtons();
  }
  if (mProfile != nullptr) mMainMenu->InitCS();
  mMainMenu->RehupButtons();
}

void GameApp::ShowProfilesLostDialog() {
  DoGenericDialog(LocalizedText(444, L"ERROR"),
                  LocalizedText(445,
                                L"One or more of your saved game files is\nincompatible with this version of "
                                L"the game.\nThey have been deleted."));
}

void GameApp::HideMainMenu(bool theUnloadGroup) {
  if (mMainMenu != nullptr) {
    if (mMainMenu->mParent != nullptr) mMainMenu->mParent->RemoveWidget(mMainMenu);
    SafeDeleteWidget(mMainMenu);
    mMainMenu = nullptr;
  }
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
  delete mMapScreen;
  mMapScreen = nullptr;
}

}  // namespace Fayn
