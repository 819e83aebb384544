// The root of the widget tree and the one door between the application shell and the widgets: it routes
// every mouse and key event to the capturing, hovered or focused widget, keeps the modal layers that mute
// the widgets behind a dialog, updates the tree once per fixed step and draws the dirty top-level widgets
// and the deferred overlays into the display's screen image.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/KeyCodes.h"
#include "FaynAppFramework/Widgets/WidgetContainer.h"
#include "System/Win32Types.h"

#include <climits>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

namespace Fayn {

class FaynAppBase;
class Graphics;
class MemoryImage;

// What a modal layer replaced, restored when the layer goes.
class PreModalInfo {
 public:
  Widget* mModalWidget = nullptr;
  Widget* mPrevBaseModalWidget = nullptr;
  Widget* mPrevFocusWidget = nullptr;
  FlagsMod mPrevBelowModalFlagsMod;
};

class WidgetManager : public WidgetContainer {
 public:
  // Receives Tab typed while Control is held.
  Widget* mDefaultTabWidget = nullptr;
  // The context of the draw pass in progress; null outside one.
  Graphics* mDrawGraphics = nullptr;
  FaynAppBase* mApp;
  // The image DrawScreen draws into: the display's screen image, set by the shell.
  MemoryImage* mScreenImage = nullptr;
  // The part of the screen image the display shows, set by the shell (empty: all of it). Drawing is held to
  // it: the image is made wide enough for a wide window, and a narrower one never shows the rest, so on the
  // software renderer every pixel drawn there is time thrown away. When it grows, everything is drawn anew.
  TRect<int> mShownRect;
  // Closes when the mouse is pressed outside it.
  Widget* mPopupCommandWidget = nullptr;
  std::vector<std::pair<Widget*, int>> mDeferredOverlays;
  int mMinDeferredOverlayPriority = INT_MAX;
  bool mAppHasFocus = true;
  Widget* mFocusWidget = nullptr;
  // The mouse capture: the widget that took the last press, until every button is up.
  Widget* mLastDownWidget = nullptr;
  Widget* mOverWidget = nullptr;
  Widget* mBaseModalWidget = nullptr;
  FlagsMod mLostFocusFlagsMod;
  FlagsMod mBelowModalFlagsMod;
  // Behind a modal widget: no mouse and no focus.
  FlagsMod mDefaultBelowModalFlagsMod{0, WIDGET_FLAG_MOUSE | WIDGET_FLAG_FOCUS};
  std::list<PreModalInfo> mModalStack;
  // Where the logical screen lies in widget coordinates, and the area raw mouse coordinates arrive in.
  TRect<int> mMouseDestRect;
  TRect<int> mMouseSourceRect;
  // The shown part the last draw pass was held to (empty before the first).
  TRect<int> mDrawnShownRect;
  bool mMouseIn = false;
  int mLastMouseX = 0;
  int mLastMouseY = 0;
  // Buttons pressed on the capturing widget: 1 left, 2 right, 4 middle.
  int mDownButtons = 0;
  // Buttons physically down, same bits.
  int mActualDownButtons = 0;
  bool mKeyDown[KEYCODE_COUNT] = {};
  int mWidgetFlags =
      WIDGET_FLAG_UPDATE | WIDGET_FLAG_DRAW | WIDGET_FLAG_CLIP | WIDGET_FLAG_MOUSE | WIDGET_FLAG_FOCUS;
  // Tick of the last mouse or key event.
  uint32_t mLastInputTick = 0;

 public:
  explicit WidgetManager(FaynAppBase* theApp);
  // The widgets are not owned; they are only told that the tree is gone.
  ~WidgetManager() override;

  void DisableWidget(Widget* theWidget) override;
  void SetFocus(Widget* theWidget) override;

  // Empty hook for subclasses, called by the destructor.
  void FreeResources();

  // One update of the tree; true when anything in it was marked dirty.
  bool UpdateFrame();
  bool UpdateFrameF(float theFrac);
  // Draws the dirty top-level widgets into the screen image; true when any was drawn.
  bool DrawScreen();
  // Draws the whole tree into another context (screen captures).
  void DrawWidgetsTo(Graphics* g);
  void DeferOverlay(Widget* theWidget, int thePriority);
  void FlushDeferredOverlayWidgets(int theMaxPriority);

  // The manager spans theMouseDestRect grown by its offset on both sides; raw mouse coordinates arriving
  // in theMouseSourceRect map onto theMouseDestRect.
  void Resize(const TRect<int>& theMouseDestRect, const TRect<int>& theMouseSourceRect);
  void RemapMouse(int& theX, int& theY) const;

  Widget* GetAnyWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY);
  // Null instead of a disabled widget.
  Widget* GetWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY);
  int GetWidgetFlags();
  void InitModalFlags(ModalFlags* theModalFlags);

  void MousePosition(int x, int y);
  // Brings the hover up to date after the tree changed under the mouse.
  void RehupMouse();
  void MouseEnter(Widget* theWidget);
  void MouseLeave(Widget* theWidget);
  void MouseDrag(int x, int y);
  // Sends theWidget the releases of theDownCode's buttons at the last mouse position.
  void DoMouseUps(Widget* theWidget, uint32_t theDownCode);
  // Releases every held mouse button.
  void DoMouseUps();
  bool IsLeftButtonDown();
  bool IsRightButtonDown();
  bool IsMiddleButtonDown();

  bool MouseMove(int x, int y);
  bool MouseDown(int x, int y, int theClickCount);
  bool MouseUp(int x, int y, int theClickCount);
  bool MouseExit(int x, int y);
  void MouseWheel(int theDelta);
  bool KeyDown(KeyCode theKey);
  bool KeyUp(KeyCode theKey);
  bool KeyChar(wchar_t theChar);
  bool KeyMessageRaw(HWND theWindow, UINT theMessage, WPARAM theWParam, LPARAM theLParam);

  void GotFocus();
  // Releases every held key (a KeyUp each) before the focus goes.
  void LostFocus();

  void AddBaseModal(Widget* theWidget);
  void AddBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod);
  // Only when the newest layer is theWidget's.
  void RemoveBaseModal(Widget* theWidget);
  void SetBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod);

  void SetPopupCommandWidget(Widget* theWidget);
  void RemovePopupCommandWidget();

 private:
  static int ButtonBit(int theClickCount);
  void NoteInput();
};

}  // namespace Fayn
