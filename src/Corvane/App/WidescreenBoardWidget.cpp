/*
 * Takes mouse input for the strips beside the board and passes it on with x moved left by the
 * scaled margin of 80; without a board, input is dropped and no point counts as visible.
 */
#include "Corvane/App/WidescreenBoardWidget.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"

#include "FaynAppFramework/Widgets/WidgetFlags.h"

#include <climits>

WidescreenBoardWidget::WidescreenBoardWidget(Fayn::GameApp* theApp) : mApp(theApp) {
  mFlagsMod.mAddFlags |= Fayn::WIDGET_FLAG_UPDATE | Fayn::WIDGET_FLAG_DRAW;
  mZOrder = INT_MAX - 1;
}

void WidescreenBoardWidget::MouseMove(int x, int y) {
  if (Fayn::Board* aBoard = mApp->GetBoard(); aBoard != nullptr) aBoard->MouseMove(x - mApp->ScaleNum(80), y);
}

void WidescreenBoardWidget::MouseDown(int x, int y, int theClickCount) {
  if (Fayn::Board* aBoard = mApp->GetBoard(); aBoard != nullptr)
    aBoard->MouseDown(x - mApp->ScaleNum(80), y, theClickCount);
}

bool WidescreenBoardWidget::IsPointVisible(int x, int) {
  if (mApp->GetBoard() == nullptr) return false;
  // Unscaled and 800 wide, 79 and 881 are visible, 80 to 880 are not.
  return x < mApp->ScaleNum(80) || x > mApp->mWidth + mApp->ScaleNum(80);
}
