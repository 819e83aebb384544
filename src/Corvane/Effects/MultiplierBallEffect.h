// The sparkle of a multiplier ball while it rolls and its burst when it is destroyed. So far without its
// particles: it draws nothing and is done once its ball is gone.
#pragma once

namespace Fayn {

class Ball;
class Graphics;

class MultiplierBallEffect {
 public:
  Ball* mBall;  // null once destroyed; not owned

  // theSpawning: the ball has just been made (else its power was triggered).
  MultiplierBallEffect(Ball* theBall, bool /*theSpawning*/) : mBall(theBall) {}
  MultiplierBallEffect(const MultiplierBallEffect&) = delete;
  MultiplierBallEffect& operator=(const MultiplierBallEffect&) = delete;

  Ball* GetBall() const { return mBall; }
  void BallDestroyed(Ball*) { mBall = nullptr; }
  void Update() {}
  bool Done() const { return mBall == nullptr; }
  void Draw(Graphics*) {}
};

}  // namespace Fayn
