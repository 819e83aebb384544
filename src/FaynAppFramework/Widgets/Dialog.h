// The framework's message box: a nine-slice or plain box with a centred header, word-wrapped body lines, a
// centred footer and up to two buttons along the bottom. It can be dragged by its body and be modal, and
// reports its buttons to the application's dialog listener as (dialog id, button id) pairs.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Insets.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <climits>

namespace Fayn {

class DialogButton;
class DialogListener;
class Font;
class Image;

// Default button labels; the application's string properties may replace them.
extern FaynString DIALOG_YES_STRING;
extern FaynString DIALOG_NO_STRING;
extern FaynString DIALOG_OK_STRING;
extern FaynString DIALOG_CANCEL_STRING;

// Header, body and footer text, button label and its hover colour, plain box fill and outline. Every
// dialog made rewrites the two label rows to suit its button image, so later readers see that too.
extern int gDialogColors[7][3];

class Dialog : public Widget, public ButtonListener {
 public:
  enum {
    COLOR_HEADER,
    COLOR_LINES,
    COLOR_FOOTER,
    COLOR_BUTTON_TEXT,
    COLOR_BUTTON_TEXT_HILITE,
    COLOR_BKG,
    COLOR_OUTLINE,
    NUM_COLORS
  };
  // Button modes.
  enum { BUTTONS_NONE = 0, BUTTONS_YES_NO = 1, BUTTONS_OK_CANCEL = 2, BUTTONS_FOOTER = 3 };
  // Button ids: YES or OK (or the footer button), NO or CANCEL.
  enum { ID_YES = 1000, ID_NO = 1001, ID_OK = 1000, ID_CANCEL = 1001 };
  static constexpr int kNoResult = INT_MAX;

  // Not owned; the application's when there is one. Null: the buttons report to no one.
  DialogListener* mResultListener;
  // Nine-slice box; null draws a plain box. Not owned.
  Image* mBoxImage;
  // Both owned through the child list.
  DialogButton* mFirstButton = nullptr;
  DialogButton* mSecondButton = nullptr;
  FaynString mHeaderText;
  // One line below the body, or the label of the single button in mode 3.
  FaynString mFooterText;
  FaynString mLinesText;
  int mButtonMode;
  // Both owned.
  Font* mHeaderFont = nullptr;
  Font* mLinesFont = nullptr;
  // 0 centred, 1 right-aligned, any other value left-aligned.
  int mLinesJustify = 0;
  int mLineSpacingExtra = 0;
  int mButtonHeight;
  // Where the box sits inside the widget, and text and buttons inside the box.
  Insets mBoxInsets{0, 0, 0, 0};
  Insets mTextInsets{24, 24, 24, 24};
  int mHeaderGap = 10;
  bool mDragging = false;
  int mDragAnchorX = 0;
  int mDragAnchorY = 0;
  int mDialogId;
  bool mModal;
  // The last button activated.
  int mResult = kNoResult;
  int mButtonGap = 8;
  int mButtonMargin = 0;

 public:
  Dialog(Image* theBoxImage, Image* theButtonImage, int theDialogId, bool isModal,
         const FaynString& theHeader, const FaynString& theLines, const FaynString& theFooter,
         int theButtonMode);
  ~Dialog() override;

  virtual void SetButtonFont(Font* theFont);
  virtual void SetHeaderFont(Font* theFont);
  virtual void SetLinesFont(Font* theFont);
  virtual int GetPreferredHeight(int theWidth);
  virtual bool IsModal();
  // Runs the main loop until a button answers, the dialog leaves its manager or the loop ends.
  virtual int WaitForResult(bool autoKill = false);
  void ButtonPress(int theId) override;
  void ButtonDepress(int theId) override;
  void ButtonDownTick(int theId) override;
  using ButtonListener::ButtonPress;

  void EnsureFonts();

  void Update() override;
  void Draw(Graphics* g) override;
  void SetColor(int theIdx, const Color& theColor) override;
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  using Widget::MouseDown;
  using Widget::Resize;
  void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
  using Widget::MouseUp;
  void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;
  void MouseDrag(int x, int y) override;
};

}  // namespace Fayn
