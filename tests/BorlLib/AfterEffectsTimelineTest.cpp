// Image timelines: the update count and its range, the tracks advancing only inside it, and what a frame
// draws (nothing, the cel, its alpha, its scale and mirroring) as the recording screen logs it.
#include "BorlLib/AfterEffectsTimeline.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BorlLib::AfterEffectsTimeline;
using BorlLib::Component;
using Support::CallRecorder;

class AfterEffectsTimelineTest : public testing::Test {
 protected:
  void SetUp() override {
    mScreen.mForward = false;
    mImage.Create(40, 20);
    mImage.mColumns = 2;  // two 20 x 20 cels
    mTimeline.mImage = &mImage;
    mTimeline.mEndFrame = 50;
  }

  // The draw calls of one frame.
  std::vector<CallRecorder::Call> DrawnCalls(int theAlpha = -1) {
    mScreen.mCalls.clear();
    mTimeline.Draw(&mG, theAlpha);
    std::vector<CallRecorder::Call> aCalls;
    for (const CallRecorder::Call& aCall : mScreen.mCalls)
      if (aCall.mName != "PushState" && aCall.mName != "PopState") aCalls.push_back(aCall);
    return aCalls;
  }
  void UpdateTimes(int theCount) {
    for (int i = 0; i < theCount; ++i) mTimeline.Update();
  }

  Support::RecordingImage mScreen{800, 600};
  Fayn::Graphics mG{&mScreen};
  Fayn::MemoryImage mImage;
  AfterEffectsTimeline mTimeline;
};

TEST_F(AfterEffectsTimelineTest, CountsToOnePastTheEndAndDrawsThereOnlyWhenAsked) {
  mTimeline.mStartFrame = 5;
  UpdateTimes(4);
  EXPECT_TRUE(DrawnCalls().empty());  // before the start
  mTimeline.Update();
  EXPECT_EQ(DrawnCalls().size(), 1u);
  UpdateTimes(45);
  EXPECT_EQ(mTimeline.GetUpdateCount(), 50);
  EXPECT_FALSE(mTimeline.Done());
  EXPECT_EQ(DrawnCalls().size(), 1u);
  UpdateTimes(10);
  EXPECT_EQ(mTimeline.GetUpdateCount(), 51);
  EXPECT_TRUE(mTimeline.Done());
  EXPECT_TRUE(DrawnCalls().empty());
  mTimeline.mDrawAfterEnd = true;
  EXPECT_EQ(DrawnCalls().size(), 1u);
}

TEST_F(AfterEffectsTimelineTest, TracksMoveOnlyInsideTheRangeAndResetReplays) {
  mTimeline.mStartFrame = 3;
  mTimeline.mEndFrame = 12;
  mTimeline.AddPosX(Component(0, 100, 0, 10));
  mTimeline.AddOpacity(Component(0, 1, 0, 4));
  mTimeline.AddOpacity(Component(1, 0, 20, 30));  // never reached
  UpdateTimes(2);
  EXPECT_EQ(mTimeline.mPosX[0].mValue, 0.0f);  // counts 1 and 2 lie before the start frame
  UpdateTimes(8);                              // counts 3 to 10
  EXPECT_FLOAT_EQ(mTimeline.mPosX[0].mValue, 80.0f);
  EXPECT_EQ(mTimeline.mOpacity[0].mValue, 0.5f);  // stepped at counts 3 and 4 only
  UpdateTimes(20);
  EXPECT_FLOAT_EQ(mTimeline.mPosX[0].mValue, 80.0f);  // its range ended at 10, before reaching its end value
  EXPECT_EQ(mTimeline.mOpacity[1].mValue, 1.0f);

  AfterEffectsTimeline aCopy = mTimeline;
  aCopy.Reset();
  EXPECT_EQ(aCopy.GetUpdateCount(), 0);
  EXPECT_EQ(aCopy.mPosX[0].mValue, 0.0f);
  EXPECT_EQ(aCopy.mOpacity[0].mValue, 0.0f);
  EXPECT_FLOAT_EQ(mTimeline.mPosX[0].mValue, 80.0f);  // the copy has tracks of its own
}

TEST_F(AfterEffectsTimelineTest, AlphaFromOpacityFactorAndArgument) {
  struct Case {
    float mOpacity;
    float mFactor;
    int mArgument;
    int mAlpha;  // -1: nothing drawn
  };
  const Case kCases[] = {{0.5f, 1, -1, 127},  {0, 1, -1, -1},     {1, 1, -1, 255}, {0.5f, 4, -1, 255},
                         {0.5f, 1, 200, 200}, {1, 1, 200, 200},   {0, 1, 200, -1}, {1, -1, 200, -1},
                         {1, 0.5f, 0, 0},     {0.002f, 1, -1, -1}};
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(testing::Message() << aCase.mOpacity << " x " << aCase.mFactor << " arg "
                                    << aCase.mArgument);
    mTimeline.mOpacity = {Component(aCase.mOpacity)};
    mTimeline.mAlphaFactor = aCase.mFactor;
    mG.SetColor(Fayn::Color(1, 2, 3, 4));
    const std::vector<CallRecorder::Call> aCalls = DrawnCalls(aCase.mArgument);
    if (aCase.mAlpha < 0) {
      EXPECT_TRUE(aCalls.empty());
      continue;
    }
    ASSERT_EQ(aCalls.size(), 1u);
    ASSERT_EQ(aCalls[0].mName, "Blt");
    const uint32_t aColor = uint32_t(aCalls[0].mArgs[6]);
    if (aCase.mAlpha == 255)
      EXPECT_EQ(aColor, 0xFFFFFFFFu);  // not colourised
    else
      EXPECT_EQ(aColor, (uint32_t(aCase.mAlpha) << 24) | 0xFFFFFFu);
    EXPECT_FALSE(mG.GetColorizeImages());
  }
}

TEST_F(AfterEffectsTimelineTest, DrawsItsCelAtThePositionScaledAndMirrored) {
  mTimeline.mCel = 1;
  mTimeline.AddPosX(Component(100));
  mTimeline.AddPosY(Component(50.7f));
  std::vector<CallRecorder::Call> aCalls = DrawnCalls();
  ASSERT_EQ(aCalls.size(), 1u);
  // The cel's rectangle, centred on the position.
  EXPECT_EQ(aCalls[0], (CallRecorder::Call{"Blt", {20, 0, 20, 20, 90, 40, double(0xFFFFFFFFu), 0}}));

  // Without a y-scale track both axes take the x scale, its factor included.
  mTimeline.AddScaleX(Component(1.5f));
  mTimeline.mScaleXFactor = 2;
  mTimeline.mScaleYFactor = 5;  // unused without a y track
  aCalls = DrawnCalls();
  ASSERT_EQ(aCalls.size(), 1u);
  ASSERT_EQ(aCalls[0].mName, "BltStretched");
  EXPECT_EQ(std::vector<double>(aCalls[0].mArgs.begin(), aCalls[0].mArgs.begin() + 8),
            (std::vector<double>{70, 20, 60, 60, 20, 0, 20, 20}));

  mTimeline.AddScaleY(Component(0.5f));
  mTimeline.mScaleYFactor = 1;
  mTimeline.mScaleXFactor = 1;
  mTimeline.mScaleX = {Component(1)};
  mTimeline.mMirror = true;
  aCalls = DrawnCalls();
  ASSERT_EQ(aCalls.size(), 1u);
  ASSERT_EQ(aCalls[0].mName, "BltStretched");
  // Half height from the y track; the x scale negated, so the destination runs leftwards.
  EXPECT_EQ(std::vector<double>(aCalls[0].mArgs.begin(), aCalls[0].mArgs.begin() + 4),
            (std::vector<double>{110, 45, -20, 10}));

  mTimeline.mScaleY.clear();
  mTimeline.AddAngle(Component(0.25f));
  mTimeline.mMirror = false;
  aCalls = DrawnCalls();
  ASSERT_EQ(aCalls.size(), 1u);
  EXPECT_EQ(aCalls[0].mName, "BltRotated");

  mTimeline.mImage = nullptr;
  EXPECT_TRUE(DrawnCalls().empty());
}

}  // namespace
