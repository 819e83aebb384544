/*
 * Implements a scrolling list that can be linked with others into the columns of one table.
 * GetChain collects the linked columns, and adding, removing, sorting, colouring, selecting and
 * highlighting go through it so that a row keeps the same index across them. SetLine changes a
 * single column, which is how the placeholders from AddLine are filled in. MouseMove sets the
 * highlighted row, and MouseDown reports that row as clicked. The scroll position counts lines and
 * may be fractional; Resize derives the page size in the same unit, and Draw uses both to choose
 * the rows.
 */
#include "FaynAppFramework/Widgets/ListWidget.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/ListListener.h"
#include "FaynAppFramework/Widgets/ScrollbarWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <numeric>

namespace Fayn {

int gInitialListWidgetColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                      {0, 192, 0},     {0, 0, 128},     {255, 255, 255}};
int gDefaultListWidgetColors[6][3] = {{62, 50, 27},    {0, 0, 0},   {202, 164, 72},
                                      {255, 255, 255}, {190, 0, 7}, {249, 233, 7}};

namespace {

// The margin inside the frame, at every edge.
const int kMargin = 4;
const int kWheelLines = 5;
// Owners link columns by hand: a loop in the links must not hang the walk.
const int kMaxChainLength = 1000;

}  // namespace

ListWidget::ListWidget(int theId, Font* theFont, ListListener* theListListener)
    : mId(theId),
      mFont(theFont),
      mListListener(theListListener),
      mItemHeight(theFont != nullptr ? theFont->GetHeight() : -1) {
  SetColors(gInitialListWidgetColors, 6);
}

// Climbs mParentList to the first column, then follows mChildList down, so for columns A, B and C
// a call on B gives A, B, C. Both links have to be set for this: a list its parent does not name
// as child would be absent from its own chain. An unlinked list yields itself alone, and a column
// met twice ends the walk.
std::vector<ListWidget*> ListWidget::GetChain() {
  ListWidget* aFirst = this;
  for (int i = 0; i < kMaxChainLength && aFirst->mParentList != nullptr && aFirst->mParentList != this; ++i)
    aFirst = aFirst->mParentList;
  std::vector<ListWidget*> aChain;
  for (ListWidget* aList = aFirst; aList != nullptr && aChain.size() < size_t(kMaxChainLength);
       aList = aList->mChildList) {
    if (std::find(aChain.begin(), aChain.end(), aList) != aChain.end()) break;
    aChain.push_back(aList);
  }
  return aChain;
}

// An mItemHeight of -1 means the height follows the current font; without a font it is 0, which
// callers check before dividing.
int ListWidget::GetItemHeight() {
  if (mItemHeight != -1) return mItemHeight;
  return mFont != nullptr ? mFont->GetHeight() : 0;
}

void ListWidget::SetCursor(int theCursorNum) {
  if (mManager != nullptr && mManager->mApp != nullptr) mManager->mApp->__SetCursor(theCursorNum);
}

// Padding with zeros on the left makes numbers sort by value as text: with a width of 4, "42"
// becomes "0042" and comes before "0107". The keys of the columns to the right are joined on, and
// mSortFromChild puts them first so that they decide. The child links must end in null for the
// recursion to stop.
FaynString ListWidget::GetSortKey(int theIdx) {
  FaynString aKey = GetStringAt(theIdx);
  // A negative width counts as none.
  const size_t aWidth = static_cast<size_t>(std::max(0, mSortKeyWidth));
  if (aKey.size() < aWidth) aKey.insert(0, aWidth - aKey.size(), L'0');
  if (mChildList == nullptr) return aKey;
  if (mSortFromChild) return mChildList->GetSortKey(theIdx) + aKey;
  return aKey + mChildList->GetSortKey(theIdx);
}

// Works out the new order from this column's keys and then applies it to the whole chain. Keys c,
// a, b give the order 1, 2, 0 when ascending. The selected and highlighted indices stay as row
// numbers and do not follow their lines.
void ListWidget::Sort(bool sortAscending) {
  const int aCount = GetLineCount();
  std::vector<int> anOrder(aCount);
  std::iota(anOrder.begin(), anOrder.end(), 0);
  std::vector<FaynString> aKeys;
  for (int i = 0; i < aCount; ++i) aKeys.push_back(GetSortKey(i));
  // Stable: equal keys keep their order.
  for (int i = 1; i < aCount; ++i) {
    for (int j = 0; j < aCount - i; ++j) {
      const int aCompare = aKeys[j].compare(aKeys[j + 1]);
      if ((sortAscending && aCompare > 0) || (!sortAscending && aCompare < 0)) {
        // The key and its original index move together, so anOrder[j] still tells which line
        // aKeys[j] came from.
        std::swap(aKeys[j], aKeys[j + 1]);
        std::swap(anOrder[j], anOrder[j + 1]);
      }
    }
  }
  for (ListWidget* aList : GetChain()) {
    // A column with another number of lines or colours cannot be indexed by this order and is left
    // as it was.
    if (aList->mLines.size() != size_t(aCount) || aList->mLineColors.size() != size_t(aCount)) continue;
    std::vector<FaynString> aLines;
    std::vector<Color> aColors;
    for (int anIdx : anOrder) {
      aLines.push_back(aList->mLines[anIdx]);
      aColors.push_back(aList->mLineColors[anIdx]);
    }
    aList->mLines.swap(aLines);
    aList->mLineColors.swap(aColors);
    aList->MarkDirty();
  }
}

FaynString ListWidget::GetStringAt(int theIdx) {
  if (theIdx < 0 || theIdx >= GetLineCount()) return FaynString();
  return mLines[theIdx];
}

// Adds a row to every column of the chain and returns its index. The alphabetical place is before
// the first greater line, which presumes lines already in order; equal lines go after the existing
// ones, so "b" added to a, b, c gets index 2. The comparison is by character code, so capitals
// precede small letters.
int ListWidget::AddLine(const FaynString& theLine, bool alphabetical) {
  int anIdx = GetLineCount();
  bool isInsert = false;
  if (alphabetical) {
    for (int i = 0; i < GetLineCount(); ++i) {
      if (mLines[i].compare(theLine) > 0) {
        anIdx = i;
        isInsert = true;
        break;
      }
    }
  }
  const Color aColor = GetColor(COLOR_TEXT);
  for (ListWidget* aList : GetChain()) {
    // The other columns receive a placeholder, so that their rows stay level with this one.
    const FaynString& aText = aList == this ? theLine : FaynString(L"-");
    // A column shorter than the index gets the line at its end, since inserting past the end is
    // undefined.
    const size_t aLineAt = isInsert ? std::min(size_t(anIdx), aList->mLines.size()) : aList->mLines.size();
    const size_t aColorAt =
        isInsert ? std::min(size_t(anIdx), aList->mLineColors.size()) : aList->mLineColors.size();
    aList->mLines.insert(aList->mLines.begin() + aLineAt, aText);
    aList->mLineColors.insert(aList->mLineColors.begin() + aColorAt, aColor);
    aList->MarkDirty();
  }
  // The scroll range counts lines and has to follow each change of their number.
  if (mScrollbar != nullptr) mScrollbar->SetMaxValue(GetLineCount());
  return anIdx;
}

void ListWidget::SetLine(int theIdx, const FaynString& theString) {
  if (theIdx < 0 || theIdx >= GetLineCount()) return;
  mLines[theIdx] = theString;
  MarkDirty();
}

int ListWidget::GetLineCount() { return static_cast<int>(mLines.size()); }

int ListWidget::GetLineIdx(const FaynString& theLine) {
  for (int i = 0; i < GetLineCount(); ++i)
    if (mLines[i] == theLine) return i;
  return -1;
}

// Colours the first line with this text, across the chain. For a text not in the list the index is
// -1, which SetLineColor ignores.
void ListWidget::SetColor(const FaynString& theLine, const Color& theColor) {
  SetLineColor(GetLineIdx(theLine), theColor);
}

// Here the number is one of the widget's colour numbers, not a line; SetLineColor is the one for
// lines.
void ListWidget::SetColor(int theIdx, const Color& theColor) { Widget::SetColor(theIdx, theColor); }

void ListWidget::SetLineColor(int theIdx, const Color& theColor) {
  if (theIdx < 0 || theIdx >= GetLineCount()) return;
  for (ListWidget* aList : GetChain()) {
    if (size_t(theIdx) < aList->mLineColors.size()) aList->mLineColors[theIdx] = theColor;
    aList->MarkDirty();
  }
}

// Removes the row from the whole chain. The index is checked against this list first and then
// against each column, as a column may be shorter.
void ListWidget::RemoveLine(int theIdx) {
  if (theIdx < 0 || theIdx >= GetLineCount()) return;
  for (ListWidget* aList : GetChain()) {
    if (size_t(theIdx) < aList->mLines.size()) aList->mLines.erase(aList->mLines.begin() + theIdx);
    if (size_t(theIdx) < aList->mLineColors.size())
      aList->mLineColors.erase(aList->mLineColors.begin() + theIdx);
    // Indices past the new end would point at nothing; those before it keep their numbers.
    if (aList->mHiliteIdx >= aList->GetLineCount()) aList->mHiliteIdx = -1;
    if (aList->mSelectIdx >= aList->GetLineCount()) aList->mSelectIdx = -1;
    aList->MarkDirty();
  }
  if (mScrollbar != nullptr) mScrollbar->SetMaxValue(GetLineCount());
}

void ListWidget::RemoveAll() {
  for (ListWidget* aList : GetChain()) {
    aList->mLines.clear();
    aList->mLineColors.clear();
    aList->mSelectIdx = -1;
    aList->mHiliteIdx = -1;
    aList->MarkDirty();
  }
  if (mScrollbar != nullptr) mScrollbar->SetMaxValue(0);
}

int ListWidget::GetOptimalWidth() {
  int aWidth = 0;
  if (mFont != nullptr)
    for (const FaynString& aLine : mLines) aWidth = std::max(aWidth, mFont->StringWidth(aLine));
  return aWidth + 16;
}

int ListWidget::GetOptimalHeight() { return GetItemHeight() * GetLineCount() + 2 * kMargin; }

// Passes the position on to the columns after this one but not to those before it, so the first
// column must be called to move the whole table.
void ListWidget::ScrollPosition(int theId, double thePosition) {
  if (mChildList != nullptr && mChildList != this) mChildList->ScrollPosition(theId, thePosition);
  mPosition = thePosition;
  MarkDirty();
}

// The index is stored unchecked and no listener is told; -1 matches no row and so clears the
// selection.
void ListWidget::SetSelect(int theSelectIdx) {
  for (ListWidget* aList : GetChain()) {
    aList->mSelectIdx = theSelectIdx;
    aList->MarkDirty();
  }
}

// The new index is stored before the listener is called, so a listener that reads mHiliteIdx sees
// the new value. Repainting is left to the caller.
void ListWidget::SetHilite(int theHiliteIdx, bool notifyListener) {
  const int anOldIdx = mHiliteIdx;
  mHiliteIdx = theHiliteIdx;
  if (anOldIdx != theHiliteIdx && notifyListener && mListListener != nullptr)
    mListListener->ListHiliteChanged(mId, anOldIdx, theHiliteIdx);
}

void ListWidget::Resize(int theX, int theY, int theWidth, int theHeight) {
  Widget::Resize(theX, theY, theWidth, theHeight);
  // An item height of 0 or less (no font) shows one line.
  const int anItemHeight = GetItemHeight();
  // Page size in lines, with fractions: a height of 118 and items of 20 give (118 - 8) / 20 = 5.5.
  mPageSize = anItemHeight > 0 && theHeight > anItemHeight + 2 * kMargin
                  ? double(theHeight - 2 * kMargin) / anItemHeight
                  : 1.0;
  if (mScrollbar != nullptr) mScrollbar->SetPageSize(mPageSize);
}

void ListWidget::RemovedFromManager(WidgetManager* theManager) {
  Widget::RemovedFromManager(theManager);
  if (mListListener != nullptr) mListListener->ListClosed(mId);
}

void ListWidget::OrderInManagerChanged() {
  Widget::OrderInManagerChanged();
  // The next column and the scroll bar stay just in front of the list.
  if (mManager == nullptr) return;
  if (mChildList != nullptr) mManager->PutInfront(mChildList, this);
  if (mScrollbar != nullptr) mManager->PutInfront(mScrollbar, this);
}

void ListWidget::MouseMove(int, int y) {
  const int anItemHeight = GetItemHeight();
  int aLine = -1;
  if (anItemHeight > 0) {
    const double aPos = mPosition + double(y - kMargin) / anItemHeight;
    // Truncated toward zero: the top margin belongs to the first line.
    if (aPos > -1 && aPos < GetLineCount()) aLine = static_cast<int>(aPos);
  }
  // Movement within one row ends here, which spares the repainting and repeated notices to the
  // listeners.
  if (aLine == mHiliteIdx) return;
  for (ListWidget* aList : GetChain()) {
    // Each column tells its own listener, with its own id.
    aList->SetHilite(aLine, true);
    aList->MarkDirty();
  }
  SetCursor(aLine != -1 && mDoFingerWhenHilited ? 1 : 0);
}

void ListWidget::MouseLeave() {
  for (ListWidget* aList : GetChain()) {
    aList->SetHilite(-1, true);
    aList->MarkDirty();
  }
  SetCursor(0);
}

// The click's coordinates are ignored: the row is the one highlighted by the last mouse movement,
// and with none highlighted nothing is reported.
void ListWidget::MouseDown(int, int, int, int theClickCount) {
  if (mHiliteIdx != -1 && mListListener != nullptr)
    mListListener->ListClicked(mId, mHiliteIdx, theClickCount);
}

// A positive delta moves towards the start of the list. Without a scroll bar the wheel does
// nothing.
void ListWidget::MouseWheel(int theDelta) {
  if (mScrollbar == nullptr) return;
  if (theDelta > 0)
    mScrollbar->SetValue(mScrollbar->mValue - kWheelLines);
  else if (theDelta < 0)
    mScrollbar->SetValue(mScrollbar->mValue + kWheelLines);
}

void ListWidget::Draw(Graphics* g) {
  g->SetColor(GetColor(COLOR_BKG));
  g->WinFillRect(0, 0, mWidth, mHeight);
  g->PushState();
  g->ClipRect(kMargin, kMargin, mWidth - 2 * kMargin, mHeight - 2 * kMargin);
  g->SetFont(mFont);

  const int anItemHeight = GetItemHeight();
  const int aFontHeight = mFont != nullptr ? mFont->GetHeight() : 0;
  const int anAscent = mFont != nullptr ? mFont->GetAscent() : 0;
  // Centres the font in a taller row: an item height of 24 and a font height of 16 move the text
  // down by 4.
  const int anOffset = mItemHeight == -1 ? 0 : (mItemHeight - aFontHeight) / 2;
  // The clamps come before the conversions because turning a double beyond int's range into an int
  // is undefined.
  const int aFirst = static_cast<int>(std::clamp(mPosition, 0.0, double(GetLineCount())));
  // The extra row covers fractions at both ends: position 2.9 with a page of 5.9 reaches to 8.8,
  // so rows 2 to 8 are drawn.
  const int aLast =
      std::min(GetLineCount() - 1, aFirst + static_cast<int>(std::clamp(mPageSize, 0.0, 1e6)) + 1);

  for (int i = aFirst; i <= aLast; ++i) {
    // A partly scrolled row starts above the margin: row 2 at position 2.5 with items of 20 gets y
    // -6, and the clip cuts off its top.
    const int y = static_cast<int>(anItemHeight * (i - mPosition)) + kMargin;
    if (i == mSelectIdx || (i == mHiliteIdx && mDrawSelectWhenHilited)) {
      g->PushState();
      // The full width, so that the bar reaches both edges.
      g->SetClipRect(0, kMargin, mWidth, mHeight - 2 * kMargin);
      g->SetColor(GetColor(COLOR_SELECT));
      g->WinFillRect(0, y, mWidth, anItemHeight);
      g->PopState();
    }
    // The highlight colour wins over the selected one. A palette of five colours or fewer has no
    // selected-text colour, and such a row then falls back to its line colour.
    if (i == mHiliteIdx)
      g->SetColor(GetColor(COLOR_HILITE));
    else if (i == mSelectIdx && mColors.size() > 5)
      g->SetColor(GetColor(COLOR_SELECT_TEXT));
    else
      g->SetColor(size_t(i) < mLineColors.size() ? mLineColors[i] : GetColor(COLOR_TEXT));

    const int aTextWidth = mFont != nullptr ? mFont->StringWidth(mLines[i]) : 0;
    int x = mWidth - aTextWidth - kMargin;
    if (mJustify == 0)
      x = kMargin;
    else if (mJustify == 1)
      x = (mWidth - aTextWidth) / 2;
    g->DrawString(mLines[i], x, y + anAscent + anOffset);
  }
  g->PopState();
  // Drawn last and outside the inner clip, so the selection bar cannot cover the frame.
  if (mDrawOutline) {
    g->SetColor(GetColor(COLOR_OUTLINE));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
  }
}

}  // namespace Fayn
