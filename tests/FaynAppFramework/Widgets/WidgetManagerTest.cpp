// What the application shell relies on of the widget manager: its size, the mouse mapping, released keys
// and buttons, and widgets leaving the tree when deleted.
#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <gtest/gtest.h>

namespace {

using Fayn::TRect;
using Fayn::WidgetManager;

// Exercises a bare manager through the calls a shell makes, reading its public fields directly.
// Resize supplies the two rectangles that RemapMouse scales between, so it has to run first. Held
// keys and buttons stay recorded in the manager until a release, LostFocus or DoMouseUps clears
// them.
TEST(WidgetManagerTest, ResizeSpansTheScreenAndItsOffsets) {
  WidgetManager aManager(nullptr);
  aManager.Resize(TRect<int>(10, 20, 800, 600), TRect<int>(0, 0, 1600, 1200));
  // The offset counts on both sides: 800 + 2 * 10 = 820 and 600 + 2 * 20 = 640.
  EXPECT_EQ(aManager.mWidth, 820);
  EXPECT_EQ(aManager.mHeight, 640);
  EXPECT_FALSE(aManager.mDirty);
}

TEST(WidgetManagerTest, MouseCoordinatesMapFromTheSourceAreaOntoTheScreen) {
  struct Case {
    TRect<int> mSource;
    int mX, mY, mMappedX, mMappedY;
  };
  const Case kCases[] = {
      {TRect<int>(0, 0, 1600, 1200), 800, 600, 400, 300},
      {TRect<int>(100, 50, 1600, 1200), 100, 50, 0, 0},
      {TRect<int>(0, 0, 1600, 1200), 3, 3, 1, 1},  // integer arithmetic truncates
      {TRect<int>(0, 0, 1600, 1200), 799, 599, 399, 299},
      {TRect<int>(0, 0, 0, 1200), 37, 41, 37, 41},  // no source area: unchanged
  };
  for (const Case& aCase : kCases) {
    WidgetManager aManager(nullptr);
    aManager.Resize(TRect<int>(0, 0, 800, 600), aCase.mSource);
    int aX = aCase.mX, aY = aCase.mY;
    // The coordinates are changed in place: 800 of 1600 becomes 400 of 800, and 3 becomes 1.5, cut
    // to 1. An empty source would mean dividing by zero, so that case passes through.
    aManager.RemapMouse(aX, aY);
    EXPECT_EQ(aX, aCase.mMappedX) << aCase.mX;
    EXPECT_EQ(aY, aCase.mMappedY) << aCase.mY;
  }
}

TEST(WidgetManagerTest, LosingFocusReleasesHeldKeysAndMouseUpsReleaseButtons) {
  WidgetManager aManager(nullptr);
  aManager.KeyDown(Fayn::KEYCODE_SHIFT);
  aManager.KeyDown(static_cast<Fayn::KeyCode>(0x41));
  aManager.LostFocus();
  EXPECT_FALSE(aManager.mKeyDown[Fayn::KEYCODE_SHIFT]);
  EXPECT_FALSE(aManager.mKeyDown[0x41]);
  EXPECT_FALSE(aManager.mAppHasFocus);
  aManager.MouseDown(5, 5, 1);
  aManager.MouseDown(5, 5, -2);
  aManager.MouseDown(5, 5, 3);
  // Presses of 1, -2 and 3 set bits 1, 2 and 4, which make 7.
  EXPECT_EQ(aManager.mActualDownButtons, 7);
  EXPECT_EQ(aManager.mDownButtons, 7);
  aManager.DoMouseUps();
  EXPECT_EQ(aManager.mDownButtons, 0);
}

TEST(WidgetManagerTest, ADeletedWidgetLeavesTheTree) {
  WidgetManager aManager(nullptr);
  auto* aParent = new Fayn::Widget();
  auto* aChild = new Fayn::Widget();
  aManager.AddWidget(aParent);
  aParent->AddWidget(aChild);
  EXPECT_EQ(aChild->mManager, &aManager);
  // The child goes first, while its parent is still in the tree, so each deletion is checked
  // against a living container.
  delete aChild;
  EXPECT_TRUE(aParent->mChildren.empty());
  delete aParent;
  EXPECT_TRUE(aManager.mChildren.empty());
}

}  // namespace
