#include "Corvane/App/GameApp.h"

#include "BorlLib/CommandConsole.h"

#include "BorlLib/DebugHelp.h"
#include "BorlLib/FaynBassMusicInterface.h"
#include "BorlLib/SoundPlayer.h"
#include "BorlLib/NewUserDialog.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/CreditsHackWidget.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/App/WidgetRemoval.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Effects/ProxBombManager.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/UnderDialogWidget.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/CustomResManager.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/MainMenu.h"
#include "Corvane/Screens/TikiTemple.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Window/DisplayReconfiguration.h"

#include <ctime>

namespace Fayn {

GameApp* gApp = nullptr;

GameApp::GameApp(bool theSkipLogos) : mSoundPlayer(nullptr) {
  gApp = this;
  Halvorn::RegisterDisplayReconfigurationCallback(&DisplayRegisterReconfigurationCallback, nullptr);
  BorlLib::SetMyAssertHandler(&BetaAssertHandle);
  mProdName = "Pellacord";
  mRegKey = "Tavrin\\Pellacord";
  mTitle = LocalizedText(548, L"Pellacord ");
  mSkipLogos = theSkipLogos;
  gNeedsPreCache = true;

  WriteCompatFacts();
  // A negative decision also takes the 600-line art, so that the layout is not doubled on a screen of
  // half the size.
  mHiRes = AskHiResSupported();
  mWidth = mHiRes ? 1600 : 800;
  mHeight = mHiRes ? 1200 : 600;
  SetGameUsesHighResArt(mHiRes);
  RegistryWriteBoolean("HiRes", mHiRes);

  // The game starts its loading thread itself, once its loading screen is up.
  mAutoStartLoadingThread = false;
  mDebugKeysEnabled = false;
  mCustomCursorsEnabled = true;
  mCenterScreenInWindow = true;
  mEnableWindowResize = true;
  mAllowLargeWindow = true;

  mSoundPlayer = new BorlLib::SoundPlayer(this);
  delete mResourceManager;
  mResourceManager = new CustomResManager(this);
  mProfileMgr = new ProfileMgr();
  // A new run has set nothing aside yet; what a killed save left before now is swept once loading starts.
  ForgetSetAsideFiles();
  mStartTime = time(nullptr);
  mUnderDialogWidget = new UnderDialogWidget();
  delete gDDS;
  gDDS = new DDS();
  gOrgTitle = FaynStringToString(mTitle);
}

GameApp::~GameApp() {
  // The map's buttons leave its host widget before the host goes below.
  if (mMapScreen != nullptr) {
    mShuttingDown = true;
    mMapScreen->CleanButtons();
  }
  // A loading thread still at work is waited for before anything it uses goes; this also frees the loading
  // screen, the shade, the host widgets, the thumbnails and the bomb manager.
  ReleaseStartupObjects();
  // The player's kept instances go back to the sound manager before its channels are released: the other
  // way round the player would release instances the manager already freed.
  delete mSoundPlayer;
  mSoundPlayer = nullptr;
  if (mSoundManager != nullptr) {
    mSoundManager->ReleaseChannels();
    mSoundManager->ReleaseSounds();
  }
  Ball::DeleteBallGlobals();

  if (mBoard != nullptr) {
    if (mProfile != nullptr && mBoard->NeedSaveGame())
      mBoard->SaveGame(mProfile->GetSaveGameName(IsHardMode()), nullptr);
    if (mBoard->mParent != nullptr) mBoard->mParent->RemoveWidget(mBoard);
  }
  delete mReturningToMenuDialog;
  mReturningToMenuDialog = nullptr;
  RemoveAndDelete(mTikiTemple);
  // The credits' host lets go of its button before the credits go; both before the resources.
  RemoveAndDelete(gCreditsHackWidget);
  delete mCredits;
  mCredits = nullptr;

  // The console first: it gives the focus back to the widget it took it from, the board among them.
  RemoveAndDelete(mCommandConsole);
  delete mBoard;
  mBoard = nullptr;
  for (LevelMgr* aManager : {mLevelMgr, mHardLevelMgr}) {
    if (aManager == nullptr) continue;
    for (Level* aLevel : aManager->mLevels) aLevel->mBoard = nullptr;
  }
  if (mMapScreen != nullptr) {
    mShuttingDown = true;
    delete mMapScreen;
    mMapScreen = nullptr;
  }
  // The menu may still hold a dialog, which it hands back to the application.
  RemoveAndDelete(mMainMenu);
  delete mHardLevelMgr;
  mHardLevelMgr = nullptr;
  delete mLevelMgr;
  mLevelMgr = nullptr;
  // The name dialog still open is taken out of the dialog list first, so that the framework does not delete
  // it a second time; one the dialog list already let go of is gone.
  if (mNewUserDialog != nullptr && GetDialog(kNewUserDialogId) == mNewUserDialog) {
    KillDialog(kNewUserDialogId, true, false);
    delete mNewUserDialog;
  }
  mNewUserDialog = nullptr;
  if (gDDS != nullptr && gDDS->mApp == this) {
    delete gDDS;
    gDDS = nullptr;
  }
  // After every borrower (board, screens) has given its effects back.
  ReleaseEffectCaches();
  if (mResourceManager != nullptr) mResourceManager->DeleteResources("");
  delete mProfileMgr;
  mProfileMgr = nullptr;
  mProfile = nullptr;
  RegistryWriteBoolean("LastShutdownOK", true);
  Halvorn::RemoveDisplayReconfigurationCallback(&DisplayRegisterReconfigurationCallback, nullptr);
  if (gApp == this) gApp = nullptr;
}

void GameApp::SetAchievement(const std::string&) {}

}  // namespace Fayn
