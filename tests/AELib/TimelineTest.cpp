// Keyframe timelines: interpolation, extrapolation, loops, ping-pong and keyframe replacement.
#include "AELib/Timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both values rise linearly from frame 0 to frame 100, the second always ten times the first, so
// one expected number checks both outputs.
AELib::Timeline Ramp(int theLoopMode, int theLoopStart) {
  AELib::Timeline t;
  t.AddKeyframe(100, 1, 10);
  t.AddKeyframe(0, 0, 0);  // out of order: inserted before
  t.mLoopMode = theLoopMode;
  t.mLoopStart = theLoopStart;
  return t;
}

TEST(TimelineTest, ValuesAtFrames) {
  struct Case {
    const char* mWhat;
    int mLoopMode;
    int mLoopStart;
    int mFrame;
    float mValue;
  };
  // With the loop starting at 30 the length is 100 - 30 = 70, so frame 150 gives 150 % 70 = 10,
  // read at frame 30 + 10 = 40. A start of 100 leaves length 0, and the last key's value holds.
  const Case aCases[] = {
      {"between keys", -1, -1, 25, 0.25f},
      {"past the end without a loop", -1, -1, 150, 1},
      {"before the first key extrapolates", -1, -1, -50, -0.5f},
      {"looped", 10, 0, 150, 0.5f},
      {"the loop takes the frame itself modulo its length", 10, 30, 150, 0.4f},
      {"a loop of no length does not loop", 10, 100, 150, 1},
      {"nor a ping-pong of no length", 11, 100, 150, 1},
  };
  for (const Case& aCase : aCases) {
    AELib::Timeline t = Ramp(aCase.mLoopMode, aCase.mLoopStart);
    // No case expects -7 in either output, so a value left unwritten fails.
    float aValue = -7, aSecond = -7;
    t.GetValue(aCase.mFrame, &aValue, &aSecond);
    EXPECT_FLOAT_EQ(aValue, aCase.mValue) << aCase.mWhat;
    EXPECT_FLOAT_EQ(aSecond, 10 * aCase.mValue) << aCase.mWhat;
  }
}

TEST(TimelineTest, PingPongTurnsAtEachWrap) {
  AELib::Timeline t = Ramp(11, 0);
  std::vector<float> aValues;
  // Frames 101 and 201 both lie one past a wrap, yet expect 0.99 and 0.01: the ramp runs down from
  // 100 to 200, then up again.
  for (int f : {101, 102, 199, 200, 201}) {
    float v = 0;
    t.GetValue(f, &v, nullptr);
    aValues.push_back(v);
  }
  const std::vector<float> anExpected{0.99f, 0.98f, 0.01f, 0.0f, 0.01f};
  for (size_t i = 0; i < anExpected.size(); ++i) EXPECT_NEAR(aValues[i], anExpected[i], 1e-5f) << i;
  t.Reset();
  float v = 0;
  t.GetValue(101, &v, nullptr);
  EXPECT_NEAR(v, 0.99f, 1e-5f) << "a reset runs backwards again";
}

TEST(TimelineTest, KeyframesStaySortedAndOnePerFrame) {
  AELib::Timeline t;
  float v = 3;
  t.GetValue(5, &v, nullptr);
  EXPECT_EQ(v, 3) << "an empty timeline leaves the output";
  EXPECT_FALSE(t.HasInitialValue());
  // After the first key, these land at the front or between existing keys.
  for (int f : {40, 10, 30, 0, 20}) t.AddKeyframe(f, float(f), 0);
  t.AddKeyframe(20, 99, 1);
  // Asserted, since the loop below indexes five entries.
  ASSERT_EQ(t.mKeyframes.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(t.mKeyframes[i].mFrame, int(10 * i));
  EXPECT_EQ(t.mKeyframes[2].mValue1, 99);
  EXPECT_TRUE(t.HasInitialValue());
}

}  // namespace
