// The root of the widget tree and the one door between the application shell and the widgets: it takes
// every mouse and key event, updates the tree once per fixed step and draws what changed into the
// display's screen image. So far it keeps the input state the shell reads and clears (held keys and
// buttons, the mouse mapping); routing to widgets comes with the widget toolkit.
#pragma once

#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/KeyCodes.h"
#include "FaynAppFramework/Widgets/WidgetContainer.h"
#include "System/Win32Types.h"

namespace Fayn {

class FaynAppBase;
class MemoryImage;

class WidgetManager : public WidgetContainer {
 public:
  FaynAppBase* mApp;
  // The image DrawScreen draws into: the display's screen image, set by the shell.
  MemoryImage* mScreenImage = nullptr;
  Widget* mBaseModalWidget = nullptr;
  bool mAppHasFocus = true;
  TRect<int> mMouseDestRect;
  TRect<int> mMouseSourceRect;
  bool mMouseIn = false;
  int mLastMouseX = 0;
  int mLastMouseY = 0;
  // Button bits: 1 left, 2 right, 4 middle.
  int mDownButtons = 0;
  int mActualDownButtons = 0;
  bool mKeyDown[KEYCODE_COUNT] = {};
  int mWidth = 0;
  int mHeight = 0;
  // Tick of the last mouse or key event.
  uint32_t mLastInputTick = 0;

 public:
  explicit WidgetManager(FaynAppBase* theApp);
  ~WidgetManager() override = default;

  // One update of the tree; true when anything was updated.
  bool UpdateFrame();
  // Draws the dirty part of the tree into the screen image; true when anything was drawn.
  bool DrawScreen();
  // The manager spans the screen rectangle grown by its offset on both sides; mouse coordinates arriving
  // in theMouseDestRect map onto theScreenRect.
  void Resize(const TRect<int>& theScreenRect, const TRect<int>& theMouseDestRect);
  void RemapMouse(int& theX, int& theY) const;

  void MouseMove(int theX, int theY);
  void MouseDown(int theX, int theY, int theClickCount);
  void MouseUp(int theX, int theY, int theClickCount);
  void MouseExit(int theX, int theY);
  void MouseWheel(int theDelta);
  void KeyDown(KeyCode theKey);
  void KeyUp(KeyCode theKey);
  void KeyChar(wchar_t theChar);
  void KeyMessageRaw(HWND theWindow, UINT theMessage, WPARAM theWParam, LPARAM theLParam);

  void GotFocus();
  // Releases every held key (a KeyUp each) before the focus goes.
  void LostFocus();
  // Releases every held mouse button.
  void DoMouseUps();

  void AddBaseModal(Widget* theWidget);
  void RemoveBaseModal(Widget* theWidget);

 private:
  static int ButtonBit(int theClickCount);
  void NoteInput();
};

}  // namespace Fayn
