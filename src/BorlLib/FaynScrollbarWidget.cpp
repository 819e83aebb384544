/*
 * Paints the bar's track and thumb through the framework's own helpers and supplies the arrow
 * buttons.
 */
#include "BorlLib/FaynScrollbarWidget.h"

#include "BorlLib/FaynScrollbuttonWidget.h"

namespace BorlLib {

FaynScrollbarWidget::FaynScrollbarWidget(int theId, Fayn::ScrollListener* theScrollListener)
    : Fayn::ScrollbarWidget(theId, theScrollListener) {
  SetDisabled(true);
  // The ids choose the arrows: 0 points up or left, 1 points down or right.
  SetButtons(new FaynScrollbuttonWidget(0, this), new FaynScrollbuttonWidget(1, this));
}

void FaynScrollbarWidget::Draw(Fayn::Graphics* g) { DrawTrack(g, mBGColor); }

void FaynScrollbarWidget::DrawThumb(Fayn::Graphics* g, int theX, int theY, int theWidth, int theHeight) {
  Fayn::ScrollbuttonWidget::DrawBevel(g, theX, theY, theWidth, theHeight);
}

}  // namespace BorlLib
