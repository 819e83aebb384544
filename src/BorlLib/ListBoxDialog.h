// A modal OK/CANCEL dialog with a list of lines and a skinned scroll bar between the body and the buttons.
// It remembers the chosen line as text, clicks on presses and on choosing another line, takes a double
// click on a line as OK and scrolls one line per wheel notch.
#pragma once

#include "BorlLib/DialogEx.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/ListListener.h"

namespace Fayn {
class Font;
class ListWidget;
}  // namespace Fayn

namespace BorlLib {

class FaynScrollbarWidget;

class ListBoxDialog : public DialogEx, public Fayn::ListListener {
 public:
  // Both owned; children only while the dialog is in a widget manager.
  FaynScrollbarWidget* mListScrollbar;
  int mListTopGap;
  int mClickSound;
  // 1 for the low-resolution art, 2 for the high-resolution art.
  int mScale;
  // Added to the computed list and scroll-bar rectangle; owners set it.
  Fayn::TRect<int> mListRectAdjust{0, 0, 0, 0};
  Fayn::ListWidget* mList;
  // The chosen line after OK; empty after CANCEL.
  Fayn::FaynString mSelectedText;
  // Added to the button font's height when the buttons have no image.
  int mButtonTextExtra;

 public:
  ListBoxDialog(int theDialogId, const Fayn::FaynString& theHeader, const Fayn::FaynString& theLines,
                Fayn::Image* theBoxImage, Fayn::Image* theButtonImage, Fayn::Font* theListFont,
                int theClickSound, int (*theListColors)[3], int theScale);
  ~ListBoxDialog() override;

  // Rebuilds the list's lines; derived dialogs fill it here.
  virtual void ResetListWidget();
  void ListClicked(int theId, int theIdx, int theClickCount) override;

  void AddedToManager(Fayn::WidgetManager* theManager) override;
  void RemovedFromManager(Fayn::WidgetManager* theManager) override;
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  void Resize(const Fayn::TRect<int>& theRect) override;
  void MouseWheel(int theDelta) override;
  int GetPreferredHeight(int theWidth) override;
  void ButtonPress(int theId) override;
  void ButtonDepress(int theId) override;
  using DialogEx::ButtonPress;

 private:
  int ListFontHeight();
};

}  // namespace BorlLib
