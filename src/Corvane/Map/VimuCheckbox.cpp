#include "Corvane/Map/VimuCheckbox.h"

#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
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
    theWidth = mLabelWidth + (aBox != nullptr ? aBox->GetCelWidth() : 0) + 6;
    if (aPanel != nullptr) theWidth = std::max(theWidth, aPanel->GetWidth());
  }
  Resize(0, 0, theWidth, aPanel != nullptr ? aPanel->GetHeight() : 0);
}

}  // namespace Fayn
