// The power-up help: a modal dialog (id 9) listing the seven power-up balls with their names and what they
// do, in two columns, with an OK button. It zooms in when opened and out when OK is released, then the
// application removes it.
#pragma once

#include "Corvane/Map/GenericHelpItem.h"

#include "BorlLib/DialogEx.h"

#include <vector>

namespace Fayn {

class DialogButton;

class GenericHelp : public BorlLib::DialogEx {
 public:
  DialogButton* mOkButton = nullptr;  // a child widget
  std::vector<GenericHelpItem> mItems;

 public:
  // Reads the colour-blind option as it is now.
  GenericHelp();
  GenericHelp(const GenericHelp&) = delete;
  GenericHelp& operator=(const GenericHelp&) = delete;
  ~GenericHelp() override;

  void RemoveAllWidgets(bool doDelete = false, bool recursive = false) override;
  // Taken away without its OK (replaced, or the game ending): the application is told all the same, so
  // it never keeps a pointer to a deleted help.
  void RemovedFromManager(WidgetManager* theManager) override;
  void Draw(Graphics* g) override;
  // The darkened screen behind the zoomed dialog, then the dialog.
  void DrawAll(ModalFlags* theFlags, Graphics* g) override;
  // OK released: zooms away without taking the mouse any more and tells the application, once.
  void ButtonDepress(int theId) override;

 private:
  bool mClosing = false;  // the application has been told
};

}  // namespace Fayn
