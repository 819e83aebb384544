// Taking a widget the application owns out of the widget tree and freeing it.
#pragma once

namespace Fayn {

// Takes the widget out of the widget tree, deletes it and clears the pointer; nothing for null.
template <class T>
void RemoveAndDelete(T*& theWidget) {
  if (theWidget == nullptr) return;
  if (theWidget->mParent != nullptr) theWidget->mParent->RemoveWidget(theWidget);
  delete theWidget;
  theWidget = nullptr;
}

}  // namespace Fayn
