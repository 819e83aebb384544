// A scroll bar: a track with a thumb between two arrow buttons, holding a value from 0 to (maximum - page
// size) and reporting every change to its listener. Pressing the track pages with auto-repeat, pressing an
// arrow steps by one with auto-repeat, and the thumb can be dragged. A bar that cannot scroll disables
// itself and its buttons, and can be told to hide itself then.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

namespace Fayn {

class ScrollbuttonWidget;
class ScrollListener;

class ScrollbarWidget : public Widget, public ButtonListener {
 public:
  // Owned child widgets: the arrow that decreases the value and the one that increases it.
  ScrollbuttonWidget* mUpButton;
  ScrollbuttonWidget* mDownButton;
  bool mInvisIfNoScroll = false;
  int mId;
  double mValue = 0;
  double mMaxValue = 0;
  double mPageSize = 0;
  bool mHorizontal = false;
  bool mPressedOnThumb = false;
  int mMouseDownThumbPos = 0;
  int mMouseDownX = 0;
  int mMouseDownY = 0;
  // 0 idle, 1 paging back, 2 paging forward.
  int mUpdateMode = 0;
  int mUpdateAcc = 0;
  int mButtonAcc = 0;
  int mLastMouseX = 0;
  int mLastMouseY = 0;
  // Not owned.
  ScrollListener* mScrollListener;

 public:
  ScrollbarWidget(int theId, ScrollListener* theScrollListener);
  ~ScrollbarWidget() override;

  virtual void SetInvisIfNoScroll(bool invisIfNoScroll);
  virtual void SetMaxValue(double theNewMaxValue);
  virtual void SetPageSize(double theNewPageSize);
  // Reports the clamped value, even when unchanged.
  virtual void SetValue(double theNewValue);
  virtual void SetHorizontal(bool isHorizontal);
  // Resizes the bar and puts a square button of its thickness at each end.
  virtual void ResizeScrollbar(int theX, int theY, int theWidth, int theHeight);
  // Within one unit of the end.
  virtual bool AtBottom();
  virtual void GoToBottom();
  virtual void DrawThumb(Graphics* g, int theX, int theY, int theWidth, int theHeight);
  virtual int GetTrackSize();
  virtual int GetThumbSize();
  virtual int GetThumbPosition();
  virtual void ClampValue();
  virtual void SetThumbPosition(int thePosition);
  void ButtonPress(int theId) override;
  using ButtonListener::ButtonPress;
  void ButtonDepress(int theId) override;
  // Arrow auto-repeat.
  void ButtonDownTick(int theId) override;
  // -1 before the thumb, 0 on it, 1 after it.
  virtual int ThumbCompare(int x, int y);

  void RemoveAllWidgets(bool doDelete = false, bool recursive = false) override;
  void Update() override;
  void Draw(Graphics* g) override;
  using Widget::MouseDown;
  void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
  using Widget::MouseUp;
  void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;
  void MouseDrag(int x, int y) override;

 protected:
  // The track outside the thumb in theTrackColor, the part being paged dark.
  void DrawTrack(Graphics* g, const Color& theTrackColor);
  // Replaces the arrow buttons (skinned bars bring their own).
  void SetButtons(ScrollbuttonWidget* theUpButton, ScrollbuttonWidget* theDownButton);
  int UpButtonWidth();
};

}  // namespace Fayn
