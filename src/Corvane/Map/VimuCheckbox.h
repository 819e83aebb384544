// The game's check box: the framework's box with a text label, drawn on the dialog marquee panel, sized to
// its label and panel, with a rollover look while the mouse is over it.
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

  void Draw(Graphics* g) override;
  // Redrawn at once, so the rollover look follows the mouse.
  void MouseEnter() override;
  void MouseLeave() override;
};

}  // namespace Fayn
