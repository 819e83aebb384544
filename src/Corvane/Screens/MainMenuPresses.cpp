// What the main menu's buttons do: the press sound, the gates that hold presses back, and each button's
// action through the game application.
#include "Corvane/Screens/MainMenu.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/CSButton.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

namespace Fayn {

// A press on the menu itself does nothing; the buttons act through ButtonPress and ButtonDepress.
void MainMenu::MouseDown(int, int, int) {}

// Runs when a button goes down, before ButtonDepress does the action. The cursor flag is settled
// ahead of the gates, so it changes even when the sound is held back.
void MainMenu::ButtonPress(int theId, int) {
  if (theId == IRON_FROG_ENTER_BUTTON) {
    mApp->mHideCursorUntilSnapshot = true;
  } else if (theId >= FIRST_LEVEL_BUTTON && theId <= LAST_LEVEL_BUTTON) {
    // The cast gives null for a missing button or one of another type, and that hides the cursor
    // too. Only a level button showing the lock icon keeps it.
    auto* aButton = dynamic_cast<CSButton*>(GetButton(theId));
    mApp->mHideCursorUntilSnapshot =
        aButton == nullptr || aButton->mIcon != IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION;
  }
  if (mApp->ShowingTikiTemple() || mApp->mHelpDialog != nullptr || mApp->mMapScreen != nullptr ||
      mApp->mCredits != nullptr)
    return;
  mApp->PlaySample(SOUND_BUTTON1, 5);
}

// Has fewer gates than ButtonPress: an open map or help dialog does not silence a dialog's button.
void MainMenu::DialogButtonPress(int, int) {
  if (mApp->ShowingTikiTemple() || mApp->mCredits != nullptr) return;
  mApp->PlaySample(SOUND_BUTTON1, 5);
}

// A level button's sparkle counts as busy through frame 30, and after that while it has 30
// particles or more: frame 31 with 29 particles is free, with 30 it is not.
bool MainMenu::LevelSparkleBusy() {
  for (CSButton* aButton : mChallengeButtons) {
    if (aButton == nullptr || aButton->mSparkle == nullptr) continue;
    if (aButton->mSparkle->mCurNumParticles > 29 || aButton->mSparkle->mFrameNum <= 30) return true;
  }
  return false;
}

// Gathers whatever makes the menu ignore a released button. After DoChallengeScreen(false) sets
// mPlacedUpdateCnt, presses wait ten updates: placed at 100, they are refused up to 109 and
// accepted from 110. mCrownState blocks from 0 upwards, so its idle value is negative.
bool MainMenu::PressesBlocked() {
  return mFadeToBlack > 0 || mIronFrogIntro != nullptr || mApp->mHelpDialog != nullptr ||
         mStartIronFrogState > 0 || mApp->ShowingTikiTemple() || mApp->mMapScreen != nullptr ||
         mMode == MODE_SLIDING || mUpdateCount - mPlacedUpdateCnt <= 9 || mCrownState >= 0 ||
         mTrophyDropping || mAceUpgrade;
}

void MainMenu::ButtonDepress(int theId) {
  if (PressesBlocked()) return;
  const bool isSparkleBusy = LevelSparkleBusy();
  // Cleared on each accepted press so that an earlier heroic choice does not carry over; only the
  // heroic branch sets it again, before it opens the map.
  mApp->mHardModeSelected = false;
  UserProfile* aProfile = mApp->mProfile;
  switch (theId) {
    case ADVENTURE_BUTTON:
      // Without a player there is no adventure to continue: a player is made first, as at start-up.
      if (aProfile == nullptr)
        mApp->DoNewUserDialog(3, true);
      else if (aProfile->mFirstAdventure)
        mFadeToBlack = 1;
      else
        mApp->ShowAdventureModeMapScreen();
      break;
    case CHALLENGE_BUTTON:
      if (!mApp->ChallengeModeUnlocked()) {
        mApp->DoGenericDialog(
            LocalizedText(289, L"Tip:"),
            LocalizedText(290, L"Unlock Challenge Mode by\ndefeating level 10 in Adventure Mode."));
        mMuteNextHoverSound = true;
      } else {
        // Opening the selector clears the pending notices before the slide begins.
        aProfile->mNoticeCupCompleted = false;
        aProfile->mNoticeCupAced = false;
        aProfile->mNoticeChallengeBeaten = false;
        aProfile->mNoticeChallengeAced = false;
        aProfile->mNewCupUnlocked = false;
        DoChallengeScreen(true);
      }
      break;
    case HEROIC_BUTTON:
      if (aProfile == nullptr) {
        // The map reads the player's heroic record: a player is made first.
        mApp->DoNewUserDialog(3, true);
      } else if (aProfile->mAdvVars.mZonesBeaten <= 5) {
        mMuteNextHoverSound = true;
        mApp->DoGenericDialog(
            FaynString(),
            LocalizedText(285, L"You must complete Adventure Mode\nbefore playing Heroic Frog Mode!"), true);
      } else {
        mApp->mHardModeSelected = true;
        mApp->ShowAdventureModeMapScreen();
      }
      break;
    case OPTIONS_BUTTON:
      mApp->DoOptionsDialog(false);
      break;
    case QUIT_BUTTON:
      mMuteNextHoverSound = true;
      // Only a result of 1000 shuts the game down; any other leaves the menu as it was.
      if (mApp->DoYesNoDialog(
              LocalizedText(287, L"ARE YOU SURE?"),
              LocalizedText(288, L"Are you sure you wish to quit?\nThis will make the mighty Vimu angry!"),
              true, mApp->GetString("Yes", L"Yes"), mApp->GetString("No", L"No"), false, 0, 1, 0) == 1000)
        mApp->Shutdown();
      break;
    case CHANGE_USER_BUTTON:
      DoChangeUserDialog();
      break;
    case TEMPLE_BUTTON:
      mApp->ShowTikiTemple();
      break;
    case IRON_FROG_SIGN_BUTTON:
      if (!mIronFrogUnlockedShown)
        mApp->DoGenericDialog(
            FaynString(), LocalizedText(286, L"Complete Adventure Mode\nto unlock the Vidu Redo Deridevu!"),
            true);
      else
        DoIronFrog(true);
      break;
    case IRON_FROG_ENTER_BUTTON:
      if (ButtonWidget* anEnter = GetButton(IRON_FROG_ENTER_BUTTON); anEnter != nullptr)
        anEnter->SetVisible(false);
      // The redraw is essential: Draw moves the state from 1 to 2, and until then Update returns
      // early without starting the mode.
      MarkDirty();
      mStartIronFrogState = 1;
      break;
    case IRON_FROG_BACK_BUTTON:
      DoMainMenu(true);
      break;
    case CHALLENGE_BACK_BUTTON:
      // The sparkle check holds back this button alone.
      if (!isSparkleBusy) DoMainMenu(true);
      break;
    case PREV_CUP_BUTTON:
    case NEXT_CUP_BUTTON:
      // The new zone must be stored and set up before the buttons are refreshed for it.
      gLastZone += theId == NEXT_CUP_BUTTON ? 1 : -1;
      SetupChallengeZone(gLastZone);
      RehupChallengeButtons();
      break;
    default:
      if (theId >= FIRST_LEVEL_BUTTON && theId <= LAST_LEVEL_BUTTON) ChallengeLevelPressed(theId);
      break;
  }
}

}  // namespace Fayn
