// The application's handling of the options dialog: going back commits the boxes and switches the display
// only when asked, a changed art set relaunches the program, and the display-mode confirmation's answers.
#include "Support/PlayfieldFixture.h"
#include "Support/WidgetProbe.h"

#include "Corvane/App/GameMain.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Screens/LoadingScreen.h"

#include "FaynAppFramework/Widgets/WidgetFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What happened around a relaunch, in order; the relaunch itself throws so that the test stops there as
// the real one ends the process.
std::vector<std::string> gRelaunchSteps;
struct Relaunched {};

class OptionsDialogHandlingTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    UseDialogScreen();
    gRelaunchSteps.clear();
    const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
    mGame->mRegKey = std::string("Tavrin\\OptionsHandlingTests\\") + aTest->name();
    mGame->mHiRes = false;
  }
  void TearDown() override {
    Fayn::SetGameRelaunchProc(nullptr);
    if (mGame != nullptr) {
      for (int anId : {0, 1, 2, Fayn::GameApp::kConfirmDialogId}) mGame->KillDialog(anId);
      mGame->ProcessSafeDeleteList();
    }
    PlayfieldTest::TearDown();
  }

  Fayn::OptionsDialog& Open() {
    mGame->DoOptionsDialog(true);
    auto* aDialog = dynamic_cast<Fayn::OptionsDialog*>(mGame->GetDialog(2));
    if (aDialog == nullptr) throw std::runtime_error("no options dialog");
    return *aDialog;
  }
  bool Preference(const std::string& theName, bool theMissing = false) {
    bool aValue = theMissing;
    mGame->RegistryReadBoolean(theName, &aValue);
    return aValue;
  }
  bool Closing(Fayn::Dialog* theDialog) const {
    return (theDialog->mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE) != 0;
  }

  Support::ScopedWidgetDefaults mDefaults;
};

// The display switches unless the game runs windowed and stays so; a mode toggled by key while the dialog
// was open wins over the box. The other boxes are written at once either way.
TEST_F(OptionsDialogHandlingTest, GoingBackSwitchesTheDisplayOnlyWhenAsked) {
  struct Case {
    const char* mName;
    bool mWindowed;       // as the game runs when the player goes back
    bool mFullscreen;     // the box as the player leaves it
    bool mKeyToggled;     // the mode was toggled by key while the dialog was open
    const char* mSwitch;  // the switch asked for, or none
    bool mBoxAfter;
  };
  const Case kCases[] = {
      {"windowed, unchanged", true, false, false, nullptr, false},
      {"windowed, to full screen", true, true, false, "switch windowed=0 3d=1 force=0", true},
      {"full screen, unchanged", false, true, false, "switch windowed=0 3d=1 force=0", true},
      {"full screen, to windowed", false, false, false, "switch windowed=1 3d=1 force=0", false},
      {"toggled to windowed by key", true, true, true, "switch windowed=1 3d=1 force=0", false},
      {"toggled to full screen by key", false, false, true, "switch windowed=0 3d=1 force=0", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    mGame->mScreenModeSwitches.clear();
    mGame->mColorblind = false;
    mGame->mIsWindowed = c.mWindowed;
    Fayn::OptionsDialog& aDialog = Open();
    aDialog.mFullscreenBox->SetChecked(c.mFullscreen, false);
    aDialog.mColorblindBox->SetChecked(true, false);
    mGame->mScreenModeKeyToggled = c.mKeyToggled;
    mGame->mIsWindowed = c.mWindowed;
    const int aPauses = mBoard->mPauseCount;

    mGame->FinishOptionsDialog();
    const std::vector<std::string> kWant =
        c.mSwitch != nullptr ? std::vector<std::string>{c.mSwitch} : std::vector<std::string>{};
    EXPECT_EQ(mGame->mScreenModeSwitches, kWant);
    EXPECT_EQ(aDialog.mFullscreenBox->IsChecked(), c.mBoxAfter);
    EXPECT_FALSE(mGame->mScreenModeKeyToggled);
    EXPECT_TRUE(mGame->mColorblind);
    EXPECT_TRUE(Preference("Colorblind"));
    EXPECT_EQ(mBoard->mPauseCount, aPauses - 1);
    EXPECT_TRUE(Closing(&aDialog));
    EXPECT_FALSE(mGame->mOptionsDialogShown);
    EXPECT_FALSE(mGame->mRelaunch);
    mGame->KillDialog(2);
    mGame->ProcessSafeDeleteList();
  }
}

// The shell's switch, then "Is3D", the open dialog's box and a board that redraws for 10 updates.
TEST_F(OptionsDialogHandlingTest, SwitchingTheModeKeepsIs3DTheBoxAndTheBoardInStep) {
  Fayn::OptionsDialog& aDialog = Open();
  mBoard->mFocusRegainedDelay = 0;
  mGame->SwitchScreenMode(false, true, false);
  EXPECT_FALSE(mGame->mIsWindowed);
  EXPECT_TRUE(Preference("Is3D"));
  EXPECT_TRUE(aDialog.mFullscreenBox->IsChecked());
  EXPECT_EQ(mBoard->mFocusRegainedDelay, 10);
  mGame->SwitchScreenMode(true, false, true);
  EXPECT_TRUE(mGame->mIsWindowed);
  EXPECT_FALSE(Preference("Is3D", true));
  EXPECT_FALSE(aDialog.mFullscreenBox->IsChecked());
  // Without a board or a dialog the switch still happens.
  mGame->KillDialog(2);
  mGame->ProcessSafeDeleteList();
  mGame->mBoard = nullptr;
  mGame->SwitchScreenMode(false, true, false);
  mGame->mBoard = mBoard;
  EXPECT_FALSE(mGame->mIsWindowed);
}

// Another button of the options dialog (as dialog 2 reports it) closes it without committing anything.
TEST_F(OptionsDialogHandlingTest, AnotherButtonOfTheOptionsDialogOnlyClosesIt) {
  Fayn::OptionsDialog& aDialog = Open();
  aDialog.mColorblindBox->SetChecked(true, false);
  const int aPauses = mBoard->mPauseCount;
  mGame->DialogButtonDepress(2, Fayn::Dialog::ID_NO);
  EXPECT_TRUE(Closing(&aDialog));
  EXPECT_EQ(mBoard->mPauseCount, aPauses - 1);
  EXPECT_FALSE(mGame->mColorblind);
  EXPECT_TRUE(mGame->mScreenModeSwitches.empty());
}

// A changed art set (here the box cleared while the high-resolution set runs): the boxes are written,
// "HiRes" is written true all the same, and the application is shut down and gone before the 2-second
// sleep and the relaunch.
TEST_F(OptionsDialogHandlingTest, ChangingTheArtSetRelaunchesWithTheApplicationGone) {
  mGame->mHiRes = true;
  ASSERT_TRUE(mGame->RegistryWriteBoolean("HiRes", false));
  Fayn::OptionsDialog& aDialog = Open();
  ASSERT_FALSE(aDialog.mHiResBox->IsChecked());
  aDialog.mColorblindBox->SetChecked(true, false);
  mGame->mSleep = [](uint32_t theMs) { gRelaunchSteps.push_back("sleep " + std::to_string(theMs)); };
  Fayn::SetGameRelaunchProc([] {
    gRelaunchSteps.push_back(Fayn::gApp == nullptr ? "relaunch" : "relaunch: app");
    throw Relaunched();
  });
  const std::string aRegKey = mGame->mRegKey;
  // The application deletes itself: the fixture no longer owns it.
  (void)mApp.release();
  Fayn::GameApp* aGame = mGame;
  mGame = nullptr;
  mBoard = nullptr;
  EXPECT_THROW(aGame->DialogButtonDepress(2, 10), Relaunched);
  EXPECT_EQ(gRelaunchSteps, (std::vector<std::string>{"sleep 2000", "relaunch"}));
  EXPECT_EQ(Fayn::gApp, nullptr);

  ShellTestApp& aReader = MakeApp<ShellTestApp>();
  aReader.mRegKey = aRegKey;
  for (const char* aName : {"HiRes", "Colorblind"}) {
    bool aValue = false;
    EXPECT_TRUE(aReader.RegistryReadBoolean(aName, &aValue) && aValue) << aName;
  }
}

// The confirmation: no restores the settings from before the change and asks for a relaunch; yes only
// closes it. Either way the countdown stops, the loading screen is let go and "NeedsConfirmation" clears.
TEST_F(OptionsDialogHandlingTest, TheConfirmationRevertsOnNoAndOnlyClosesOnYes) {
  struct Case {
    int mButton;
    bool mReverts;
  };
  for (const Case& c : {Case{Fayn::Dialog::ID_YES, false}, Case{Fayn::Dialog::ID_NO, true}}) {
    SCOPED_TRACE(c.mButton);
    mGame->mShutdown = false;
    mGame->mRelaunch = false;
    mGame->mIsWindowed = false;
    mGame->mPreferredX = 40;
    mGame->mPreferredY = 30;
    mGame->mConfirmCountdown = 700;
    for (const char* aName : {"PreWindowed", "NeedsConfirmation", "Is3D"})
      ASSERT_TRUE(mGame->RegistryWriteBoolean(aName, true));
    ASSERT_TRUE(mGame->RegistryWriteBoolean("Pre3D", false));
    ASSERT_TRUE(mGame->RegistryWriteBoolean("HiRes", false));
    auto* aScreen = new Fayn::LoadingScreen();
    mGame->mLoadingScreen = aScreen;
    aScreen->mHold = true;
    auto* aConfirm = new Fayn::VimuDialog(Fayn::GameApp::kConfirmDialogId, true, L"", L"", L"",
                                          Fayn::Dialog::BUTTONS_YES_NO);
    mGame->AddDialog(Fayn::GameApp::kConfirmDialogId, aConfirm);

    mGame->DialogButtonDepress(Fayn::GameApp::kConfirmDialogId, c.mButton);
    EXPECT_TRUE(Closing(aConfirm));
    EXPECT_EQ(mGame->mConfirmCountdown, -1);
    EXPECT_FALSE(aScreen->mHold);
    EXPECT_FALSE(Preference("NeedsConfirmation", true));
    EXPECT_EQ(mGame->mRelaunch, c.mReverts);
    EXPECT_EQ(mGame->mShutdown, c.mReverts);
    EXPECT_EQ(mGame->mIsWindowed, c.mReverts);
    EXPECT_EQ(Preference("Is3D"), !c.mReverts);
    EXPECT_EQ(Preference("HiRes"), c.mReverts);
    EXPECT_EQ(mGame->mPreferredX, c.mReverts ? -1 : 40);
    EXPECT_EQ(mGame->mPreferredY, c.mReverts ? -1 : 30);
    EXPECT_EQ(mGame->mScreenModeSwitches, c.mReverts
                                              ? std::vector<std::string>{"switch windowed=1 3d=0 force=1"}
                                              : std::vector<std::string>{});
    mGame->mScreenModeSwitches.clear();
    mGame->KillDialog(Fayn::GameApp::kConfirmDialogId);
    mGame->mLoadingScreen = nullptr;
    delete aScreen;
  }
}

}  // namespace
