// The application's update: the screen-mode countdown, the hand-over from the loading screen, the shade
// under dialogs; and the first showing of the main menu with its choice of player.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/NewUserDialog.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/WidescreenBoardWidget.h"
#include "Corvane/Map/UnderDialogWidget.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "FaynAppFramework/Foundation/MTRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class GameAppUpdateTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
    mGame->mRegKey = std::string("Tavrin\\UpdateTests\\") + aTest->name();
    mGame->RegistryEraseValue(L"LastUser");
    Fayn::gInitialProfLoadSuccessful = true;
  }
  void TearDown() override {
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }
  // An open dialog of theId in the game's look.
  Fayn::VimuDialog* OpenDialog(int theId) {
    auto* aDialog = new Fayn::VimuDialog(theId, true, L"", L"", L"", Fayn::Dialog::BUTTONS_FOOTER);
    mGame->AddDialog(theId, aDialog);
    return aDialog;
  }
  // The loading screen as the start leaves it, the player's click taken and the screen black: the next
  // update hands over.
  Fayn::LoadingScreen* ShowReadyLoadingScreen() {
    auto* aScreen = new Fayn::LoadingScreen();
    aScreen->Resize(0, 0, 800, 600);
    mGame->mWidgetManager->AddWidget(aScreen);
    mGame->mLoadingScreen = aScreen;
    aScreen->mContinueClicked = true;
    aScreen->mExitRising = false;
    aScreen->mExitAlpha = 255;
    return aScreen;
  }
  Fayn::UnderDialogWidget& AddShade() {
    if (mGame->mUnderDialogWidget == nullptr) mGame->mUnderDialogWidget = new Fayn::UnderDialogWidget();
    mGame->mUnderDialogWidget->Resize(0, 0, 800, 600);
    mGame->mWidgetManager->AddWidget(mGame->mUnderDialogWidget);
    mGame->mUnderDialogWidget->SetVisible(false);
    return *mGame->mUnderDialogWidget;
  }
  void Update(int theCount = 1) {
    for (int i = 0; i < theCount; ++i) mGame->UpdateFrames();
  }
  int Reverts() const {
    return int(std::count(mGame->mScreens.begin(), mGame->mScreens.end(), "revert options"));
  }
};

// Opened with 1500 updates to go, the confirmation counts whole seconds down and reverts on the update
// that reaches 0, once.
TEST_F(GameAppUpdateTest, ScreenModeConfirmationCountsDownAndRevertsAtZero) {
  Fayn::VimuDialog* aDialog = OpenDialog(Fayn::GameApp::kConfirmDialogId);
  struct Step {
    int mUpdates;  // since the dialog opened
    const wchar_t* mSeconds;
    int mReverts;
  };
  int aDone = 0;
  for (const Step& aStep : {Step{1, L"14", 0}, Step{100, L"14", 0}, Step{101, L"13", 0}, Step{1401, L"0", 0},
                            Step{1499, L"0", 0}, Step{1500, L"0", 1}, Step{1600, L"0", 1}}) {
    Update(aStep.mUpdates - aDone);
    aDone = aStep.mUpdates;
    SCOPED_TRACE(aStep.mUpdates);
    EXPECT_NE(aDialog->mLinesText.find(std::wstring(L"in ") + aStep.mSeconds + L" seconds"),
              std::wstring::npos)
        << Fayn::FaynStringToString(aDialog->mLinesText);
    EXPECT_EQ(Reverts(), aStep.mReverts);
  }
  EXPECT_EQ(mGame->mConfirmCountdown, 0);
}

// With a dialog open the shade fades in over 17 updates (to 0.9 during the first run's intro); once the
// last dialog goes it fades out, at a quarter of the speed during the intro, and hides at 0.
TEST_F(GameAppUpdateTest, ShadeUnderDialogsFadesInAndOut) {
  struct Case {
    bool mIntro;
    float mTop;
    int mInUpdates;
    float mOutStep;
  };
  for (const Case& aCase : {Case{false, 1.0f, 17, 0.06f}, Case{true, 0.9f, 15, 0.015f}}) {
    SCOPED_TRACE(aCase.mIntro);
    mGame->mDialogFade = 0;
    mBoard->mFirstRunIntro = aCase.mIntro;
    Fayn::UnderDialogWidget& aShade = AddShade();
    Fayn::VimuDialog* aDialog = OpenDialog(0);
    Update(aCase.mInUpdates - 1);
    EXPECT_LT(mGame->mDialogFade, aCase.mTop);
    EXPECT_TRUE(aShade.mVisible);
    EXPECT_TRUE(mGame->mWidgetManager->IsBelow(&aShade, aDialog));
    Update();
    EXPECT_FLOAT_EQ(mGame->mDialogFade, aCase.mTop);
    Update(5);
    EXPECT_FLOAT_EQ(mGame->mDialogFade, aCase.mTop);

    mGame->KillDialog(0);
    Update();
    EXPECT_NEAR(mGame->mDialogFade, aCase.mTop - aCase.mOutStep, 1e-5);
    Update(int(std::ceil(aCase.mTop / aCase.mOutStep)));
    EXPECT_EQ(mGame->mDialogFade, 0.0f);
    EXPECT_FALSE(aShade.mVisible);
    mGame->mWidgetManager->RemoveWidget(&aShade);
    delete mGame->mUnderDialogWidget;
    mGame->mUnderDialogWidget = nullptr;
    mGame->ProcessSafeDeleteList();
  }
}

// The loading screen's hand-over: a new player is asked for a name (once the notice of the player files set
// aside at start-up is closed, when there were any) and the screen is held 5 updates before the first
// level takes its place.
TEST_F(GameAppUpdateTest, LoadingScreenHandsOverToTheNameDialog) {
  struct Case {
    const char* mName;
    bool mTempProfile;
    bool mSetAside;
    std::vector<std::string> mScreens;
  };
  UsePlayers({});
  const std::string kSetAside =
      "dialog: The list of players could not be read.\nIt was moved aside to users/damaged.\nNo player's own "
      "files could be read.";
  for (const Case& aCase : {Case{"temporary player", true, false, {"new user 3 welcome"}},
                            Case{"a damaged list", false, true, {kSetAside, "new user 3 welcome"}}}) {
    SCOPED_TRACE(aCase.mName);
    mGame->mScreens.clear();
    delete mGame->mProfileMgr;
    mGame->mProfileMgr = new Fayn::ProfileMgr();
    mGame->mProfile = aCase.mTempProfile ? mGame->mProfileMgr->AddProfile(L"/temp") : nullptr;
    if (aCase.mSetAside) {
      TestSupport::WriteFile(Fayn::GetUsersFolder() + "users.dat", "not a list");
      EXPECT_FALSE(mGame->mProfileMgr->Load());
    }
    Fayn::LoadingScreen* aScreen = ShowReadyLoadingScreen();
    Update();
    if (aCase.mSetAside) {
      // The notice first; the name waits until the player has closed it.
      EXPECT_EQ(mGame->mScreens, std::vector<std::string>{kSetAside});
      EXPECT_FALSE(mGame->mAwaitingNewUser);
      Update(3);
      EXPECT_EQ(mGame->mScreens, std::vector<std::string>{kSetAside});
      mGame->KillDialog(0);
      Update();
    }
    EXPECT_EQ(mGame->mScreens, aCase.mScreens);
    EXPECT_TRUE(mGame->mAwaitingNewUser);
    EXPECT_EQ(aScreen->mUpdateHold, 5);
    Update(4);
    EXPECT_EQ(mGame->mLoadingScreen, aScreen);
    Update();
    EXPECT_EQ(mGame->mLoadingScreen, nullptr);
    EXPECT_FALSE(mGame->mAwaitingNewUser);
    EXPECT_EQ(mBoard->mManager, mGame->mWidgetManager);
    ASSERT_NE(gWidescreenBoardWidget, nullptr);
    mGame->mWidgetManager->RemoveWidget(mBoard);
    mGame->mWidgetManager->RemoveWidget(gWidescreenBoardWidget);
    delete gWidescreenBoardWidget;
    gWidescreenBoardWidget = nullptr;
    mGame->KillDialog(0);
    mGame->ProcessSafeDeleteList();
  }
}

// Behind an open name dialog the first level is placed directly under it; the dialog keeps the keyboard
// and hands it to the board when it goes.
TEST_F(GameAppUpdateTest, TheFirstLevelWaitsBehindTheNameDialog) {
  mGame->mProfileMgr = new Fayn::ProfileMgr();
  mGame->mProfile = mGame->mProfileMgr->AddProfile(L"/temp");
  ShowReadyLoadingScreen();
  Update();
  Support::FakeFont aFont;
  auto* aNameDialog = new BorlLib::NewUserDialog(3, Fayn::GameApp::kNewUserDialogId, &aFont, nullptr, nullptr,
                                                 nullptr, L"", 1);
  mGame->AddDialog(Fayn::GameApp::kNewUserDialogId, aNameDialog);
  Fayn::Widget* aFocus = mGame->mWidgetManager->mFocusWidget;
  Update(5);
  EXPECT_EQ(mGame->mLoadingScreen, nullptr);
  EXPECT_TRUE(mGame->mWidgetManager->IsBelow(mBoard, aNameDialog));
  EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, aFocus) << "the dialog keeps the keyboard";
  mGame->KillDialog(Fayn::GameApp::kNewUserDialogId);
  EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, mBoard);
  mGame->ProcessSafeDeleteList();
  mGame->mWidgetManager->RemoveWidget(mBoard);
  mGame->mWidgetManager->RemoveWidget(gWidescreenBoardWidget);
  delete gWidescreenBoardWidget;
  gWidescreenBoardWidget = nullptr;
}

TEST_F(GameAppUpdateTest, ADoneLoadingScreenGoesOnceNoNameDialogIsOpen) {
  UsePlayers({L"Ann"});
  Fayn::LoadingScreen* aScreen = ShowReadyLoadingScreen();
  aScreen->mMenuPending = false;  // the menu was shown already
  aScreen->mExitAlpha = 0;
  OpenDialog(Fayn::GameApp::kNewUserDialogId);
  Update();
  EXPECT_EQ(mGame->mLoadingScreen, aScreen);
  mGame->KillDialog(Fayn::GameApp::kNewUserDialogId);
  Update();
  EXPECT_EQ(mGame->mLoadingScreen, nullptr);
  EXPECT_TRUE(mGame->mScreens.empty());
}

// The loading screen's storm draws from the shared numbers for as long as loading takes, which the
// machine's pace decides; once the screen goes, the sequence starts again from the run's seed, so that a
// recording plays on alike however long it loaded.
TEST_F(GameAppUpdateTest, TheSharedNumbersStartAgainFromTheSeedOnceTheLoadingScreenGoes) {
  UsePlayers({L"Ann"});
  mGame->mRandSeed = 4321;
  std::vector<int> aFirstDraws;
  for (const int aDrawnMeanwhile : {0, 1, 37}) {
    SCOPED_TRACE(aDrawnMeanwhile);
    Fayn::SRand(mGame->mRandSeed);
    for (int i = 0; i < aDrawnMeanwhile; ++i) Fayn::Rand();
    Fayn::LoadingScreen* aScreen = ShowReadyLoadingScreen();
    aScreen->mMenuPending = false;  // the menu was shown already
    aScreen->mExitAlpha = 0;
    Update();
    ASSERT_EQ(mGame->mLoadingScreen, nullptr);
    const std::vector<int> aDraws{Fayn::Rand(), Fayn::Rand(), Fayn::Rand()};
    if (aFirstDraws.empty())
      aFirstDraws = aDraws;
    else
      EXPECT_EQ(aDraws, aFirstDraws);
  }
}

// The first showing of the menu picks the player: the last one when the list loaded cleanly, another one
// with the user selection open when the last one is gone, the name dialog when nobody played last.
TEST_F(GameAppUpdateTest, FirstMainMenuChoosesThePlayer) {
  struct Case {
    const wchar_t* mLastUser;  // null: none stored
    std::wstring mCurrent;
    bool mSelectionOpen;
    std::vector<std::string> mScreens;
  };
  // A notice that waits for its OK is answered at once.
  mGame->mOnAppStep = [this] {
    if (mGame->GetDialog(0) != nullptr) mGame->KillDialog(0);
    return false;
  };
  for (const Case& aCase : {Case{L"bob", L"bob", false, {}}, Case{L"Zed", L"Ann", true, {}},
                            Case{nullptr, L"(none)", false, {"new user 3"}}}) {
    SCOPED_TRACE(aCase.mCurrent);
    Fayn::gDDS->ChangeProfile(nullptr);
    mGame->mProfile = nullptr;
    delete mGame->mProfileMgr;
    mGame->mProfileMgr = nullptr;
    UsePlayers({L"Ann", L"bob"});
    mGame->mProfile = nullptr;
    mGame->mScreens.clear();
    mGame->RegistryEraseValue(L"LastUser");
    if (aCase.mLastUser != nullptr) mGame->RegistryWriteString("LastUser", Fayn::FaynString(aCase.mLastUser));
    RemoveBoard();
    InstallMenuImages();
    mGame->mFirstMenuShow = true;
    mGame->mHardModeSelected = true;
    mGame->ShowMainMenu(true);
    ASSERT_NE(mGame->mMainMenu, nullptr);
    EXPECT_EQ(mGame->mMainMenu->mManager, mGame->mWidgetManager);
    EXPECT_FALSE(mGame->mFirstMenuShow);
    EXPECT_FALSE(mGame->mHardModeSelected);
    EXPECT_EQ(mGame->mProfile != nullptr ? mGame->mProfile->mName : L"(none)", aCase.mCurrent);
    EXPECT_EQ(mGame->mMainMenu->mUserSelDlg != nullptr, aCase.mSelectionOpen);
    std::vector<std::string> aNameDialogs;
    for (const std::string& aScreen : mGame->mScreens)
      if (aScreen.rfind("new user", 0) == 0) aNameDialogs.push_back(aScreen);
    EXPECT_EQ(aNameDialogs, aCase.mScreens);
    EXPECT_EQ(mGame->mSongs.back().first, 0);
    mGame->HideMainMenu(false);
    EXPECT_EQ(mGame->mMainMenu, nullptr);
    mGame->ProcessSafeDeleteList();
  }
}

}  // namespace
