// A node of the widget tree: an ordered list of child widgets, back to front, with the manager it is
// attached to and a dirty flag. Only what the application shell needs so far.
#pragma once

#include <list>

namespace Fayn {

class Widget;
class WidgetManager;

class WidgetContainer {
 public:
  std::list<Widget*> mChildren;
  WidgetManager* mManager = nullptr;
  WidgetContainer* mParent = nullptr;
  bool mDirty = false;

 public:
  WidgetContainer() = default;
  WidgetContainer(const WidgetContainer&) = delete;
  WidgetContainer& operator=(const WidgetContainer&) = delete;
  // Children are not owned: whoever added a widget deletes it.
  virtual ~WidgetContainer() = default;

  // Appends the widget as the front-most child, detaching it from any other container first.
  virtual void AddWidget(Widget* theWidget);
  virtual void RemoveWidget(Widget* theWidget);
  virtual bool HasWidget(Widget* theWidget) const;
  virtual void MarkDirty();
  // This container and every widget below it are drawn at the next draw.
  virtual void MarkAllDirty();
  virtual void SysColorChangedAll();
  virtual void SysColorChanged() {}
  virtual void Update() {}
  virtual void UpdateAll();
};

}  // namespace Fayn
