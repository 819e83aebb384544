// The reverse power's effect, which follows its ball's curve. So far it keeps its ball and draws nothing.
#pragma once

#include "Corvane/Effects/PowerEffect.h"

namespace Fayn {

class Ball;

class ReversePowerEffect : public PowerEffect {
 public:
  Ball* mBall;  // not owned; the ball may be gone before the effect

 public:
  ReversePowerEffect() : ReversePowerEffect(0, 0, nullptr) {}  // for loading
  ReversePowerEffect(float x, float y, Ball* theBall) : PowerEffect(x, y), mBall(theBall) {}
};

}  // namespace Fayn
