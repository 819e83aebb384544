// The players and the game's simple dialogs: a notice with OK, a yes/no question, the name dialog for a
// new player and what its answer does, switching, deleting and saving players.
#include "Corvane/App/GameApp.h"

#include "BorlLib/NewUserDialog.h"
#include "BorlLib/StringUtils.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/SaveGameVersion.h"
#include "Corvane/App/SetAsideNotice.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/EditWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <climits>

namespace Fayn {

namespace {

// Dialogs are built here, centred by one shared routine and handed to the framework's dialog list;
// those opened to wait run a nested message loop, after which pointers are compared again because
// the dialog may be gone. A new name flows from DoNewUserDialog through mNewUserDialog to
// FinishedNewUser, which updates the profile manager, saves it and passes the name to ChangeUser.
// The current profile is a bare pointer into the manager, shared with gDDS, so it is dropped
// before the manager frees the entry. A board paused for a notice is remembered in
// mNoticePausedBoard until the OK button releases it.
constexpr int kNameDialogId = 6;
constexpr int kNameMaxChars = 10;
constexpr int kNameFieldHeight = 30;
const Color kNameTextColor(104, 77, 20);
// The edit line's colours: its text, and the text of a selection.
constexpr int kEditTextColor = 2;
// These two numbers are colour slots passed to the edit line's SetColor in DoNewUserDialog, not
// colours themselves.
constexpr int kEditSelectedTextColor = 4;

// Player names are told apart without regard to letter case, as the profile manager keys them.
bool SameNameNoCase(const FaynString& theFirst, const FaynString& theSecond) {
  // Two names are equal when neither sorts before the other, so "Anna" and "ANNA" match. Using the
  // same ordering as the manager keeps this test from disagreeing with its lookups.
  const WStringLessNoCase aLess;
  return !aLess(theFirst, theSecond) && !aLess(theSecond, theFirst);
}

}  // namespace

// Takes a dialog already built, sizes and centres it, then sets it up, adds it to the list and
// gives it focus.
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
  // The extra width is added before centring, so it spreads to both sides: in an 800 wide
  // application a 500 wide dialog with 100 extra becomes 600 wide and starts at x = 100.
  theDialog->Resize((mWidth - aWidth) / 2, (mHeight - aHeight) / 2, aWidth, aHeight);
  SetupDialog(theDialog);
  AddDialog(theDialog);
  if (mWidgetManager != nullptr) mWidgetManager->SetFocus(theDialog);
}

// With wait set, returns the dialog's result and undoes its own pause. Without it, returns -1 at
// once with the dialog still open and the board still paused, so both are then left to whoever
// handles the answer. The unnamed parameters have no effect.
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

// Returns the open dialog when not waiting, and null after a wait because the dialog is gone by
// then. The callback runs only for a waiting notice, after the dialog has been added and before
// the loop starts.
VimuDialog* GameApp::DoGenericDialog(const FaynString&, const FaynString& theText, bool theWait,
                                     const std::function<void()>& theCallback, int theExtraWidth) {
  auto* aDialog = new VimuDialog(kNoticeDialogId, true, FaynString(), theText, LocalizedText(453, L"OK"),
                                 Dialog::BUTTONS_FOOTER);
  if (mBoard != nullptr && mNoticePausedBoard == nullptr) {
    // The board is recorded only if this call really raised its pause count. A second notice
    // opened while one is recorded adds no pause, so the single release in DialogButtonDepress
    // balances it.
    const int aPausesBefore = mBoard->mPauseCount;
    mBoard->Pause(true, true);
    if (mBoard->mPauseCount > aPausesBefore) mNoticePausedBoard = mBoard;
  }
  OpenTextDialog(aDialog, theText, theExtraWidth);
  if (!theWait) return aDialog;
  if (theCallback) theCallback();
  aDialog->WaitForResult();
  // The result may have come from the dialog leaving the screen: then it is gone already.
  if (GetDialog(kNoticeDialogId) == aDialog) aDialog->Kill();
  return nullptr;
}

void GameApp::DialogButtonPress(int theDialogId, int theButtonId) {
  if (theDialogId == kNoticeDialogId || theDialogId == kQuestionDialogId) PlaySample(SOUND_BUTTON1, 5);
  FaynApp::DialogButtonPress(theDialogId, theButtonId);
}

void GameApp::DialogButtonDepress(int theDialogId, int theButtonId) {
  // The options dialogs get the button first; when they take it, neither the notice handling nor
  // the framework sees it.
  if (OptionsDialogButtonDepress(theDialogId, theButtonId)) return;
  if (theDialogId == kNoticeDialogId) {
    if (auto* aDialog = dynamic_cast<VimuDialog*>(GetDialog(kNoticeDialogId)); aDialog != nullptr)
      aDialog->Kill();
    // The pointer test keeps a board that replaced the paused one from receiving a release it
    // never had a pause for.
    if (mBoard != nullptr && mBoard == mNoticePausedBoard) mBoard->Pause(false, true);
    mNoticePausedBoard = nullptr;
  }
  FaynApp::DialogButtonDepress(theDialogId, theButtonId);
}

// Saves the manager's list and then the current profile's details, and returns true only if both
// succeeded. A missing manager or profile counts as nothing to save, not as a failure.
bool GameApp::SaveProfile() {
  bool isSaved = mProfileMgr == nullptr || mProfileMgr->Save();
  if (mProfile != nullptr) {
    const bool isChallenge = mBoard != nullptr && mBoard->mGauntletMode;
    const bool isIronFrog = mBoard != nullptr && mBoard->mLevel != nullptr && mBoard->mLevel->mIronFrog;
    // SaveDetails stands first in the condition so that it still runs when saving the list has
    // failed; swapped round, the short circuit would skip the player's details.
    isSaved = mProfile->SaveDetails(isChallenge, isIronFrog) && isSaved;
  }
  return isSaved;
}

void GameApp::DropCurrentProfile() {
  // Nothing may keep pointing at a profile the manager frees.
  if (gDDS != nullptr && gDDS->mProfile == mProfile) gDDS->ChangeProfile(nullptr);
  // Cleared last, since the test above needs the old pointer to tell whether gDDS holds the same
  // profile.
  mProfile = nullptr;
}

// Makes the named player current and remembers the name as "LastUser". An unknown name shows a
// notice, waits for it to close and returns false, leaving the current profile and the registry as
// they were.
bool GameApp::ChangeUser(const FaynString& theName) {
  if (mProfile != nullptr && SameNameNoCase(mProfile->mName, theName)) {
    // The name is written even when the player is already current, because the stored one may
    // differ or have been erased.
    RegistryWriteString("LastUser", theName);
    return true;
  }
  const auto aLoadingScreenToFront = [this] {
    if (mLoadingScreen != nullptr && mWidgetManager != nullptr) mWidgetManager->BringToFront(mLoadingScreen);
  };
  UserProfile* aProfile = mProfileMgr != nullptr ? mProfileMgr->GetProfile(theName) : nullptr;
  if (aProfile == nullptr) {
    const FaynString aFormat = LocalizedFormat(455, L"The requested user name:\n%s\ndoesn't exist.");
    DoGenericDialog(FaynString(), StrFormat(aFormat.c_str(), theName.c_str()), true, aLoadingScreenToFront);
    return false;
  }
  // A saved adventure that cannot be read, or of another version, is set aside alone: the player keeps
  // everything else and is told once.
  const std::string aSaveGame = aProfile->GetSaveGameName(false);
  Buffer aBuffer;
  const PlayerFileRead aRead = ReadPlayerFile(aSaveGame, &aBuffer);
  // The length is tested before ReadLong takes the four-byte version: a file of 3 bytes is set
  // aside without being read as a number. Read results other than damaged or read leave the file
  // where it is.
  if (aRead == PlayerFileRead::kDamaged ||
      (aRead == PlayerFileRead::kRead &&
       (aBuffer.GetDataLen() < 4 || aBuffer.ReadLong() != gSaveGameVersion)))
    MoveDamagedPlayerFile(aSaveGame);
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

bool GameApp::CanShowSetAsideNotice() {
  // The acquire load pairs with the release store that ends a mode worker, so a notice waits until
  // the worker's writes are visible here.
  return mLoadingThreadCompleted && !mInGameLoading.load(std::memory_order_acquire) &&
         GetDialog(kNoticeDialogId) == nullptr && !IsNewUserDialogOpen();
}

// Returns false when there is nothing to tell, which lets UpdateFrames go straight on to the name
// dialog. The notice does not wait, so the caller continues while it is open.
bool GameApp::ShowSetAsideNotice() {
  const std::vector<std::string> aNames = TakeSetAsideFiles();
  if (aNames.empty()) return false;
  VimuDialog* aNotice = DoGenericDialog(FaynString(), DescribeSetAsideFiles(aNames, mProfileMgr));
  // Above every other dialog, the name dialog and the loading screen included, until it is closed.
  if (aNotice != nullptr) {
    aNotice->mPriority = INT_MAX;
    if (mWidgetManager != nullptr) mWidgetManager->BringToFront(aNotice);
  }
  return true;
}

// Returns true when the deleted player was the current one; mProfile is then null and the caller
// has to choose another.
bool GameApp::DeleteUser(const FaynString& theName) {
  FaynString aLastUser;
  if (RegistryReadString("LastUser", &aLastUser) && SameNameNoCase(aLastUser, theName))
    RegistryEraseValue(L"LastUser");
  bool wasCurrent = false;
  if (mProfile != nullptr && SameNameNoCase(mProfile->mName, theName)) {
    // Must come before DeleteProfile, or mProfile and gDDS would point at a freed entry.
    DropCurrentProfile();
    wasCurrent = true;
  }
  if (mProfileMgr != nullptr) {
    mProfileMgr->DeleteProfile(theName);
    mProfileMgr->Save();
  }
  return wasCurrent;
}

// Opens the dialog without waiting; the answer arrives later in FinishedNewUser, which finds the
// dialog through mNewUserDialog.
void GameApp::DoNewUserDialog(int theButtonMode, bool theWelcome) {
  auto* aDialog =
      new BorlLib::NewUserDialog(theButtonMode, kNameDialogId, FONT_DIALOG_BTN_BROWN, IMAGE_GUI_BOX,
                                 IMAGE_GUI_DIALOG_BUTTON, this, FaynString(), GameUsesHighResArt() ? 2 : 1);
  mNewUserDialog = aDialog;
  aDialog->mWelcome = theWelcome;
  if (theWelcome) aDialog->mHeaderText = LocalizedText(461, L"Welcome, what is your name?");
  if (FONT_DIALOG_BTN_BROWN != nullptr) aDialog->SetHeaderFont(FONT_DIALOG_BTN_BROWN);
  if (FONT_DIALOG_BTN_GREEN != nullptr) aDialog->SetButtonFont(FONT_DIALOG_BTN_GREEN);
  aDialog->mEdit->mMaxChars = kNameMaxChars;
  aDialog->mEditWidth = ScaleNum(170);
  // The dialog makes the line as high as its font and a margin; the adjustment makes it 30.
  const int aFontHeight = aDialog->mEdit->mFont != nullptr ? aDialog->mEdit->mFont->GetHeight() : 0;
  // With a font height of 22 and a scale of 1 the line would be 22 + 4 = 26 high, so the
  // adjustment is 4; with 40 and 2 it is 30 - 48 = -18. Both end at 30.
  aDialog->mEditRectAdjust.mHeight = kNameFieldHeight - (aFontHeight + 4 * aDialog->mScale);
  aDialog->mEdit->SetColor(kEditTextColor, kNameTextColor);
  aDialog->mEdit->SetColor(kEditSelectedTextColor, Color::White);
  aDialog->mTextInsets = Insets(ScaleNum(100), ScaleNum(50), ScaleNum(100), ScaleNum(30));
  const int aWidth = (IMAGE_GUI_BOX != nullptr ? IMAGE_GUI_BOX->GetWidth() : 0) + ScaleNum(120);
  const int aHeight = (IMAGE_GUI_BOX != nullptr ? IMAGE_GUI_BOX->GetHeight() : 0) + ScaleNum(50);
  if (theWelcome) {
    aDialog->Resize((mWidth - aWidth) / 2, 100, aWidth, aHeight);
    aDialog->mScaleCurve.SetCurve("b+0,2,0.005,1,####       0####  UV`Du>P###");
  } else {
    aDialog->Resize((mWidth - aWidth) / 2, (mHeight - aHeight) / 2, aWidth, aHeight);
    aDialog->mScaleCurve.SetCurve("b+0,2,0.033333,1,####        cY### >P###");
  }
  aDialog->mPriority = INT_MAX;
  AddDialog(aDialog);
}

bool GameApp::IsNewUserDialogOpen() { return GetDialog(kNameDialogId) != nullptr; }

// Returns once the notice is closed. mNewUserDialog stays set, so FinishedNewUser can still take a
// later answer.
void GameApp::BlankNameEntered() {
  DoGenericDialog(FaynString(), LocalizedText(463, L"You can't have a blank name."), true);
}

void GameApp::NameIsAllSpaces() {
  DoGenericDialog(FaynString(),
                  LocalizedText(465, L"Your name must contain\ncharacters other than just space."), true);
}

void GameApp::FinishedNewUser(bool isCancelled) {
  BorlLib::NewUserDialog* aDialog = mNewUserDialog;
  // The dialog may have been taken away by another with its id.
  if (aDialog == nullptr || GetDialog(kNameDialogId) != aDialog) {
    mNewUserDialog = nullptr;
    return;
  }
  // Counted before the new name is added, so a manager that was empty until now selects the second
  // curve.
  const bool hasProfiles = mProfileMgr != nullptr && mProfileMgr->GetNumProfiles() > 0;
  aDialog->mScaleCurve.SetCurve(hasProfiles ? "b+0,1,0.05,1,~###         ~#A5t"
                                            : "b+0,1,0.025,1,~###         ~#A5t");
  // The dialog stops taking the mouse from here on, whichever way the rest of the method ends.
  aDialog->mFlagsMod.mRemoveFlags |= WIDGET_FLAG_MOUSE;
  if (isCancelled || mProfileMgr == nullptr) {
    mNewUserDialog = nullptr;
    return;
  }
  const FaynString aName = aDialog->GetName();
  if (mProfileMgr->GetProfile(aName) != nullptr) {
    mNewUserDialog = nullptr;
    DoGenericDialog(FaynString(), LocalizedText(467, L"That name already exists."), true);
    return;
  }
  // Renaming frees the temporary profile, and adding may free the oldest: the current profile must not
  // be read once the manager has let it go (a new entry may even take its address).
  if (UserProfile* aTemp = mProfileMgr->FindTempProfile(); aTemp != nullptr) {
    // Dropped before the rename, while the pointer is still valid to compare.
    if (mProfile == aTemp) DropCurrentProfile();
    mProfileMgr->RenameTempProfile(aName);
  } else {
    mProfileMgr->AddProfile(aName);
  }
  // HoldsProfile is asked about the pointer because AddProfile may have removed the current entry;
  // a dropped profile also keeps ChangeUser from reading its name.
  if (mProfile != nullptr && !mProfileMgr->HoldsProfile(mProfile)) DropCurrentProfile();
  mProfileMgr->Save();
  ChangeUser(aName);
  if (mMainMenu != nullptr) {
    // The list is rebuilt before SelectUser, so that the new name is there to be selected.
    mMainMenu->RehupUserList();
    mMainMenu->SelectUser(aName);
    mMainMenu->InitCS();
    mMainMenu->RehupButtons();
    mMainMenu->MarkDirty();
    mMainMenu->CloseUserSelDialog();
  } else if (mLoadingScreen != nullptr) {
    mLoadingScreen->MarkDirty();
    // UpdateFrames takes one off per update while mAwaitingNewUser is set, so the loading screen
    // is removed on the fifth update from here.
    mLoadingScreen->mUpdateHold = 5;
    mAwaitingNewUser = true;
  }
  mNewUserDialog = nullptr;
}

}  // namespace Fayn
