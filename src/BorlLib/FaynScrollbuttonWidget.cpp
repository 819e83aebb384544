/*
 * Picks grey for a disabled button and orange otherwise, then leaves the drawing itself to the
 * framework's DrawArrowButton.
 */
#include "BorlLib/FaynScrollbuttonWidget.h"

namespace BorlLib {

FaynScrollbuttonWidget::FaynScrollbuttonWidget(int theId, Fayn::ButtonListener* theButtonListener)
    : Fayn::ScrollbuttonWidget(theId, theButtonListener, 0) {}

void FaynScrollbuttonWidget::Draw(Fayn::Graphics* g) {
  const Fayn::Color anArrowColor = mDisabled ? Fayn::Color(132, 132, 132) : Fayn::Color(231, 173, 24);
  DrawArrowButton(g, anArrowColor, mHorizontal, mId == 0);
}

}  // namespace BorlLib
