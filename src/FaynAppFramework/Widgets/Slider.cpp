/*
 * Maps the value from 0 to 1 onto the thumb's free travel, which is the slider's length minus the
 * thumb's, and back again during a drag. A press on the thumb records the grab point and sets
 * mDragging, and MouseDrag acts only while that is set. A press on the track moves the thumb
 * without starting a drag, and the listener hears of it at MouseUp.
 */
#include "FaynAppFramework/Widgets/Slider.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/SliderListener.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>

namespace Fayn {

namespace {

const int kCursorPointer = 0;
const int kCursorDragging = 2;

}  // namespace

Slider::Slider(Image* theTrackImage, Image* theThumbImage, int theId, SliderListener* theListener)
    : mListener(theListener), mId(theId), mTrackImage(theTrackImage), mThumbImage(theThumbImage) {}

void Slider::SetValue(double theValue) {
  mValue = std::clamp(theValue, 0.0, 1.0);
  MarkDirtyFull();
}

bool Slider::HasTransparencies() { return true; }

void Slider::SetCursor(int theCursorNum) {
  // Does nothing while the slider belongs to no manager.
  if (mManager != nullptr && mManager->mApp != nullptr) mManager->mApp->__SetCursor(theCursorNum);
}

// Reads mThumbImage unchecked, so callers must rule out null first.
int Slider::ThumbPos() {
  if (mHorizontal) return static_cast<int>((mWidth - mThumbImage->GetCelWidth()) * mValue);
  return static_cast<int>((mHeight - mThumbImage->GetCelHeight()) * mValue);
}

bool Slider::IsOverThumb(int x, int y) {
  const int aPos = ThumbPos();
  if (mHorizontal) return x >= aPos && x < aPos + mThumbImage->GetCelWidth();
  return y >= aPos && y < aPos + mThumbImage->GetCelHeight();
}

void Slider::MouseDown(int x, int y, int) {
  if (mThumbImage == nullptr) return;
  if (IsOverThumb(x, y)) {
    SetCursor(kCursorDragging);
    mDragging = true;
    if (mHorizontal)
      mRelX = x - ThumbPos();
    else
      mRelY = y - ThumbPos();
    return;
  }
  // On the track: the thumb jumps. A slider without length keeps its value.
  const int aLength = mHorizontal ? mWidth : mHeight;
  if (aLength == 0) return;
  // Divides by the full length, not the travel: on a slider of 200 with a thumb of 20, a press at
  // 50 gives 0.25 and puts the thumb at 45, under the pointer.
  SetValue(static_cast<double>(mHorizontal ? x : y) / aLength);
}

void Slider::MouseMove(int x, int y) {
  if (mThumbImage == nullptr) return;
  SetCursor(IsOverThumb(x, y) ? kCursorDragging : kCursorPointer);
}

void Slider::MouseDrag(int x, int y) {
  if (!mDragging || mThumbImage == nullptr) return;
  const int aTravel =
      mHorizontal ? mWidth - mThumbImage->GetCelWidth() : mHeight - mThumbImage->GetCelHeight();
  // Without travel the thumb cannot move.
  if (aTravel == 0) return;
  const double anOldValue = mValue;
  const int aPos = mHorizontal ? x - mRelX : y - mRelY;
  // With a travel of 180 and the thumb grabbed 5 pixels in, the pointer at 95 gives 90 / 180 =
  // 0.5. Set directly rather than through SetValue, which does not notify; the listener is called
  // just for real changes.
  mValue = std::clamp(static_cast<double>(aPos) / aTravel, 0.0, 1.0);
  if (mValue != anOldValue) {
    if (mListener != nullptr) mListener->SliderVal(mId, mValue);
    MarkDirtyFull();
  }
}

void Slider::MouseUp(int, int) {
  if (mThumbImage == nullptr) return;
  mDragging = false;
  SetCursor(kCursorPointer);
  if (mListener != nullptr) mListener->SliderVal(mId, mValue);
}

void Slider::MouseLeave() {
  // During a drag the pointer may leave the slider, and the dragging cursor stays until the
  // release.
  if (!mDragging) SetCursor(kCursorPointer);
}

void Slider::Draw(Graphics* g) {
  if (mTrackImage != nullptr) {
    if (mHorizontal) {
      const int pw = mTrackImage->GetWidth() / 3;
      const int ph = mTrackImage->GetHeight();
      const int ty = (mHeight - ph) / 2;
      g->DrawImage(mTrackImage, 0, ty, TRect<int>(0, 0, pw, ph));
      g->PushState();
      // Cuts the last tile where the end cap begins; PopState lifts the clip before the cap is
      // drawn.
      g->ClipRect(pw, ty, mWidth - 2 * pw, ph);
      // The count rounds up: with pieces of 10 and a width of 105, 94 / 10 = 9 tiles cover the
      // middle 85 pixels. Testing pw first avoids a division by zero for an image under 3 pixels
      // wide.
      for (int i = 0; pw > 0 && i < (mWidth - pw - 1) / pw; ++i)
        g->DrawImage(mTrackImage, pw + i * pw, ty, TRect<int>(pw, 0, pw, ph));
      g->PopState();
      g->DrawImage(mTrackImage, mWidth - pw, ty, TRect<int>(2 * pw, 0, pw, ph));
    } else {
      const int pw = mTrackImage->GetWidth();
      const int ph = mTrackImage->GetHeight() / 3;
      g->DrawImage(mTrackImage, 0, 0, TRect<int>(0, 0, pw, ph));
      g->PushState();
      g->ClipRect(0, ph, pw, mHeight - 2 * ph);
      for (int j = 0; ph > 0 && j < (mHeight - ph - 1) / ph; ++j)
        g->DrawImage(mTrackImage, 0, ph + j * ph, TRect<int>(0, ph, pw, ph));
      g->PopState();
      g->DrawImage(mTrackImage, 0, mHeight - ph, TRect<int>(0, 2 * ph, pw, ph));
    }
  }
  if (mThumbImage != nullptr) {
    if (mHorizontal)
      g->DrawImage(mThumbImage, ThumbPos(), (mHeight - mThumbImage->GetCelHeight()) / 2);
    else
      g->DrawImage(mThumbImage, (mWidth - mThumbImage->GetCelWidth()) / 2, ThumbPos());
  }
}

}  // namespace Fayn
