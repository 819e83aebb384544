/*
 * Builds a name-entry dialog on top of DialogEx and passes the outcome to a NewUserDialogListener.
 * The edit line gets the dialog as its listener: AllowChar filters single characters, AllowText
 * judges a whole text and switches the first button on or off, and EditWidgetText becomes a press
 * of that button. ButtonDepress sorts the name into blank, all spaces or usable, and does not
 * close the dialog itself. Resize lets DialogEx lay out first and then adjusts the result. Joining
 * a manager takes the keyboard focus and leaving it hands the focus back.
 */
#include "BorlLib/NewUserDialog.h"

#include "BorlLib/NewUserDialogListener.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/EditWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>

namespace BorlLib {

namespace {

const int kEditId = 1;
const int kEditPixelsPerScale = 189;
const int kPreferredHeightPerScale = 310;
// AllowText accepts this sign but IsNameChar does not, so a whole text may hold it while AllowChar
// refuses it as a single character.
const wchar_t kCircumflex = 94;

Fayn::FaynString LocalText(int theId, const wchar_t* theDefault) {
  if (Fayn::gFaynAppBase == nullptr) return theDefault;
  return Fayn::gFaynAppBase->mTavrinLoc.GetString(theId, theDefault);
}

// Letters, digits, the Latin-1 letters and a few signs.
bool IsNameChar(wchar_t theChar) {
  if ((theChar >= L'a' && theChar <= L'z') || (theChar >= L'A' && theChar <= L'Z') ||
      (theChar >= L'0' && theChar <= L'9') || (theChar >= 192 && theChar <= 255))
    return true;
  switch (theChar) {
    case L' ':
    case L'!':
    case L'@':
    case L'#':
    case L'$':
    case L'%':
    case L'&':
    case L'(':
    case L')':
      return true;
    default:
      return false;
  }
}

// Found by address only: the widget may be gone, so the pointer is never followed.
bool IsInTree(const Fayn::WidgetContainer* theContainer, const Fayn::Widget* theWidget) {
  for (const Fayn::Widget* aChild : theContainer->mChildren) {
    if (aChild == theWidget || IsInTree(aChild, theWidget)) return true;
  }
  return false;
}

}  // namespace

NewUserDialog::NewUserDialog(int theButtonMode, int theDialogId, Fayn::Font* theFont,
                             Fayn::Image* theBoxImage, Fayn::Image* theButtonImage,
                             NewUserDialogListener* theListener, const Fayn::FaynString& theInitialName,
                             int theScale)
    : DialogEx(theBoxImage, theButtonImage, theDialogId, true, L"", L"", L"", theButtonMode),
      mNameListener(theListener),
      mScale(theScale),
      mPromptY(20 * theScale) {
  if (mFirstButton != nullptr) {
    mFirstButton->mLabel = LocalText(516, L"OK");
    mFirstButton->mFingerCursor = true;
  }
  // With OK and CANCEL the first button is not disabled here even for an empty name; ButtonDepress
  // then answers with BlankNameEntered.
  if (theButtonMode == BUTTONS_OK_CANCEL) {
    if (mSecondButton != nullptr) mSecondButton->mLabel = LocalText(517, L"CANCEL");
  } else if (theInitialName.empty() && mFirstButton != nullptr) {
    mFirstButton->SetDisabled(true);
  }

  mEdit = new Fayn::EditWidget(kEditId, this);
  // The font goes in before the initial text, because FontHas refuses every character while the
  // edit line has no font.
  mEdit->SetFont(theFont, nullptr);
  mEdit->mMaxPixels = kEditPixelsPerScale * theScale;
  AddWidget(mEdit);
  if (!theInitialName.empty()) mEdit->SetText(theInitialName, true);

  mPrompt = LocalText(518, L"ENTER YOUR NAME:");

  for (Fayn::DialogButton* aButton : {mFirstButton, mSecondButton}) SetButtonCels(aButton, theButtonImage);

  // Scaled once here, so Resize adds mTextInsets.mTop without multiplying it again.
  mTextInsets.mLeft *= theScale;
  mTextInsets.mTop *= theScale;
  mTextInsets.mRight *= theScale;
  mTextInsets.mBottom *= theScale;
}

NewUserDialog::~NewUserDialog() {
  RemoveAllWidgets(true, true);
  mEdit = nullptr;
  mFirstButton = nullptr;
  mSecondButton = nullptr;
}

bool NewUserDialog::FontHas(wchar_t theChar) {
  // A width of 0 counts as a character the font lacks. Without a font, AllowText therefore refuses
  // every text that is not empty.
  return mEdit != nullptr && mEdit->mFont != nullptr && mEdit->mFont->CharWidth(theChar) != 0;
}

bool NewUserDialog::AllowChar(int theId, wchar_t theChar) {
  (void)theId;
  return FontHas(theChar) && IsNameChar(theChar);
}

bool NewUserDialog::AllowText(int theId, const Fayn::FaynString& theText) {
  (void)theId;
  // One refused character disables OK and returns before the capital-letter step. An empty text
  // has nothing to refuse, so it enables OK.
  for (wchar_t aChar : theText) {
    if ((!IsNameChar(aChar) && aChar != kCircumflex) || !FontHas(aChar)) {
      if (mFirstButton != nullptr) mFirstButton->SetDisabled(true);
      return false;
    }
  }
  if (mFirstButton != nullptr) mFirstButton->SetDisabled(false);
  // Edits the line's own string in place, not theText: "anna" becomes "Anna". The first non-empty
  // line uses up the flag even if it starts with a digit or a capital.
  if (mCapitalizePending && mEdit != nullptr && !mEdit->mString.empty()) {
    mCapitalizePending = false;
    wchar_t& aFirst = mEdit->mString[0];
    if (aFirst >= L'a' && aFirst <= L'z') aFirst = static_cast<wchar_t>(aFirst - L'a' + L'A');
  }
  return true;
}

void NewUserDialog::EditWidgetText(int theId, const Fayn::FaynString& theText) {
  (void)theId;
  (void)theText;
  // Goes through ButtonDepress so that Return and a click share the same checks on the name.
  if (mFirstButton != nullptr) ButtonDepress(mFirstButton->mId);
}

void NewUserDialog::ButtonDepress(int theId) {
  if (mFirstButton != nullptr && theId == mFirstButton->mId) {
    // Blank is tested before all spaces because std::all_of is true for an empty range, which
    // would report a blank name as NameIsAllSpaces.
    const Fayn::FaynString& aName = mEdit->mString;
    if (mNameListener == nullptr) return;
    // Passed on as typed: leading and trailing spaces stay.
    if (aName.empty())
      mNameListener->BlankNameEntered();
    else if (std::all_of(aName.begin(), aName.end(), [](wchar_t c) { return c == L' '; }))
      mNameListener->NameIsAllSpaces();
    else
      mNameListener->FinishedNewUser(false);
  } else if (mSecondButton != nullptr && theId == mSecondButton->mId) {
    // Replaced before the listener is told, so a GetName call from inside FinishedNewUser(true) no
    // longer returns the typed name.
    mEdit->SetText(L"", true);
    if (mNameListener != nullptr) mNameListener->FinishedNewUser(true);
  }
}

Fayn::FaynString NewUserDialog::GetName() { return mEdit->mString; }

void NewUserDialog::AddedToManager(Fayn::WidgetManager* theManager) {
  DialogEx::AddedToManager(theManager);
  // Must be read before SetFocus, or the edit line itself would be remembered as the earlier
  // focus.
  mPrevFocus = theManager->mFocusWidget;
  theManager->SetFocus(mEdit);
}

void NewUserDialog::RemovedFromManager(Fayn::WidgetManager* theManager) {
  DialogEx::RemovedFromManager(theManager);
  // The earlier focus may have been deleted meanwhile (a loading screen going away under the dialog).
  if (mPrevFocus != nullptr && IsInTree(theManager, mPrevFocus)) theManager->SetFocus(mPrevFocus);
  mPrevFocus = nullptr;
}

int NewUserDialog::GetPreferredHeight(int theWidth) {
  (void)theWidth;
  return kPreferredHeightPerScale * mScale;
}

void NewUserDialog::WidenButton(Fayn::DialogButton* theButton) {
  if (theButton == nullptr) return;
  // A button narrower than its art starts from the art's width, others from their own. With
  // mButtonWiden 10 and art 100 wide, a width of 80 becomes 110 and a width of 120 becomes 130.
  Fayn::Image* anImage = theButton->mComponentImage;
  if (anImage != nullptr && theButton->mWidth < anImage->GetCelWidth())
    theButton->mWidth = anImage->GetCelWidth() + mButtonWiden;
  else
    theButton->mWidth += mButtonWiden;
  theButton->HitBoxChanged();
}

void NewUserDialog::Resize(int theX, int theY, int theWidth, int theHeight) {
  DialogEx::Resize(theX, theY, theWidth, theHeight);
  const int S = mScale;
  const Fayn::TRect<int>& R = mEditRectAdjust;
  // At scale 2 with a font 30 high and no adjustment, the height is 30 + 8 = 38.
  const int anEditHeight = (mEdit->mFont != nullptr ? mEdit->mFont->GetHeight() : 0) + 4 * S + R.mHeight;
  const int anEditWidth = mEditWidth == -1 ? mEdit->mMaxPixels : mEditWidth;
  // Centred by the pixel limit, whatever width was chosen.
  const int anEditX = 10 * S + theWidth / 2 - mEdit->mMaxPixels / 2 + R.mX;
  const int anEditY = 60 * S + R.mY + mTextInsets.mTop;
  mEdit->Resize(anEditX, anEditY, anEditWidth, anEditHeight);

  if (mFirstButton == nullptr) return;
  // Both widths are settled before the placing below, which reads them.
  WidenButton(mFirstButton);
  WidenButton(mSecondButton);
  const int aButtonY = mFirstButton->mY;
  if (mSecondButton == nullptr) {
    // A lone button takes half the dialog's width, or its own widened width when its art is wider
    // than that half. In a dialog 400 wide the usual case gives a width of 200 at x 100, plus
    // mOkOffsetX.
    int aWidth = mWidth / 2;
    Fayn::Image* anImage = mFirstButton->mComponentImage;
    if (anImage != nullptr && anImage->GetCelWidth() > aWidth) aWidth = mFirstButton->mWidth;
    mFirstButton->Resize(mWidth / 2 - aWidth / 2 + mOkOffsetX, aButtonY, aWidth, mFirstButton->mHeight);
  } else {
    mFirstButton->Move(mFirstButton->mX + mOkOffsetX, aButtonY);
    mSecondButton->Move(mSecondButton->mX + mCancelOffsetX, aButtonY);
  }
}

void NewUserDialog::Draw(Fayn::Graphics* g) {
  DialogEx::Draw(g);
  const int S = mScale;
  g->SetFont(mHeaderFont);
  g->SetColor(mPromptColor);
  // Starting at 10 * S and narrowing by 20 * S leaves equal margins left and right.
  g->WriteWordWrapped(Fayn::TRect<int>(10 * S, mPromptY, mWidth - 20 * S, mHeight), mPrompt, -1, 0);
}

}  // namespace BorlLib
