/*
 * Keeps a list of user names and shows it through the list box of the base dialog. The stored
 * names are the source: adding a user or changing the current one rebuilds the visible lines from
 * them, so rows and stored names have different orders. Adding also sets whether NEW can be
 * pressed. Presses of NEW and DELETE only notify the listener, which has to change the list
 * itself. The two extra buttons belong to the dialog for its whole life but are its children only
 * between the two manager callbacks.
 */
#include "BorlLib/UserSelectionDialog.h"

#include "BorlLib/FaynScrollbarWidget.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "FaynAppFramework/Widgets/ListWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>

namespace BorlLib {

namespace {

const int kDragCursor = 2;
const int kArrowCursor = 0;
// The dialog's colour entry the current user is listed in.
const int kCurrentUserColor = 2;

}  // namespace

UserSelectionDialog::UserSelectionDialog(int theDialogId, Fayn::Image* theBoxImage,
                                         Fayn::Image* theButtonImage, Fayn::Font* theListFont,
                                         int theClickSound, int (*theListColors)[3], int theScale)
    : ListBoxDialog(theDialogId, L"SELECT A USER", L"", theBoxImage, theButtonImage, theListFont,
                    theClickSound, theListColors, theScale) {
  mNewButton = new Fayn::DialogButton(theButtonImage, ID_NEW, this);
  mNewButton->mLabel = L"NEW";
  mDeleteButton = new Fayn::DialogButton(theButtonImage, ID_DELETE, this);
  mDeleteButton->mLabel = L"DELETE";

  for (Fayn::DialogButton* aButton : {mNewButton, mDeleteButton}) SetButtonCels(aButton, theButtonImage);
  // Named with its class because a virtual call made in a constructor does not reach a further
  // derived class. It runs last and needs the list and scroll bar that the base constructor made.
  UserSelectionDialog::ResetListWidget();
}

UserSelectionDialog::~UserSelectionDialog() {
  // Still attached, both are children too: take them out before deleting them.
  if (mNewButton->mParent == this) RemoveWidget(mNewButton);
  if (mDeleteButton->mParent == this) RemoveWidget(mDeleteButton);
  delete mNewButton;
  delete mDeleteButton;
}

bool UserSelectionDialog::IsFull() const {
  // A maximum of -1 converts to 4294967295, which no real count reaches, while a maximum of 0
  // makes even an empty list full.
  return static_cast<uint32_t>(mUsers.size()) >= static_cast<uint32_t>(mMaxProfiles);
}

void UserSelectionDialog::EnableNew(bool isEnabled) {
  Fayn::Color aLabel = mNewLabelColor;
  // Only the copy is dimmed, for example from an alpha of 255 to 127. The stored colour stays
  // whole, so repeated calls do not fade the label further and enabling brings the full colour
  // back.
  if (!isEnabled) aLabel.mAlpha /= 2;
  mNewButton->SetDisabled(!isEnabled);
  mNewButton->SetColor(Fayn::ButtonWidget::COLOR_LABEL, aLabel);
}

void UserSelectionDialog::SetMaxProfiles(int theMaxProfiles) { mMaxProfiles = theMaxProfiles; }

void UserSelectionDialog::ResetListWidget() {
  mList->mLines.clear();
  mList->mLineColors.clear();
  std::vector<Fayn::FaynString> aNames;
  // The current user is left out here and put on top after sorting, so the name shows once even
  // when it is also among the stored names.
  for (const Fayn::FaynString& aName : mUsers)
    if (aName != mCurrentUser) aNames.push_back(aName);
  // Names that differ only in case are equal to this ordering; the stable sort keeps them in the
  // order they were added.
  std::stable_sort(aNames.begin(), aNames.end(), FaynStrCompareNumericOrderNoCase);
  for (const Fayn::FaynString& aName : aNames) mList->AddLine(aName, false);

  // The scroll range counts every user, the current one too.
  mListScrollbar->mMaxValue = static_cast<double>(mUsers.size());
  mListScrollbar->ClampValue();

  if (!mCurrentUser.empty()) {
    // Text and colour are both inserted at index 0 so that the other lines keep their own colours.
    // The current user is listed even when the name is not among the stored ones.
    mList->mLines.insert(mList->mLines.begin(), mCurrentUser);
    mList->mLineColors.insert(mList->mLineColors.begin(), GetColor(kCurrentUserColor));
  }
}

void UserSelectionDialog::AddUser(const Fayn::FaynString& theName) {
  if (IsFull()) return;
  mUsers.push_back(theName);
  ResetListWidget();
  // With a maximum of three, the third user added disables NEW. Names are not compared with those
  // present, so one added twice is stored twice.
  EnableNew(!IsFull());
  // A scroll bar that showed up or went away moves the list, as the list-box layout does.
  mList->Move((mListScrollbar->mVisible ? 40 : 52) * mScale + mListRectAdjust.mX, mList->mY);
}

void UserSelectionDialog::ClearUserList() {
  mUsers.clear();
  // Without this the next rebuild would put the old current user back on top of an empty list.
  mCurrentUser.clear();
  mList->RemoveAll();
}

void UserSelectionDialog::SelectUser(const Fayn::FaynString& theName) {
  // Searches the visible lines rather than the stored names, because the selection is a row number
  // and the rows are sorted with the current user first.
  const auto anItr = std::find(mList->mLines.begin(), mList->mLines.end(), theName);
  if (anItr == mList->mLines.end()) return;
  mSelectedText = theName;
  mList->SetSelect(static_cast<int>(anItr - mList->mLines.begin()));
}

void UserSelectionDialog::SetCurrentUser(const Fayn::FaynString& theName) {
  mCurrentUser = theName;
  // The rebuild comes before the selection, which finds the name only once it is a line of the
  // list.
  ResetListWidget();
  SelectUser(theName);
}

void UserSelectionDialog::SetListHeight(int theHeight) {
  mList->Resize(mList->mX, mList->mY, mList->mWidth, theHeight);
  mListScrollbar->ResizeScrollbar(mListScrollbar->mX, mListScrollbar->mY, mListScrollbar->mWidth, theHeight);
}

int UserSelectionDialog::GetListHeight() { return mList->mHeight; }

void UserSelectionDialog::SetScrollbarBGColor(Fayn::Color theColor) { mListScrollbar->mBGColor = theColor; }

void UserSelectionDialog::ButtonDepress(int theId) {
  if (theId == ID_NEW) {
    if (mResultListener != nullptr) mResultListener->DialogButtonDepress(mDialogId, ID_NEW);
  } else if (theId == ID_DELETE) {
    if (mResultListener != nullptr) mResultListener->DialogButtonDepress(mDialogId, ID_DELETE);
    // The listener may have removed a user meanwhile.
    if (!IsFull()) EnableNew(true);
  } else {
    ListBoxDialog::ButtonDepress(theId);
  }
}

void UserSelectionDialog::SetColor(int theIdx, const Fayn::Color& theColor) {
  ListBoxDialog::SetColor(theIdx, theColor);
  if (theIdx != COLOR_BUTTON_TEXT && theIdx != COLOR_BUTTON_TEXT_HILITE) return;
  const int aButtonIdx =
      theIdx == COLOR_BUTTON_TEXT ? Fayn::ButtonWidget::COLOR_LABEL : Fayn::ButtonWidget::COLOR_LABEL_HILITE;
  // Remembered for NEW alone, as it is the one button whose label is dimmed and restored later.
  if (theIdx == COLOR_BUTTON_TEXT) mNewLabelColor = theColor;
  for (Fayn::DialogButton* aButton : {mNewButton, mDeleteButton, mFirstButton, mSecondButton})
    if (aButton != nullptr) aButton->SetColor(aButtonIdx, theColor);
}

void UserSelectionDialog::SetButtonFont(Fayn::Font* theFont) {
  ListBoxDialog::SetButtonFont(theFont);
  mNewButton->SetFont(theFont);
  mDeleteButton->SetFont(theFont);
}

// Adds the height of one more button row to what the base asks for: the image's height, or the
// font's plus the extra. Without a first button no row is added.
int UserSelectionDialog::GetPreferredHeight(int theWidth) {
  int aHeight = ListBoxDialog::GetPreferredHeight(theWidth);
  if (mFirstButton == nullptr) return aHeight;
  if (mFirstButton->mComponentImage != nullptr)
    aHeight += mFirstButton->mComponentImage->GetHeight();
  else
    aHeight += (mFirstButton->mFont != nullptr ? mFirstButton->mFont->GetHeight() : 0) + mButtonTextExtra;
  return aHeight;
}

void UserSelectionDialog::Resize(int theX, int theY, int theWidth, int theHeight) {
  ListBoxDialog::Resize(theX, theY, theWidth, theHeight);
  const int S = mScale;
  // The 48 units are three gaps of 16: left, between and right. With width 400, insets of 20 and
  // scale 1 each button is (400 - 40 - 48) / 2 = 156 wide, NEW starts at 36 and DELETE at 208,
  // ending 16 before the right inset.
  const int aWidth = (mWidth - mTextInsets.mLeft - mTextInsets.mRight - 48 * S) / 2;
  int aHeight;
  if (mFirstButton != nullptr && mFirstButton->mComponentImage != nullptr)
    aHeight = mFirstButton->mComponentImage->GetHeight();
  else
    aHeight = (mNewButton->mFont != nullptr ? mNewButton->mFont->GetHeight() : 0) + mButtonTextExtra;
  // One row above OK and CANCEL, in the same columns.
  const int aY = mHeight - mTextInsets.mBottom - 2 * aHeight - 7 * S;
  mNewButton->Resize(mTextInsets.mLeft + 16 * S, aY, aWidth, aHeight);
  mDeleteButton->Resize(mTextInsets.mLeft + aWidth + 32 * S, aY, aWidth, aHeight);
}

void UserSelectionDialog::Resize(const Fayn::TRect<int>& theRect) {
  Resize(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void UserSelectionDialog::AddedToManager(Fayn::WidgetManager* theManager) {
  ListBoxDialog::AddedToManager(theManager);
  AddWidget(mNewButton);
  AddWidget(mDeleteButton);
}

void UserSelectionDialog::RemovedFromManager(Fayn::WidgetManager* theManager) {
  ListBoxDialog::RemovedFromManager(theManager);
  RemoveWidget(mNewButton);
  RemoveWidget(mDeleteButton);
}

void UserSelectionDialog::MouseDown(int x, int y, int theClickCount) {
  // The base goes first because the cursor is looked at afterwards, and it is put back only if it
  // is the dragging one at that moment.
  ListBoxDialog::MouseDown(x, y, theClickCount);
  if (mDraggable || mManager == nullptr || mManager->mApp == nullptr) return;
  // The press showed the dragging cursor for a drag that will not come.
  if (mManager->mApp->WinGetCursor() == kDragCursor) mManager->mApp->__SetCursor(kArrowCursor);
}

void UserSelectionDialog::MouseDrag(int x, int y) {
  // When dragging is off the event ends here and the base never sees it.
  if (mDraggable) ListBoxDialog::MouseDrag(x, y);
}

}  // namespace BorlLib
