// The game's framed dialog: the helper library's dialog with the game's box and button images, its insets
// and opening pop. Callers may replace the plain header and body by styled lines. So far the set-up, the
// size it needs around a content size, and the closing; its carved frame and lines come with the game's
// dialogs.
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
  int32_t mHorzTiles = 0;
  int32_t mVertTiles = 0;
  Widget* mFocusWidget = nullptr;  // gets the focus back when the dialog goes; not owned

 public:
  // Button modes as the base dialog's: 1 yes and no, 2 OK and cancel, 3 one button labelled with the
  // footer, 0 none.
  VimuDialog(int theId, bool isModal, const FaynString& theHeader, const FaynString& theLines,
             const FaynString& theFooter, int theButtonMode);
  VimuDialog(const VimuDialog&) = delete;
  VimuDialog& operator=(const VimuDialog&) = delete;

  // Grows a content size by the frame's margins, the space after the header, a button row and its gap.
  virtual void GetSize(int* theWidth, int* theHeight);
  // Starts the shrinking close; the dialog stops taking the mouse at once and is killed when it ends.
  void Kill();
  // Dragged by the mouse only while mDraggable is set.
  void MouseDrag(int x, int y) override;
};

}  // namespace Fayn
