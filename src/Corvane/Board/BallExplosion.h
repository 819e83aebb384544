// The particle burst of one exploding ball.
#pragma once

namespace Fayn {

class Graphics;
class PIEffect;

class BallExplosion {
 public:
  PIEffect* mEffect = nullptr;  // owned

 public:
  BallExplosion();
  ~BallExplosion();
  BallExplosion(const BallExplosion&) = delete;
  BallExplosion& operator=(const BallExplosion&) = delete;

  // Places the burst at a point in logical units.
  void SetPos(int x, int y);
  // One step; true once the burst has finished.
  bool Update();
  void Draw(Graphics* g);
};

}  // namespace Fayn
