#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "FaynAppFramework/Widgets/Widget.h"
#include "System/TimeFunctions.h"

namespace Fayn {

WidgetManager::WidgetManager(FaynAppBase* theApp) : mApp(theApp) { mManager = this; }

bool WidgetManager::UpdateFrame() {
  UpdateAll();
  return !mChildren.empty();
}

bool WidgetManager::DrawScreen() {
  // Drawing the widgets themselves comes with the drawing context; what the shell relies on is whether
  // anything changed since the last draw.
  const bool wasDirty = mDirty;
  mDirty = false;
  for (Widget* aChild : mChildren) aChild->mDirty = false;
  return wasDirty;
}

void WidgetManager::Resize(const TRect<int>& theScreenRect, const TRect<int>& theMouseDestRect) {
  mWidth = theScreenRect.mWidth + 2 * theScreenRect.mX;
  mHeight = theScreenRect.mHeight + 2 * theScreenRect.mY;
  mMouseSourceRect = theScreenRect;
  mMouseDestRect = theMouseDestRect;
  MarkAllDirty();
}

void WidgetManager::RemapMouse(int& theX, int& theY) const {
  if (mMouseDestRect.mWidth == 0 || mMouseDestRect.mHeight == 0) return;
  theX = (theX - mMouseDestRect.mX) * mMouseSourceRect.mWidth / mMouseDestRect.mWidth + mMouseSourceRect.mX;
  theY = (theY - mMouseDestRect.mY) * mMouseSourceRect.mHeight / mMouseDestRect.mHeight + mMouseSourceRect.mY;
}

int WidgetManager::ButtonBit(int theClickCount) {
  if (theClickCount < 0) return 2;
  if (theClickCount == 3) return 4;
  return 1;
}

void WidgetManager::NoteInput() { mLastInputTick = timeGetTime(); }

void WidgetManager::MouseMove(int theX, int theY) {
  NoteInput();
  mMouseIn = true;
  mLastMouseX = theX;
  mLastMouseY = theY;
}

void WidgetManager::MouseDown(int theX, int theY, int theClickCount) {
  NoteInput();
  const int aBit = ButtonBit(theClickCount);
  mActualDownButtons |= aBit;
  mDownButtons |= aBit;
  mLastMouseX = theX;
  mLastMouseY = theY;
}

void WidgetManager::MouseUp(int theX, int theY, int theClickCount) {
  NoteInput();
  const int aBit = ButtonBit(theClickCount);
  mActualDownButtons &= ~aBit;
  mDownButtons &= ~aBit;
  mLastMouseX = theX;
  mLastMouseY = theY;
}

void WidgetManager::MouseExit(int theX, int theY) {
  NoteInput();
  mMouseIn = false;
  mLastMouseX = theX;
  mLastMouseY = theY;
}

void WidgetManager::MouseWheel(int theDelta) {
  (void)theDelta;
  NoteInput();
}

void WidgetManager::KeyDown(KeyCode theKey) {
  NoteInput();
  if (theKey >= 0 && theKey < KEYCODE_COUNT) mKeyDown[theKey] = true;
}

void WidgetManager::KeyUp(KeyCode theKey) {
  NoteInput();
  if (theKey >= 0 && theKey < KEYCODE_COUNT) mKeyDown[theKey] = false;
}

void WidgetManager::KeyChar(wchar_t theChar) {
  (void)theChar;
  NoteInput();
}

void WidgetManager::KeyMessageRaw(HWND theWindow, UINT theMessage, WPARAM theWParam, LPARAM theLParam) {
  (void)theWindow;
  (void)theMessage;
  (void)theWParam;
  (void)theLParam;
}

void WidgetManager::GotFocus() { mAppHasFocus = true; }

void WidgetManager::LostFocus() {
  for (int aKey = 0; aKey < KEYCODE_COUNT; ++aKey)
    if (mKeyDown[aKey]) KeyUp(static_cast<KeyCode>(aKey));
  mAppHasFocus = false;
}

void WidgetManager::DoMouseUps() {
  static const int kClickCounts[3] = {1, -1, 3};
  for (int aClick : kClickCounts)
    if ((mActualDownButtons & ButtonBit(aClick)) != 0) MouseUp(mLastMouseX, mLastMouseY, aClick);
}

void WidgetManager::AddBaseModal(Widget* theWidget) { mBaseModalWidget = theWidget; }

void WidgetManager::RemoveBaseModal(Widget* theWidget) {
  if (mBaseModalWidget == theWidget) mBaseModalWidget = nullptr;
}

}  // namespace Fayn
