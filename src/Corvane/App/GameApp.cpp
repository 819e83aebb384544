#include "Corvane/App/GameApp.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "BorlLib/SoundPlayer.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Diagnostics/AssertHandler.h"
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
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Window/DisplayReconfiguration.h"

namespace Fayn {

GameApp* gApp = nullptr;

namespace {

// Takes the widget out of the widget tree, deletes it and clears the pointer.
template <class T>
void RemoveAndDelete(T*& theWidget) {
  if (theWidget == nullptr) return;
  if (theWidget->mParent != nullptr) theWidget->mParent->RemoveWidget(theWidget);
  delete theWidget;
  theWidget = nullptr;
}

// Player names are told apart without regard to letter case, as the profile manager keys them.
bool SameNameNoCase(const FaynString& theFirst, const FaynString& theSecond) {
  const WStringLessNoCase aLess;
  return !aLess(theFirst, theSecond) && !aLess(theSecond, theFirst);
}

}  // namespace

GameApp::GameApp(bool theSkipLogos) : mSoundPlayer(nullptr) {
  gApp = this;
  Halvorn::RegisterDisplayReconfigurationCallback(&DisplayRegisterReconfigurationCallback, nullptr);
  SetMyAssertHandler(&BetaAssertHandle);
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
  mUnderDialogWidget = new UnderDialogWidget();
  delete gDDS;
  gDDS = new DDS();
  gOrgTitle = FaynStringToString(mTitle);
}

GameApp::~GameApp() {
  // The loading thread stops first: it may still be at work on the start's objects.
  ReleaseStartupObjects();
  // The player's kept instances go back to the sound manager before its channels are released: the other
  // way round the player would release instances the manager already freed.
  delete mSoundPlayer;
  mSoundPlayer = nullptr;
  if (mSoundManager != nullptr) {
    mSoundManager->ReleaseChannels();
    mSoundManager->ReleaseSounds();
  }
  RemoveAndDelete(mUnderDialogWidget);
  Ball::DeleteBallGlobals();

  if (mBoard != nullptr) {
    if (mProfile != nullptr && mBoard->NeedSaveGame())
      mBoard->SaveGame(mProfile->GetSaveGameName(IsHardMode()), nullptr);
    if (mBoard->mParent != nullptr) mBoard->mParent->RemoveWidget(mBoard);
  }
  delete mReturningToMenuDialog;
  mReturningToMenuDialog = nullptr;
  delete mProxBombManager;
  mProxBombManager = nullptr;
  RemoveAndDelete(mTikiTemple);
  for (auto& aThumbnail : mLevelThumbnails) delete aThumbnail.second;
  mLevelThumbnails.clear();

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
  RemoveAndDelete(mLoadingScreen);
  delete mHardLevelMgr;
  mHardLevelMgr = nullptr;
  delete mLevelMgr;
  mLevelMgr = nullptr;
  if (mNewUserDialog != nullptr) {
    // Out of the dialog list first, so that the framework does not delete it a second time.
    if (GetDialog(mNewUserDialog->mDialogId) == mNewUserDialog)
      KillDialog(mNewUserDialog->mDialogId, true, false);
    delete mNewUserDialog;
    mNewUserDialog = nullptr;
  }
  if (gDDS != nullptr && gDDS->mApp == this) {
    delete gDDS;
    gDDS = nullptr;
  }
  for (auto& anEffect : mPIEffects) delete anEffect.second;
  mPIEffects.clear();
  for (auto& aPool : mGenericCachedEffects) {
    for (GenericCachedEffect& anEntry : aPool.second) delete anEntry.mEffect;
  }
  mGenericCachedEffects.clear();
  if (mResourceManager != nullptr) mResourceManager->DeleteResources("");
  delete mProfileMgr;
  mProfileMgr = nullptr;
  mProfile = nullptr;
  RegistryWriteBoolean("LastShutdownOK", true);
  Halvorn::RemoveDisplayReconfigurationCallback(&DisplayRegisterReconfigurationCallback, nullptr);
  if (gApp == this) gApp = nullptr;
}

int GameApp::ScaleNum(int n, int add) const { return GameUsesHighResArt() ? n * 2 + add : n; }
float GameApp::ScaleNum(float n, float add) const { return GameUsesHighResArt() ? n * 2 + add : n; }
double GameApp::ScaleNum(double n, double add) const { return GameUsesHighResArt() ? n * 2 + add : n; }

int GameApp::DownScaleNum(int n, int add) const { return GameUsesHighResArt() ? n : n / 2 + add; }
float GameApp::DownScaleNum(float n, float add) const { return GameUsesHighResArt() ? n : n / 2 + add; }
double GameApp::DownScaleNum(double n, double add) const { return GameUsesHighResArt() ? n : n / 2 + add; }

int GameApp::ScreenScaleNum(int n, int add) const { return GameUsesHighResArt() ? n / 2 + add : n; }
float GameApp::ScreenScaleNum(float n, float add) const { return GameUsesHighResArt() ? n / 2 + add : n; }
double GameApp::ScreenScaleNum(double n, double add) const { return GameUsesHighResArt() ? n / 2 + add : n; }

std::string GameApp::GetResImagesDir() const { return GameUsesHighResArt() ? "images/1200/" : "images/600/"; }

AELib::CompositionMgr* GameApp::LoadComposition(const std::string&, const std::string&) { return nullptr; }

SharedImageRef GameApp::CompositionLoadFunc(const std::string&, const std::string&) {
  return SharedImageRef();
}

void GameApp::CompositionPostLoadFunc(const SharedImageRef&, AELib::Layer*) {}

void GameApp::PlaySample(int theSoundNum, int theMinGap) { mSoundPlayer->Play(theSoundNum, theMinGap); }

void GameApp::PlaySong(int theSong, float theFadeSpeed) {
  auto* aMusic = dynamic_cast<BorlLib::FaynBassMusicInterface*>(mMusicInterface);
  if (aMusic != nullptr) aMusic->PlaySong(theSong, theFadeSpeed, true, false);
}

void GameApp::SetAchievement(const std::string&) {}

void GameApp::EndCurrentGame() {
  Board* aBoard = mBoard;
  if (aBoard == nullptr) return;
  aBoard->DoShutdownSaveGame();
  aBoard->mShutdownSaveDone = true;
  if (aBoard->mParent != nullptr) aBoard->mParent->RemoveWidget(aBoard);
  SafeDeleteWidget(aBoard);
  mBoard = nullptr;
}

void GameApp::ShowIronFrog() {}

void GameApp::DoOptionsDialog(bool fromGame) {
  if (mBoard != nullptr) mBoard->Pause(true, true);
  auto* aDialog = new OptionsDialog(fromGame);
  SetupDialog(aDialog);
  AddDialog(2, aDialog);
  if (mWidgetManager != nullptr) mWidgetManager->SetFocus(aDialog);
}

void GameApp::FinishOptionsDialog() {
  auto* aDialog = dynamic_cast<OptionsDialog*>(GetDialog(2));
  if (aDialog == nullptr) return;
  EnableCustomCursors(aDialog->mCustomCursorsBox->IsChecked());
  mV2Cursor = aDialog->mTargetBox->IsChecked();
  RegistryWriteBoolean("V2Cursor", mV2Cursor);
  mColorblind = aDialog->mColorblindBox->IsChecked();
  RegistryWriteBoolean("Colorblind", mColorblind);
  ClearUpdateBacklog(false);
  aDialog->Kill();
  if (mBoard != nullptr) mBoard->Pause(false, true);
  mOptionsDialogShown = false;
}

void GameApp::OpenTextDialog(VimuDialog* theDialog, const FaynString& theText, int theExtraWidth) {
  theDialog->mHeaderGap = 0;
  theDialog->mTextInsets.mTop += ScaleNum(30);
  int aWidth = 0;
  int aHeight = 0;
  if (Font* aFont = GetFontById(FONT_DIALOG_ID); aFont != nullptr)
    BorlLib::StringDimensions(theText, aFont, &aWidth, &aHeight, true);
  theDialog->mDraggable = false;
  theDialog->GetSize(&aWidth, &aHeight);
  aWidth += theExtraWidth;
  theDialog->Resize((mWidth - aWidth) / 2, (mHeight - aHeight) / 2, aWidth, aHeight);
  SetupDialog(theDialog);
  AddDialog(theDialog);
  if (mWidgetManager != nullptr) mWidgetManager->SetFocus(theDialog);
}

int GameApp::DoYesNoDialog(const FaynString&, const FaynString& theLines, bool wait, const FaynString&,
                           const FaynString&, bool, int, int theDialogId, int theExtraWidth) {
  auto* aDialog =
      new VimuDialog(theDialogId, true, FaynString(), theLines, FaynString(), Dialog::BUTTONS_YES_NO);
  if (mBoard != nullptr) mBoard->Pause(true, true);
  OpenTextDialog(aDialog, theLines, theExtraWidth);
  if (!wait) return -1;
  const int aResult = aDialog->WaitForResult(false);
  // The loop may have ended with the application, or the dialog may have been taken away meanwhile.
  if (GetDialog(theDialogId) == aDialog) {
    aDialog->Kill();
    if (GetDialogCount() == 1) aDialog->SetFocusWidgetToBoard();
  }
  if (mBoard != nullptr) mBoard->Pause(false, true);
  return aResult;
}

void GameApp::DoDeferredEndGame() {}

void GameApp::DoCredits() {}

void GameApp::ShowChallengeSelector() {}

VimuDialog* GameApp::DoGenericDialog(const FaynString&, const FaynString& theText, bool theWait,
                                     const std::function<void()>& theCallback, int theExtraWidth) {
  auto* aDialog =
      new VimuDialog(0, true, FaynString(), theText, LocalizedText(453, L"OK"), Dialog::BUTTONS_FOOTER);
  if (mBoard != nullptr && mNoticePausedBoard == nullptr) {
    const int aPausesBefore = mBoard->mPauseCount;
    mBoard->Pause(true, true);
    if (mBoard->mPauseCount > aPausesBefore) mNoticePausedBoard = mBoard;
  }
  OpenTextDialog(aDialog, theText, theExtraWidth);
  if (!theWait) return aDialog;
  if (theCallback) theCallback();
  aDialog->WaitForResult();
  // The result may have come from the dialog leaving the screen: then it is gone already.
  if (GetDialog(0) == aDialog) aDialog->Kill();
  return nullptr;
}

void GameApp::DialogButtonDepress(int theDialogId, int theButtonId) {
  if (theDialogId == 0) {
    if (auto* aDialog = dynamic_cast<VimuDialog*>(GetDialog(0)); aDialog != nullptr) aDialog->Kill();
    if (mBoard != nullptr && mBoard == mNoticePausedBoard) mBoard->Pause(false, true);
    mNoticePausedBoard = nullptr;
  }
  FaynApp::DialogButtonDepress(theDialogId, theButtonId);
}

bool GameApp::SaveProfile() {
  bool isSaved = mProfileMgr == nullptr || mProfileMgr->Save();
  if (mProfile != nullptr) {
    const bool isChallenge = mBoard != nullptr && mBoard->mGauntletMode;
    const bool isIronFrog = mBoard != nullptr && mBoard->mLevel != nullptr && mBoard->mLevel->mIronFrog;
    isSaved = mProfile->SaveDetails(isChallenge, isIronFrog) && isSaved;
  }
  return isSaved;
}

void GameApp::GenericHelpClosed() {
  mHelpDialog = nullptr;
  if (mBoard == nullptr) return;
  if (mBoard->mPauseCount <= 0 && mBoard->mDialogPauseCount <= 0 && mBoard->mChallengeHelp == nullptr)
    mSoundPlayer->ForceUnmuteLoopingSounds();
}

bool GameApp::ChangeUser(const FaynString& theName) {
  if (mProfile != nullptr && SameNameNoCase(mProfile->mName, theName)) {
    RegistryWriteString("LastUser", theName);
    return true;
  }
  UserProfile* aProfile = mProfileMgr != nullptr ? mProfileMgr->GetProfile(theName) : nullptr;
  if (aProfile == nullptr) return false;
  mProfile = aProfile;
  if (gDDS != nullptr) gDDS->ChangeProfile(aProfile);
  RegistryWriteString("LastUser", theName);
  gLastZone = 1;
  if (mMainMenu != nullptr) {
    mMainMenu->InitCS();
    mMainMenu->InitSparkles();
  }
  return true;
}

bool GameApp::DeleteUser(const FaynString& theName) {
  FaynString aLastUser;
  if (RegistryReadString("LastUser", &aLastUser) && SameNameNoCase(aLastUser, theName))
    RegistryEraseValue(L"LastUser");
  bool wasCurrent = false;
  if (mProfile != nullptr && SameNameNoCase(mProfile->mName, theName)) {
    // Nothing may keep pointing at the profile the manager is about to free.
    if (gDDS != nullptr && gDDS->mProfile == mProfile) gDDS->ChangeProfile(nullptr);
    mProfile = nullptr;
    wasCurrent = true;
  }
  if (mProfileMgr != nullptr) {
    mProfileMgr->DeleteProfile(theName);
    mProfileMgr->Save();
  }
  return wasCurrent;
}

void GameApp::DoNewUserDialog(int, bool) {}

bool GameApp::IronFrogUnlocked() { return mProfile != nullptr && mProfile->mAdvVars.mBossWins[5] > 0; }

bool GameApp::ChallengeModeUnlocked() { return mProfile != nullptr && mProfile->mChallengeStates[0] > 0; }

void GameApp::ShowAdventureModeMapScreen() {}

void GameApp::StartIronFrogMode() {}

void GameApp::ShowTikiTemple() {}

bool GameApp::IsNewUserDialogOpen() { return GetDialog(kNewUserDialogId) != nullptr; }

void GameApp::PlaySamplePan(int theSoundNum, int thePan, int theMinGap) {
  mSoundPlayer->Play(theSoundNum, thePan, theMinGap);
}

PIEffect* GameApp::GetPIEffect(const std::string& theName, bool theDuplicate) {
  const std::string aName = StringToUpper(theName);
  auto aPool = mGenericCachedEffects.find(aName);
  if (aPool != mGenericCachedEffects.end()) {
    for (GenericCachedEffect& anEntry : aPool->second) {
      if (anEntry.mInUse) continue;
      anEntry.mInUse = true;
      anEntry.mEffect->ResetAnim();
      return anEntry.mEffect;
    }
  }
  const std::string aPath = "IMAGES/1200/PARTICLES/" + aName + "/" + aName + ".PPF";
  auto aLoaded = mPIEffects.find(aPath);
  if (aLoaded == mPIEffects.end()) {
    PIEffect* anEffect = new PIEffect();
    if (!anEffect->LoadEffect(aPath)) {
      // Nothing is kept, so a later call tries again.
      delete anEffect;
      return nullptr;
    }
    aLoaded = mPIEffects.emplace(aPath, anEffect).first;
  }
  return theDuplicate ? aLoaded->second->Duplicate() : aLoaded->second;
}

void GameApp::ReleaseGenericCachedEffect(PIEffect* theEffect) {
  if (theEffect == nullptr) return;
  for (auto& aPool : mGenericCachedEffects) {
    for (GenericCachedEffect& anEntry : aPool.second) {
      if (anEntry.mEffect == theEffect) {
        anEntry.mInUse = false;
        return;
      }
    }
  }
}

}  // namespace Fayn
