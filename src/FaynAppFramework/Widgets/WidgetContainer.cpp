#include "FaynAppFramework/Widgets/WidgetContainer.h"

#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>

namespace Fayn {

namespace {

void AttachTree(WidgetContainer* theContainer, WidgetManager* theManager) {
  theContainer->mManager = theManager;
  for (Widget* aChild : theContainer->mChildren) AttachTree(aChild, theManager);
}

}  // namespace

void WidgetContainer::AddWidget(Widget* theWidget) {
  if (theWidget == nullptr || HasWidget(theWidget)) return;
  if (theWidget->mParent != nullptr) theWidget->mParent->RemoveWidget(theWidget);
  mChildren.push_back(theWidget);
  theWidget->mParent = this;
  AttachTree(theWidget, mManager);
  MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* theWidget) {
  auto anItr = std::find(mChildren.begin(), mChildren.end(), theWidget);
  if (anItr == mChildren.end()) return;
  mChildren.erase(anItr);
  theWidget->mParent = nullptr;
  AttachTree(theWidget, nullptr);
  MarkDirty();
}

bool WidgetContainer::HasWidget(Widget* theWidget) const {
  return std::find(mChildren.begin(), mChildren.end(), theWidget) != mChildren.end();
}

void WidgetContainer::MarkDirty() {
  mDirty = true;
  // A parent redraws what lies under a changed child.
  if (mParent != nullptr) mParent->MarkDirty();
}

void WidgetContainer::MarkAllDirty() {
  mDirty = true;
  for (Widget* aChild : mChildren) aChild->MarkAllDirty();
}

void WidgetContainer::SysColorChangedAll() {
  SysColorChanged();
  for (Widget* aChild : mChildren) aChild->SysColorChangedAll();
}

void WidgetContainer::UpdateAll() {
  Update();
  // A child may remove itself (or a sibling) while updating: walk a copy.
  const std::list<Widget*> aChildren = mChildren;
  for (Widget* aChild : aChildren)
    if (HasWidget(aChild)) aChild->UpdateAll();
}

}  // namespace Fayn
