// The game's framed dialog: the helper library's dialog with the game's box and button images, dressed in
// the carved frame of thirteen ornaments tiled to its size, so it only takes sizes the tiles allow. It pops
// open and shrinks away before it is removed, answers Esc and Return like its No and Yes buttons, may show
// styled lines instead of the plain header and body, and hands the keyboard focus back when it goes.
#pragma once

#include "Corvane/Map/VimuDialogLine.h"

#include "BorlLib/DialogEx.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class Widget;

class VimuDialog : public BorlLib::DialogEx {
 public:
  bool mCenterOnResize = true;  // the next Resize centres the dialog on the screen
  bool mDraggable = false;
  std::vector<VimuDialogLine> mLines;  // drawn instead of the base header and body
  int32_t mMinWidth = 0;               // the smallest frame the ornaments allow
  int32_t mMinHeight = 0;
  int32_t mHorzTiles = 0;          // rail tiles on each side of the centre pieces
  int32_t mVertTiles = 0;          // edge tiles down each side
  Widget* mFocusWidget = nullptr;  // gets the focus back when the dialog goes; not owned

 public:
  // Button modes as the base dialog's: 1 yes and no, 2 OK and cancel, 3 one button labelled with the
  // footer, 0 none.
  VimuDialog(int theId, bool isModal, const FaynString& theHeader, const FaynString& theLines,
             const FaynString& theFooter, int theButtonMode);
  VimuDialog(const VimuDialog&) = delete;
  VimuDialog& operator=(const VimuDialog&) = delete;
  ~VimuDialog() override;

  // Remembers the focus it takes over, to give it back when it goes.
  void AddedToManager(WidgetManager* theManager) override;
  void RemovedFromManager(WidgetManager* theManager) override;
  void Draw(Graphics* g) override;
  // Rounds the size up to whole frame tiles (never below the smallest frame), centres the first time
  // unless told not to, and gives a lone button its fixed width.
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  using DialogEx::Resize;
  // Esc answers No (1001) and Return Yes (1000), unless the dialog has no buttons.
  void KeyDown(KeyCode theKey) override;
  // Dragged by the mouse only while mDraggable is set.
  void MouseDrag(int x, int y) override;
  // The mouse passes through the frame's top and bottom bands except at the centre ornaments.
  bool IsPointVisible(int x, int y) override;

  // Grows a content size by the frame's margins, the space after the header, a button row and its gap.
  virtual void GetSize(int* theWidth, int* theHeight);
  // Starts the shrinking close; the dialog stops taking the mouse at once and is killed when it ends.
  void Kill();
  // The focus goes to the playfield (none without one) when the dialog leaves.
  void SetFocusWidgetToBoard();
  // The content area in the parent's coordinates, for laying out controls.
  int GetLeft();
  int GetTop();
  int GetWidth();
};

}  // namespace Fayn
