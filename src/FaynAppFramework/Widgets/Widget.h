// An on-screen control in the widget tree: a container with visibility, enabled state, focus, hover and
// press state (the last two kept by the manager), a colour table, mouse insets, tab links and input
// handlers that do nothing by default.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Insets.h"
#include "FaynAppFramework/Widgets/KeyCodes.h"
#include "FaynAppFramework/Widgets/WidgetContainer.h"
#include "System/Win32Types.h"

#include <vector>

namespace Fayn {

class Image;

class Widget : public WidgetContainer {
 public:
  bool mVisible = true;
  // Takes the mouse itself; without it only its children can.
  bool mMouseVisible = true;
  bool mDisabled = false;
  bool mHasFocus = false;
  // Both kept by the manager.
  bool mIsDown = false;
  bool mIsOver = false;
  // See-through parts: never counts as covering what lies behind.
  bool mHasTransparencies = false;
  // Indexed by the widget class's own colour numbers.
  std::vector<Color> mColors;
  // Margins left out of the mouse area.
  Insets mMouseInsets;
  bool mFingerCursor = false;
  bool mWantsFocus = false;
  Widget* mTabPrev = nullptr;
  Widget* mTabNext = nullptr;

  // Whether the text helpers honour colour escapes.
  static bool mWriteColoredString;

 public:
  Widget() = default;
  // A widget deleted while still a child leaves the tree first, so nothing keeps pointing at it.
  ~Widget() override;

  virtual void OrderInManagerChanged();
  virtual void SetVisible(bool isVisible);
  virtual void SetColors(const int theColors[][3], int theNumColors);
  virtual void SetColors(const int theColors[][4], int theNumColors);
  virtual void SetColor(int theIdx, const Color& theColor);
  // Past the end of the table: a shared opaque black.
  virtual const Color& GetColor(int theIdx);
  virtual Color GetColor(int theIdx, const Color& theDefaultColor);
  virtual void SetDisabled(bool isDisabled);
  virtual void ShowFinger(bool on);
  virtual void Resize(int theX, int theY, int theWidth, int theHeight);
  virtual void Resize(const TRect<int>& theRect);
  virtual void Move(int theNewX, int theNewY);
  virtual bool WantsFocus();
  virtual void DrawOverlay(Graphics* g);
  virtual void DrawOverlay(Graphics* g, int thePriority);
  virtual void GotFocus();
  virtual void LostFocus();
  virtual void KeyChar(wchar_t theChar);
  // Tab moves the focus along the tab links.
  virtual void KeyDown(KeyCode theKey);
  virtual void KeyUp(KeyCode theKey);
  virtual void KeyMessageRaw(HWND theWindow, UINT theMessage, WPARAM theWParam, LPARAM theLParam);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void MouseMove(int x, int y);
  // The manager's click count (1, 2 left, -1, -2 right, 3 middle) as a button number and a count.
  virtual void MouseDown(int x, int y, int theClickCount);
  // Buttons: 0 left, 1 right, 2 middle.
  virtual void MouseDown(int x, int y, int theBtnNum, int theClickCount);
  virtual void MouseUp(int x, int y);
  virtual void MouseUp(int x, int y, int theClickCount);
  virtual void MouseUp(int x, int y, int theBtnNum, int theClickCount);
  virtual void MouseDrag(int x, int y);
  virtual void MouseWheel(int theDelta);
  // Widgets with holes let points there through to what lies behind.
  virtual bool IsPointVisible(int x, int y);
  // Both return the rectangle the text covers.
  virtual TRect<int> WriteCenteredLine(Graphics* g, int anOffset, const FaynString& theLine);
  virtual TRect<int> WriteCenteredLine(Graphics* g, int anOffset, const FaynString& theLine, Color theColor1,
                                       Color theColor2,
                                       const TPoint<int>& theShadowOffset = TPoint<int>(1, 2));
  // The context's text calls with colour escapes as mWriteColoredString says, for this call only.
  virtual int WriteString(Graphics* g, const FaynString& theString, int theX, int theY, int theWidth = -1,
                          int theJustification = -1, bool drawString = true, int theOffset = 0,
                          int theLength = -1);
  virtual int WriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FaynString& theLine,
                               int theLineSpacing = -1, int theJustification = -1);
  virtual int GetWordWrappedHeight(Graphics* g, int theWidth, const FaynString& theLine,
                                   int theLineSpacing = -1);
  virtual int GetNumDigits(int theNumber);
  // The strip holds the digits 0 to 9 side by side.
  virtual void WriteNumberFromStrip(Graphics* g, int theNumber, int theX, int theY, Image* theNumberStrip,
                                    int aSpacing);
  // Parent coordinates.
  virtual bool Contains(int theX, int theY);
  virtual TRect<int> GetInsetRect();
  // GetInsetRect().Contains(x, y) (parent coordinates), read in place by the hit test.
  bool InsetContains(int x, int y) const {
    return x >= mX + mMouseInsets.mLeft && x < mX + mWidth - mMouseInsets.mRight &&
           y >= mY + mMouseInsets.mTop && y < mY + mHeight - mMouseInsets.mBottom;
  }

  // A new rectangle from another widget's (bits of theLayoutFlags, applied in increasing order).
  void Layout(int theLayoutFlags, Widget* theRelativeWidget, int theLeftPad = 0, int theTopPad = 0,
              int theWidthPad = 0, int theHeightPad = 0);
  // Draws DrawOverlay after the rest of this frame; only from drawing code.
  void DeferOverlay(int thePriority = 0);

  int Left() { return mX; }
  int Top() { return mY; }
  int Width() { return mWidth; }
  int Height() { return mHeight; }

  // Used by containers while removing this widget from an attached tree.
  void WidgetRemovedHelper();
};

}  // namespace Fayn
