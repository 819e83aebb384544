/*
 * Measures the label once, when the box is built, and draws from that stored width and the current
 * checked and hover state. Changing mLabel later means measuring mLabelWidth again, or the text is
 * no longer centred. Images and the font are looked up by id at each draw, and a missing one is
 * skipped.
 */
#include "Corvane/Map/VimuCheckbox.h"

#include "Corvane/Resources/ResourceTable.h"

#include "Corvane/Map/DialogFrame.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

VimuCheckbox::VimuCheckbox(int theId, CheckboxListener* theListener, const FaynString& theLabel, int theWidth)
    : Checkbox(GetImageById(IMAGE_GUI_CHECK_BUTTON_OFF_ID), GetImageById(IMAGE_GUI_CHECK_BUTTON_OFF_ID),
               theId, theListener),
      mLabel(theLabel) {
  if (Font* aFont = GetFontById(FONT_DIALOG_BTN_BROWN_ID); aFont != nullptr)
    mLabelWidth = aFont->StringWidth(mLabel);
  Image* aBox = GetImageById(IMAGE_GUI_CHECK_BUTTON_OFF_ID);
  Image* aPanel = GetImageById(IMAGE_GUI_DIALOG_MARQUE_BOX_ID);
  if (theWidth == -1) {
    // A label of 120 and a box cel of 40 need 166 pixels; a panel 200 wide raises that to 200.
    theWidth = mLabelWidth + (aBox != nullptr ? aBox->GetCelWidth() : 0) + 6;
    if (aPanel != nullptr) theWidth = std::max(theWidth, aPanel->GetWidth());
  }
  Resize(0, 0, theWidth, aPanel != nullptr ? aPanel->GetHeight() : 0);
}

void VimuCheckbox::Draw(Graphics* g) {
  int aStateId = mChecked ? IMAGE_GUI_CHECK_BUTTON_ON_ID : IMAGE_GUI_CHECK_BUTTON_OFF_ID;
  if (mIsOver)
    aStateId = mChecked ? IMAGE_GUI_CHECK_BUTTON_ON_ROLLOVER_ID : IMAGE_GUI_CHECK_BUTTON_OFF_ROLLOVER_ID;
  Font* aFont = GetFontById(FONT_DIALOG_BTN_BROWN_ID);
  g->SetFont(aFont);
  g->SetColor(Color(255, 255, 255));
  if (Image* aPanel = GetImageById(IMAGE_GUI_DIALOG_MARQUE_BOX_ID); mDrawBox && aPanel != nullptr) {
    // Drawn first stretched over the whole widget, then again at its natural size from the top
    // left corner.
    g->DrawImage(aPanel, 0, 0, mWidth, mHeight);
    g->DrawImage(aPanel, 0, 0);
  }
  if (Image* aState = GetImageById(aStateId); aState != nullptr)
    g->DrawImage(aState, DialogScaleNum(2), DialogScaleNum(6));
  // The label sits 14 scaled units right of centre, leaving room for the box at the left edge.
  if (aFont != nullptr)
    g->WriteString(mLabel, (mWidth - mLabelWidth) / 2 + DialogScaleNum(14),
                   aFont->GetAscent() + (mHeight - aFont->GetHeight()) / 2);
}

void VimuCheckbox::MouseEnter() {
  Checkbox::MouseEnter();
  MarkDirty();
}

void VimuCheckbox::MouseLeave() {
  Checkbox::MouseLeave();
  MarkDirty();
}

}  // namespace Fayn
