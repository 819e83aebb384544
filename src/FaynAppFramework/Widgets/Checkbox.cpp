/*
 * Keeps one boolean, which a press flips and SetChecked sets. Both store the new state before
 * calling the listener, so IsChecked already agrees with the value it is told.
 */
#include "FaynAppFramework/Widgets/Checkbox.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/CheckboxListener.h"

namespace Fayn {

Checkbox::Checkbox(Image* theUncheckedImage, Image* theCheckedImage, int theId, CheckboxListener* theListener)
    : mListener(theListener), mId(theId), mUncheckedImage(theUncheckedImage), mCheckedImage(theCheckedImage) {
  mFingerCursor = true;
}

// The listener is told even when the value did not change; pass false for tellListener to set the
// box silently.
void Checkbox::SetChecked(bool checked, bool tellListener) {
  mChecked = checked;
  if (tellListener && mListener != nullptr) mListener->CheckboxChecked(mId, checked);
  MarkDirty();
}

bool Checkbox::IsChecked() { return mChecked; }

void Checkbox::MouseDown(int, int, int, int) {
  mChecked = !mChecked;
  if (mListener != nullptr) mListener->CheckboxChecked(mId, mChecked);
  MarkDirty();
}

void Checkbox::Draw(Graphics* g) {
  // A width in mCheckedRect selects the single sheet, otherwise both images are required. One
  // image without that rectangle matches no branch and draws nothing.
  if (mCheckedRect.mWidth == 0 && mCheckedImage != nullptr && mUncheckedImage != nullptr) {
    g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
  } else if (mCheckedRect.mWidth != 0 && mUncheckedImage != nullptr) {
    g->DrawImage(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
  } else if (mUncheckedImage == nullptr && mCheckedImage == nullptr) {
    g->SetColor(mOutlineColor);
    g->WinFillRect(0, 0, mWidth, mHeight);
    g->SetColor(mBkgColor);
    // The one-pixel inset leaves the outline colour visible as a border.
    g->WinFillRect(1, 1, mWidth - 2, mHeight - 2);
    if (mChecked) {
      g->SetColor(mCheckColor);
      g->DrawLine(1, 1, mWidth - 2, mHeight - 2);
      g->DrawLine(mWidth - 1, 1, 1, mHeight - 2);
    }
  }
}

}  // namespace Fayn
