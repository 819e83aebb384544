// The manager's hit test against a brute-force walk of the same tree, over random trees whose children
// overhang their containers, with holes, mouse insets, hidden and mouse-blind widgets, and widgets moved,
// resized, reparented, removed and written directly between the probes.
#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using Fayn::Widget;
using Fayn::WidgetContainer;

class RandomWidget : public Widget {
 public:
  // Points left of this column (own coordinates) pass through to what lies behind.
  int mHoleBefore = INT32_MIN;
  bool IsPointVisible(int x, int) override { return x >= mHoleBefore; }
};

// Every child is searched, whatever its rectangle: what the hit test must find.
Widget* BruteForceAt(WidgetContainer* theContainer, int x, int y, int theFlags, bool* found,
                     const Fayn::WidgetManager& theManager) {
  Fayn::ModFlags(theFlags, theContainer->mFlagsMod);
  bool belowModal = false;
  for (auto it = theContainer->mChildren.rbegin(); it != theContainer->mChildren.rend(); ++it) {
    Widget* aChild = *it;
    int aFlags = Fayn::GetModFlags(theFlags, aChild->mFlagsMod);
    if (belowModal) Fayn::ModFlags(aFlags, theManager.mBelowModalFlagsMod);
    if ((aFlags & Fayn::WIDGET_FLAG_MOUSE) != 0 && aChild->mVisible) {
      bool foundBelow = false;
      Widget* aFound = BruteForceAt(aChild, x - aChild->mX, y - aChild->mY, aFlags, &foundBelow, theManager);
      if (foundBelow) {
        *found = true;
        return aFound;
      }
      if (aChild->mMouseVisible && aChild->GetInsetRect().Contains(x, y) &&
          aChild->IsPointVisible(x - aChild->mX, y - aChild->mY)) {
        *found = true;
        return aChild;
      }
    }
    if (aChild == theManager.mBaseModalWidget) belowModal = true;
  }
  *found = false;
  return nullptr;
}

struct RandomTree {
  std::mt19937 mRng;
  Fayn::WidgetManager mManager{nullptr};
  std::vector<std::unique_ptr<RandomWidget>> mWidgets;

  explicit RandomTree(unsigned theSeed) : mRng(theSeed) {
    mManager.Resize(Fayn::TRect<int>(0, 0, 400, 300), Fayn::TRect<int>(0, 0, 400, 300));
    mManager.mMouseIn = true;
    for (int i = 0; i < 40; ++i) Place(NewWidget());
  }

  int Between(int theLow, int theHigh) { return theLow + int(mRng() % unsigned(theHigh - theLow + 1)); }

  RandomWidget* NewWidget() {
    mWidgets.push_back(std::make_unique<RandomWidget>());
    RandomWidget* w = mWidgets.back().get();
    // Children often reach past their container, sometimes to the negative side.
    w->Resize(Between(-60, 200), Between(-60, 160), Between(0, 120), Between(0, 90));
    Shuffle(w);
    return w;
  }

  void Shuffle(RandomWidget* w) {
    w->mVisible = mRng() % 8 != 0;
    w->mMouseVisible = mRng() % 5 != 0;
    w->mHoleBefore = mRng() % 6 == 0 ? Between(0, 40) : INT32_MIN;
    w->mMouseInsets = mRng() % 4 == 0
                          ? Fayn::Insets(Between(-8, 8), Between(-8, 8), Between(-8, 8), Between(-8, 8))
                          : Fayn::Insets();
    w->mFlagsMod.mRemoveFlags = mRng() % 12 == 0 ? Fayn::WIDGET_FLAG_MOUSE : 0;
    w->HitBoxChanged();
  }

  // Under the manager or under any widget that is not below w itself.
  void Place(RandomWidget* w) {
    for (int aTry = 0; aTry < 4; ++aTry) {
      if (mRng() % 4 == 0) break;
      RandomWidget* aParent = mWidgets[mRng() % mWidgets.size()].get();
      if (aParent == w || aParent->mManager == nullptr || IsWithin(aParent, w)) continue;
      aParent->AddWidget(w);
      return;
    }
    mManager.AddWidget(w);
  }

  static bool IsWithin(WidgetContainer* theWidget, WidgetContainer* theAncestor) {
    for (WidgetContainer* p = theWidget; p != nullptr; p = p->mParent)
      if (p == theAncestor) return true;
    return false;
  }

  void Change() {
    RandomWidget* w = mWidgets[mRng() % mWidgets.size()].get();
    switch (mRng() % 7) {
      case 0:
        w->Move(w->mX + Between(-80, 80), w->mY + Between(-80, 80));
        break;
      case 1:
        w->Resize(Between(-60, 250), Between(-60, 200), Between(0, 150), Between(0, 100));
        break;
      case 2:
        // An owner writing the fields, then saying so.
        w->mX += Between(-100, 100);
        w->mHeight = Between(0, 120);
        w->HitBoxChanged();
        break;
      case 3:
        if (w->mParent != nullptr) w->mParent->RemoveWidget(w);
        Place(w);
        break;
      case 4:
        Shuffle(w);
        break;
      case 5:
        if (w->mParent != nullptr) w->mParent->BringToFront(w);
        break;
      default:
        if (mWidgets.size() < 80) Place(NewWidget());
        break;
    }
  }
};

TEST(WidgetHitTestModel, FindsWhatABruteForceWalkFinds) {
  for (unsigned aSeed = 1; aSeed <= 12; ++aSeed) {
    RandomTree aTree(aSeed);
    for (int aRound = 0; aRound < 60; ++aRound) {
      for (int aProbe = 0; aProbe < 120; ++aProbe) {
        const int x = aTree.Between(-120, 520), y = aTree.Between(-120, 420);
        bool aFound = false;
        Widget* anExpected =
            BruteForceAt(&aTree.mManager, x, y, aTree.mManager.GetWidgetFlags(), &aFound, aTree.mManager);
        int aWidgetX = 0, aWidgetY = 0;
        Widget* aGot = aTree.mManager.GetAnyWidgetAt(x, y, &aWidgetX, &aWidgetY);
        ASSERT_EQ(aGot, anExpected) << "seed " << aSeed << " round " << aRound << " at " << x << "," << y;
        if (aGot != nullptr) {
          const Fayn::TPoint<int> anAbs = aGot->GetAbsPos();
          EXPECT_EQ(aWidgetX, x - anAbs.mX);
          EXPECT_EQ(aWidgetY, y - anAbs.mY);
        }
      }
      aTree.Change();
      // Now and then a modal layer, which changes the flags of what lies below it.
      aTree.mManager.mBaseModalWidget =
          aRound % 9 == 4 ? aTree.mWidgets[aTree.mRng() % aTree.mWidgets.size()].get() : nullptr;
      aTree.mManager.mBelowModalFlagsMod.mRemoveFlags = Fayn::WIDGET_FLAG_MOUSE;
    }
    aTree.mManager.mBaseModalWidget = nullptr;
  }
}

}  // namespace
