// An underlined text link that acts as a button.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

namespace Fayn {

class HyperlinkWidget : public ButtonWidget {
 public:
  Color mColor = Color(255, 255, 255);
  Color mOverColor = Color(255, 255, 255);
  // Thickness in pixels.
  int mUnderlineSize = 1;
  // Distance below the baseline.
  int mUnderlineOffset = 3;

 public:
  HyperlinkWidget(int theId, ButtonListener* theListener);

  void Draw(Graphics* g) override;
  void MouseEnter() override;
  void MouseLeave() override;
};

}  // namespace Fayn
