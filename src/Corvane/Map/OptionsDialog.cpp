/*
 * Builds the options dialog, fills its controls from gApp's current settings and answers them by
 * id. Slider moves reach gApp at once, while checkbox changes are only kept consistent among the
 * boxes here, and the back button hands over to gApp's FinishOptionsDialog. The constructor
 * creates the controls and Resize places them; they are attached and detached as the dialog enters
 * and leaves its manager, and the destructor deletes them. gApp's mOptionsDialogShown is raised in
 * Resize and lowered through ClearOptionsOpen.
 */
#include "Corvane/Map/OptionsDialog.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/DialogFrame.h"
#include "Corvane/Map/GenericHelp.h"
#include "Corvane/Map/VimuCheckbox.h"
#include "Corvane/Map/VimuSlider.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/DialogButton.h"

namespace Fayn {

namespace {

// Height 0 stands for a missing button image; the buttons are then laid out flat.
int ButtonCelHeight() {
  Image* anImage = GetImageById(IMAGE_GUI_DIALOG_BUTTON_ID);
  return anImage != nullptr ? anImage->GetCelHeight() : 0;
}

// A button without a font measures 0, which leaves it only the padding its caller adds.
int LabelWidth(DialogButton* theButton, const FaynString& theLabel) {
  return theButton->mFont != nullptr ? theButton->mFont->StringWidth(theLabel) : 0;
}

int Right(const Widget* theWidget) { return theWidget->mX + theWidget->mWidth; }
int Bottom(const Widget* theWidget) { return theWidget->mY + theWidget->mHeight; }

}  // namespace

// The ids given to the controls here are the ones SliderVal, CheckboxChecked and ButtonDepress
// switch on, so the two sides must change together.
OptionsDialog::OptionsDialog(bool inGame)
    : VimuDialog(2, true, L"", L"", L"", BUTTONS_NONE), mInGame(inGame) {
  mMusicSlider = new VimuSlider(0, this, LocalizedText(335, L"Music Volume"));
  mSoundSlider = new VimuSlider(1, this, LocalizedText(336, L"Sound Effects"));
  mHiResBox = MakeCheckbox(8, this, LocalizedText(338, L"Hi-Res (1920x1200)"), DialogScaleNum(210));
  mColorblindBox = MakeCheckbox(9, this, LocalizedText(339, L"Colorblind Assist"), DialogScaleNum(210));
  mFullscreenBox = MakeCheckbox(2, this, LocalizedText(340, L"Fullscreen"), DialogScaleNum(210));
  mCustomCursorsBox = MakeCheckbox(3, this, LocalizedText(341, L"Custom Cursors"), DialogScaleNum(210));
  mTargetBox = MakeCheckbox(5, this, LocalizedText(342, L"Target Indicator"), DialogScaleNum(210));
  mHelpButton = MakeButton(6, this, LocalizedText(343, L"Help"));
  mMainMenuButton = MakeButton(7, this, LocalizedText(344, L"Main Menu"));
  mBackButton = MakeButton(10, this, LocalizedText(345, L"Back To Game"));

  if (gApp != nullptr) {
    mMusicSlider->SetValue(gApp->GetMusicVolume());
    mSoundSlider->SetValue(gApp->GetSfxVolume());
    // The box shows the opposite of the stored flag: checked means not windowed.
    mFullscreenBox->SetChecked(!gApp->mIsWindowed, false);
    mCustomCursorsBox->SetChecked(gApp->mCustomCursorsEnabled, false);
    mTargetBox->SetChecked(gApp->mV2Cursor, false);
    mColorblindBox->SetChecked(gApp->mColorblind, false);
  }
  mHiResBox->SetChecked(GameUsesHighResArt(), false);
  mMainMenuButton->SetVisible(inGame);
  mDraggable = true;
  // Has to come last, because Resize uses nearly every control created above. It also marks the
  // options as open.
  Resize(0, 0, DialogScaleNum(490), DialogScaleNum(200) + DialogScaleNum(272));
}

// The dialog owns its controls. They are detached before they are deleted, so the container is not
// left holding pointers to dead children.
OptionsDialog::~OptionsDialog() {
  // Children at the end of the dialog's life were never added, or were removed with it.
  RemoveAllWidgets();
  ClearOptionsOpen();
  for (Widget* aControl : std::initializer_list<Widget*>{
           mMusicSlider, mSoundSlider, mFullscreenBox, mCustomCursorsBox, mTargetBox, mHiResBox,
           mColorblindBox, mHelpButton, mMainMenuButton, mBackButton})
    delete aControl;
}

// Lowers the mark unless a different dialog is registered under id 2, whose mark must survive this
// one's removal. It may run several times for one dialog, since help, removal and destruction all
// call it.
void OptionsDialog::ClearOptionsOpen() {
  if (gApp == nullptr) return;
  Dialog* anOpen = gApp->GetDialog(2);
  if (anOpen == nullptr || anOpen == this) gApp->mOptionsDialogShown = false;
}

// Chooses the warning by the kind of game; with no board it falls through to the text about saved
// progress.
FaynString OptionsDialog::EndGameQuestion() {
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  if (aBoard != nullptr && aBoard->GauntletMode())
    return LocalizedText(362, L"Challenge mode games are\nNOT SAVED!\nEnd this game anyway?");
  if (aBoard != nullptr && aBoard->IronFrogMode())
    return LocalizedText(363, L"Iron Frog mode games are\nNOT SAVED!\nEnd this game anyway?");
  return LocalizedText(364, L"Your progress will be saved.\nDo you wish to end your game?");
}

// Each control is placed from those placed before it: the music slider anchors the sound slider,
// the sliders anchor the boxes, and the target box anchors the back button. Moving one of these
// calls up would make it read a stale position.
void OptionsDialog::Resize(int theX, int theY, int theWidth, int theHeight) {
  if (gApp != nullptr) gApp->mOptionsDialogShown = true;
  VimuDialog::Resize(theX, theY, theWidth, theHeight);

  // The controls' positions are relative to the dialog, so its own position is taken off again.
  const int L = GetLeft() - mX;
  const int T = GetTop() - mY;
  const int W = GetWidth();
  const int aButtonHeight = ButtonCelHeight();
  mMusicSlider->Resize(L + DialogScaleNum(8) / 2 + DialogScaleNum(10), T - DialogScaleNum(20),
                       W / 2 - DialogScaleNum(24), DialogScaleNum(44));
  mSoundSlider->Resize(Right(mMusicSlider) + DialogScaleNum(25), mMusicSlider->mY, mMusicSlider->mWidth,
                       mMusicSlider->mHeight);
  mFullscreenBox->Move(mMusicSlider->mX + DialogScaleNum(-8), Bottom(mMusicSlider) + DialogScaleNum(30));
  mCustomCursorsBox->Move(mSoundSlider->mX + DialogScaleNum(-8), Bottom(mSoundSlider) + DialogScaleNum(30));
  mTargetBox->Move(mCustomCursorsBox->mX, Bottom(mCustomCursorsBox) + DialogScaleNum(10));
  mColorblindBox->Move(mFullscreenBox->mX, Bottom(mFullscreenBox) + DialogScaleNum(10));

  // Measured on its first label even once it reads "OK".
  const int aBackWidth =
      DialogDownScaleNum(50) + LabelWidth(mBackButton, LocalizedText(345, L"Back To Game"));
  // The right edge is fixed at 10 units inside the target box's right edge, so a longer label
  // grows to the left. Unscaled, a box ending at 450 and a width of 150 put the button at 290.
  mBackButton->Resize(Right(mTargetBox) - DialogScaleNum(10) - aBackWidth,
                      Bottom(mTargetBox) + DialogScaleNum(60), aBackWidth, aButtonHeight);
  // Reads the back button's row, so it must follow that Resize. Outside a game the button is
  // hidden and its row does not matter.
  mMainMenuButton->Resize(mFullscreenBox->mX, mInGame ? mBackButton->mY : 0,
                          DialogDownScaleNum(70) + LabelWidth(mMainMenuButton, mMainMenuButton->mLabel),
                          aButtonHeight);
  // The offset and the width are both 80, which lines the button's right edge up with the sound
  // slider's.
  mHelpButton->Resize(Right(mSoundSlider) - DialogScaleNum(80),
                      mSoundSlider->mY - DialogScaleNum(10) - aButtonHeight, DialogScaleNum(80),
                      aButtonHeight);
}

void OptionsDialog::AddedToManager(WidgetManager* theManager) {
  if (gApp != nullptr && gApp->mCustomCursorsEnabled && gApp->mV2Cursor)
    gApp->SetCursorImage(0, GetImageById(IMAGE_CURSOR_POINTER_ID));
  VimuDialog::AddedToManager(theManager);
  for (Widget* aControl :
       std::initializer_list<Widget*>{mMusicSlider, mSoundSlider, mFullscreenBox, mCustomCursorsBox,
                                      mTargetBox, mHelpButton, mMainMenuButton, mColorblindBox, mBackButton})
    AddWidget(aControl);
}

// Only detaches the controls; they stay allocated until the destructor.
void OptionsDialog::RemovedFromManager(WidgetManager* theManager) {
  VimuDialog::RemovedFromManager(theManager);
  RemoveAllWidgets();
  ClearOptionsOpen();
}

void OptionsDialog::SetVisible(bool isVisible) {
  VimuDialog::SetVisible(isVisible);
  for (Widget* aControl :
       std::initializer_list<Widget*>{mHelpButton, mBackButton, mMusicSlider, mSoundSlider, mFullscreenBox,
                                      mCustomCursorsBox, mTargetBox, mColorblindBox})
    aControl->SetVisible(isVisible);
  // Outside a game this button keeps the hidden state from the constructor, even when the dialog
  // is shown again.
  if (mInGame) mMainMenuButton->SetVisible(isVisible);
}

void OptionsDialog::SliderVal(int theId, double theVal) {
  if (gApp == nullptr) return;
  if (theId == 0) {
    gApp->SetMusicVolume(theVal);
  } else if (theId == 1) {
    // A drag is heard once, when it ends.
    if (!mSoundSlider->mDragging) gApp->PlaySample(SOUND_BALLCLICK1, 5);
    // The volume follows every step of a drag; only the click waits for the end.
    gApp->SetSfxVolume(theVal);
  }
}

// Keeps one rule between two boxes: the target indicator is never left on without custom cursors.
// Clearing cursors clears the target, and ticking the target ticks cursors. An unlisted id returns
// before the back button is relabelled.
void OptionsDialog::CheckboxChecked(int theId, bool checked) {
  switch (theId) {
    case 2:
      // When fullscreen is forced, the refusal is explained first and then the tick is put back.
      if (!checked && gApp != nullptr && gApp->mForceFullscreen) {
        gApp->DoGenericDialog(L"",
                              LocalizedText(349,
                                            L"Windowed mode is only available\nif your desktop is running in "
                                            L"either\n16 bit or 32 bit color mode."),
                              true);
        mFullscreenBox->SetChecked(true, true);
      }
      break;
    case 3:
      if (!checked) mTargetBox->SetChecked(false, false);
      break;
    case 5:
      if (checked) mCustomCursorsBox->SetChecked(true, false);
      break;
    case 9:
      break;
    default:
      return;
  }
  // The label stays "OK" even if the player sets the box back. Resize measures the first label, so
  // the button keeps its width.
  mBackButton->mLabel = LocalizedText(361, L"OK");
  mBackButton->MarkDirty();
}

void OptionsDialog::ButtonPress(int theId) {
  VimuDialog::ButtonPress(theId);
  if (gApp != nullptr) gApp->PlaySample(SOUND_BUTTON1);
}

void OptionsDialog::ButtonDepress(int theId) {
  VimuDialog::ButtonDepress(theId);
  if (gApp == nullptr) return;
  Board* aBoard = gApp->GetBoard();
  switch (theId) {
    case 7: {
      SetVisible(false);
      const int anAnswer =
          gApp->DoYesNoDialog(L"", EndGameQuestion(), true, L"", L"", false, 0, 1, DialogDownScaleNum(20));
      if (anAnswer == ID_YES) {
        gApp->KillDialog(this);
        gApp->DoDeferredEndGame();
      }
      SetVisible(true);
      break;
    }
    case 10:
      gApp->FinishOptionsDialog();
      break;
    case 6:
      // A challenge board shows its own help screen; any other board, or none, gets the general
      // help dialog, which gApp also remembers in mHelpDialog.
      if (aBoard != nullptr && aBoard->GauntletMode()) {
        aBoard->ShowChallengeHelpScreen();
      } else {
        auto* aHelp = new GenericHelp();
        gApp->mHelpDialog = aHelp;
        gApp->AddDialog(aHelp);
      }
      if (aBoard != nullptr) {
        aBoard->Pause(false, true);
        aBoard->MarkDirty();
      }
      // The boxes are not applied on this way out, and the mark goes with the dialog.
      ClearOptionsOpen();
      Kill();
      break;
    default:
      break;
  }
}

}  // namespace Fayn
