/*
 * Fits the framework's player list into whole tiles of the game's frame. Resize settles the tile
 * counts and the size, lets the base lay out at that size and then moves the buttons. Draw uses
 * the counts Resize left, so a Resize has to come first for the frame to match the dialog.
 */
#include "Corvane/Map/VimuUserSelDlg.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Map/DialogFrame.h"

#include "FaynAppFramework/Widgets/DialogButton.h"

namespace Fayn {

VimuUserSelDlg::VimuUserSelDlg(int theDialogId, Image* theBoxImage, Image* theButtonImage, Font* theListFont,
                               int theClickSound, int (*theListColors)[3], int theScale)
    : UserSelectionDialog(theDialogId, theBoxImage, theButtonImage, theListFont, theClickSound, theListColors,
                          theScale),
      mMinWidth(DialogFrameMinWidth()),
      mMinHeight(DialogFrameMinHeight()) {
  mBoxInsets = Insets(DialogScaleNum(16), DialogScaleNum(61), DialogScaleNum(18), DialogScaleNum(50));
  // The list's title sits deeper than a game dialog's header.
  mTextInsets = Insets(DialogScaleNum(14), DialogScaleNum(60), DialogScaleNum(14), DialogScaleNum(10));
}

void VimuUserSelDlg::Resize(int theX, int theY, int theWidth, int theHeight) {
  const DialogFrameSize aFrame = FitDialogFrame(theWidth, theHeight, mMinWidth, mMinHeight);
  mHorzTiles = aFrame.mHorzTiles;
  mVertTiles = aFrame.mVertTiles;
  // The flag clears only once the application exists, so an earlier call leaves the centring to a
  // later one. It centres the fitted size, not the requested one.
  if (mCenterOnResize && gApp != nullptr) {
    mCenterOnResize = false;
    theX = (gApp->mWidth - aFrame.mWidth) / 2;
    theY = (gApp->mHeight - aFrame.mHeight) / 2;
  }
  // The base lays the buttons out afresh, so the lift below never accumulates.
  UserSelectionDialog::Resize(theX, theY, aFrame.mWidth, aFrame.mHeight);
  const int aLift = DialogDownScaleNum(120);
  // Narrowing by 40 while shifting by 20 keeps each button's centre where the base put it, apart
  // from rounding.
  const int aNarrowing = DialogDownScaleNum(40);
  const int aShift = DialogDownScaleNum(20);
  for (DialogButton* aButton : {mFirstButton, mSecondButton, mNewButton, mDeleteButton}) {
    if (aButton == nullptr) continue;
    aButton->Resize(aButton->mX + aShift, aButton->mY - aLift, aButton->mWidth - aNarrowing,
                    aButton->mHeight);
  }
}

void VimuUserSelDlg::Draw(Graphics* g) {
  Dialog::Draw(g);
  DrawDialogFrame(g, mWidth, mHeight, mHorzTiles, mVertTiles);
}

}  // namespace Fayn
