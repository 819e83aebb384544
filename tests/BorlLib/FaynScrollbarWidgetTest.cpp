// The skinned scroll bar: its own buttons, the track in its background colour, orange arrows whose
// direction follows the id alone.
#include "BorlLib/FaynScrollbarWidget.h"
#include "BorlLib/FaynScrollbuttonWidget.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(FaynScrollbarWidgetTest, TheTrackTakesTheBackgroundColourExceptWhereItIsPaged) {
  Support::RecordingListener aListener;
  BorlLib::FaynScrollbarWidget aBar(2, &aListener);
  ASSERT_NE(dynamic_cast<BorlLib::FaynScrollbuttonWidget*>(aBar.mUpButton), nullptr);
  EXPECT_EQ(aBar.mChildren.size(), 2u);
  EXPECT_TRUE(aBar.mDisabled && aBar.mUpButton->mDisabled);
  aBar.ResizeScrollbar(0, 0, 16, 216);
  aBar.SetMaxValue(100);
  aBar.SetPageSize(10);
  aBar.SetValue(45);
  aBar.mBGColor = Fayn::Color(1, 2, 3);
  aBar.mUpdateMode = 1;
  Support::RecordingImage anImage(50, 300);
  Fayn::Graphics g(&anImage);
  aBar.Draw(&g);
  const auto aFills = anImage.CallsNamed("WinFillRect");
  ASSERT_GE(aFills.size(), 2u);
  EXPECT_EQ(aFills.front().mArgs[4], double(0xFF303030));
  EXPECT_EQ(aFills.back().mArgs[4], double(0xFF010203));
}

TEST(FaynScrollbarWidgetTest, SkinnedArrowsAreOrangeAndIgnoreTheType) {
  Support::RecordingImage anImage(50, 50);
  Fayn::Graphics g(&anImage);
  BorlLib::FaynScrollbuttonWidget aButton(0, nullptr);
  aButton.Resize(0, 0, 16, 16);
  aButton.mType = 4;  // a plain button would draw a horizontal arrow
  aButton.Draw(&g);
  auto aStrips = anImage.CallsNamed("WinFillRect");
  ASSERT_EQ(aStrips.size(), 12u);
  // Up: a horizontal strip of width 1 at row 6.
  EXPECT_EQ(std::vector<double>(aStrips[8].mArgs.begin(), aStrips[8].mArgs.begin() + 5),
            (std::vector<double>{7, 6, 1, 1, double(0xFFE7AD18)}));
  aButton.mDisabled = true;
  anImage.mCalls.clear();
  aButton.Draw(&g);
  EXPECT_EQ(anImage.CallsNamed("WinFillRect")[8].mArgs[4], double(0xFF848484));
}

}  // namespace
