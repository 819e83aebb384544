/*
 * Exercises the change-user dialog from the menu link to the effect on players, the current
 * profile and the dialog's own list. Presses go straight to the dialog's button handler; the menu
 * listens for the result, while the game records the screens and questions it would show and takes
 * its yes or no from a prepared list of answers. Deletion of a dialog is deferred, so the tests
 * run updates or process the safe-delete list before they expect it gone. Players must be
 * installed before the menu is built, as the helper that opens the dialog does.
 */
#include "Support/PlayfieldFixture.h"

#include "Corvane/Map/VimuUserSelDlg.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/ListWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BorlLib::UserSelectionDialog;
using Fayn::MainMenu;

// Holds a pointer to the current menu, which the game owns; it is refreshed each time the dialog
// is opened and is stale once a test deletes the menu.
class MainMenuUserChangeTest : public PlayfieldTest {
 protected:
  // Dialogs closed by the last updates are still waiting for their deletion.
  void TearDown() override {
    // Must precede the base TearDown, while the game that holds the list still exists.
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }
  // Ann (current), bob and Carl through the real profile manager; the menu ready for presses with the
  // user-selection dialog open.
  Fayn::VimuUserSelDlg& OpenDialog(const std::vector<std::wstring>& thePlayers = {L"Ann", L"bob", L"Carl"}) {
    // The first name given becomes the current player, whatever its place in the sorted list.
    UsePlayers(thePlayers);
    mMenu = &ShowMainMenu();
    UpdateWidgets(10);
    mMenu->ButtonDepress(MainMenu::CHANGE_USER_BUTTON);
    EXPECT_NE(mMenu->mUserSelDlg, nullptr);
    return *mMenu->mUserSelDlg;
  }
  std::vector<std::wstring> Players() {
    std::vector<std::wstring> aNames;
    mGame->mProfileMgr->GetListOfUserNames(&aNames);
    return aNames;
  }
  // The placeholder lets a comparison with no current player fail readably instead of reading
  // through null.
  std::wstring Current() { return mGame->mProfile != nullptr ? mGame->mProfile->mName : L"(none)"; }
  static std::string Joined(const std::vector<std::string>& theLines) {
    std::string aText;
    // The separator is added only between lines, so no screens at all give an empty string, as the
    // confirm and cancel cases expect.
    for (const std::string& aLine : theLines) aText += (aText.empty() ? "" : " | ") + aLine;
    return aText;
  }

  MainMenu* mMenu = nullptr;
};

TEST_F(MainMenuUserChangeTest, TheLinkOpensOneDialogListingEveryPlayerWithTheCurrentOneChosen) {
  Fayn::VimuUserSelDlg& aDialog = OpenDialog({L"bob", L"Ann", L"Carl"});
  EXPECT_EQ(mGame->GetDialog(MainMenu::kUserSelDialogId), &aDialog);
  EXPECT_EQ(aDialog.mResultListener, mMenu);
  // The order ignores case: bob stands between Ann and Carl, although a plain character comparison
  // would put the lower-case name last.
  EXPECT_EQ(aDialog.mList->mLines, (std::vector<std::wstring>{L"Ann", L"bob", L"Carl"}));
  EXPECT_EQ(aDialog.mSelectedText, L"bob");
  EXPECT_EQ(aDialog.mMaxProfiles, 7) << "no MaxProfiles property";
  mMenu->ButtonDepress(MainMenu::CHANGE_USER_BUTTON);
  EXPECT_EQ(mMenu->mUserSelDlg, &aDialog) << "a second press opens nothing";
}

TEST_F(MainMenuUserChangeTest, EachDialogButtonChangesThePlayersAsAsked) {
  // One press and its outcome. The answer is 0 where no question is asked, and the shown choice is
  // compared only while the dialog stays open.
  struct Case {
    const char* mName;
    std::wstring mChosen;  // the name chosen in the list before the press
    int mButton;
    int mAnswer;  // to the delete question
    std::vector<std::wstring> mPlayers;
    std::wstring mCurrent;
    bool mOpen;           // the dialog is still the menu's
    std::wstring mShown;  // its choice afterwards
    std::string mScreens;
  };
  const std::string kAsk =
      "question: Are you sure you wish to delete\nall save game info for this user?\nYou can't undo this "
      "action.";
  const Case kCases[] = {
      {"NEW",
       L"Ann",
       UserSelectionDialog::ID_NEW,
       0,
       {L"Ann", L"bob", L"Carl"},
       L"Ann",
       true,
       L"Ann",
       "new user 2"},
      {"DELETE the current player, yes",
       L"Ann",
       UserSelectionDialog::ID_DELETE,
       1000,
       {L"bob", L"Carl"},
       L"bob",
       true,
       L"bob",
       kAsk},
      {"DELETE, no",
       L"Ann",
       UserSelectionDialog::ID_DELETE,
       1001,
       {L"Ann", L"bob", L"Carl"},
       L"Ann",
       true,
       L"Ann",
       kAsk},
      // Deleting another player leaves the current one current.
      {"DELETE another player, yes",
       L"Carl",
       UserSelectionDialog::ID_DELETE,
       1000,
       {L"Ann", L"bob"},
       L"Ann",
       true,
       L"Ann",
       kAsk},
      {"confirm", L"Carl", Fayn::Dialog::ID_OK, 0, {L"Ann", L"bob", L"Carl"}, L"Carl", false, L"", ""},
      {"cancel", L"Carl", Fayn::Dialog::ID_CANCEL, 0, {L"Ann", L"bob", L"Carl"}, L"Ann", false, L"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    // Back to a bare game for each case. The menu goes first and takes its dialog along, then the
    // deferred deletions are carried out, and only then does the profile manager go, so nothing
    // being deleted outlives the players it may refer to.
    delete mGame->mMainMenu;
    mGame->mMainMenu = nullptr;
    mGame->ProcessSafeDeleteList();
    delete mGame->mProfileMgr;
    mGame->mProfileMgr = nullptr;
    mGame->mProfile = nullptr;
    mGame->mScreens.clear();
    Fayn::VimuUserSelDlg& aDialog = OpenDialog();
    aDialog.SelectUser(c.mChosen);
    // Any zone other than 1 would do: it makes the reset on a change of player visible. Deleting
    // Ann makes bob current and gives 1, while deleting Carl leaves Ann current and keeps 4.
    Fayn::gLastZone = 4;
    mGame->mYesNoAnswers = {c.mAnswer};
    aDialog.ButtonDepress(c.mButton);
    EXPECT_EQ(Players(), c.mPlayers);
    EXPECT_EQ(Current(), c.mCurrent);
    EXPECT_EQ(mMenu->mUserSelDlg != nullptr, c.mOpen);
    // Once the menu has let go of the dialog, the reference may not be used any more, so its list
    // is read only while it is open.
    if (c.mOpen) {
      EXPECT_EQ(aDialog.mList->mLines, c.mPlayers) << "the list follows the players";
      EXPECT_EQ(aDialog.mSelectedText, c.mShown);
    }
    EXPECT_EQ(Joined(mGame->mScreens), c.mScreens);
    EXPECT_EQ(Fayn::gLastZone, c.mCurrent == L"Ann" ? 4 : 1) << "a change of player starts at the first cup";
    if (!c.mOpen) {
      // Killed at once on a change, shrunk away on a cancel: either way gone within the closing curve.
      UpdateWidgets(25);
      EXPECT_EQ(mGame->GetDialog(MainMenu::kUserSelDialogId), nullptr);
    }
  }
}

TEST_F(MainMenuUserChangeTest, DeletingTheLastPlayerAsksForANewOneWithoutCancel) {
  Fayn::VimuUserSelDlg& aDialog = OpenDialog({L"Solo"});
  mGame->mYesNoAnswers = {1000};
  aDialog.ButtonDepress(UserSelectionDialog::ID_DELETE);
  EXPECT_TRUE(Players().empty());
  // With nobody left to switch to, the current profile becomes null, and the game asks for a new
  // user in a different mode from the one the NEW button uses.
  EXPECT_EQ(mGame->mProfile, nullptr);
  EXPECT_TRUE(aDialog.mList->mLines.empty());
  EXPECT_EQ(mGame->mScreens.back(), "new user 3");
}

TEST_F(MainMenuUserChangeTest, AChangeThatFailsKeepsTheDialogWithTheListRefreshed) {
  Fayn::VimuUserSelDlg& aDialog = OpenDialog();
  // Carl's profile goes away behind the dialog's back: choosing him cannot work.
  aDialog.SelectUser(L"Carl");
  // Deleted through the manager, so the dialog is not told and still offers Carl. Deleting Ann
  // through the game then leaves no current player to fall back on.
  mGame->mProfileMgr->DeleteProfile(L"Carl");
  mGame->DeleteUser(L"Ann");
  ASSERT_EQ(mGame->mProfile, nullptr);
  // The game says so in a notice the player closes.
  StartGameLoop();
  // Set up before the press, because the notice appears while the press is being handled.
  CloseNoticesWithOk();
  aDialog.ButtonDepress(Fayn::Dialog::ID_OK);
  // Removes the step hook so that it does not run beyond the notice it was needed for.
  mGame->mOnAppStep = nullptr;
  // Searched for anywhere in the record, since its position among the screens does not matter
  // here.
  EXPECT_NE(std::find(mGame->mScreens.begin(), mGame->mScreens.end(),
                      "dialog: The requested user name:\nCarl\ndoesn't exist."),
            mGame->mScreens.end());
  EXPECT_EQ(mMenu->mUserSelDlg, &aDialog);
  // Ann and Carl are both gone, so the refreshed list holds bob alone. He is only offered: the
  // current profile stays null until a choice is confirmed.
  EXPECT_EQ(aDialog.mList->mLines, (std::vector<std::wstring>{L"bob"}));
  EXPECT_EQ(aDialog.mSelectedText, L"bob") << "the first remaining player is offered";
  EXPECT_EQ(mGame->mProfile, nullptr);
}

TEST_F(MainMenuUserChangeTest, ADeleteThatFailsKeepsTheCurrentPlayerAndRefreshesTheList) {
  Fayn::VimuUserSelDlg& aDialog = OpenDialog();
  // Carl's profile goes away behind the dialog's back: deleting him deletes nothing.
  aDialog.SelectUser(L"Carl");
  // Only Carl is removed, so Ann is still current. The confirmed delete then finds nothing to
  // delete, and the choice falls back to her.
  mGame->mProfileMgr->DeleteProfile(L"Carl");
  mGame->mYesNoAnswers = {1000};
  aDialog.ButtonDepress(UserSelectionDialog::ID_DELETE);
  EXPECT_EQ(Current(), L"Ann") << "not switched to some other player";
  EXPECT_EQ(mMenu->mUserSelDlg, &aDialog);
  EXPECT_EQ(aDialog.mList->mLines, (std::vector<std::wstring>{L"Ann", L"bob"}));
  EXPECT_EQ(aDialog.mSelectedText, L"Ann");
}

TEST_F(MainMenuUserChangeTest, DialogButtonsWaitWhileTheMenuSlides) {
  Fayn::VimuUserSelDlg& aDialog = OpenDialog();
  aDialog.SelectUser(L"bob");
  // Set by hand, so no slide has to be run. The press is dropped rather than queued: bob becomes
  // current only after a second press in the main mode.
  mMenu->mMode = MainMenu::MODE_SLIDING;
  aDialog.ButtonDepress(Fayn::Dialog::ID_OK);
  EXPECT_EQ(Current(), L"Ann");
  EXPECT_EQ(mMenu->mUserSelDlg, &aDialog);
  mMenu->mMode = MainMenu::MODE_MAIN;
  aDialog.ButtonDepress(Fayn::Dialog::ID_OK);
  EXPECT_EQ(Current(), L"bob");
}

TEST_F(MainMenuUserChangeTest, TheMenuGoingAwayTakesItsDialogAlong) {
  OpenDialog();
  delete mGame->mMainMenu;
  mGame->mMainMenu = nullptr;
  EXPECT_EQ(mGame->GetDialog(MainMenu::kUserSelDialogId), nullptr);
  // Updates after the deletion would reach any widget still registered for the dialog or the menu.
  UpdateWidgets(2);
}

}  // namespace
