// The sparkle of a multiplier ball while it rolls and its burst when it goes. Two states that may overlap:
// the spawn state (a glow about the ball and a beam up to the multiplier display) while the ball lives,
// and the triggered state (rings, beams, clouds and a star trail to the frog) once it is destroyed or its
// power fires. The board owns a list of these; they are not saved.
#pragma once

#include "BorlLib/CommonGraphics.h"

#include <memory>
#include <utility>
#include <vector>

namespace Fayn {

class Ball;
class Graphics;
class SpawnEffect;
class TriggeredEffect;

class MultiplierBallEffect {
 public:
  Ball* mBall = nullptr;  // while it lives; not owned
  std::unique_ptr<SpawnEffect> mSpawn;
  std::unique_ptr<TriggeredEffect> mTriggered;
  std::vector<std::pair<BorlLib::AlphaFader, bool>> mBeams;  // each beam and whether it fades out
  float mX = 0;                                              // the ball's place, layout units
  float mY = 0;
  int mSpawnUpdates = 0;
  int mTriggeredUpdates = 0;
  int mBallColor = 0;

  // theSpawning: the ball has just joined a chain (else its power fired).
  MultiplierBallEffect(Ball* theBall, bool theSpawning);
  MultiplierBallEffect(const MultiplierBallEffect&) = delete;
  MultiplierBallEffect& operator=(const MultiplierBallEffect&) = delete;
  ~MultiplierBallEffect();

  void InitSpawnEffects();
  void InitTriggeredEffects();
  // The ball goes: the burst starts where it was.
  void BallDestroyed(Ball* theBall);
  // The ball was freed without a burst: the glow stays where it was.
  void ForgetBall(Ball* theBall);
  void Update();
  void Draw(Graphics* g);
  bool Done() const { return mSpawn == nullptr && mTriggered == nullptr; }
  Ball* GetBall() const { return mBall; }

 private:
  void UpdateSpawn();
  void UpdateTriggered();
  void DrawBeams(Graphics* g);
};

}  // namespace Fayn
