// The wakes of balls fired under water: a streak follows each flying ball and sheds dark and light side
// waves to its left and right every update; once the ball hits something the streak slows and fades.
#pragma once

#include "Corvane/Effects/Effect.h"

#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

// One streak or side wave; layout units.
struct WakeStruct {
  int32_t mBallId = 0;
  FaynVector2 mVel{0, 0};  // per update
  float mX = 0;            // centre
  float mY = 0;
  float mAngle = 0;  // radians
  float mScale = 1.0f;
  float mAlpha = 255;
  float mAlphaInc = 0;  // fade-in per update; 0 once fully shown
  bool mAdditive = false;
  bool mHit = false;        // its ball has hit something
  bool mPrimary = false;    // the streak behind the ball, not a side wave
  Image* mImage = nullptr;  // the group's; null when the group is missing
};

class BallWake : public Effect {
 public:
  std::vector<WakeStruct> mWakes;

 public:
  BallWake() { mResGroup = "Underwater"; }

  void Update() override;
  void DrawAboveBalls(Graphics* g) override;
  void Reset(const std::string& theLevelId) override;
  std::string GetName() const override { return "BallWake"; }
  void BulletFired(Bullet* theBullet) override;
  void BulletHit(Bullet* theBullet) override;
};

}  // namespace Fayn
