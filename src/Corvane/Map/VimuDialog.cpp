/*
 * Sizes, draws and closes a framed dialog on top of the base dialog's own layout and buttons.
 * Resize fits the frame and stores the tile counts that Draw later hands to the frame painter, so
 * a size must go through Resize to be drawn properly. The insets set in the constructor are shared
 * by Draw, GetSize and the content getters, which keeps text and controls lined up. The scale
 * curve starts with the opening pop, and Kill swaps it for the closing one. The focus widget is
 * noted on entering the manager and used on leaving it.
 */
#include "Corvane/Map/VimuDialog.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Map/DialogFrame.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

namespace {

// Opening: a pop from nothing past full size and back, 30 updates.
const char* const kOpenCurve = "b+0,2,0.033333,1,####        cY### >P###";
// Closing: shrinks to nothing in 20 updates.
const char* const kCloseCurve = "b+0,1,0.05,1,~###         ~#A5t";

// Whether theWidget is in the tree below theContainer; compares pointers only, so a widget deleted
// meanwhile is never touched.
bool TreeHolds(const WidgetContainer* theContainer, const Widget* theWidget) {
  // Searches depth first. Only widgets still in the tree are followed, and theContainer itself is
  // not compared.
  for (const Widget* aChild : theContainer->mChildren)
    if (aChild == theWidget || TreeHolds(aChild, theWidget)) return true;
  return false;
}

int WidthOf(int theId) {
  Image* anImage = GetImageById(theId);
  return anImage != nullptr ? anImage->GetWidth() : 0;
}

}  // namespace

VimuDialog::VimuDialog(int theId, bool isModal, const FaynString& theHeader, const FaynString& theLines,
                       const FaynString& theFooter, int theButtonMode)
    : DialogEx(GetImageById(IMAGE_GUI_DIALOG_BOX_ID), GetImageById(IMAGE_GUI_DIALOG_BUTTON_ID), theId,
               isModal, theHeader, theLines, theFooter, theButtonMode) {
  mMinWidth = DialogFrameMinWidth();
  mMinHeight = DialogFrameMinHeight();
  mPriority = 2;
  mBoxInsets = Insets(DialogScaleNum(16), DialogScaleNum(61), DialogScaleNum(18), DialogScaleNum(50));
  mTextInsets = Insets(DialogScaleNum(14), DialogScaleNum(50), DialogScaleNum(14), DialogScaleNum(10));
  mHasTransparencies = true;
  mHasAlpha = true;
  mScaleCurve.SetCurve(kOpenCurve);
}

VimuDialog::~VimuDialog() = default;

void VimuDialog::AddedToManager(WidgetManager* theManager) {
  DialogEx::AddedToManager(theManager);
  mFocusWidget = theManager != nullptr ? theManager->mFocusWidget : nullptr;
}

void VimuDialog::RemovedFromManager(WidgetManager* theManager) {
  // The base removal runs first, so the focus handed back below is set last.
  DialogEx::RemovedFromManager(theManager);
  const bool isShuttingDown = gApp != nullptr && gApp->mShutdown;
  // The remembered widget may have left the screen, or been deleted, while the dialog was up.
  if (theManager != nullptr && mFocusWidget != nullptr && theManager->mFocusWidget != mFocusWidget &&
      !isShuttingDown && TreeHolds(theManager, mFocusWidget))
    theManager->SetFocus(mFocusWidget);
}

void VimuDialog::Draw(Graphics* g) {
  // Once lines are given the plain header and body are gone for good.
  if (!mLines.empty()) {
    // Cleared before the base draw, which would otherwise paint them along with the styled lines.
    mHeaderText.clear();
    mLinesText.clear();
  }
  DialogEx::Draw(g);
  DrawDialogFrame(g, mWidth, mHeight, mHorzTiles, mVertTiles);

  const int aLeft = mBoxInsets.mLeft + mTextInsets.mLeft;
  const int aWidth = mWidth - mBoxInsets.mLeft - mTextInsets.mLeft - mBoxInsets.mRight - mTextInsets.mRight;
  int y = mBoxInsets.mTop + mTextInsets.mTop;
  for (const VimuDialogLine& aLine : mLines) {
    // A line without a font draws nothing but still moves the next one down by its gap. With a gap
    // of 10 and a font height of 20, the next line starts 30 lower.
    const int anAscent = aLine.mFont != nullptr ? aLine.mFont->GetAscent() : 0;
    g->SetFont(aLine.mFont);
    g->SetColor(aLine.mColor);
    if (aLine.mFont != nullptr) g->WriteString(aLine.mText, aLeft, y + aLine.mGap + anAscent, aWidth, 0);
    y += aLine.mGap + (aLine.mFont != nullptr ? aLine.mFont->GetHeight() : 0);
  }
}

void VimuDialog::Resize(int theX, int theY, int theWidth, int theHeight) {
  // The requested size is only a wish: the tile counts and the size passed to the base both come
  // from this fit.
  const DialogFrameSize aFrame = FitDialogFrame(theWidth, theHeight, mMinWidth, mMinHeight);
  mHorzTiles = aFrame.mHorzTiles;
  mVertTiles = aFrame.mVertTiles;
  // Works once, so later calls keep the position they are given. A frame 624 wide on a screen 1024
  // wide lands at x 200.
  if (mCenterOnResize) {
    mCenterOnResize = false;
    if (gApp != nullptr) {
      theX = (gApp->mWidth - aFrame.mWidth) / 2;
      theY = (gApp->mHeight - aFrame.mHeight) / 2;
    }
  }
  // Set before the base Resize, which lays out the button row.
  mButtonMargin = DialogScaleNum(30);
  mButtonGap = DialogScaleNum(100);
  DialogEx::Resize(theX, theY, aFrame.mWidth, aFrame.mHeight);

  const int aLoneWidth = DialogScaleNum(70);
  if (mFirstButton != nullptr && mSecondButton == nullptr && mFirstButton->mWidth > aLoneWidth)
    mFirstButton->Resize(
        (mWidth - aLoneWidth) / 2,
        mHeight - mTextInsets.mBottom - mBoxInsets.mBottom - mButtonHeight - DialogScaleNum(7), aLoneWidth,
        mButtonHeight);
  const int aMinWidth = DialogScaleNum(110);
  // Widens a narrow button about its centre. This also catches the lone button just set to 70: at
  // a scale of 1 in a dialog 500 wide it goes from x 215 to 195 and ends 110 wide, still centred
  // on 250.
  for (DialogButton* aButton : {mFirstButton, mSecondButton})
    if (aButton != nullptr && aButton->mWidth < aMinWidth)
      aButton->Resize(aButton->mX - (aMinWidth - aButton->mWidth) / 2, aButton->mY, aMinWidth,
                      aButton->mHeight);
}

void VimuDialog::KeyDown(KeyCode theKey) {
  DialogEx::KeyDown(theKey);
  // Any other mode gets both keys, so even a one-button dialog can receive ID_NO from Esc.
  if (mButtonMode == BUTTONS_NONE) return;
  if (theKey == KEYCODE_ESCAPE)
    ButtonDepress(ID_NO);
  else if (theKey == KEYCODE_RETURN)
    ButtonDepress(ID_YES);
}

void VimuDialog::MouseDrag(int x, int y) {
  if (mDraggable) DialogEx::MouseDrag(x, y);
}

bool VimuDialog::IsPointVisible(int x, int y) {
  // Between the two bands the full width counts. Within them only the centre piece does: with a
  // dialog 600 wide and a piece of 200, x from 200 to 400.
  if (y >= DialogScaleNum(54) && y <= mHeight - DialogScaleNum(30)) return true;
  const int aCentreWidth = WidthOf(IMAGE_GUI_D12_ID);
  const int aCentreX = (mWidth - aCentreWidth) / 2;
  return x >= aCentreX && x <= aCentreX + aCentreWidth;
}

// Both arguments are read and written: the caller puts the content size in and gets the dialog
// size out. Resize may still round the result up to whole tiles.
void VimuDialog::GetSize(int* theWidth, int* theHeight) {
  Image* aButton = GetImageById(IMAGE_GUI_DIALOG_BUTTON_ID);
  *theWidth += mBoxInsets.mLeft + mBoxInsets.mRight + mTextInsets.mLeft + mTextInsets.mRight + 4;
  *theHeight += mBoxInsets.mTop + mBoxInsets.mBottom + mTextInsets.mTop + mTextInsets.mBottom + mHeaderGap +
                (aButton != nullptr ? aButton->GetCelHeight() : 0) + DialogScaleNum(40);
}

// Returns at once, with the dialog still in the manager until the shrinking ends.
void VimuDialog::Kill() {
  mScaleCurve.SetCurve(kCloseCurve);
  mFlagsMod.mRemoveFlags |= WIDGET_FLAG_MOUSE;
}

void VimuDialog::SetFocusWidgetToBoard() {
  // Replaces what AddedToManager noted, so call it after the dialog has been added. The board
  // still gets the focus only if it is in the widget tree when the dialog leaves.
  mFocusWidget = gApp != nullptr ? static_cast<Widget*>(gApp->GetBoard()) : nullptr;
}

int VimuDialog::GetLeft() { return mX + mBoxInsets.mLeft + mTextInsets.mLeft; }

// Starts 54 scaled units below the point where Draw puts the first styled line.
int VimuDialog::GetTop() { return mY + mBoxInsets.mTop + mTextInsets.mTop + DialogScaleNum(54); }

int VimuDialog::GetWidth() {
  return mWidth - mBoxInsets.mLeft - mTextInsets.mLeft - mBoxInsets.mRight - mTextInsets.mRight;
}

}  // namespace Fayn
