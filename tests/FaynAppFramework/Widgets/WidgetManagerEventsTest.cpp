// The widget manager as event scripts, called in the shell's order: hover, capture, focus, keys, modal
// layers, the popup, and drawing the dirty top-level widgets with their deferred overlays.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Fayn::TRect;
using Fayn::WidgetManager;
using Support::EventLog;
using Support::ProbeWidget;

using WidgetManagerEventsTest = Support::ProbeTreeTest;

// Feeds mouse, key, update and draw calls to mManager and compares the exact order of the events
// that the probe widgets write to one shared log, which Take hands over and empties. A press makes
// the widget it hits the capture, mLastDownWidget, and drags, further presses and releases go
// there until its buttons are up, while the hover follows the pointer separately. Modal layers and
// disabling end hover, capture and focus early, so widgets get their Leave, Up and LostFocus
// without a matching input. The drawing tests lend the manager local widgets and a local screen
// image, and take both back before they return.
TEST_F(WidgetManagerEventsTest, APressedWidgetKeepsTheCaptureAndIsHoveredOnlyWhileTheMouseIsOverIt) {
  ProbeWidget* aButton = Add("button", 10, 10, 20, 20);
  mManager.MouseMove(15, 15);
  mManager.MouseDown(15, 15, 1);
  EXPECT_EQ(Take(), (EventLog{"button Enter", "button Move 5,5", "button Down 5,5 b0 c1"}));
  EXPECT_TRUE(aButton->mIsDown);
  mManager.MouseMove(50, 50);
  EXPECT_EQ(Take(), (EventLog{"button Drag 40,40", "button Leave"}));
  EXPECT_FALSE(aButton->mIsOver);
  mManager.MouseMove(16, 16);
  EXPECT_EQ(Take(), (EventLog{"button Drag 6,6", "button Enter"}));
  mManager.MouseMove(60, 60);
  mManager.MouseUp(60, 60, 1);
  EXPECT_EQ(Take(), (EventLog{"button Drag 50,50", "button Leave", "button Up 50,50 b0 c1"}));
  EXPECT_FALSE(aButton->mIsDown);
  EXPECT_EQ(mManager.mLastDownWidget, nullptr);
}

TEST_F(WidgetManagerEventsTest, ButtonsSetTheirBitsAndASecondPressGoesToTheCapture) {
  Add("a", 0, 0, 20, 20);
  Add("b", 50, 50, 20, 20);
  mManager.MouseDown(5, 5, -1);
  // A press of -1 is logged as b1 and sets bit 2, and 3 is logged as b2 and sets bit 4, so both
  // held make 6.
  EXPECT_EQ(mManager.mDownButtons, 2);
  mManager.MouseDown(55, 55, 3);
  EXPECT_EQ(mManager.mDownButtons, 6);
  EXPECT_EQ(mManager.mActualDownButtons, 6);
  // A left release that no capture bit matches keeps the capture.
  mManager.MouseUp(55, 55, 1);
  // This takes 4 out of the mask of 6. Bit 2 is still held, so the first widget keeps the capture
  // until the release of -1 below.
  mManager.MouseUp(55, 55, 3);
  EXPECT_EQ(mManager.mLastDownWidget, mWidgets[0].get());
  mManager.MouseUp(100, 100, -1);
  EXPECT_EQ(mManager.mLastDownWidget, nullptr);
  // A press brings the hover up to date first, but goes to the capture, in its coordinates.
  EXPECT_EQ(Take(), (EventLog{"a Enter", "a Move 5,5", "a Down 5,5 b1 c1", "a Leave", "b Enter", "b Move 5,5",
                              "a Down 55,55 b2 c1", "a Up 55,55 b2 c1", "a Up 100,100 b1 c1", "b Leave"}));
  EXPECT_TRUE(mManager.IsRightButtonDown() == false && mManager.mActualDownButtons == 0);
}

TEST_F(WidgetManagerEventsTest, ANestedWidgetGetsPressDragAndReleaseInItsOwnCoordinates) {
  ProbeWidget* aPanel = Add("panel", 100, 100, 80, 80);
  Add("field", 10, 10, 30, 30, aPanel);
  mManager.MouseDown(115, 115, 1);
  mManager.MouseMove(118, 119);
  mManager.MouseUp(120, 120, 1);
  const EventLog aLog = Take();
  // The first two entries are the hover events that a press without an earlier move brings. The
  // field starts at 100 + 10 = 110, so 115 becomes 5 in its own coordinates.
  EXPECT_EQ(aLog[2], "field Down 5,5 b0 c1");
  EXPECT_EQ(aLog[3], "field Drag 8,9");
  EXPECT_EQ(aLog[4], "field Up 10,10 b0 c1");
}

TEST_F(WidgetManagerEventsTest, AModalLayerMutesWhatLiesBehindAndRestoresTheFocusWhenRemoved) {
  ProbeWidget* aBehind = Add("behind", 0, 0, 100, 100);
  // With this set, the press below also gives the widget the focus, which the modal layer then has
  // to save.
  aBehind->mWantsFocus = true;
  mManager.MouseMove(5, 5);
  mManager.MouseDown(5, 5, 1);
  ASSERT_EQ(mManager.mFocusWidget, aBehind);
  Take();
  ProbeWidget* aDialog = Add("dialog", 50, 50, 40, 40);
  Take();
  mManager.AddBaseModal(aDialog);
  // The button is still held here. The manager makes up the release at the last mouse position, so
  // the widget behind is not left pressed when it stops getting mouse events.
  EXPECT_EQ(Take(), (EventLog{"behind Leave", "behind Up 5,5 b0 c1", "behind LostFocus"}));
  EXPECT_EQ(mManager.GetWidgetAt(5, 5, nullptr, nullptr), nullptr);
  EXPECT_EQ(mManager.GetWidgetAt(60, 60, nullptr, nullptr), aDialog);
  // Behind the dialog widgets still update and draw.
  mManager.UpdateFrame();
  EXPECT_EQ(Take(), (EventLog{"behind Update", "dialog Update"}));
  // The real release arrives after the capture has ended; whatever it logs is dropped, so that the
  // next check sees only the removal of the layer.
  mManager.MouseUp(5, 5, 1);
  Take();

  mManager.RemoveBaseModal(aDialog);
  EXPECT_EQ(Take(), (EventLog{"behind GotFocus"}));
  EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
  EXPECT_EQ(mManager.GetWidgetAt(5, 5, nullptr, nullptr), aBehind);

  // When something took the focus meanwhile, the saved focus widget is not restored.
  ProbeWidget* anOther = Add("other", 150, 150, 10, 10);
  // This layer is given its own flags and takes away only the mouse, in place of the default set.
  mManager.AddBaseModal(aDialog, Fayn::FlagsMod{0, Fayn::WIDGET_FLAG_MOUSE});
  mManager.SetFocus(anOther);
  mManager.RemoveBaseModal(aDialog);
  EXPECT_EQ(mManager.mFocusWidget, anOther);
}

TEST_F(WidgetManagerEventsTest, StackedModalLayersComeOffOnlyFromTheTop) {
  ProbeWidget* aFirst = Add("first", 0, 0, 50, 50);
  ProbeWidget* aSecond = Add("second", 60, 60, 50, 50);
  mManager.AddBaseModal(aFirst);
  mManager.AddBaseModal(aSecond);
  mManager.RemoveBaseModal(aFirst);  // not the newest: nothing
  EXPECT_EQ(mManager.mBaseModalWidget, aSecond);
  // The refused removal left both entries on the stack.
  EXPECT_EQ(mManager.mModalStack.size(), 2u);
  mManager.RemoveBaseModal(aSecond);
  EXPECT_EQ(mManager.mBaseModalWidget, aFirst);
  // The flags must stay muted while the first layer is up. They go back to 0 only when the last
  // layer is removed.
  EXPECT_EQ(mManager.mBelowModalFlagsMod.mRemoveFlags, 0x30);
  mManager.RemoveBaseModal(aFirst);
  EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
  EXPECT_EQ(mManager.mBelowModalFlagsMod.mRemoveFlags, 0);

  // A lower layer's widget removed meanwhile: removing the top pops through it to the bottom.
  mManager.AddBaseModal(aFirst);
  mManager.AddBaseModal(aSecond);
  mManager.RemoveWidget(aFirst);
  // One call empties both entries, and the manager does not fall back to the first widget, which
  // has left the tree.
  mManager.RemoveBaseModal(aSecond);
  EXPECT_TRUE(mManager.mModalStack.empty());
  EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
}

TEST_F(WidgetManagerEventsTest, KeysGoToTheFocusWidgetWithTabAndControlTabHandled) {
  ProbeWidget* aFirst = Add("first", 0, 0, 10, 10);
  ProbeWidget* aSecond = Add("second", 20, 0, 10, 10);
  ProbeWidget* aTabTarget = Add("tab", 40, 0, 10, 10);
  aFirst->mTabNext = aSecond;
  aSecond->mTabPrev = aFirst;
  mManager.mDefaultTabWidget = aTabTarget;
  mManager.SetFocus(aFirst);
  Take();

  mManager.KeyDown(Fayn::KEYCODE_TAB);
  mManager.KeyChar(L'\t');
  mManager.KeyUp(Fayn::KEYCODE_TAB);
  // Focus moves during the key press, after the old widget has heard it. The character and the
  // release of that same keystroke therefore reach the second widget.
  EXPECT_EQ(Take(), (EventLog{"first KeyDown 9", "first LostFocus", "second GotFocus", "second KeyChar 9",
                              "second KeyUp 9"}));
  // Second has no next link: Tab leaves the focus where it is; Shift+Tab goes back.
  mManager.KeyDown(Fayn::KEYCODE_TAB);
  EXPECT_EQ(mManager.mFocusWidget, aSecond);
  mManager.KeyDown(Fayn::KEYCODE_SHIFT);
  mManager.KeyDown(Fayn::KEYCODE_TAB);
  // With Shift held, Tab follows mTabPrev instead of mTabNext.
  EXPECT_EQ(mManager.mFocusWidget, aFirst);
  mManager.KeyUp(Fayn::KEYCODE_SHIFT);
  mManager.KeyUp(Fayn::KEYCODE_TAB);
  Take();

  // Control+Tab: the press still reaches the focus widget, the character the default-tab widget, the
  // release nobody.
  mManager.KeyDown(Fayn::KEYCODE_CONTROL);
  mManager.KeyDown(Fayn::KEYCODE_TAB);
  // With the focus on the first widget, a character or release sent to the focus by mistake would
  // show up in the log as an event of "first".
  mManager.SetFocus(aFirst);
  Take();
  mManager.KeyChar(L'\t');
  mManager.KeyUp(Fayn::KEYCODE_TAB);
  EXPECT_EQ(Take(), (EventLog{"tab KeyChar 9"}));
  // Control is let go here because the next block expects LostFocus to release Shift and no other
  // key.
  mManager.KeyUp(Fayn::KEYCODE_CONTROL);

  // Losing the application focus with Shift held sends its release first; the wheel goes to the focus.
  mManager.KeyDown(Fayn::KEYCODE_SHIFT);
  Take();
  mManager.LostFocus();
  EXPECT_EQ(Take(), (EventLog{"first KeyUp 16", "first LostFocus"}));
  // Losing the application focus notifies the widget but keeps it recorded, which is how GotFocus
  // can hand the focus back to it.
  EXPECT_EQ(mManager.mFocusWidget, aFirst);
  mManager.GotFocus();
  mManager.MouseWheel(-2);
  EXPECT_EQ(Take(), (EventLog{"first GotFocus", "first Wheel -2"}));
}

TEST_F(WidgetManagerEventsTest, DisablingAWidgetDropsHoverCaptureAndFocusAndEnablingItUnderTheMouseHoversIt) {
  ProbeWidget* aWidget = Add("w", 0, 0, 50, 50);
  aWidget->mWantsFocus = true;
  mManager.MouseMove(5, 5);
  mManager.MouseDown(5, 5, -1);
  Take();
  aWidget->SetDisabled(true);
  // The Up names b1, the button that was really held, at the last mouse position.
  EXPECT_EQ(Take(), (EventLog{"w Leave", "w Up 5,5 b1 c1", "w LostFocus"}));
  EXPECT_EQ(mManager.mLastDownWidget, nullptr);
  EXPECT_EQ(mManager.mDownButtons, 0);
  // The capture and its button bit are already gone, so the real release must not give the widget
  // a second Up.
  mManager.MouseUp(5, 5, -1);
  EXPECT_TRUE(Take().empty());
  aWidget->SetDisabled(false);
  // Enabling looks up the hover again at the remembered mouse position, without waiting for a
  // mouse move.
  EXPECT_EQ(Take(), (EventLog{"w Enter", "w Move 5,5"}));
}

TEST_F(WidgetManagerEventsTest, DrawWidgetsToDrawsEveryVisibleWidgetDirtyOrNot) {
  Add("a", 0, 0, 10, 10);
  Add("b", 20, 0, 10, 10)->mVisible = false;
  Add("c", 40, 0, 10, 10);
  // Clearing the flags shows that this path ignores them, unlike DrawScreen. Only the hidden
  // widget is left out.
  for (Fayn::Widget* w : mManager.mChildren) w->mDirty = false;
  Support::RecordingImage anImage(100, 100);
  Fayn::Graphics g(&anImage);
  mManager.DrawWidgetsTo(&g);
  EXPECT_EQ(Take(), (EventLog{"a Draw", "c Draw"}));
  // The target is set only for the length of the call, so no pointer to the local Graphics stays
  // behind.
  EXPECT_EQ(mManager.mDrawGraphics, nullptr);
}

TEST_F(WidgetManagerEventsTest, APressOutsideThePopupClosesIt) {
  ProbeWidget* aBack = Add("back", 0, 0, 200, 200);
  auto aPopup = std::make_unique<ProbeWidget>("popup", &mLog, 50, 50, 20, 20);
  mManager.SetPopupCommandWidget(aPopup.get());
  mManager.MouseDown(55, 55, 1);
  mManager.MouseUp(55, 55, 1);
  // A press and release inside the popup leave it open.
  EXPECT_EQ(aPopup->mParent, &mManager);
  Take();
  mManager.MouseDown(150, 150, 1);
  // Closing takes the popup out of the tree without deleting it; the unique_ptr in this test still
  // owns it.
  EXPECT_EQ(aPopup->mParent, nullptr);
  EXPECT_EQ(mManager.mPopupCommandWidget, nullptr);
  // The press that closes the popup is not used up by that: the widget beneath gets it and takes
  // the capture.
  EXPECT_EQ(mManager.mLastDownWidget, aBack);
  mManager.MouseUp(150, 150, 1);
}

// Fills its rectangle, and defers an overlay when asked.
class FillWidget : public ProbeWidget {
 public:
  using ProbeWidget::ProbeWidget;
  // Every Draw defers one overlay for each entry, in this order, so the list can be deliberately
  // out of priority order.
  std::vector<int> mOverlayPriorities;
  void Draw(Fayn::Graphics* g) override {
    ProbeWidget::Draw(g);
    g->SetColor(Fayn::Color(1, 2, 3));
    g->WinFillRect(0, 0, mWidth, mHeight);
    for (int aPriority : mOverlayPriorities) DeferOverlay(aPriority);
  }
};

TEST_F(WidgetManagerEventsTest, DrawScreenDrawsOnlyDirtyTopLevelWidgetsAtTheScreenOffset) {
  Support::RecordingImage aScreen(200, 200);
  mManager.mScreenImage = &aScreen;
  // The logical screen lies at (10, 20) in widget coordinates.
  mManager.Resize(TRect<int>(10, 20, 180, 160), TRect<int>(0, 0, 200, 200));
  FillWidget aLeft("left", &mLog, 30, 40, 20, 20);
  FillWidget aRight("right", &mLog, 100, 40, 20, 20);
  mManager.AddWidget(&aLeft);
  mManager.AddWidget(&aRight);
  EXPECT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(aScreen.CallsNamed("WinFillRect").size(), 2u);
  // The first screen drew both widgets, since newly added ones are dirty, and left them clean. The
  // log and the recorded calls are emptied so that the next frames are judged alone.
  aScreen.mCalls.clear();
  Take();

  EXPECT_FALSE(mManager.DrawScreen());
  EXPECT_TRUE(aScreen.CallsNamed("WinFillRect").empty());
  aRight.MarkDirty();
  EXPECT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(Take(), (EventLog{"right Draw"}));
  const auto aFills = aScreen.CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 1u);
  // Widget position less the screen's origin: 100 - 10 = 90 across and 40 - 20 = 20 down.
  EXPECT_EQ(aFills[0].mArgs[0], 90);
  EXPECT_EQ(aFills[0].mArgs[1], 20);
  // A hidden dirty widget is not drawn.
  aRight.SetVisible(false);
  EXPECT_FALSE(mManager.DrawScreen() && aRight.mDraws > 1);
  mManager.RemoveWidget(&aLeft);
  mManager.RemoveWidget(&aRight);
  // The manager outlives the local image, so it must not keep the pointer.
  mManager.mScreenImage = nullptr;
}

TEST_F(WidgetManagerEventsTest, DrawingIsHeldToTheShownPartAndAllIsDrawnWhenItGrows) {
  Support::RecordingImage aScreen(200, 200);
  mManager.mScreenImage = &aScreen;
  FillWidget aAcross("across", &mLog, 100, 40, 40, 20);
  FillWidget aBeyond("beyond", &mLog, 150, 40, 20, 20);
  mManager.AddWidget(&aAcross);
  mManager.AddWidget(&aBeyond);
  // The fills that reach the image (one clipped away reaches it empty).
  const auto Painted = [&aScreen] {
    auto aFills = aScreen.CallsNamed("WinFillRect");
    // A fill with no width or height left paints nothing and would spoil the counts below.
    std::erase_if(aFills, [](const auto& theCall) { return theCall.mArgs[2] <= 0 || theCall.mArgs[3] <= 0; });
    return aFills;
  };
  mManager.mShownRect = TRect<int>(0, 0, 120, 200);
  mManager.DrawScreen();
  auto aFills = Painted();
  ASSERT_EQ(aFills.size(), 1u);
  EXPECT_EQ(aFills[0].mArgs[0], 100);
  // The widget spans 100 to 140 and the shown part ends at 120, so 20 of its 40 pixels remain. The
  // other widget starts at 150 and paints nothing.
  EXPECT_EQ(aFills[0].mArgs[2], 20);
  aScreen.mCalls.clear();
  Take();

  // A smaller part draws nothing that has not changed.
  mManager.mShownRect = TRect<int>(0, 0, 110, 200);
  EXPECT_FALSE(mManager.DrawScreen());
  // A wider one shows what was never drawn there: everything is drawn, to the new edge.
  mManager.mShownRect = TRect<int>();
  // No widget was marked dirty since the last frame; the growth of the shown part alone makes the
  // manager draw them all, this time at full width.
  EXPECT_TRUE(mManager.DrawScreen());
  EXPECT_EQ(Take(), (EventLog{"across Draw", "beyond Draw"}));
  aFills = Painted();
  ASSERT_EQ(aFills.size(), 2u);
  EXPECT_EQ(aFills[0].mArgs[2], 40);
  EXPECT_EQ(aFills[1].mArgs[0], 150);
  mManager.RemoveWidget(&aAcross);
  mManager.RemoveWidget(&aBeyond);
  mManager.mScreenImage = nullptr;
}

TEST_F(WidgetManagerEventsTest, OverlaysDrawAfterTheWidgetsLowestPriorityFirst) {
  Support::RecordingImage aScreen(200, 200);
  mManager.mScreenImage = &aScreen;
  FillWidget aFirst("first", &mLog, 0, 0, 10, 10);
  FillWidget aSecond("second", &mLog, 20, 0, 10, 10);
  aFirst.mOverlayPriorities = {5, 1};
  aSecond.mOverlayPriorities = {5};
  mManager.AddWidget(&aFirst);
  mManager.AddWidget(&aSecond);
  mManager.DrawScreen();
  // The overlays wait until both widgets are drawn, then run by priority and not in the order
  // deferred: 1 comes before 5. Equal priorities keep the order in which they were queued.
  EXPECT_EQ(Take(), (EventLog{"first Draw", "second Draw", "first Overlay 1", "first Overlay 5",
                              "second Overlay 5"}));
  EXPECT_TRUE(mManager.mDeferredOverlays.empty());

  // A container of a higher priority is drawn over the overlays queued before it.
  aSecond.mPriority = 3;
  aFirst.MarkDirty();
  aSecond.MarkDirty();
  mManager.DrawScreen();
  EXPECT_EQ(Take(), (EventLog{"first Draw", "first Overlay 1", "second Draw", "first Overlay 5",
                              "second Overlay 5"}));
  mManager.RemoveWidget(&aFirst);
  mManager.RemoveWidget(&aSecond);
  mManager.mScreenImage = nullptr;
}

}  // namespace
