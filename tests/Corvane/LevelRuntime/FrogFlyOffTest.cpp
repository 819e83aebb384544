// The frog's jump into the shooter: it comes down from where the jump out would end, shrinking onto the
// landing point and turning to the gun's aim, over its length plus one update; a length of 0 ends at once.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Effects/FrogFlyOff.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using FrogFlyOffTest = ChainScenarioTest;

TEST_F(FrogFlyOffTest, JumpInLandsOnThePointAtTheGunsAngle) {
  InstallImage(Fayn::IMAGE_LARGE_FROG_ID, 1, 1);
  Fayn::Gun& aFrog = NewGun(320, 240);
  aFrog.SetAngle(1.0f);
  Fayn::FrogFlyOff aFlight;
  aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
  EXPECT_FALSE(aFlight.mJumpingOut);
  EXPECT_FLOAT_EQ(aFlight.mScale, 2.0f);
  // The jump out would have carried the frog to just above the top edge.
  EXPECT_LT(aFlight.mY, 0);
  for (int i = 0; i < 80; ++i) aFlight.Update();
  EXPECT_NEAR(aFlight.mX, 300, 0.01f);
  EXPECT_NEAR(aFlight.mY, 200, 0.01f);
  EXPECT_FLOAT_EQ(aFlight.mAngle, 1.0f);
  EXPECT_NEAR(aFlight.mScale, Fayn::FROG_START_SCALE, 1e-4f);
  EXPECT_EQ(mSounds->PlaysOf(Fayn::SOUND_FROG_FALL), 1);
  // One more update ends the flight; then it stands still.
  EXPECT_LE(aFlight.mFrame, aFlight.mNumFrames);
  aFlight.Update();
  EXPECT_GT(aFlight.mFrame, aFlight.mNumFrames);
  const float aLastX = aFlight.mX;
  aFlight.Update();
  EXPECT_EQ(aFlight.mFrame, 81);
  EXPECT_EQ(aFlight.mX, aLastX);
}

TEST_F(FrogFlyOffTest, AFlightOfNoLengthEndsOnItsFirstUpdate) {
  Fayn::Gun& aFrog = NewGun(320, 240);
  Fayn::FrogFlyOff aFlight;
  aFlight.mNumFrames = 0;
  aFlight.JumpIn(&aFrog, 300, 200, false, INT_MAX, INT_MAX);
  aFlight.Update();
  EXPECT_GT(aFlight.mFrame, aFlight.mNumFrames);
  EXPECT_FLOAT_EQ(aFlight.mX, 300);
  EXPECT_FLOAT_EQ(aFlight.mY, 200);
}

}  // namespace
