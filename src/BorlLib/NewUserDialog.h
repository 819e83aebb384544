// Asks the player for a name: a prompt, one edit line that takes only the characters a name may hold (and
// the font can draw), with the first letter capitalised once, and OK or OK and CANCEL. OK stays disabled
// while the line holds a refused text. The outcome goes to a NewUserDialogListener, never to the
// application's dialog listener; the dialog stays open until its owner kills it.
#pragma once

#include "BorlLib/DialogEx.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/EditListener.h"

#include <cstdint>

namespace Fayn {
class EditWidget;
class Font;
class Widget;
}  // namespace Fayn

namespace BorlLib {

class NewUserDialogListener;

class NewUserDialog : public DialogEx, public Fayn::EditListener {
 public:
  // The focus before the dialog joined its manager; it gets the focus back when the dialog leaves.
  Fayn::Widget* mPrevFocus = nullptr;
  // May be null. Not owned.
  NewUserDialogListener* mNameListener;
  // 1 for the low-resolution art, 2 for the high-resolution art.
  int32_t mScale;
  // The first accepted text that is not empty still gets a capital first letter.
  bool mCapitalizePending = true;
  // Owned through the child list.
  Fayn::EditWidget* mEdit;
  Fayn::FaynString mPrompt;
  Fayn::Color mPromptColor = Fayn::Color::White;
  int32_t mPromptY;
  // -1: the edit line's pixel limit.
  int32_t mEditWidth = -1;
  // Added to the edit line's computed x, y and height.
  Fayn::TRect<int> mEditRectAdjust{0, 0, 0, 0};
  // Added to the buttons' widths at layout.
  int32_t mButtonWiden = 0;
  int32_t mOkOffsetX = 0;
  int32_t mCancelOffsetX = 0;
  // Set by the owner for the first-run greeting.
  bool mWelcome = false;

 public:
  // theButtonMode 2 gives OK and CANCEL; 1 and 3 a first button that becomes OK (1 keeps NO as CANCEL).
  NewUserDialog(int theButtonMode, int theDialogId, Fayn::Font* theFont, Fayn::Image* theBoxImage,
                Fayn::Image* theButtonImage, NewUserDialogListener* theListener,
                const Fayn::FaynString& theInitialName, int theScale);
  ~NewUserDialog() override;

  // Return in the edit line acts as OK, even while OK is disabled.
  void EditWidgetText(int theId, const Fayn::FaynString& theText) override;
  bool AllowChar(int theId, wchar_t theChar) override;
  // Enables OK for a text of allowed characters, disables it otherwise.
  bool AllowText(int theId, const Fayn::FaynString& theText) override;

  Fayn::FaynString GetName();

  void AddedToManager(Fayn::WidgetManager* theManager) override;
  void RemovedFromManager(Fayn::WidgetManager* theManager) override;
  void Draw(Fayn::Graphics* g) override;
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  using DialogEx::Resize;
  int GetPreferredHeight(int theWidth) override;
  void ButtonDepress(int theId) override;

 private:
  // The edit font draws it.
  bool FontHas(wchar_t theChar);
  void WidenButton(Fayn::DialogButton* theButton);
};

}  // namespace BorlLib
