// A node of the widget tree: an ordered list of child widgets, back to front, with its rectangle, the
// container that holds it, the manager it is attached to and a dirty flag. The container without a parent
// (the manager) keeps the screen-level dirty bookkeeping; every other container passes requests upward.
#pragma once

#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/WidgetFlags.h"

#include <list>

namespace Fayn {

class Graphics;
class Widget;
class WidgetManager;

class WidgetContainer {
 public:
  // The update walk reads these four of every widget each frame: they come first and packed (the list
  // only by its first word), so that they mostly share one cache line with the vtable pointer.
  int mLastUpdateFrame = 0;
  FlagsMod mFlagsMod;
  WidgetManager* mManager = nullptr;
  // Back to front: the first is drawn first and hit last. Kept sorted by non-decreasing mZOrder.
  std::list<Widget*> mChildren;
  // In the manager this is the frame number.
  int mUpdateCount = 0;
  // Set when the child at mUpdatePos was removed or moved during a walk.
  bool mUpdatePosMoved = false;
  std::list<Widget*>::iterator mUpdatePos = mChildren.end();
  WidgetContainer* mParent = nullptr;
  bool mDirty = false;
  int mX = 0;
  int mY = 0;
  int mWidth = 0;
  int mHeight = 0;
  // Drawing blends with what lies behind, so redrawing it redraws that too.
  bool mHasAlpha = false;
  bool mClip = true;
  // Deferred overlays of lower or equal priority are drawn before this container.
  int mPriority = 0;
  int mZOrder = 0;

 public:
  WidgetContainer() = default;
  WidgetContainer(const WidgetContainer&) = delete;
  WidgetContainer& operator=(const WidgetContainer&) = delete;
  // Children are not owned; they are only told that their parent is gone.
  virtual ~WidgetContainer();

  virtual TRect<int> GetRect();
  virtual bool Intersects(WidgetContainer* theWidget);
  // A widget held by another container is taken from it first.
  virtual void AddWidget(Widget* theWidget);
  virtual void RemoveWidget(Widget* theWidget);
  virtual bool HasWidget(Widget* theWidget);
  virtual void DisableWidget(Widget* theWidget);
  virtual void RemoveAllWidgets(bool doDelete = false, bool recursive = false);
  virtual void SetFocus(Widget* theWidget);
  // True when theWidget1 is drawn before theWidget2.
  virtual bool IsBelow(Widget* theWidget1, Widget* theWidget2);
  // This container and every widget below it are drawn at the next draw.
  virtual void MarkAllDirty();
  virtual void BringToFront(Widget* theWidget);
  virtual void BringToBack(Widget* theWidget);
  virtual void PutBehind(Widget* theWidget, Widget* theRefWidget);
  virtual void PutInfront(Widget* theWidget, Widget* theRefWidget);
  virtual TPoint<int> GetAbsPos();
  virtual void MarkDirty();
  virtual void MarkDirtyFull();
  virtual void MarkDirtyFull(WidgetContainer* theWidget);
  virtual void MarkDirty(WidgetContainer* theWidget);
  virtual void AddedToManager(WidgetManager* theManager);
  virtual void RemovedFromManager(WidgetManager* theManager);
  virtual void Update();
  virtual void UpdateAll(ModalFlags* theFlags);
  virtual void UpdateF(float theFrac);
  virtual void UpdateFAll(ModalFlags* theFlags, float theFrac);
  virtual void Draw(Graphics* g);
  virtual void DrawAll(ModalFlags* theFlags, Graphics* g);
  virtual void SysColorChangedAll();
  virtual void SysColorChanged();

  void InsertWidgetHelper(std::list<Widget*>::iterator theWhere, Widget* theWidget);
  // Hit test in this container's coordinates; the widget's own coordinates of the point go to the
  // optional outputs.
  Widget* GetWidgetAtHelper(int x, int y, int theFlags, bool* found, int* theWidgetX, int* theWidgetY);
  bool IsBelowHelper(Widget* theWidget1, Widget* theWidget2, bool* found);
  // Tells the containers above that this widget's rectangle or mouse insets changed. The widget's own
  // setters call it; code that writes mX, mY, mWidth, mHeight or mMouseInsets directly must call it
  // after, or the hit test may miss the widget where it now overhangs its container.
  void HitBoxChanged();

 private:
  std::list<Widget*>::iterator Find(WidgetContainer* theWidget);
  // Moves the update walk off theItr before that child leaves its place.
  void StepUpdatePosOff(std::list<Widget*>::iterator theItr);
  void UpdateSelfAndChildren(ModalFlags* theFlags);
  void UpdateAllWithFlagsMod(ModalFlags* theFlags);
  void UpdateChildren(ModalFlags* theFlags);
  // The box, in this container's coordinates, that holds every point where a widget below it can be
  // hit (children may overhang their container). Built when first needed after a change below.
  const TRect<int>& ChildrenHitBox();

  TRect<int> mChildrenHitBox;
  // Kept so that a container whose box is stale has stale boxes all the way up.
  bool mChildrenHitBoxValid = false;
};

}  // namespace Fayn
