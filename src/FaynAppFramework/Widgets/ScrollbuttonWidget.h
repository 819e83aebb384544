// The arrow button at either end of a scroll bar: a bevelled face with a small triangle.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

namespace Fayn {

class ScrollbuttonWidget : public ButtonWidget {
 public:
  // Set by the bar.
  bool mHorizontal = false;
  // 0 follows the id; 1 forces an up arrow, 3 a left arrow; 3 and 4 force a horizontal arrow.
  int mType;

 public:
  ScrollbuttonWidget(int theId, ButtonListener* theButtonListener, int theType = 0);

  void Draw(Graphics* g) override;

  // The raised bevel of scroll-bar thumbs and buttons.
  static void DrawBevel(Graphics* g, int x, int y, int w, int h);

 protected:
  // The face, then an arrow of theArrowColor pointing left (horizontal) or up when pointsBack.
  void DrawArrowButton(Graphics* g, const Color& theArrowColor, bool isHorizontal, bool pointsBack);
};

}  // namespace Fayn
