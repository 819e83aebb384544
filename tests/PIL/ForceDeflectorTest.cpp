/*
 * Checks how a Force accelerates a MovableObject and how a Deflector bounces one. Both work in two
 * steps: Update(frame) takes the settings from the key frames and the position from the path, and
 * Apply then acts on one object with what Update left behind. Apply without an earlier Update
 * would not see the keyed values. A deflector also leaves a record in the object itself, in
 * mDeflectorCollisions, which later calls go by.
 */
#include "PIL/Deflector.h"
#include "PIL/DeflectorSettings.h"
#include "PIL/Force.h"
#include "PIL/ForceSettings.h"
#include "PIL/MovableObject.h"
#include "PIL/WaypointManager.h"
#include "Support/TestNumbers.h"

#include <gtest/gtest.h>

namespace {

using PIL::MovableObject;

using TestSupport::kPi;

// Stands for an object that takes no part in interaction. Force and Deflector are both expected to
// leave it as it was.
struct Aloof : MovableObject {
  bool CanInteract() const override { return false; }
};

// Leaves mBounce at its default; tests that expect a bounce set it before calling Apply.
MovableObject At(float x, float y, float theVelX = 0, float theVelY = 0) {
  MovableObject anObject;
  anObject.SetXY(x, y);
  anObject.mVelX = theVelX;
  anObject.mVelY = theVelY;
  return anObject;
}

// The points are keyed at frames 0 and 100, so the frame number reads as a percentage of the way.
// Init comes after both points have been added.
void StraightPath(PIL::WaypointManager& thePath, Fayn::FaynVector2 theFrom, Fayn::FaynVector2 theTo) {
  thePath.AddPoint(0, theFrom, true, nullptr);
  thePath.AddPoint(100, theTo, true, nullptr);
  thePath.Init(false);
}

TEST(Force, AcceleratesObjectsInsideItsRotatedAreaOnly) {
  struct Case {
    const char* mName;
    float mDirection;
    float mRotation;
    float x, y;
    float mAccelX, mAccelY;
  };
  // The area is 100 x 10 around (100, 100), so it covers x from 50 to 150 and y from 95 to 105.
  // Turned a quarter, the two ranges swap, which brings (100, 140) inside and puts (140, 100)
  // outside. Up is a negative y, and a strength of 2000 comes out as an acceleration of 1.
  const Case kCases[] = {
      {"right", 0, 0, 110, 102, 1, 0},
      {"up", kPi / 2, 0, 90, 98, 0, -1},
      {"outside", 0, 0, 100, 140, 0, 0},
      // Turned a quarter, the long thin area stands upright and the push turns with it.
      {"turned area, inside", 0, kPi / 2, 100, 140, 0, -1},
      {"turned area, outside", 0, kPi / 2, 140, 100, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    PIL::Force aForce;
    auto* aSettings = new PIL::ForceSettings();
    aSettings->mWidth = 100;
    aSettings->mHeight = 10;
    aSettings->mStrength = 2000;
    aSettings->mDirection = c.mDirection;
    aSettings->mRotation = c.mRotation;
    aForce.AddKeyFrame(0, aSettings);
    aForce.mX = 100;
    aForce.mY = 100;
    aForce.Update(0);
    MovableObject anObject = At(c.x, c.y);
    aForce.Apply(&anObject);
    EXPECT_NEAR(anObject.mAccelX, c.mAccelX, 1e-6f);
    EXPECT_NEAR(anObject.mAccelY, c.mAccelY, 1e-6f);
  }
}

TEST(Force, FollowsItsPathAndLeavesObjectsThatDoNotInteract) {
  PIL::Force aForce;
  auto* aSettings = new PIL::ForceSettings();
  aSettings->mWidth = aSettings->mHeight = 20;
  aSettings->mStrength = 2000;
  aForce.AddKeyFrame(0, aSettings);
  StraightPath(*aForce.mWaypoints, {0, 0}, {200, 0});
  // Halfway along the path, so the area now surrounds (100, 0), where both objects below are
  // placed.
  aForce.Update(50);
  EXPECT_NEAR(aForce.mX, 100, 1e-3f);
  EXPECT_NEAR(aForce.mY, 0, 1e-3f);

  Aloof anAloof;
  anAloof.SetXY(100, 0);
  aForce.Apply(&anAloof);
  EXPECT_EQ(anAloof.mAccelX, 0.0f);
  // Same place as the aloof object, so the different outcome can only come from CanInteract.
  MovableObject aNear = At(100, 0);
  aForce.Apply(&aNear);
  EXPECT_EQ(aNear.mAccelX, 1.0f);
}

// A horizontal deflector from (0, 100) to (200, 100).
void Horizontal(PIL::Deflector& theDeflector, PIL::DeflectorSettings* theSettings) {
  theDeflector.mX1 = 0;
  theDeflector.mY1 = 100;
  theDeflector.mX2 = 200;
  theDeflector.mY2 = 100;
  theDeflector.AddKeyFrame(0, theSettings);
  // Brings the keyed settings into use and works out the end points, both of which Apply needs.
  theDeflector.Update(0);
}

TEST(Deflector, BouncesAnObjectThatCrossesItsThickSegment) {
  PIL::Deflector aDeflector;
  Horizontal(aDeflector, new PIL::DeflectorSettings());
  MovableObject aFalling = At(100, 100, 0, 5);
  // A bounce of 100 returns the full speed, so 5 down becomes 5 up.
  aFalling.mBounce = 100;
  aDeflector.Apply(&aFalling);
  EXPECT_FLOAT_EQ(aFalling.mVelX, 0);
  EXPECT_FLOAT_EQ(aFalling.mVelY, -5);
  EXPECT_FLOAT_EQ(aFalling.mY, 99);  // pushed out along the edge's normal

  MovableObject aSoft = At(50, 101, 2, 4);
  // Half the bounce halves both parts of the velocity, and only the part across the edge turns
  // round: (2, 4) becomes (1, -2).
  aSoft.mBounce = 50;
  aDeflector.Apply(&aSoft);
  EXPECT_FLOAT_EQ(aSoft.mVelX, 1);
  EXPECT_FLOAT_EQ(aSoft.mVelY, -2);

  // Twenty pixels below the edge, so nothing is deflected. An entry is still made for this
  // deflector, with mIgnore false, so a later hit remains possible.
  MovableObject aClear = At(100, 120, 0, 5);
  aDeflector.Apply(&aClear);
  EXPECT_FLOAT_EQ(aClear.mVelY, 5);
  ASSERT_EQ(aClear.mDeflectorCollisions.count(&aDeflector), 1u);
  EXPECT_FALSE(aClear.mDeflectorCollisions[&aDeflector].mIgnore);

  Aloof anAloof;
  anAloof.SetXY(100, 100);
  aDeflector.Apply(&anAloof);
  EXPECT_TRUE(anAloof.mDeflectorCollisions.empty());
}

TEST(Deflector, AMissedHitLetsTheObjectPassForGood) {
  PIL::Deflector aDeflector;
  auto* aSettings = new PIL::DeflectorSettings();
  // No hit can succeed, which makes the miss certain instead of a matter of chance.
  aSettings->mHitChance = 0;
  Horizontal(aDeflector, aSettings);
  MovableObject anObject = At(100, 100, 0, 5);
  anObject.mBounce = 100;
  aDeflector.Apply(&anObject);
  EXPECT_TRUE(anObject.mDeflectorCollisions[&aDeflector].mIgnore);
  // Set directly and without another Update, so the second Apply runs with a certain hit. The
  // object still passes, because mIgnore was stored at the first miss.
  aDeflector.mSettings->mHitChance = 1;
  aDeflector.Apply(&anObject);
  EXPECT_FLOAT_EQ(anObject.mVelY, 5);
}

TEST(Deflector, KeepsAThicknessOfAtLeastTwoAndFollowsItsPath) {
  PIL::Deflector aDeflector;
  auto* aThin = new PIL::DeflectorSettings();
  aThin->mThickness = 0;
  // With a path the ends are offsets from the point reached on it: 100 - 50 = 50 and 100 + 50 =
  // 150.
  aDeflector.mX1 = -50;
  aDeflector.mX2 = 50;
  aDeflector.AddKeyFrame(0, aThin);
  StraightPath(*aDeflector.mWaypoints, {100, 100}, {100, 300});
  aDeflector.Update(0);
  EXPECT_EQ(aDeflector.mSettings->mThickness, 2);
  EXPECT_FLOAT_EQ(aDeflector.mEnd1X, 50);
  EXPECT_FLOAT_EQ(aDeflector.mEnd2X, 150);
  EXPECT_FLOAT_EQ(aDeflector.mEnd1Y, 100);
  // The minimum thickness has to hold after every Update and not just the first. Frame 50 is
  // halfway from y = 100 to y = 300.
  aDeflector.Update(50);
  EXPECT_EQ(aDeflector.mSettings->mThickness, 2);
  EXPECT_NEAR(aDeflector.mEnd1Y, 200, 1e-3f);
  EXPECT_NEAR(aDeflector.mEnd2Y, 200, 1e-3f);
  EXPECT_EQ(aDeflector.mLastFrame, 50);
}

}  // namespace
