/*
 * Turns shell input into calls on single widgets and runs the update and draw passes over the tree
 * below. Update and draw passes start from InitModalFlags, which folds application focus and the
 * modal layer into two flag words that the walk carries down. Mouse events settle on a target
 * through GetWidgetAt and keep three shared facts in step: the hovered widget, the capturing
 * widget and the buttons it holds. The modal and disabling code changes the same state, and clears
 * a pointer before telling the widget, so a handler that calls back in sees the new state.
 * Overlays queued while drawing are flushed by priority, only while mDrawGraphics is set.
 */
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/Widget.h"
#include "System/TimeFunctions.h"

#include <algorithm>

namespace Fayn {

namespace {

// The click counts a release passes, by button bit (left, right, middle).
const int kButtonBits[3] = {1, 2, 4};
// The reverse of ButtonBit: bit 1 gives 1, bit 2 gives -1 and bit 4 gives 3. Both must change
// together, or a release made up here would name another button than the press.
const int kReleaseCounts[3] = {1, -1, 3};

// Clears the pointers directly, down to the leaves, without calling RemovedFromManager: widgets
// may outlive the manager and must not keep its address.
void DetachTree(WidgetContainer* theContainer) {
  for (Widget* aChild : theContainer->mChildren) {
    aChild->mManager = nullptr;
    DetachTree(aChild);
  }
}

}  // namespace

// The root is its own manager, so code that goes through mManager works on it as on a widget.
WidgetManager::WidgetManager(FaynAppBase* theApp) : mApp(theApp) { mManager = this; }

WidgetManager::~WidgetManager() {
  FreeResources();
  // Must run here, while the child list still exists; the base class destructor comes after.
  DetachTree(this);
}

void WidgetManager::FreeResources() {}

// The sign or the value 3 picks the button, other counts mean the left one: -1 and -2 give 2
// (right), 3 gives 4 (middle), 1 and 2 give 1 (left).
int WidgetManager::ButtonBit(int theClickCount) {
  if (theClickCount < 0) return 2;
  if (theClickCount == 3) return 4;
  return 1;
}

void WidgetManager::NoteInput() { mLastInputTick = timeGetTime(); }

// ---- Flags and hit testing ----

int WidgetManager::GetWidgetFlags() {
  // The mask is applied to a copy, so mWidgetFlags needs no restoring when the application gets
  // its focus back.
  return mAppHasFocus ? mWidgetFlags : GetModFlags(mWidgetFlags, mLostFocusFlagsMod);
}

// Without a modal widget the walk counts as over the modal from the start, so the under flags go
// unused. The under word is derived from the over word and so carries the lost-focus mask too.
// With the default flags 0x3D and the default mask removing 0x30, widgets behind a dialog get
// 0x0D: update, draw and clip.
void WidgetManager::InitModalFlags(ModalFlags* theModalFlags) {
  theModalFlags->mIsOverModal = mBaseModalWidget == nullptr;
  theModalFlags->mOverFlags = GetWidgetFlags();
  theModalFlags->mUnderFlags = GetModFlags(theModalFlags->mOverFlags, mBelowModalFlagsMod);
}

Widget* WidgetManager::GetAnyWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY) {
  bool found = false;
  return GetWidgetAtHelper(x, y, GetWidgetFlags(), &found, theWidgetX, theWidgetY);
}

Widget* WidgetManager::GetWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY) {
  Widget* aWidget = GetAnyWidgetAt(x, y, theWidgetX, theWidgetY);
  // A disabled widget still covers what lies behind it: the hit becomes null and no second search
  // is made.
  return aWidget != nullptr && aWidget->mDisabled ? nullptr : aWidget;
}

// ---- Update and drawing ----

bool WidgetManager::UpdateFrame() {
  ModalFlags aFlags;
  InitModalFlags(&aFlags);
  // Raised before the walk, so that widgets reading the manager's frame number during UpdateAll
  // see the new frame.
  ++mUpdateCount;
  mLastUpdateFrame = mUpdateCount;
  UpdateAll(&aFlags);
  return mDirty;
}

bool WidgetManager::UpdateFrameF(float theFrac) {
  ModalFlags aFlags;
  InitModalFlags(&aFlags);
  // The frame number stays as it is: fractional updates belong to the frame of the last
  // UpdateFrame.
  UpdateFAll(&aFlags, theFrac);
  return mDirty;
}

bool WidgetManager::DrawScreen() {
  ModalFlags aFlags;
  InitModalFlags(&aFlags);
  TRect<int> aShown;
  if (mScreenImage != nullptr) {
    const TRect<int> aWhole(0, 0, mScreenImage->GetWidth(), mScreenImage->GetHeight());
    aShown = mShownRect.mWidth > 0 && mShownRect.mHeight > 0 ? aWhole.Intersection(mShownRect) : aWhole;
    // What was never drawn beyond the old shown part is stale there.
    const TRect<int>& aWas = mDrawnShownRect;
    // Growing from 800 to 1000 wide leaves an intersection of 800, which differs from the new
    // part, so all is marked; shrinking leaves it equal and marks nothing. This has to come before
    // the dirty count below, or the pass could return early with stale pixels showing.
    if (aWas.mWidth > 0 && aWas.mHeight > 0 && aShown.Intersection(aWas) != aShown) MarkAllDirty();
    mDrawnShownRect = aShown;
  }
  int aDirtyCount = 0;
  for (Widget* aChild : mChildren)
    if (aChild->mDirty && aChild->mVisible) ++aDirtyCount;

  mDeferredOverlays.clear();
  // INT_MAX stands for an empty queue, and the flush stops on it.
  mMinDeferredOverlayPriority = INT_MAX;
  // Overlays are queued only by drawing code: with nothing to draw there is nothing to flush either.
  if (aDirtyCount == 0) return false;

  Graphics aScreenG(mScreenImage);
  if (mScreenImage != nullptr) aScreenG.SetClipRect(aShown);
  // Lets drawing code flush overlays in the middle of the pass. It points to a local, so it must
  // be null again before this method returns.
  mDrawGraphics = &aScreenG;
  DDImage* aDDImage = dynamic_cast<DDImage*>(mScreenImage);
  // The lock spans the whole pass, the final overlay flush included, and is released only if it
  // was obtained here.
  const bool isLocked = aDDImage != nullptr && aDDImage->LockSurface();

  bool drewStuff = false;
  Graphics g(aScreenG);
  // Widget coordinates start left of and above the logical screen by the offset of mMouseDestRect:
  // with an offset of 100, a child at x 100 lands on image column 0.
  g.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
  const bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
  for (Widget* aChild : mChildren) {
    // Comes before the skip below: a clean or hidden modal widget must still switch the flags for
    // the widgets in front of it.
    if (aChild == mBaseModalWidget) aFlags.mIsOverModal = true;
    if (!aChild->mDirty || !aChild->mVisible) continue;
    g.PushState();
    g.SetFastStretch(!is3D);
    g.SetLinearBlend(is3D);
    g.Translate(aChild->mX, aChild->mY);
    aChild->DrawAll(&aFlags, &g);
    drewStuff = true;
    // Cleared after the drawing, so a mark the widget sets on itself inside its own DrawAll does
    // not cause another draw.
    aChild->mDirty = false;
    g.PopState();
  }
  FlushDeferredOverlayWidgets(INT_MAX);

  if (isLocked) aDDImage->UnlockSurface();
  mDrawGraphics = nullptr;
  return drewStuff;
}

void WidgetManager::DrawWidgetsTo(Graphics* g) {
  mDrawGraphics = g;
  ModalFlags aFlags;
  InitModalFlags(&aFlags);
  for (Widget* aChild : mChildren) {
    // mDirty is neither tested nor cleared by this loop, so clean widgets are drawn too. Positions
    // are not shifted by mMouseDestRect: the given context works in widget coordinates.
    if (!aChild->mVisible) continue;
    g->PushState();
    g->SetFastStretch(true);
    g->Translate(aChild->mX, aChild->mY);
    aChild->DrawAll(&aFlags, g);
    g->PopState();
  }
  mDrawGraphics = nullptr;
}

// Priorities must stay below INT_MAX, since the flush takes that value for an empty queue and
// would drop the entry undrawn.
void WidgetManager::DeferOverlay(Widget* theWidget, int thePriority) {
  mDeferredOverlays.emplace_back(theWidget, thePriority);
  mMinDeferredOverlayPriority = std::min(mMinDeferredOverlayPriority, thePriority);
}

// Makes one pass over the queue per priority, lowest first, and keeps queue order within a
// priority. With A at 2, B at 0 and C at 2, a limit of 1 draws B, finds 2 as the next priority and
// stops; A and C stay queued and the minimum becomes 2.
void WidgetManager::FlushDeferredOverlayWidgets(int theMaxPriority) {
  if (mDrawGraphics == nullptr) return;
  Graphics g(*mDrawGraphics);
  // Overlays queued meanwhile with a priority already passed wait for a later flush.
  for (int aPriority = mMinDeferredOverlayPriority; aPriority <= theMaxPriority && aPriority != INT_MAX;) {
    int aNextPriority = INT_MAX;
    // By index: drawing an overlay may queue more.
    for (size_t i = 0; i < mDeferredOverlays.size(); ++i) {
      // Both values are copied out, since an overlay queued by DrawOverlay may reallocate the
      // vector.
      Widget* aWidget = mDeferredOverlays[i].first;
      const int anEntryPriority = mDeferredOverlays[i].second;
      if (aWidget == nullptr) continue;
      if (anEntryPriority == aPriority) {
        // Blanked before the call, so that a nested flush cannot draw it twice, and not erased, so
        // that the indexes stay valid.
        mDeferredOverlays[i].first = nullptr;
        g.PushState();
        g.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
        g.Translate(aWidget->mX, aWidget->mY);
        g.SetFastStretch(!g.Is3D());
        g.SetLinearBlend(g.Is3D());
        aWidget->DrawOverlay(&g, aPriority);
        g.PopState();
      } else if (anEntryPriority > aPriority) {
        aNextPriority = std::min(aNextPriority, anEntryPriority);
      }
    }
    aPriority = aNextPriority;
  }
  // Counted anew from what is left, because overlays may have been queued below the priorities
  // already passed.
  int aMin = INT_MAX;
  for (const auto& anEntry : mDeferredOverlays)
    if (anEntry.first != nullptr) aMin = std::min(aMin, anEntry.second);
  mMinDeferredOverlayPriority = aMin;
  if (aMin == INT_MAX) mDeferredOverlays.clear();
}

// ---- Mouse mapping ----

void WidgetManager::Resize(const TRect<int>& theMouseDestRect, const TRect<int>& theMouseSourceRect) {
  // The offset is taken as a margin on both sides: a rectangle at x 100 with width 800 gives a
  // manager 1000 wide.
  mWidth = theMouseDestRect.mWidth + 2 * theMouseDestRect.mX;
  mHeight = theMouseDestRect.mHeight + 2 * theMouseDestRect.mY;
  mMouseDestRect = theMouseDestRect;
  mMouseSourceRect = theMouseSourceRect;
}

void WidgetManager::RemapMouse(int& theX, int& theY) const {
  // An empty source area, as before the first Resize, would divide by zero; the coordinates are
  // then left alone.
  if (mMouseSourceRect.mWidth == 0 || mMouseSourceRect.mHeight == 0) return;
  // Multiplies before dividing so that integer division loses little. With a source 400 wide at 0
  // and a destination 800 wide at 100, x 200 becomes 200 * 800 / 400 + 100 = 500. The event
  // methods here do not call this: they expect coordinates already mapped.
  theX = (theX - mMouseSourceRect.mX) * mMouseDestRect.mWidth / mMouseSourceRect.mWidth + mMouseDestRect.mX;
  theY = (theY - mMouseSourceRect.mY) * mMouseDestRect.mHeight / mMouseSourceRect.mHeight + mMouseDestRect.mY;
}

// ---- Hover and capture ----

void WidgetManager::MouseEnter(Widget* theWidget) {
  theWidget->mIsOver = true;
  theWidget->MouseEnter();
  if (theWidget->mFingerCursor) theWidget->ShowFinger(true);
}

// Callers here clear mOverWidget first, so a handler that moves the hover again does not cause a
// second leave.
void WidgetManager::MouseLeave(Widget* theWidget) {
  theWidget->mIsOver = false;
  theWidget->MouseLeave();
  if (theWidget->mFingerCursor) theWidget->ShowFinger(false);
}

void WidgetManager::MousePosition(int x, int y) {
  const int aLastX = mLastMouseX;
  const int aLastY = mLastMouseY;
  mLastMouseX = x;
  mLastMouseY = y;
  int aWidgetX = 0, aWidgetY = 0;
  Widget* aWidget = GetWidgetAt(x, y, &aWidgetX, &aWidgetY);
  if (aWidget == mOverWidget) {
    // An unchanged position sends no MouseMove, so RehupMouse can replay the last one without
    // inventing motion.
    if ((aLastX != x || aLastY != y) && aWidget != nullptr) aWidget->MouseMove(aWidgetX, aWidgetY);
    return;
  }
  Widget* anOldWidget = mOverWidget;
  mOverWidget = nullptr;
  // The old widget leaves before the new one enters; the other way round its ShowFinger(false)
  // would undo the new widget's finger cursor.
  if (anOldWidget != nullptr) MouseLeave(anOldWidget);
  mOverWidget = aWidget;
  if (aWidget != nullptr) {
    MouseEnter(aWidget);
    aWidget->MouseMove(aWidgetX, aWidgetY);
  }
}

void WidgetManager::RehupMouse() {
  if (mLastDownWidget == nullptr) {
    if (mMouseIn) MousePosition(mLastMouseX, mLastMouseY);
    return;
  }
  // While a widget holds the capture the hover can only be taken away here; MouseDrag gives it
  // back once the mouse is over that widget again.
  if (mOverWidget == nullptr) return;
  if (GetWidgetAt(mLastMouseX, mLastMouseY, nullptr, nullptr) != mLastDownWidget) {
    Widget* anOldWidget = mOverWidget;
    mOverWidget = nullptr;
    MouseLeave(anOldWidget);
  }
}

void WidgetManager::MouseDrag(int x, int y) {
  mMouseIn = true;
  mLastMouseX = x;
  mLastMouseY = y;
  if (mOverWidget != nullptr && mOverWidget != mLastDownWidget) {
    Widget* anOldWidget = mOverWidget;
    mOverWidget = nullptr;
    MouseLeave(anOldWidget);
  }
  // A press on empty space sets mDownButtons but captures nothing: moves then end here, and no
  // widget gets the hover until the release.
  if (mLastDownWidget == nullptr) return;

  // The point is relative to the capturing widget and may be negative or beyond its size when the
  // mouse has left it.
  const TPoint<int> aPos = mLastDownWidget->GetAbsPos();
  mLastDownWidget->MouseDrag(x - aPos.mX, y - aPos.mY);

  // During a drag only the capturing widget can be hovered.
  Widget* aWidget = GetWidgetAt(x, y, nullptr, nullptr);
  if (aWidget != nullptr && aWidget == mLastDownWidget) {
    if (mOverWidget == nullptr) {
      mOverWidget = aWidget;
      MouseEnter(aWidget);
    }
  } else if (mOverWidget != nullptr) {
    Widget* anOldWidget = mOverWidget;
    mOverWidget = nullptr;
    MouseLeave(anOldWidget);
  }
}

// Sends one MouseUp per set bit: code 3 gives a release with count 1 and then one with -1. The
// caller clears the capture first.
void WidgetManager::DoMouseUps(Widget* theWidget, uint32_t theDownCode) {
  for (int i = 0; i < 3; ++i) {
    if ((theDownCode & kButtonBits[i]) == 0) continue;
    theWidget->mIsDown = false;
    // In the widget's own coordinates, as presses and drags are.
    const TPoint<int> aPos = theWidget->GetAbsPos();
    theWidget->MouseUp(mLastMouseX - aPos.mX, mLastMouseY - aPos.mY, kReleaseCounts[i]);
  }
}

void WidgetManager::DoMouseUps() {
  if (mLastDownWidget != nullptr && mDownButtons != 0) {
    Widget* aWidget = mLastDownWidget;
    const int aDownButtons = mDownButtons;
    mDownButtons = 0;
    mLastDownWidget = nullptr;
    DoMouseUps(aWidget, aDownButtons);
  }
  // Also needed without a capturing widget, since a press on empty space leaves bits behind.
  // mActualDownButtons is untouched: the buttons are still physically down.
  mDownButtons = 0;
  mLastDownWidget = nullptr;
}

bool WidgetManager::IsLeftButtonDown() { return (mActualDownButtons & 1) != 0; }
bool WidgetManager::IsRightButtonDown() { return (mActualDownButtons & 2) != 0; }
bool WidgetManager::IsMiddleButtonDown() { return (mActualDownButtons & 4) != 0; }

// ---- Mouse events ----

bool WidgetManager::MouseMove(int x, int y) {
  NoteInput();
  // Tests the captured buttons, not the physical ones: once DisableWidget or a modal layer has
  // ended the capture, moves hover again even with a button held.
  if (mDownButtons != 0) {
    MouseDrag(x, y);
    return true;
  }
  mMouseIn = true;
  MousePosition(x, y);
  return true;
}

bool WidgetManager::MouseDown(int x, int y, int theClickCount) {
  NoteInput();
  const int aBit = ButtonBit(theClickCount);
  mActualDownButtons |= aBit;
  // Brings the hover up to date first, so a widget gets its MouseEnter before the press even if no
  // move came before.
  MousePosition(x, y);
  // Done before the hit test below, so the same press can reach what the popup covered.
  if (mPopupCommandWidget != nullptr && !mPopupCommandWidget->Contains(x, y)) RemovePopupCommandWidget();

  int aWidgetX = 0, aWidgetY = 0;
  Widget* aWidget = GetWidgetAt(x, y, &aWidgetX, &aWidgetY);
  // A second press goes to the widget that holds the capture, wherever the mouse is.
  if (mLastDownWidget != nullptr) {
    aWidget = mLastDownWidget;
    const TPoint<int> aPos = aWidget->GetAbsPos();
    aWidgetX = x - aPos.mX;
    aWidgetY = y - aPos.mY;
  }
  // The capture is recorded before the callbacks, so a MouseDown handler that disables its widget
  // lets DisableWidget find it and send the release.
  mDownButtons |= aBit;
  mLastDownWidget = aWidget;
  if (aWidget != nullptr) {
    if (aWidget->WantsFocus()) SetFocus(aWidget);
    aWidget->mIsDown = true;
    aWidget->MouseDown(aWidgetX, aWidgetY, theClickCount);
  }
  return true;
}

bool WidgetManager::MouseUp(int x, int y, int theClickCount) {
  NoteInput();
  const int aBit = ButtonBit(theClickCount);
  mActualDownButtons &= ~aBit;
  // If the capture was ended early, DoMouseUps has already sent this release and the widget must
  // not get a second one.
  if (mLastDownWidget != nullptr && (mDownButtons & aBit) != 0) {
    Widget* aWidget = mLastDownWidget;
    mDownButtons &= ~aBit;
    // With left and right held (3), releasing left leaves 2 and the capture stays; only releasing
    // right as well ends it.
    if (mDownButtons == 0) mLastDownWidget = nullptr;
    aWidget->mIsDown = false;
    // The widget's absolute position, as for presses and drags: nested widgets get their own coordinates.
    const TPoint<int> aPos = aWidget->GetAbsPos();
    aWidget->MouseUp(x - aPos.mX, y - aPos.mY, theClickCount);
  } else {
    mDownButtons &= ~aBit;
  }
  // A drag allows hover on the capturing widget only, so the widget now under the mouse gets its
  // enter here.
  MousePosition(x, y);
  return true;
}

bool WidgetManager::MouseExit(int, int) {
  NoteInput();
  // Keeps RehupMouse from hovering a widget at the old position. The capture stays, so a drag can
  // go on outside.
  mMouseIn = false;
  if (mOverWidget != nullptr) {
    Widget* anOldWidget = mOverWidget;
    mOverWidget = nullptr;
    MouseLeave(anOldWidget);
  }
  return true;
}

void WidgetManager::MouseWheel(int theDelta) {
  NoteInput();
  // The wheel goes to the focused widget, not to the one under the mouse.
  if (mFocusWidget != nullptr) mFocusWidget->MouseWheel(theDelta);
}

// ---- Keys ----

bool WidgetManager::KeyDown(KeyCode theKey) {
  NoteInput();
  // The range test protects the array only; a key outside it still reaches the focused widget.
  if (theKey >= 0 && theKey < KEYCODE_COUNT) mKeyDown[theKey] = true;
  if (mFocusWidget != nullptr) mFocusWidget->KeyDown(theKey);
  return true;
}

bool WidgetManager::KeyUp(KeyCode theKey) {
  NoteInput();
  if (theKey >= 0 && theKey < KEYCODE_COUNT) mKeyDown[theKey] = false;
  // Control+Tab belongs to the default-tab widget, which takes its character only.
  if (theKey == KEYCODE_TAB && mKeyDown[KEYCODE_CONTROL]) return true;
  if (mFocusWidget != nullptr) mFocusWidget->KeyUp(theKey);
  return true;
}

bool WidgetManager::KeyChar(wchar_t theChar) {
  NoteInput();
  if (theChar == KEYCODE_TAB && mKeyDown[KEYCODE_CONTROL]) {
    // Without a default-tab widget the character is dropped, not passed to the focused one.
    if (mDefaultTabWidget != nullptr) mDefaultTabWidget->KeyChar(theChar);
    return true;
  }
  if (mFocusWidget != nullptr) mFocusWidget->KeyChar(theChar);
  return true;
}

bool WidgetManager::KeyMessageRaw(HWND theWindow, UINT theMessage, WPARAM theWParam, LPARAM theLParam) {
  if (mFocusWidget != nullptr) mFocusWidget->KeyMessageRaw(theWindow, theMessage, theWParam, theLParam);
  return true;
}

// ---- Focus ----

void WidgetManager::SetFocus(Widget* theWidget) {
  if (theWidget == mFocusWidget) return;
  Widget* anOldWidget = mFocusWidget;
  mFocusWidget = nullptr;
  if (anOldWidget != nullptr) anOldWidget->LostFocus();
  // Null, or a widget not attached to this manager, leaves nobody focused.
  if (theWidget != nullptr && theWidget->mManager == this) {
    mFocusWidget = theWidget;
    // While the application is inactive the choice is only remembered; GotFocus below tells the
    // widget later.
    if (mAppHasFocus) theWidget->GotFocus();
  }
}

void WidgetManager::GotFocus() {
  if (mAppHasFocus) return;
  mAppHasFocus = true;
  if (mFocusWidget != nullptr) mFocusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
  if (!mAppHasFocus) return;
  mActualDownButtons = 0;
  // Runs while the focused widget still has its focus, so it sees the releases and no key stays
  // stuck. mFocusWidget itself is kept for GotFocus.
  for (int aKey = 0; aKey < KEYCODE_COUNT; ++aKey)
    if (mKeyDown[aKey]) KeyUp(static_cast<KeyCode>(aKey));
  mAppHasFocus = false;
  if (mFocusWidget != nullptr) mFocusWidget->LostFocus();
}

void WidgetManager::DisableWidget(Widget* theWidget) {
  if (mOverWidget == theWidget) {
    mOverWidget = nullptr;
    MouseLeave(theWidget);
  }
  if (mLastDownWidget == theWidget) {
    // Capture and buttons are cleared before the releases go out, so a handler asking for the
    // capture finds none.
    mLastDownWidget = nullptr;
    const int aDownButtons = mDownButtons;
    mDownButtons = 0;
    DoMouseUps(theWidget, aDownButtons);
  }
  if (mFocusWidget == theWidget) {
    mFocusWidget = nullptr;
    theWidget->LostFocus();
  }
  // Later walks then start over the modal, so no widget is muted. The modal stack is left as it
  // is.
  if (mBaseModalWidget == theWidget) mBaseModalWidget = nullptr;
}

// ---- Modal layers ----

void WidgetManager::SetBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod) {
  mBaseModalWidget = theWidget;
  mBelowModalFlagsMod = theBelowFlagsMod;
  // A widget behind the new layer would get no more mouse events, so its hover and held buttons
  // are ended now, with the leave and release it would otherwise miss.
  if ((theBelowFlagsMod.mRemoveFlags & WIDGET_FLAG_MOUSE) != 0) {
    if (mOverWidget != nullptr && IsBelow(mOverWidget, theWidget)) {
      Widget* anOldWidget = mOverWidget;
      mOverWidget = nullptr;
      MouseLeave(anOldWidget);
    }
    if (mLastDownWidget != nullptr && IsBelow(mLastDownWidget, theWidget)) {
      Widget* aDownWidget = mLastDownWidget;
      const int aDownButtons = mDownButtons;
      mLastDownWidget = nullptr;
      mDownButtons = 0;
      DoMouseUps(aDownWidget, aDownButtons);
    }
  }
  if ((theBelowFlagsMod.mRemoveFlags & WIDGET_FLAG_FOCUS) != 0 && mFocusWidget != nullptr &&
      IsBelow(mFocusWidget, theWidget)) {
    Widget* aFocusWidget = mFocusWidget;
    mFocusWidget = nullptr;
    aFocusWidget->LostFocus();
  }
}

void WidgetManager::AddBaseModal(Widget* theWidget) { AddBaseModal(theWidget, mDefaultBelowModalFlagsMod); }

void WidgetManager::AddBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod) {
  PreModalInfo anInfo;
  anInfo.mModalWidget = theWidget;
  anInfo.mPrevBaseModalWidget = mBaseModalWidget;
  // Saved before SetBaseModal, which may take the focus away and overwrites the mask. The new
  // modal widget is not focused here; its caller has to do that.
  anInfo.mPrevFocusWidget = mFocusWidget;
  anInfo.mPrevBelowModalFlagsMod = mBelowModalFlagsMod;
  mModalStack.push_back(anInfo);
  SetBaseModal(theWidget, theBelowFlagsMod);
}

void WidgetManager::RemoveBaseModal(Widget* theWidget) {
  if (mModalStack.empty() || mModalStack.back().mModalWidget != theWidget) return;
  // Layers whose predecessor was removed meanwhile are popped too, down to one that still exists.
  while (!mModalStack.empty()) {
    const PreModalInfo anInfo = mModalStack.back();
    // With layers A, B and C, where C's predecessor is null, removing C pops its entry and goes
    // on; B's entry names A, so A becomes the base modal and the loop ends. The bottom entry ends
    // it in any case.
    const bool isLast = anInfo.mPrevBaseModalWidget != nullptr || mModalStack.size() == 1;
    SetBaseModal(anInfo.mPrevBaseModalWidget, anInfo.mPrevBelowModalFlagsMod);
    // The earlier focus returns only if nobody holds the focus now, so a widget focused meanwhile
    // keeps it.
    if (mFocusWidget == nullptr && anInfo.mPrevFocusWidget != nullptr) {
      mFocusWidget = anInfo.mPrevFocusWidget;
      mFocusWidget->GotFocus();
    }
    mModalStack.pop_back();
    if (isLast) break;
  }
}

// ---- Popup ----

void WidgetManager::SetPopupCommandWidget(Widget* theWidget) {
  mPopupCommandWidget = theWidget;
  AddWidget(theWidget);
}

void WidgetManager::RemovePopupCommandWidget() {
  Widget* aWidget = mPopupCommandWidget;
  // Cleared before the removal, so a call back into this method finds no popup and does nothing.
  mPopupCommandWidget = nullptr;
  if (aWidget != nullptr) RemoveWidget(aWidget);
}

}  // namespace Fayn
