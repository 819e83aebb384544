// Value tracks: a component's steps and clamping, reading a track before, inside, between and after its
// ranges, and advancing a track.
#include "BorlLib/Component.h"

#include "OmbLib/DataSync.h"

#include <gtest/gtest.h>

namespace {

using BorlLib::Component;

TEST(ComponentTest, StepsToTheEndValueAndStops) {
  Component aRise(0, 10, 0, 10);
  for (int aFrame = 0; aFrame <= 10; ++aFrame) aRise.Update();
  EXPECT_EQ(aRise.mValue, 10.0f);  // eleven updates, clamped on the end
  Component aFall(255, 0, 5, 8);
  EXPECT_EQ(aFall.mStep, -85.0f);
  for (int i = 0; i < 5; ++i) aFall.Update();
  EXPECT_EQ(aFall.mValue, 0.0f);
  Component aFlat(5, 5, 3, 3);
  EXPECT_EQ(aFlat.mStep, 0.0f);
  aFlat.Update();
  EXPECT_EQ(aFlat.mValue, 5.0f);
  Component aZeroRange(0, 9, 4, 4);  // equal frames: never moves
  aZeroRange.Update();
  EXPECT_EQ(aZeroRange.mValue, 0.0f);
  EXPECT_TRUE(aZeroRange.Active(4));
  EXPECT_FALSE(aZeroRange.Active(5));
  Component aConstant(0.5f);
  EXPECT_EQ(aConstant.mEndValue, 0.5f);
  EXPECT_EQ(aConstant.mEndFrame, 0);
  // Hostile frames far apart make a tiny step, not an overflow.
  Component aWide(0, 1, -2147483647 - 1, 2147483647);
  EXPECT_GT(aWide.mStep, 0.0f);
}

TEST(ComponentTest, ValueOfATrackAtAFrame) {
  std::vector<Component> aTrack;
  EXPECT_EQ(BorlLib::GetComponentValue(aTrack, 7.0f, 3), 7.0f);
  aTrack = {Component(0, 90, 0, 9), Component(100, 200, 20, 29)};
  aTrack[0].mValue = 40;
  struct Case {
    int mFrame;
    float mValue;
  };
  // Before and inside the first range its value; between ranges the next one's; after all the last one's.
  const Case kCases[] = {{-5, 40}, {0, 40}, {9, 40}, {10, 100}, {15, 100}, {29, 100}, {30, 100}};
  for (const Case& aCase : kCases) {
    EXPECT_EQ(BorlLib::GetComponentValue(aTrack, -1, aCase.mFrame), aCase.mValue) << aCase.mFrame;
  }
}

TEST(ComponentTest, UpdatingATrack) {
  std::vector<Component> anEmpty;
  EXPECT_TRUE(BorlLib::UpdateComponentVec(anEmpty, 0));

  std::vector<Component> aTrack = {Component(0, 10, 0, 9), Component(100, 0, 20, 29)};
  EXPECT_FALSE(BorlLib::UpdateComponentVec(aTrack, 0));  // the first range moves
  EXPECT_EQ(aTrack[0].mValue, 10.0f / 9);
  EXPECT_FALSE(BorlLib::UpdateComponentVec(aTrack, 15));  // between ranges: the second is still ahead
  EXPECT_EQ(aTrack[1].mValue, 100.0f);
  EXPECT_FALSE(BorlLib::UpdateComponentVec(aTrack, 25));
  EXPECT_EQ(aTrack[1].mValue, 100.0f + -100.0f / 9);
  // Every range in the past: complete, and nothing changes.
  const std::vector<Component> aBefore = aTrack;
  EXPECT_TRUE(BorlLib::UpdateComponentVec(aTrack, 40));
  EXPECT_EQ(aTrack[0].mValue, aBefore[0].mValue);
  EXPECT_EQ(aTrack[1].mValue, aBefore[1].mValue);
  // Before every range: not complete.
  EXPECT_FALSE(BorlLib::UpdateComponentVec(aTrack, -1));

  std::vector<std::pair<Component, Fayn::Image*>> aTimeline = {{Component(0, 4, 0, 4), nullptr}};
  EXPECT_FALSE(BorlLib::UpdateComponentVec(aTimeline, 2));
  EXPECT_EQ(aTimeline[0].first.mValue, 1.0f);
  EXPECT_TRUE(BorlLib::UpdateComponentVec(aTimeline, 5));
}

TEST(ComponentTest, SavesAndLoadsEveryField) {
  Component aSaved(3, 9, 10, 13);
  aSaved.Update();
  Fayn::DataSync aWriteSync;
  Fayn::DataWriter* aWriter = aWriteSync.StartWriteMemory();
  aSaved.SyncState(aWriteSync);
  ASSERT_EQ(aWriter->mMemoryLength, 24u);
  Fayn::DataSync aReadSync;
  aReadSync.StartReadMemory(aWriter->mMemoryHandle, aWriter->mMemoryLength, false);
  Component aLoaded;
  aLoaded.SyncState(aReadSync);
  EXPECT_EQ(aLoaded.mValue, aSaved.mValue);
  EXPECT_EQ(aLoaded.mStartValue, 3.0f);
  EXPECT_EQ(aLoaded.mEndValue, 9.0f);
  EXPECT_EQ(aLoaded.mStartFrame, 10);
  EXPECT_EQ(aLoaded.mEndFrame, 13);
  EXPECT_EQ(aLoaded.mStep, 2.0f);
}

}  // namespace
