// The options dialog as the application handles it: opening it over a held board, committing its boxes on
// the way back (switching the display mode, or relaunching for another art set), and the display-mode
// confirmation's answers with the revert that relaunches.
#include "Corvane/App/GameApp.h"

#include "Corvane/App/GameMain.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Screens/LoadingScreen.h"

#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace Fayn {

namespace {

constexpr int kOptionsDialogId = 2;
constexpr int kOptionsBackButtonId = 10;
// The process waits this long after the application is gone before it starts again.
constexpr uint32_t kRelaunchDelayMs = 2000;
// Updates the board spends only redrawing after the display mode changed under it.
constexpr int32_t kScreenModeRedraws = 10;

}  // namespace

void GameApp::DoOptionsDialog(bool fromGame) {
  if (mBoard != nullptr) mBoard->Pause(true, true);
  auto* aDialog = new OptionsDialog(fromGame);
  SetupDialog(aDialog);
  AddDialog(kOptionsDialogId, aDialog);
  if (mWidgetManager != nullptr) mWidgetManager->SetFocus(aDialog);
}

void GameApp::FinishOptionsDialog() {
  auto* aDialog = dynamic_cast<OptionsDialog*>(GetDialog(kOptionsDialogId));
  if (aDialog == nullptr) return;
  bool wantWindowed = !aDialog->mFullscreenBox->IsChecked();
  const bool wantHiRes = aDialog->mHiResBox->IsChecked();
  const bool wasWindowed = mIsWindowed;
  const bool isRestart = mHiRes != wantHiRes;

  EnableCustomCursors(aDialog->mCustomCursorsBox->IsChecked());
  mV2Cursor = aDialog->mTargetBox->IsChecked();
  RegistryWriteBoolean("V2Cursor", mV2Cursor);
  mColorblind = aDialog->mColorblindBox->IsChecked();
  RegistryWriteBoolean("Colorblind", mColorblind);

  if (isRestart) {
    // The art set is fixed for the application's life, so a new one needs a new process. "HiRes" is
    // written true whichever way the box went: the constructor decides again from the hardware.
    RegistryWriteBoolean("HiRes", true);
    mRelaunch = false;
    Shutdown();
    // Nothing of the application may be touched once it is gone, its sleep included.
    const std::function<void(uint32_t)> aSleep = mSleep;
    delete this;
    gApp = nullptr;
    if (aSleep) aSleep(kRelaunchDelayMs);
    RelaunchGame();
    // A test's relaunch that returns still ends here: the button handler that called us belongs to the
    // deleted application.
    std::exit(1);
  }

  if (!(wasWindowed && wantWindowed)) {
    if (mScreenModeKeyToggled) {
      // The player toggled the mode by key while the dialog was open: that choice wins over the box.
      aDialog->mFullscreenBox->SetChecked(!mIsWindowed, false);
      wantWindowed = mIsWindowed;
      mScreenModeKeyToggled = false;
    }
    SwitchScreenMode(wantWindowed, true, false);
  }

  ClearUpdateBacklog(false);
  aDialog->Kill();
  if (mBoard != nullptr) mBoard->Pause(false, true);
  mOptionsDialogShown = false;
}

void GameApp::RevertOptionsChanges() {
  bool wasHiRes = false;
  bool was3D = false;
  bool wasWindowed = false;
  RegistryReadBoolean("PreHiRes", &wasHiRes);
  RegistryReadBoolean("Pre3D", &was3D);
  RegistryReadBoolean("PreWindowed", &wasWindowed);
  RegistryWriteBoolean("NeedsConfirmation", false);
  SwitchScreenMode(wasWindowed, was3D, true);
  mPreferredX = -1;
  mPreferredY = -1;
  // The art set is decided again from the hardware at the next start, whatever it was before.
  RegistryWriteBoolean("HiRes", true);
  mRelaunch = true;
  Shutdown();
}

void GameApp::SwitchScreenMode(bool wantWindowed, bool is3d, bool force) {
  FaynApp::SwitchScreenMode(wantWindowed, is3d, force);
  RegistryWriteBoolean("Is3D", is3d);
  if (auto* aDialog = dynamic_cast<OptionsDialog*>(GetDialog(kOptionsDialogId)); aDialog != nullptr)
    aDialog->mFullscreenBox->SetChecked(!wantWindowed, false);
  if (mBoard != nullptr) {
    mBoard->mFocusRegainedDelay = kScreenModeRedraws;
    mBoard->MarkDirty();
  }
}

bool GameApp::OptionsDialogButtonDepress(int theDialogId, int theButtonId) {
  if (theDialogId == kOptionsDialogId) {
    if (theButtonId == kOptionsBackButtonId) {
      FinishOptionsDialog();
    } else {
      if (auto* aDialog = dynamic_cast<VimuDialog*>(GetDialog(kOptionsDialogId)); aDialog != nullptr)
        aDialog->Kill();
      if (mBoard != nullptr) mBoard->Pause(false, true);
    }
    return true;
  }
  if (theDialogId == kConfirmDialogId) {
    if (auto* aDialog = dynamic_cast<VimuDialog*>(GetDialog(kConfirmDialogId)); aDialog != nullptr)
      aDialog->Kill();
    else
      KillDialog(kConfirmDialogId);
    mConfirmCountdown = -1;
    if (mLoadingScreen != nullptr) mLoadingScreen->mHold = false;
    if (theButtonId == Dialog::ID_NO) RevertOptionsChanges();
    RegistryWriteBoolean("NeedsConfirmation", false);
    return true;
  }
  return false;
}

}  // namespace Fayn
