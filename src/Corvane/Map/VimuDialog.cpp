#include "Corvane/Map/VimuDialog.h"

#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

namespace Fayn {

namespace {

// Lengths of the 800 by 600 layout, doubled with the high-resolution art.
int Scaled(int n) { return GameUsesHighResArt() ? n * 2 : n; }

int WidthOf(int theId) {
  Image* anImage = GetImageById(theId);
  return anImage != nullptr ? anImage->GetWidth() : 0;
}

int HeightOf(int theId) {
  Image* anImage = GetImageById(theId);
  return anImage != nullptr ? anImage->GetHeight() : 0;
}

// Opening: a pop from nothing past full size and back, 30 updates.
const char* const kOpenCurve = "b+0,2,0.033333,1,####        cY### >P###";
// Closing: shrinks to nothing in 20 updates.
const char* const kCloseCurve = "b+0,1,0.05,1,~###         ~#A5t";

}  // namespace

VimuDialog::VimuDialog(int theId, bool isModal, const FaynString& theHeader, const FaynString& theLines,
                       const FaynString& theFooter, int theButtonMode)
    : DialogEx(GetImageById(IMAGE_GUI_DIALOG_BOX_ID), GetImageById(IMAGE_GUI_DIALOG_BUTTON_ID), theId,
               isModal, theHeader, theLines, theFooter, theButtonMode) {
  mMinWidth = WidthOf(IMAGE_GUI_D10_ID) + WidthOf(IMAGE_GUI_D12_ID) + WidthOf(IMAGE_GUI_D02_ID);
  mMinHeight = HeightOf(IMAGE_GUI_D12_ID) + HeightOf(IMAGE_GUI_D13_ID);
  mPriority = 2;
  mBoxInsets = Insets(Scaled(16), Scaled(61), Scaled(18), Scaled(50));
  mTextInsets = Insets(Scaled(14), Scaled(50), Scaled(14), Scaled(10));
  mHasTransparencies = true;
  mHasAlpha = true;
  mScaleCurve.SetCurve(kOpenCurve);
}

void VimuDialog::GetSize(int* theWidth, int* theHeight) {
  Image* aButton = GetImageById(IMAGE_GUI_DIALOG_BUTTON_ID);
  *theWidth += mBoxInsets.mLeft + mBoxInsets.mRight + mTextInsets.mLeft + mTextInsets.mRight + 4;
  *theHeight += mBoxInsets.mTop + mBoxInsets.mBottom + mTextInsets.mTop + mTextInsets.mBottom + mHeaderGap +
                (aButton != nullptr ? aButton->GetCelHeight() : 0) + Scaled(40);
}

void VimuDialog::Kill() {
  mScaleCurve.SetCurve(kCloseCurve);
  mFlagsMod.mRemoveFlags |= WIDGET_FLAG_MOUSE;
}

void VimuDialog::MouseDrag(int x, int y) {
  if (mDraggable) DialogEx::MouseDrag(x, y);
}

}  // namespace Fayn
