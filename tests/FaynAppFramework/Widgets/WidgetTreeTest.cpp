// The widget tree: z-ordered children, the update walk, dirty marking, hit testing, layout, colours and
// the number strip.
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

namespace {

using Fayn::TRect;
using Fayn::Widget;
using Fayn::WidgetManager;
using Support::EventLog;
using Support::ProbeWidget;

// Lists z-orders in child list order, which runs from the back of the stack to the front.
std::vector<int> ZOrders(const Fayn::WidgetContainer& theContainer) {
  std::vector<int> aZ;
  for (Widget* w : theContainer.mChildren) aZ.push_back(w->mZOrder);
  return aZ;
}

// Fixture for the widget tree. Probes made here belong to mWidgets while the manager holds plain
// pointers to them, so a test may take a widget out of the tree and still look at its fields.
class WidgetTreeTest : public Support::ProbeTreeTest {
 protected:
  // Makes a probe without adding it to the tree. The z-order is set before the caller runs
  // AddWidget, because the place in the list is chosen from it at that moment.
  ProbeWidget* WithZ(int z) {
    mWidgets.push_back(std::make_unique<ProbeWidget>(Support::Cat("z", z), &mLog));
    mWidgets.back()->mZOrder = z;
    return mWidgets.back().get();
  }
  // Clears the flag on the manager's direct children alone; widgets nested deeper and the
  // manager's own mDirty keep theirs.
  void CleanAll() {
    for (Widget* w : mManager.mChildren) w->mDirty = false;
  }
};

TEST_F(WidgetTreeTest, ChildrenStaySortedByZOrderAndReorderWithinTheirBand) {
  for (int z : {0, 5, 10}) mManager.AddWidget(WithZ(z));
  ProbeWidget* aFive = WithZ(5);
  // The list holds 0, 5, 10, so a second 5 has to land at index 2: after its equal, before the 10.
  mManager.AddWidget(aFive);
  EXPECT_EQ(ZOrders(mManager), (std::vector<int>{0, 5, 5, 10}));
  EXPECT_EQ(*std::next(mManager.mChildren.begin(), 2), aFive);  // in front of its band
  mManager.BringToBack(aFive);
  EXPECT_EQ(*std::next(mManager.mChildren.begin(), 1), aFive);  // behind its band, still after the 0

  // PutInfront without a reference: the front of its band; with one: the reference's band, just after it.
  mManager.PutInfront(aFive, nullptr);
  EXPECT_EQ(*std::next(mManager.mChildren.begin(), 2), aFive);
  Widget* aZero = mManager.mChildren.front();
  // Naming a reference changes the widget's band as well as its place: aFive takes z-order 0 from
  // aZero and moves from index 2 to index 1.
  mManager.PutInfront(aFive, aZero);
  EXPECT_EQ(aFive->mZOrder, 0);
  EXPECT_EQ(*std::next(mManager.mChildren.begin(), 1), aFive);
  mManager.PutBehind(aFive, aZero);
  EXPECT_EQ(mManager.mChildren.front(), aFive);
  // Both widgets now have z-order 0, so the answer has to come from their places in the list, not
  // from comparing bands.
  EXPECT_TRUE(mManager.IsBelow(aFive, aZero));
  EXPECT_FALSE(mManager.IsBelow(aZero, aFive));

  // A new widget below every band goes to the very front of the list.
  ProbeWidget* aLow = WithZ(-1);
  mManager.AddWidget(aLow);
  EXPECT_EQ(mManager.mChildren.front(), aLow);
}

TEST_F(WidgetTreeTest, AWidgetRemovingItselfDuringItsUpdateLetsTheWalkGoOn) {
  ProbeWidget* a = Add("a", 0, 0, 10, 10);
  ProbeWidget* b = Add("b", 0, 0, 10, 10);
  ProbeWidget* c = Add("c", 0, 0, 10, 10);
  // Removal happens while the manager is walking the same list, so the walk must not depend on b's
  // entry once the callback returns. If it did, c would miss its update.
  b->mOnUpdate = [&] { mManager.RemoveWidget(b); };
  // a moves itself to the front while updating: it is not updated twice in the frame.
  a->mOnUpdate = [&] { mManager.BringToFront(a); };
  // During this frame the list goes from a, b, c to c, a. The walk meets a again at the end and
  // has to recognise that it was already updated.
  mManager.UpdateFrame();
  EXPECT_EQ(mLog, (EventLog{"a Update", "b Update", "c Update"}));
  EXPECT_EQ(a->mUpdates, 1);
  mLog.clear();
  // The second frame shows the order the first one left behind: b is gone and a comes last. The
  // log was cleared because probes append to it.
  mManager.UpdateFrame();
  EXPECT_EQ(mLog, (EventLog{"c Update", "a Update"}));
  EXPECT_EQ(b->mManager, nullptr);
  (void)c;
}

TEST_F(WidgetTreeTest, DirtyMarkingReachesExactlyTheWidgetsThatMustBeDrawnAgain) {
  // back (0,0,100,100) opaque; mid (20,20,40,40); front (50,50,40,40) overlaps mid; far (150,150,20,20).
  struct Case {
    // One action on a clean tree and the flags it must leave. The action is not handed far, which
    // overlaps nothing and so has to stay clean in each case.
    const char* mName;
    std::function<void(ProbeWidget* back, ProbeWidget* mid, ProbeWidget* front)> mAction;
    std::vector<bool> mDirty;  // back, mid, front, far
  };
  const Case kCases[] = {
      {"mark mid", [](auto, auto mid, auto) { mid->MarkDirty(); }, {false, true, true, false}},
      {"mark front", [](auto, auto, auto front) { front->MarkDirty(); }, {false, false, true, false}},
      {"mark an already dirty mid",
       [](auto, auto mid, auto) {
         // With the flag already set, MarkDirty ends early and does not reach front, although the
         // two overlap. Code that sets mDirty by hand therefore suppresses the spread to other
         // widgets.
         mid->mDirty = true;
         mid->MarkDirty();
       },
       {false, true, false, false}},
      {"alpha mid marks what lies behind",
       [](auto, auto mid, auto) {
         // Drawing a widget with alpha blends it over what is there, so back has to be drawn again
         // first. Front is marked too, as it overlaps mid from 50 to 60 on both axes.
         mid->mHasAlpha = true;
         mid->MarkDirty();
       },
       {true, true, true, false}},
      {"hiding mid redraws what was under it",
       [](auto, auto mid, auto) { mid->SetVisible(false); },
       {true, true, true, false}},
      {"showing mid marks it and what is in front",
       [](auto, auto mid, auto) {
         // Writing the field directly hides mid without marking anything, so the flags seen
         // afterwards come from the SetVisible(true) call alone.
         mid->mVisible = false;
         mid->SetVisible(true);
       },
       {false, true, true, false}},
      {"a see-through back does not stop the walk",
       [](auto back, auto, auto front) {
         // A back with transparencies can't end the walk behind front. Mid is marked as well,
         // since it shares the square from 50 to 60 with front.
         back->mHasTransparencies = true;
         front->MarkDirtyFull();
       },
       {true, true, true, false}},
      {"an opaque covering back stops the walk at it",
       [](auto, auto, auto front) { front->MarkDirtyFull(); },
       {true, true, true, false}},
  };
  for (const Case& aCase : kCases) {
    // The manager lets go of the last case's probes before mWidgets destroys them. New ones are
    // needed each time because the actions leave mHasAlpha, mVisible and similar fields changed.
    mManager.RemoveAllWidgets();
    mWidgets.clear();
    ProbeWidget* back = Add("back", 0, 0, 100, 100);
    ProbeWidget* mid = Add("mid", 20, 20, 40, 40);
    ProbeWidget* front = Add("front", 50, 50, 40, 40);
    ProbeWidget* far = Add("far", 150, 150, 20, 20);
    // Flags set while the tree was built would hide what the action does, and a widget that is
    // already dirty stops the spread. The manager's flag is reset separately because CleanAll
    // covers its children only.
    CleanAll();
    mManager.mDirty = false;
    aCase.mAction(back, mid, front);
    EXPECT_EQ((std::vector<bool>{back->mDirty, mid->mDirty, front->mDirty, far->mDirty}), aCase.mDirty)
        << aCase.mName;
  }
}

TEST_F(WidgetTreeTest, AFullMarkStopsBehindAtTheFirstOpaqueWidgetCoveringIt) {
  ProbeWidget* aBottom = Add("bottom", 0, 0, 200, 200);
  ProbeWidget* aCover = Add("cover", 0, 0, 100, 100);
  ProbeWidget* aTop = Add("top", 10, 10, 20, 20);
  CleanAll();
  // The walk goes from top towards the back. Cover spans 0 to 100 and contains top's 10 to 30, so
  // it is marked and ends the walk before bottom.
  aTop->MarkDirtyFull();
  EXPECT_TRUE(aCover->mDirty);
  EXPECT_FALSE(aBottom->mDirty);
  // Clipped to the manager's area: a widget hanging off the screen is covered by what covers its visible
  // part.
  aTop->mX = -10;
  // Cover is still dirty from the first mark, and without this reset the second check would pass
  // whatever MarkDirtyFull did.
  CleanAll();
  // Top now spans -10 to 10 in x. Unclipped, it would stick out of cover, which starts at 0, and
  // the walk would go on to bottom; clipped to 0 to 10 it is covered.
  aTop->MarkDirtyFull();
  EXPECT_TRUE(aCover->mDirty);
  EXPECT_FALSE(aBottom->mDirty);
}

TEST_F(WidgetTreeTest, HitTestingFindsTheFrontmostMouseWidgetInItsOwnCoordinates) {
  ProbeWidget* aBack = Add("back", 0, 0, 100, 100);
  ProbeWidget* aPanel = Add("panel", 10, 10, 50, 50);
  ProbeWidget* aChild = Add("child", 5, 5, 10, 10, aPanel);
  int x = -1, y = -1;
  // The offsets of all ancestors are taken off: 17 - 10 - 5 = 2 and 18 - 10 - 5 = 3. The panel is
  // hit at the same point, but its child lies in front.
  EXPECT_EQ(mManager.GetWidgetAt(17, 18, &x, &y), aChild);
  EXPECT_EQ(ProbeWidget::Pt(x, y), "2,3");
  EXPECT_EQ(mManager.GetWidgetAt(40, 40, &x, &y), aPanel);
  EXPECT_EQ(ProbeWidget::Pt(x, y), "30,30");

  // Not mouse-visible itself: only its children take the mouse.
  aPanel->mMouseVisible = false;
  // The coordinate outputs are optional, so callers that need just the widget pass null.
  EXPECT_EQ(mManager.GetWidgetAt(40, 40, nullptr, nullptr), aBack);
  EXPECT_EQ(mManager.GetWidgetAt(17, 18, nullptr, nullptr), aChild);
  aPanel->mMouseVisible = true;

  // A hole lets the point through to what lies behind.
  struct Holed : ProbeWidget {
    using ProbeWidget::ProbeWidget;
    // The x given here is local to the widget. Screen x 20 is local 10 and falls in the hole,
    // while screen x 40 is local 30 and hits.
    bool IsPointVisible(int x, int) override { return x >= 25; }
  } aHoled("holed", &mLog, 10, 10, 50, 50);
  mManager.AddWidget(&aHoled);
  EXPECT_EQ(mManager.GetWidgetAt(20, 40, nullptr, nullptr), aPanel);
  EXPECT_EQ(mManager.GetWidgetAt(40, 40, nullptr, nullptr), &aHoled);
  // Taken out before the next checks, since it covers (40, 40) and would answer for the widgets
  // behind it. It is also a local that this test owns.
  mManager.RemoveWidget(&aHoled);

  // Mouse insets shrink the area; hidden and disabled widgets.
  aBack->mMouseInsets = Fayn::Insets(0, 0, 10, 10);
  // The insets end the mouse area of the 100 by 100 back at 90, so 95 misses it and nothing else
  // lies there.
  EXPECT_EQ(mManager.GetWidgetAt(95, 95, nullptr, nullptr), nullptr);
  aPanel->mVisible = false;
  EXPECT_EQ(mManager.GetWidgetAt(40, 40, nullptr, nullptr), aBack);
  aBack->mDisabled = true;
  // GetAnyWidgetAt reports a disabled widget, whereas GetWidgetAt turns the same hit into null.
  EXPECT_EQ(mManager.GetAnyWidgetAt(40, 40, nullptr, nullptr), aBack);
  EXPECT_EQ(mManager.GetWidgetAt(40, 40, nullptr, nullptr), nullptr);
  // A widget without the mouse flag in its mask is skipped with its subtree.
  aBack->mDisabled = false;
  // The widget is enabled again first, so the null result can come from the missing mouse flag
  // alone.
  aBack->mFlagsMod.mRemoveFlags = Fayn::WIDGET_FLAG_MOUSE;
  EXPECT_EQ(mManager.GetWidgetAt(40, 40, nullptr, nullptr), nullptr);
}

// Each bit is one step, applied from the lowest up, and a later step sees what earlier ones set.
// With 0x400 | 0x800, x first becomes 10 + 30 + 3 = 43 and is then overwritten with 10 - 5 + 3 =
// 8.
TEST_F(WidgetTreeTest, LayoutAppliesItsBitsInOrder) {
  ProbeWidget* aParent = Add("parent", 100, 100, 80, 60);
  ProbeWidget* anOther = Add("other", 10, 20, 30, 40);
  struct Case {
    int mFlags;
    // Chooses the reference widget: aParent itself or the sibling anOther. Positions are in the
    // parent's coordinates, so with the parent as reference the left edge plus pad is 3, not 103.
    bool mRelativeToParent;
    TRect<int> mExpected;
  };
  // The widget starts at (1, 2, 5, 6); pads are left 3, top 4, width 7, height 8.
  const Case kCases[] = {
      {0x1 | 0x2, false, {1, 2, 37, 48}},
      {0x10 | 0x20 | 0x40 | 0x80, false, {3, 4, 7, 8}},
      {0x100, false, {1, 18, 5, 6}},                 // above: 20 - 6 + 4
      {0x200, false, {1, 64, 5, 6}},                 // below: 20 + 40 + 4
      {0x400 | 0x800, false, {8, 2, 5, 6}},          // right of, then left of: 10 - 5 + 3
      {0x40 | 0x2000, false, {36, 2, 7, 6}},         // right-aligned with the new width: 10 + 30 - 7 + 3
      {0x1000 | 0x4000, true, {3, 4, 5, 6}},         // the parent's origin counts as 0
      {0x8000, true, {1, 58, 5, 6}},                 // 60 - 6 + 4
      {0x10 | 0x10000, false, {3, 2, 44, 6}},        // 10 + 30 - 3 + 7
      {0x10 | 0x20000, false, {3, 2, 14, 6}},        // 10 - 3 + 7
      {0x20 | 0x40000, false, {1, 4, 5, 24}},        // 20 - 4 + 8
      {0x20 | 0x80000, false, {1, 4, 5, 64}},        // 20 + 40 - 4 + 8
      {0x100000 | 0x200000, false, {25, 41, 5, 6}},  // 10 + 3 + 12, 20 + 4 + 17 (truncated)
      {0x4 | 0x8, false, {1, 2, 5, 6}},
  };
  for (const Case& aCase : kCases) {
    // A new widget for each case, because Layout changes the rectangle it starts from and a second
    // case would build on the first one's result.
    ProbeWidget aWidget("w", nullptr, 1, 2, 5, 6);
    aParent->AddWidget(&aWidget);
    aWidget.Layout(aCase.mFlags, aCase.mRelativeToParent ? aParent : anOther, 3, 4, 7, 8);
    EXPECT_EQ(aWidget.GetRect(), aCase.mExpected) << std::hex << aCase.mFlags;
    // Detached before the local goes out of scope, which leaves aParent without children for the
    // next case.
    aParent->RemoveWidget(&aWidget);
  }
}

TEST_F(WidgetTreeTest, ColourTablesGrowOnWriteAndReadBlackPastTheEnd) {
  Widget aWidget;
  const int kRows[2][3] = {{1, 2, 3}, {4, 5, 6}};
  // The row length picks the overload: rows of three get alpha 255, rows of four bring their own.
  // Either call replaces the whole table, which is why the size drops from 2 to 1 further down.
  aWidget.SetColors(kRows, 2);
  EXPECT_EQ(aWidget.mColors.size(), 2u);
  EXPECT_EQ(aWidget.GetColor(1).mAlpha, 255);
  const int kRowsA[1][4] = {{1, 2, 3, 4}};
  aWidget.SetColors(kRowsA, 1);
  ASSERT_EQ(aWidget.mColors.size(), 1u);
  EXPECT_EQ(aWidget.GetColor(0).mAlpha, 4);
  // Index 7 lies past the single entry, so the caller's default is returned, or opaque black when
  // none is given.
  EXPECT_FALSE(aWidget.GetColor(7) != Fayn::Color(0, 0, 0, 255));
  EXPECT_FALSE(aWidget.GetColor(7, Fayn::Color(9, 9, 9)) != Fayn::Color(9, 9, 9));
  // Writing entry 7 stretches the table to 8 entries, and the gap from 1 to 6 is filled with
  // opaque black.
  aWidget.SetColor(7, Fayn::Color(1, 1, 1));
  EXPECT_EQ(aWidget.mColors.size(), 8u);
  EXPECT_FALSE(aWidget.mColors[5] != Fayn::Color(0, 0, 0, 255));
}

TEST_F(WidgetTreeTest, ADeletedChildLeavesNoReferenceBehind) {
  ProbeWidget* aPanel = Add("panel", 0, 0, 100, 100);
  // Allocated by hand instead of through Add, because this test deletes the widget itself and
  // mWidgets must not own it too.
  auto* aChild = new ProbeWidget("child", &mLog, 0, 0, 50, 50);
  aPanel->AddWidget(aChild);
  // Must be set before the press, which moves the focus to the widget under the mouse if it wants
  // it.
  aChild->mWantsFocus = true;
  mManager.MouseMove(5, 5);
  mManager.MouseDown(5, 5, 1);
  ASSERT_EQ(mManager.mOverWidget, aChild);
  ASSERT_EQ(mManager.mFocusWidget, aChild);
  // The destructor has to detach the child from its panel and clear the manager's over, focus and
  // last-down pointers. A leftover one would send the MouseUp below to freed memory.
  delete aChild;
  EXPECT_TRUE(aPanel->mChildren.empty());
  EXPECT_EQ(mManager.mOverWidget, nullptr);
  EXPECT_EQ(mManager.mFocusWidget, nullptr);
  EXPECT_EQ(mManager.mLastDownWidget, nullptr);
  mManager.MouseUp(5, 5, 1);  // goes nowhere

  // A container deleted with children leaves them without a parent.
  auto* aBox = new Widget();
  // A container does not own its children: this one lives on the stack and outlives the box. Only
  // its parent pointer has to be reset.
  ProbeWidget anOrphan("orphan", nullptr);
  aBox->AddWidget(&anOrphan);
  delete aBox;
  EXPECT_EQ(anOrphan.mParent, nullptr);
}

TEST_F(WidgetTreeTest, NumberStripsDrawOneClippedDigitEachAndNothingForNegatives) {
  Widget aWidget;
  // Zero still takes one digit. Negative numbers also count as one here, although the strip draws
  // nothing for them.
  EXPECT_EQ(aWidget.GetNumDigits(0), 1);
  EXPECT_EQ(aWidget.GetNumDigits(-5), 1);
  EXPECT_EQ(aWidget.GetNumDigits(1200), 4);
  EXPECT_EQ(aWidget.GetNumDigits(999999999), 9);
  EXPECT_EQ(aWidget.GetNumDigits(1000000000), 10);
  EXPECT_EQ(aWidget.GetNumDigits(INT_MAX), 10);

  Fayn::MemoryImage aStrip;
  // Ten digits share the width of 100, so each is 10 wide; with the spacing of 2 passed below, the
  // pen moves 12 per digit.
  aStrip.Create(100, 12);
  for (const auto& [aNumber, aDigits] : {std::pair{0, 1u}, std::pair{1200, 4u}, std::pair{-3, 0u}}) {
    // A new recorder for each number keeps the blit count from adding up across the loop.
    Support::RecordingImage anImage(200, 50);
    Fayn::Graphics g(&anImage);
    aWidget.WriteNumberFromStrip(&g, aNumber, 10, 5, &aStrip, 2);
    const auto aBlts = anImage.CallsNamed("Blt");
    // Has to be fatal, since the loop below indexes the blits up to 3.
    ASSERT_EQ(aBlts.size(), aDigits) << aNumber;
    if (aNumber == 1200) {
      // Digit i at 10 + i * 12, its source the digit's tenth of the strip.
      const int kDigits[4] = {1, 2, 0, 0};
      for (int i = 0; i < 4; ++i) {
        // The digit 2 of 1200 is read from source x 20, 10 wide, and drawn at 10 + 1 * 12 = 22.
        EXPECT_EQ(aBlts[i].mArgs[0], kDigits[i] * 10) << i;
        EXPECT_EQ(aBlts[i].mArgs[2], 10) << i;
        EXPECT_EQ(aBlts[i].mArgs[4], 10 + i * 12) << i;
      }
    }
  }
}

}  // namespace
