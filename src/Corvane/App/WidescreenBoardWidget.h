// The margin widget of a wide display: it lies 80 logical units beyond each side of the logical screen, in
// front of the ordinary widgets, to hand clicks in the side margins to the playfield. So far it draws
// nothing and takes no point, so every click falls through to the widgets below it.
#pragma once

#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

#include <climits>

namespace Fayn {
class GameApp;
}

class WidescreenBoardWidget : public Fayn::Widget {
 public:
  Fayn::GameApp* mApp;  // not owned

  explicit WidescreenBoardWidget(Fayn::GameApp* theApp) : mApp(theApp) {
    mFlagsMod.mAddFlags |= Fayn::WIDGET_FLAG_UPDATE | Fayn::WIDGET_FLAG_DRAW;
    mZOrder = INT_MAX - 1;
  }

  bool IsPointVisible(int, int) override { return false; }
};

// The one margin widget, made with the first playfield shown; owned by the application.
inline WidescreenBoardWidget* gWidescreenBoardWidget = nullptr;
