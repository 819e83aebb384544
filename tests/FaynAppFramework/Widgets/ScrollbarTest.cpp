// Scroll bars: clamping and its reports, thumb geometry, paging and arrow auto-repeat, and the looks.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Widgets/ScrollbarWidget.h"
#include "FaynAppFramework/Widgets/ScrollbuttonWidget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

namespace {

using Fayn::TRect;
using Support::EventLog;

// Puts one bar with id 5, 16 wide and 216 high, in a manager and drives it by its setters, by
// mouse events and by frame updates. The bar reports to mListener, and Take hands over that log
// and empties it, so an expectation covers only what happened since the previous Take. Setup gives
// the maximum and the page before the value, because the value is clamped against both, then drops
// the reports this caused.
class ScrollbarTest : public ::testing::Test {
 protected:
  Fayn::WidgetManager mManager{nullptr};
  Support::RecordingListener mListener;
  Fayn::ScrollbarWidget mBar{5, &mListener};

  void SetUp() override {
    mManager.Resize(TRect<int>(0, 0, 300, 300), TRect<int>(0, 0, 300, 300));
    mManager.AddWidget(&mBar);
    mBar.ResizeScrollbar(0, 0, 16, 216);
  }
  void TearDown() override { mManager.RemoveAllWidgets(); }
  EventLog Take() { return std::exchange(mListener.mLog, {}); }
  void Setup(double theMax, double thePage, double theValue = 0) {
    mBar.SetMaxValue(theMax);
    mBar.SetPageSize(thePage);
    mBar.SetValue(theValue);
    Take();
  }
};

TEST_F(ScrollbarTest, SettersClampAndReportOnlyWhenTheyMoveTheValue) {
  Setup(100, 10);
  mBar.SetValue(95);
  // The limit is the maximum less the page, 100 - 10 = 90. A value that has to be clamped is
  // reported twice, both times already clamped; one within the range is reported once.
  EXPECT_EQ(Take(), (EventLog{"Scroll 5 90", "Scroll 5 90"}));
  mBar.SetValue(-3);
  EXPECT_EQ(Take(), (EventLog{"Scroll 5 0", "Scroll 5 0"}));
  mBar.SetValue(50);
  EXPECT_EQ(Take(), (EventLog{"Scroll 5 50"}));
  mBar.SetValue(90);
  Take();
  mBar.SetPageSize(20);
  // The larger page lowers the limit to 80 and pulls the value down from 90. The page of 5 below
  // raises the limit to 95, which leaves 80 alone and reports nothing.
  EXPECT_EQ(Take(), (EventLog{"Scroll 5 80"}));
  mBar.SetPageSize(5);
  EXPECT_TRUE(Take().empty());
  mBar.SetPageSize(10);
  mBar.SetValue(89.5);
  // The bottom has some tolerance: 89.5 is 0.5 short of the limit of 90 and still counts, while
  // 88.9 is 1.1 short and does not.
  EXPECT_TRUE(mBar.AtBottom());
  mBar.SetValue(88.9);
  EXPECT_FALSE(mBar.AtBottom());
  mBar.GoToBottom();
  EXPECT_EQ(mBar.mValue, 90);
}

TEST_F(ScrollbarTest, ABarThatCannotScrollIsDisabledAndMayHide) {
  Setup(10, 20);
  // A page of 20 against a maximum of 10 leaves no thumb at all, and its position falls back to
  // the start of the track, just after the 16-pixel up button.
  EXPECT_EQ(mBar.GetThumbSize(), 0);
  EXPECT_EQ(mBar.GetThumbPosition(), 16);
  EXPECT_EQ(mBar.mValue, 0);
  EXPECT_TRUE(mBar.mDisabled && mBar.mUpButton->mDisabled && mBar.mDownButton->mDisabled);
  mBar.SetInvisIfNoScroll(true);
  mBar.SetMaxValue(10);
  EXPECT_FALSE(mBar.mVisible || mBar.mUpButton->mVisible || mBar.mDownButton->mVisible);
  // Hidden at once even when it can scroll, until the next clamp.
  mBar.SetMaxValue(100);
  EXPECT_TRUE(mBar.mVisible && !mBar.mDisabled);
  mBar.SetInvisIfNoScroll(true);
  EXPECT_FALSE(mBar.mVisible);
  mBar.SetValue(3);
  EXPECT_TRUE(mBar.mVisible && mBar.mDownButton->mVisible);

  // Presses on a disabled bar do nothing.
  mBar.SetInvisIfNoScroll(false);
  mBar.SetMaxValue(0);
  Take();
  mManager.MouseDown(8, 150, 1);
  mManager.MouseUp(8, 150, 1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ScrollbarTest, TheThumbShowsThePageAgainstTheMaximumWithAMinimumOfEightPixels) {
  EXPECT_EQ(mBar.mUpButton->GetRect(), TRect<int>(0, 0, 16, 16));
  EXPECT_EQ(mBar.mDownButton->GetRect(), TRect<int>(0, 200, 16, 16));
  // The two square buttons take 16 pixels each from the height of 216, which leaves 184.
  EXPECT_EQ(mBar.GetTrackSize(), 184);
  Setup(1000, 10);
  // In proportion the thumb would be 184 * 10 / 1000, under 2 pixels, so the minimum applies.
  EXPECT_EQ(mBar.GetThumbSize(), 8);
  Setup(100, 10, 45);
  EXPECT_EQ(mBar.GetThumbSize(), 18);           // 0.5 + 18.4
  // The travel of 166 is the track of 184 less the thumb of 18, and 90 is the largest value.
  EXPECT_EQ(mBar.GetThumbPosition(), 16 + 83);  // 0.5 + 45 * 166 / 90
  // The thumb covers rows 99 to 116, so 98 lies before it and 117 is the first row after it.
  EXPECT_EQ(mBar.ThumbCompare(8, 98), -1);
  EXPECT_EQ(mBar.ThumbCompare(8, 99), 0);
  EXPECT_EQ(mBar.ThumbCompare(8, 117), 1);

  // Dragging the thumb by 18 pixels moves the value by 18 * 90 / 166.
  mManager.MouseDown(8, 100, 1);
  mManager.MouseMove(8, 118);
  mManager.MouseUp(8, 118, 1);
  // The press at 100 lands one pixel into the thumb, so the pointer at 118 puts its start at 117.
  // That is 101 pixels into the travel, a value of about 54.76.
  EXPECT_DOUBLE_EQ(mBar.mValue, (99 + 18 - 16) * 90.0 / 166);
}

TEST_F(ScrollbarTest, WithoutTravelTheThumbSitsAtTheStartAndDragsKeepTheValue) {
  struct Case {
    const char* mName;
    int mHeight;
    double mMax, mPage;
    int mThumbSize;
  };
  // In the first two cases the maximum equals the page, so there is no range to divide by. In the
  // last the track is 36 - 32 = 4 pixels, shorter than the thumb of 8.
  const Case kCases[] = {
      {"new bar", 216, 0, 0, 8},
      {"exactly one page", 216, 10, 10, 184},
      {"track shorter than the minimum thumb", 36, 100, 10, 8},
  };
  for (const Case& aCase : kCases) {
    mBar.ResizeScrollbar(0, 0, 16, aCase.mHeight);
    Setup(aCase.mMax, aCase.mPage);
    EXPECT_EQ(mBar.GetThumbSize(), aCase.mThumbSize) << aCase.mName;
    EXPECT_EQ(mBar.GetThumbPosition(), 16) << aCase.mName;
    // The fields put the bar into a thumb drag without a mouse press. The flag is cleared again
    // below because the same bar serves the next case.
    mBar.mPressedOnThumb = true;
    mBar.mMouseDownThumbPos = 16;
    mBar.MouseDrag(8, 30);
    mBar.mPressedOnThumb = false;
    EXPECT_EQ(mBar.mValue, 0) << aCase.mName;
    EXPECT_TRUE(Take().empty()) << aCase.mName;
  }
}

TEST_F(ScrollbarTest, AHeldTrackPressPagesAtOnceThenAfterTwentyFiveUpdatesThenEveryFifth) {
  Setup(100, 10);
  mManager.MouseDown(8, 190, 1);
  EXPECT_EQ(mBar.mValue, 10);
  std::vector<std::pair<int, double>> aSteps;
  for (int anUpdate = 1; anUpdate <= 70; ++anUpdate) {
    const double aValue = mBar.mValue;
    mManager.UpdateFrame();
    if (mBar.mValue != aValue) aSteps.emplace_back(anUpdate, mBar.mValue);
  }
  const std::vector<std::pair<int, double>> kExpected = {{25, 20}, {30, 30}, {35, 40}, {40, 50},
                                                         {45, 60}, {50, 70}, {55, 80}, {60, 90}};
  EXPECT_EQ(aSteps, kExpected);
  // At 80 the thumb covers rows 164 to 181 and the pointer at 190 is still beyond it. At 90 it
  // covers 182 to 199, so paging stops with the button still held.
  EXPECT_EQ(mBar.mUpdateMode, 0);  // the thumb reached the pointer
  mManager.MouseUp(8, 190, 1);
}

TEST_F(ScrollbarTest, AHeldArrowStepsAtOnceThenAfterTwentyFiveTicksThenEveryTick) {
  Setup(100, 10);
  mManager.MouseMove(8, 208);
  mManager.MouseDown(8, 208, 1);
  EXPECT_EQ(mBar.mValue, 1);
  std::vector<int> aStepUpdates;
  for (int anUpdate = 1; anUpdate <= 27; ++anUpdate) {
    const double aValue = mBar.mValue;
    mManager.UpdateFrame();
    if (mBar.mValue != aValue) aStepUpdates.push_back(anUpdate);
  }
  EXPECT_EQ(aStepUpdates, (std::vector<int>{25, 26, 27}));
  mManager.MouseUp(8, 208, 1);
  mManager.MouseMove(8, 8);
  mManager.MouseDown(8, 8, 1);
  mManager.MouseUp(8, 8, 1);
  // The press and three repeats brought the value to 4, and one click on the up arrow takes it
  // back by 1.
  EXPECT_EQ(mBar.mValue, 3);
}

TEST_F(ScrollbarTest, ThePagedPartOfTheTrackShowsDarkAndArrowsPointAwayFromTheMiddle) {
  Setup(100, 10, 45);
  mBar.mUpdateMode = 2;
  Support::RecordingImage anImage(100, 300);
  Fayn::Graphics g(&anImage);
  mBar.Draw(&g);
  const auto aFills = anImage.CallsNamed("WinFillRect");
  ASSERT_GE(aFills.size(), 3u);
  // The first fill runs from the top of the bar to the thumb at 99, the last from the thumb's end
  // at 117 down to 216. Only the last is dark in update mode 2.
  EXPECT_EQ(aFills.front().mArgs, (std::vector<double>{0, 0, 16, 99, double(0xFFE8E8E8), 0}));
  EXPECT_EQ(aFills.back().mArgs, (std::vector<double>{0, 117, 16, 99, double(0xFF303030), 0}));

  // The up arrow of a 16 x 16 button: strips 1, 3, 5, 7 wide from row 6 down, centred on x 7.
  for (auto [aButton, aFirstRow] : {std::pair{mBar.mUpButton, 6.0}, std::pair{mBar.mDownButton, 9.0}}) {
    anImage.mCalls.clear();
    aButton->Draw(&g);
    const auto aStrips = anImage.CallsNamed("WinFillRect");
    ASSERT_EQ(aStrips.size(), 12u);  // face, bevel, four strips
    // Fills 0 to 7 are the face and bevel, so index 8 is the first strip. The narrowest strip
    // comes first in both arrows, which for the down arrow is the tip on row 9.
    EXPECT_EQ(std::vector<double>(aStrips[8].mArgs.begin(), aStrips[8].mArgs.begin() + 5),
              (std::vector<double>{7, aFirstRow, 1, 1, double(0xFF000000)}));
    EXPECT_EQ(aStrips[11].mArgs[2], 7);
  }
  // Type 3 forces a left arrow: vertical strips.
  Fayn::ScrollbuttonWidget aLeft(1, nullptr, 3);
  aLeft.Resize(0, 0, 16, 16);
  aLeft.mDisabled = true;
  anImage.mCalls.clear();
  aLeft.Draw(&g);
  const auto aStrips = anImage.CallsNamed("WinFillRect");
  ASSERT_EQ(aStrips.size(), 12u);
  // The tip's position is that of the up arrow with the axes swapped, and a disabled button draws
  // its arrow in grey instead of black.
  EXPECT_EQ(std::vector<double>(aStrips[8].mArgs.begin(), aStrips[8].mArgs.begin() + 5),
            (std::vector<double>{6, 7, 1, 1, double(0xFF848484)}));
}

TEST_F(ScrollbarTest, RemovingAllWidgetsWithDeleteForgetsTheButtons) {
  auto* aBar = new Fayn::ScrollbarWidget(1, &mListener);
  aBar->RemoveAllWidgets(true);
  // The buttons are destroyed while the bar lives on, so the bar must drop its pointers to them or
  // the next setter would use freed widgets.
  EXPECT_EQ(aBar->mUpButton, nullptr);
  aBar->SetMaxValue(10);  // no buttons to update
  delete aBar;
}

}  // namespace
