// The players and the game's simple dialogs: the name dialog and what its answers do (the temporary
// profile of a first start becoming the named one, run under AddressSanitizer), switching to a player
// (a damaged or old saved game set aside alone), deleting and the notices and questions.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/NewUserDialog.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/Map/VimuUserSelDlg.h"
#include "Corvane/Screens/LoadingScreen.h"

#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/EditWidget.h"

#include <climits>
#include <cstring>

namespace {

using Fayn::FaynString;

// Drives the game through its player dialogs and then compares the places that refer to the
// current player: the game's profile pointer, the difficulty object's pointer, the manager's list
// and the stored LastUser. SetUp starts a game loop and has notices answered with OK, so a call
// that shows one can return. The helpers read what the game recorded in mScreens and answer the
// open name dialog through its own buttons.
class GameAppUsersTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    // A key of its own, set before the erase, so that a name stored by an earlier test or run is
    // not taken for this test's result.
    mGame->mRegKey = "Tavrin\\GameAppUsersTest";
    mGame->RegistryEraseValue(L"LastUser");
    UseDialogScreen();
    StartGameLoop();
    CloseNoticesWithOk();
  }
  void TearDown() override {
    // The hook goes first, so that no step calls it while the rest is taken down; the delete list
    // is emptied while mGame is still there.
    mGame->mOnAppStep = nullptr;
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }

  std::string LastUser() {
    FaynString aName;
    // A missing value reads as "(none)", which keeps it apart from a stored empty name.
    return mGame->RegistryReadString("LastUser", &aName) ? Fayn::FaynStringToString(aName) : "(none)";
  }
  // The notices the game showed since the last call, by text.
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> aNotices;
    // mScreens also records other showings, such as "new user 3"; those are skipped, and the 8
    // characters of the prefix are cut, so "dialog: Hello" gives "Hello". The clear drops both
    // kinds.
    for (const std::string& aScreen : mGame->mScreens)
      if (aScreen.rfind("dialog: ", 0) == 0) aNotices.push_back(aScreen.substr(8));
    mGame->mScreens.clear();
    return aNotices;
  }
  // The name dialog as the player answers it: the name typed, then OK (or CANCEL).
  void AnswerNameDialog(const FaynString& theName, bool isCancelled = false) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its own
    // checks.
    BorlLib::NewUserDialog* aDialog = mGame->mNewUserDialog;
    ASSERT_NE(aDialog, nullptr);
    aDialog->mEdit->SetText(theName, true);
    // A dialog opened with button mode 3 has no second button, so cancelling one stops at the
    // assertion below.
    Fayn::DialogButton* aButton = isCancelled ? aDialog->mSecondButton : aDialog->mFirstButton;
    ASSERT_NE(aButton, nullptr);
    // The answer is handled inside this call and may close the dialog; callers look it up again
    // before they touch it.
    aDialog->ButtonDepress(aButton->mId);
  }
  static std::filesystem::path DamagedFolder() {
    return std::filesystem::path(Fayn::GetUsersFolder()) / "damaged";
  }
};

// The temporary profile is current in both the game and the difficulty object when the name is
// given. It leaves the list during the answer, so both pointers have to move to the new profile.
TEST_F(GameAppUsersTest, OnAFirstStartTheTemporaryProfileBecomesTheNamedOne) {
  Fayn::ProfileMgr& aManager = UsePlayers({});
  Fayn::UserProfile* aTemp = aManager.AddProfile(L"/temp");
  ASSERT_NE(aTemp, nullptr);
  mGame->mProfile = aTemp;
  Fayn::gDDS->ChangeProfile(aTemp);

  mGame->DoNewUserDialog(3, true);
  BorlLib::NewUserDialog* aDialog = mGame->mNewUserDialog;
  ASSERT_NE(aDialog, nullptr);
  EXPECT_TRUE(mGame->IsNewUserDialogOpen());
  EXPECT_EQ(mGame->GetDialog(6), aDialog) << "3 is the button mode, 6 the id";
  EXPECT_EQ(mGame->GetDialog(3), nullptr);
  EXPECT_TRUE(aDialog->mWelcome);
  EXPECT_EQ(aDialog->mHeaderText, L"Welcome, what is your name?");
  EXPECT_EQ(aDialog->mSecondButton, nullptr);
  EXPECT_EQ(aDialog->mEdit->mMaxChars, 10);
  EXPECT_EQ(aDialog->mEditWidth, 170);
  EXPECT_EQ(aDialog->mPriority, INT_MAX);
  // The welcome form sits at a fixed height of 100; the plain form is centred in the 600 rows
  // instead, as TheNameDialogsOtherAnswers checks.
  EXPECT_EQ(aDialog->mY, 100);
  EXPECT_EQ(aDialog->mX, (800 - aDialog->mWidth) / 2);

  AnswerNameDialog(L"Ann");
  ASSERT_NE(mGame->mProfile, nullptr);
  EXPECT_EQ(mGame->mProfile->mName, L"Ann");
  EXPECT_EQ(mGame->mProfile->mId, 2u) << "a new id";
  EXPECT_EQ(Fayn::gDDS->mProfile, mGame->mProfile);
  EXPECT_FALSE(aManager.HasTempProfile());
  EXPECT_EQ(aManager.GetNumProfiles(), 1);
  EXPECT_EQ(mGame->mNewUserDialog, nullptr);
  EXPECT_EQ(LastUser(), "Ann");
  EXPECT_TRUE(TakeNotices().empty());
  // A second manager knows only what it loads, so finding Ann here shows she reached the file and
  // not just the memory of aManager.
  Fayn::ProfileMgr aSaved;
  ASSERT_TRUE(aSaved.Load());
  EXPECT_EQ(aSaved.mProfiles.count(L"Ann"), 1u) << "the list file is saved";
}

// With the list full, adding a name removes the oldest profile, which here is also the current
// one. Both current pointers must end on the new player, and one out, one in leaves the count at
// kMax.
TEST_F(GameAppUsersTest, ANewPlayerThatPushesOutTheCurrentOldestOneBecomesCurrent) {
  const int kMax = Fayn::ProfileMgr::kMaxProfiles;
  std::vector<std::wstring> aNames;
  for (int i = 0; i < kMax; ++i) aNames.push_back(L"P" + std::to_wstring(1000 + i));
  Fayn::ProfileMgr& aManager = UsePlayers(aNames);
  ASSERT_EQ(mGame->mProfile->mName, L"P1000");
  ASSERT_EQ(Fayn::gDDS->mProfile, mGame->mProfile);
  mGame->DoNewUserDialog(2, false);
  AnswerNameDialog(L"Zed");
  ASSERT_NE(mGame->mProfile, nullptr);
  EXPECT_EQ(mGame->mProfile->mName, L"Zed");
  EXPECT_EQ(Fayn::gDDS->mProfile, mGame->mProfile);
  EXPECT_EQ(aManager.GetNumProfiles(), kMax);
  EXPECT_EQ(aManager.mProfiles.count(L"P1000"), 0u) << "the oldest went";
}

// None of these answers adds a player. A duplicate name, compared without regard to case, gives a
// notice and still closes the dialog; a blank or all-space name gives a notice and leaves it open
// for another try.
TEST_F(GameAppUsersTest, TheNameDialogsOtherAnswers) {
  struct AnswerCase {
    const char* mName;
    FaynString mTyped;
    bool mCancelled;
    std::vector<std::string> mNotices;
    bool mClosed;  // the dialog starts leaving and the answer is over
  };
  const AnswerCase kCases[] = {
      {"a name in another case", L"bob", false, {"That name already exists."}, true},
      {"cancelled", L"Eve", true, {}, true},
      {"blank", L"", false, {"You can't have a blank name."}, false},
      {"spaces", L"   ", false, {"Your name must contain\ncharacters other than just space."}, false},
  };
  Fayn::ProfileMgr& aManager = UsePlayers({L"Bob"});
  for (const AnswerCase& c : kCases) {
    SCOPED_TRACE(c.mName);
    mGame->DoNewUserDialog(2, false);
    BorlLib::NewUserDialog* aDialog = mGame->mNewUserDialog;
    EXPECT_FALSE(aDialog->mWelcome);
    EXPECT_EQ(aDialog->mY, (600 - aDialog->mHeight) / 2);
    AnswerNameDialog(c.mTyped, c.mCancelled);
    EXPECT_EQ(TakeNotices(), c.mNotices);
    EXPECT_EQ(mGame->mNewUserDialog == nullptr, c.mClosed);
    // Still registered, it is still alive: a closing one stops taking the mouse while it shrinks.
    if (mGame->GetDialog(6) == aDialog) {
      EXPECT_EQ((aDialog->mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE) != 0, c.mClosed);
    }
    EXPECT_EQ(aManager.GetNumProfiles(), 1);
    EXPECT_EQ(mGame->mProfile->mName, L"Bob");
    // Rejected names leave the dialog open and closing ones may still be shrinking, so id 6 and
    // the pointer are cleared by hand before the next case opens its own.
    mGame->KillDialog(6);
    mGame->mNewUserDialog = nullptr;
  }
  mGame->FinishedNewUser(false);  // no dialog open: nothing
  EXPECT_EQ(aManager.GetNumProfiles(), 1);
}

TEST_F(GameAppUsersTest, ANewPlayerOverTheLoadingScreenHoldsItForFiveUpdates) {
  UsePlayers({});
  mGame->mProfileMgr->AddProfile(L"/temp");
  // This screen is never added to the widget manager, so the test owns it and deletes it at the
  // end. No update is run after the answer, so the hold is still at its full 5 and the waiting
  // flag is still set.
  mGame->mLoadingScreen = new Fayn::LoadingScreen();
  mGame->DoNewUserDialog(3, true);
  AnswerNameDialog(L"Kim");
  EXPECT_EQ(mGame->mLoadingScreen->mUpdateHold, 5);
  EXPECT_TRUE(mGame->mAwaitingNewUser);
  EXPECT_EQ(mGame->mProfile->mName, L"Kim");
  delete mGame->mLoadingScreen;
  mGame->mLoadingScreen = nullptr;
}

TEST_F(GameAppUsersTest, ANewPlayerFromTheMenuIsSelectedThere) {
  UsePlayers({L"Ann"});
  Fayn::MainMenu& aMenu = ShowMainMenu();
  aMenu.DoChangeUserDialog();
  Fayn::VimuUserSelDlg* aList = aMenu.mUserSelDlg;
  ASSERT_NE(aList, nullptr);
  // Any zone but 1 would do: it makes the reset to 1 visible.
  Fayn::gLastZone = 3;
  mGame->DoNewUserDialog(2, false);
  AnswerNameDialog(L"Lou");
  EXPECT_EQ(mGame->mProfile->mName, L"Lou");
  EXPECT_EQ(Fayn::gLastZone, 1);
  EXPECT_FALSE(mGame->mAwaitingNewUser);
  EXPECT_EQ(aMenu.mUserSelDlg, nullptr) << "the list closes";
  // The menu has already dropped its pointer; the list object is read here before TearDown empties
  // the delete list.
  EXPECT_EQ(aList->mSelectedText, L"Lou") << "with the new player selected";
}

// The cases run in order and build on each other: Ann is still current when the unknown Zoe is
// refused, and each later case switches on from the player before. An unreadable save does not
// stop the switch.
TEST_F(GameAppUsersTest, SwitchingPlayersAndTheirSavedGames) {
  struct SwitchCase {
    const char* mName;
    FaynString mTo;
    std::string mSave;  // "" for none
    bool mSwitched;
    std::string mCurrent;
    std::vector<std::string> mNotices;
    bool mSetAside;  // the saved game alone went to users/damaged/; the player stays
  };
  // The version is the first four bytes, lowest first: C5 is 197 and C4 is 196. The explicit
  // lengths matter, since a string built without them would end at the first zero byte. "abc" is
  // one byte short of a version.
  const std::string kVersion197("\xC5\0\0\0", 4);
  const std::string kVersion196("\xC4\0\0\0data", 8);
  const std::string kSetAside =
      "'s saved adventure could not be read.\nIt was moved aside to users/damaged;\n";
  const SwitchCase kCases[] = {
      {"the current one in another case", L"ANN", "", true, "Ann", {}, false},
      {"nobody of that name",
       L"Zoe",
       "",
       false,
       "Ann",
       {"The requested user name:\nZoe\ndoesn't exist."},
       false},
      {"a save too short to read",
       L"Bea",
       "abc",
       true,
       "Bea",
       {"Bea" + kSetAside + "Bea's progress was kept."},
       true},
      {"a save of another version",
       L"Cid",
       kVersion196,
       true,
       "Cid",
       {"Cid" + kSetAside + "Cid's progress was kept."},
       true},
      {"a good save", L"Dee", kVersion197, true, "Dee", {}, false},
  };
  Fayn::ProfileMgr& aManager = UsePlayers({L"Ann", L"Bea", L"Cid", L"Dee"});
  Fayn::UserProfile* anAnn = mGame->mProfile;
  for (const SwitchCase& c : kCases) {
    SCOPED_TRACE(c.mName);
    std::string aSaveName;
    // The lookup ignores case, so "ANN" finds Ann; for Zoe the name stays empty, and as her case
    // has no save, nothing is written.
    if (auto aProfile = aManager.mProfiles.find(c.mTo); aProfile != aManager.mProfiles.end())
      aSaveName = aProfile->second.GetSaveGameName(false);
    if (!c.mSave.empty()) TestSupport::WriteFile(aSaveName, c.mSave);
    EXPECT_EQ(mGame->ChangeUser(c.mTo), c.mSwitched);
    mGame->ShowSetAsideNotice();
    EXPECT_EQ(Fayn::FaynStringToString(mGame->mProfile->mName), c.mCurrent);
    EXPECT_EQ(Fayn::gDDS->mProfile, mGame->mProfile);
    EXPECT_EQ(TakeNotices(), c.mNotices);
    EXPECT_EQ(aManager.mProfiles.count(c.mTo) == 0, c.mTo == L"Zoe");
    if (c.mSetAside) {
      EXPECT_FALSE(std::filesystem::exists(aSaveName)) << "moved, not left";
      const std::string aStem = std::filesystem::path(aSaveName).stem().string();
      int aKept = 0;
      // The folder keeps files from earlier cases, so Bea's is still there when Cid's is counted.
      // The "-" after the stem also stops a stem ending in 1 from matching one ending in 10.
      for (const auto& anEntry : std::filesystem::directory_iterator(DamagedFolder()))
        if (anEntry.path().filename().string().rfind(aStem + "-", 0) == 0) {
          EXPECT_EQ(TestSupport::ReadFile(anEntry.path()), c.mSave) << "kept aside";
          ++aKept;
        }
      EXPECT_EQ(aKept, 1);
    }
    if (c.mSwitched) {
      // The name is stored as it was asked for: after switching to "ANN", LastUser is "ANN" while
      // the profile is still called "Ann".
      EXPECT_EQ(LastUser(), Fayn::FaynStringToString(c.mTo));
    }
  }
  EXPECT_EQ(anAnn->mName, L"Ann") << "the first switch kept the same profile";
}

// The result tells whether the current player was the one deleted, not whether anything was:
// deleting Bob returns false, yet the count falls from 2 to 1.
TEST_F(GameAppUsersTest, DeletingAPlayer) {
  Fayn::ProfileMgr& aManager = UsePlayers({L"Ann", L"Bob"});
  EXPECT_EQ(LastUser(), "Ann");
  EXPECT_FALSE(mGame->DeleteUser(L"bob")) << "not the current player";
  EXPECT_EQ(mGame->mProfile->mName, L"Ann");
  EXPECT_EQ(LastUser(), "Ann");
  EXPECT_EQ(aManager.GetNumProfiles(), 1);
  EXPECT_TRUE(mGame->DeleteUser(L"ANN"));
  EXPECT_EQ(mGame->mProfile, nullptr);
  EXPECT_EQ(Fayn::gDDS->mProfile, nullptr) << "the difficulty object lets go of it too";
  EXPECT_EQ(LastUser(), "(none)");
  EXPECT_EQ(aManager.GetNumProfiles(), 0);
}

TEST_F(GameAppUsersTest, NoticesAndQuestions) {
  // Not waiting, the call returns -1 for "no answer yet" and leaves the dialog open under id 4,
  // with the board's pause count raised.
  EXPECT_EQ(mGame->DoYesNoDialog(L"", L"Sure?", false, L"", L"", false, 0, 4, 0), -1);
  EXPECT_NE(mGame->GetDialog(4), nullptr);
  EXPECT_EQ(mBoard->mDialogPauseCount, 1) << "the board is held under the question";
  mGame->KillDialog(4);
  mBoard->Pause(false, true);  // the asker's part when it does not wait

  Fayn::VimuDialog* aNotice = mGame->DoGenericDialog(L"", L"Hello", false);
  ASSERT_NE(aNotice, nullptr);
  EXPECT_EQ(mGame->GetDialog(0), aNotice);
  // Two presses, one click: id 0 sounds and id 5 does not, so the count is 1. The press only
  // clicks; the depress below is what answers the notice and brings the pause count back to 0.
  mGame->DialogButtonPress(0, 1000);
  mGame->DialogButtonPress(5, 1000);  // only the notices and the menu's questions click
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_BUTTON1), 1);
  mGame->DialogButtonDepress(0, 1000);
  EXPECT_EQ(mBoard->mDialogPauseCount, 0) << "the notice's OK releases the board";
}

}  // namespace
