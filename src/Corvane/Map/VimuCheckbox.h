// The game's check box: the framework's box with a text label, sized to its label and panel. So far what
// its maker sets up; its own drawing and hover feedback come with the game's dialogs.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/Checkbox.h"

#include <cstdint>

namespace Fayn {

class VimuCheckbox : public Checkbox {
 public:
  FaynString mLabel;
  int32_t mLabelWidth = 0;  // the label's width in the dialog-button font; 0 without the font
  bool mDrawBox = true;     // owners may hide the panel behind the box

 public:
  // A width of -1 fits the label beside the box, at least the panel's width.
  VimuCheckbox(int theId, CheckboxListener* theListener, const FaynString& theLabel, int theWidth = -1);
};

}  // namespace Fayn
