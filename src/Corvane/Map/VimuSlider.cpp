/*
 * Puts a labelled panel behind the framework slider. The label is measured once in the
 * constructor, and Draw uses that width to place it. The panel goes down first and the base slider
 * draws last, so that track and thumb end up on top.
 */
#include "Corvane/Map/VimuSlider.h"

#include "Corvane/Map/DialogFrame.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

namespace Fayn {

VimuSlider::VimuSlider(int theId, SliderListener* theListener, const FaynString& theLabel)
    : Slider(GetImageById(IMAGE_GUI_SLIDER_TRACK_ID), GetImageById(IMAGE_GUI_SLIDER_THUMB_ID), theId,
             theListener),
      mLabel(theLabel) {
  if (Font* aFont = GetFontById(FONT_DIALOG_BTN_BROWN_ID); aFont != nullptr)
    mLabelWidth = aFont->StringWidth(mLabel);
  mHasTransparencies = true;
  mHasAlpha = true;
}

void VimuSlider::Draw(Graphics* g) {
  g->PushState();
  // The panel starts left of and above the slider's rectangle, so the usual clip would cut it off.
  g->ClearClipRect();
  Font* aFont = GetFontById(FONT_DIALOG_BTN_BROWN_ID);
  g->SetFont(aFont);
  g->SetColor(Color(255, 255, 255));
  const int aSideRoom = DialogScaleNum(20);
  const int aPanelHeight = mHeight + DialogScaleNum(30);
  // At a scale of 1 a slider 300 wide gets a panel 320 wide, from x -10 to 310.
  if (Image* aPanel = GetImageById(IMAGE_GUI_DIALOG_MARQUE_BOX_ID); aPanel != nullptr)
    g->DrawImage(aPanel, -aSideRoom / 2, -DialogScaleNum(8), mWidth + aSideRoom, aPanelHeight);
  if (aFont != nullptr)
    g->WriteString(mLabel, (mWidth + aSideRoom - mLabelWidth) / 2,
                   aFont->GetAscent() + aPanelHeight - DialogScaleNum(12) - aFont->GetHeight());
  // Gives the base slider back the clip, font and colour it would have had without the panel.
  g->PopState();
  Slider::Draw(g);
}

void VimuSlider::MouseEnter() {
  Slider::MouseEnter();
  MarkDirty();
}

void VimuSlider::MouseLeave() {
  Slider::MouseLeave();
  MarkDirty();
}

}  // namespace Fayn
