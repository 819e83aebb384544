/*
 * Implements editing, scrolling and painting of the text field around three shared positions: the
 * caret mCursorPos, the selection's other end mHilitePos and the first shown character mLeftPos.
 * KeyDown and KeyChar both lead to ProcessKey, which edits the text, trims it to the limits,
 * scrolls, asks the listener and then either rolls back or stores the undo state. The mouse
 * handlers turn pixels into positions through GetCharAt and leave the text alone. Measuring,
 * hit-testing and drawing go through GetDisplayString, so a masked field behaves by its mask.
 * FocusCursor has to run after a change of caret or width, or the caret may lie outside the view.
 */
#include "FaynAppFramework/Widgets/EditWidget.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Fonts/SysFont.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/EditListener.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "Module/HostStubs.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace Fayn {

int gEditWidgetColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

namespace {

const int kBigJump = 10;
// The caret keeps this far from the right edge.
const int kRightMargin = 8;
const int kTextCursor = 3;

// Control with a letter arrives as a control character numbered by the letter's place in the
// alphabet: C is 3, X is 24, V is 22 and Z is 26.
const wchar_t kCopyChar = 3;
const wchar_t kCutChar = 24;
const wchar_t kPasteChar = 22;
const wchar_t kUndoChar = 26;

int FontWidth(Font* theFont, const FaynString& theString) {
  return theFont != nullptr ? theFont->StringWidth(theString) : 0;
}

int CharWidth(Font* theFont, wchar_t theChar) { return theFont != nullptr ? theFont->CharWidth(theChar) : 0; }

// The clipboard holds narrow text: characters beyond one byte keep only their low byte.
std::string ToNarrow(const FaynString& theString) {
  std::string aText;
  aText.reserve(theString.size());
  for (wchar_t c : theString) aText += static_cast<char>(static_cast<unsigned char>(c & 0xFF));
  return aText;
}

FaynString ToWide(const std::string& theString) {
  FaynString aText;
  aText.reserve(theString.size());
  // The step through unsigned char keeps bytes above 127 positive: 0xE9 becomes 233 instead of a
  // sign-extended value.
  for (char c : theString) aText += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return aText;
}

}  // namespace

EditWidget::EditWidget(int theId, EditListener* theEditListener)
    : mId(theId), mEditListener(theEditListener) {
  SetColors(gEditWidgetColors, 5);
}

// Both the font and the width-check fonts are duplicates made for this widget, so they are deleted
// here.
EditWidget::~EditWidget() {
  delete mFont;
  ClearWidthCheckFonts();
}

bool EditWidget::AllowKey(KeyCode theKey) {
  return mEditListener == nullptr || mEditListener->AllowKey(mId, theKey);
}

bool EditWidget::AllowChar(wchar_t theChar) {
  return mEditListener == nullptr || mEditListener->AllowChar(mId, theChar);
}

bool EditWidget::AllowText() { return mEditListener == nullptr || mEditListener->AllowText(mId, mString); }

// Without a mask the result is mString itself, so writing through the reference would change the
// text. The mask is rebuilt when its length differs from the text's.
FaynString& EditWidget::GetDisplayString() {
  if (mPasswordChar == 0) return mString;
  if (mPasswordDisplayString.size() != mString.size())
    mPasswordDisplayString = FaynString(mString.size(), mPasswordChar);
  return mPasswordDisplayString;
}

// The clamp lets callers pass a caret or scroll position that lies outside the text for a moment,
// such as after the text was shortened.
int EditWidget::DisplayWidth(int theCount) {
  FaynString& aString = GetDisplayString();
  const int aCount = std::clamp(theCount, 0, static_cast<int>(aString.size()));
  return FontWidth(mFont, aString.substr(0, static_cast<size_t>(aCount)));
}

// The old font is deleted before the new one is duplicated, so theFont must be a different object
// from mFont. A null font is accepted and leaves the field unmeasured until Draw creates a default
// one.
void EditWidget::SetFont(Font* theFont, Font* theWidthCheckFont) {
  delete mFont;
  mFont = theFont != nullptr ? theFont->Duplicate() : nullptr;
  ClearWidthCheckFonts();
  if (theWidthCheckFont != nullptr) AddWidthCheckFont(theWidthCheckFont, -1);
}

// Needs a font that is not null, since it is duplicated at once. The caller keeps its own.
void EditWidget::AddWidthCheckFont(Font* theFont, int theMaxPixels) {
  mWidthCheckList.push_back({theFont->Duplicate(), theMaxPixels});
}

void EditWidget::ClearWidthCheckFonts() {
  for (WidthCheck& aCheck : mWidthCheckList) delete aCheck.mFont;
  mWidthCheckList.clear();
}

// The selection runs from 0 to the caret at the end; for an empty text both are 0, which counts as
// no selection. With leftPosToZero the view shows the start of the text, even if the caret then
// lies beyond the right edge.
void EditWidget::SetText(const FaynString& theText, bool leftPosToZero) {
  mString = theText;
  mCursorPos = static_cast<int>(mString.size());
  mHilitePos = 0;
  if (leftPosToZero)
    mLeftPos = 0;
  else
    FocusCursor(true);
  MarkDirty();
}

// Defines the words for Control jumps and double clicks. The numeric range takes in accented
// letters such as é (233); a space or a hyphen ends a word.
bool EditWidget::IsPartOfWord(wchar_t theChar) {
  return (theChar >= L'A' && theChar <= L'Z') || (theChar >= L'a' && theChar <= L'z') ||
         (theChar >= L'0' && theChar <= L'9') || theChar == L'_' || (theChar >= 191 && theChar <= 711);
}

// Takes either a key with character 0, from KeyDown, or a character with KEYCODE_UNKNOWN, from
// KeyChar. The clipboard and undo characters are handled first, the rest by the switch. The cases
// may leave the caret one step outside the text, because the clamp after the limits brings it
// back.
void EditWidget::ProcessKey(KeyCode theKey, wchar_t theChar) {
  const bool shiftDown = mManager != nullptr && mManager->mKeyDown[KEYCODE_SHIFT];
  const bool controlDown = mManager != nullptr && mManager->mKeyDown[KEYCODE_CONTROL];
  // Pressing a modifier alone must not reach the code at the end that drops the selection.
  if (theKey == KEYCODE_SHIFT || theKey == KEYCODE_CONTROL) return;

  bool recordUndo = false;
  bool clearHiliteAtEnd = !shiftDown;
  // Shift anchors the selection where the caret stands before the key moves it. If the caret stays
  // put, both ends are equal and the anchor is dropped again at the end.
  if (shiftDown && mHilitePos == -1) mHilitePos = mCursorPos;

  // State before the edit, used both to roll back a text the listener refuses and as the undo
  // state.
  const FaynString anOldString = mString;
  const int anOldCursorPos = mCursorPos;
  const int anOldHilitePos = mHilitePos;

  // The caret may be at either end of the selection, so the helpers order the two. With caret 5
  // and other end 2 in "abcdefg", EraseSelection leaves "abfg" with the caret at 2.
  auto HasSelection = [this]() { return mHilitePos != -1 && mHilitePos != mCursorPos; };
  auto Lo = [this]() { return std::min(mCursorPos, mHilitePos); };
  auto Hi = [this]() { return std::max(mCursorPos, mHilitePos); };
  auto EraseSelection = [&]() {
    const int aLo = Lo(), aHi = Hi();
    mString = mString.substr(0, static_cast<size_t>(aLo)) + mString.substr(static_cast<size_t>(aHi));
    mCursorPos = aLo;
    mHilitePos = -1;
  };
  const int aLength = static_cast<int>(mString.size());

  if (theChar == kCopyChar || theChar == kCutChar) {
    if (HasSelection()) {
      const FaynString aSelected =
          GetDisplayString().substr(static_cast<size_t>(Lo()), static_cast<size_t>(Hi() - Lo()));
      if (gFaynAppBase != nullptr) gFaynAppBase->CopyToClipboard(ToNarrow(aSelected));
      // Copying keeps the selection, while cutting removes it and can be undone.
      if (theChar == kCopyChar) {
        clearHiliteAtEnd = false;
      } else {
        EraseSelection();
        recordUndo = true;
      }
    }
  } else if (theChar == kPasteChar) {
    const FaynString aClipboard =
        gFaynAppBase != nullptr ? ToWide(gFaynAppBase->GetClipboard()) : FaynString();
    if (!aClipboard.empty()) {
      FaynString aKept;
      for (wchar_t c : aClipboard) {
        // The field has one line, so a paste ends at the first line break: "ab\ncd" pastes "ab".
        // Characters without width in the font or refused by the listener are skipped and the rest
        // is kept.
        if (c == L'\r' || c == L'\n') break;
        if (CharWidth(mFont, c) != 0 && AllowChar(c)) aKept += c;
      }
      // If the other end is set but equals the caret, as when Shift has just anchored it, the
      // replacing branch removes nothing and amounts to an insertion.
      if (mHilitePos == -1) {
        mString.insert(static_cast<size_t>(mCursorPos), aKept);
      } else {
        const int aLo = Lo(), aHi = Hi();
        mString =
            mString.substr(0, static_cast<size_t>(aLo)) + aKept + mString.substr(static_cast<size_t>(aHi));
        mCursorPos = aLo;
        mHilitePos = -1;
      }
      mCursorPos += static_cast<int>(aKept.size());
      recordUndo = true;
    }
  } else if (theChar == kUndoChar) {
    // Swapping instead of copying makes a second undo restore what the first one took back.
    std::swap(mString, mUndoString);
    std::swap(mCursorPos, mUndoCursor);
    std::swap(mHilitePos, mUndoHilitePos);
    // Ends the current run, so a character erased next, or one typed past the start, begins a new
    // undo step.
    mLastModifyIdx = -1;
    // The swapped-in selection must survive the clean-up at the end.
    clearHiliteAtEnd = false;
  } else {
    switch (theKey) {
      case KEYCODE_BACK:
        if (!mString.empty()) {
          if (HasSelection()) {
            EraseSelection();
            recordUndo = true;
          } else {
            // At the start of the text nothing is erased; the caret becomes -1 and the later clamp
            // returns it to 0.
            if (mCursorPos > 0) mString.erase(static_cast<size_t>(mCursorPos - 1), 1);
            --mCursorPos;
            mHilitePos = -1;
            // Erasing backwards from caret 5 moves it to 4 and stores 3; the next Backspace
            // arrives at 3 and continues the same undo step. Typing at 4 stores 4, so erasing that
            // character at once also belongs to the run.
            if (mCursorPos != mLastModifyIdx) recordUndo = true;
            mLastModifyIdx = mCursorPos - 1;
          }
        }
        break;
      case KEYCODE_DELETE:
        if (!mString.empty()) {
          if (HasSelection()) {
            EraseSelection();
            recordUndo = true;
          } else {
            if (mCursorPos < aLength) mString.erase(static_cast<size_t>(mCursorPos), 1);
            // The caret stays in place while Delete pulls the text towards it, so an unchanged
            // caret means the same run.
            if (mCursorPos != mLastModifyIdx) recordUndo = true;
            mLastModifyIdx = mCursorPos;
          }
        }
        break;
      case KEYCODE_HOME:
        mCursorPos = 0;
        break;
      case KEYCODE_END:
        mCursorPos = aLength;
        break;
      case KEYCODE_LEFT:
        // Skips separators and then the word before them: in "foo bar" the caret goes from 7 to 4
        // and then to 0.
        if (controlDown) {
          while (mCursorPos > 0 && !IsPartOfWord(mString[static_cast<size_t>(mCursorPos - 1)])) --mCursorPos;
          while (mCursorPos > 0 && IsPartOfWord(mString[static_cast<size_t>(mCursorPos - 1)])) --mCursorPos;
        } else if (shiftDown || mHilitePos == -1) {
          --mCursorPos;
        } else {
          // Without Shift an arrow first collapses the selection to its near end instead of moving
          // one character.
          mCursorPos = Lo();
        }
        break;
      case KEYCODE_RIGHT:
        // These loops look one character ahead, and the increment after them finishes the jump. In
        // "foo bar" from 0 the first stops at 2, the second at 3, and the increment puts the caret
        // at 4, the start of "bar".
        if (controlDown) {
          while (mCursorPos < aLength - 1 && IsPartOfWord(mString[static_cast<size_t>(mCursorPos + 1)]))
            ++mCursorPos;
          while (mCursorPos < aLength - 1 && !IsPartOfWord(mString[static_cast<size_t>(mCursorPos + 1)]))
            ++mCursorPos;
        }
        if (shiftDown || mHilitePos == -1)
          ++mCursorPos;
        else
          mCursorPos = Hi();
        break;
      case KEYCODE_RETURN:
        // The listener must not delete the widget during this call, since the code below goes on
        // using its members.
        if (mEditListener != nullptr) mEditListener->EditWidgetText(mId, mString);
        break;
      default: {
        const wchar_t aMaxChar =
            gFaynAppBase == nullptr || gFaynAppBase->mAllowExtendedChars ? wchar_t(255) : wchar_t(127);
        // Keys without a case above come here with character 0 and fail the test, as do control
        // characters below 32. They change nothing and keep the selection.
        if (theChar >= 32 && theChar <= aMaxChar && CharWidth(mFont, theChar) >= 1 && AllowChar(theChar)) {
          if (HasSelection()) {
            EraseSelection();
            mString.insert(static_cast<size_t>(mCursorPos), 1, theChar);
            recordUndo = true;
          } else {
            // std::string-style insertion throws for a position beyond the end, hence the clamp.
            mString.insert(static_cast<size_t>(std::clamp(mCursorPos, 0, aLength)), 1, theChar);
            // A character typed right after the last one extends the run: typing at 4 stores 4,
            // and the next at 5 equals 4 + 1, so no new undo state is taken.
            if (mCursorPos != mLastModifyIdx + 1) recordUndo = true;
            mLastModifyIdx = mCursorPos;
            mHilitePos = -1;
          }
          ++mCursorPos;
          // Scrolling in single steps here usually leaves nothing for the big jump below, so the
          // view glides along with the typing.
          FocusCursor(false);
        } else {
          clearHiliteAtEnd = false;
        }
        break;
      }
    }
  }

  // The limit cuts the end of the text, wherever the insertion was: with a limit of 4, typing X at
  // 1 in "abcd" gives "aXbc".
  if (mMaxChars != -1 && static_cast<int>(mString.size()) > mMaxChars)
    mString.resize(static_cast<size_t>(mMaxChars));
  EnforceMaxPixels();

  // Has to follow both limits, which may have shortened the text to less than the caret position.
  mCursorPos = std::clamp(mCursorPos, 0, static_cast<int>(mString.size()));
  // A moved caret starts a fresh visible phase, so it can be seen while it travels.
  if (mCursorPos != anOldCursorPos) {
    mBlinkAcc = 0;
    mShowingCursor = true;
  }
  FocusCursor(true);
  if (clearHiliteAtEnd || mHilitePos == mCursorPos) mHilitePos = -1;

  // The listener judges the finished, trimmed text. A refusal restores text, caret and selection
  // and leaves the stored undo state as it is.
  if (!AllowText()) {
    mString = anOldString;
    mCursorPos = anOldCursorPos;
    mHilitePos = anOldHilitePos;
  } else if (recordUndo) {
    mUndoString = anOldString;
    mUndoCursor = anOldCursorPos;
    mUndoHilitePos = anOldHilitePos;
  }
  MarkDirty();
}

// Cuts characters from the end until the text fits. Once width checks exist they replace the test
// against mFont, and each works on what the one before has left.
void EditWidget::EnforceMaxPixels() {
  if (mWidthCheckList.empty()) {
    if (mMaxPixels <= 0 || mFont == nullptr) return;
    while (!mString.empty() && mFont->StringWidth(mString) > mMaxPixels) mString.pop_back();
    return;
  }
  for (WidthCheck& aCheck : mWidthCheckList) {
    const int aLimit = aCheck.mMaxPixels > 0 ? aCheck.mMaxPixels : mMaxPixels;
    if (aLimit <= 0) continue;
    while (!mString.empty() && aCheck.mFont->StringWidth(mString) > aLimit) mString.pop_back();
  }
}

// Moves mLeftPos until the caret is in view, by 10 characters at a time for a big jump. With the
// view at 25 and the caret at 12, big jumps go to 15 and then to 5.
void EditWidget::FocusCursor(bool bigJump) {
  const int aStep = bigJump ? kBigJump : 1;
  while (mCursorPos < mLeftPos && mLeftPos > 0) {
    mLeftPos = std::max(0, mLeftPos - aStep);
    MarkDirty();
  }
  if (mFont == nullptr) return;
  const int aLength = static_cast<int>(GetDisplayString().size());
  // A field 100 wide scrolls right until the caret is less than 92 pixels from the first shown
  // character. Fields no wider than the margin, such as one not yet sized, are left alone.
  while (mWidth > kRightMargin &&
         DisplayWidth(mCursorPos) - DisplayWidth(mLeftPos) >= mWidth - kRightMargin) {
    // A glyph as wide as the field keeps the condition true: stop once the view cannot move further.
    const int aNewLeftPos = std::min(mLeftPos + aStep, aLength - 1);
    if (aNewLeftPos <= mLeftPos) break;
    mLeftPos = aNewLeftPos;
    MarkDirty();
  }
}

// Counts a character as passed once x reaches its middle plus 5 pixels. With unscrolled glyphs 10
// wide, x from 10 gives position 1 and x from 20 gives 2.
int EditWidget::GetCharAt(int x, int y) {
  (void)y;
  FaynString& aString = GetDisplayString();
  int aPos = 0;
  for (int i = mLeftPos; i < static_cast<int>(aString.size()); ++i) {
    const size_t aFrom = static_cast<size_t>(mLeftPos);
    const int aLeft = FontWidth(mFont, aString.substr(aFrom, static_cast<size_t>(i - mLeftPos)));
    const int aRight = FontWidth(mFont, aString.substr(aFrom, static_cast<size_t>(i - mLeftPos + 1)));
    if (x >= (aLeft + aRight) / 2 + 5) aPos = i + 1;
  }
  return aPos;
}

// Widens from the caret in both directions: in "foo bar" with the caret at 5 the selection becomes
// 4 to 7. On a separator with no word beside it one character is selected, and at the end of the
// text nothing changes. Words are sought in the display string, so a mask hides where they begin.
void EditWidget::HiliteWord() {
  FaynString& aString = GetDisplayString();
  const int aLength = static_cast<int>(aString.size());
  if (mCursorPos >= aLength) return;
  mHilitePos = std::max(mCursorPos, 0);
  while (mHilitePos > 0 && IsPartOfWord(aString[static_cast<size_t>(mHilitePos - 1)])) --mHilitePos;
  while (mCursorPos < aLength - 1 && IsPartOfWord(aString[static_cast<size_t>(mCursorPos + 1)])) ++mCursorPos;
  ++mCursorPos;
}

// Places the platform caret by the widget's corner, not by the text caret, and holds it 10 pixels
// inside the application: in a width of 800 an x of 795 becomes 790.
void EditWidget::UpdateCaretPos() {
  const TPoint<int> aPos = GetAbsPos();
  const int aWidth = gFaynAppBase != nullptr ? gFaynAppBase->mWidth : 0;
  const int aHeight = gFaynAppBase != nullptr ? gFaynAppBase->mHeight : 0;
  const int x = aPos.mX <= 9 ? 10 : std::min(aPos.mX, aWidth - 10);
  const int y = aPos.mY <= 9 ? 10 : std::min(aPos.mY, aHeight - 10);
  SetCaretPos(x, y);
}

void EditWidget::MarkDirty() {
  // See-through backgrounds need what lies behind redrawn too.
  if (GetColor(0).mAlpha == 255)
    WidgetContainer::MarkDirty();
  else
    MarkDirtyFull();
}

void EditWidget::Update() {
  Widget::Update();
  if (!mHasFocus) return;
  if (gFaynAppBase != nullptr && gFaynAppBase->mUsePlatformCaret) UpdateCaretPos();
  if (++mBlinkAcc > mBlinkDelay) {
    MarkDirty();
    mBlinkAcc = 0;
    mShowingCursor = !mShowingCursor;
  }
}

// Draws the text twice: first whole in the text colour, then again clipped to the caret or
// selection box. A letter crossing the box's edge therefore changes colour exactly there.
void EditWidget::Draw(Graphics* g) {
  if (mFont == nullptr) mFont = new SysFont(gFaynAppBase, "Arial Unicode MS", 10, 0, false, false, false);

  g->SetColor(GetColor(0));
  g->WinFillRect(0, 0, mWidth, mHeight);

  FaynString& aDisplay = GetDisplayString();
  // substr throws for a start beyond the end, and mLeftPos may still refer to a longer, earlier
  // text.
  const FaynString aVisible =
      aDisplay.substr(std::min(static_cast<size_t>(std::max(mLeftPos, 0)), aDisplay.size()));
  const int aFontHeight = mFont->GetHeight();
  const int aTextY = (mHeight - aFontHeight) / 2 + mFont->GetAscent();
  const bool isFocused = mHasFocus || mDrawSelOverride;

  g->PushState();
  g->SetFont(mFont);
  g->ClipRect(mClipInset, 0, mWidth - 2 * mClipInset, mHeight);
  g->SetColor(GetColor(2));
  g->DrawString(aVisible, mTextX, aTextY);
  g->PopState();

  const int aLeftWidth = DisplayWidth(mLeftPos);
  const bool hasSelection = mHilitePos != -1 && mHilitePos != mCursorPos;
  // Without a selection the box is a caret 2 pixels wide: with 30 pixels of text before it and
  // mTextX 4 it spans 34 to 36. Hiding moves its left side to 36 as well.
  int aCaretX = DisplayWidth(mCursorPos) + mTextX - aLeftWidth;
  int anOtherX = hasSelection ? DisplayWidth(mHilitePos) + mTextX - aLeftWidth : aCaretX + 2;
  // A hidden caret leaves an empty box.
  if (!mShowingCursor) aCaretX += 2;
  // std::clamp needs an upper bound not below the lower one, so a field narrower than the margin
  // uses 0.
  const int aMaxX = std::max(mWidth - kRightMargin, 0);
  aCaretX = std::clamp(aCaretX, 0, aMaxX);
  anOtherX = std::clamp(anOtherX, 0, aMaxX);
  const TRect<int> aBox(mClipInset + std::min(aCaretX, anOtherX) + mHiliteOffsetX,
                        (mHeight - aFontHeight) / 2,
                        std::abs(anOtherX - aCaretX) + (hasSelection ? mHiliteExtraWidth : 0), aFontHeight);

  g->PushState();
  g->SetFont(mFont);
  g->ClipRect(aBox);
  if (isFocused) {
    g->SetColor(GetColor(3));
    g->WinFillRect(aBox);
    g->SetColor(GetColor(4));
  } else {
    // Without focus the box is redrawn in the ordinary text colour, which leaves no visible caret
    // or selection.
    g->SetColor(GetColor(2));
  }
  g->DrawString(aVisible, mTextX, aTextY);
  g->PopState();

  g->SetColor(GetColor(1));
  g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

// A narrower field may push the caret out of view, so the scroll position is checked against the
// new width.
void EditWidget::Resize(int theX, int theY, int theWidth, int theHeight) {
  Widget::Resize(theX, theY, theWidth, theHeight);
  FocusCursor(false);
}

bool EditWidget::WantsFocus() { return true; }

// Win32 gives a message queue one caret, so it is created when focus arrives and destroyed when it
// goes. It is positioned before being shown.
void EditWidget::GotFocus() {
  Widget::GotFocus();
  if (gFaynAppBase != nullptr && gFaynAppBase->mUsePlatformCaret) {
    CreateCaret(gFaynAppBase->mHWnd, nullptr, 0, 0);
    UpdateCaretPos();
    ShowCaret(gFaynAppBase->mHWnd);
  }
  mShowingCursor = true;
  mBlinkAcc = 0;
  MarkDirty();
}

void EditWidget::LostFocus() {
  Widget::LostFocus();
  if (gFaynAppBase != nullptr && gFaynAppBase->mUsePlatformCaret) {
    HideCaret(gFaynAppBase->mHWnd);
    DestroyCaret();
  }
  mShowingCursor = false;
  MarkDirty();
}

void EditWidget::KeyDown(KeyCode theKey) {
  // Letters come as characters; Z passes here so the key-down of Control+Z reaches the listener too.
  if ((theKey < KeyCode('A') || theKey > KeyCode('Y')) && AllowKey(theKey)) ProcessKey(theKey, 0);
  Widget::KeyDown(theKey);
}

// The unknown key sends ordinary characters to the switch's default case. AllowKey is not asked
// here; ProcessKey puts typed characters to AllowChar instead.
void EditWidget::KeyChar(wchar_t theChar) {
  ProcessKey(KEYCODE_UNKNOWN, theChar);
  Widget::KeyChar(theChar);
}

void EditWidget::MouseEnter() {
  Widget::MouseEnter();
  if (mManager != nullptr && mManager->mApp != nullptr) mManager->mApp->__SetCursor(kTextCursor);
}

void EditWidget::MouseLeave() {
  Widget::MouseLeave();
  if (mManager != nullptr && mManager->mApp != nullptr) mManager->mApp->__SetCursor(CURSOR_POINTER);
}

// The caret has to be set before HiliteWord, which starts from it. A single click leaves no
// selection.
void EditWidget::MouseDown(int x, int y, int theBtnNum, int theClickCount) {
  (void)theBtnNum;
  mHilitePos = -1;
  mCursorPos = GetCharAt(x, y);
  if (theClickCount > 1) {
    mHadDoubleClick = true;
    HiliteWord();
  }
  MarkDirty();
  FocusCursor(false);
}

void EditWidget::MouseDrag(int x, int y) {
  // The first movement anchors the selection where the button went down; later ones move just the
  // caret.
  if (mHilitePos == -1) mHilitePos = mCursorPos;
  mCursorPos = GetCharAt(x, y);
  MarkDirty();
  FocusCursor(false);
}

void EditWidget::MouseUp(int x, int y, int theBtnNum, int theClickCount) {
  (void)theBtnNum;
  (void)theClickCount;
  if (mHilitePos == mCursorPos) mHilitePos = -1;
  // Dragging after a double click may have moved the caret, so the word under the release point is
  // selected afresh.
  if (mHadDoubleClick) {
    mHilitePos = -1;
    mCursorPos = GetCharAt(x, y);
    mHadDoubleClick = false;
    HiliteWord();
  }
  MarkDirty();
}

}  // namespace Fayn
