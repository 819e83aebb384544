// The main menu's change of player: the user-selection dialog with its NEW, DELETE, confirm and cancel
// buttons, and what each makes the game application do with the profiles.
#include "Corvane/Screens/MainMenu.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/VimuUserSelDlg.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/ListWidget.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

namespace Fayn {

namespace {

// An empty name means no player could be found, whether the profile manager is missing or holds no
// profile, so one test on the result covers both.
FaynString AnyProfileName(GameApp* theApp) {
  if (theApp->mProfileMgr == nullptr) return FaynString();
  UserProfile* aProfile = theApp->mProfileMgr->GetAnyProfile();
  return aProfile != nullptr ? aProfile->mName : FaynString();
}

// A missing manager counts as 0 profiles, which makes the delete and confirm branches below ask
// for a new player.
int NumProfiles(GameApp* theApp) {
  return theApp->mProfileMgr != nullptr ? theApp->mProfileMgr->GetNumProfiles() : 0;
}

}  // namespace

void MainMenu::DoChangeUserDialog() {
  // One dialog at a time: a repeated request returns here until the pointer is set back to null by
  // a close or a successful confirm.
  if (mUserSelDlg != nullptr) return;
  auto* aDialog = new VimuUserSelDlg(kUserSelDialogId, IMAGE_GUI_DIALOG_BOX, IMAGE_GUI_DIALOG_BUTTON,
                                     FONT_DIALOG_BTN_GREEN, SOUND_BUTTON1, gDefaultListWidgetColors,
                                     GameUsesHighResArt() ? 2 : 1);
  // Must be set before RehupUserList runs, because that method fills whatever dialog this member
  // points to and returns early on null.
  mUserSelDlg = aDialog;
  if (FONT_DIALOG_BTN_GREEN != nullptr) aDialog->SetButtonFont(FONT_DIALOG_BTN_GREEN);
  if (FONT_DIALOG_BTN_BROWN != nullptr) aDialog->SetHeaderFont(FONT_DIALOG_BTN_BROWN);
  aDialog->SetMaxProfiles(mApp->GetInteger("MaxProfiles", 7));
  const int aWidth = mApp->ScaleNum(360);
  const int aHeight = aDialog->GetPreferredHeight(aWidth) + mApp->ScaleNum(-20);
  aDialog->mListRectAdjust =
      TRect<int>(mApp->ScaleNum(30), mApp->ScaleNum(70), mApp->ScaleNum(-60), mApp->ScaleNum(-20));
  // Centred in the menu: with a menu 800 wide and a dialog 360 wide, the left edge falls at (800 -
  // 360) / 2 = 220.
  aDialog->Resize((mWidth - aWidth) / 2, (mHeight - aHeight) / 2, aWidth, aHeight);
  aDialog->mResultListener = this;
  aDialog->mHeaderText = LocalizedText(295, L"SELECT A USER");
  aDialog->mNewButton->mLabel = LocalizedText(549, L"NEW");
  aDialog->mDeleteButton->mLabel = LocalizedText(550, L"DELETE");
  aDialog->SetColor(3, Color::White);
  aDialog->SetColor(4, Color::White);
  aDialog->mScaleCurve.SetCurve("b+0,2,0.033333,1,####        cY### >P###");
  RehupUserList();
  mApp->AddDialog(aDialog);
  // The list has to be filled by now for a name to be picked from it. The current player comes
  // first, then whichever profile exists, and with neither nothing is selected.
  if (mApp->mProfile != nullptr)
    aDialog->SelectUser(mApp->mProfile->mName);
  else if (const FaynString anyName = AnyProfileName(mApp); !anyName.empty())
    aDialog->SelectUser(anyName);
}

// Rebuilds the list from the profile manager, so callers run it after the profiles change and
// choose the selection afterwards. The menu's own buttons are refreshed even when no dialog is
// open.
void MainMenu::RehupUserList() {
  RehupButtons();
  if (mUserSelDlg == nullptr || mApp->mProfileMgr == nullptr) return;
  // Without the clearing, a second call would list the same names again.
  mUserSelDlg->ClearUserList();
  std::vector<FaynString> aNames;
  mApp->mProfileMgr->GetListOfUserNames(&aNames);
  for (const FaynString& aName : aNames) mUserSelDlg->AddUser(aName);
  mUserSelDlg->MarkDirty();
}

void MainMenu::SelectUser(const FaynString& theName) {
  if (mUserSelDlg != nullptr) mUserSelDlg->SelectUser(theName);
}

void MainMenu::CloseUserSelDialog() {
  if (mUserSelDlg != nullptr) {
    // The dialog asks the application to kill it once this curve has shrunk it to nothing; meanwhile it
    // takes no clicks.
    mUserSelDlg->mScaleCurve.SetCurve("b+0,1,0.05,1,~###         ~#A5t");
    mUserSelDlg->mFlagsMod.mRemoveFlags |= WIDGET_FLAG_MOUSE;
    // The menu lets go at once, while the dialog is still shrinking: DialogButtonDepress ignores
    // it from here, and DoChangeUserDialog may already open another.
    mUserSelDlg = nullptr;
  }
  RehupButtons();
}

void MainMenu::DialogButtonDepress(int theDialogId, int theButtonId) {
  if (mApp->ShowingTikiTemple() || mApp->mCredits != nullptr || mMode == MODE_SLIDING ||
      mUserSelDlg == nullptr || theDialogId != mUserSelDlg->mDialogId)
    return;
  VimuUserSelDlg* aDialog = mUserSelDlg;
  if (theButtonId == BorlLib::UserSelectionDialog::ID_NEW) {
    mApp->DoNewUserDialog(2, false);
  } else if (theButtonId == BorlLib::UserSelectionDialog::ID_DELETE) {
    // A copy, taken before the question runs the game, so the name to delete stays the one that
    // was asked about.
    const FaynString aDeleted = aDialog->mSelectedText;
    // Only the answer 1000 leads on to the deletion; after any other the profiles and the list
    // stay as they were.
    const int anAnswer = mApp->DoYesNoDialog(
        LocalizedText(283, L"ARE YOU SURE?"),
        LocalizedText(
            284,
            L"Are you sure you wish to delete\nall save game info for this user?\nYou can't undo this "
            L"action."),
        true, mApp->GetString("Yes", L"Yes"), mApp->GetString("No", L"No"), false, 0, 1, 0);
    // The question ran the game meanwhile: the dialog may have gone.
    if (anAnswer != 1000 || mUserSelDlg != aDialog) return;
    mApp->mHideCursorUntilSnapshot = false;
    // With nothing selected, DeleteUser is not called and nobody counts as replaced.
    const bool wasCurrent = !aDeleted.empty() && mApp->DeleteUser(aDeleted);
    // The last player is gone: the list is emptied, and a new player is asked for with this dialog
    // still open behind.
    if (NumProfiles(mApp) == 0) {
      RehupUserList();
      mApp->DoNewUserDialog(3, false);
      return;
    }
    // Only the player who was current is replaced; deleting another leaves the current one as it is.
    const FaynString aName = wasCurrent ? AnyProfileName(mApp) : FaynString();
    // Runs after the deletion, so the name drops out of the list, and before SelectUser, since it
    // clears the list.
    RehupUserList();
    if (!aName.empty()) {
      mApp->ChangeUser(aName);
      SelectUser(aName);
    } else {
      // The deleted name is no longer listed: the selection moves to a player who is.
      SelectUser(mApp->mProfile != nullptr ? mApp->mProfile->mName : AnyProfileName(mApp));
    }
  } else if (theButtonId == Dialog::ID_OK) {
    if (mApp->ChangeUser(aDialog->mSelectedText)) {
      mApp->KillDialog(aDialog->mDialogId, true, true);
      // The dialog is killed here without the shrinking curve, so the pointer must be cleared by
      // hand; otherwise DoChangeUserDialog would refuse to open another.
      mUserSelDlg = nullptr;
    } else {
      // The change failed, so the dialog stays open with a fresh list, and either an existing
      // player is selected or, with no profiles, a new one is asked for.
      RehupUserList();
      if (mApp->mProfile == nullptr && NumProfiles(mApp) > 0)
        SelectUser(AnyProfileName(mApp));
      else if (NumProfiles(mApp) == 0)
        mApp->DoNewUserDialog(3, false);
    }
    RehupButtons();
  } else if (theButtonId == Dialog::ID_CANCEL) {
    CloseUserSelDialog();
  }
}

}  // namespace Fayn
