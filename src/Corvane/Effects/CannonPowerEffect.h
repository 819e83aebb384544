// The tri-shot power's effect: rings placed on its ball. So far it keeps its ball and draws nothing.
#pragma once

#include "Corvane/Effects/PowerEffect.h"

namespace Fayn {

class Ball;

class CannonPowerEffect : public PowerEffect {
 public:
  Ball* mBall;  // not owned; the ball may be gone before the effect

 public:
  CannonPowerEffect() : CannonPowerEffect(nullptr) {}  // for loading
  explicit CannonPowerEffect(Ball* theBall) : PowerEffect(0, 0), mBall(theBall) {}
};

}  // namespace Fayn
