// A swarm of small creatures flying across the screen: each enters from an edge, flies straight, turns
// slowly towards a new heading, may settle and rest, turns back from a rectangle in the middle of the play
// field, and fades while it is over a ball or the frog. Concrete kinds give the look and the tunings.
#pragma once

#include "Corvane/Effects/Effect.h"

#include "BorlLib/CommonGraphics.h"
#include "FaynAppFramework/Foundation/Rect.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class Board;
class Transform;

// One creature; layout units, counts of updates.
struct Critter {
  enum State : int32_t { kFlying = 0, kRotating = 1, kSlowingDown = 2, kResting = 3, kAccelerating = 4 };

  float mSpeed = 0;  // along the heading, per update
  float mVX = 0;
  float mVY = 0;
  float mAX = 0;  // velocity change per update while slowing down or speeding up
  float mAY = 0;
  int32_t mTimer = 0;      // what is left of the current state
  float mAngle = 0;        // heading: 0 towards +x, positive upwards
  float mTargetAngle = 0;  // what a turn aims at
  float mAngleStep = 0;    // heading change per update while turning
  float mX = 0;            // top-left
  float mY = 0;
  Image* mImage = nullptr;  // one cel per column; the group's
  int32_t mCel = 0;
  int32_t mState = kFlying;
  int32_t mAnimDelay = 0;  // updates per cel
  float mAlpha = 255;
  bool mHidden = false;  // over a ball or the frog this update
  float mScale = 1.0f;
  int32_t mHold = 0;         // updates to hold the heading after a forced turn-back
  int32_t mUpdateCount = 0;  // since it was set up
  BorlLib::CommonColorFader mColorFader;
};

class FlyingBug : public Effect {
 public:
  std::vector<Critter> mCritters;
  Board* mBoard = nullptr;  // the running game's, taken by Init
  TRect<int> mAvoidRect{0, 0, 0, 0};
  int32_t mMinCritters = 0;
  int32_t mMaxCritters = 0;
  int32_t mTurnBackTime = 0;
  int32_t mTurnBackHold = 0;
  int32_t mMinTurnTime = 0;
  int32_t mMaxTurnTime = 0;
  int32_t mSlowDownTime = 0;
  int32_t mMinFlyTime = 0;
  int32_t mMaxFlyTime = 0;
  int32_t mAnimDelay = 0;
  int32_t mMinRestTime = 0;
  int32_t mMaxRestTime = 0;
  int32_t mAccelTime = 0;
  int32_t mMaxTurnDegrees = 360;
  bool mCanRest = true;
  bool mTurnOnlyOnScreen = false;  // a timed turn waits until the critter is well inside the screen

 public:
  FlyingBug() { mResGroup = "LandCritters"; }

  void Init() override;
  void Update() override;
  void DrawAboveBalls(Graphics* g) override;

  // Places the critter at a random screen edge heading inwards.
  virtual void SetupBug(Critter& theCritter);
  virtual void UpdateStateFlying(Critter& theCritter);
  virtual void UpdateStateRotating(Critter& theCritter);
  virtual void UpdateStateSlowingDown(Critter& theCritter);
  virtual void UpdateStateResting(Critter& theCritter);
  virtual void UpdateStateAccelerating(Critter& theCritter);
  // A shadow down and right of the creature, then the creature.
  virtual void DrawBug(Graphics* g, Critter& theCritter, Transform& theTransform);

 protected:
  // A random int in [theLow, theHigh): the upper bound is never drawn.
  static int RandBelow(int theLow, int theHigh);
  // Whether a ball of the board's level covers the first curve point near the critter, or the frog does.
  bool IsCovered(const Critter& theCritter, const TRect<int>& theFrog) const;
};

}  // namespace Fayn
