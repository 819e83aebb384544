// The frame-strip animator: cel timing by delays (the update count runs on across cels), the three ways of
// playing a strip, stopping after one pass, and what a fresh, reset or image-fed animator holds.
#include "BorlLib/Animator.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using BorlLib::Animator;

// The cel after each update, starred when the update reported a change.
std::string Play(Animator& theAnim, int theUpdates) {
  std::string aText;
  for (int i = 0; i < theUpdates; ++i) {
    const bool isChanged = theAnim.UpdateAnim(true);
    if (!aText.empty()) aText += ' ';
    aText += std::to_string(theAnim.GetFrame());
    if (isChanged) aText += '*';
  }
  return aText;
}

TEST(AnimatorTest, StepsCelsByDelayForwardsBackwardsAndBouncing) {
  struct Case {
    const char* mName;
    int mCels;
    std::function<void(Animator&)> mSetUp;
    int mUpdates;
    const char* mFrames;
    int mIterations;
    bool mDone;
  };
  const auto Delay = [](int theDelay) { return [=](Animator& a) { a.SetDelay(theDelay); }; };
  const Case kCases[] = {
      {"delay 3, wraps and counts a pass", 4, Delay(3), 13, "0 0 1* 1 1 2* 2 2 3* 3 3 0* 0", 1, false},
      // Cel 1 changes at update 5, a multiple of its delay, not 5 updates after it began.
      {"per-cel delays 3 and 5", 2,
       [](Animator& a) {
         a.SetDelay(3, 0);
         a.SetDelay(5, 1);
       },
       6, "0 0 1* 1 0* 1*", 1, false},
      {"backwards wraps to the last cel", 3,
       [](Animator& a) {
         a.mLoopDir = -1;
         a.SetMaxFrames(3);
       },
       4, "1* 0* 2* 1*", 1, false},
      // A fresh animator bounces as if it had been moving back, so the first change goes from 0 to 1.
      {"ping-pong", 4, [](Animator& a) { a.SetPingPong(true); }, 8, "1* 2* 3* 2* 1* 0* 1* 2*", 3, false},
      {"ping-pong stops at the low end, not the high one", 4,
       [](Animator& a) {
         a.SetPingPong(true);
         a.mPingPongBack = false;
         a.StopWhenDone(true);
       },
       8, "1* 2* 3* 2* 1* 0* -1* -1", 2, true},
      {"stop when done ends the first pass", 3, [](Animator& a) { a.StopWhenDone(true); }, 5, "1* 2* 0* 0 0",
       1, true},
      {"one cel never changes", 1, Delay(1), 3, "0 0 0", 3, false},
      {"delay 0 stands still", 3, Delay(0), 3, "0 0 0", 0, false},
      {"paused", 3, [](Animator& a) { a.PauseAnim(true); }, 3, "0 0 0", 0, false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    Animator anAnim;
    anAnim.SetMaxFrames(aCase.mCels);
    anAnim.ResetAnim();
    aCase.mSetUp(anAnim);
    EXPECT_EQ(Play(anAnim, aCase.mUpdates), aCase.mFrames);
    EXPECT_EQ(anAnim.mIterations, aCase.mIterations);
    EXPECT_EQ(anAnim.mDone, aCase.mDone);
    EXPECT_EQ(anAnim.IsPaused(), aCase.mDone || std::string(aCase.mName) == "paused");
    // Every update counts, paused or not.
    EXPECT_EQ(anAnim.mUpdateCount, aCase.mUpdates);
  }
}

TEST(AnimatorTest, FrameChangedIsReportedOnceAndTheCountRestartsOnReset) {
  Animator anAnim;
  anAnim.SetMaxFrames(3);
  EXPECT_TRUE(anAnim.IsPaused());
  EXPECT_FALSE(anAnim.UpdateAnim(true));
  anAnim.ResetAnim();
  EXPECT_FALSE(anAnim.IsPaused());
  EXPECT_EQ(anAnim.mUpdateCount, 0);
  EXPECT_TRUE(anAnim.UpdateAnim(true));
  EXPECT_TRUE(anAnim.FrameChanged());
  EXPECT_FALSE(anAnim.FrameChanged());
  anAnim.SetFrame(2);
  EXPECT_EQ(anAnim.GetFrame(), 2);
  // A cel set beyond the strip takes the default delay and wraps.
  anAnim.SetFrame(7);
  EXPECT_TRUE(anAnim.UpdateAnim(true));
  EXPECT_EQ(anAnim.GetFrame(), 0);
}

TEST(AnimatorTest, DefaultsImagesAndResets) {
  Animator anAnim;
  EXPECT_EQ(anAnim.GetMaxFrames(), 1);
  EXPECT_EQ(anAnim.mDelay, 1);
  EXPECT_TRUE(anAnim.mFrameChanged);
  EXPECT_TRUE(anAnim.mPingPongBack);
  EXPECT_EQ(anAnim.mTimeLimit, -1);
  ASSERT_NE(anAnim.mFadeData, nullptr);
  EXPECT_TRUE(anAnim.mFadeData->mStopWhenFaded);

  Fayn::MemoryImage aStrip;
  aStrip.Create(40, 10);
  aStrip.mColumns = 4;
  anAnim.SetDelay(6);
  anAnim.SetImage(&aStrip);
  EXPECT_EQ(anAnim.GetMaxFrames(), 4);
  EXPECT_EQ(anAnim.mDelays, (std::vector<int32_t>{6, 6, 6, 6}));
  aStrip.mColumns = 1;
  aStrip.mRows = 5;
  anAnim.SetImage(&aStrip);
  EXPECT_EQ(anAnim.GetMaxFrames(), 5);
  EXPECT_EQ(anAnim.mImage, &aStrip);

  // Backwards, a reset starts from the last cel.
  anAnim.mLoopDir = -1;
  anAnim.SetFrame(1);
  anAnim.ResetAnim();
  EXPECT_EQ(anAnim.GetFrame(), 4);
  EXPECT_EQ(anAnim.mLoopEnd, 5);

  anAnim.Clear();
  EXPECT_EQ(anAnim.GetMaxFrames(), 1);
  EXPECT_EQ(anAnim.mImage, nullptr);
  EXPECT_TRUE(anAnim.IsPaused());
  // The delay list stays.
  EXPECT_EQ(anAnim.mDelays.size(), 5u);
}

}  // namespace
