// The options dialog: its controls and their first values, the boxes' coupling and the relabel to "OK",
// the sliders acting at once, Help by mode, the Main Menu question by mode, and the application's
// options-open mark lowered on every way out.
#include "Support/PlayfieldFixture.h"
#include "Support/WidgetProbe.h"

#include "Corvane/Map/ChallengeHelp.h"
#include "Corvane/Map/GenericHelp.h"
#include "Corvane/Map/OptionsDialog.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuSlider.h"

#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

namespace {

// Drives the options dialog against the game and board of the playfield fixture. The tests put the
// application and board into a state, open the dialog through the application, work it by calling
// its handlers, and read the effect back from dialog, application and board. State is set before
// opening because the controls take their first values then. Box changes stay inside the dialog
// until Back To Game, while slider changes reach the volumes at once. A dialog closed by its own
// button shrinks over later updates, which the tests step by hand, whereas KillDialog takes it
// down directly.
class OptionsDialogTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    UseDialogScreen();
  }
  // Id 0 is the notice, 1 the yes/no question, 2 the options and 9 the power-up help. Killing an
  // id that is not up must do nothing, since no test opens all four.
  void TearDown() override {
    // Dialogs still up go before the fonts and images they use.
    for (int anId : {0, 1, 2, 9}) mGame->KillDialog(anId);
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }

  // The dialog as the application opens it.
  Fayn::OptionsDialog& Open(bool inGame) {
    mGame->DoOptionsDialog(inGame);
    // The cast gives null both when no dialog has id 2 and when another type holds it, so the
    // throw covers both before the reference is formed.
    auto* aDialog = dynamic_cast<Fayn::OptionsDialog*>(mGame->GetDialog(2));
    if (aDialog == nullptr) throw std::runtime_error("no options dialog");
    return *aDialog;
  }
  // Calls the widget's handlers directly at its local point (1, 1), so the widget manager's hit
  // testing plays no part and the widget need not be under a pointer.
  static void Click(Fayn::Widget* theWidget) {
    theWidget->MouseDown(1, 1, 0, 1);
    theWidget->MouseUp(1, 1, 0, 1);
  }
  // Presses and releases a button of the dialog as the mouse does.
  static void Press(Fayn::OptionsDialog& theDialog, Fayn::DialogButton* theButton) {
    // The dialog is told by id, as a listener, so the button's own mouse handling and visibility
    // are not exercised here.
    theDialog.ButtonPress(theButton->mId);
    theDialog.ButtonDepress(theButton->mId);
  }
  // Sums over the instances because one sound may have several. The total covers the whole test so
  // far, so callers compare it with an earlier reading.
  int Plays(int theSound) const {
    int aPlays = 0;
    for (const auto& anInstance : mSounds->mInstances)
      if (anInstance->mId == theSound) aPlays += anInstance->mPlays;
    return aPlays;
  }

  Support::ScopedWidgetDefaults mDefaults;
};

TEST_F(OptionsDialogTest, ControlsStartFromTheApplicationAndMainMenuShowsOnlyInGame) {
  // The two volumes differ so that sliders wired to each other's value would be noticed.
  mGame->SetMusicVolume(0.25);
  mGame->SetSfxVolume(0.5);
  // The box shows the opposite of this field: not windowed means Fullscreen is checked.
  mGame->mIsWindowed = false;
  mGame->mCustomCursorsEnabled = true;
  mGame->mV2Cursor = true;
  mGame->mColorblind = true;
  for (bool inGame : {false, true}) {
    SCOPED_TRACE(inGame ? "in game" : "from the menu");
    Fayn::OptionsDialog& aDialog = Open(inGame);
    EXPECT_EQ(aDialog.mDialogId, 2);
    EXPECT_TRUE(aDialog.mDraggable);
    EXPECT_TRUE(mGame->mOptionsDialogShown);
    EXPECT_DOUBLE_EQ(aDialog.mMusicSlider->mValue, 0.25);
    EXPECT_DOUBLE_EQ(aDialog.mSoundSlider->mValue, 0.5);
    EXPECT_TRUE(aDialog.mFullscreenBox->mChecked);
    EXPECT_TRUE(aDialog.mCustomCursorsBox->mChecked);
    EXPECT_TRUE(aDialog.mTargetBox->mChecked);
    EXPECT_TRUE(aDialog.mColorblindBox->mChecked);
    EXPECT_FALSE(aDialog.mHiResBox->mChecked);
    // The high-resolution box exists but has no parent, so it is not among the dialog's shown
    // controls. Code may still reach it through the pointer.
    EXPECT_EQ(aDialog.mHiResBox->mParent, nullptr);
    EXPECT_EQ(aDialog.mMainMenuButton->mVisible, inGame);
    EXPECT_EQ(aDialog.mBackButton->mLabel, L"Back To Game");
    if (inGame) {
      EXPECT_EQ(aDialog.mMainMenuButton->mY, aDialog.mBackButton->mY);
      EXPECT_EQ(aDialog.mMainMenuButton->mX, aDialog.mFullscreenBox->mX);
    }
    // Help sits above the sound slider's right end; the boxes sit below the sliders.
    EXPECT_EQ(aDialog.mHelpButton->mX + aDialog.mHelpButton->mWidth,
              aDialog.mSoundSlider->mX + aDialog.mSoundSlider->mWidth);
    EXPECT_LT(aDialog.mHelpButton->mY, aDialog.mSoundSlider->mY);
    EXPECT_GT(aDialog.mColorblindBox->mY, aDialog.mFullscreenBox->mY);
    EXPECT_EQ(aDialog.mTargetBox->mX, aDialog.mCustomCursorsBox->mX);
    // The board is held while the dialog is up; the dialog has the keys.
    EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, &aDialog);
    mGame->KillDialog(2);
    mGame->ProcessSafeDeleteList();
  }
  // One pause for each of the two openings, the one from the menu included. KillDialog alone is
  // not expected to give a pause back; that is left to the dialog's own ways out.
  EXPECT_EQ(mBoard->mDialogPauseCount, 2);
}

TEST_F(OptionsDialogTest, BoxesPullEachOtherOneWayAndAnyChangeRelabelsBackAsOk) {
  struct Case {
    const char* mName;
    bool mCustom, mTarget;                           // before
    // A pointer to member lets a row name its box before any dialog exists; the loop binds it to
    // the dialog just opened.
    Fayn::VimuCheckbox* Fayn::OptionsDialog::*mBox;  // clicked
    bool mCustomAfter, mTargetAfter;
  };
  using D = Fayn::OptionsDialog;
  // The rule behind the rows is that the target needs custom cursors. Clearing custom cursors with
  // both on gives off/off, and checking the target with both off gives on/on, but the two opposite
  // clicks leave the other box alone.
  const Case kCases[] = {
      {"clearing custom cursors clears the target", true, true, &D::mCustomCursorsBox, false, false},
      {"checking the target checks custom cursors", false, false, &D::mTargetBox, true, true},
      {"checking custom cursors leaves the target", false, false, &D::mCustomCursorsBox, true, false},
      {"clearing the target leaves custom cursors", true, true, &D::mTargetBox, true, false},
      {"colour-blind assist", true, false, &D::mColorblindBox, true, false},
      {"fullscreen", false, false, &D::mFullscreenBox, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    mGame->mCustomCursorsEnabled = c.mCustom;
    mGame->mV2Cursor = c.mTarget;
    Fayn::OptionsDialog& aDialog = Open(true);
    Fayn::VimuCheckbox* aBox = aDialog.*c.mBox;
    // Read before the click, while the label is still "Back To Game", so that a button refitted to
    // the shorter "OK" would show up as a changed width.
    const int aBackWidth = aDialog.mBackButton->mWidth;
    Click(aBox);
    EXPECT_EQ(aDialog.mCustomCursorsBox->mChecked, c.mCustomAfter);
    EXPECT_EQ(aDialog.mTargetBox->mChecked, c.mTargetAfter);
    EXPECT_EQ(aDialog.mBackButton->mLabel, L"OK");
    // Changing it back keeps "OK", and the button keeps its width.
    Click(aBox);
    EXPECT_EQ(aDialog.mBackButton->mLabel, L"OK");
    EXPECT_EQ(aDialog.mBackButton->mWidth, aBackWidth);
    // Nothing has been applied yet.
    EXPECT_EQ(mGame->mCustomCursorsEnabled, c.mCustom);
    EXPECT_EQ(mGame->mV2Cursor, c.mTarget);
    mGame->KillDialog(2);
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(OptionsDialogTest, WithoutWindowedModeClearingFullscreenShowsTheNoticeAndChecksItAgain) {
  mGame->mIsWindowed = false;
  mGame->mForceFullscreen = true;
  Fayn::OptionsDialog& aDialog = Open(true);
  // The notice waits for its OK, which a widget on the screen presses on its first update.
  StartGameLoop();
  // The presser lives on the stack and its callback captures by reference, so it must leave the
  // widget manager before the test returns.
  Support::ProbeWidget aPresser("presser", nullptr);
  aPresser.mOnUpdate = [&]() {
    // The null check lets updates pass while no notice is up. Id 1000 is the notice's OK button.
    if (Fayn::Dialog* aNotice = mGame->GetDialog(0); aNotice != nullptr) aNotice->ButtonDepress(1000);
  };
  mGame->mWidgetManager->AddWidget(&aPresser);
  // Returns only once the notice has been answered, so the presser has to be on the screen
  // beforehand or the click would keep waiting.
  Click(aDialog.mFullscreenBox);
  mGame->mWidgetManager->RemoveWidget(&aPresser);
  EXPECT_TRUE(aDialog.mFullscreenBox->mChecked);
  // The box ends as it began, yet the label has changed: it records that a box was touched, not
  // that a value differs.
  EXPECT_EQ(aDialog.mBackButton->mLabel, L"OK");
  ASSERT_FALSE(mGame->mScreens.empty());
  EXPECT_EQ(mGame->mScreens.back(),
            "dialog: Windowed mode is only available\nif your desktop is running in either\n16 bit or 32 bit "
            "color mode.");
}

TEST_F(OptionsDialogTest, SlidersActAtOnceAndTheSoundClickWaitsForTheDragToEnd) {
  Fayn::OptionsDialog& aDialog = Open(true);
  // Slider id 0 is the music and id 1 the sound.
  aDialog.SliderVal(0, 0.125);
  EXPECT_DOUBLE_EQ(mGame->GetMusicVolume(), 0.125);
  const int aClicks = Plays(Fayn::SOUND_BALLCLICK1_ID);
  // The flag is set by hand to stand for a drag in progress. The volume moves to 0.375 during it,
  // but the click count stays put until a value arrives with the flag down.
  aDialog.mSoundSlider->mDragging = true;
  aDialog.SliderVal(1, 0.375);
  EXPECT_DOUBLE_EQ(mGame->GetSfxVolume(), 0.375);
  EXPECT_EQ(Plays(Fayn::SOUND_BALLCLICK1_ID), aClicks);
  aDialog.mSoundSlider->mDragging = false;
  aDialog.SliderVal(1, 0.5);
  EXPECT_EQ(Plays(Fayn::SOUND_BALLCLICK1_ID), aClicks + 1);
  EXPECT_DOUBLE_EQ(mGame->GetSfxVolume(), 0.5);
}

TEST_F(OptionsDialogTest, EscAndReturnDoNothing) {
  Fayn::OptionsDialog& aDialog = Open(true);
  aDialog.KeyDown(Fayn::KEYCODE_ESCAPE);
  aDialog.KeyDown(Fayn::KEYCODE_RETURN);
  EXPECT_EQ(mGame->GetDialog(2), &aDialog);
  // A dialog on its way out has the mouse flag among its removed flags, so zero here shows that
  // neither key began a close.
  EXPECT_EQ(aDialog.mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE, 0);
  EXPECT_EQ(aDialog.mResult, Fayn::Dialog::kNoResult);
}

TEST_F(OptionsDialogTest, HelpOpensThePowerUpHelpOrTheChallengePanelAndResumesTheBoardOnce) {
  // Adventure goes first: nothing in the loop removes the challenge panel, and the adventure pass
  // expects the board to have none.
  for (bool isChallenge : {false, true}) {
    SCOPED_TRACE(isChallenge ? "challenge" : "adventure");
    mBoard->mGauntletMode = isChallenge;
    Fayn::OptionsDialog& aDialog = Open(true);
    const bool hadCustomCursors = mGame->mCustomCursorsEnabled;
    Click(aDialog.mCustomCursorsBox);
    // Taken after opening, so it includes the dialog's own pause. Help must give back exactly that
    // one, hence the count minus one.
    const int aPauses = mBoard->mPauseCount;
    Press(aDialog, aDialog.mHelpButton);
    EXPECT_EQ(mBoard->mPauseCount, aPauses - 1);
    EXPECT_FALSE(mGame->mOptionsDialogShown);
    // The options shrink away with their boxes unapplied.
    EXPECT_NE(aDialog.mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE, 0);
    EXPECT_EQ(mGame->mCustomCursorsEnabled, hadCustomCursors);
    if (isChallenge) {
      ASSERT_NE(mBoard->mChallengeHelp, nullptr);
      EXPECT_TRUE(mBoard->mChallengeHelp->mOkOnly);
      EXPECT_EQ(mGame->mHelpDialog, nullptr);
      EXPECT_EQ(mGame->GetDialog(9), nullptr);
    } else {
      EXPECT_EQ(mBoard->mChallengeHelp, nullptr);
      ASSERT_NE(mGame->GetDialog(9), nullptr);
      EXPECT_EQ(mGame->mHelpDialog, mGame->GetDialog(9));
      EXPECT_NE(dynamic_cast<Fayn::GenericHelp*>(mGame->GetDialog(9)), nullptr);
    }
    // The limit stops a dialog that never finishes shrinking from hanging the test. The id is
    // looked up before each Update, so the dialog is not updated again once it is gone.
    for (int i = 0; i < 25 && mGame->GetDialog(2) != nullptr; ++i) aDialog.Update();
    EXPECT_EQ(mGame->GetDialog(2), nullptr);
    mGame->KillDialog(9);
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(OptionsDialogTest, MainMenuAsksByModeAndOnlyYesEndsTheGame) {
  struct Case {
    const char* mMode;
    std::function<void(Fayn::Board&)> mSetUp;
    std::string mQuestion;
  };
  const Case kCases[] = {
      {"adventure", [](Fayn::Board&) {}, "Your progress will be saved.\nDo you wish to end your game?"},
      {"challenge", [](Fayn::Board& b) { b.mGauntletMode = true; },
       "Challenge mode games are\nNOT SAVED!\nEnd this game anyway?"},
      {"iron frog",
       [](Fayn::Board& b) {
         // Iron Frog is recognised from the level, so the board needs one with the mark set,
         // besides having adventure mode off.
         b.mAdventureMode = false;
         b.mLevel = new Fayn::Level();
         b.mLevel->mIronFrog = true;
       },
       "Iron Frog mode games are\nNOT SAVED!\nEnd this game anyway?"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mMode);
    // A fresh board for each row keeps the mode fields of the previous row from choosing the
    // question.
    RemoveBoard();
    mBoard = new Fayn::Board(mGame, -1);
    mGame->mBoard = mBoard;
    c.mSetUp(*mBoard);
    Fayn::OptionsDialog& aDialog = Open(true);
    Click(aDialog.mColorblindBox);
    // No: the dialog comes back as it was.
    mGame->mScreens.clear();
    // Scripted reply to the next question: 1001 is No and 1000 is Yes.
    mGame->mYesNoAnswers = {1001};
    Press(aDialog, aDialog.mMainMenuButton);
    EXPECT_EQ(mGame->mScreens, (std::vector<std::string>{"question: " + c.mQuestion}));
    EXPECT_EQ(mGame->GetDialog(2), &aDialog);
    EXPECT_TRUE(aDialog.mVisible);
    EXPECT_TRUE(aDialog.mMainMenuButton->mVisible);
    EXPECT_TRUE(aDialog.mColorblindBox->mChecked);
    EXPECT_EQ(aDialog.mBackButton->mLabel, L"OK");
    EXPECT_TRUE(mGame->mOptionsDialogShown);
    // Yes: gone at once, the game ended at the board's next update, the mark lowered.
    mGame->mYesNoAnswers = {1000};
    Press(aDialog, aDialog.mMainMenuButton);
    // No Update is stepped before this check, so Yes must remove the dialog without the shrink
    // that Back To Game uses.
    EXPECT_EQ(mGame->GetDialog(2), nullptr);
    EXPECT_EQ(mGame->mScreens.back(), "deferred end");
    EXPECT_FALSE(mGame->mOptionsDialogShown);
    // The box was checked, but leaving by Main Menu drops the change instead of applying it.
    EXPECT_FALSE(mGame->mColorblind);
    mGame->ProcessSafeDeleteList();
  }
}

TEST_F(OptionsDialogTest, BackToGameAppliesTheBoxesClosesAndResumes) {
  mGame->mCustomCursorsEnabled = false;
  mGame->mRegKey = "Tavrin\\OptionsDialogTest";
  Fayn::OptionsDialog& aDialog = Open(true);
  const int aPauses = mBoard->mPauseCount;
  // One click is enough for both cursor settings: custom cursors start off, and checking the
  // target pulls them on.
  Click(aDialog.mTargetBox);
  Click(aDialog.mColorblindBox);
  Press(aDialog, aDialog.mBackButton);
  EXPECT_TRUE(mGame->mCustomCursorsEnabled);
  EXPECT_TRUE(mGame->mV2Cursor);
  EXPECT_TRUE(mGame->mColorblind);
  bool aValue = false;
  EXPECT_TRUE(mGame->RegistryReadBoolean("V2Cursor", &aValue) && aValue);
  EXPECT_TRUE(mGame->RegistryReadBoolean("Colorblind", &aValue) && aValue);
  EXPECT_EQ(mBoard->mPauseCount, aPauses - 1);
  EXPECT_FALSE(mGame->mOptionsDialogShown);
  EXPECT_NE(aDialog.mFlagsMod.mRemoveFlags & Fayn::WIDGET_FLAG_MOUSE, 0);
  int aShrink = 0;
  while (mGame->GetDialog(2) != nullptr && aShrink < 100) {
    aDialog.Update();
    ++aShrink;
  }
  // The shrink takes exactly 20 updates, the last of which removes the dialog. Loops elsewhere
  // that wait for it need a limit of at least that.
  EXPECT_EQ(aShrink, 20);
}

}  // namespace
