/*
 * Paints the arrow buttons with plain filled rectangles, without images. Draw works out the
 * direction from the id, the type and the bar's orientation, then DrawArrowButton paints the face
 * and the triangle. DrawBevel is static so that the scroll bar can give its thumb the same look.
 */
#include "FaynAppFramework/Widgets/ScrollbuttonWidget.h"

#include "FaynAppFramework/Drawing/Graphics.h"

namespace Fayn {

namespace {

const Color kFace(212, 212, 212);
const Color kShadow(132, 132, 132);

}  // namespace

ScrollbuttonWidget::ScrollbuttonWidget(int theId, ButtonListener* theButtonListener, int theType)
    : ButtonWidget(theId, theButtonListener), mType(theType) {}

void ScrollbuttonWidget::DrawBevel(Graphics* g, int x, int y, int w, int h) {
  g->SetColor(kFace);
  g->WinFillRect(x, y, w, h);
  g->SetColor(Color(255, 255, 255));
  g->WinFillRect(x + 1, y + 1, w - 2, 1);
  g->WinFillRect(x + 1, y + 1, 1, h - 2);
  g->SetColor(Color(0, 0, 0));
  g->WinFillRect(x, y + h - 1, w, 1);
  g->WinFillRect(x + w - 1, y, 1, h);
  // Painted after the white lines, so the shadow takes the two corner pixels where they meet.
  g->SetColor(kShadow);
  g->WinFillRect(x + 1, y + h - 2, w - 2, 1);
  g->WinFillRect(x + w - 2, y + 1, 1, h - 2);
}

void ScrollbuttonWidget::DrawArrowButton(Graphics* g, const Color& theArrowColor, bool isHorizontal,
                                         bool pointsBack) {
  const int w = mWidth, h = mHeight;
  g->SetColor(kFace);
  g->WinFillRect(0, 0, w, h);
  int d = 0;
  if (mIsDown && mIsOver && !mDisabled) {
    g->SetColor(kShadow);
    g->DrawRect(0, 0, w - 1, h - 1);
    // Moves the arrow one pixel right and down while the button is held.
    d = 1;
  } else {
    DrawBevel(g, 0, 0, w, h);
  }
  g->SetColor(theArrowColor);
  // Four strips of 1, 3, 5 and 7 pixels form the triangle. On a 16 by 16 button an up arrow has
  // its tip at row 6 and its base at row 9; a down arrow runs from 9 back to 6.
  for (int i = 0; i < 4; ++i) {
    if (isHorizontal) {
      const int x = pointsBack ? (w - 4) / 2 + i + d : (w - 4) / 2 - i + d + 3;
      g->WinFillRect(x, h / 2 - i + d - 1, 1, 2 * i + 1);
    } else {
      const int y = pointsBack ? (h - 4) / 2 + i + d : (h - 4) / 2 - i + d + 3;
      g->WinFillRect(w / 2 - i + d - 1, y, 2 * i + 1, 1);
    }
  }
}

void ScrollbuttonWidget::Draw(Graphics* g) {
  const bool isHorizontal = mHorizontal || mType == 3 || mType == 4;
  const bool pointsBack = isHorizontal ? mId == 0 || mType == 3 : mId == 0 || mType == 1;
  DrawArrowButton(g, mDisabled ? kShadow : Color(0, 0, 0), isHorizontal, pointsBack);
}

}  // namespace Fayn
