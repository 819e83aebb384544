#include "FaynAppFramework/Widgets/WidgetContainer.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Fayn {

WidgetContainer::~WidgetContainer() {
  // A child outliving its container must not point back at it.
  for (Widget* aChild : mChildren) aChild->mParent = nullptr;
}

std::list<Widget*>::iterator WidgetContainer::Find(WidgetContainer* theWidget) {
  return std::find_if(mChildren.begin(), mChildren.end(),
                      [theWidget](Widget* w) { return static_cast<WidgetContainer*>(w) == theWidget; });
}

void WidgetContainer::StepUpdatePosOff(std::list<Widget*>::iterator theItr) {
  if (theItr != mUpdatePos) return;
  ++mUpdatePos;
  mUpdatePosMoved = true;
}

TRect<int> WidgetContainer::GetRect() { return TRect<int>(mX, mY, mWidth, mHeight); }

bool WidgetContainer::Intersects(WidgetContainer* theWidget) {
  return GetRect().Intersects(theWidget->GetRect());
}

TPoint<int> WidgetContainer::GetAbsPos() {
  if (mParent == nullptr) return TPoint<int>(mX, mY);
  return mParent->GetAbsPos() + TPoint<int>(mX, mY);
}

void WidgetContainer::InsertWidgetHelper(std::list<Widget*>::iterator theWhere, Widget* theWidget) {
  auto anItr = theWhere;
  while (anItr != mChildren.end() && (*anItr)->mZOrder < theWidget->mZOrder) ++anItr;
  if (anItr == mChildren.begin() || (anItr != mChildren.end() && (*anItr)->mZOrder == theWidget->mZOrder)) {
    mChildren.insert(anItr, theWidget);
    return;
  }
  // Stopped at a higher band or the end: step back past every higher child.
  while (anItr != mChildren.begin()) {
    auto aPrev = std::prev(anItr);
    if ((*aPrev)->mZOrder <= theWidget->mZOrder) break;
    anItr = aPrev;
  }
  mChildren.insert(anItr, theWidget);
}

void WidgetContainer::AddWidget(Widget* theWidget) {
  if (theWidget == nullptr || HasWidget(theWidget)) return;
  if (theWidget->mParent != nullptr) theWidget->mParent->RemoveWidget(theWidget);
  InsertWidgetHelper(mChildren.end(), theWidget);
  theWidget->mManager = mManager;
  theWidget->mParent = this;
  theWidget->HitBoxChanged();
  if (mManager != nullptr) {
    theWidget->AddedToManager(mManager);
    theWidget->MarkDirtyFull();
    mManager->RehupMouse();
  }
  MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* theWidget) {
  auto anItr = Find(theWidget);
  if (anItr == mChildren.end()) return;
  theWidget->WidgetRemovedHelper();
  theWidget->HitBoxChanged();
  theWidget->mParent = nullptr;
  // The helper may have changed the list (a manager dropping a popup): look the widget up again.
  anItr = Find(theWidget);
  if (anItr == mChildren.end()) return;
  StepUpdatePosOff(anItr);
  mChildren.erase(anItr);
}

bool WidgetContainer::HasWidget(Widget* theWidget) { return Find(theWidget) != mChildren.end(); }

void WidgetContainer::DisableWidget(Widget*) {}

void WidgetContainer::SetFocus(Widget*) {}

void WidgetContainer::RemoveAllWidgets(bool doDelete, bool recursive) {
  while (!mChildren.empty()) {
    Widget* aChild = mChildren.front();
    RemoveWidget(aChild);
    if (recursive) aChild->RemoveAllWidgets(doDelete, recursive);
    if (doDelete) delete aChild;
  }
}

bool WidgetContainer::IsBelowHelper(Widget* theWidget1, Widget* theWidget2, bool* found) {
  for (Widget* aChild : mChildren) {
    if (aChild == theWidget1) {
      *found = true;
      return true;
    }
    if (aChild == theWidget2) {
      *found = true;
      return false;
    }
    const bool aResult = aChild->IsBelowHelper(theWidget1, theWidget2, found);
    if (*found) return aResult;
  }
  return false;
}

bool WidgetContainer::IsBelow(Widget* theWidget1, Widget* theWidget2) {
  bool found = false;
  return IsBelowHelper(theWidget1, theWidget2, &found);
}

void WidgetContainer::BringToFront(Widget* theWidget) {
  auto anItr = Find(theWidget);
  if (anItr == mChildren.end()) return;
  StepUpdatePosOff(anItr);
  mChildren.erase(anItr);
  InsertWidgetHelper(mChildren.end(), theWidget);
  theWidget->OrderInManagerChanged();
}

void WidgetContainer::BringToBack(Widget* theWidget) {
  auto anItr = Find(theWidget);
  if (anItr == mChildren.end()) return;
  StepUpdatePosOff(anItr);
  mChildren.erase(anItr);
  InsertWidgetHelper(mChildren.begin(), theWidget);
  theWidget->OrderInManagerChanged();
}

void WidgetContainer::PutBehind(Widget* theWidget, Widget* theRefWidget) {
  auto anItr = Find(theWidget);
  if (anItr == mChildren.end()) return;
  if (theRefWidget != nullptr) theWidget->mZOrder = theRefWidget->mZOrder;
  StepUpdatePosOff(anItr);
  mChildren.erase(anItr);
  InsertWidgetHelper(Find(theRefWidget), theWidget);
  theWidget->OrderInManagerChanged();
}

void WidgetContainer::PutInfront(Widget* theWidget, Widget* theRefWidget) {
  auto anItr = Find(theWidget);
  if (anItr == mChildren.end()) return;
  if (theRefWidget != nullptr) theWidget->mZOrder = theRefWidget->mZOrder;
  StepUpdatePosOff(anItr);
  mChildren.erase(anItr);
  auto aWhere = Find(theRefWidget);
  if (aWhere != mChildren.end()) ++aWhere;
  InsertWidgetHelper(aWhere, theWidget);
  theWidget->OrderInManagerChanged();
}

void WidgetContainer::MarkDirty() {
  if (mParent != nullptr)
    mParent->MarkDirty(this);
  else
    mDirty = true;
}

void WidgetContainer::MarkDirtyFull() {
  if (mParent != nullptr)
    mParent->MarkDirtyFull(this);
  else
    mDirty = true;
}

void WidgetContainer::MarkDirty(WidgetContainer* theWidget) {
  if (theWidget->mDirty) return;
  MarkDirty();
  theWidget->mDirty = true;
  if (mParent != nullptr) return;

  if (theWidget->mHasAlpha) {
    MarkDirtyFull(theWidget);
    return;
  }
  // What lies in front and overlaps is drawn over the changed widget, so it must be drawn again too.
  auto anItr = Find(theWidget);
  if (anItr == mChildren.end()) return;
  for (++anItr; anItr != mChildren.end(); ++anItr) {
    Widget* aWidget = *anItr;
    if (aWidget->mVisible && aWidget->Intersects(theWidget)) MarkDirty(aWidget);
  }
}

void WidgetContainer::MarkDirtyFull(WidgetContainer* theWidget) {
  MarkDirtyFull();
  theWidget->mDirty = true;
  if (mParent != nullptr) return;
  auto aWidgetItr = Find(theWidget);
  if (aWidgetItr == mChildren.end()) return;

  // Behind: down to the first opaque widget covering the whole visible area of the changed one.
  const TRect<int> aVisibleRect = theWidget->GetRect().Intersection(TRect<int>(0, 0, mWidth, mHeight));
  for (auto anItr = aWidgetItr; anItr != mChildren.begin();) {
    Widget* aWidget = *--anItr;
    if (!aWidget->mVisible) continue;
    if (!aWidget->mHasTransparencies && !aWidget->mHasAlpha &&
        aWidget->Contains(aVisibleRect.mX, aVisibleRect.mY) &&
        aWidget->Contains(aVisibleRect.mX + aVisibleRect.mWidth - 1,
                          aVisibleRect.mY + aVisibleRect.mHeight - 1)) {
      aWidget->MarkDirty();
      break;
    }
    if (aWidget->Intersects(theWidget)) MarkDirty(aWidget);
  }
  for (auto anItr = std::next(aWidgetItr); anItr != mChildren.end(); ++anItr) {
    Widget* aWidget = *anItr;
    if (aWidget->mVisible && aWidget->Intersects(theWidget)) MarkDirty(aWidget);
  }
}

void WidgetContainer::MarkAllDirty() {
  MarkDirty();
  for (Widget* aChild : mChildren) {
    aChild->mDirty = true;
    aChild->MarkAllDirty();
  }
}

void WidgetContainer::AddedToManager(WidgetManager* theManager) {
  for (Widget* aChild : mChildren) {
    aChild->mManager = theManager;
    aChild->AddedToManager(theManager);
    MarkDirty();
  }
}

void WidgetContainer::RemovedFromManager(WidgetManager* theManager) {
  for (Widget* aChild : mChildren) {
    // Children already taken out of the tree one by one were told then.
    if (aChild->mManager == nullptr) continue;
    theManager->DisableWidget(aChild);
    aChild->RemovedFromManager(theManager);
    aChild->mManager = nullptr;
  }
  if (theManager->mPopupCommandWidget == this) theManager->mPopupCommandWidget = nullptr;
}

void WidgetContainer::Update() { ++mUpdateCount; }

namespace {

// A widget moved forward during the walk is met twice in one frame, and updated only the first time.
inline void UpdateOncePerFrame(WidgetContainer* theContainer) {
  if (theContainer->mLastUpdateFrame == theContainer->mManager->mUpdateCount) return;
  theContainer->mLastUpdateFrame = theContainer->mManager->mUpdateCount;
  theContainer->Update();
}

}  // namespace

// Inlined into UpdateAll, whose common case (a leaf) then saves nothing it does not use: the walk over
// the children is a call of its own.
inline void WidgetContainer::UpdateSelfAndChildren(ModalFlags* theFlags) {
  const int aFlags = theFlags->GetFlags();
  // One test tells the common flags (update, no marking) from the rest; measured faster than two hinted
  // tests, so the common branch repeats the manager check rather than share it.
  if ((aFlags & (WIDGET_FLAG_MARK_DIRTY | WIDGET_FLAG_UPDATE)) != WIDGET_FLAG_UPDATE) [[unlikely]] {
    if ((aFlags & WIDGET_FLAG_MARK_DIRTY) != 0) MarkDirty();
    if (mManager == nullptr) return;
    if ((aFlags & WIDGET_FLAG_UPDATE) != 0) UpdateOncePerFrame(this);
  } else {
    if (mManager == nullptr) return;
    UpdateOncePerFrame(this);
  }
  if (!mChildren.empty()) UpdateChildren(theFlags);
}

// Out of line, so that the common walk below keeps no saved flags around.
[[gnu::noinline]] void WidgetContainer::UpdateAllWithFlagsMod(ModalFlags* theFlags) {
  AutoModalFlags anAutoFlags(theFlags, mFlagsMod);
  UpdateSelfAndChildren(theFlags);
}

void WidgetContainer::UpdateAll(ModalFlags* theFlags) {
  // Most containers change no flags: the guard is only needed when they do.
  if ((mFlagsMod.mAddFlags | mFlagsMod.mRemoveFlags) != 0) {
    UpdateAllWithFlagsMod(theFlags);
    return;
  }
  UpdateSelfAndChildren(theFlags);
}

void WidgetContainer::UpdateChildren(ModalFlags* theFlags) {
  // The position lives in the container, so a child may remove itself or move while it updates; whoever
  // moves it says so (mUpdatePosMoved), and only then is it read back instead of stepping on.
  const std::list<Widget*>::iterator anEnd = mChildren.end();
  mUpdatePosMoved = false;
  for (std::list<Widget*>::iterator anItr = mChildren.begin(); anItr != anEnd;) {
    mUpdatePos = anItr;
    Widget* aChild = *anItr;
    // The next sibling is fetched while this one updates; only fetched: the update may remove it.
    if (auto aNext = std::next(anItr); aNext != anEnd) __builtin_prefetch(*aNext);
    // Read each time: a child's update may open a modal layer. Once over it, the walk stays over it, so
    // the common case (no modal layer, over from the start) looks no further.
    if (!theFlags->mIsOverModal && mManager != nullptr && aChild == mManager->mBaseModalWidget)
      theFlags->mIsOverModal = true;
    aChild->UpdateAll(theFlags);
    if (mUpdatePosMoved) {
      anItr = mUpdatePos;
      mUpdatePosMoved = false;
    } else {
      ++anItr;
    }
  }
  mUpdatePos = anEnd;
  mUpdatePosMoved = true;
}

void WidgetContainer::UpdateF(float) {}

void WidgetContainer::UpdateFAll(ModalFlags* theFlags, float theFrac) {
  AutoModalFlags anAutoFlags(theFlags, mFlagsMod);
  if ((theFlags->GetFlags() & WIDGET_FLAG_UPDATE) != 0) UpdateF(theFrac);
  for (mUpdatePos = mChildren.begin(); mUpdatePos != mChildren.end();) {
    mUpdatePosMoved = false;
    Widget* aChild = *mUpdatePos;
    if (mManager != nullptr && aChild == mManager->mBaseModalWidget) theFlags->mIsOverModal = true;
    aChild->UpdateFAll(theFlags, theFrac);
    if (!mUpdatePosMoved) ++mUpdatePos;
  }
  mUpdatePosMoved = true;
}

void WidgetContainer::Draw(Graphics*) {}

void WidgetContainer::DrawAll(ModalFlags* theFlags, Graphics* g) {
  if (mManager != nullptr && mPriority > mManager->mMinDeferredOverlayPriority)
    mManager->FlushDeferredOverlayWidgets(mPriority);

  AutoModalFlags anAutoFlags(theFlags, mFlagsMod);
  if (mClip && (theFlags->GetFlags() & WIDGET_FLAG_CLIP) != 0) g->ClipRect(0, 0, mWidth, mHeight);

  if (mChildren.empty()) {
    if ((theFlags->GetFlags() & WIDGET_FLAG_DRAW) != 0) Draw(g);
    return;
  }
  if ((theFlags->GetFlags() & WIDGET_FLAG_DRAW) != 0) {
    g->PushState();
    Draw(g);
    g->PopState();
  }
  for (Widget* aChild : mChildren) {
    if (!aChild->mVisible) continue;
    if (mManager != nullptr && aChild == mManager->mBaseModalWidget) theFlags->mIsOverModal = true;
    g->PushState();
    g->Translate(aChild->mX, aChild->mY);
    aChild->DrawAll(theFlags, g);
    aChild->mDirty = false;
    g->PopState();
  }
}

void WidgetContainer::SysColorChangedAll() {
  SysColorChanged();
  for (Widget* aChild : mChildren) aChild->SysColorChangedAll();
}

void WidgetContainer::SysColorChanged() {}

void WidgetContainer::HitBoxChanged() {
  // Stops at the first stale box: everything above it is stale already.
  for (WidgetContainer* aContainer = mParent; aContainer != nullptr && aContainer->mChildrenHitBoxValid;
       aContainer = aContainer->mParent)
    aContainer->mChildrenHitBoxValid = false;
}

const TRect<int>& WidgetContainer::ChildrenHitBox() {
  if (mChildrenHitBoxValid) return mChildrenHitBox;
  int64_t aLeft = INT64_MAX, aTop = INT64_MAX, aRight = INT64_MIN, aBottom = INT64_MIN;
  auto anAdd = [&](int64_t x, int64_t y, int64_t w, int64_t h) {
    if (w <= 0 || h <= 0) return;
    aLeft = std::min(aLeft, x);
    aTop = std::min(aTop, y);
    aRight = std::max(aRight, x + w);
    aBottom = std::max(aBottom, y + h);
  };
  // Every child counts, hidden or not: showing one, or giving it the mouse, does not change the box.
  for (Widget* aChild : mChildren) {
    const TRect<int> anInset = aChild->GetInsetRect();
    anAdd(anInset.mX, anInset.mY, anInset.mWidth, anInset.mHeight);
    // Asked of childless widgets too: a widget whose box is current must have current boxes below it,
    // or a child added later would not reach this box.
    const TRect<int>& aBox = aChild->ChildrenHitBox();
    anAdd(int64_t(aBox.mX) + aChild->mX, int64_t(aBox.mY) + aChild->mY, aBox.mWidth, aBox.mHeight);
  }
  if (aLeft > aRight) {
    mChildrenHitBox = TRect<int>(0, 0, 0, 0);
  } else {
    auto aClamp = [](int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2)); };
    const int x = aClamp(aLeft), y = aClamp(aTop);
    mChildrenHitBox = TRect<int>(x, y, aClamp(aRight) - x, aClamp(aBottom) - y);
  }
  mChildrenHitBoxValid = true;
  return mChildrenHitBox;
}

Widget* WidgetContainer::GetWidgetAtHelper(int x, int y, int theFlags, bool* found, int* theWidgetX,
                                           int* theWidgetY) {
  ModFlags(theFlags, mFlagsMod);
  Widget* aBaseModalWidget = mManager != nullptr ? mManager->mBaseModalWidget : nullptr;
  bool belowModal = false;
  for (auto anItr = mChildren.rbegin(); anItr != mChildren.rend(); ++anItr) {
    Widget* aChild = *anItr;
    int aChildFlags = GetModFlags(theFlags, aChild->mFlagsMod);
    if (belowModal) ModFlags(aChildFlags, mManager->mBelowModalFlagsMod);

    if ((aChildFlags & WIDGET_FLAG_MOUSE) != 0 && aChild->mVisible) {
      const int aChildX = x - aChild->mX;
      const int aChildY = y - aChild->mY;
      // The subtree is searched only where one of its widgets can be.
      if (!aChild->mChildren.empty() && aChild->ChildrenHitBox().Contains(aChildX, aChildY)) {
        bool foundBelow = false;
        Widget* aFound =
            aChild->GetWidgetAtHelper(aChildX, aChildY, aChildFlags, &foundBelow, theWidgetX, theWidgetY);
        if (aFound != nullptr || foundBelow) {
          *found = true;
          return aFound;
        }
      }
      if (aChild->mMouseVisible && aChild->InsetContains(x, y) && aChild->IsPointVisible(aChildX, aChildY)) {
        *found = true;
        if (theWidgetX != nullptr) *theWidgetX = aChildX;
        if (theWidgetY != nullptr) *theWidgetY = aChildY;
        return aChild;
      }
    }
    if (aChild == aBaseModalWidget) belowModal = true;
  }
  *found = false;
  return nullptr;
}

}  // namespace Fayn
