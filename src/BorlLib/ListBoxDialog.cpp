/*
 * Wraps a list widget and its scroll bar in an OK/CANCEL dialog and lays them out in units of the
 * art scale. The constructor creates both, and entering or leaving a widget manager attaches or
 * detaches them. Layout calls ResetListWidget first, so a derived dialog's lines are current
 * before anything is placed. Clicks on lines and the OK button both store the chosen line's text,
 * and a double click goes through the same path as OK.
 */
#include "BorlLib/ListBoxDialog.h"

#include "BorlLib/FaynScrollbarWidget.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/ListWidget.h"

namespace BorlLib {

namespace {

// The list shows this many lines.
const int kVisibleLines = 8;

// Stays silent when no application object exists.
void PlayClick(int theSound) {
  if (Fayn::gFaynAppBase != nullptr) Fayn::gFaynAppBase->PlaySample(theSound);
}

}  // namespace

ListBoxDialog::ListBoxDialog(int theDialogId, const Fayn::FaynString& theHeader,
                             const Fayn::FaynString& theLines, Fayn::Image* theBoxImage,
                             Fayn::Image* theButtonImage, Fayn::Font* theListFont, int theClickSound,
                             int (*theListColors)[3], int theScale)
    : DialogEx(theBoxImage, theButtonImage, theDialogId, true, theHeader, theLines, L"", BUTTONS_OK_CANCEL),
      mListTopGap(15 * theScale),
      mClickSound(theClickSound),
      mScale(theScale),
      mButtonTextExtra(10 * theScale) {
  mList = new Fayn::ListWidget(0, theListFont, this);
  mList->mDrawOutline = true;
  mList->mFont = theListFont;
  mList->mJustify = 1;
  // The colour table, when given, must hold six rows of three values.
  if (theListColors != nullptr) mList->SetColors(theListColors, 6);

  mListScrollbar = new FaynScrollbarWidget(1, mList);
  mListScrollbar->SetInvisIfNoScroll(true);
  mListScrollbar->SetHorizontal(false);
  mList->mScrollbar = mListScrollbar;

  for (Fayn::DialogButton* aButton : {mFirstButton, mSecondButton}) SetButtonCels(aButton, theButtonImage);

  // The base dialog's insets are scaled once here, and all later layout uses the scaled values.
  mTextInsets.mLeft *= theScale;
  mTextInsets.mTop *= theScale;
  mTextInsets.mRight *= theScale;
  mTextInsets.mBottom *= theScale;
  // A virtual call made during construction cannot reach a derived override, so the name is
  // spelled out. A derived list is filled by the later layout calls or by its own constructor.
  ListBoxDialog::ResetListWidget();
}

ListBoxDialog::~ListBoxDialog() {
  // Still attached, both are children too: take them out so the dialog's teardown does not delete them
  // a second time.
  if (mListScrollbar->mParent == this) RemoveWidget(mListScrollbar);
  // The bar is deleted first, and the list's pointer to it is cleared before the list goes, so the
  // list is not left with a dangling pointer.
  if (mList->mParent == this) RemoveWidget(mList);
  delete mListScrollbar;
  mList->mScrollbar = nullptr;
  delete mList;
}

// An override runs on every height query and every resize, so it must replace the lines rather
// than append to them, or they would appear twice.
void ListBoxDialog::ResetListWidget() {}

int ListBoxDialog::ListFontHeight() { return mList->mFont != nullptr ? mList->mFont->GetHeight() : 0; }

void ListBoxDialog::AddedToManager(Fayn::WidgetManager* theManager) {
  DialogEx::AddedToManager(theManager);
  AddWidget(mList);
  AddWidget(mListScrollbar);
  BringToFront(mListScrollbar);
  mList->SetSelect(0);
}

// Detaching leaves both widgets alive, because the dialog still owns them and may be added again.
void ListBoxDialog::RemovedFromManager(Fayn::WidgetManager* theManager) {
  DialogEx::RemovedFromManager(theManager);
  RemoveWidget(mList);
  RemoveWidget(mListScrollbar);
}

int ListBoxDialog::GetPreferredHeight(int theWidth) {
  int aHeight = DialogEx::GetPreferredHeight(theWidth);
  ResetListWidget();
  // With a font height of 20 and scale 2 this adds 160 + 100 = 260, of which the list itself takes
  // 160 + 18 = 178.
  if (mList != nullptr) aHeight += kVisibleLines * ListFontHeight() + 50 * mScale;
  return aHeight;
}

void ListBoxDialog::Resize(int theX, int theY, int theWidth, int theHeight) {
  DialogEx::Resize(theX, theY, theWidth, theHeight);
  ResetListWidget();
  const int S = mScale;
  const Fayn::TRect<int>& A = mListRectAdjust;
  // The height depends on the font and not on theHeight, so a taller dialog does not show more
  // lines.
  const int aListHeight = kVisibleLines * ListFontHeight() + 9 * S;
  const int aListTop = mTextInsets.mTop + mHeaderGap + mListTopGap;
  // The bar hides itself while it cannot scroll; the list then takes its place.
  mList->Resize((mListScrollbar->mVisible ? 40 * S : 52 * S) + A.mX, aListTop + A.mY,
                theWidth - 105 * S + A.mWidth, aListHeight + A.mHeight);
  // The bar lies over the list: at width 400, scale 1 and no adjustment the list spans x 40 to 335
  // and the bar 275 to 300, so it must stay in front. Widening the list through mListRectAdjust
  // does not move the bar.
  mListScrollbar->ResizeScrollbar(theWidth - 125 * S + A.mX, aListTop + A.mY, 25 * S,
                                  aListHeight + A.mHeight);

  if (mFirstButton == nullptr) return;
  int aButtonHeight;
  if (mFirstButton->mComponentImage != nullptr)
    aButtonHeight = mFirstButton->mComponentImage->GetHeight();
  else
    aButtonHeight =
        (mFirstButton->mFont != nullptr ? mFirstButton->mFont->GetHeight() : 0) + mButtonTextExtra;
  const int aButtonY = theHeight - mTextInsets.mBottom - aButtonHeight;
  if (mSecondButton != nullptr) {
    // The 48 is three gaps of 16: with width 400, side insets of 20 and scale 1 each button is 156
    // wide, at x 36 and x 208.
    const int aButtonWidth = (theWidth - mTextInsets.mLeft - mTextInsets.mRight - 48 * S) / 2;
    mFirstButton->Resize(mTextInsets.mLeft + 16 * S, aButtonY, aButtonWidth, aButtonHeight);
    mSecondButton->Resize(mTextInsets.mLeft + aButtonWidth + 32 * S, aButtonY, aButtonWidth, aButtonHeight);
  } else {
    mFirstButton->Resize(mTextInsets.mLeft, aButtonY, theWidth - mTextInsets.mLeft - mTextInsets.mRight,
                         aButtonHeight);
  }
}

void ListBoxDialog::Resize(const Fayn::TRect<int>& theRect) {
  Resize(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void ListBoxDialog::ButtonPress(int theId) {
  (void)theId;
  PlayClick(mClickSound);
}

void ListBoxDialog::ButtonDepress(int theId) {
  const bool isOk = theId == mDialogId + 2000 || theId == ID_OK;
  if (isOk) {
    // Without a valid selection, as in an empty list, the earlier text is kept.
    if (mList->mSelectIdx >= 0 && mList->mSelectIdx < static_cast<int>(mList->mLines.size()))
      mSelectedText = mList->mLines[static_cast<size_t>(mList->mSelectIdx)];
  } else if (theId == mDialogId + 3000 || theId == ID_CANCEL) {
    mSelectedText.clear();
  }
  // Every other id counts as CANCEL.
  DialogEx::ButtonDepress(isOk ? ID_OK : ID_CANCEL);
}

void ListBoxDialog::ListClicked(int theId, int theIdx, int theClickCount) {
  if (theId != mList->mId) return;
  // A click beside the lines chooses nothing.
  if (theIdx < 0 || theIdx >= static_cast<int>(mList->mLines.size())) return;
  // Clicking the line that is already selected makes no sound but still stores its text.
  if (theIdx != mList->mSelectIdx) {
    PlayClick(mClickSound);
    mList->SetSelect(theIdx);
  }
  mSelectedText = mList->mLines[static_cast<size_t>(theIdx)];
  if (theClickCount == 2) ButtonDepress(mDialogId + 2000);
}

void ListBoxDialog::MouseWheel(int theDelta) {
  // Just the sign of theDelta counts, so a larger delta also moves one line.
  if (theDelta > 0)
    mListScrollbar->SetValue(mListScrollbar->mValue - 1);
  else if (theDelta < 0)
    mListScrollbar->SetValue(mListScrollbar->mValue + 1);
}

}  // namespace BorlLib
