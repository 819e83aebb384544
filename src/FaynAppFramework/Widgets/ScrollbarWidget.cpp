/*
 * Keeps mValue between 0 and the maximum minus the page size, and turns arrow presses, track
 * paging and thumb drags into SetValue calls. ClampValue is the shared gate: a new maximum, page
 * size or value passes through it, and it also switches the bar and its buttons on or off. The
 * thumb's size and place are not stored but computed from those three numbers, for drawing and hit
 * testing alike. SetHorizontal does not move the buttons, so ResizeScrollbar has to follow it.
 */
#include "FaynAppFramework/Widgets/ScrollbarWidget.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/ScrollListener.h"
#include "FaynAppFramework/Widgets/ScrollbuttonWidget.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

const int kMinThumbSize = 8;
// Paging repeats once the counter passes this, then every five updates; arrows on every tick.
const int kRepeatDelay = 24;
const int kPageRepeatRestart = 20;
const Color kTrackColor(232, 232, 232);
const Color kPagedColor(48, 48, 48);

}  // namespace

ScrollbarWidget::ScrollbarWidget(int theId, ScrollListener* theScrollListener)
    : mUpButton(nullptr), mDownButton(nullptr), mId(theId), mScrollListener(theScrollListener) {
  SetDisabled(true);
  // SetButtons deletes whatever the two pointers hold, which is why they are initialised to null.
  // Ids 0 and 1 are how ButtonPress and ButtonDownTick tell back from forward.
  SetButtons(new ScrollbuttonWidget(0, this), new ScrollbuttonWidget(1, this));
}

ScrollbarWidget::~ScrollbarWidget() {
  for (ScrollbuttonWidget* aButton : {mUpButton, mDownButton}) {
    if (aButton == nullptr) continue;
    RemoveWidget(aButton);
    delete aButton;
  }
}

// Takes ownership of both buttons, which must not be null. They start disabled whatever the bar's
// range, until the next ClampValue, and still need SetHorizontal and ResizeScrollbar for their
// direction and place.
void ScrollbarWidget::SetButtons(ScrollbuttonWidget* theUpButton, ScrollbuttonWidget* theDownButton) {
  for (ScrollbuttonWidget* aButton : {mUpButton, mDownButton}) {
    if (aButton == nullptr) continue;
    RemoveWidget(aButton);
    delete aButton;
  }
  mUpButton = theUpButton;
  mDownButton = theDownButton;
  mUpButton->SetDisabled(true);
  mDownButton->SetDisabled(true);
  AddWidget(mUpButton);
  AddWidget(mDownButton);
}

void ScrollbarWidget::RemoveAllWidgets(bool doDelete, bool recursive) {
  Widget::RemoveAllWidgets(doDelete, recursive);
  // The base call has then deleted the buttons along with the other children; clearing the
  // pointers keeps the destructor from deleting them again. Otherwise they stay set, as the
  // destructor still has to delete them.
  if (doDelete) {
    mUpButton = nullptr;
    mDownButton = nullptr;
  }
}

int ScrollbarWidget::UpButtonWidth() { return mUpButton != nullptr ? mUpButton->mWidth : 0; }

void ScrollbarWidget::SetInvisIfNoScroll(bool invisIfNoScroll) {
  mInvisIfNoScroll = invisIfNoScroll;
  if (!invisIfNoScroll) return;
  // Hides at once, even if the bar can scroll; the next ClampValue decides from the range.
  SetVisible(false);
  if (mDownButton != nullptr) mDownButton->SetVisible(false);
  if (mUpButton != nullptr) mUpButton->SetVisible(false);
}

void ScrollbarWidget::SetHorizontal(bool isHorizontal) {
  mHorizontal = isHorizontal;
  if (mUpButton != nullptr) mUpButton->mHorizontal = isHorizontal;
  if (mDownButton != nullptr) mDownButton->mHorizontal = isHorizontal;
}

void ScrollbarWidget::ResizeScrollbar(int theX, int theY, int theWidth, int theHeight) {
  Resize(theX, theY, theWidth, theHeight);
  if (mUpButton == nullptr || mDownButton == nullptr) return;
  if (mHorizontal) {
    mUpButton->Resize(0, 0, theHeight, theHeight);
    mDownButton->Resize(theWidth - theHeight, 0, theHeight, theHeight);
  } else {
    mUpButton->Resize(0, 0, theWidth, theWidth);
    mDownButton->Resize(0, theHeight - theWidth, theWidth, theWidth);
  }
}

void ScrollbarWidget::SetMaxValue(double theNewMaxValue) {
  mMaxValue = theNewMaxValue;
  ClampValue();
  MarkDirty();
}

// Clamps against the current maximum at once, so order matters when both grow. With value 6,
// maximum 10 and page 4, going to 20 and 12 keeps the 6 if the maximum is set first; page first
// gives 10 - 12 < 0 and resets the value to 0.
void ScrollbarWidget::SetPageSize(double theNewPageSize) {
  mPageSize = theNewPageSize;
  ClampValue();
  MarkDirty();
}

// A value out of range is reported twice, both times clamped: with maximum 10 and page 4,
// SetValue(9) makes ClampValue report 6, and then this method reports 6 again.
void ScrollbarWidget::SetValue(double theNewValue) {
  mValue = theNewValue;
  ClampValue();
  if (mScrollListener != nullptr) mScrollListener->ScrollPosition(mId, mValue);
  MarkDirty();
}

void ScrollbarWidget::ClampValue() {
  const double anOldValue = mValue;
  if (mValue > mMaxValue - mPageSize) mValue = mMaxValue - mPageSize;
  // Must come after the upper limit, which is negative when the page exceeds the maximum; the
  // value then ends at 0. NaN passes the comparison above, so it needs its own test.
  if (mValue < 0 || std::isnan(mValue)) mValue = 0;

  const bool canScroll = mMaxValue > mPageSize;
  SetDisabled(!canScroll);
  if (mUpButton != nullptr) mUpButton->SetDisabled(!canScroll);
  if (mDownButton != nullptr) mDownButton->SetDisabled(!canScroll);
  if (mInvisIfNoScroll) {
    SetVisible(canScroll);
    if (mDownButton != nullptr) mDownButton->SetVisible(canScroll);
    if (mUpButton != nullptr) mUpButton->SetVisible(canScroll);
  }
  if (mValue != anOldValue && mScrollListener != nullptr) mScrollListener->ScrollPosition(mId, mValue);
}

// With maximum 10 and page 4 this holds from value 5 on. It also holds for a bar with nothing to
// scroll.
bool ScrollbarWidget::AtBottom() { return mMaxValue - mPageSize - mValue <= 1.0; }

void ScrollbarWidget::GoToBottom() {
  mValue = mMaxValue - mPageSize;
  ClampValue();
  SetValue(mValue);
}

int ScrollbarWidget::GetTrackSize() { return (mHorizontal ? mWidth : mHeight) - 2 * UpButtonWidth(); }

int ScrollbarWidget::GetThumbSize() {
  if (mPageSize > mMaxValue) return 0;
  // A maximum of 0 (and so a page of 0) gives the minimum thumb.
  if (mMaxValue <= 0) return kMinThumbSize;
  // The thumb takes the page's share of the track, rounded: a track of 100 with page 10 and
  // maximum 40 gives 25. The clamp keeps the cast to int within range.
  const double aSize = 0.5 + GetTrackSize() * mPageSize / mMaxValue;
  return std::max(kMinThumbSize, static_cast<int>(std::clamp(aSize, 0.0, 1e9)));
}

int ScrollbarWidget::GetThumbPosition() {
  const double aValueRange = mMaxValue - mPageSize;
  const int aTravel = GetTrackSize() - GetThumbSize();
  // Nothing to scroll, or a thumb filling the track: it sits at the start.
  if (mPageSize > mMaxValue || aValueRange <= 0 || aTravel <= 0) return UpButtonWidth();
  // With buttons of 16, a track of 100, a thumb of 25 and a value range of 30, value 15 gives 0.5
  // + 15 * 75 / 30 = 38, so the thumb starts at 54.
  const double aPos = 0.5 + mValue * aTravel / aValueRange;
  return static_cast<int>(std::clamp(aPos, 0.0, double(aTravel))) + UpButtonWidth();
}

// The inverse of GetThumbPosition, without its rounding: in the same example position 54 gives 38
// * 30 / 75 = 15.2. Positions beyond the track are left to SetValue to clamp.
void ScrollbarWidget::SetThumbPosition(int thePosition) {
  const int aTravel = GetTrackSize() - GetThumbSize();
  // Without travel a drag cannot move the value.
  if (aTravel <= 0 || mMaxValue - mPageSize <= 0) return;
  SetValue((thePosition - UpButtonWidth()) * (mMaxValue - mPageSize) / aTravel);
}

int ScrollbarWidget::ThumbCompare(int x, int y) {
  const int p = mHorizontal ? x : y;
  const int aPos = GetThumbPosition();
  if (p < aPos) return -1;
  // The far edge belongs to the track. A thumb of size 0 is therefore never hit.
  if (p >= aPos + GetThumbSize()) return 1;
  return 0;
}

void ScrollbarWidget::ButtonPress(int theId) {
  mButtonAcc = 0;
  SetValue(theId == 0 ? mValue - 1 : mValue + 1);
}

void ScrollbarWidget::ButtonDepress(int) {}

void ScrollbarWidget::ButtonDownTick(int theId) {
  if (++mButtonAcc <= kRepeatDelay) return;
  SetValue(theId == 0 ? mValue - 1 : mValue + 1);
  // Put back to the limit so that the next tick passes it again; the first repeat comes on the
  // 25th tick after a press.
  mButtonAcc = kRepeatDelay;
}

void ScrollbarWidget::Update() {
  Widget::Update();
  if (mUpdateMode == 0) return;
  // The side of the thumb on which the pointer must still lie for paging to go on, in
  // ThumbCompare's terms.
  const int aSide = mUpdateMode == 1 ? -1 : 1;
  // The thumb has reached the pointer.
  if (ThumbCompare(mLastMouseX, mLastMouseY) != aSide) {
    mUpdateMode = 0;
    MarkDirty();
    return;
  }
  if (++mUpdateAcc > kRepeatDelay) {
    SetValue(mValue + aSide * mPageSize);
    mUpdateAcc = kPageRepeatRestart;
  }
}

void ScrollbarWidget::MouseDown(int x, int y, int, int) {
  if (!mDisabled) {
    switch (ThumbCompare(x, y)) {
      case 0:
        mPressedOnThumb = true;
        mMouseDownThumbPos = GetThumbPosition();
        mMouseDownX = x;
        mMouseDownY = y;
        break;
      case 1:
        SetValue(mValue + mPageSize);
        mUpdateMode = 2;
        mUpdateAcc = 0;
        break;
      default:
        SetValue(mValue - mPageSize);
        mUpdateMode = 1;
        mUpdateAcc = 0;
        break;
    }
  }
  mLastMouseX = x;
  mLastMouseY = y;
}

void ScrollbarWidget::MouseUp(int, int, int, int) {
  mUpdateMode = 0;
  mPressedOnThumb = false;
  MarkDirty();
}

// Works from the thumb's position at the press plus the whole distance moved, so rounding does not
// add up and the thumb stays under the pointer after an overshoot. The last position is stored
// even without a thumb drag, because Update pages towards it.
void ScrollbarWidget::MouseDrag(int x, int y) {
  if (mPressedOnThumb)
    SetThumbPosition(mMouseDownThumbPos + (mHorizontal ? x - mMouseDownX : y - mMouseDownY));
  mLastMouseX = x;
  mLastMouseY = y;
}

void ScrollbarWidget::DrawTrack(Graphics* g, const Color& theTrackColor) {
  const int aThumbSize = GetThumbSize();
  const int aThumbPos = GetThumbPosition();
  g->SetColor(mUpdateMode == 1 ? kPagedColor : theTrackColor);
  if (mHorizontal)
    g->WinFillRect(0, 0, aThumbPos, mHeight);
  else
    g->WinFillRect(0, 0, mWidth, aThumbPos);
  if (aThumbSize > 0) {
    if (mHorizontal)
      DrawThumb(g, aThumbPos, 0, aThumbSize, mHeight);
    else
      DrawThumb(g, 0, aThumbPos, mWidth, aThumbSize);
  }
  g->SetColor(mUpdateMode == 2 ? kPagedColor : theTrackColor);
  if (mHorizontal)
    g->WinFillRect(aThumbPos + aThumbSize, 0, mWidth - aThumbPos - aThumbSize, mHeight);
  else
    g->WinFillRect(0, aThumbPos + aThumbSize, mWidth, mHeight - aThumbPos - aThumbSize);
}

void ScrollbarWidget::Draw(Graphics* g) { DrawTrack(g, kTrackColor); }

void ScrollbarWidget::DrawThumb(Graphics* g, int theX, int theY, int theWidth, int theHeight) {
  ScrollbuttonWidget::DrawBevel(g, theX, theY, theWidth, theHeight);
}

}  // namespace Fayn
