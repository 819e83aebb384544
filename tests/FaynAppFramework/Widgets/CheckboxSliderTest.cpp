// The check box and the slider: states, reports and looks.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Widgets/Checkbox.h"
#include "FaynAppFramework/Widgets/Slider.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Support/RecordingImage.h"
#include "Support/WidgetProbe.h"

#include <gtest/gtest.h>

namespace {

using Fayn::TRect;
using Support::EventLog;

// Puts a slider with id 4 and an imageless check box with id 9 under one widget manager and checks
// their values against the listener's log. Mouse input goes through the manager except where a
// test calls the slider directly. The slider is 110 long with a thumb of 10, which leaves 100
// pixels of travel, so a pixel of dragging is worth 0.01.
class CheckboxSliderTest : public ::testing::Test {
 protected:
  Fayn::WidgetManager mManager{nullptr};
  Support::RecordingListener mListener;
  Fayn::MemoryImage mThumb;
  Fayn::Slider mSlider{nullptr, &mThumb, 4, &mListener};
  Fayn::Checkbox mBox{nullptr, nullptr, 9, &mListener};

  void SetUp() override {
    mManager.Resize(TRect<int>(0, 0, 300, 300), TRect<int>(0, 0, 300, 300));
    mThumb.Create(10, 10);
    mSlider.Resize(0, 0, 110, 20);
    mBox.Resize(200, 200, 20, 20);
    mManager.AddWidget(&mSlider);
    mManager.AddWidget(&mBox);
  }
  void TearDown() override { mManager.RemoveAllWidgets(); }
  EventLog Take() { return std::exchange(mListener.mLog, {}); }
  void Click(int x, int y, int theCount = 1) {
    mManager.MouseDown(x, y, theCount);
    // The release carries the button but not the double click: 3 stays 3, a negative count becomes
    // -1, and both 1 and 2 become 1.
    mManager.MouseUp(x, y, theCount == 3 ? 3 : theCount < 0 ? -1 : 1);
  }
};

TEST_F(CheckboxSliderTest, TheBoxFlipsOnEveryPressOfAnyButton) {
  Click(205, 205);
  Click(205, 205, -1);
  Click(205, 205, 3);
  mManager.MouseDown(205, 205, 2);  // a double click is a second press
  EXPECT_EQ(Take(), (EventLog{"Checked 9 1", "Checked 9 0", "Checked 9 1", "Checked 9 0"}));
  mBox.SetChecked(true, false);
  EXPECT_TRUE(Take().empty());
  // The box is checked already, so this shows that the second argument alone decides on the
  // report, even when nothing changes.
  mBox.SetChecked(true, true);
  EXPECT_EQ(Take(), (EventLog{"Checked 9 1"}));
  EXPECT_TRUE(mBox.IsChecked());
  mManager.MouseUp(205, 205, 1);
}

TEST_F(CheckboxSliderTest, TheImagelessBoxDrawsAFrameAndACross) {
  mBox.mChecked = true;
  Support::RecordingImage anImage(50, 50);
  Fayn::Graphics g(&anImage);
  mBox.Draw(&g);
  const auto aFills = anImage.CallsNamed("WinFillRect");
  ASSERT_EQ(aFills.size(), 2u);
  EXPECT_EQ(aFills[0].mArgs, (std::vector<double>{0, 0, 20, 20, double(0xFFFFFFFF), 0}));
  // The inner fill is inset by one pixel on each side, 20 - 2 = 18, leaving the outer one visible
  // as the frame.
  EXPECT_EQ(aFills[1].mArgs, (std::vector<double>{1, 1, 18, 18, double(0xFF505050), 0}));
  const auto aLines = anImage.CallsNamed("DrawLine");
  ASSERT_EQ(aLines.size(), 2u);
  EXPECT_EQ(std::vector<double>(aLines[0].mArgs.begin(), aLines[0].mArgs.begin() + 5),
            (std::vector<double>{1, 1, 18, 18, double(0xFFFFFF00)}));
  EXPECT_EQ(std::vector<double>(aLines[1].mArgs.begin(), aLines[1].mArgs.begin() + 4),
            (std::vector<double>{19, 1, 1, 18}));

  // One image and no rectangles: nothing at all.
  Fayn::MemoryImage anUnchecked;
  anUnchecked.Create(20, 20);
  mBox.mUncheckedImage = &anUnchecked;
  anImage.mCalls.clear();
  mBox.Draw(&g);
  EXPECT_TRUE(anImage.mCalls.empty());
}

TEST_F(CheckboxSliderTest, SetValueClampsSilently) {
  mSlider.SetValue(-0.5);
  EXPECT_EQ(mSlider.mValue, 0);
  mSlider.SetValue(2);
  EXPECT_EQ(mSlider.mValue, 1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CheckboxSliderTest, ATrackPressJumpsAndReportsOnlyAtTheRelease) {
  for (int aCount : {1, -1, 3}) {
    mSlider.mValue = 0;
    // A press on the track centres the thumb on the mouse: (55 - 5) / 100 = 0.5, where 5 is half
    // the thumb.
    mManager.MouseDown(55, 10, aCount);
    EXPECT_EQ(mSlider.mValue, 0.5);
    EXPECT_TRUE(Take().empty());
    mManager.MouseUp(55, 10, aCount == 3 ? 3 : aCount);
    EXPECT_EQ(Take(), (EventLog{"Slider 4 0.5"})) << aCount;
  }
}

TEST_F(CheckboxSliderTest, DraggingTheThumbReportsChangesAndHoldsAtTheEnds) {
  // Thumb at 0..10: grabbed at 5.
  mManager.MouseDown(5, 10, 1);
  mManager.MouseUp(5, 10, 1);
  EXPECT_EQ(Take(), (EventLog{"Slider 4 0"}));

  mManager.MouseDown(5, 10, 1);
  mManager.MouseMove(55, 10);   // (55 - 5) / 100
  // (300 - 5) / 100 = 2.95 is held at 1, and -50 later gives -0.55, held at 0. The release reports
  // the value once more, hence the two zeros at the end of the log.
  mManager.MouseMove(300, 10);  // beyond the end
  mManager.MouseMove(400, 10);  // still 1: nothing
  mManager.MouseMove(-50, 50);
  mManager.MouseUp(-50, 50, 1);
  EXPECT_EQ(Take(), (EventLog{"Slider 4 0.5", "Slider 4 1", "Slider 4 0", "Slider 4 0"}));
}

TEST_F(CheckboxSliderTest, ASliderWithoutTravelLengthOrThumbKeepsItsValue) {
  // The thumb fills the slider: a drag has no travel.
  mSlider.Resize(0, 0, 10, 20);
  mSlider.mValue = 0.25;
  mManager.MouseDown(5, 5, 1);
  mManager.MouseMove(8, 5);
  mManager.MouseUp(8, 5, 1);
  EXPECT_EQ(mSlider.mValue, 0.25);
  EXPECT_EQ(Take(), (EventLog{"Slider 4 0.25"}));

  // A zero-length slider's track press.
  mSlider.mHorizontal = false;
  mSlider.Resize(0, 0, 20, 0);
  // Called on the slider itself, since a widget without height covers no point the manager could
  // find under the mouse.
  mSlider.MouseDown(0, 30, 1);
  EXPECT_EQ(mSlider.mValue, 0.25);

  // No thumb: the mouse is ignored.
  mSlider.mThumbImage = nullptr;
  mSlider.mHorizontal = true;
  // A normal length again, so the missing thumb is the one reason left for ignoring the press.
  mSlider.Resize(0, 0, 110, 20);
  mManager.MouseDown(55, 10, 1);
  mManager.MouseUp(55, 10, 1);
  EXPECT_EQ(mSlider.mValue, 0.25);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CheckboxSliderTest, TheTrackTilesItsMiddlePieceBetweenTheCaps) {
  Fayn::MemoryImage aTrack;
  aTrack.Create(30, 8);
  mSlider.mTrackImage = &aTrack;
  mSlider.mValue = 0.5;
  Support::RecordingImage anImage(200, 50);
  Fayn::Graphics g(&anImage);
  mSlider.Draw(&g);
  std::vector<std::vector<double>> aBlts;  // source x, dest x, dest y
  // The 30-wide track is cut into pieces of 10, at source x 0, 10 and 20 for left cap, middle and
  // right cap. Vertically both images are centred: (20 - 8) / 2 = 6 for the track and (20 - 10) /
  // 2 = 5 for the thumb.
  for (const auto& aCall : anImage.CallsNamed("Blt"))
    aBlts.push_back({aCall.mArgs[0], aCall.mArgs[4], aCall.mArgs[5]});
  // Caps at 0 and 100; (110 - 10 - 1) / 10 = 9 middle pieces from 10; the thumb at 50, centred.
  ASSERT_EQ(aBlts.size(), 12u);
  EXPECT_EQ(aBlts[0], (std::vector<double>{0, 0, 6}));
  EXPECT_EQ(aBlts[1], (std::vector<double>{10, 10, 6}));
  EXPECT_EQ(aBlts[9][1], 90);
  EXPECT_EQ(aBlts[10], (std::vector<double>{20, 100, 6}));
  EXPECT_EQ(aBlts[11], (std::vector<double>{0, 50, 5}));
}

}  // namespace
