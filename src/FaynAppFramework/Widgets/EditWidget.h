// A one-line text field: a blinking caret, a selection made with Shift and the arrows, the mouse or a
// double click, word jumps with Control, cut, copy and paste through the application's clipboard, one
// toggling undo step, a password mask and limits on length and pixel width. It scrolls sideways to keep
// the caret in view. Its listener hears Return and may veto keys, characters and whole texts.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <vector>

namespace Fayn {

class EditListener;
class Font;

// Background, outline, text, selection and caret background, selected text.
extern int gEditWidgetColors[5][3];

class EditWidget : public Widget {
 public:
  // Another font the text must fit: a text too wide in it loses its last characters.
  struct WidthCheck {
    // Owned.
    Font* mFont;
    // 0 or less: the widget's own limit applies.
    int mMaxPixels;
  };

  int mId;
  FaynString mString;
  // Cache of the masked text.
  FaynString mPasswordDisplayString;
  // Owned.
  Font* mFont = nullptr;
  // Left and right inset of the text clip; also shifts the caret and selection box.
  int mClipInset = 4;
  int mTextX = 4;
  int mHiliteOffsetX = 0;
  int mHiliteExtraWidth = 0;
  std::vector<WidthCheck> mWidthCheckList;
  // Not owned; null behaves as a listener that allows everything.
  EditListener* mEditListener;
  bool mShowingCursor = false;
  // Draws caret and selection even without focus.
  bool mDrawSelOverride = false;
  bool mHadDoubleClick = false;
  int mCursorPos = 0;
  // The selection's other end; -1 for none.
  int mHilitePos = -1;
  int mBlinkAcc = 0;
  // Updates per caret phase, less one.
  int mBlinkDelay = 40;
  // First visible character.
  int mLeftPos = 0;
  // -1 for no limit.
  int mMaxChars = -1;
  // 0 or less for no limit.
  int mMaxPixels = -1;
  // When not 0 every character shows as this one.
  wchar_t mPasswordChar = 0;
  FaynString mUndoString;
  int mUndoCursor = 0;
  int mUndoHilitePos = 0;
  // Where the last typed or erased character was, so a run of them forms one undo step.
  int mLastModifyIdx = 0;

 public:
  EditWidget(int theId, EditListener* theEditListener);
  ~EditWidget() override;

  virtual void ProcessKey(KeyCode theKey, wchar_t theChar);
  virtual void HiliteWord();
  // Keeps duplicates; the width-check font (when given) replaces every earlier check.
  virtual void SetFont(Font* theFont, Font* theWidthCheckFont = nullptr);
  // Selects the whole new text with the caret at its end; no limits, no listener, no undo step.
  virtual void SetText(const FaynString& theText, bool leftPosToZero = true);
  virtual bool IsPartOfWord(wchar_t theChar);
  virtual int GetCharAt(int x, int y);
  virtual void FocusCursor(bool bigJump);

  // What is shown, measured, hit-tested and copied: the text or its mask.
  FaynString& GetDisplayString();
  void UpdateCaretPos();
  void EnforceMaxPixels();
  void AddWidthCheckFont(Font* theFont, int theMaxPixels = -1);
  void ClearWidthCheckFonts();

  void MarkDirty() override;
  void Update() override;
  void Draw(Graphics* g) override;
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  using Widget::Resize;
  bool WantsFocus() override;
  void GotFocus() override;
  void LostFocus() override;
  void KeyChar(wchar_t theChar) override;
  void KeyDown(KeyCode theKey) override;
  void MouseEnter() override;
  void MouseLeave() override;
  using Widget::MouseDown;
  void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
  using Widget::MouseUp;
  void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;
  void MouseDrag(int x, int y) override;

 private:
  bool AllowKey(KeyCode theKey);
  bool AllowChar(wchar_t theChar);
  bool AllowText();
  // Width of the display string's first theCount characters.
  int DisplayWidth(int theCount);
};

}  // namespace Fayn
