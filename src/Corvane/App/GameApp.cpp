#include "Corvane/App/GameApp.h"

#include "BorlLib/FaynBassMusicInterface.h"
#include "BorlLib/SoundPlayer.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

GameApp* gApp = nullptr;

GameApp::GameApp() : mSoundPlayer(new BorlLib::SoundPlayer(this)) {
  gApp = this;
  delete gDDS;
  gDDS = new DDS();
}

GameApp::~GameApp() {
  // The menu may still hold a dialog, which it hands back to the application.
  delete mMainMenu;
  mMainMenu = nullptr;
  delete mBoard;
  mBoard = nullptr;
  delete mHardLevelMgr;
  mHardLevelMgr = nullptr;
  delete mLevelMgr;
  mLevelMgr = nullptr;
  delete mProfileMgr;
  mProfileMgr = nullptr;
  if (gDDS != nullptr && gDDS->mApp == this) {
    delete gDDS;
    gDDS = nullptr;
  }
  for (auto& aPool : mGenericCachedEffects) {
    for (GenericCachedEffect& anEntry : aPool.second) delete anEntry.mEffect;
  }
  mGenericCachedEffects.clear();
  for (auto& anEffect : mPIEffects) delete anEffect.second;
  mPIEffects.clear();
  // Its kept instances go back to the sound manager, which the base still holds.
  delete mSoundPlayer;
  mSoundPlayer = nullptr;
  Ball::DeleteBallGlobals();
  if (gApp == this) gApp = nullptr;
}

AELib::CompositionMgr* GameApp::LoadComposition(const std::string&, const std::string&) { return nullptr; }

SharedImageRef GameApp::CompositionLoadFunc(const std::string&, const std::string&) {
  return SharedImageRef();
}

void GameApp::CompositionPostLoadFunc(const SharedImageRef&, AELib::Layer*) {}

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

void GameApp::ShowMainMenu(bool) {}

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

void GameApp::DoDeferredEndGame() {}

void GameApp::DoCredits() {}

void GameApp::ShowChallengeSelector() {}

void GameApp::GenericHelpClosed() {
  mHelpDialog = nullptr;
  if (mBoard == nullptr) return;
  if (mBoard->mPauseCount <= 0 && mBoard->mDialogPauseCount <= 0 && mBoard->mChallengeHelp == nullptr)
    mSoundPlayer->ForceUnmuteLoopingSounds();
}

void GameApp::ShowAdventureModeMapScreen() {}

void GameApp::StartAdvModeFirstTime() {}

void GameApp::StartIronFrogMode() {}

void GameApp::ShowTikiTemple() {}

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
