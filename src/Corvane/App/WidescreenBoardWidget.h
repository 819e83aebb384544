// The margin widget of a wide display: it lies 80 logical units beyond each side of the logical screen, in
// front of the ordinary widgets, and hands the mouse in the side margins to the playfield. It draws
// nothing; a point inside the logical screen falls through to the widgets below it.
#pragma once

#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {
class GameApp;
}

class WidescreenBoardWidget : public Fayn::Widget {
 public:
  Fayn::GameApp* mApp;  // not owned

  explicit WidescreenBoardWidget(Fayn::GameApp* theApp);

  // Moves and presses reach the board in its own coordinates (x less the left margin): a press in the
  // left margin arrives with a negative x. Nothing without a board.
  using Fayn::Widget::MouseDown;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int theClickCount) override;
  // Only the margins take the mouse, and only while there is a board.
  bool IsPointVisible(int x, int y) override;
};

// The one margin widget, made with the first playfield shown; owned by the application.
inline WidescreenBoardWidget* gWidescreenBoardWidget = nullptr;
