/*
 * Tests how an object is launched, moved, aged, copied and steered by lifetime key frames. Objects
 * live on the stack, their public fields are set directly, and Update() is called once per
 * simulated frame, so entry i of a recorded list belongs to update i + 1. Factors() makes the
 * settings for key frames, while Steps() and FramesAndVelocities() turn motion and the key frame
 * list into plain values that can be compared whole. Key frames are given as fractions of mLife,
 * so mLife is set before any is added.
 */
#include "PIL/MovableObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using PIL::LifetimeSettings;
using PIL::MovableObject;

// The result is on the heap because the pointer form of AddLifetimeKeyFrame() takes it over;
// callers of that form must not free it. The form taking a reference leaves ownership with its
// caller.
LifetimeSettings* Factors(float theVelocity, float theWeight = 1.0f, float theBounce = 1.0f) {
  auto* aSettings = new LifetimeSettings();
  aSettings->mVelocityMult = theVelocity;
  aSettings->mWeightMult = theWeight;
  aSettings->mBounceMult = theBounce;
  return aSettings;
}

// Each key frame's frame and velocity factor, in list order.
std::vector<std::pair<int, float>> FramesAndVelocities(const MovableObject& theObject) {
  std::vector<std::pair<int, float>> anOut;
  for (const PIL::LifetimeFrame& aFrame : theObject.mLifetimeFrames)
    anOut.emplace_back(aFrame.first, aFrame.second.mVelocityMult);
  return anOut;
}

// The x step of each update, one per entry.
std::vector<float> Steps(MovableObject& theObject, int theUpdates) {
  std::vector<float> aSteps;
  // Updating goes on after the object has died, so a stopped object shows up as zero steps and not
  // as a shorter list.
  for (int i = 0; i < theUpdates; ++i) {
    const float aBefore = theObject.mX;
    theObject.Update();
    aSteps.push_back(theObject.mX - aBefore);
  }
  return aSteps;
}

TEST(MovableObject, LaunchTurnsAngleAndSpeedIntoAScreenVelocity) {
  struct Case {
    float mAngle;
    float mVelX;
    float mVelY;
  };
  // Screen y grows downwards, so a quarter turn at speed 2 gives y velocity -2. The sine and
  // cosine of a rounded pi are not exactly 0, hence the tolerance below.
  for (const Case& c : {Case{0, 2, 0}, Case{3.14159265f / 2, 0, -2}, Case{3.14159265f, -2, 0}}) {
    MovableObject anObject;
    anObject.Launch(c.mAngle, 2);
    EXPECT_NEAR(anObject.mVelX, c.mVelX, 1e-5) << c.mAngle;
    EXPECT_NEAR(anObject.mVelY, c.mVelY, 1e-5) << c.mAngle;
  }
}

TEST(MovableObject, IntegratesVelocityWeightAndSpinEachUpdate) {
  MovableObject anObject;
  anObject.SetXY(10, 20);
  anObject.mVelX = 1;
  anObject.mWeight = 0.5f;
  anObject.mSpin = 0.25f;
  for (int i = 1; i <= 3; ++i) {
    anObject.Update();
    EXPECT_FLOAT_EQ(anObject.mVelY, 0.5f * float(i));
    EXPECT_FLOAT_EQ(anObject.mX, 10.0f + float(i));
    EXPECT_FLOAT_EQ(anObject.mAngle, 0.25f * float(i));
  }
  // Weight is added to the velocity before the velocity is added to the position, so the first
  // update already moves y by 0.5. The other order would end at 21.5 instead of 23.
  EXPECT_FLOAT_EQ(anObject.mY, 20.0f + 0.5f + 1.0f + 1.5f);
  EXPECT_EQ(anObject.mUpdateCount, 3);
  EXPECT_EQ(anObject.mDrift, 0.0f);
}

TEST(MovableObject, AccelerationActsForOneUpdateOnly) {
  MovableObject anObject;
  // Calls before an update add up: 1 + 1 in x and -2 + 0 in y. The second update must find the sum
  // cleared, or the x velocity would grow to 4.
  anObject.ApplyAcceleration(1, -2);
  anObject.ApplyAcceleration(1, 0);
  anObject.Update();
  EXPECT_FLOAT_EQ(anObject.mVelX, 2);
  EXPECT_FLOAT_EQ(anObject.mVelY, -2);
  anObject.Update();
  EXPECT_FLOAT_EQ(anObject.mVelX, 2);
  EXPECT_FLOAT_EQ(anObject.mX, 4);
}

TEST(MovableObject, DiesOfAgeOnlyWithAPositiveLifeAndThenStops) {
  for (int aLife : {0, -1}) {
    MovableObject anObject;
    anObject.mLife = aLife;
    for (int i = 0; i < 50; ++i) anObject.Update();
    EXPECT_FALSE(anObject.Dead()) << aLife;
  }
  MovableObject anObject;
  anObject.mLife = 10;
  anObject.mVelX = 1;
  const std::vector<float> aSteps = Steps(anObject, 12);
  EXPECT_TRUE(anObject.Dead());
  // The update that reaches age 10 kills the object without moving it, so a life of 10 gives nine
  // steps. Later updates leave it where it is.
  EXPECT_EQ(aSteps, std::vector<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
}

TEST(MovableObject, LifetimeKeyFramesScaleMotionBetweenTheirFractions) {
  MovableObject anObject;
  anObject.mLife = 100;
  anObject.mVelX = 2;
  anObject.mWeight = 0.5f;
  anObject.mBounce = 40;
  anObject.AddLifetimeKeyFrame(0, Factors(1, 1, 1), -1, false);
  anObject.AddLifetimeKeyFrame(0.5f, Factors(0, 0, 0.5f), -1, false);
  ASSERT_EQ(anObject.mLifetimeFrames.size(), 2u);
  EXPECT_EQ(anObject.mLifetimeFrames[1].first, 50);
  EXPECT_EQ(anObject.mLifetimeFrames[1].second.mLifePct, 0.5f);

  // Halfway between frames 0 and 50 the factor is 0.5, so update 25 moves 2 x 0.5 = 1. Weight
  // pulls only on y and does not disturb these x steps.
  const std::vector<float> aSteps = Steps(anObject, 60);
  EXPECT_FLOAT_EQ(aSteps[24], 1.0f);  // update 25: halfway, half the velocity
  EXPECT_FLOAT_EQ(aSteps[49], 0.0f);  // from update 50 on the object stands
  EXPECT_FLOAT_EQ(aSteps[59], 0.0f);
  // The factors scale the values set at the start, and the results are written back to the fields:
  // 0.5 x 0 for the weight and 40 x 0.5 for the bounce.
  EXPECT_FLOAT_EQ(anObject.mWeight, 0.0f);
  EXPECT_FLOAT_EQ(anObject.mBounce, 20.0f);
}

TEST(MovableObject, ASecondFractionKeysACopyAndCanHandOutAnother) {
  MovableObject anObject;
  anObject.mLife = 10;
  const std::unique_ptr<LifetimeSettings> aNext(anObject.AddLifetimeKeyFrame(0.3f, Factors(2), 0.8f, true));
  ASSERT_NE(aNext, nullptr);
  EXPECT_EQ(aNext->mVelocityMult, 2.0f);
  EXPECT_EQ(aNext->mLifePct, 0.3f);
  EXPECT_EQ(FramesAndVelocities(anObject), (std::vector<std::pair<int, float>>{{3, 2.0f}, {8, 2.0f}}));
  EXPECT_EQ(anObject.mLifetimeFrames[0].second.mLifePct, 0.3f);
  EXPECT_EQ(anObject.mLifetimeFrames[1].second.mLifePct, 0.8f);
  // The handed-out copy is the caller's: changing it keys nothing.
  aNext->mVelocityMult = 9;
  EXPECT_EQ(anObject.mLifetimeFrames[1].second.mVelocityMult, 2.0f);
  // Without a second fraction there is no further copy to give, so the result is null even though
  // one was asked for.
  EXPECT_EQ(anObject.AddLifetimeKeyFrame(0.9f, Factors(1), -1, true), nullptr);

  // Clearing does not leave the list empty: the current settings become the one key frame at frame
  // 0, and the marker value 7 shows that they are the source.
  anObject.mCurLifetimeSettings.mSpinMult = 7;
  anObject.ClearLifetimeFrames();
  ASSERT_EQ(anObject.mLifetimeFrames.size(), 1u);
  EXPECT_EQ(anObject.mLifetimeFrames[0].first, 0);
  EXPECT_EQ(anObject.mLifetimeFrames[0].second.mSpinMult, 7.0f);
}

// Each key frame lands where a stable sort of the list with it appended puts it: in frame order, equal
// frames in the order added, also after a caller left the list out of order.
TEST(MovableObject, LifetimeKeyFramesStayInFrameOrderEqualFramesAsAdded) {
  MovableObject anObject;
  anObject.mLife = 10;
  // Told apart by their velocity factors: late 1, early 2, second late 3, first 4, middle 5.
  anObject.AddLifetimeKeyFrame(0.5f, Factors(1), -1, false);
  anObject.AddLifetimeKeyFrame(0.2f, Factors(2), -1, false);
  anObject.AddLifetimeKeyFrame(0.5f, *std::unique_ptr<LifetimeSettings>(Factors(3)));
  anObject.AddLifetimeKeyFrame(0, Factors(4), -1, false);
  EXPECT_EQ(FramesAndVelocities(anObject),
            (std::vector<std::pair<int, float>>{{0, 4}, {2, 2}, {5, 1}, {5, 3}}));

  // The swap leaves 5, 2, 5, 0 with factors 3, 2, 1, 4. Adding frame 3 sorts the whole list again,
  // and the two frames at 5 keep their swapped order, 3 before 1.
  std::swap(anObject.mLifetimeFrames[0], anObject.mLifetimeFrames[3]);
  anObject.AddLifetimeKeyFrame(0.3f, Factors(5), -1, false);
  EXPECT_EQ(FramesAndVelocities(anObject),
            (std::vector<std::pair<int, float>>{{0, 4}, {2, 2}, {3, 5}, {5, 3}, {5, 1}}));
}

TEST(MovableObject, BounceFactorStepsAtKeyFramesNeverBetween) {
  MovableObject anObject;
  anObject.mLife = 100;
  anObject.mBounce = 100;
  anObject.AddLifetimeKeyFrame(0, Factors(1, 1, 1), -1, false);
  anObject.AddLifetimeKeyFrame(0.5f, Factors(1, 1, 0.2f), -1, false);
  std::vector<float> aBounces;
  for (int i = 0; i < 50; ++i) {
    anObject.Update();
    aBounces.push_back(anObject.mBounce);
  }
  // Blending would already have brought update 49 close to 20. The old factor holds in full until
  // update 50 reaches the key frame.
  EXPECT_FLOAT_EQ(aBounces[48], 100.0f);
  EXPECT_FLOAT_EQ(aBounces[49], 20.0f);
}

TEST(MovableObject, TwoLifetimeKeyFramesOnOneFrameTakeTheLaterValues) {
  MovableObject anObject;
  anObject.mLife = 10;
  anObject.mVelX = 1;
  anObject.AddLifetimeKeyFrame(0, Factors(1), -1, false);
  anObject.AddLifetimeKeyFrame(0.5f, Factors(4), -1, false);
  anObject.AddLifetimeKeyFrame(0.55f, Factors(3), -1, false);  // also frame 5
  anObject.AddLifetimeKeyFrame(1.0f, Factors(3), -1, false);
  // Two key frames on one frame leave a span of zero length, which must not be divided by; an
  // infinite or NaN step would show it.
  const std::vector<float> aSteps = Steps(anObject, 7);
  for (float aStep : aSteps) EXPECT_TRUE(std::isfinite(aStep));
  EXPECT_FLOAT_EQ(aSteps[4], 3.0f);  // update 5 stands on the pair of key frames at frame 5
  EXPECT_FLOAT_EQ(aSteps[5], 3.0f);
}

TEST(MovableObject, CopyRebuildsLifetimeKeyFramesAtTheirFractionsAndStartsYoung) {
  MovableObject aSource;
  aSource.mLife = 200;
  aSource.mVelX = 3;
  aSource.AddLifetimeKeyFrame(0, Factors(1), 0.5f, false);
  for (int i = 0; i < 20; ++i) aSource.Update();
  // This acceleration is still pending when the copy is made, so the copy's zero below shows that
  // it is not carried over.
  aSource.ApplyAcceleration(5, 5);

  MovableObject aCopy(aSource);
  EXPECT_EQ(aCopy.mLife, 200);
  EXPECT_EQ(aCopy.mUpdateCount, 0);
  EXPECT_EQ(aCopy.mAccelX, 0.0f);
  EXPECT_FLOAT_EQ(aCopy.mX, aSource.mX);
  ASSERT_EQ(aCopy.mLifetimeFrames.size(), 2u);
  EXPECT_EQ(aCopy.mLifetimeFrames[0].first, 0);
  // The second fraction is applied to the life of 200, giving frame 100, although the source had
  // already aged 20 updates.
  EXPECT_EQ(aCopy.mLifetimeFrames[1].first, 100);
  EXPECT_FLOAT_EQ(aCopy.mLifetimeFrames[1].second.mLifePct, 0.5f);
}

TEST(MovableObject, RandomDriftMovesBothCoordinatesAlikeAndNeverWithoutMotionRand) {
  MovableObject aCalm;
  for (int i = 0; i < 20; ++i) aCalm.Update();
  EXPECT_EQ(aCalm.mDrift, 0.0f);

  MovableObject aDrifting;
  aDrifting.mMotionRand = 4;
  for (int i = 0; i < 20; ++i) aDrifting.Update();
  EXPECT_NE(aDrifting.mDrift, 0.0f);
  EXPECT_FLOAT_EQ(aDrifting.mX, aDrifting.mY);
  // Each step lies within +-mMotionRand / 20.
  EXPECT_LE(std::fabs(aDrifting.mDrift), 20 * 0.2f + 1e-4f);
}

}  // namespace
