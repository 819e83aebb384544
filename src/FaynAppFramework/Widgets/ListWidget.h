// A vertical list of one-line texts in one font, with a line under the mouse (the hilite), a chosen line
// (the select), per-line colours and a position driven by a scroll bar. Lists chained side by side through
// mParentList and mChildList are the columns of one table: adding, removing, reordering and colouring
// lines, and the hilite and select, act on the whole chain.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/ScrollListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <vector>

namespace Fayn {

class Font;
class ListListener;
class ScrollbarWidget;

// Background, outline, text of new lines, hilited text, selection background, selected text.
extern int gInitialListWidgetColors[6][3];
// The same six roles in the dialogs' colours.
extern int gDefaultListWidgetColors[6][3];

class ListWidget : public Widget, public ScrollListener {
 public:
  enum { COLOR_BKG, COLOR_OUTLINE, COLOR_TEXT, COLOR_HILITE, COLOR_SELECT, COLOR_SELECT_TEXT };

  int mId;
  // Not owned; needed to draw and measure.
  Font* mFont;
  // Not owned.
  ScrollbarWidget* mScrollbar = nullptr;
  // 0 left, 1 centred, any other value right.
  int mJustify = 0;
  std::vector<FaynString> mLines;
  // One per line.
  std::vector<Color> mLineColors;
  // Index of the line at the top; may be fractional.
  double mPosition = 0;
  // Lines that fit, fractional.
  double mPageSize = 0;
  int mHiliteIdx = -1;
  int mSelectIdx = -1;
  // May be null; not owned.
  ListListener* mListListener;
  ListWidget* mParentList = nullptr;
  ListWidget* mChildList = nullptr;
  // The next column's sort key goes before this column's.
  bool mSortFromChild = false;
  bool mDrawOutline = true;
  // Sort keys are padded with "0" on the left to this many characters.
  int mSortKeyWidth = 0;
  // -1: the font's height.
  int mItemHeight;
  bool mDrawSelectWhenHilited = false;
  bool mDoFingerWhenHilited = true;

 public:
  ListWidget(int theId, Font* theFont, ListListener* theListListener);

  virtual FaynString GetSortKey(int theIdx);
  virtual void Sort(bool sortAscending);
  // Empty past the end.
  virtual FaynString GetStringAt(int theIdx);
  // Returns the new line's index.
  virtual int AddLine(const FaynString& theLine, bool alphabetical);
  virtual void SetLine(int theIdx, const FaynString& theString);
  virtual int GetLineCount();
  virtual int GetLineIdx(const FaynString& theLine);
  virtual void SetColor(const FaynString& theLine, const Color& theColor);
  virtual void SetLineColor(int theIdx, const Color& theColor);
  virtual void RemoveLine(int theIdx);
  virtual void RemoveAll();
  virtual int GetOptimalWidth();
  virtual int GetOptimalHeight();
  void ScrollPosition(int theId, double thePosition) override;
  virtual void SetSelect(int theSelectIdx);

  void SetHilite(int theHiliteIdx, bool notifyListener = false);

  void RemovedFromManager(WidgetManager* theManager) override;
  void Draw(Graphics* g) override;
  void OrderInManagerChanged() override;
  using Widget::SetColor;
  void SetColor(int theIdx, const Color& theColor) override;
  using Widget::Resize;
  void Resize(int theX, int theY, int theWidth, int theHeight) override;
  void MouseLeave() override;
  void MouseMove(int x, int y) override;
  using Widget::MouseDown;
  void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
  void MouseWheel(int theDelta) override;

 private:
  int GetItemHeight();
  // The columns of this list's table, first first.
  std::vector<ListWidget*> GetChain();
  void SetCursor(int theCursorNum);
};

}  // namespace Fayn
