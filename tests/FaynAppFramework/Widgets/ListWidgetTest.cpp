// The list widget: sorted and chained lines, sort keys, page size, the hilite and the select, the scroll
// bar link, and bad indices.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/ListWidget.h"
#include "FaynAppFramework/Widgets/ScrollbarWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

namespace {

using Fayn::FaynString;
using Fayn::ListWidget;
using Fayn::TRect;
using Support::EventLog;

std::vector<FaynString> Lines(const ListWidget& theList) { return theList.mLines; }

class ListWidgetTest : public ::testing::Test {
 protected:
  Support::FakeFont mFont{10, 20, 15};
  Fayn::WidgetManager mManager{nullptr};
  Support::RecordingListener mListener;
  // The 3 is the id that appears in the recorded events, as in "Hilite 3 -1 0": list 3, old index
  // -1, new index 0.
  ListWidget mList{3, &mFont, &mListener};

  void SetUp() override {
    mManager.Resize(TRect<int>(0, 0, 300, 300), TRect<int>(0, 0, 300, 300));
    mManager.AddWidget(&mList);
    // The height is ten lines of 20 and a margin of 4 at the top and at the bottom.
    mList.Resize(0, 0, 100, 208);
  }
  // Runs while mList still exists, so the manager is not left pointing to a destroyed widget.
  void TearDown() override { mManager.RemoveAllWidgets(); }
  // Returns the log and empties it, so that each check sees just the events since the previous
  // call.
  EventLog Take() { return std::exchange(mListener.mLog, {}); }
};

TEST_F(ListWidgetTest, SortedAddsGoAfterEqualLinesAndChainedColumnsStayAligned) {
  std::vector<int> anIndices;
  for (const wchar_t* aText : {L"pear", L"apple", L"plum", L"pear"})
    anIndices.push_back(mList.AddLine(aText, true));
  // AddLine returns the index where the line went: apple goes in before pear at 0, plum goes last
  // at 2, and the second pear goes behind its equal at 1 and so also gets 2.
  EXPECT_EQ(anIndices, (std::vector<int>{0, 0, 2, 2}));
  EXPECT_EQ(Lines(mList), (std::vector<FaynString>{L"apple", L"pear", L"pear", L"plum"}));

  ListWidget aSecond(4, &mFont, nullptr);
  mList.RemoveAll();
  // The columns are linked in both directions, because a call on either one has to reach the
  // other: down through mChildList, up through mParentList.
  mList.mChildList = &aSecond;
  aSecond.mParentList = &mList;
  aSecond.SetColor(2, Fayn::Color(9, 8, 7));
  // The other column gets "-" in the same row, so that row numbers keep matching across the
  // columns.
  EXPECT_EQ(aSecond.AddLine(L"x", false), 0);
  EXPECT_EQ(mList.AddLine(L"b", true), 1);
  EXPECT_EQ(mList.AddLine(L"a", true), 1);  // compared with this column's own texts, "-" among them
  EXPECT_EQ(Lines(mList), (std::vector<FaynString>{L"-", L"a", L"b"}));
  EXPECT_EQ(Lines(aSecond), (std::vector<FaynString>{L"x", L"-", L"-"}));
  // Coloured with the colour of the column that added the line.
  EXPECT_FALSE(mList.mLineColors[0] != Fayn::Color(9, 8, 7));
  EXPECT_FALSE(aSecond.mLineColors[0] != Fayn::Color(9, 8, 7));
  EXPECT_FALSE(aSecond.mLineColors[1] != Fayn::Color(0, 0, 0));

  // Colouring and selecting reach every column.
  aSecond.SetColor(L"x", Fayn::Color(1, 1, 1));
  EXPECT_FALSE(mList.mLineColors[0] != Fayn::Color(1, 1, 1));
  // Neither a text that is not in the list nor an index beyond the three rows names a row to
  // colour.
  mList.SetColor(L"nothing", Fayn::Color(2, 2, 2));
  mList.SetLineColor(7, Fayn::Color(2, 2, 2));
  aSecond.SetSelect(2);
  EXPECT_EQ(mList.mSelectIdx, 2);
  mList.RemoveAll();
  EXPECT_TRUE(aSecond.mLines.empty());
  EXPECT_EQ(aSecond.mSelectIdx, -1);
}

TEST_F(ListWidgetTest, SortKeysPadNumbersAndChainThroughTheColumns) {
  struct Case {
    int mKeyWidth;
    bool mAscending;
    std::vector<FaynString> mExpected;
  };
  // Keys are compared as text. Padded to three places, 7 comes before 10 and 100; unpadded, "7"
  // comes after both because its first character is larger.
  const Case kCases[] = {
      {3, true, {L"7", L"10", L"100"}},
      {0, true, {L"10", L"100", L"7"}},
      {-2, true, {L"10", L"100", L"7"}},  // a negative width counts as none
      {3, false, {L"100", L"10", L"7"}},
  };
  for (const Case& aCase : kCases) {
    mList.RemoveAll();
    for (const wchar_t* aText : {L"100", L"7", L"10"}) mList.AddLine(aText, false);
    mList.mSortKeyWidth = aCase.mKeyWidth;
    mList.mSortFromChild = true;  // without a next column: as if unset
    mList.Sort(aCase.mAscending);
    EXPECT_EQ(Lines(mList), aCase.mExpected) << aCase.mKeyWidth;
  }

  // Equal keys keep their order either way; a child column's key decides after this one's, or before it.
  ListWidget aSecond(4, &mFont, nullptr);
  mList.RemoveAll();
  mList.mSortKeyWidth = 0;
  mList.mSortFromChild = false;
  mList.mChildList = &aSecond;
  aSecond.mParentList = &mList;
  // The rows are (b,1), (a,2), (a,1). Ascending by the first column and then the second they
  // become (a,1), (a,2), (b,1). Descending with the child's key first they become (a,2), (b,1),
  // (a,1).
  for (auto [aFirst, aNext] : {std::pair{L"b", L"1"}, std::pair{L"a", L"2"}, std::pair{L"a", L"1"}}) {
    // Adding to the first column makes a placeholder row in the second, which SetLine then fills.
    const int anIdx = mList.AddLine(aFirst, false);
    aSecond.SetLine(anIdx, aNext);
  }
  mList.Sort(true);
  EXPECT_EQ(Lines(aSecond), (std::vector<FaynString>{L"1", L"2", L"1"}));
  EXPECT_EQ(Lines(mList), (std::vector<FaynString>{L"a", L"a", L"b"}));
  mList.mSortFromChild = true;
  mList.Sort(false);
  EXPECT_EQ(Lines(mList), (std::vector<FaynString>{L"a", L"b", L"a"}));
  // aSecond ends with this test while mList lives on into TearDown, so the link is cut first.
  mList.mChildList = nullptr;
}

TEST_F(ListWidgetTest, ThePageSizeCountsWholeAndPartLinesInsideTheMargins) {
  struct Case {
    int mItemHeight;
    int mHeight;
    double mPageSize;
  };
  // The two margins take 8 pixels: (208 - 8) / 20 = 10, (218 - 8) / 20 = 10.5 and (28 - 8) / 20 =
  // 1. An item height of zero or less cannot be divided by and gives one line.
  for (const Case& aCase :
       {Case{20, 208, 10.0}, Case{20, 218, 10.5}, Case{20, 28, 1.0}, Case{0, 208, 1.0}, Case{-5, 208, 1.0}}) {
    mList.mItemHeight = aCase.mItemHeight;
    // The page size is worked out on resizing, so the item height has to be set before this call.
    mList.Resize(0, 0, 100, aCase.mHeight);
    EXPECT_EQ(mList.mPageSize, aCase.mPageSize) << aCase.mItemHeight << " " << aCase.mHeight;
  }
}

TEST_F(ListWidgetTest, TheHiliteFollowsThePointerInEveryColumn) {
  Support::RecordingListener aSecondListener;
  ListWidget aSecond(4, &mFont, &aSecondListener);
  mList.mChildList = &aSecond;
  aSecond.mParentList = &mList;
  for (int i = 0; i < 4; ++i) mList.AddLine(L"line", false);
  struct Step {
    int mY;
    int mHilite;
  };
  // Line numbers come from (y - 4) / 20: 54 and 60 both give 2, and 200 gives 9, which is past the
  // four lines and so gives -1. At y 1, inside the top margin, the first line still counts.
  for (const Step& aStep : {Step{1, 0}, Step{54, 2}, Step{60, 2}, Step{200, -1}}) {
    mList.MouseMove(0, aStep.mY);
    EXPECT_EQ(mList.mHiliteIdx, aStep.mHilite) << aStep.mY;
    EXPECT_EQ(aSecond.mHiliteIdx, aStep.mHilite) << aStep.mY;
  }
  EXPECT_EQ(Take(), (EventLog{"Hilite 3 -1 0", "Hilite 3 0 2", "Hilite 3 2 -1"}));
  EXPECT_EQ(aSecondListener.mLog, (EventLog{"Hilite 4 -1 0", "Hilite 4 0 2", "Hilite 4 2 -1"}));
  mList.MouseMove(0, 30);
  Take();
  mList.MouseLeave();
  EXPECT_EQ(Take(), (EventLog{"Hilite 3 1 -1"}));

  // No item height: never a hilite.
  mList.mItemHeight = 0;
  mList.MouseMove(0, 30);
  EXPECT_EQ(mList.mHiliteIdx, -1);
  mList.mChildList = nullptr;
}

TEST_F(ListWidgetTest, ClicksReportTheHiliteAndTheWheelMovesTheBarByFiveLines) {
  for (int i = 0; i < 30; ++i) mList.AddLine(L"line", false);
  // y 200 is on line (200 - 4) / 20 = 9. The last number in the event is the click count passed
  // here.
  mManager.MouseDown(50, 200, 1);
  mManager.MouseUp(50, 200, 1);
  mManager.MouseDown(50, 200, 2);
  mManager.MouseUp(50, 200, 1);
  mManager.MouseMove(300, 300);
  mList.mHiliteIdx = -1;
  mManager.MouseDown(299, 299, 1);  // no list there
  mManager.MouseUp(299, 299, 1);
  EXPECT_EQ(mListener.Named("Clicked"), (EventLog{"Clicked 3 9 1", "Clicked 3 9 2"}));

  // The list is the bar's listener, so a new bar value comes back to it and moves mPosition.
  Fayn::ScrollbarWidget aBar(1, &mList);
  mList.mScrollbar = &aBar;
  aBar.SetMaxValue(30);
  aBar.SetPageSize(10);
  aBar.SetValue(12);
  // One step down adds five lines: 12 becomes 17. The highest value would be 30 - 10 = 20.
  mList.MouseWheel(-1);
  EXPECT_EQ(aBar.mValue, 17);
  EXPECT_EQ(mList.mPosition, 17);
  // The sign alone counts, not the size: 480 moves by five like 1 does. The value goes 17, 12, 7,
  // 2, and the last step stops at 0 instead of -3.
  mList.MouseWheel(480);
  mList.MouseWheel(1);
  mList.MouseWheel(1);
  EXPECT_EQ(aBar.mValue, 2);
  mList.MouseWheel(1);
  EXPECT_EQ(aBar.mValue, 0);
  // The bar is local to the test and the list outlives it.
  mList.mScrollbar = nullptr;
}

TEST_F(ListWidgetTest, BadIndicesChangeNothingAndRemovalsKeepIndicesInRange) {
  for (const wchar_t* aText : {L"a", L"b", L"c"}) mList.AddLine(aText, false);
  // Index 3 is the line count, the first index that is out of range.
  EXPECT_EQ(mList.GetStringAt(3), FaynString());
  EXPECT_EQ(mList.GetStringAt(-1), FaynString());
  mList.SetLine(5, L"x");
  mList.RemoveLine(3);
  mList.RemoveLine(-1);
  EXPECT_EQ(Lines(mList), (std::vector<FaynString>{L"a", L"b", L"c"}));

  // A select past the removed line keeps its number and so marks the next line.
  mList.SetSelect(1);
  mList.RemoveLine(0);
  EXPECT_EQ(mList.mSelectIdx, 1);
  EXPECT_EQ(mList.GetStringAt(mList.mSelectIdx), L"c");
  // Two lines are left, so removing one leaves index 1 pointing past the end. Both marks then have
  // to fall back to -1.
  mList.mHiliteIdx = 1;
  mList.RemoveLine(0);
  EXPECT_EQ(mList.mSelectIdx, -1);
  EXPECT_EQ(mList.mHiliteIdx, -1);
  // The one remaining line, "c", is 10 wide and 20 high; the list adds 16 to the width and its two
  // margins of 4 to the height.
  EXPECT_EQ(mList.GetOptimalWidth(), 26);
  EXPECT_EQ(mList.GetOptimalHeight(), 28);
}

TEST_F(ListWidgetTest, ScrollingReachesTheNextColumnAndLeavingTheTreeIsReported) {
  ListWidget aSecond(4, &mFont, nullptr);
  mList.mChildList = &aSecond;
  // The first argument is the id of the scrolling bar, the second the new position. Fractions of a
  // line are kept.
  mList.ScrollPosition(1, 2.5);
  EXPECT_EQ(aSecond.mPosition, 2.5);
  EXPECT_EQ(mList.mPosition, 2.5);
  mList.mChildList = nullptr;
  // Leaving the manager is what triggers the report, so this has to happen here and not in
  // TearDown, where the log is no longer checked.
  mManager.RemoveWidget(&mList);
  EXPECT_EQ(Take(), (EventLog{"Closed 3"}));
}

TEST_F(ListWidgetTest, DrawingShowsTheHiliteAndTheSelectInTheirColours) {
  for (const wchar_t* aText : {L"a", L"b", L"c"}) mList.AddLine(aText, false);
  mList.mHiliteIdx = 0;
  mList.mSelectIdx = 2;
  mList.mJustify = 2;
  Support::RecordingImage anImage(200, 300);
  Fayn::Graphics g(&anImage);
  mList.Draw(&g);
  ASSERT_EQ(mFont.mDrawn.size(), 3u);
  // Green for the hilited line, black for a plain one and white for the selected one, which is
  // drawn on a dark bar.
  EXPECT_FALSE(mFont.mDrawn[0].mColor != Fayn::Color(0, 192, 0));
  EXPECT_FALSE(mFont.mDrawn[1].mColor != Fayn::Color(0, 0, 0));
  EXPECT_FALSE(mFont.mDrawn[2].mColor != Fayn::Color(255, 255, 255));
  // Right-justified: 100 - 10 - 4; baselines at 4 + 20 i + 15.
  EXPECT_EQ(mFont.mDrawn[2].mX, 86);
  EXPECT_EQ(mFont.mDrawn[2].mY, 59);
  const auto aFills = anImage.CallsNamed("WinFillRect");
  // The background and the bar of the selected line; the hilite changes the text colour and fills
  // nothing. The bar covers the full width and starts at 4 + 2 * 20 = 44.
  ASSERT_EQ(aFills.size(), 2u);
  EXPECT_EQ(std::vector<double>(aFills[1].mArgs.begin(), aFills[1].mArgs.begin() + 5),
            (std::vector<double>{0, 44, 100, 20, double(0xFF000080)}));
  EXPECT_EQ(anImage.CallsNamed("DrawRect").size(), 1u);
}

}  // namespace
