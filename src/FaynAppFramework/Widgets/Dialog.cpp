/*
 * Lays out a message box with its buttons as child widgets and can run the main loop until one of
 * them answers. The constructor makes the buttons the mode asks for, Resize places them along the
 * bottom, and Draw stacks header, body and footer from the top. GetPreferredHeight adds up the
 * same pieces, so a change to spacing in one must be made in the other. A released button reaches
 * ButtonDepress, which stores mResult, the value WaitForResult watches, and informs the result
 * listener. The three mouse handlers share the drag flag and anchor.
 */
#include "FaynAppFramework/Widgets/Dialog.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/DialogListener.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace Fayn {

FaynString DIALOG_YES_STRING = L"YES";
FaynString DIALOG_NO_STRING = L"NO";
FaynString DIALOG_OK_STRING = L"OK";
FaynString DIALOG_CANCEL_STRING = L"CANCEL";

int gDialogColors[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
                           {255, 255, 255}, {80, 80, 80},  {255, 255, 255}};

namespace {

const int kPlainButtonHeight = 24;
const int kDragCursor = CURSOR_DRAGGING;
// How far a dragged dialog may leave the manager's area.
const int kDragSlack = 8;
const char* const kSystemFace = "Arial Unicode MS";

// Without an application the default is used directly; otherwise it is handed to the string lookup
// as the fallback.
FaynString Label(const char* theKey, const FaynString& theDefault) {
  return gFaynAppBase != nullptr ? gFaynAppBase->GetString(theKey, theDefault) : theDefault;
}

}  // namespace

Dialog::Dialog(Image* theBoxImage, Image* theButtonImage, int theDialogId, bool isModal,
               const FaynString& theHeader, const FaynString& theLines, const FaynString& theFooter,
               int theButtonMode)
    : mResultListener(gFaynAppBase),
      mBoxImage(theBoxImage),
      mHeaderText(theHeader),
      mFooterText(theFooter),
      mLinesText(theLines),
      mButtonMode(theButtonMode),
      mButtonHeight(theButtonImage != nullptr ? theButtonImage->GetCelHeight() : kPlainButtonHeight),
      mDialogId(theDialogId),
      mModal(isModal) {
  // Both two-button modes use the same ids, since OK equals YES and CANCEL equals NO; only the
  // labels differ. Other modes leave one or both button pointers null, so they are checked before
  // each use.
  if (mButtonMode == BUTTONS_YES_NO || mButtonMode == BUTTONS_OK_CANCEL) {
    mFirstButton = new DialogButton(theButtonImage, ID_YES, this);
    AddWidget(mFirstButton);
    mSecondButton = new DialogButton(theButtonImage, ID_NO, this);
    AddWidget(mSecondButton);
    if (mButtonMode == BUTTONS_YES_NO) {
      mFirstButton->mLabel = Label("DIALOG_BUTTON_YES", DIALOG_YES_STRING);
      mSecondButton->mLabel = Label("DIALOG_BUTTON_NO", DIALOG_NO_STRING);
    } else {
      mFirstButton->mLabel = Label("DIALOG_BUTTON_OK", DIALOG_OK_STRING);
      mSecondButton->mLabel = Label("DIALOG_BUTTON_CANCEL", DIALOG_CANCEL_STRING);
    }
  } else if (mButtonMode == BUTTONS_FOOTER) {
    // The single button answers as ID_YES. Its label takes over the footer text, which is why
    // measuring and drawing skip the footer in this mode.
    mFirstButton = new DialogButton(theButtonImage, ID_YES, this);
    mFirstButton->mLabel = mFooterText;
    AddWidget(mFirstButton);
  }

  mHasTransparencies = true;
  mHasAlpha = true;
  mPriority = 1;

  // Labels are white on an image and black on the plain grey buttons; the shared table keeps the choice.
  const int aLabel = theButtonImage != nullptr ? 255 : 0;
  for (int anIdx : {COLOR_BUTTON_TEXT, COLOR_BUTTON_TEXT_HILITE})
    for (int& aChannel : gDialogColors[anIdx]) aChannel = aLabel;
  SetColors(gDialogColors, NUM_COLORS);
}

Dialog::~Dialog() {
  // The buttons belong to the child list, so they go with it and are not deleted separately; the
  // two fonts are the dialog's own.
  RemoveAllWidgets(true, false);
  delete mHeaderFont;
  delete mLinesFont;
}

void Dialog::SetButtonFont(Font* theFont) {
  if (mFirstButton != nullptr) mFirstButton->SetFont(theFont);
  if (mSecondButton != nullptr) mSecondButton->SetFont(theFont);
}

void Dialog::SetHeaderFont(Font* theFont) {
  // Copied before the old font is deleted, so passing mHeaderFont itself works. Null drops the
  // font, and EnsureFonts then makes the default one at the next measuring or drawing.
  Font* aFont = theFont != nullptr ? theFont->Duplicate() : nullptr;
  delete mHeaderFont;
  mHeaderFont = aFont;
}

void Dialog::SetLinesFont(Font* theFont) {
  Font* aFont = theFont != nullptr ? theFont->Duplicate() : nullptr;
  delete mLinesFont;
  mLinesFont = aFont;
}

// Fills in only the fonts that are missing, so one set by the owner stays. It must run before
// either font pointer is used.
void Dialog::EnsureFonts() {
  if (mHeaderFont == nullptr)
    mHeaderFont = new SysFont(gFaynAppBase, kSystemFace, 14, 0, false, false, false);
  if (mLinesFont == nullptr) mLinesFont = new SysFont(gFaynAppBase, kSystemFace, 12, 0, false, false, false);
}

// Each block adds a gap only when something stands above it. With the default insets, plain
// buttons and no text the result is 24 + 24 + 24 + 8 = 80.
int Dialog::GetPreferredHeight(int theWidth) {
  EnsureFonts();
  int aHeight = mTextInsets.mTop + mTextInsets.mBottom + mBoxInsets.mTop + mBoxInsets.mBottom;
  bool hasSomething = false;
  if (!mHeaderText.empty()) {
    aHeight += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
    hasSomething = true;
  }
  if (!mLinesText.empty()) {
    if (hasSomething) aHeight += mHeaderGap;
    Graphics g;
    g.SetFont(mLinesFont);
    // The width must match the rectangle in Draw, including the 4 pixels for its side margins, or
    // the text would wrap differently from what was measured. A 300 wide dialog with default
    // insets wraps at 300 - 48 - 4 = 248.
    aHeight += g.GetWordWrappedHeight(
        theWidth - mTextInsets.mLeft - mTextInsets.mRight - mBoxInsets.mLeft - mBoxInsets.mRight - 4,
        mLinesText, mLinesFont->GetLineSpacing() + mLineSpacingExtra);
    hasSomething = true;
  }
  if (!mFooterText.empty() && mButtonMode != BUTTONS_FOOTER) {
    if (hasSomething) aHeight += 8;
    aHeight += mHeaderFont->GetLineSpacing();
    hasSomething = true;
  }
  if (mFirstButton != nullptr) {
    if (hasSomething) aHeight += 8;
    aHeight += mButtonHeight + 8;
  }
  return aHeight;
}

bool Dialog::IsModal() { return mModal; }

int Dialog::WaitForResult(bool autoKill) {
  if (gFaynAppBase == nullptr) return mResult;
  // The body is empty because UpdateAppStep does the work inside the condition. The manager is
  // checked again on each pass, as a step may remove the dialog. mResult is not reset here, so a
  // dialog that has already answered returns at once.
  while (mManager != nullptr && mResult == kNoResult && gFaynAppBase->UpdateAppStep(nullptr)) {
  }
  if (autoKill) gFaynAppBase->KillDialog(mDialogId);
  return mResult;
}

// A press is only passed on; the result is set on release, so sliding off the button before
// letting go leaves the dialog open.
void Dialog::ButtonPress(int theId) {
  if (theId != ID_YES && theId != ID_NO) return;
  if (mResultListener != nullptr) mResultListener->DialogButtonPress(mDialogId, theId);
}

void Dialog::ButtonDepress(int theId) {
  if (theId != ID_YES && theId != ID_NO) return;
  // A YES usually starts a game, whose first snapshot must not show the pointer.
  if (mButtonMode == BUTTONS_YES_NO && theId == ID_YES && gFaynAppBase != nullptr)
    gFaynAppBase->mHideCursorUntilSnapshot = true;
  // Stored before the listener is called, so that it can already read the answer from the dialog.
  mResult = theId;
  if (mResultListener != nullptr) mResultListener->DialogButtonDepress(mDialogId, theId);
}

void Dialog::ButtonDownTick(int theId) { (void)theId; }

void Dialog::Update() { Widget::Update(); }

// The two button text colours are also copied to the existing buttons, which draw their labels
// from their own colour tables. Other indices concern the dialog alone.
void Dialog::SetColor(int theIdx, const Color& theColor) {
  Widget::SetColor(theIdx, theColor);
  const int aButtonIdx = theIdx == COLOR_BUTTON_TEXT          ? DialogButton::COLOR_LABEL
                         : theIdx == COLOR_BUTTON_TEXT_HILITE ? DialogButton::COLOR_LABEL_HILITE
                                                              : -1;
  if (aButtonIdx < 0) return;
  if (mFirstButton != nullptr) mFirstButton->SetColor(aButtonIdx, theColor);
  if (mSecondButton != nullptr) mSecondButton->SetColor(aButtonIdx, theColor);
}

void Dialog::Resize(int theX, int theY, int theWidth, int theHeight) {
  Widget::Resize(theX, theY, theWidth, theHeight);
  const int aTop = theHeight - mTextInsets.mBottom - mBoxInsets.mBottom - mButtonHeight;
  const int anInnerWidth =
      theWidth - mTextInsets.mLeft - mTextInsets.mRight - mBoxInsets.mLeft - mBoxInsets.mRight;
  if (mFirstButton != nullptr && mSecondButton != nullptr) {
    // At width 300 with default insets the inner width is 252, so each button gets (252 - 8) / 2 =
    // 122. The first starts at 24 and the second at 24 + 122 + 8 = 154, ending at 276, level with
    // the right inset.
    const int aButtonWidth = (anInnerWidth - 2 * mButtonMargin - mButtonGap) / 2;
    mFirstButton->Resize(mBoxInsets.mLeft + mTextInsets.mLeft + mButtonMargin, aTop, aButtonWidth,
                         mButtonHeight);
    // Takes its position from the first button, which must therefore be resized before it.
    mSecondButton->Resize(mFirstButton->mX + aButtonWidth + mButtonGap, mFirstButton->mY, aButtonWidth,
                          mButtonHeight);
  } else if (mFirstButton != nullptr) {
    mFirstButton->Resize(mTextInsets.mLeft + mBoxInsets.mLeft, aTop, anInnerWidth, mButtonHeight);
  }
}

void Dialog::Draw(Graphics* g) {
  if (gFaynAppBase != nullptr && gFaynAppBase->mHideCursorUntilSnapshot &&
      gFaynAppBase->mDDInterface != nullptr)
    gFaynAppBase->mDDInterface->SetCursorImage(nullptr);
  EnsureFonts();

  if (mBoxImage != nullptr) {
    g->DrawImageBox(
        TRect<int>(mBoxInsets.mLeft, mBoxInsets.mTop, mWidth - mBoxInsets.mLeft - mBoxInsets.mRight,
                   mHeight - mBoxInsets.mTop - mBoxInsets.mBottom),
        mBoxImage);
  } else {
    const auto aDefault = [](int theIdx) {
      return Color(gDialogColors[theIdx][0], gDialogColors[theIdx][1], gDialogColors[theIdx][2]);
    };
    g->SetColor(GetColor(COLOR_OUTLINE, aDefault(COLOR_OUTLINE)));
    // The plain box keeps 12 pixels free on each side. At width 300 the fill covers columns 13 to
    // 286 and the shadow 288 to 299, with the outline between them.
    g->DrawRect(12, 12, mWidth - 25, mHeight - 25);
    g->SetColor(GetColor(COLOR_BKG, aDefault(COLOR_BKG)));
    g->WinFillRect(13, 13, mWidth - 26, mHeight - 26);
    // Drop shadow along the right and bottom edges.
    g->SetColor(Color(0, 0, 0, 128));
    // The strips meet without overlapping, since a doubled half-transparent corner would be
    // darker. At height 200 this one covers rows 24 to 187 and the bottom one starts at 188.
    g->WinFillRect(mWidth - 12, 24, 12, mHeight - 36);
    g->WinFillRect(24, mHeight - 12, mWidth - 24, 12);
  }

  int y = mTextInsets.mTop + mBoxInsets.mTop;
  if (!mHeaderText.empty()) {
    // Moves y from the top of the line to its baseline. The step after the text adds the rest, so
    // together they advance by the height less the ascent padding, as GetPreferredHeight counts
    // it.
    y += mHeaderFont->GetAscent() - mHeaderFont->GetAscentPadding();
    g->SetFont(mHeaderFont);
    g->SetColor(mColors[COLOR_HEADER]);
    WriteCenteredLine(g, y, mHeaderText);
    y += mHeaderFont->GetHeight() - mHeaderFont->GetAscent();
    y += mHeaderGap;
  }

  g->SetFont(mLinesFont);
  g->SetColor(mColors[COLOR_LINES]);
  // The height is 0 because only the position and width are set here; the value returned by
  // WriteWordWrapped moves y on for the footer.
  const TRect<int> aRect(
      mBoxInsets.mLeft + mTextInsets.mLeft + 2, y,
      mWidth - mTextInsets.mLeft - mTextInsets.mRight - mBoxInsets.mLeft - mBoxInsets.mRight - 4, 0);
  y +=
      g->WriteWordWrapped(aRect, mLinesText, mLinesFont->GetLineSpacing() + mLineSpacingExtra, mLinesJustify);

  if (!mFooterText.empty() && mButtonMode != BUTTONS_FOOTER) {
    y += 8 + mHeaderFont->GetLineSpacing();
    g->SetFont(mHeaderFont);
    g->SetColor(mColors[COLOR_FOOTER]);
    WriteCenteredLine(g, y, mFooterText);
  }
}

void Dialog::MouseDown(int x, int y, int theBtnNum, int theClickCount) {
  // The first click of a double click starts the drag; the second does not restart it.
  if (theClickCount == 1) {
    if (mManager != nullptr && mManager->mApp != nullptr) mManager->mApp->__SetCursor(kDragCursor);
    mDragging = true;
    mDragAnchorX = x;
    mDragAnchorY = y;
  }
  Widget::MouseDown(x, y, theBtnNum, theClickCount);
}

void Dialog::MouseDrag(int x, int y) {
  if (!mDragging) return;
  const int aManagerWidth = mManager != nullptr ? mManager->mWidth : 0;
  const int aManagerHeight = mManager != nullptr ? mManager->mHeight : 0;
  // x and y are relative to the dialog, so adding mX and mY gives the pointer in the manager's
  // area, and subtracting the anchor gives the new corner.
  int aNewX = mX + x - mDragAnchorX;
  int aNewY = mY + y - mDragAnchorY;
  // A 200 wide dialog in a 640 wide area may range from -8 to 640 - 200 + 8 = 448.
  if (aNewX < -kDragSlack)
    aNewX = -kDragSlack;
  else if (aNewX + mWidth > aManagerWidth + kDragSlack)
    aNewX = aManagerWidth - mWidth + kDragSlack;
  if (aNewY < -kDragSlack)
    aNewY = -kDragSlack;
  else if (aNewY + mHeight > aManagerHeight + kDragSlack)
    aNewY = aManagerHeight - mHeight + kDragSlack;

  // The grab point follows the clamped position, kept inside the dialog.
  mDragAnchorX = mX + x - aNewX;
  mDragAnchorY = mY + y - aNewY;
  // Limits the anchor to 8 up to the size less 9, so 8 to 191 for a width of 200.
  if (mDragAnchorX <= 7)
    mDragAnchorX = 8;
  else if (mDragAnchorX > mWidth - 9)
    mDragAnchorX = mWidth - 9;
  if (mDragAnchorY <= 7)
    mDragAnchorY = 8;
  else if (mDragAnchorY > mHeight - 9)
    mDragAnchorY = mHeight - 9;
  // Comes last because the anchor above is worked out from the old mX and mY.
  Move(aNewX, aNewY);
}

void Dialog::MouseUp(int x, int y, int theBtnNum, int theClickCount) {
  // The cursor is restored only if a drag was under way.
  if (mDragging) {
    if (mManager != nullptr && mManager->mApp != nullptr) mManager->mApp->__SetCursor(CURSOR_POINTER);
    mDragging = false;
  }
  Widget::MouseUp(x, y, theBtnNum, theClickCount);
}

}  // namespace Fayn
